/*
 * Holds a scene's objects in creation order, runs them from activation to unloading, and keeps a
 * global table of scene builders by name. objects_ owns the objects, while parent and child links
 * are raw pointers into it. Objects enter through adopt or instantiate, which set their scene and,
 * when an engine exists, their id. While live_ is false instantiate only stores its copies, and
 * activate starts them later.
 */
#include "Scene.h"

#include <algorithm>
#include <map>

#include "Engine.h"
#include "Log.h"

namespace cw {

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() { unloadAll(); }

SceneObject* Scene::adopt(std::unique_ptr<SceneObject> object) {
    SceneObject* raw = object.get();
    raw->scene_ = this;
    noteTreeChange();
    // An object that already has an id keeps it; without an engine a new one stays at 0.
    if (auto* e = Engine::currentOrNull(); e && raw->id_ == 0) raw->id_ = e->nextObjectId_++;
    objects_.push_back(std::move(object));
    return raw;
}

// Hands ownership to the caller, or returns null when this scene does not own the object. The rest
// keep their order.
std::unique_ptr<SceneObject> Scene::release(SceneObject* object) {
    auto it = std::find_if(objects_.begin(), objects_.end(), [&](auto& p) { return p.get() == object; });
    if (it == objects_.end()) return nullptr;
    auto owned = std::move(*it);
    objects_.erase(it);
    return owned;
}

SceneObject* Scene::createObject(const std::string& name, SceneObject* parent) {
    auto obj = std::unique_ptr<SceneObject>(new SceneObject());
    obj->name = name;
    SceneObject* raw = adopt(std::move(obj));
    if (parent) raw->setParent(parent, false);
    return raw;
}

// Copies one object and its components, not its children. It sets only the upward link; the caller
// must add the copy to the parent's children_.
std::unique_ptr<SceneObject> Scene::copyTree(const SceneObject& original, SceneObject* parent) {
    auto copy = std::unique_ptr<SceneObject>(new SceneObject());
    copy->name = original.name;
    copy->tag = original.tag;
    copy->active_ = original.active_;
    copy->localPosition = original.localPosition;
    copy->localEulerAngles = original.localEulerAngles;
    copy->localScale = original.localScale;
    copy->parent_ = parent;
    for (auto& c : original.components_) {
        auto cc = c->clone();
        cc->object_ = copy.get();
        copy->components_.push_back(std::move(cc));
    }
    return copy;
}

SceneObject* Scene::instantiate(const SceneObject& original, const Vec3& position, const Quat& rotation,
                                SceneObject* parent) {
    // Copy the whole tree detached (no hooks), place it, then adopt and activate it.
    struct Pending {
        const SceneObject* from;
        SceneObject* to;
    };
    auto root = copyTree(original, nullptr);
    // The root copy is active even if the template is not; descendants keep their own flag.
    root->active_ = true;
    SceneObject* rootRaw = root.get();
    std::vector<std::unique_ptr<SceneObject>> descendants;
    // Last in, first out: a root with children A and B, having children A1 and B1, yields
    // descendants A, B, B1, A1.
    std::vector<Pending> stack{{&original, rootRaw}};
    while (!stack.empty()) {
        Pending p = stack.back();
        stack.pop_back();
        for (auto* child : p.from->children_) {
            auto cc = copyTree(*child, p.to);
            p.to->children_.push_back(cc.get());
            stack.push_back({child, cc.get()});
            descendants.push_back(std::move(cc));
        }
    }
    rootRaw->scene_ = nullptr;
    // Linked only after copying, so a parent inside the template's own tree is not copied into
    // itself, and before placement, since the position and rotation are world values.
    if (parent) {
        rootRaw->parent_ = parent;
        parent->children_.push_back(rootRaw);
    }
    rootRaw->setPosition(position);
    rootRaw->setRotation(rotation);

    // Keep creation order: the root first, then its descendants.
    rootRaw->scene_ = this;
    auto* e = Engine::currentOrNull();
    rootRaw->id_ = e ? e->nextObjectId_++ : 0;
    objects_.push_back(std::move(root));
    for (auto& d : descendants) {
        d->scene_ = this;
        d->id_ = e ? e->nextObjectId_++ : 0;
        objects_.push_back(std::move(d));
    }
    noteTreeChange();
    // Hooks run last, when the whole tree is owned and numbered.
    if (live_ && rootRaw->activeInHierarchy()) rootRaw->deliverActivation(true);
    return rootRaw;
}

SceneObject* Scene::instantiate(const SceneObject& original) {
    return instantiate(original, original.position(), original.rotation());
}

SceneObject* Scene::find(const std::string& name) const {
    for (auto& o : objects_)
        if (o->name == name && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<SceneObject*> Scene::findWithTag(const std::string& tag) const {
    std::vector<SceneObject*> out;
    for (auto& o : objects_)
        if (o->tag == tag && o->activeInHierarchy()) out.push_back(o.get());
    return out;
}

std::vector<SceneObject*> Scene::allObjects() const {
    std::vector<SceneObject*> out;
    out.reserve(objects_.size());
    for (auto& o : objects_) out.push_back(o.get());
    return out;
}

void Scene::activate() {
    if (live_) return;
    live_ = true;
    noteTreeChange();
    // Hooks may append objects, which start themselves because live_ is already true. With 3
    // objects at the start, a fourth added by a hook is not started twice.
    std::size_t n = objects_.size();
    for (std::size_t i = 0; i < n && i < objects_.size(); ++i) {
        SceneObject* o = objects_[i].get();
        if (!o->parent_ && o->activeInHierarchy()) o->deliverActivation(true);
    }
}

void Scene::unloadAll() {
    Engine* e = Engine::currentOrNull();
    // Every object is doomed before any hook runs: a destroy() from an onDestroy must not queue an
    // object that this unload frees.
    for (auto& o : objects_) o->destroyPending_ = true;
    if (live_) {
        // The size is read again each round, so objects added by a hook are visited and marked
        // too.
        for (std::size_t i = 0; i < objects_.size(); ++i) {
            SceneObject* o = objects_[i].get();
            o->destroyPending_ = true;
            for (auto& c : o->components_) {
                if (c->enabledState_) {
                    c->enabledState_ = false;
                    guardedCall(*c, "onDisable", [](Component& x) { x.onDisable(); });
                }
                if (c->created_) guardedCall(*c, "onDestroy", [](Component& x) { x.onDestroy(); });
                if (!c->tasks_.empty()) c->stopAllTasks();
            }
            if (e) e->notifyDestroyed(*o);
        }
    }
    live_ = false;
    // Free children before parents so no child keeps a dangling parent.
    for (auto it = objects_.rbegin(); it != objects_.rend(); ++it) it->reset();
    objects_.clear();
    // Extensions go after the objects, so they still exist while components are destroyed.
    extensions_.clear();
}

// ---- registry -------------------------------------------------------------------------------------

namespace {
// Built on first use, so registrations during static initialisation work in any order.
std::map<std::string, SceneInfo>& sceneRegistry() {
    static std::map<std::string, SceneInfo> r;
    return r;
}
}  // namespace

// A repeated name replaces the earlier entry. The constant result lets CW_SCENE initialise a
// static with the call.
bool registerScene(const std::string& name, const std::string& description, SceneBuilder build) {
    sceneRegistry()[name] = SceneInfo{name, description, std::move(build)};
    return true;
}

const SceneInfo* findScene(const std::string& name) {
    auto& r = sceneRegistry();
    auto it = r.find(name);
    return it == r.end() ? nullptr : &it->second;
}

// Sorted by name, not by registration; the pointers refer to the registry's own entries.
std::vector<const SceneInfo*> registeredScenes() {
    std::vector<const SceneInfo*> out;
    for (auto& [name, info] : sceneRegistry()) out.push_back(&info);
    return out;
}

}  // namespace cw
