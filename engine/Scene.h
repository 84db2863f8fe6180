#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "Object.h"

namespace cw {

/// Per-scene state owned by an engine module (for example the physics world).
class SceneExtension {
public:
    virtual ~SceneExtension() = default;
};

/// A loaded scene: the objects it owns, in creation order.
class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }

    /// Creates an empty active object. Its components get onCreate as they are added.
    SceneObject* createObject(const std::string& name, SceneObject* parent = nullptr);
    /// Deep-copies a template (with children and components), places the copy at a world position
    /// and rotation and activates it. Changes made to the template show in every later copy.
    SceneObject* instantiate(const SceneObject& original, const Vec3& position, const Quat& rotation,
                             SceneObject* parent = nullptr);
    SceneObject* instantiate(const SceneObject& original);

    /// First active object with this exact name, or null.
    SceneObject* find(const std::string& name) const;
    /// Active objects with this tag, in creation order.
    std::vector<SceneObject*> findWithTag(const std::string& tag) const;
    /// Every object, active or not, in creation order.
    std::vector<SceneObject*> allObjects() const;
    std::size_t objectCount() const { return objects_.size(); }

    template <class T>
    T* findObjectOfType() const {
        for (auto& o : objects_)
            if (o->activeInHierarchy())
                if (auto* t = o->getComponent<T>()) return t;
        return nullptr;
    }

    /// Per-scene extension of type T, made on first use.
    template <class T>
    T& extension() {
        auto& slot = extensions_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_unique<T>(*this);
        return static_cast<T&>(*slot);
    }
    template <class T>
    T* findExtension() const {
        auto it = extensions_.find(std::type_index(typeid(T)));
        return it == extensions_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    /// Whether the scene is running (built and activated); objects of a scene that is still being
    /// loaded in the background get their hooks only when it activates.
    bool isLive() const { return live_; }

private:
    friend class Engine;
    friend class SceneObject;
    SceneObject* adopt(std::unique_ptr<SceneObject> object);
    std::unique_ptr<SceneObject> release(SceneObject* object);
    std::unique_ptr<SceneObject> copyTree(const SceneObject& original, SceneObject* parent);
    void destroyNow(SceneObject* object);
    void activate();
    void unloadAll();

    std::string name_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::map<std::type_index, std::unique_ptr<SceneExtension>> extensions_;
    bool live_ = true;
};

// ---- scene registry -------------------------------------------------------------------------------

using SceneBuilder = std::function<void(Scene&)>;

struct SceneInfo {
    std::string name;
    std::string description;
    SceneBuilder build;
};

/// Registers a scene builder by name (normally through CW_SCENE at file scope).
bool registerScene(const std::string& name, const std::string& description, SceneBuilder build);
const SceneInfo* findScene(const std::string& name);
std::vector<const SceneInfo*> registeredScenes();

/// Progress of a background scene load.
struct SceneLoad {
    std::string name;
    float progress = 0.0f;  // 0 to 1
    bool isDone = false;
    bool failed = false;
    /// When false, the built scene waits (at progress 0.9) instead of replacing the active one.
    bool allowSceneActivation = true;
};

}  // namespace cw

#define CW_CONCAT_INNER(a, b) a##b
#define CW_CONCAT(a, b) CW_CONCAT_INNER(a, b)
/// Registers a scene: CW_SCENE("Title", "the title screen", buildTitleScene);
#define CW_SCENE(name, description, builder) \
    static const bool CW_CONCAT(cwSceneRegistered_, __LINE__) = ::cw::registerScene(name, description, builder)
