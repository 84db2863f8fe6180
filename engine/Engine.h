#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <map>
#include <string>
#include <vector>

#include "Scene.h"

namespace cw {

class Engine;

/// A subsystem that takes part in every frame (physics, presentation, audio ...). Modules register
/// themselves with CW_ENGINE_MODULE and each engine makes one instance of every module.
class EngineModule {
public:
    virtual ~EngineModule() = default;
    virtual const char* moduleName() const = 0;
    /// Called once after the engine is set up, before the first scene loads.
    virtual void start(Engine&) {}
    /// Called once when the engine shuts down.
    virtual void stop(Engine&) {}
    /// First step of a frame.
    virtual void pollInput(Engine&) {}
    /// Physics of a live scene, before any onFrame of the frame.
    virtual void physicsStep(Engine&, Scene&, float /*dt*/) {}
    /// After onLateFrame.
    virtual void uiEvents(Engine&) {}
    /// When the frame is drawn.
    virtual void render(Engine&) {}
    /// Just before an object of `scene` is freed (after its onDestroy hooks).
    virtual void objectDestroyed(Engine&, SceneObject&) {}
    /// Just before a scene is freed.
    virtual void sceneUnloading(Engine&, Scene&) {}
};

using ModuleFactory = std::function<std::unique_ptr<EngineModule>()>;
bool registerModule(int order, ModuleFactory factory);

/// What the engine knows of the game it runs, given by the program: the engine itself names no game.
struct AppDescription {
    std::string title;       // window title and the per-user data folder, "My Game"
    std::string program;     // program name in messages and the installed resource folder, "my-game"
    std::string firstScene;  // opened when the command line names no scene
    std::string keys;        // the keys of the game, listed after the options by --help
};

/// Device facts, each of which the command line can set.
struct DeviceOverrides {
    std::optional<int> screenWidth, screenHeight;
    std::optional<float> dpi;
    std::optional<std::string> platform;
    std::optional<std::string> language;
};

struct EngineConfig {
    bool headless = false;         // no window; virtual clock
    bool virtualClock = false;     // fixed frames as fast as possible (always on when headless)
    double fixedDelta = 1.0 / 60.0;
    bool render = true;            // headless runs draw only when a scene asks (setRenderEnabled)
    std::vector<std::string> resourceDirs;  // searched before the data directory
    std::string dataDir;           // resources; empty: beside the executable or the install location
    std::string persistentDir;     // app data; empty: the platform's per-user directory for `app.title`
    AppDescription app;
    DeviceOverrides device;
    /// Developer options of scenes (`--option NAME=VALUE`), read by name.
    std::map<std::string, std::string> options;
    std::uint64_t seed = 0;        // 0: seeded from the clock
    /// Files named on the command line: they arrive as files dropped on the window in the first frame.
    std::vector<std::string> openFiles;
    int windowWidth = 1280, windowHeight = 720;
};

/// Measures one time step.
class Clock {
public:
    virtual ~Clock() = default;
    /// Seconds since the previous frame (uncapped).
    virtual double tick() = 0;
};

class Engine {
public:
    static constexpr double kMaxDeltaTime = 0.1;

    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The engine of this process (one at a time); throws when there is none.
    static Engine& current();
    static Engine* currentOrNull();

    const EngineConfig& config() const { return config_; }

    // ---- scenes ----
    /// Loads a registered scene: at once when no frame is running, else at the end of this frame.
    /// Returns false (and logs) for an unknown name.
    bool loadScene(const std::string& name);
    /// Loads a scene in the background; progress goes from 0 to 1 over the next frames and the
    /// scene replaces the active one when it reaches 1.
    std::shared_ptr<SceneLoad> loadSceneAsync(const std::string& name);
    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }
    /// Moves an object (with its children) to the scene that survives scene changes.
    void dontDestroyOnLoad(SceneObject* object);

    // ---- frames ----
    /// Runs one frame in the order: input, onScreenResize (when the screen's size changed), physics, onStart,
    /// onFrame, tasks, onLateFrame, end-of-frame tasks, UI events, onBeforeRender, render, deferred
    /// destruction, pending scene load.
    void frame();
    /// Runs frames until quit() or `maxFrames` frames (negative: no limit).
    void run(long maxFrames = -1);
    /// Runs frames until `seconds` of game time have passed (virtual clock: exact steps).
    void runFor(double seconds);
    /// Runs frames until the predicate holds or maxFrames pass; returns whether it held.
    bool runUntil(const std::function<bool()>& done, long maxFrames = 100000);
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    double deltaTime() const { return deltaTime_; }
    double time() const { return time_; }
    long frameCount() const { return frameCount_; }
    bool inFrame() const { return inFrame_; }
    void setClock(std::unique_ptr<Clock> clock);
    /// Sets the virtual clock's step (for example 0.1 for 10 frames per second).
    void setFixedDelta(double seconds);
    bool renderEnabled() const { return renderEnabled_; }
    void setRenderEnabled(bool on) { renderEnabled_ = on; }

    // ---- modules ----
    template <class M>
    M* module() const {
        for (auto& m : modules_)
            if (auto* t = dynamic_cast<M*>(m.get())) return t;
        return nullptr;
    }

    // ---- used by tasks ----
    void scheduleAfter(std::coroutine_handle<> h, double seconds);
    void scheduleNextFrame(std::coroutine_handle<> h);
    void scheduleEndOfFrame(std::coroutine_handle<> h);
    std::size_t waitingTaskCount() const { return waiting_.size(); }
    /// Game seconds until the engine itself has work due: 0 while a component waits to start, a scene
    /// loads or a task waits for the next frame; the nearest task wait otherwise; infinity when none.
    /// A still screen sleeps this long at most.
    double secondsToNextWork() const;

    /// Components whose onStart is still due.
    void queueStart(Component* c);
    /// Destruction at the end of the current (or, outside a frame, the next) frame.
    void requestDestroy(SceneObject* object);
    void finishTaskIfDone(TaskRoot* root);
    void forgetTasksOf(Component* owner);
    /// A component started, went or moved: the per-hook lists are made again before their next use.
    void hooksChanged() { hookListsStale_ = true; }

private:
    friend class Component;
    friend class SceneObject;
    friend class Scene;
    void forEachLiveComponent(const std::function<void(Component&)>& fn);
    enum HookList { kFrameList, kLateFrameList, kBeforeRenderList, kScreenResizeList, kHookListCount };
    /// Calls one per-frame hook on every live, started component whose class overrides it, in the
    /// order of forEachLiveComponent.
    void dispatch(HookList list, void (Component::*hook)(), const char* hookName);
    void rebuildHookLists();
    void startPending();
    /// Resumes the due tasks of the tasks step, or (endOfFrame) of the step after onLateFrame.
    void resumeTasks(bool endOfFrame);
    void flushDestroyed();
    void performPendingLoad();
    void replaceActiveScene(std::unique_ptr<Scene> next);
    void notifyDestroyed(SceneObject& object);
    std::unique_ptr<Scene> buildScene(const SceneInfo& info, bool live);

    struct Waiting {
        std::coroutine_handle<> handle;
        TaskRoot* root;
        double resumeAt;   // game time, or
        long resumeFrame;  // frame number
        bool endOfFrame = false;  // resumes after onLateFrame instead of in the tasks step
    };

    EngineConfig config_;
    std::vector<std::unique_ptr<EngineModule>> modules_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Clock> clock_;
    std::vector<Waiting> waiting_;
    std::vector<Ref<Component>> startQueue_;
    std::vector<Ref<Component>> dormant_;  // queued but not startable as the trees stood at dormantTree_
    std::uint64_t dormantTree_ = 0;
    std::vector<SceneObject*> destroyQueue_;
    std::optional<std::string> pendingLoad_;
    std::shared_ptr<SceneLoad> asyncLoad_;
    std::unique_ptr<Scene> asyncScene_;
    double deltaTime_ = 0.0;
    double time_ = 0.0;
    long frameCount_ = 0;
    bool inFrame_ = false;
    bool inEndOfFrame_ = false;
    bool quitRequested_ = false;
    bool renderEnabled_ = true;
    std::uint64_t nextObjectId_ = 1;
    int screenW_ = 0, screenH_ = 0;  // size seen by the previous frame, for onScreenResize
    // Started components of the live scenes that override each per-frame hook, in scene, object and
    // component order; whether each is enabled and active is asked at the call.
    std::vector<Component*> hookLists_[kHookListCount];
    bool hookListsStale_ = true;
};

// ---- game-facing helpers (active engine) -------------------------------------------------------------

/// Game time of the engine.
namespace Time {
double deltaTime();
double time();
long frameCount();
}  // namespace Time

/// First active object with this exact name in any loaded scene, or null.
SceneObject* find(const std::string& name);
/// First active object with the tag, or null; all of them, in creation order.
SceneObject* findWithTag(const std::string& tag);
std::vector<SceneObject*> findObjectsWithTag(const std::string& tag);
template <class T>
T* findObjectOfType() {
    auto& e = Engine::current();
    if (auto* t = e.persistentScene().findObjectOfType<T>()) return t;
    return e.activeScene().findObjectOfType<T>();
}
/// Copies a template into the active scene (see Scene::instantiate).
SceneObject* instantiate(const SceneObject& original, const Vec3& position, const Quat& rotation);
void dontDestroyOnLoad(SceneObject* object);

}  // namespace cw

#define CW_ENGINE_MODULE(Type, order)                                                            \
    static const bool CW_CONCAT(cwModuleRegistered_, __LINE__) = ::cw::registerModule(order, [] { \
        return std::unique_ptr<::cw::EngineModule>(new Type());                                  \
    })
