// Developer scene "Showcase": every drawing, text and widget feature at once, to check a machine's fonts,
// audio and rendering. P switches the flat and the tilted view, C writes a capture to the data directory,
// Escape quits. A headless run writes "Showcase.png" (flat) and "Showcase3D.png" (tilted) to the data
// directory.
#include <cmath>
#include <string>
#include <vector>

#include "Engine.h"
#include "Files.h"
#include "Log.h"
#include "audio/AudioSource.h"
#include "input/Input.h"
#include "kit/Colours.h"
#include "render/Camera.h"
#include "render/Renderer.h"
#include "render/ScreenCapture.h"
#include "ui/Widgets.h"
#include "utilities/ShowcaseControl.h"

namespace {

using namespace cw;

// One line per language: its own name and its offer of a rewarded video.
const char* const kLanguageSamples[] = {
    "English: Watch a video to earn 1 diamond?",
    "français: Regarder une vidéo pour gagner 1 diamant?",
    "Deutsche: Sieh dir ein Video an, um 1 Diamant zu verdienen?",
    "italiano: Guarda un video per guadagnare 1 diamante?",
    "Português: Assista a um vídeo para ganhar 1 diamante?",
    "Español: Ver un video para ganar 1 diamante?",
    "русский: Смотрите видео, чтобы заработать 1 бриллиант?",
    "日本語: 1本のダイヤモンドを獲得するビデオを見る？",
    "한국어: 1 개의 다이아몬드를 얻으려면 비디오를 시청 하시겠습니까?",
    "中文: 观看视频来赚取一颗钻石?",
    "中文: 觀看視频來賺取一顆鑽石?",
};


// Fills a mono sample buffer in memory and hands it to the clip by move. The sine's phase holds a
// term in t squared, which makes the pitch fall, and the exponential envelope lets the sound die
// away so that it does not stop abruptly.
std::shared_ptr<AudioClip> clickSound() {
    // A short falling chirp, made here so the scene needs no sound file.
    const int rate = 22050, n = rate / 12;
    std::vector<std::int16_t> s(n);
    for (int i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / rate;
        // By the last sample, at t of about 0.083, the envelope is down to exp(-3.3), about 0.036,
        // so the amplitude ends near 430 of 12000.
        double env = std::exp(-t * 40.0);
        // The phase is 1200 t - 4000 t², so the pitch heard is its derivative, 1200 - 8000 t: it
        // falls from 1200 Hz to about 530 Hz. The derivative falls twice as fast as the bracket
        // suggests. The peak of 12000 stays well inside the 16-bit range, so the cast cannot
        // overflow.
        s[i] = static_cast<std::int16_t>(12000.0 * env * std::sin(2 * M_PI * (1200.0 - 4000.0 * t) * t));
    }
    return AudioClip::fromSamples("ShowcaseClick", std::move(s), 1, rate);
}

// ---- world ------------------------------------------------------------------------------------------

SceneObject* sprite(Scene& s, const std::string& name, const char* picture, Vec3 pos, int order,
                    Vec2 size = {2, 2}) {
    auto* o = s.createObject(name);
    o->localPosition = pos;
    auto* r = o->addComponent<SpriteRenderer>(Picture::load(picture), size);
    // The default size of 2 x 2 equals the spacing of the level's cells, so neighbouring pictures
    // meet without a gap. Where pictures overlap, the sorting order decides which lies on top.
    r->sortingOrder = order;
    return o;
}

/// A level cell that stands up in the tilted view: a flat picture, and a cube in perspective.
void standing(Scene& s, const std::string& name, const char* top, const char* side, Vec3 pos, int order) {
    // Both forms exist at once, and the camera's projection picks the one drawn. The two filters
    // must stay opposites, or a cell would show twice in one view or be absent from the other.
    SceneObject* o = sprite(s, name, top, pos, order);
    o->getComponent<SpriteRenderer>()->visibleIn = ProjectionFilter::OrthographicOnly;
    // The cube is a child of the flat picture, so moving the cell moves both. Its offset of -1 in
    // z is half its scaled depth of 2, which brings it out of the floor's plane.
    auto* boxObj = s.createObject(name + "Model", o);
    boxObj->localPosition = {0, 0, -1};
    boxObj->localScale = {2, 2, 2};
    // The mesh takes two materials in a fixed order, the cap first and the sides second. Swapping
    // them would put the side picture on top.
    auto* m = boxObj->addComponent<MeshRenderer>(Mesh::boxCapAndSides());
    m->materials = {std::make_shared<Material>(Shader{}, Picture::load(top)),
                    std::make_shared<Material>(Shader{}, Picture::load(side))};
    m->lit = true;
    m->visibleIn = ProjectionFilter::PerspectiveOnly;
}

// Builds the camera, the light, the level and the loose samples to its left, and leaves references
// to the camera, light and cube in ctl for later use by the control and the widgets' listeners.
void buildWorld(Scene& s, ShowcaseControl& ctl) {
    auto* camObj = s.createObject("Main Camera");
    camObj->localPosition = kFlatPosition;
    auto* cam = camObj->addComponent<Camera>();
    cam->orthographicSize = 7.5f;
    cam->backgroundColor = Color::rgb(0x2b3445);
    ctl.cam = Ref<Camera>(cam);

    auto* lightObj = s.createObject("Directional Light");
    // From the front and the left, so the faces turned to the tilted camera get light.
    lightObj->localEulerAngles = {-40, -30, 0};
    ctl.light = Ref<Light>(lightObj->addComponent<Light>());

    // A small level: walls around, floor, a target, a box, the worker.
    const char* map[] = {"#####", "#. $#", "#@* #", "#####"};
    // Counts boxes in reading order to give each its own name: Box0 is the plain one in row 1,
    // Box1 the one on a target in row 2.
    int boxes = 0;
    // The limits 4 and 5 must match the map's rows and the length of each string; a shorter row
    // would be read past its end.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c) {
            // Cells are 2 units apart and rows run downwards: row 0, column 0 lies at (-6, 3), and
            // the box at row 1, column 3 at (0, 1).
            Vec3 pos{-6.0f + 2 * c, 3.0f - 2 * r, 0};
            char ch = map[r][c];
            std::string id = std::to_string(r) + "_" + std::to_string(c);
            // A wall fills its cell, so no floor is laid under it. The row number serves as
            // sorting order, so lower rows draw over upper ones.
            if (ch == '#') {
                standing(s, "Wall" + id, "Sprites/Wall", "Sprites/WallSide", pos, r);
                continue;
            }
            // Floor at -10 and targets at -5 stay below the boxes and walls, which use orders 0 to
            // 3; the worker at 20 stays above them all.
            sprite(s, "Floor" + id, "Sprites/Floor", pos, -10);
            if (ch == '.' || ch == '*') sprite(s, "Target" + id, "Sprites/Target", pos, -5);
            // The '*' cell is both a target and a box, so it passes this test and the one before
            // it, and gets floor, target and box.
            if (ch == '$' || ch == '*')
                standing(s, "Box" + std::to_string(boxes++),
                         ch == '*' ? "Sprites/BoxOnTarget" : "Sprites/Box", "Sprites/BoxSide", pos, r);
            if (ch == '@') {
                auto* w = sprite(s, "Worker", "Sprites/Worker_Down_Idle", pos, 20);
                w->getComponent<SpriteRenderer>()->lit = true;
            }
        }
    // A mirrored worker beside the level shows flipX.
    // The same arrow twice, the second one flipped.
    sprite(s, "Arrow", "Sprites/BtnNext", {-11.3f, -2.6f, 0}, 20, {1.4f, 1.4f});
    auto* mirrored = sprite(s, "ArrowMirror", "Sprites/BtnNext", {-9.5f, -2.6f, 0}, 20, {1.4f, 1.4f});
    mirrored->getComponent<SpriteRenderer>()->flipX = true;

    // A lit, turning crate cube.
    auto* cube = s.createObject("Cube");
    cube->localPosition = {-10.4f, 2.0f, -1};
    cube->localEulerAngles = {25, 30, 0};
    cube->localScale = {1.6f, 1.6f, 1.6f};
    auto* m = cube->addComponent<MeshRenderer>(Mesh::boxCapAndSides());
    m->materials = {std::make_shared<Material>(Shader{}, Picture::load("Sprites/Box")),
                    std::make_shared<Material>(Shader{}, Picture::load("Sprites/BoxSide"))};
    m->lit = true;
    ctl.cube = Ref<SceneObject>(cube);

    // One picture cut into four tiles by material offset and scale, slightly apart.
    Picture logo = Picture::load("Sprites/TitleLogo");
    // Tiles of 1.2 units stand 1.25 apart, which leaves a gap of 0.05 between them.
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
            auto* t = s.createObject("Tile" + std::to_string(i) + std::to_string(j));
            t->localPosition = {-11.0f + i * 1.25f, -0.5f + j * 1.25f, 0};
            auto* r = t->addComponent<SpriteRenderer>(Picture(), Vec2(1.2f, 1.2f));
            // Each tile needs a material of its own, because offset and scale belong to the
            // material: a shared one would show the same quarter four times.
            r->material = std::make_shared<Material>(Shader{}, logo);
            // Offsets are fractions of the picture: tile i = 1, j = 0 starts at (0.5, 0) and, with
            // a scale of 0.5, covers half the width and half the height.
            r->material->mainTextureOffset = {i * 0.5f, j * 0.5f};
            r->material->mainTextureScale = {0.5f, 0.5f};
        }

    auto* title = s.createObject("WorldTitle");
    title->localPosition = {-10.4f, 4.6f, 0};
    auto* tm = title->addComponent<TextMesh>();
    tm->text = "Cratewise";
    tm->characterSize = 0.8f;
    tm->bold = true;
    tm->color = kit::kHighlight;
}

// ---- UI ---------------------------------------------------------------------------------------------

SceneObject* element(Scene& s, const std::string& name, SceneObject* parent, Vec2 anchor, Vec2 pivot,
                     Vec2 pos, Vec2 size) {
    auto* o = s.createObject(name, parent);
    // The one anchor serves as both minimum and maximum, so the element keeps the given size
    // whatever its parent's size is.
    o->addComponent<RectTransform>()->set(anchor, anchor, pivot, pos, size);
    return o;
}

// The text stretches over its parent, so a caption's place and width are set by the element that
// holds it.
UIText* label(Scene& s, const std::string& name, SceneObject* parent, const std::string& text, float size,
              Color color = Color::white(), TextAnchor align = TextAnchor::MiddleLeft) {
    auto* o = s.createObject(name, parent);
    o->addComponent<RectTransform>()->stretch();
    auto* t = o->addComponent<UIText>(text, size);
    t->color = color;
    t->alignment = align;
    // Labels lie over buttons and tiles; the pointer must pass through them to the widget beneath.
    t->raycastTarget = false;
    return t;
}

// The "off" picture lies on the toggle itself and the "on" picture on a child that covers it,
// which is given to the toggle as its graphic. The caption hangs outside the toggle's right edge,
// 10 units away.
UIToggle* toggle(Scene& s, const std::string& name, SceneObject* parent, Vec2 pos,
                 const std::string& caption) {
    auto* o = element(s, name, parent, {0, 0}, {0, 0}, pos, {120, 60});
    o->addComponent<UIImage>(Picture::load("Sprites/ToggleOff"))->preserveAspect = true;
    auto* on = s.createObject(name + "On", o);
    on->addComponent<RectTransform>()->stretch();
    on->addComponent<UIImage>(Picture::load("Sprites/ToggleOn"))->preserveAspect = true;
    auto* t = o->addComponent<UIToggle>();
    t->graphic = Ref<SceneObject>(on);
    auto* cap = element(s, name + "Caption", o, {1, 0.5f}, {0, 0.5f}, {10, 0}, {120, 60});
    label(s, name + "Text", cap, caption, 32);
    return t;
}

// The listeners capture ctl by reference. That refers to the component, not to this function's
// parameter, so it holds after the return, but the component must live as long as the widgets.
void buildUI(Scene& s, ShowcaseControl& ctl) {
    auto* canvas = s.createObject("Canvas");
    canvas->addComponent<Canvas>();

    // Top strip: what the keys do.
    auto* strip = element(s, "KeysStrip", canvas, {0, 1}, {0, 1}, {20, -16}, {1180, 78});
    auto* stripImg = strip->addComponent<UIImage>(Picture::load("Sprites/Panel"));
    stripImg->type = ImageType::Sliced;
    stripImg->border = {32, 0, 32, 0};
    auto* keys =
        label(s, "KeysText", strip, "Showcase   P: flat / tilted view   C: capture   F11: fullscreen", 32,
              Color::white(), TextAnchor::MiddleCenter);
    keys->bold = true;

    // Right panel: a sample of every language, then a scrolling grid.
    auto* panel = s.createObject("LanguagePanel", canvas);
    // The anchors span the canvas's full height, so the -32 is a difference: the panel is 32 units
    // shorter than the canvas, 16 at each end, and 700 wide.
    panel->addComponent<RectTransform>()->set({1, 0}, {1, 1}, {1, 0.5f}, {-16, 0}, {700, -32});
    auto* panelImg = panel->addComponent<UIImage>(Picture::load("Sprites/PopupPanel"));
    panelImg->type = ImageType::Sliced;
    panelImg->border = {56, 56, 56, 56};
    auto* head = element(s, "PanelTitle", panel, {0.5f, 1}, {0.5f, 1}, {0, -34}, {620, 60});
    auto* headText = label(s, "PanelTitleText", head, "Every language", 42, kit::kInk,
                           TextAnchor::MiddleCenter);
    headText->bold = true;
    // The limit must equal the number of entries in kLanguageSamples. The last line starts at -700
    // and ends 758 units below the panel's top; the scroll view takes the bottom 290, so together
    // they need a panel 1048 high, as on a canvas of 1080.
    for (int i = 0; i < 11; ++i) {
        auto* line = element(s, "Sample" + std::to_string(i), panel, {0.5f, 1}, {0.5f, 1},
                             {0, -100.0f - i * 60.0f}, {630, 58});
        auto* t =
            label(s, "SampleText" + std::to_string(i), line, kLanguageSamples[i], 24, kit::kInk);
        t->bestFit = true;
        t->minFontSize = 14;
    }
    auto* view = element(s, "Scroll", panel, {0.5f, 0}, {0.5f, 0}, {0, 40}, {630, 250});
    view->addComponent<UIImage>()->color = Color(0.18f, 0.16f, 0.24f, 0.25f);
    auto* scroll = view->addComponent<UIScrollRect>();
    auto* content = s.createObject("ScrollContent", view);
    auto* crt = content->addComponent<RectTransform>();
    // The content hangs from the view's top edge at the view's width, with no height of its own;
    // the grid's fitHeight is there to supply it.
    crt->set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    auto* grid = content->addComponent<UIGridLayout>();
    grid->cellSize = {110, 110};
    grid->spacing = {12, 12};
    // Five columns take 5 * 110 + 4 * 12 + 20 = 618 of the view's 630 units. The 30 tiles make six
    // rows, 740 units high against a view of 250, so there is something to scroll.
    grid->columns = 5;
    grid->padding = {10, 10, 10, 10};
    grid->fitHeight = true;
    for (int i = 1; i <= 30; ++i) {
        auto* tile = s.createObject("Level (" + std::to_string(i) + ")", content);
        tile->addComponent<RectTransform>();
        // Every fourth tile takes the "done" picture, the others one of five pack pictures: tile 4
        // gets DonePack1, tile 5 UnLockPack1 and tile 6 UnLockPack2.
        std::string pic =
            i % 4 == 0 ? "Sprites/DonePack1" : "Sprites/UnLockPack" + std::to_string(1 + (i % 5));
        tile->addComponent<UIImage>(Picture::load(pic));
        tile->addComponent<UIButton>()->onClick.addListener([&ctl] { ctl.click(); });
        auto* num = label(s, "number", tile, std::to_string(i), 40, Color::white(), TextAnchor::MiddleCenter);
        num->bold = true;
    }
    scroll->content = Ref<RectTransform>(crt);

    // Bottom bar: a button, a held button, a toggle group and a toggle.
    auto* bar = element(s, "Bar", canvas, {0, 0}, {0, 0}, {20, 16}, {1180, 160});
    auto* barImg = bar->addComponent<UIImage>(Picture::load("Sprites/Panel"));
    barImg->type = ImageType::Sliced;
    barImg->border = {32, 0, 32, 0};
    barImg->color = Color(1, 1, 1, 0.9f);

    auto* clickObj = element(s, "ClickButton", bar, {0, 0.5f}, {0, 0.5f}, {24, 0}, {120, 120});
    clickObj->addComponent<UIImage>(Picture::load("Sprites/BtnOk"))->preserveAspect = true;
    clickObj->addComponent<UIButton>()->onClick.addListener([&ctl] { ctl.click(); });
    auto* clickCap = element(s, "ClickCaption", bar, {0, 0.5f}, {0, 0.5f}, {150, 0}, {180, 80});
    ctl.clickLabel = Ref<UIText>(label(s, "ClickText", clickCap, "Clicks: 0", 34));

    auto* holdObj = element(s, "HoldButton", bar, {0, 0.5f}, {0, 0.5f}, {340, 0}, {120, 120});
    holdObj->addComponent<UIImage>(Picture::load("Sprites/PadRight"))->preserveAspect = true;
    auto* hold = holdObj->addComponent<UIButton>();
    auto* holdCap = element(s, "HoldCaption", bar, {0, 0.5f}, {0, 0.5f}, {466, 0}, {200, 80});
    ctl.holdLabel = Ref<UIText>(label(s, "HoldText", holdCap, "Hold: up", 34));
    hold->onPress.addListener([&ctl] {
        if (ctl.holdLabel) ctl.holdLabel->text = "Hold: down";
    });
    hold->onRelease.addListener([&ctl] {
        if (ctl.holdLabel) ctl.holdLabel->text = "Hold: up";
    });

    auto* groupObj = element(s, "ViewGroup", bar, {0, 0}, {0, 0}, {680, 0}, {250, 160});
    auto* group = groupObj->addComponent<UIToggleGroup>();
    UIToggle* flat = toggle(s, "Flat", groupObj, {0, 88}, "Flat");
    UIToggle* tilted = toggle(s, "Tilted", groupObj, {0, 12}, "Tilted");
    // The starting state is set silently and before the listener below is added, so building the
    // scene does not switch the view.
    flat->setIsOnWithoutNotify(true);
    flat->setGroup(group);
    tilted->setGroup(group);
    // One listener serves both toggles: as members of one group, choosing "Flat" turns "Tilted"
    // off, which arrives here as false.
    tilted->onValueChanged.addListener([&ctl](bool on) { ctl.setTilted(on); });
    ctl.flatToggle = Ref<UIToggle>(flat);
    ctl.tiltedToggle = Ref<UIToggle>(tilted);

    UIToggle* lightToggle = toggle(s, "Light", bar, {950, 50}, "Light");
    lightToggle->setIsOnWithoutNotify(true);
    // Off dims the light to a quarter instead of putting it out, so lit objects stay visible while
    // the change still shows.
    lightToggle->onValueChanged.addListener([&ctl](bool on) {
        if (ctl.light) ctl.light->intensity = on ? 1.0f : 0.25f;
    });
}

// The control comes first because both builders store references in it and hook listeners to it.
void buildShowcase(Scene& s) {
    auto* root = s.createObject("Showcase");
    auto* ctl = root->addComponent<ShowcaseControl>();
    auto* src = root->addComponent<AudioSource>(clickSound());
    ctl->sound = Ref<AudioSource>(src);
    buildWorld(s, *ctl);
    buildUI(s, *ctl);
    // A headless run has pictures to write, so drawing is switched on for it here.
    if (Engine::current().config().headless) Engine::current().setRenderEnabled(true);
}

}  // namespace

CW_SCENE("Showcase", "every drawing, text and widget feature at once (P: flat / tilted view)", buildShowcase);
