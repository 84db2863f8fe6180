/*
 * Runs the frame loop and owns what it drives: modules, a persistent and an active scene, waiting
 * coroutines, and queues of components to start and objects to destroy. frame() advances the
 * clock, then hands control to modules and component hooks in a fixed order. Destruction and scene
 * loads asked for during a frame are only recorded; flushDestroyed and performPendingLoad carry
 * them out at its end. Two globals tie this together: the one running engine, and the root of the
 * task now executing, to which each new wait is attached.
 */
#include "Engine.h"

#include "Clipboard.h"
#include "input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <limits>
#include <set>
#include <stdexcept>

#include "Device.h"
#include "Files.h"
#include "Log.h"
#include "Random.h"
#include "Resources.h"
#include "TaskRoot.h"
#include "render/Screen.h"

namespace cw {

namespace {
Engine* g_engine = nullptr;
TaskRoot* g_currentRoot = nullptr;

struct ModuleEntry {
    int order;
    ModuleFactory factory;
};
// A function-local static exists by the time of the first registration. CW_ENGINE_MODULE registers
// during static initialization, whose order across source files is not fixed.
std::vector<ModuleEntry>& moduleRegistry() {
    static std::vector<ModuleEntry> r;
    return r;
}

class RealClock : public Clock {
public:
    // The first tick() measures from construction, so setup time counts towards the first step
    // until frame() caps it.
    RealClock() : last_(std::chrono::steady_clock::now()) {}
    double tick() override {
        auto now = std::chrono::steady_clock::now();
        double dt = std::chrono::duration<double>(now - last_).count();
        last_ = now;
        return dt;
    }

private:
    std::chrono::steady_clock::time_point last_;
};

// Ignores wall time, so game time follows from the number of frames: 120 ticks of 1/60 make two
// seconds however long they took.
class VirtualClock : public Clock {
public:
    explicit VirtualClock(double step) : step_(step) {}
    double tick() override { return step_; }

private:
    double step_;
};

// Resources lie beside the program in a build tree ("data") and at ../share/<program> in an installed
// one, whatever the prefix.
std::filesystem::path defaultDataDir(const std::string& program) {
    // For a program in /opt/game/bin named "my-game", the places tried are /opt/game/bin/data,
    // then /opt/game/share/my-game. An empty path means that neither is a directory or that SDL
    // knows no base path.
    char* base = SDL_GetBasePath();
    if (!base) return {};
    const std::filesystem::path dir(base);
    SDL_free(base);
    std::error_code ec;
    std::vector<std::filesystem::path> places{dir / "data"};
    if (!program.empty()) places.push_back(dir / ".." / "share" / program);
    for (const auto& p : places)
        if (std::filesystem::is_directory(p, ec)) return p.lexically_normal();
    return {};
}

// Ten steps of 0.1 add up to 0.9999999999999999 in doubles. Without this slack a one-second wait
// would resume a frame late.
constexpr double kTimeEpsilon = 1e-7;
}  // namespace

TaskRoot* currentTaskRoot() { return g_currentRoot; }
void setCurrentTaskRoot(TaskRoot* root) { g_currentRoot = root; }

// The constant result lets a static initializer make the call. An engine reads the registry while
// it is constructed, so a later registration reaches only the next engine.
bool registerModule(int order, ModuleFactory factory) {
    moduleRegistry().push_back({order, std::move(factory)});
    return true;
}

// ---- tasks ----------------------------------------------------------------------------------------

void WaitSeconds::await_suspend(std::coroutine_handle<> h) { Engine::current().scheduleAfter(h, seconds); }
void WaitFrame::await_suspend(std::coroutine_handle<> h) { Engine::current().scheduleNextFrame(h); }
void WaitEndOfFrame::await_suspend(std::coroutine_handle<> h) { Engine::current().scheduleEndOfFrame(h); }

void Engine::scheduleAfter(std::coroutine_handle<> h, double seconds) {
    if (!g_currentRoot) throw std::logic_error("wait() outside a task started with startTask");
    // The -1 marks a timed wait for resumeTasks, which reads resumeAt only when resumeFrame is
    // negative. The deadline counts from this frame's time_, not from the wall clock.
    waiting_.push_back({h, g_currentRoot, time_ + seconds, -1});
}

void Engine::scheduleNextFrame(std::coroutine_handle<> h) {
    if (!g_currentRoot) throw std::logic_error("nextFrame() outside a task started with startTask");
    waiting_.push_back({h, g_currentRoot, 0.0, frameCount_ + 1});
}

void Engine::scheduleEndOfFrame(std::coroutine_handle<> h) {
    if (!g_currentRoot) throw std::logic_error("endOfFrame() outside a task started with startTask");
    // This frame's end while it is still to come, else the next frame's.
    const bool thisFrame = inFrame_ && !inEndOfFrame_;
    // In frame 5, a call from onFrame or the tasks step gets 5. A call from a task resumed at the
    // end of frame 5 gets 6, because that step has already picked its waits.
    waiting_.push_back({h, g_currentRoot, 0.0, thisFrame ? frameCount_ : frameCount_ + 1, true});
}

void Engine::finishTaskIfDone(TaskRoot* root) {
    if (!root->task.done()) return;
    Component* owner = root->owner;
    // The stored exception is rethrown only to be logged here, so a failing task ends alone and
    // the frame goes on.
    if (auto err = root->task.handle().promise().error) {
        try {
            std::rethrow_exception(err);
        } catch (...) {
            logHookException(*owner, "task");
        }
    }
    root->finished = true;
    auto& tasks = owner->tasks_;
    // This may free `root`, so callers must not use it after this function returns.
    tasks.erase(std::remove_if(tasks.begin(), tasks.end(), [&](auto& t) { return t.get() == root; }), tasks.end());
}

// The test reads the owner through each waiting root, so this must run while those roots still
// exist.
void Engine::forgetTasksOf(Component* owner) {
    waiting_.erase(std::remove_if(waiting_.begin(), waiting_.end(),
                                  [&](const Waiting& w) { return w.root->owner == owner; }),
                   waiting_.end());
}

void Engine::resumeTasks(bool endOfFrame) {
    if (waiting_.empty()) return;
    std::vector<Waiting> due;
    std::vector<Waiting> keep;
    keep.reserve(waiting_.size());
    for (auto& w : waiting_) {
        // A wait belongs to one of the two steps, and the other step leaves it in `keep`. Within
        // its own step a frame wait compares frame numbers and a timed wait compares game time.
        bool ready = w.endOfFrame != endOfFrame ? false
                     : w.resumeFrame >= 0       ? frameCount_ >= w.resumeFrame
                                                : time_ + kTimeEpsilon >= w.resumeAt;
        (ready ? due : keep).push_back(w);
    }
    // The swap comes before any resume, so a wait pushed by a resumed task lands in waiting_ and
    // is left for a later pass. A task whose new wait is already due therefore cannot run twice in
    // this one.
    waiting_.swap(keep);
    for (auto& w : due) {
        // The owner may have stopped its tasks while an earlier one ran this frame.
        Component* owner = w.root->owner;
        bool alive = false;
        for (auto& t : owner->tasks_)
            if (t.get() == w.root && !t->finished) alive = true;
        if (!alive) continue;
        // The resumed task's next wait takes its root from g_currentRoot. Restoring the old value
        // keeps code further up the call chain tied to its own task.
        TaskRoot* previous = g_currentRoot;
        g_currentRoot = w.root;
        w.handle.resume();
        g_currentRoot = previous;
        finishTaskIfDone(w.root);
    }
}

// ---- engine ---------------------------------------------------------------------------------------

Engine& Engine::current() {
    if (!g_engine) throw std::logic_error("no engine is running");
    return *g_engine;
}
Engine* Engine::currentOrNull() { return g_engine; }

Engine::Engine(EngineConfig config) : config_(std::move(config)) {
    if (g_engine) throw std::logic_error("only one engine may run at a time");
    // Set before the modules start, so that their start() can already reach Engine::current().
    g_engine = this;
    if (config_.headless) config_.virtualClock = true;
    renderEnabled_ = config_.render && !config_.headless;
    if (config_.virtualClock)
        clock_ = std::make_unique<VirtualClock>(config_.fixedDelta);
    else
        clock_ = std::make_unique<RealClock>();
    Random::seed(config_.seed ? config_.seed
                              : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));

    std::vector<std::filesystem::path> dirs;
    for (auto& d : config_.resourceDirs) dirs.emplace_back(d);
    dirs.push_back(config_.dataDir.empty() ? defaultDataDir(config_.app.program) : std::filesystem::path(config_.dataDir));
    Resources::setSearchDirs(dirs);
    Files::setAppName(config_.app.title);
    if (!config_.persistentDir.empty()) Files::setPersistentDataPath(config_.persistentDir);

    auto& dev = config_.device;
    // Overrides outlive an engine, and setOverrides only adds to them, so values forced for an
    // earlier engine are dropped first.
    Device::clearOverrides();
    Device::setOverrides(dev.screenWidth.value_or(0), dev.screenHeight.value_or(0), dev.dpi.value_or(0),
                         dev.platform.value_or(""), dev.language.value_or(""), dev.screenWidth.has_value(),
                         dev.dpi.has_value(), dev.platform.has_value(), dev.language.has_value());
    // setScreenSize clears a forced size, so calling it unconditionally would undo the width and
    // height passed just above.
    if (!dev.screenWidth) Device::setScreenSize(config_.windowWidth, config_.windowHeight);

    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad");
    active_ = std::make_unique<Scene>("");

    // Sorts a copy and leaves the registry as it is. The sort is stable, so modules of equal order
    // start in the order they registered.
    auto entries = moduleRegistry();
    std::stable_sort(entries.begin(), entries.end(), [](auto& a, auto& b) { return a.order < b.order; });
    for (auto& m : entries) modules_.push_back(m.factory());
    for (auto& m : modules_) m->start(*this);
    for (const auto& f : config_.openFiles) Input::injectDroppedFile(f);
    // A headless run has no window system: its clipboard is its own.
    Clipboard::useLocal(config_.headless);
}

// The order matters: onQuit runs while everything still exists, scenes unload while modules are
// still running, and modules stop in reverse start order. g_engine is cleared last so that hooks
// and stop() can still use Engine::current().
Engine::~Engine() {
    forEachLiveComponent([](Component& c) { guardedCall(c, "onQuit", [](Component& x) { x.onQuit(); }); });
    asyncScene_.reset();
    for (auto& m : modules_) m->sceneUnloading(*this, *active_);
    active_->unloadAll();
    for (auto& m : modules_) m->sceneUnloading(*this, *persistent_);
    persistent_->unloadAll();
    waiting_.clear();
    for (auto it = modules_.rbegin(); it != modules_.rend(); ++it) (*it)->stop(*this);
    active_.reset();
    persistent_.reset();
    modules_.clear();
    g_engine = nullptr;
}

// The clock must not be null, since frame() calls tick() without a check. With virtualClock set, a
// later setFixedDelta replaces it.
void Engine::setClock(std::unique_ptr<Clock> clock) { clock_ = std::move(clock); }

void Engine::setFixedDelta(double seconds) {
    config_.fixedDelta = seconds;
    if (config_.virtualClock) clock_ = std::make_unique<VirtualClock>(seconds);
}

// A std::exception from the build function is logged and the scene is returned as far as it got,
// so callers still receive a scene. `live_` is set before the build so that it already holds while
// objects are added.
std::unique_ptr<Scene> Engine::buildScene(const SceneInfo& info, bool live) {
    auto scene = std::make_unique<Scene>(info.name);
    scene->live_ = live;
    try {
        info.build(*scene);
    } catch (const std::exception& e) {
        log::error("Scene \"" + info.name + "\" failed to build: " + e.what());
    }
    return scene;
}

bool Engine::loadScene(const std::string& name) {
    const SceneInfo* info = findScene(name);
    if (!info) {
        log::error("Unknown scene: " + name);
        return false;
    }
    if (inFrame_) {
        // Only the name is kept, so the last request of a frame wins. True means that the name is
        // registered, not that the scene has been built.
        pendingLoad_ = name;
        return true;
    }
    // Outside a frame: build the scene at once. The old scene goes first, as at a frame's end.
    replaceActiveScene(nullptr);
    active_ = buildScene(*info, true);
    return true;
}

std::shared_ptr<SceneLoad> Engine::loadSceneAsync(const std::string& name) {
    auto load = std::make_shared<SceneLoad>();
    load->name = name;
    if (!findScene(name)) {
        log::error("Unknown scene: " + name);
        load->failed = true;
        load->isDone = true;
        return load;
    }
    // A new request takes the place of an unfinished one. Dropping the scene already built makes
    // performPendingLoad build again from the new name.
    asyncScene_.reset();
    asyncLoad_ = load;
    return load;
}

// A null `next` leaves an empty active scene, which lets callers unload the old scene before they
// build the new one. The queue is purged first because destroyQueue_ holds raw pointers to objects
// of the scene being unloaded.
void Engine::replaceActiveScene(std::unique_ptr<Scene> next) {
    // Tasks and start entries of the old scene go with it.
    destroyQueue_.erase(std::remove_if(destroyQueue_.begin(), destroyQueue_.end(),
                                       [&](SceneObject* o) { return o->scene() == active_.get(); }),
                        destroyQueue_.end());
    for (auto& m : modules_) m->sceneUnloading(*this, *active_);
    active_->unloadAll();
    active_ = next ? std::move(next) : std::make_unique<Scene>("");
    active_->activate();
}

void Engine::performPendingLoad() {
    // A plain load goes first and returns, so an async load makes no progress at that frame's end.
    if (pendingLoad_) {
        std::string name = *pendingLoad_;
        pendingLoad_.reset();
        if (const SceneInfo* info = findScene(name)) {
            replaceActiveScene(nullptr);
            active_ = buildScene(*info, true);
        }
        return;
    }
    if (asyncLoad_) {
        if (!asyncScene_) {
            // Build the scene now; its objects come alive when it replaces the active scene.
            if (const SceneInfo* info = findScene(asyncLoad_->name)) asyncScene_ = buildScene(*info, false);
            // An async load needs at least two frame ends: built at the end of frame 10, it can
            // replace the active scene at the end of frame 11. It stays at 0.9 while
            // allowSceneActivation is false.
            asyncLoad_->progress = 0.9f;
        } else if (asyncLoad_->allowSceneActivation) {
            // The member is cleared before the swap and the local copy carries on, so a hook that
            // requests another async load during the swap does not have it wiped.
            auto load = asyncLoad_;
            asyncLoad_.reset();
            replaceActiveScene(std::move(asyncScene_));
            load->progress = 1.0f;
            load->isDone = true;
        }
    }
}

void Engine::dontDestroyOnLoad(SceneObject* object) {
    if (!object) return;
    while (object->parent()) object = object->parent();
    Scene* from = object->scene();
    if (!from || from == persistent_.get()) return;
    // The list is its own work queue: it grows while it is walked, which puts parents before
    // children. The whole tree is gathered before any object changes scene.
    std::vector<SceneObject*> tree{object};
    for (std::size_t i = 0; i < tree.size(); ++i)
        for (auto* c : tree[i]->children()) tree.push_back(c);
    hookListsStale_ = true;
    for (auto* o : tree) {
        auto owned = from->release(o);
        if (owned) {
            owned->scene_ = persistent_.get();
            persistent_->objects_.push_back(std::move(owned));
        }
    }
}

void Engine::queueStart(Component* c) { startQueue_.emplace_back(c); }

void Engine::requestDestroy(SceneObject* object) {
    // The whole subtree is flagged but only its root is queued. After a parent is destroyed, a
    // request for its child returns here. Flagged objects stay in memory until flushDestroyed.
    if (object->destroyPending_) return;
    std::vector<SceneObject*> tree{object};
    for (std::size_t i = 0; i < tree.size(); ++i)
        for (auto* c : tree[i]->children()) tree.push_back(c);
    for (auto* o : tree) o->destroyPending_ = true;
    destroyQueue_.push_back(object);
}

void Engine::notifyDestroyed(SceneObject& object) {
    for (auto& m : modules_) m->objectDestroyed(*this, object);
}

void Engine::flushDestroyed() {
    // onDisable and onDestroy may request more destruction; the swap puts such requests in the
    // next round. What is left after 16 rounds waits for the next frame.
    for (int round = 0; round < 16 && !destroyQueue_.empty(); ++round) {
        std::vector<SceneObject*> roots;
        roots.swap(destroyQueue_);
        std::vector<SceneObject*> doomed;
        for (auto* r : roots) {
            std::vector<SceneObject*> tree{r};
            for (std::size_t i = 0; i < tree.size(); ++i)
                for (auto* c : tree[i]->children()) tree.push_back(c);
            doomed.insert(doomed.end(), tree.begin(), tree.end());
        }
        // Hooks run for all doomed objects before one of them is freed, so a hook can still reach
        // objects that are destroyed along with its own.
        for (auto* o : doomed) {
            bool live = o->scene() && o->scene()->isLive();
            for (auto& c : o->components_) {
                if (live && c->enabledState_) {
                    c->enabledState_ = false;
                    guardedCall(*c, "onDisable", [](Component& x) { x.onDisable(); });
                }
                if (live && c->created_) guardedCall(*c, "onDestroy", [](Component& x) { x.onDestroy(); });
                if (!c->tasks_.empty()) c->stopAllTasks();
            }
            notifyDestroyed(*o);
        }
        // Only a parent that survives needs its child link cut; a parent in the set goes as well.
        // Erasing from objects_ below is what frees the objects.
        std::set<SceneObject*> set(doomed.begin(), doomed.end());
        for (auto* o : doomed) {
            if (o->parent_ && !set.count(o->parent_)) {
                auto& sib = o->parent_->children_;
                sib.erase(std::remove(sib.begin(), sib.end(), o), sib.end());
            }
        }
        for (Scene* s : {persistent_.get(), active_.get(), asyncScene_.get()}) {
            if (!s) continue;
            auto& objs = s->objects_;
            objs.erase(std::remove_if(objs.begin(), objs.end(), [&](auto& p) { return set.count(p.get()) > 0; }),
                       objs.end());
        }
    }
}

void Engine::forEachLiveComponent(const std::function<void(Component&)>& fn) {
    for (Scene* s : {persistent_.get(), active_.get()}) {
        if (!s || !s->isLive()) continue;
        // Taking the count up front leaves objects added by `fn` out of this pass. The second
        // bound covers a list that shrinks while `fn` runs.
        std::size_t n = s->objects_.size();
        for (std::size_t i = 0; i < n && i < s->objects_.size(); ++i) {
            SceneObject* o = s->objects_[i].get();
            if (o->destroyPending_ || !o->activeInHierarchy()) continue;
            for (std::size_t k = 0; k < o->components_.size(); ++k) {
                Component& c = *o->components_[k];
                if (c.enabled_ && c.started_) fn(c);
            }
        }
    }
}

void Engine::rebuildHookLists() {
    hookListsStale_ = false;
    for (auto& list : hookLists_) list.clear();
    // The bits must stand in the order of HookList, because bits[i] decides what goes into
    // hookLists_[i].
    constexpr unsigned bits[kHookListCount] = {kHookFrame, kHookLateFrame, kHookBeforeRender, kHookScreenResize};
    for (Scene* s : {persistent_.get(), active_.get()}) {
        if (!s || !s->isLive()) continue;
        for (auto& o : s->objects_)
            for (auto& c : o->components_) {
                if (!c->started_) continue;
                const unsigned hooks = c->hooks();
                for (int i = 0; i < kHookListCount; ++i)
                    if (hooks & bits[i]) hookLists_[i].push_back(c.get());
            }
    }
}

void Engine::dispatch(HookList list, void (Component::*hook)(), const char* hookName) {
    if (hookListsStale_) rebuildHookLists();
    // Components are freed only between passes, so the list stays valid while its hooks run; one
    // that starts or moves during the pass is listed again for the next one.
    const std::vector<Component*>& items = hookLists_[list];
    const std::size_t n = items.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component& c = *items[i];
        const SceneObject* o = c.object_;
        if (o->destroyPending_ || !c.enabled_ || !o->activeInHierarchy()) continue;
        // An exception costs one component this one call; the loop goes on with the next.
        try {
            (c.*hook)();
        } catch (...) {
            logHookException(c, hookName);
        }
    }
}

void Engine::startPending() {
    // Components that could not start (an inactive object, a disabled component, a scene still
    // loading) wait in dormant_ and are looked at again only once the trees have changed.
    for (int round = 0; round < 8; ++round) {
        // Components queued by an onStart are started in a further round of the same frame. After
        // eight rounds the rest stay queued for the next frame.
        const bool wake = !dormant_.empty() && treeGeneration() != dormantTree_;
        if (startQueue_.empty() && !wake) break;
        std::vector<Ref<Component>> queue;
        if (wake) {
            // Recorded before the hooks run, so a tree change made by an onStart differs from it
            // and wakes the dormant ones again in the next round.
            dormantTree_ = treeGeneration();
            // The waiting ones go first in a frame's first round, after the newly queued ones later.
            std::vector<Ref<Component>>& first = round == 0 ? dormant_ : startQueue_;
            std::vector<Ref<Component>>& second = round == 0 ? startQueue_ : dormant_;
            queue.swap(first);
            queue.insert(queue.end(), second.begin(), second.end());
            second.clear();
        } else {
            queue.swap(startQueue_);
        }
        for (auto& ref : queue) {
            Component* c = ref.get();
            if (!c || c->started_) continue;
            SceneObject* o = c->gameObject();
            if (!o || o->destroyPending_ || !o->scene() || !o->scene()->isLive() || !c->isActiveAndEnabled()) {
                // A component that has lost its object, or whose object is being destroyed, is
                // dropped here; the others wait for a tree change.
                if (o && !o->destroyPending_) dormant_.push_back(ref);
                continue;
            }
            // Set before the hook, so a second queue entry for the same component is skipped.
            c->started_ = true;
            hookListsStale_ = true;
            guardedCall(*c, "onStart", [](Component& x) { x.onStart(); });
        }
    }
}

double Engine::secondsToNextWork() const {
    if (pendingLoad_ || asyncLoad_ || !destroyQueue_.empty()) return 0.0;
    // A component under an inactive object starts only when something else activates it: no work of
    // its own, so a screen with hidden panels can still sleep.
    for (const Ref<Component>& ref : startQueue_) {
        const Component* c = ref.get();
        if (!c || c->started_) continue;
        const SceneObject* o = c->gameObject();
        if (o && !o->destroyPending_ && o->scene() && o->scene()->isLive() && c->isActiveAndEnabled()) return 0.0;
    }
    double next = std::numeric_limits<double>::infinity();
    for (const Waiting& w : waiting_) {
        // End-of-frame waits carry a frame number too, so they also give 0. For timed waits, with
        // time_ at 2.0 and deadlines at 2.5 and 4.0, the result is 0.5; an overdue one counts as
        // 0.
        if (w.resumeFrame >= 0) return 0.0;
        next = std::min(next, std::max(0.0, w.resumeAt - time_));
    }
    return next;
}

void Engine::frame() {
    double raw = clock_->tick();
    // A two-second stall moves game time on by 0.1 only. A negative step from a custom clock
    // becomes 0, so time_ does not run backwards.
    deltaTime_ = std::min(raw, kMaxDeltaTime);
    if (deltaTime_ < 0) deltaTime_ = 0;
    time_ += deltaTime_;
    ++frameCount_;
    inFrame_ = true;

    for (auto& m : modules_) m->pollInput(*this);
    const int w = Screen::width(), h = Screen::height();
    if (w != screenW_ || h != screenH_) {
        // A stored size of 0 by 0 means that none has been seen yet: the first frame records the
        // size without calling onScreenResize.
        const bool first = screenW_ == 0 && screenH_ == 0;
        screenW_ = w;
        screenH_ = h;
        if (!first) dispatch(kScreenResizeList, &Component::onScreenResize, "onScreenResize");
    }
    for (Scene* s : {persistent_.get(), active_.get()})
        for (auto& m : modules_) m->physicsStep(*this, *s, static_cast<float>(deltaTime_));
    // A component started here marks the hook lists stale, so the dispatch that follows rebuilds
    // them and it gets its first onFrame in this same frame.
    startPending();
    dispatch(kFrameList, &Component::onFrame, "onFrame");
    resumeTasks(false);
    dispatch(kLateFrameList, &Component::onLateFrame, "onLateFrame");
    inEndOfFrame_ = true;
    resumeTasks(true);
    inEndOfFrame_ = false;
    for (auto& m : modules_) m->uiEvents(*this);
    dispatch(kBeforeRenderList, &Component::onBeforeRender, "onBeforeRender");
    if (renderEnabled_)
        for (auto& m : modules_) m->render(*this);
    // inFrame_ is still true here, so a loadScene called from onDestroy only records the name, and
    // performPendingLoad acts on it right after.
    flushDestroyed();
    inFrame_ = false;
    performPendingLoad();
}

void Engine::run(long maxFrames) {
    // A quit takes effect between frames; the frame that asked for it runs to its end.
    for (long i = 0; (maxFrames < 0 || i < maxFrames) && !quitRequested_; ++i) frame();
}

void Engine::runFor(double seconds) {
    // From time 0 with a step of 0.1, one second takes ten frames; without the slack in the loop
    // test it would take eleven.
    double end = time_ + seconds;
    while (time_ + kTimeEpsilon < end && !quitRequested_) frame();
}

bool Engine::runUntil(const std::function<bool()>& done, long maxFrames) {
    // The predicate is tested before each frame and once more after the last, so a limit of 0
    // tests it without running a frame. It is tested before the quit flag, so a frame that both
    // satisfies it and quits returns true.
    for (long i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        if (quitRequested_) return false;
        frame();
    }
    return done();
}

// ---- game-facing helpers --------------------------------------------------------------------------

namespace Time {
// These go through Engine::current() and so throw std::logic_error when no engine exists.
double deltaTime() { return Engine::current().deltaTime(); }
double time() { return Engine::current().time(); }
long frameCount() { return Engine::current().frameCount(); }
}  // namespace Time

SceneObject* find(const std::string& name) {
    auto& e = Engine::current();
    // The persistent scene is searched first, so its object wins when both scenes hold the name.
    if (auto* o = e.persistentScene().find(name)) return o;
    return e.activeScene().find(name);
}

SceneObject* findWithTag(const std::string& tag) {
    auto all = findObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<SceneObject*> findObjectsWithTag(const std::string& tag) {
    auto& e = Engine::current();
    // Persistent objects come first in the result, so findWithTag prefers them too.
    auto out = e.persistentScene().findWithTag(tag);
    auto more = e.activeScene().findWithTag(tag);
    out.insert(out.end(), more.begin(), more.end());
    return out;
}

SceneObject* instantiate(const SceneObject& original, const Vec3& position, const Quat& rotation) {
    // The copy joins the scene that holds the original; the active scene is used only when the
    // original belongs to none.
    Scene* s = original.scene() ? original.scene() : &Engine::current().activeScene();
    return s->instantiate(original, position, rotation);
}

void dontDestroyOnLoad(SceneObject* object) { Engine::current().dontDestroyOnLoad(object); }

}  // namespace cw
