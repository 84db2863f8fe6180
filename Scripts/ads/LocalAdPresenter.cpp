/*
 * Draws the local adverts on a canvas of its own and drives the service's clock. place() builds
 * the whole object tree once, banner strip and full-screen card alike; from then on nothing is
 * created, and refresh() switches the parts on and off to match what the service reports.
 * onFrame() first advances the service and then refreshes, so the picture shows the state after
 * the step. The presenter refers to the service without owning it, and removes its own canvas once
 * the service is gone.
 */
#include "ads/LocalAdPresenter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "Engine.h"
#include "render/Screen.h"
#include "ui/RectTransform.h"
#include "ui/ScreenShape.h"
#include "ui/Widgets.h"

namespace cw::ads {
namespace {

// The advert's look: a house advert for the companion sliding-tile puzzle.
constexpr std::uint32_t kBannerColor = 0x1E2A3AF0;
// Colours are packed as RGBA with the alpha in the lowest byte; B8 is 184 of 255, so the game
// stays dimly visible behind the card.
constexpr std::uint32_t kBackdropColor = 0x000000B8;
constexpr std::uint32_t kPanelColor = 0xFDF6E8FF;
constexpr std::uint32_t kPanelRimColor = 0x2E2A3DFF;
constexpr std::uint32_t kTileColor = 0x3D8BD9FF;
constexpr std::uint32_t kLabelColor = 0xF2B33DFF;
// The card's panel, and how far its close button stands out past the panel's corner.
constexpr float kPanelWidth = 1120, kPanelHeight = 700;
// Follows from the close button built below: half its 110 units, less the 12 its centre sits
// inside the corner, 55 - 12 = 43. Change them together, since fitCard() relies on this number.
constexpr float kCloseOverhang = 43;

// Anchors are fractions of the parent. Where the two anchors differ on an axis, the size is added
// to the span between them, so a negative size is an inset.
SceneObject* rect(Scene& scene, const char* name, SceneObject* parent, Vec2 anchorMin, Vec2 anchorMax,
                  Vec2 pivot, Vec2 position, Vec2 size) {
    SceneObject* o = scene.createObject(name, parent);
    o->addComponent<RectTransform>()->set(anchorMin, anchorMax, pivot, position, size);
    return o;
}

// The pointer flag matters: a graphic that takes the pointer keeps presses from what lies under
// it, so purely decorative pieces pass false.
UIImage* solid(SceneObject* o, std::uint32_t rgba, bool takesPointer) {
    auto* image = o->addComponent<UIImage>(Picture::solid(rgba));
    image->raycastTarget = takesPointer;
    return image;
}

// One graphic per object: a text goes on a child that fills its parent.
UIText* text(SceneObject* parent, std::string value, float size, Color color, bool bold = true) {
    SceneObject* o = parent->scene()->createObject("Text", parent);
    o->addComponent<RectTransform>()->stretch();
    auto* t = o->addComponent<UIText>(std::move(value), size);
    t->color = color;
    t->bold = bold;
    t->bestFit = true;
    t->raycastTarget = false;
    return t;
}

// "+1", "+10", "+2.5": the reported amount as the card shows it.
std::string amountLabel(double amount) {
    // The shortest form of a double needs at most 24 characters, so the conversion cannot run out
    // of room and its error code needs no check.
    char buf[32];
    auto end = std::to_chars(buf, buf + sizeof buf, amount).ptr;
    std::string label = "+";
    label.append(buf, end);
    return label;
}

}  // namespace

// A function-local static is made on first use, so it exists whichever file asks for it first; the
// returned reference is what the caller assigns to.
std::function<LocalAdPresenter::Texts()>& LocalAdPresenter::texts() {
    static std::function<Texts()> give;
    return give;
}

Ref<LocalAdPresenter> LocalAdPresenter::shown_;

// Answers false when there is no presenter or its service has gone, so callers need no check of
// their own.
bool LocalAdPresenter::cardShowing() {
    const LocalAdPresenter* p = shown_.get();
    const LocalAdService* service = p ? p->service_.get() : nullptr;
    return service && service->card() != LocalAdService::CardKind::None;
}

// The order matters: build() copies service_ into the close button's handler, and refresh() reads
// it. Refreshing at once hides the card and the unfilled banner before a first frame could show
// them.
LocalAdPresenter* LocalAdPresenter::place(LocalAdService& service) {
    SceneObject* root = Engine::current().persistentScene().createObject(kObjectName);
    root->addComponent<Canvas>()->sortingOrder = kSortingOrder;
    root->addComponent<RectTransform>();
    auto* presenter = root->addComponent<LocalAdPresenter>();
    presenter->service_ = Ref<LocalAdService>(&service);
    shown_ = presenter;
    presenter->build();
    presenter->refresh();
    return presenter;
}

void LocalAdPresenter::build() {
    Scene& scene = *gameObject()->scene();
    SceneObject* root = gameObject();
    // The texts are asked for once, here; a later change of language does not reach a canvas
    // already built.
    const Texts words = texts() ? texts()() : Texts{};
    const std::string& label = words.label;
    const std::string& title = words.title;

    // Banner: a strip across the bottom edge; its height follows the service's banner frame.
    SceneObject* banner = rect(scene, "Banner", root, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 90});
    // The height of 90 is a starting value; refresh() replaces it when a banner is visible.
    solid(banner, kBannerColor, true);
    // As wide as the room left of the title: a long word ("реклама") stays readable on a low banner.
    SceneObject* bannerLabel = rect(scene, "Label", banner, {0, 0}, {0, 1}, {0, 0.5f}, {24, 0}, {160, -20});
    solid(bannerLabel, kLabelColor, false);
    text(bannerLabel, label, 34, Color::rgb(0x1E2A3A));
    // 260 narrower than the strip and shifted 60 to the right, the title starts at 190 and ends 70
    // short of the right edge; the label ends at 24 + 160 = 184, so the two do not overlap.
    SceneObject* bannerTitle =
        rect(scene, "Title", banner, {0, 0}, {1, 1}, {0.5f, 0.5f}, {60, 0}, {-260, -16});
    text(bannerTitle, title, 46, Color::white());
    banner_ = banner;
    bannerRect_ = banner->getComponent<RectTransform>();

    // Card: dims the game and takes every press, with the advert panel in the middle.
    SceneObject* card = rect(scene, "Card", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    solid(card, kBackdropColor, true);
    SceneObject* rim =
        rect(scene, "Panel", card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kPanelWidth, kPanelHeight});
    solid(rim, kPanelRimColor, true);
    // 16 units smaller than the rim in both directions, which leaves an 8 unit border of the rim's
    // colour on each side.
    SceneObject* panel = rect(scene, "Face", rim, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-16, -16});
    solid(panel, kPanelColor, false);
    SceneObject* cardLabel = rect(scene, "Label", panel, {0, 1}, {0, 1}, {0, 1}, {28, -28}, {120, 56});
    solid(cardLabel, kLabelColor, false);
    text(cardLabel, label, 34, Color::rgb(0x1E2A3A));
    SceneObject* cardTitle = rect(scene, "Title", panel, {0, 1}, {1, 1}, {0.5f, 1}, {0, -40}, {-360, 110});
    text(cardTitle, title, 84, Color::rgb(0x2E2A3D));

    // A sliding-tile board, one gap, the companion puzzle in a glance.
    SceneObject* board = rect(scene, "Board", panel, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 60}, {420, 420});
    solid(board, kPanelRimColor, false);
    auto* grid = board->addComponent<UIGridLayout>();
    // Three cells of 128, two gaps of 8 and two paddings of 8 make 416, which fits the board's
    // 420.
    grid->cellSize = {128, 128};
    grid->spacing = {8, 8};
    grid->columns = 3;
    grid->padding = {8, 8, 8, 8};
    for (int i = 1; i <= 9; ++i) {
        SceneObject* tile = scene.createObject("Tile" + std::to_string(i), board);
        tile->addComponent<RectTransform>();
        if (i == 9) continue;  // the gap
        solid(tile, kTileColor, false);
        text(tile, std::to_string(i), 72, Color::white());
    }

    // Rewarded card: seconds left, then the reward.
    SceneObject* countdown = rect(scene, "Countdown", panel, {1, 0}, {1, 0}, {1, 0}, {-60, 60}, {220, 220});
    solid(countdown, kPanelRimColor, false);
    countdownText_ = text(countdown, "", 120, Color::white());
    countdown_ = countdown;
    // Takes the same corner as the countdown; refresh() never has both active.
    SceneObject* reward = rect(scene, "Reward", panel, {1, 0}, {1, 0}, {1, 0}, {-60, 60}, {220, 220});
    auto* diamond = reward->addComponent<UIImage>(Picture::load("Sprites/Diamond"));
    diamond->preserveAspect = true;
    diamond->raycastTarget = false;
    SceneObject* amount = rect(scene, "Amount", reward, {0, 0}, {1, 0}, {0.5f, 1}, {0, 0}, {0, 70});
    rewardText_ = text(amount, "", 60, Color::rgb(0x2E2A3D));
    reward_ = reward;

    // A child of the rim, not of the face, so that it can sit on the outer corner; made after the
    // face, its sibling.
    SceneObject* close = rect(scene, "Close", rim, {1, 1}, {1, 1}, {0.5f, 0.5f}, {-12, -12}, {110, 110});
    close->addComponent<UIImage>(Picture::load("Sprites/BtnClose"))->preserveAspect = true;
    auto* button = close->addComponent<UIButton>();
    // The handler keeps its own reference to the service and looks it up at each press, so a press
    // after the service has gone does nothing.
    Ref<LocalAdService> service = service_;
    button->onClick.addListener([service] {
        if (auto* s = service.get()) s->closeCard();
    });
    close_ = button;
    card_ = card;
    // The rim is what fitCard() scales, because the face and the close button are both its
    // children and shrink with it.
    panel_ = rim;
}

void LocalAdPresenter::refresh() {
    auto* service = service_.get();
    if (!service) return;

    bool bannerShown = false;
    float bannerHeight = 0;
    // There is a single strip: with several visible banners, the height of the one created last
    // counts.
    for (auto& b : service->banners())
        if (b->visible()) {
            bannerShown = true;
            bannerHeight = b->frame().height;
        }
    if (banner_->activeSelf() != bannerShown) banner_->setActive(bannerShown);
    if (bannerShown) {
        // The frame is in pixels; the canvas lays out in reference units.
        const float scale = gameObject()->getComponent<Canvas>()->scaleFactor();
        // With a scale factor of 2, a frame 108 pixels high becomes 54 units. A width of 0 adds
        // nothing to the anchors' full span, and a scale of 0 keeps the pixel height instead of
        // dividing by it.
        bannerRect_->sizeDelta = {0, scale > 0 ? bannerHeight / scale : bannerHeight};
    }

    const auto kind = service->card();
    const bool cardShown = kind != LocalAdService::CardKind::None;
    if (card_->activeSelf() != cardShown) card_->setActive(cardShown);
    if (!cardShown) return;
    fitCard();
    const bool rewarded = kind == LocalAdService::CardKind::Rewarded;
    const bool granted = rewarded && service->rewardGranted();
    countdown_->setActive(rewarded && !granted);
    reward_->setActive(granted);
    // Rounded up, 4.2 seconds left reads "5" and the last fraction reads "1"; a "0" does not
    // appear, because the reward replaces the countdown by then.
    if (rewarded && !granted)
        countdownText_->text = std::to_string(static_cast<int>(std::ceil(service->countdownLeft())));
    if (granted) rewardText_->text = amountLabel(service->settings().rewardAmount);
}

void LocalAdPresenter::fitCard() {
    // The panel with its close button keeps within the screen's safe margins (a portrait or a low,
    // wide screen would cut them off), never larger than built.
    const float k = gameObject()->getComponent<Canvas>()->scaleFactor();
    if (k <= 0 || !panel_) return;
    const ScreenShape shape = ScreenShape::current();
    const float m = shape.safeMargin() / k;
    // The overhang counts on both sides because the panel is centred, though the button sticks out
    // on one. A 1080 by 1920 screen at scale 1 without margins gives 1080 / 1206, about 0.90,
    // across and more than 1 in height, so the panel shrinks to 0.90.
    const float fit = std::min({1.0f, (shape.width / k - 2 * m) / (kPanelWidth + 2 * kCloseOverhang),
                                (shape.height / k - 2 * m) / (kPanelHeight + 2 * kCloseOverhang)});
    if (panel_->localScale.x != fit) panel_->localScale = Vec3(fit, fit, 1);
}

// Without a service there is no clock to feed and nothing to draw, so the whole canvas goes, not
// just this component.
void LocalAdPresenter::onFrame() {
    auto* service = service_.get();
    if (!service) {
        destroy(gameObject());
        return;
    }
    service->advance(Time::deltaTime());
    refresh();
}

}  // namespace cw::ads
