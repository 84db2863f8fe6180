/*
 * Runs the sliding-tile puzzle: shuffling, moves by press or key, the clock, the record of bests
 * and the drawing. The pieces stay in the vector in home order, and a move changes just the grid
 * place each one holds; the drawn place then glides after it frame by frame. Presses and arrow
 * keys both end in PressPlace, which slides the tiles, looks for a solved board and refreshes the
 * texts. The gap is an ordinary piece marked inactive, whose picture fades in at the end. NewGame
 * has to fill the pieces before anything can move, and layout sizes the board from which tile
 * sizes are taken.
 */
#include "modes/SlideGame.h"

#include <algorithm>
#include <cmath>

#include "Engine.h"
#include "Random.h"
#include "Scene.h"
#include "audio/AudioSource.h"
#include "frontend/Settings.h"
#include "input/Input.h"
#include "modes/ModeProgress.h"
#include "render/Screen.h"
#include "ui/ScreenShape.h"
#include "utilities/SlidingTileGrid.h"

namespace cw::modes {

Ref<SlideGame> SlideGame::control;

namespace {

// Tiles glide toward their place at this share of the remaining way per 1/60 s, and snap when close.
constexpr float kGlidePer60th = 0.35f;
// Measured in cells, like the places it is compared with.
constexpr float kSnap = 0.002f;
// The gap's tile fades in over this long once the picture is whole.
constexpr float kRevealSeconds = 0.5f;
// Random legal slides of a shuffle, per tile of the board.
constexpr int kShuffleSlidesPerTile = 40;
constexpr float kTileGap = 0.035f;  // share of a cell left between tiles

const Color kBadge = Color(0.11f, 0.125f, 0.2f, 0.7f);
constexpr float kBadgeShare = 0.26f;  // the number's badge side, as a share of a cell

const Color kLit = Color::white();
const Color kUnlit = Color(0.55f, 0.55f, 0.62f, 1.0f);

// Silent when there are no settings yet, when sound is switched off or when no source is set.
void playSound(const Ref<AudioSource>& source) {
    if (Settings::control && Settings::control->IsSoundEnable && source) source->play();
}

}  // namespace

std::string clockText(double seconds) {
    // Part seconds are dropped and negative times read as zero: 59.9 gives 0:59, and 3725 gives
    // 1:02:05.
    const long total = std::max(0L, static_cast<long>(std::floor(seconds)));
    const long h = total / 3600, m = (total / 60) % 60, s = total % 60;
    char buffer[32];
    if (h > 0)
        std::snprintf(buffer, sizeof buffer, "%ld:%02ld:%02ld", h, m, s);
    else
        std::snprintf(buffer, sizeof buffer, "%ld:%02ld", m, s);
    return buffer;
}

void SlideGame::onCreate() {
    claimInstance(control, this);
}

void SlideGame::onStart() {
    // NewGame creates the tiles first; layout then sets the board's size and places them all again
    // to fit it.
    NewGame(Size);
    layout();
}

// Looks a piece up by its home place, not by where it stands now. Places outside the board give
// null.
SlidePiece* SlideGame::at(int i, int j) {
    if (i < 0 || j < 0 || i >= Size || j >= Size) return nullptr;
    return &pieces_[static_cast<std::size_t>(j * Size + i)];
}

// NewGame leaves exactly one inactive piece, and it stays inactive after the solve, so the fade at
// the end can still find it. Before the first game there are no pieces and the answer is null.
SlidePiece* SlideGame::gap() {
    for (SlidePiece& p : pieces_)
        if (!p.Active) return &p;
    return nullptr;
}

Vec2 SlideGame::gapPlace() const {
    for (const SlidePiece& p : pieces_)
        if (!p.Active) return p.GridLocation;
    return {-1, -1};
}

// ---- a game ---------------------------------------------------------------------------------------

void SlideGame::NewGame(int size) {
    // A size out of range leaves the running game untouched.
    if (kSlideSizes.front() > size || size > kSlideSizes.back()) return;
    Size = size;
    Moves = 0;
    Seconds = 0;
    // The clock waits for the first slide, so looking at the shuffled board costs no time.
    Started = false;
    Solved = false;
    newBest_ = false;
    reveal_ = 0;
    pieces_.assign(static_cast<std::size_t>(Size * Size), SlidePiece{});
    for (int j = 0; j < Size; ++j)
        for (int i = 0; i < Size; ++i) {
            SlidePiece& p = *at(i, j);
            p.homeX = i;
            p.homeY = j;
            p.GridLocation = Vec2(static_cast<float>(i), static_cast<float>(j));
        }
    // The gap is the last tile's place, bottom right.
    SlidePiece* slot = at(Size - 1, Size - 1);
    slot->Active = false;
    auto byHome = [this](int i, int j) { return at(i, j); };
    // Shuffling by legal slides from the solved board keeps it solvable; half of all free
    // arrangements could never be put right. A 3 x 3 board gets 40 * 9 = 360 slides, a 5 x 5 board
    // 1000.
    slidingtiles::shuffleBySlides(Size, Size, byHome, slot, kShuffleSlidesPerTile * Size * Size,
                                  [](int n) { return Random::range(0, n); });
    // Without this the new tiles would glide out from their home places.
    for (SlidePiece& p : pieces_) p.shown = p.GridLocation;
    buildTiles();
    refreshTexts();
    refreshChoices();
}

// Choosing a picture always starts a fresh shuffle, even when it is the one already shown, and the
// current moves and time are lost.
void SlideGame::ChoosePicture(int index) {
    if (index < 0 || index >= static_cast<int>(Pictures.size())) return;
    PictureIndex = index;
    NewGame(Size);
}

// Slides the whole run of tiles between the gap and the pressed place, and returns false with
// nothing changed when no slide is possible. With the gap at (2,2), a press on (0,2) moves the
// tile at (1,2) and then the one at (0,2), which counts as two moves.
bool SlideGame::PressPlace(int x, int y) {
    SlidePiece* slot = gap();
    if (Solved || !slot || x < 0 || y < 0 || x >= Size || y >= Size) return false;
    const int gx = static_cast<int>(std::lround(slot->GridLocation.x));
    const int gy = static_cast<int>(std::lround(slot->GridLocation.y));
    // Exactly one coordinate must match. Both match on the gap itself; neither matches off its row
    // and column.
    if ((gx == x) == (gy == y)) return false;  // the gap itself, or off its row and column
    // From the gap toward the pressed place, each tile in turn moves into the gap.
    const int dx = x > gx ? 1 : x < gx ? -1 : 0, dy = y > gy ? 1 : y < gy ? -1 : 0;
    auto byHome = [this](int i, int j) { return at(i, j); };
    for (int cx = gx + dx, cy = gy + dy;; cx += dx, cy += dy) {
        SlidePiece* tile = slidingtiles::tileStandingAt<SlidePiece>(Size, Size, byHome, cx, cy);
        if (!tile) break;
        slideOne(*tile);
        if (cx == x && cy == y) break;
    }
    playSound(SlideSound);
    // Checked once after the whole run, and before the texts are refreshed, so that they already
    // show the solved state and the updated best.
    if (slidingtiles::allHome<SlidePiece>(Size, Size, byHome)) finish();
    refreshTexts();
    return true;
}

bool SlideGame::SlideToward(int dx, int dy) {
    // Moving right with the gap at (1,2) presses (0,2). With the gap at the left edge that would
    // be column -1, which PressPlace refuses.
    const Vec2 g = gapPlace();
    // The arrow names the way the tile moves: the tile on the arrow's far side of the gap.
    return PressPlace(static_cast<int>(std::lround(g.x)) - dx, static_cast<int>(std::lround(g.y)) - dy);
}

void SlideGame::slideOne(SlidePiece& tile) {
    SlidePiece* slot = gap();
    if (!slot) return;
    // The gap takes the tile's old place, so the next tile in a run finds it right beside itself.
    // The tile's own drawn place is left behind for onFrame to glide.
    slidingtiles::swapPlaces(tile, *slot);
    slot->shown = slot->GridLocation;  // the gap jumps: nothing of it is drawn
    placeTile(*slot);
    ++Moves;
    Started = true;
}

void SlideGame::finish() {
    Solved = true;
    // Read before the new solve is recorded, since the record may then hold this game's own
    // figures.
    const SlideRecord before = ModeProgress::shared().slide(Size);
    ModeProgress::shared().recordSlide(Size, Moves, Seconds);
    // A best only counts as new when there was one to beat.
    newBest_ = before.solves > 0 && (Moves < before.bestMoves || Seconds < before.bestSeconds);
    playSound(SolvedSound);
}

void SlideGame::Back() {
    Engine::current().loadScene("Start");
}

// ---- every frame ------------------------------------------------------------------------------------

void SlideGame::onFrame() {
    // Leaves at once, so no other key or clock step is handled once the scene change is asked for.
    if (Input::getKeyDown(Key::Escape)) {
        Back();
        return;
    }
    if (Input::getKeyDown(Key::Left)) SlideToward(-1, 0);
    if (Input::getKeyDown(Key::Right)) SlideToward(1, 0);
    if (Input::getKeyDown(Key::Up)) SlideToward(0, -1);
    if (Input::getKeyDown(Key::Down)) SlideToward(0, 1);
    if (Input::getKeyDown(Key::R) || Input::getKeyDown(Key::Space)) Reshuffle();
    // Keys 3 to 5 pick the size; this counts on the digit keys having consecutive values.
    for (int size = kSlideSizes.front(); size <= kSlideSizes.back(); ++size)
        if (Input::getKeyDown(static_cast<Key>(static_cast<int>(Key::Alpha0) + size))) NewGame(size);

    const float dt = static_cast<float>(Time::deltaTime());
    if (Started && !Solved) {
        Seconds += dt;
        // The texts are rebuilt when the whole second changes, not every frame: going from 12.9 to
        // 13.0 does it, 12.1 to 12.9 does not.
        if (static_cast<int>(Seconds) != shownSecond_) refreshTexts();
    }
    // Glides: the same share of the way per unit of game time at every frame rate.
    const float keep = std::pow(1.0f - kGlidePer60th, dt * 60.0f);
    for (SlidePiece& p : pieces_) {
        if (p.shown == p.GridLocation) continue;
        p.shown = p.GridLocation + (p.shown - p.GridLocation) * keep;
        // A shrinking share never quite reaches zero, so the last bit is cut off. A glide of one
        // cell ends after 15 frames at 60 a second, and the exact comparison above then skips the
        // tile.
        if (glm::length(p.shown - p.GridLocation) < kSnap) p.shown = p.GridLocation;
        placeTile(p);
    }
    if (Solved && reveal_ < 1) {
        // The missing picture part fades in while the number badges fade out. Halfway, a badge's
        // opacity is 0.7 * 0.5 = 0.35. The cap at 1 ends the fade exactly and stops this block
        // from running again.
        reveal_ = std::min(1.0f, reveal_ + dt / kRevealSeconds);
        if (SlidePiece* slot = gap())
            if (UIImage* img = slot->image.get()) img->color = Color(1, 1, 1, reveal_);
        for (SlidePiece& p : pieces_) {
            if (UIImage* b = p.badge.get())
                b->color = Color(kBadge.r, kBadge.g, kBadge.b, kBadge.a * (1 - reveal_));
            if (UIText* t = p.number.get()) t->color = Color(1, 1, 1, 1 - reveal_);
        }
    }
}

// ---- drawing ----------------------------------------------------------------------------------------

void SlideGame::buildTiles() {
    RectTransform* board = Board.get();
    if (!board) return;
    // Walks a copy of the child list, so destroying a child cannot disturb the loop.
    for (SceneObject* old : std::vector<SceneObject*>(board->object().children())) destroy(old);
    const SlidePicture* art =
        Pictures.empty()
            ? nullptr
            : &Pictures[static_cast<std::size_t>(std::clamp(PictureIndex, 0, int(Pictures.size()) - 1))];
    Scene& scene = *board->object().scene();
    for (SlidePiece& p : pieces_) {
        SceneObject* o =
            scene.createObject("Tile" + std::to_string(p.homeY * Size + p.homeX), &board->object());
        auto* rt = o->addComponent<RectTransform>();
        // Anchored at the board's bottom left corner; the size given here is provisional, and
        // placeTile sets the real one below.
        rt->set({0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 10});
        auto* img = o->addComponent<UIImage>(art ? art->picture : Picture());
        // Each tile shows the part of the picture that belongs to its home place. On a 4 x 4 board
        // with an uncropped picture, home (1,2) starts at (0.25, 0.5) and spans 0.25 each way.
        const float share = 1.0f / static_cast<float>(Size);
        if (art)
            img->uvRect = {art->crop.x + art->crop.width * share * static_cast<float>(p.homeX),
                           art->crop.y + art->crop.height * share * static_cast<float>(p.homeY),
                           art->crop.width * share, art->crop.height * share};
        img->color = p.Active ? Color::white() : Color::clear();
        // The gap's tile exists from the start but is clear and takes no presses; the end of the
        // game only has to fade it in.
        img->raycastTarget = p.Active;
        auto* button = o->addComponent<UIButton>();
        button->colors.pressed = Color(0.9f, 0.9f, 0.9f, 1);
        // Keeps the home index rather than a pointer, because NewGame refills the vector, and
        // looks up the tile's place at the moment of the press.
        button->onPress.addListener([this, home = p.homeY * Size + p.homeX] {
            if (home >= static_cast<int>(pieces_.size())) return;
            const SlidePiece& piece = pieces_[static_cast<std::size_t>(home)];
            PressPlace(static_cast<int>(std::lround(piece.GridLocation.x)),
                       static_cast<int>(std::lround(piece.GridLocation.y)));
        });
        p.view = Ref<RectTransform>(rt);
        p.image = Ref<UIImage>(img);
        // The gap gets no badge, and these empty references are what make placeTile and the fade
        // skip it.
        p.badgeView = {};
        p.badge = {};
        p.number = {};
        if (p.Active) {
            SceneObject* badge = scene.createObject("Number", o);
            auto* brt = badge->addComponent<RectTransform>();
            brt->set({0, 1}, {0, 1}, {0, 1}, {0, 0}, {10, 10});
            auto* bimg = badge->addComponent<UIImage>(Picture::solid(0xFFFFFFFF));
            bimg->color = kBadge;
            // Presses on the badge pass through to the tile's button.
            bimg->raycastTarget = false;
            SceneObject* label = scene.createObject("Text", badge);
            label->addComponent<RectTransform>()->set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
            // Numbers run by home place from 1: on a 4 x 4 board, home (1,2) is 2 * 4 + 1 + 1 =
            // 10.
            auto* text = label->addComponent<UIText>(std::to_string(p.homeY * Size + p.homeX + 1));
            text->bold = true;
            text->wrap = false;
            text->color = Color::white();
            text->raycastTarget = false;
            p.badgeView = Ref<RectTransform>(brt);
            p.badge = Ref<UIImage>(bimg);
            p.number = Ref<UIText>(text);
        }
        placeTile(p);
    }
}

// Turns a piece's drawn place into a position and size on the board. Everything is worked out
// again from the board's current width, so the same call serves building, gliding and a new
// layout.
void SlideGame::placeTile(SlidePiece& p) {
    RectTransform* rt = p.view.get();
    RectTransform* board = Board.get();
    if (!rt || !board) return;
    const float side = board->sizeDelta.x;
    const float cell = side / static_cast<float>(Size);
    // Half the space between tiles goes on each side. A board 900 wide with 3 cells gives cells of
    // 300, an inset of 5.25 and tiles of 289.5; a tile in row 0 sits 605.25 above the bottom edge.
    const float inset = cell * kTileGap * 0.5f;
    rt->sizeDelta = Vec2(cell - 2 * inset, cell - 2 * inset);
    // Row 0 is the top row.
    rt->anchoredPosition =
        Vec2(p.shown.x * cell + inset, (static_cast<float>(Size) - 1 - p.shown.y) * cell + inset);
    if (RectTransform* b = p.badgeView.get()) {
        const float badge = cell * kBadgeShare;
        b->sizeDelta = Vec2(badge, badge);
        b->anchoredPosition = Vec2(inset, -inset);
        if (UIText* t = p.number.get(); t && t->fontSize != badge * 0.62f) t->fontSize = badge * 0.62f;
    }
}

void SlideGame::refreshTexts() {
    using wording::Extra;
    // Remembered for onFrame, which compares the running clock with it.
    shownSecond_ = static_cast<int>(Seconds);
    if (UIText* t = MovesText.get())
        t->text = wording::fillIn(Settings::getExtraText(Extra::SlideMoves), {std::to_string(Moves)});
    if (UIText* t = TimeText.get())
        t->text = wording::fillIn(Settings::getExtraText(Extra::SlideTime), {clockText(Seconds)});
    const SlideRecord best = ModeProgress::shared().slide(Size);
    if (UIText* t = BestText.get())
        t->text = best.solves == 0
                      ? Settings::getExtraText(Extra::SlideNoBest)
                      : wording::fillIn(Settings::getCountedText(Extra::SlideBest, best.bestMoves),
                                        {std::to_string(best.bestMoves), clockText(best.bestSeconds)});
    if (UIText* t = StatusText.get()) {
        if (Solved) {
            t->text = wording::fillIn(Settings::getCountedText(Extra::SlideSolved, Moves),
                                      {std::to_string(Moves), clockText(Seconds)});
            if (newBest_) t->text += "  " + Settings::getExtraText(Extra::SlideNewBest);
            t->color = Color::rgb(0x7CE08A);
        } else {
            t->text = Settings::getExtraText(Extra::SlideHelp);
            t->color = Color::rgb(0xF4F6FB);
        }
    }
}

void SlideGame::refreshChoices() {
    // The buttons must be in order of size, as the first one stands for 3.
    for (int k = 0; k < static_cast<int>(SizeButtons.size()); ++k)
        if (UIImage* img = SizeButtons[k].get()) img->color = k + kSlideSizes.front() == Size ? kLit : kUnlit;
    for (int k = 0; k < static_cast<int>(PictureButtons.size()); ++k)
        if (UIImage* img = PictureButtons[k].get()) img->color = k == PictureIndex ? kLit : kUnlit;
}

void SlideGame::layout() {
    RectTransform* board = Board.get();
    RectTransform* header = Header.get();
    RectTransform* panel = Panel.get();
    // The canvas is looked for on the topmost object above the board.
    SceneObject* canvasObject = board ? &board->object() : nullptr;
    while (canvasObject && canvasObject->parent()) canvasObject = canvasObject->parent();
    Canvas* canvas = canvasObject ? canvasObject->getComponent<Canvas>() : nullptr;
    if (!board || !header || !panel || !canvas) return;
    const ScreenShape shape = ScreenShape::current();
    // The board is square, so the panel fits beside it on any screen at least as wide as it is high.
    const bool portrait = shape.aspect() < 1.0f;
    canvas->referenceResolution = portrait ? Vec2(1080, 1920) : Vec2(1920, 1080);
    canvas->matchWidthOrHeight = 0.5f;
    // Pixels divided by this factor give canvas units, used for all sizes below. The lower bound
    // keeps the division away from zero.
    const float scale = std::max(1e-3f, canvas->scaleFactor());
    const float w = shape.width / scale, h = shape.height / scale;
    const float margin = std::max(24.0f, shape.safeMargin() / scale);
    const float headerHeight = 150;
    header->set({0, 1}, {1, 1}, {0.5f, 1}, {0, -margin * 0.5f}, {-2 * margin, headerHeight});
    // The height left below the header. With 1080 units and a margin of 24 it is 1080 - 12 - 150 -
    // 12 = 906.
    const float top = h - margin * 0.5f - headerHeight - margin * 0.5f;
    float side;
    if (!portrait) {
        // The board on the left as large as the height allows; the panel fills the right.
        const float panelWidth = std::clamp(w * 0.4f, 600.0f, 760.0f);
        // On a 1920 x 1080 canvas with a margin of 24, the panel reserves 760, leaving 1088 across
        // and 882 up, so the side is 882.
        side = std::max(100.0f, std::min(top - margin, w - panelWidth - 3 * margin));
        const float boardX = margin + (w - panelWidth - 3 * margin - side) * 0.5f;
        board->set({0, 0}, {0, 0}, {0, 0}, {boardX, margin + (top - margin - side) * 0.5f}, {side, side});
        // The panel begins one margin after the board and takes all the width that remains: from
        // 1033 in the same example, which makes it 863 wide, more than it reserved.
        const float panelX = boardX + side + margin;
        panel->set({0, 0}, {0, 0}, {0, 0}, {panelX, margin},
                   {std::max(100.0f, w - panelX - margin), top - margin});
    } else {
        const float panelHeight = std::clamp(h * 0.34f, 560.0f, 760.0f);
        // In portrait the panel lies below the board. At 1080 x 1920 it reserves 652.8; the width
        // then limits the side to 1032, and the panel grows to 666.
        side = std::max(100.0f, std::min(w - 2 * margin, top - panelHeight - 2 * margin));
        board->set({0, 0}, {0, 0}, {0, 0}, {(w - side) * 0.5f, top - side}, {side, side});
        panel->set({0, 0}, {0, 0}, {0, 0}, {margin, margin},
                   {w - 2 * margin, std::max(100.0f, top - side - 2 * margin)});
    }
    // Picture choices stay square in their row, whatever the panel's shape.
    const float thumb = std::min(panel->sizeDelta.y * 0.19f, panel->sizeDelta.x / 3.4f);
    for (const Ref<UIImage>& choice : PictureButtons)
        if (UIImage* img = choice.get())
            if (auto* rt = img->object().getComponent<RectTransform>()) rt->sizeDelta = Vec2(thumb, thumb);
    // Comes last because tile sizes are taken from the board's new width.
    for (SlidePiece& p : pieces_) placeTile(p);
}

}  // namespace cw::modes
