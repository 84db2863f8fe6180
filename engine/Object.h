#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "Math.h"
#include "Ref.h"
#include "Task.h"
#include "TaskRoot.h"

namespace cw {

class Scene;
class SceneObject;
class Collider2D;

/// Behaviour attached to a scene object. Hooks are called by the engine on the main thread; a hook
/// that throws is logged as one error line and the frame goes on.
class Component {
public:
    Component() = default;
    virtual ~Component();

    SceneObject* gameObject() const { return object_; }
    SceneObject& object() const { return *object_; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    /// Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    /// Starts a stepped task owned by this component; it runs at once up to its first wait.
    void startTask(Task task);
    /// Ends every task this component started.
    void stopAllTasks();
    int runningTaskCount() const;

    /// Deep copy used when a template is copied; the copy has no object until attached.
    virtual std::unique_ptr<Component> clone() const = 0;

    // Hooks.
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    virtual void onFrame() {}
    virtual void onLateFrame() {}
    /// After the frame's UI events, just before it is drawn: what must hold in the drawn picture (a
    /// chosen view, a layout) is settled here, whatever a click or task changed earlier in the frame.
    virtual void onBeforeRender() {}
    virtual void onDisable() {}
    virtual void onTriggerBegin(Collider2D& /*other*/) {}
    virtual void onTriggerEnd(Collider2D& /*other*/) {}
    virtual void onPointerDown() {}
    /// The drawn screen changed size (a window resize, a turn of the device): layouts and camera fits
    /// run again here. Called after input is polled, before physics and onFrame.
    virtual void onScreenResize() {}
    virtual void onQuit() {}
    virtual void onDestroy() {}

    std::weak_ptr<void> lifeToken() const { return life_.weak(); }

protected:
    // Copies keep the settings but not the identity, object, lifecycle state or tasks.
    Component(const Component& other) : enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;

private:
    friend class SceneObject;
    friend class Scene;
    friend class Engine;
    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool enabledState_ = false;  // whether onEnable was the last of onEnable/onDisable delivered
    std::vector<std::unique_ptr<TaskRoot>> tasks_;
    LifeToken life_;
};

/// A connection the scene should have made (a field, a named child) is missing: says so in one
/// warning line, `<Component> on "<object>": <what> is missing`, once per component and `what`.
/// The caller goes on without it.
void reportMissing(const Component& owner, std::string_view what);

/// The target of a connection field, or null after reporting the missing connection once.
/// `if (auto* bar = connected(*this, TakeBackBar, "TakeBackBar")) bar->setActive(false);`
template <class T>
T* connected(const Component& owner, const Ref<T>& field, std::string_view fieldName) {
    if (T* target = field.get()) return target;
    reportMissing(owner, fieldName);
    return nullptr;
}

/// Base for concrete components: gives them a copying clone().
template <class Derived, class Base = Component>
class ComponentOf : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

/// A named, tagged object of a scene with a transform and components.
class SceneObject {
public:
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    std::string name;
    std::string tag = "Untagged";

    Scene* scene() const { return scene_; }
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    /// Activating delivers onCreate (first time) and onEnable; deactivating delivers onDisable.
    void setActive(bool active);
    /// Destruction was asked; the object is still found until the end of the frame.
    bool isDestroyPending() const { return destroyPending_; }

    // ---- transform ----
    Vec3 localPosition{0, 0, 0};
    Vec3 localEulerAngles{0, 0, 0};  // degrees, applied z, x, y
    Vec3 localScale{1, 1, 1};

    SceneObject* parent() const { return parent_; }
    const std::vector<SceneObject*>& children() const { return children_; }
    /// Reparents; with keepWorld the world position, rotation and scale are kept.
    void setParent(SceneObject* parent, bool keepWorld = true);
    SceneObject* findChild(const std::string& childName) const;

    Mat4 localToWorld() const;
    Vec3 position() const;
    void setPosition(const Vec3& world);
    Quat rotation() const;
    void setRotation(const Quat& world);
    Vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
    void setEulerAngles(const Vec3& degrees) { setRotation(quatFromEuler(degrees)); }
    Vec3 lossyScale() const;

    // ---- components ----
    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        attach(std::move(c));
        return raw;
    }
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    /// Searches this object, then its children depth first.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (auto* t = getComponent<T>()) return t;
        for (auto* child : children_) {
            if (!includeInactive && !child->activeSelf()) continue;
            if (auto* t = child->getComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    Component* attach(std::unique_ptr<Component> component);

    std::weak_ptr<void> lifeToken() const { return life_.weak(); }
    std::uint64_t id() const { return id_; }

private:
    friend class Scene;
    friend class Engine;
    SceneObject() = default;
    void deliverActivation(bool nowActive);
    void createComponent(Component& c);

    Scene* scene_ = nullptr;
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool active_ = true;
    bool destroyPending_ = false;
    std::uint64_t id_ = 0;
    LifeToken life_;
};

/// Asks for the object (and its children) to be destroyed at the end of the frame.
void destroy(SceneObject* object);
/// Logs an exception thrown by a hook as one error line.
void logHookException(const Component& c, const char* hook);

/// Runs a hook, logging an exception as one error line instead of letting it escape.
template <class F>
void guardedCall(Component& c, const char* hook, F&& call) {
    try {
        call(c);
    } catch (...) {
        logHookException(c, hook);
    }
}

/// Class-wide instance rule: the first object takes the reference; a later one finds it taken
/// and destroys its own object. Returns whether `self` holds the reference.
template <class T>
bool claimInstance(Ref<T>& slot, T* self);

}  // namespace cw

namespace cw {
template <class T>
bool claimInstance(Ref<T>& slot, T* self) {
    if (!slot) {
        slot = Ref<T>(self);
        return true;
    }
    if (slot.get() == self) return true;
    destroy(self->gameObject());
    return false;
}
}  // namespace cw
