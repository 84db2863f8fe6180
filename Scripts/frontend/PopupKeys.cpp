#include "frontend/PopupKeys.h"

#include "Engine.h"
#include "Scene.h"
#include "ads/LocalAdPresenter.h"
#include "input/Input.h"
#include "ui/Widgets.h"

using namespace cw;

namespace {

// A hidden or non-interactable button ignores the key, just as it should not answer a click.
void click(const Ref<UIButton>& button) {
    if (button && button->gameObject()->activeInHierarchy() && button->interactable) button->onClick.invoke();
}

}  // namespace

PopupKeys* PopupKeys::topmost() {
    // Asked every frame; the answer changes only with the scene's tree (objects made, freed, shown,
    // hidden, components added), so one look serves until then.
    static std::uint64_t seenTree = 0;
    static const Scene* seenScene = nullptr;
    static Ref<PopupKeys> seenTop;
    const Scene& scene = Engine::current().activeScene();
    if (seenTree == treeGeneration() && seenScene == &scene) return seenTop.get();
    PopupKeys* top = nullptr;
    for (SceneObject* o : scene.allObjects())
        if (o->activeInHierarchy())
            if (auto* keys = o->getComponent<PopupKeys>()) top = keys;
    seenTree = treeGeneration();
    seenScene = &scene;
    seenTop = Ref<PopupKeys>(top);
    return top;
}

bool PopupKeys::screenCovered() {
    return ads::LocalAdPresenter::cardShowing() || topmost();
}

bool PopupKeys::handleKeys() {
    // An advert's card answers to its own close button only.
    if (ads::LocalAdPresenter::cardShowing())
        return Input::getKeyDown(Key::Enter) || Input::getKeyDown(Key::Escape) ||
               Input::getKeyDown(Key::Backspace);
    const bool enter = Input::getKeyDown(Key::Enter);
    const bool backKey = Input::getKeyDown(Key::Escape) || Input::getKeyDown(Key::Backspace);
    if (!enter && !backKey) return false;
    PopupKeys* top = topmost();
    if (!top) return false;
    if (enter)
        top->pressConfirm();
    else
        top->pressBack();
    return true;
}

void PopupKeys::pressConfirm() {
    // A message with no answers of its own closes on either key.
    if (!confirm && !backButton && !back)
        gameObject()->setActive(false);
    else
        click(confirm);
}

void PopupKeys::pressBack() {
    if (backButton)
        click(backButton);
    else if (back)
        back();
    else
        gameObject()->setActive(false);
}
