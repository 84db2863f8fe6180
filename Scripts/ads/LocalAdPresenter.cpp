#include "ads/LocalAdPresenter.h"

#include "engine/Engine.h"

namespace cw::ads {

LocalAdPresenter* LocalAdPresenter::place(LocalAdService& service) {
    SceneObject* object = Engine::current().activeScene().createObject(kObjectName);
    dontDestroyOnLoad(object);
    auto* presenter = object->addComponent<LocalAdPresenter>();
    presenter->service_ = Ref<LocalAdService>(&service);
    return presenter;
}

void LocalAdPresenter::onFrame() {
    auto* service = service_.get();
    if (!service) {
        destroy(gameObject());
        return;
    }
    service->advance(Time::deltaTime());
}

}  // namespace cw::ads
