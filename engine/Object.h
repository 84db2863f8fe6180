#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "Math.h"
#include "Ref.h"
#include "Task.h"
#include "TaskRoot.h"

namespace cw {

class Scene;
class SceneObject;
class Collider2D;

/// The per-frame hooks the engine dispatches from lists: a component class that leaves one of them
/// as the empty default is never called for it.
enum HookBit : unsigned {
    kHookFrame = 1u << 0,
    kHookLateFrame = 1u << 1,
    kHookBeforeRender = 1u << 2,
    kHookScreenResize = 1u << 3,
    kAllHooks = kHookFrame | kHookLateFrame | kHookBeforeRender | kHookScreenResize,
};

namespace detail {
/// A small number for every class a component is looked up as, given on its first lookup.
int nextComponentTypeSlot();
template <class T>
int componentTypeSlot() {
    static const int slot = nextComponentTypeSlot();
    return slot;
}

/// What is known of one concrete component class: which lookup types it is (answered once by a
/// dynamic_cast, then read from a table) and which per-frame hooks it overrides.
struct ComponentKind {
    static constexpr int kSlots = 512;
    unsigned hooks = kAllHooks;
    // 0: not asked yet, 1: is one, 2: is not.
    mutable std::atomic<signed char> answers[kSlots] = {};
    static const ComponentKind& of(const std::type_info& type, unsigned hooks);
};
}  // namespace detail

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

    /// This component as a T (its class or one of its bases), or null: dynamic_cast's answer, found
    /// once per concrete class and lookup type, so a lookup costs a table read.
    template <class T>
    T* as() {
        return const_cast<T*>(std::as_const(*this).template as<T>());
    }
    template <class T>
    const T* as() const {
        if constexpr (std::is_same_v<T, Component>) {
            return this;
        } else if constexpr (!std::is_base_of_v<Component, T>) {
            return dynamic_cast<const T*>(this);
        } else {
            const int slot = detail::componentTypeSlot<T>();
            if (slot >= detail::ComponentKind::kSlots) return dynamic_cast<const T*>(this);
            auto& answer = kind().answers[slot];
            signed char a = answer.load(std::memory_order_relaxed);
            if (a == 0) {
                a = dynamic_cast<const T*>(this) ? 1 : 2;
                answer.store(a, std::memory_order_relaxed);
            }
            return a == 1 ? static_cast<const T*>(this) : nullptr;
        }
    }
    /// The per-frame hooks this component's class overrides (HookBit).
    unsigned hooks() const { return kind().hooks; }

protected:
    // Copies keep the settings but not the identity, object, lifecycle state or tasks.
    Component(const Component& other) : enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    /// The hooks a class overrides, as ComponentOf works them out; a class of its own make says all.
    virtual unsigned hookMask() const { return kAllHooks; }

private:
    friend class SceneObject;
    friend class Scene;
    friend class Engine;
    const detail::ComponentKind& kind() const {
        const detail::ComponentKind* k = kind_.load(std::memory_order_relaxed);
        if (!k) {
            // Every thread that asks finds the same kind, so a race only writes the same value twice.
            k = &detail::ComponentKind::of(typeid(*this), hookMask());
            kind_.store(k, std::memory_order_relaxed);
        }
        return *k;
    }
    mutable std::atomic<const detail::ComponentKind*> kind_{nullptr};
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

namespace detail {
// A hook that the class (or a base between it and Component) declares itself has a member pointer
// of another class than Component; one it cannot name is taken as overridden.
template <class D, class F>
constexpr bool keepsDefault(F D::*) { return std::is_same_v<D, Component>; }

template <class D>
constexpr unsigned overriddenHooks() {
    unsigned m = 0;
    if constexpr (requires { &D::onFrame; }) {
        if (!keepsDefault(&D::onFrame)) m |= kHookFrame;
    } else m |= kHookFrame;
    if constexpr (requires { &D::onLateFrame; }) {
        if (!keepsDefault(&D::onLateFrame)) m |= kHookLateFrame;
    } else m |= kHookLateFrame;
    if constexpr (requires { &D::onBeforeRender; }) {
        if (!keepsDefault(&D::onBeforeRender)) m |= kHookBeforeRender;
    } else m |= kHookBeforeRender;
    if constexpr (requires { &D::onScreenResize; }) {
        if (!keepsDefault(&D::onScreenResize)) m |= kHookScreenResize;
    } else m |= kHookScreenResize;
    return m;
}
}  // namespace detail

/// Base for concrete components: gives them a copying clone() and tells the engine which per-frame
/// hooks the class overrides.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }

protected:
    unsigned hookMask() const override {
        // A class derived from Derived without its own ComponentOf may add hooks of its own.
        if (typeid(*this) != typeid(Derived)) return kAllHooks;
        return detail::overriddenHooks<Derived>();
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
            if (auto* t = c->template as<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = c->template as<T>()) out.push_back(t);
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

/// Counts changes to the shape of the scene trees: objects made, freed, activated or reparented,
/// components added, enabled or freed. State worked out from the trees (the UI layout) is kept while
/// it stays the same.
std::uint64_t treeGeneration();
void noteTreeChange();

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
