/*
 * Runs the lifecycle of components and the tree of scene objects they hang on. Attaching,
 * activating or reparenting an object ends in `createComponent` or `deliverActivation`, which call
 * the hooks through `guardedCall`, so a throwing hook is logged and the rest still run. Flags are
 * changed before the hook they belong to, since a hook may call back into the same objects. World
 * transforms are computed from local values up the parent chain on each request. Changes to the
 * tree raise a shared generation number, and start, task and destroy requests go to the current
 * engine.
 */
#include "Object.h"

#include <cxxabi.h>
#include <algorithm>
#include <mutex>
#include <typeindex>
#include <unordered_map>

#include "Engine.h"
#include "Log.h"
#include "TaskRoot.h"

namespace cw {

static std::string typeName(const Component& c) {
    int status = 0;
    const char* mangled = typeid(c).name();
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : mangled;
    // The demangler allocates its result with malloc, so it is released with `free`, which accepts
    // null.
    std::free(demangled);
    return name;
}

void logHookException(const Component& c, const char* hook) {
    std::string what = log::currentExceptionText();
    std::string objectName = c.gameObject() ? c.gameObject()->name : std::string("?");
    log::error("Exception in " + typeName(c) + "." + hook + " of \"" + objectName + "\": " + what);
}

void reportMissing(const Component& owner, std::string_view what) {
    struct Reported {
        std::weak_ptr<void> owner;
        std::string what;
    };
    static std::mutex mutex;
    static std::vector<Reported> reported;
    const std::weak_ptr<void> token = owner.lifeToken();
    {
        std::lock_guard lock(mutex);
        // Entries of dead components are dropped first, so the list does not grow with components
        // that are gone.
        std::erase_if(reported, [](const Reported& r) { return r.owner.expired(); });
        const auto same = [&](const Reported& r) {
            // Neither token ordering before the other means both share one owner. Unlike an
            // address, this cannot confuse a new component with a freed one at the same place.
            return !r.owner.owner_before(token) && !token.owner_before(r.owner) && r.what == what;
        };
        if (std::any_of(reported.begin(), reported.end(), same)) return;
        reported.push_back({token, std::string(what)});
    }
    const std::string objectName = owner.gameObject() ? owner.gameObject()->name : std::string("?");
    std::string component = typeName(owner);
    // Keeps only the text after the last "::", so "cw::Door" is reported as "Door".
    if (auto colons = component.rfind("::"); colons != std::string::npos) component.erase(0, colons + 2);
    log::warning(component + " on \"" + objectName + "\": " + std::string(what) + " is missing");
}

// ---- component kinds --------------------------------------------------------------------------------

int detail::nextComponentTypeSlot() {
    static std::atomic<int> next{0};
    // Only uniqueness matters, so relaxed order is enough. Slots from 512 up have no table entry,
    // and `Component::as` uses dynamic_cast for them.
    return next.fetch_add(1, std::memory_order_relaxed);
}

const detail::ComponentKind& detail::ComponentKind::of(const std::type_info& type, unsigned hooks) {
    static std::mutex mutex;
    // Kinds are held by pointer because components cache their address: a rehash of the map must
    // not move them. `hooks` counts only on the first call for a type.
    static std::unordered_map<std::type_index, std::unique_ptr<ComponentKind>> kinds;
    std::lock_guard lock(mutex);
    auto& slot = kinds[std::type_index(type)];
    if (!slot) {
        slot = std::make_unique<ComponentKind>();
        slot->hooks = hooks;
    }
    return *slot;
}

namespace {
// Starts at 1, so a reader that begins with 0 sees its saved state as out of date. Writing a local
// transform field does not raise it.
std::atomic<std::uint64_t> g_treeGeneration{1};
}  // namespace

std::uint64_t treeGeneration() {
    return g_treeGeneration.load(std::memory_order_relaxed);
}
void noteTreeChange() {
    g_treeGeneration.fetch_add(1, std::memory_order_relaxed);
}

// ---- Component ------------------------------------------------------------------------------------

Component::~Component() {
    // The engine's hook lists may hold this component.
    if (Engine* e = Engine::currentOrNull()) e->hooksChanged();
    noteTreeChange();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    noteTreeChange();
    // Before creation, or under an inactive object, only the flag is stored; `createComponent`
    // reads it when the object becomes active.
    if (!object_ || !created_ || !object_->activeInHierarchy()) return;
    if (enabled && !enabledState_) {
        // Set before the call, so an `onEnable` that disables the component again gets its
        // matching `onDisable`.
        enabledState_ = true;
        guardedCall(*this, "onEnable", [](Component& c) { c.onEnable(); });
    } else if (!enabled && enabledState_) {
        enabledState_ = false;
        guardedCall(*this, "onDisable", [](Component& c) { c.onDisable(); });
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && object_ && object_->activeInHierarchy();
}

void Component::startTask(Task task) {
    if (task.done()) return;
    auto root = std::make_unique<TaskRoot>();
    root->task = std::move(task);
    root->owner = this;
    // The root lives on the heap, so growth of `tasks_` moves the owning pointer and not the root.
    TaskRoot* raw = root.get();
    tasks_.push_back(std::move(root));
    // A task may start another while it runs, so the outer root is put back after the inner one
    // reaches its first wait.
    TaskRoot* previous = currentTaskRoot();
    setCurrentTaskRoot(raw);
    raw->task.handle().resume();
    setCurrentTaskRoot(previous);
    // A task without any wait has already ended here and is handed over for finishing at once.
    Engine::current().finishTaskIfDone(raw);
}

void Component::stopAllTasks() {
    for (auto& t : tasks_) t->finished = true;
    Engine* e = Engine::currentOrNull();
    // The engine is told before `clear` destroys the roots.
    if (e) e->forgetTasksOf(this);
    tasks_.clear();
}

int Component::runningTaskCount() const {
    int n = 0;
    for (auto& t : tasks_) n += !t->finished;
    return n;
}

// ---- SceneObject ----------------------------------------------------------------------------------

SceneObject::~SceneObject() {
    noteTreeChange();
}

bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void SceneObject::setActive(bool active) {
    if (active_ == active) return;
    noteTreeChange();
    // Hooks follow the effective state: under an inactive parent both readings are false, and
    // changing this object's own flag delivers nothing.
    bool was = activeInHierarchy();
    active_ = active;
    bool now = activeInHierarchy();
    if (was != now) deliverActivation(now);
}

void SceneObject::createComponent(Component& c) {
    if (!c.created_) {
        // Set before the hook, so activation from within `onCreate` cannot run it twice. A
        // disabled component still gets `onCreate`, but not `onEnable`.
        c.created_ = true;
        guardedCall(c, "onCreate", [](Component& x) { x.onCreate(); });
        if (auto* e = Engine::currentOrNull()) e->queueStart(&c);
    }
    // Read after `onCreate`, which may have disabled the component, deactivated the object or
    // already caused `onEnable`.
    if (c.enabled_ && !c.enabledState_ && c.object_ && activeInHierarchy()) {
        c.enabledState_ = true;
        guardedCall(c, "onEnable", [](Component& x) { x.onEnable(); });
    }
}

void SceneObject::deliverActivation(bool nowActive) {
    if (!scene_ || !scene_->isLive() || destroyPending_) return;
    // Index loops: hooks may add components or children.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (nowActive) {
            // A hook of an earlier component may have deactivated the object; the remaining
            // components and the children are then left alone.
            if (!activeInHierarchy()) return;
            createComponent(c);
        } else if (c.enabledState_) {
            c.enabledState_ = false;
            guardedCall(c, "onDisable", [](Component& x) { x.onDisable(); });
        }
    }
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i]->active_) children_[i]->deliverActivation(nowActive);
}

Component* SceneObject::attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->object_ = this;
    components_.push_back(std::move(component));
    noteTreeChange();
    // In a live scene with the object active, the hooks run before this returns. Otherwise the
    // component waits for a later activation.
    if (scene_ && scene_->isLive() && activeInHierarchy() && !destroyPending_) createComponent(*raw);
    return raw;
}

void SceneObject::setParent(SceneObject* parent, bool keepWorld) {
    if (parent == parent_ || parent == this) return;
    for (SceneObject* p = parent; p; p = p->parent_)
        if (p == this) return;  // no cycles
    noteTreeChange();
    // The world values must be read while the old parent still applies; the setters below convert
    // them for the new one.
    Vec3 pos = position();
    Quat rot = rotation();
    Vec3 scale = lossyScale();
    bool was = activeInHierarchy();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorld) {
        setPosition(pos);
        setRotation(rot);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1, 1, 1);
        // World scale 6 under a parent scale of 2 gives local 3. On an axis where the parent's
        // scale is 0, the world scale is taken as it is, avoiding a division by zero.
        localScale = {ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                      ps.z != 0 ? scale.z / ps.z : scale.z};
    }
    bool now = activeInHierarchy();
    if (was != now) deliverActivation(now);
}

SceneObject* SceneObject::findChild(const std::string& childName) const {
    // Direct children win over deeper ones, even when an earlier child has a descendant of that
    // name. Inactive objects are found too.
    for (auto* c : children_)
        if (c->name == childName) return c;
    for (auto* c : children_)
        if (auto* found = c->findChild(childName)) return found;
    return nullptr;
}

Mat4 SceneObject::localToWorld() const {
    // Applied right to left: scale, then rotation, then translation, then the parents' transforms
    // up to the root.
    Mat4 m = glm::translate(Mat4(1.0f), localPosition) * glm::mat4_cast(quatFromEuler(localEulerAngles)) *
             glm::scale(Mat4(1.0f), localScale);
    return parent_ ? parent_->localToWorld() * m : m;
}

Vec3 SceneObject::position() const {
    if (!parent_) return localPosition;
    return Vec3(parent_->localToWorld() * Vec4(localPosition, 1.0f));
}

void SceneObject::setPosition(const Vec3& world) {
    if (!parent_) {
        localPosition = world;
        return;
    }
    // The inverse undoes the parent: with the parent at x = 10 and scale 2, world x = 16 gives
    // local 3.
    localPosition = Vec3(glm::inverse(parent_->localToWorld()) * Vec4(world, 1.0f));
}

Quat SceneObject::rotation() const {
    Quat local = quatFromEuler(localEulerAngles);
    return parent_ ? parent_->rotation() * local : local;
}

void SceneObject::setRotation(const Quat& world) {
    // Takes the parent's rotation off the left, the reverse of the product in `rotation`.
    Quat local = parent_ ? glm::inverse(parent_->rotation()) * world : world;
    localEulerAngles = eulerFromQuat(local);
}

Vec3 SceneObject::lossyScale() const {
    // Multiplies axis by axis and leaves rotation out, so the skew from a rotated child under an
    // unevenly scaled parent does not show: (2,1,1) times (3,1,1) is (6,1,1).
    return parent_ ? parent_->lossyScale() * localScale : localScale;
}

void destroy(SceneObject* object) {
    if (!object) return;
    // Only files the request, so the pointer is not freed here by this function itself; without a
    // current engine nothing happens.
    if (auto* e = Engine::currentOrNull()) e->requestDestroy(object);
}

}  // namespace cw
