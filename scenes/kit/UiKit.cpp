/*
 * Builds pictures, buttons, switches, panel strips, popups, a notice bar and an amount line on
 * scene objects. The larger elements are put together from the smaller ones: panels go through
 * sliced(), icons and button faces through image(), labels through the inherited text(). The kit's
 * click and preserveAspect are read while an element is being built, so a scene sets them first;
 * changing them later leaves finished elements as they are. Texts and popups that change later are
 * handed back to the caller by return value or reference parameter.
 */
#include "kit/UiKit.h"

#include "frontend/NoticeBar.h"

#include "audio/AudioSource.h"
#include "frontend/Settings.h"
#include "frontend/SettingsPopup.h"

namespace cw {

UIImage* UiKit::image(SceneObject* o, const Picture& picture, bool takesPointer) {
    auto* img = o->addComponent<UIImage>(picture);
    img->preserveAspect = preserveAspect;
    img->raycastTarget = takesPointer;
    return img;
}

UIImage* UiKit::image(SceneObject* o, const char* sprite, bool takesPointer) {
    return image(o, Picture::load(sprite), takesPointer);
}

UIImage* UiKit::sliced(SceneObject* o, const char* sprite, float border, float pixelsPerUnit) {
    auto* img = o->addComponent<UIImage>(Picture::load(sprite));
    img->type = ImageType::Sliced;
    img->border = Vec4(border, border, border, border);
    img->pixelsPerUnit = pixelsPerUnit;
    img->raycastTarget = false;
    return img;
}

UIButton* UiKit::button(SceneObject* o, const char* sprite, std::function<void()> onClick) {
    image(o, sprite, true);
    auto* b = o->addComponent<UIButton>();
    // Tested once, here: a button built while click is empty stays silent even if a source is
    // assigned to the kit later.
    if (click) b->onClick.addListener(clickSound());
    b->onClick.addListener(std::move(onClick));
    return b;
}

UIToggle* UiKit::toggle(SceneObject* o) {
    image(o, "Sprites/ToggleOff", true);
    SceneObject* on = fill("On", o);
    // The on track takes no pointer, so a press reaches the off track under it, which sits on the
    // toggle's own object.
    image(on, "Sprites/ToggleOn");
    auto* t = o->addComponent<UIToggle>();
    t->graphic = on;
    // Set without notifying and before the click listener is added, so building the switch makes
    // no sound.
    t->setIsOnWithoutNotify(true);
    if (click) t->onValueChanged.addListener([play = clickSound()](bool) { play(); });
    return t;
}

std::function<void()> UiKit::clickSound() const {
    // Captures a copy of the source instead of the kit, so the function may outlive the kit. The
    // sound setting is read at each click, so switching sound off also silences buttons already
    // built.
    return [source = click] {
        if (Settings::control && Settings::control->IsSoundEnable && source) source->play();
    };
}

Ref<UIText> UiKit::iconStrip(SceneObject* strip, const char* icon, const std::string& value, float size) {
    sliced(strip, "Sprites/Panel", 32);
    // Both x anchors are 0, so 56 is the width itself; the y anchors span the strip, so -20 is
    // taken off its height: a strip 90 high gets an icon 70 high.
    SceneObject* picture = rect("Icon", strip, {0, 0}, {0, 1}, {0, 0.5f}, {12, 0}, {56, -20});
    image(picture, icon);
    // Between the icon (ending 68 units in) and 12 units before the right end.
    SceneObject* label = rect("Text", strip, {0, 0}, {1, 1}, {0.5f, 0.5f}, {28, 0}, {-80, -10});
    return text(label, value, size);
}

Ref<UIText> UiKit::counterStrip(SceneObject* strip, const char* icon, const std::string& caption,
                                const std::string& value, float size) {
    sliced(strip, "Sprites/Panel", 32);
    SceneObject* picture = rect("Icon", strip, {0, 0}, {0, 1}, {0, 0.5f}, {12, 0}, {56, -24});
    image(picture, icon);
    // The caption in the upper third, the value under it, both between the icon and the right end.
    SceneObject* top = rect("Caption", strip, {0, 0.6f}, {1, 1}, {0.5f, 0.5f}, {28, -4}, {-84, -6});
    UIText* captionText = text(top, caption, 24, kit::kCream);
    captionText->bestFit = true;
    // Without wrapping, a long caption stays on one line and shrinks to fit, down to 12, half of
    // its size of 24.
    captionText->wrap = false;
    // The two text boxes overlap slightly: in a strip 100 high the caption's box starts 59 up and
    // the value's box ends at 67.
    SceneObject* label = rect("Text", strip, {0, 0}, {1, 0.64f}, {0.5f, 0.5f}, {28, 6}, {-80, -6});
    return text(label, value, size);
}

SceneObject* UiKit::messageBox(SceneObject* canvas, const char* name, Vec2 size, Ref<SettingsPopup>& popup) {
    SceneObject* veil = fill(name, canvas);
    // Made directly and not through image(), which would turn the pointer target off and let
    // presses through to the screen below.
    veil->addComponent<UIImage>(Picture::solid(0xFFFFFFFF))->color = kit::kVeil;
    popup = veil->addComponent<SettingsPopup>();
    SceneObject* panel = at("Panel", veil, {0.5f, 0.5f}, {0, 0}, size);
    sliced(panel, "Sprites/PopupPanel", 56);
    return panel;
}

SceneObject* UiKit::noticeBar(SceneObject* canvas) {
    SceneObject* holder = fill("Notice", canvas);
    auto* bar = holder->addComponent<NoticeBar>();
    // As wide as the canvas allows, a margin each side.
    SceneObject* panel = rect("Panel", holder, {0, 1}, {1, 1}, {0.5f, 1}, {0, -190}, {-80, 96});
    sliced(panel, "Sprites/Panel", 32)->raycastTarget = false;
    SceneObject* label = rect("Text", panel, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -8});
    UIText* t = text(label, "", 40);
    t->raycastTarget = false;
    bar->Panel = panel;
    bar->Text = t;
    // Only the panel is hidden; the holder carrying the NoticeBar stays active.
    panel->setActive(false);
    return holder;
}

void UiKit::diamondLine(SceneObject* panel, float y, Ref<UIText>& leadIn, Ref<UIText>* amount,
                        const std::string& fixedAmount) {
    SceneObject* row = at("DiamondLine", panel, {0.5f, 1}, {0, y}, {640, 100});
    // The row is 640 wide, so the lead-in's half is 320; less 58 it is 262 wide and ends 58 left
    // of the centre. The diamond reaches 46 to each side, which leaves a gap of 12. The amount
    // mirrors this on the right.
    SceneObject* lead = rect("LeadIn", row, {0, 0}, {0.5f, 1}, {1, 0.5f}, {-58, 0}, {-58, 0});
    leadIn = text(lead, "", 58, kit::kInk);
    leadIn->alignment = TextAnchor::MiddleRight;
    SceneObject* gem = at("Diamond", row, {0.5f, 0.5f}, {0, 0}, {92, 92});
    image(gem, "Sprites/Diamond");
    SceneObject* count = rect("Amount", row, {0.5f, 0}, {1, 1}, {0, 0.5f}, {58, 0}, {-58, 0});
    UIText* t = text(count, fixedAmount, 64, kit::kInk);
    t->alignment = TextAnchor::MiddleLeft;
    // A caller with a fixed amount may pass null, as the text is then already complete.
    if (amount) *amount = t;
}

std::function<void()> closing(const Ref<SettingsPopup>& popup) {
    return [popup] {
        if (popup) popup->Close();
    };
}

}  // namespace cw
