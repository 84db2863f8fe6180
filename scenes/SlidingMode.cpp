// Scene "SlidingMode": the sliding puzzle as a game: choose 3 x 3, 4 x 4 or 5 x 5 and a picture, tap
// tiles (or use the arrows) to slide them into the gap; R shuffles again, 3/4/5 change the size,
// Escape goes back to the title page.
#include <functional>
#include <string>

#include "Engine.h"
#include "Scene.h"
#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "frontend/Settings.h"
#include "kit/UiKit.h"
#include "modes/ModeProgress.h"
#include "modes/SlideGame.h"
#include "render/Camera.h"

using namespace cw;
using namespace cw::modes;

namespace {

/// A pill button that stretches to its rectangle without bending its round ends, with a label.
UIButton* pill(UiKit& ui, SceneObject* o, const std::string& label, std::function<void()> onClick) {
    // The button call comes first because it puts the UIImage on the object, which is then fetched
    // back and restyled.
    UIButton* b = ui.button(o, "Sprites/BtnSolveBase", std::move(onClick));
    auto* img = o->getComponent<UIImage>();
    img->preserveAspect = false;
    img->type = ImageType::Sliced;
    img->border = Vec4(60, 60, 60, 60);
    ui.text(ui.fill("Label", o, 14), label, 54, kit::kWhite)->wrap = false;  // shrinks instead
    return b;
}

// Builds the controller with its sounds and pictures first, then the canvas, storing each widget
// in the SlideGame fields as it is made. The button handlers hold no pointer to the game: they
// look up SlideGame::control at each press and do nothing when it is empty.
void buildSlidingMode(Scene& scene) {
    SceneObject* cameraObject = scene.createObject("Main Camera");
    cameraObject->addComponent<Camera>()->backgroundColor = kit::kSurround;

    SceneObject* controller = scene.createObject("SlideGame");
    auto* click = controller->addComponent<AudioSource>(AudioClip::load("Sounds/Click"));
    auto* game = controller->addComponent<SlideGame>();
    game->SlideSound = controller->addComponent<AudioSource>(AudioClip::load("Sounds/SoundStep"));
    game->SolvedSound = controller->addComponent<AudioSource>(AudioClip::load("Sounds/SoundLevelCompleted"));
    // The game's own art: the sliding picture whole, and the two ends of the title backdrop.
    const Picture backdrop = Picture::load("Sprites/TitleBackground");
    // On a 16:9 picture, a full-height crop 0.5625 of the width is square. The right-hand crop
    // therefore starts at 0.4375, and the two backdrop crops share a strip in the middle.
    const float square = 1080.0f / 1920.0f;
    // A picture's position in this list is the number its button passes to ChoosePicture. The list
    // must be filled before the button loop below, which takes its count from it.
    game->Pictures = {{Picture::load("Sprites/SlidingPicture"), {0, 0, 1, 1}},
                      {backdrop, {0, 0, square, 1}},
                      {backdrop, {1 - square, 0, square, 1}}};

    UiKit ui{scene};
    // Has to be set before the picture buttons are built, as they fetch their click sound from the
    // kit at that point.
    ui.click = Ref<AudioSource>(click);
    SceneObject* canvas = scene.createObject("Canvas");
    canvas->addComponent<RectTransform>();
    canvas->addComponent<Canvas>();

    SceneObject* header = ui.rect("Header", canvas, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 150});
    SceneObject* back = ui.at("Back", header, {0, 0.5f}, {70, 0}, {120, 120});
    ui.button(back, "Sprites/BtnBack", [] {
        if (SlideGame* g = SlideGame::control.get()) g->Back();
    });
    SceneObject* title = ui.rect("Title", header, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-320, -20});
    ui.text(title, Settings::getExtraText(wording::Extra::SlideTitle), 84, kit::kGold);

    // Board and Panel are both built 600 x 600 at the same corner, so as built they overlap; these
    // are starting values, and the game receives both rectangles.
    SceneObject* board = ui.rect("Board", canvas, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {600, 600});
    // The board's well shows through the gap.
    board->addComponent<UIImage>(Picture::solid(0xFFFFFFFF))->color = kit::kPlate;
    board->getComponent<UIImage>()->raycastTarget = false;
    game->Board = Ref<RectTransform>(board->getComponent<RectTransform>());
    game->Header = Ref<RectTransform>(header->getComponent<RectTransform>());

    SceneObject* panel = ui.rect("Panel", canvas, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {600, 600});
    game->Panel = Ref<RectTransform>(panel->getComponent<RectTransform>());
    // Rows of the panel, top to bottom, as shares of its height.
    auto row = [&](const char* name, float from, float to) {
        // Shares count from the bottom edge, so the top row is the one that ends at 1.
        return ui.rect(name, panel, {0, from}, {1, to}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    };
    SceneObject* sizes = row("Sizes", 0.84f, 1.0f);
    for (int k = 0; k < 3; ++k) {
        const int size = kSlideSizes[static_cast<std::size_t>(k)];
        // Each button takes a third of the row: k = 1 spans 1/3 to 2/3. The -16 trims 8 units from
        // either side, leaving 16 between neighbours.
        SceneObject* b = ui.rect("Size" + std::to_string(size), sizes, {k / 3.0f, 0}, {(k + 1) / 3.0f, 1},
                                 {0.5f, 0.5f}, {0, 0}, {-16, -8});
        // The size is captured by value, since the loop's variables are gone by the time of a
        // press.
        pill(ui, b, std::to_string(size) + " × " + std::to_string(size), [size] {
            if (SlideGame* g = SlideGame::control.get()) g->NewGame(size);
        });
        game->SizeButtons[static_cast<std::size_t>(k)] = Ref<UIImage>(b->getComponent<UIImage>());
    }
    SceneObject* pictures = row("Pictures", 0.62f, 0.82f);
    for (int k = 0; k < static_cast<int>(game->Pictures.size()); ++k) {
        // Centres the buttons in equal shares: three pictures give 1/6, 1/2 and 5/6 of the width.
        const float x = (k + 0.5f) / static_cast<float>(game->Pictures.size());
        SceneObject* b = ui.at("Picture" + std::to_string(k + 1), pictures, {x, 0.5f}, {0, 0}, {180, 180});
        UIImage* img = ui.image(b, game->Pictures[static_cast<std::size_t>(k)].picture, true);
        img->preserveAspect = false;
        img->uvRect = game->Pictures[static_cast<std::size_t>(k)].crop;
        // The button is added directly, to keep the cropped image set above, so its handler plays
        // the click itself. The sound is copied into the handler because the kit is a local of
        // this function.
        b->addComponent<UIButton>()->onClick.addListener([k, play = ui.clickSound()] {
            play();
            if (SlideGame* g = SlideGame::control.get()) g->ChoosePicture(k);
        });
        // Pushed in loop order, so an index here matches the one in Pictures.
        game->PictureButtons.push_back(Ref<UIImage>(img));
    }
    auto line = [&](const char* name, float from, float to, float size) {
        UIText* t = ui.text(row(name, from, to), "", size, kit::kPaper);
        return Ref<UIText>(t);
    };
    game->MovesText = line("Moves", 0.51f, 0.60f, 56);
    game->TimeText = line("Time", 0.42f, 0.51f, 56);
    game->BestText = line("Best", 0.33f, 0.42f, 46);
    game->StatusText = line("Status", 0.15f, 0.33f, 44);
    // This row is 0.18 of the panel's height, twice the 0.09 of the rows above, which leaves room
    // for wrapped text.
    game->StatusText->wrap = true;
    SceneObject* shuffle = ui.rect("Shuffle", panel, {0.22f, 0}, {0.78f, 0.14f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    pill(ui, shuffle, Settings::getExtraText(wording::Extra::SlideShuffle), [] {
        if (SlideGame* g = SlideGame::control.get()) g->Reshuffle();
    });
}

}  // namespace

// The start page's SlideButton opens this scene by the same name, so the two strings must change
// together.
CW_SCENE("SlidingMode", "the sliding puzzle game: three sizes, three pictures, best moves and time kept",
         buildSlidingMode);
