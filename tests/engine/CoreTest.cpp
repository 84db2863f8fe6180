// Engine core: object lifecycle, handles, templates, tasks, scenes, resources, command line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "CommandLine.h"
#include "Device.h"
#include "Files.h"
#include "Random.h"
#include "Resources.h"
#include "TestSupport.h"
#include "render/Screen.h"

using namespace cw;

namespace {

// Where the recording components write. It is null while no EventLog lives, and their hooks then
// record nothing.
std::vector<std::string>* g_events = nullptr;

// Writes one "label:hook" entry for each hook it receives, so a test can compare the whole order
// of calls across several objects with one list.
struct Recorder : ComponentOf<Recorder> {
    std::string label;
    explicit Recorder(std::string l = "") : label(std::move(l)) {}
    void note(const char* what) {
        if (g_events) g_events->push_back(label + ":" + what);
    }
    void onCreate() override { note("create"); }
    void onStart() override { note("start"); }
    void onFrame() override { note("frame"); }
    void onLateFrame() override { note("late"); }
    void onDestroy() override { note("destroy"); }
};

// Directs the recorders to its own list for as long as it lives. The destructor clears the pointer
// before the list goes, so a destroy hook running later finds null and not a dead vector. Keep one
// at a time: a second would take over the pointer and clear it for both.
struct EventLog {
    std::vector<std::string> events;
    EventLog() { g_events = &events; }
    ~EventLog() { g_events = nullptr; }
};

struct Thrower : ComponentOf<Thrower> {
    int frames = 0;
    void onFrame() override {
        // Counted before the throw, so the number shows how often the hook was entered although it
        // never finishes.
        ++frames;
        throw std::runtime_error("boom");
    }
};

struct Counter : ComponentOf<Counter> {
    int frames = 0;
    void onFrame() override { ++frames; }
};

}  // namespace

TEST(EngineCore, HooksRunInFrameOrderAcrossObjectsCreatedInOneFrame) {
    EventLog log;
    cwtest::HeadlessEngine h;
    auto& s = h.scene();
    s.createObject("a")->addComponent<Recorder>("a");
    s.createObject("b")->addComponent<Recorder>("b");
    // The create hook runs inside addComponent, before any frame.
    EXPECT_EQ(log.events, (std::vector<std::string>{"a:create", "b:create"}));
    log.events.clear();
    h.engine.frame();
    // The engine goes phase by phase and not object by object: both starts come before the first
    // frame hook, and both frame hooks before the first late hook. Within a phase the order of
    // creation holds.
    EXPECT_EQ(log.events,
              (std::vector<std::string>{"a:start", "b:start", "a:frame", "b:frame", "a:late", "b:late"}));
}

TEST(EngineCore, ObjectMadeDuringFrameStartsNextFrame) {
    EventLog log;
    cwtest::HeadlessEngine h;
    struct Spawner : ComponentOf<Spawner> {
        bool done = false;
        void onFrame() override {
            // Without this guard the second frame would make another object, and its create entry
            // would spoil the list checked below.
            if (done) return;
            done = true;
            gameObject()->scene()->createObject("late")->addComponent<Recorder>("late");
        }
    };
    h.scene().createObject("spawner")->addComponent<Spawner>();
    h.engine.frame();
    // Only the create hook ran: an object made while the frame hooks are running gets neither its
    // start nor its late hook in that frame.
    EXPECT_EQ(log.events, (std::vector<std::string>{"late:create"}));
    log.events.clear();
    h.engine.frame();
    EXPECT_EQ(log.events, (std::vector<std::string>{"late:start", "late:frame", "late:late"}));
}

// Destroying marks the object and frees it when the frame ends. Until then handles and lookup by
// name still reach it, so other hooks of the same frame may go on using it.
TEST(EngineCore, RefStaysValidUntilTheEndOfTheFrameOfDestruction) {
    cwtest::HeadlessEngine h;
    SceneObject* victim = h.scene().createObject("victim");
    auto* counter = victim->addComponent<Counter>();
    Ref<SceneObject> objRef(victim);
    Ref<Counter> compRef(counter);
    struct Killer : ComponentOf<Killer> {
        Ref<SceneObject> target;
        bool sawDuringFrame = false;
        void onFrame() override {
            destroy(target.get());
            // Read straight after the destroy call, in the same hook. Both the handle and the
            // lookup must still answer.
            sawDuringFrame = target && find("victim") != nullptr;
        }
    };
    auto* killer = h.scene().createObject("killer")->addComponent<Killer>();
    killer->target = objRef;
    h.engine.frame();
    EXPECT_TRUE(killer->sawDuringFrame);
    EXPECT_FALSE(objRef);
    // The component's handle empties along with its object's, although only the object was
    // destroyed by name.
    EXPECT_FALSE(compRef);
    EXPECT_EQ(find("victim"), nullptr);
}

TEST(EngineCore, RefEmptyAfterItsSceneUnloads) {
    registerScene("CoreTestA", "test", [](Scene& s) { s.createObject("thing"); });
    registerScene("CoreTestB", "test", [](Scene& s) { s.createObject("other"); });
    cwtest::HeadlessEngine h;
    h.engine.loadScene("CoreTestA");
    // Loading outside a frame builds the scene at once, so its objects can be looked up without
    // running a frame.
    Ref<SceneObject> thing(find("thing"));
    ASSERT_TRUE(thing);
    h.engine.frame();
    h.engine.loadScene("CoreTestB");  // outside a frame: at once
    EXPECT_FALSE(thing);
    EXPECT_NE(find("other"), nullptr);
}

// A component that cleans up objects made after it, as a play scene's helpers do when it closes.
struct Cleaner : ComponentOf<Cleaner> {
    Ref<SceneObject> made;
    // During an unload this asks for the destruction of an object that the same unload is already
    // taking away.
    void onDestroy() override { destroy(made.get()); }
};

TEST(EngineCore, DestroyFromOnDestroyDuringAnUnloadQueuesNothing) {
    registerScene("CoreTestCleaner", "test", [](Scene& s) {
        auto* cleaner = s.createObject("cleaner")->addComponent<Cleaner>();
        // Made after the cleaner in the same scene, so that the cleaner's destroy hook can still
        // name it while the scene closes. The recorder on it counts how often it is really
        // destroyed.
        cleaner->made = s.createObject("made later")->addComponent<Recorder>("made")->gameObject();
    });
    registerScene("CoreTestAfter", "test", [](Scene&) {});
    EventLog log;
    cwtest::HeadlessEngine h;
    h.engine.loadScene("CoreTestCleaner");
    h.engine.frame();
    h.engine.loadScene("CoreTestAfter");  // outside a frame: the old scene is freed at once
    // A queued object would be one the unload has already freed, read again at the frame's end.
    EXPECT_TRUE(std::isinf(h.engine.secondsToNextWork()));
    h.engine.frame();
    // Counted after one more frame, so a second destruction left over from the unload would show
    // as 2.
    EXPECT_EQ(std::count(log.events.begin(), log.events.end(), "made:destroy"), 1);
}

TEST(EngineCore, PermanentObjectSurvivesSceneChange) {
    // The mark is set while the scene is being built, before there is any other scene to change
    // to.
    registerScene("CoreTestKeep", "test", [](Scene& s) { dontDestroyOnLoad(s.createObject("keeper")); });
    registerScene("CoreTestEmpty", "test", [](Scene&) {});
    cwtest::HeadlessEngine h;
    h.engine.loadScene("CoreTestKeep");
    Ref<SceneObject> keeper(find("keeper"));
    h.engine.loadScene("CoreTestEmpty");
    EXPECT_TRUE(keeper);
    // The very same object is found after the change, not a copy made for the new scene.
    EXPECT_EQ(find("keeper"), keeper.get());
}

TEST(EngineCore, TemplateChangesShowInLaterCopiesOnly) {
    cwtest::HeadlessEngine h;
    auto& s = h.scene();
    SceneObject* tmpl = s.createObject("Box");
    tmpl->tag = "box";
    tmpl->addComponent<Counter>();
    s.createObject("child", tmpl)->localPosition = {0, 1, 0};
    // Switching the template off keeps it from running, yet its copies come out active, as the
    // check on the first copy shows.
    tmpl->setActive(false);
    SceneObject* first = s.instantiate(*tmpl, {3, 5, 0}, quatFromEuler({0, 0, 90}));
    // Changed between the two copies: the first keeps scale 1 and the second takes 2. A copy holds
    // its own values and does not follow the template afterwards.
    tmpl->localScale = {2, 2, 2};
    // Quat takes w first, so this is no rotation.
    SceneObject* second = s.instantiate(*tmpl, {7, 9, 0}, Quat(1, 0, 0, 0));
    EXPECT_TRUE(first->activeInHierarchy());
    EXPECT_EQ(first->tag, "box");
    EXPECT_EQ(first->localScale, Vec3(1, 1, 1));
    EXPECT_EQ(second->localScale, Vec3(2, 2, 2));
    // The copy has a component of its own, so counting in one does not touch the other.
    EXPECT_NE(first->getComponent<Counter>(), tmpl->getComponent<Counter>());
    ASSERT_EQ(first->children().size(), 1u);
    Vec3 childPos = first->children()[0]->position();  // rotated by 90 degrees about z
    // The child sits at (0, 1, 0) in its parent. A turn of 90 degrees about z makes that (-1, 0,
    // 0), and adding the parent's place (3, 5, 0) gives (2, 5, 0).
    EXPECT_NEAR(childPos.x, 2.0f, 1e-4);
    EXPECT_NEAR(childPos.y, 5.0f, 1e-4);
    h.engine.frame();
    EXPECT_EQ(first->getComponent<Counter>()->frames, 1);
    EXPECT_EQ(tmpl->getComponent<Counter>()->frames, 0);  // inactive templates never run
}

TEST(EngineCore, FindByNameAndTagSeeOnlyActiveObjects) {
    cwtest::HeadlessEngine h;
    auto& s = h.scene();
    auto* a = s.createObject("wall");
    a->tag = "wall";
    auto* b = s.createObject("wall2");
    b->tag = "wall";
    b->setActive(false);
    // Both objects carry the tag, and only the second is inactive, so activity alone decides what
    // the lookups return.
    EXPECT_EQ(find("wall"), a);
    EXPECT_EQ(find("wall2"), nullptr);
    EXPECT_EQ(findObjectsWithTag("wall"), std::vector<SceneObject*>{a});
}

TEST(EngineCore, HookThatThrowsIsLoggedAndTheFrameGoesOn) {
    cwtest::HeadlessEngine h;
    auto* t = h.scene().createObject("bad")->addComponent<Thrower>();
    auto* c = h.scene().createObject("good")->addComponent<Counter>();
    h.engine.frame();
    h.engine.frame();
    // A hook that threw is called again in the next frame, as it is not switched off. Two frames
    // therefore give two errors in the log, while the other object misses nothing.
    EXPECT_EQ(t->frames, 2);
    EXPECT_EQ(c->frames, 2);
    EXPECT_EQ(h.log.count(log::Level::Error), 2);
    EXPECT_TRUE(h.log.contains("boom"));
}

// ---- tasks ----------------------------------------------------------------------------------------

namespace {
// Notes a label and the engine time at each point a task reaches, so tests can tell in which frame
// a segment ran.
struct TaskHost : ComponentOf<TaskHost> {
    std::vector<std::pair<std::string, double>> marks;
    // Three segments: one up to the wait, one resumed after half a second and one in the frame
    // after that. They use the host's members, so the task must not outlive its component.
    Task halfSecond() {
        marks.push_back({"begin", Time::time()});
        co_await wait(0.5);
        marks.push_back({"after", Time::time()});
        co_await nextFrame();
        marks.push_back({"next", Time::time()});
    }
    // The parent goes on only when the inner task has finished its last segment, so "outer" comes
    // fourth.
    Task nested() {
        co_await halfSecond();
        marks.push_back({"outer", Time::time()});
    }
    Task failing() {
        // Waits first, so that the exception is thrown when the engine resumes the task and not
        // inside startTask.
        co_await wait(0.1);
        throw std::runtime_error("task failed on purpose");
    }
};
}  // namespace

TEST(EngineTasks, FirstSegmentRunsAtOnceAndWaitResumesAtOrPastTheTime) {
    struct Case {
        double step;
    };
    // Half a second is no whole number of 0.07 steps: 7 steps give 0.49, too early, so the task
    // resumes after 8, at 0.56. That lies within one step past the due time.
    for (double step : {1.0 / 60.0, 0.1, 0.07}) {
        cwtest::HeadlessEngine h;
        h.engine.setFixedDelta(step);
        auto* host = h.scene().createObject("host")->addComponent<TaskHost>();
        h.engine.frame();
        double started = Time::time();
        host->startTask(host->halfSecond());
        // No frame has run since startTask, so this mark can only come from the call itself.
        ASSERT_EQ(host->marks.size(), 1u) << step;
        h.engine.runUntil([&] { return host->marks.size() >= 2; }, 1000);
        double resumed = host->marks[1].second;
        // The time is a sum of many steps, so a tiny rounding loss below the half second is let
        // through.
        EXPECT_GE(resumed + 1e-9, started + 0.5) << step;
        EXPECT_LT(resumed, started + 0.5 + step - 1e-9 + 1e-6) << step;  // the first frame at or past it
        long frameAfter = Time::frameCount();
        h.engine.frame();
        ASSERT_EQ(host->marks.size(), 3u);
        EXPECT_EQ(Time::frameCount(), frameAfter + 1);
        // A task that reached its end is no longer counted by its component.
        EXPECT_EQ(host->runningTaskCount(), 0);
    }
}

TEST(EngineTasks, NestedTaskContinuesItsParent) {
    cwtest::HeadlessEngine h;
    auto* host = h.scene().createObject("host")->addComponent<TaskHost>();
    host->startTask(host->nested());
    // One second covers the half-second wait and the extra frame the inner task asks for.
    h.engine.runFor(1.0);
    ASSERT_EQ(host->marks.size(), 4u);
    EXPECT_EQ(host->marks[3].first, "outer");
}

// Three tasks on two hosts: one loses its object while waiting, one throws and one must finish
// undisturbed. No wait may be left behind by any of them.
TEST(EngineTasks, TaskDiesWithItsObjectAndAThrowingTaskEndsAlone) {
    cwtest::HeadlessEngine h;
    auto* host = h.scene().createObject("host")->addComponent<TaskHost>();
    auto* other = h.scene().createObject("other")->addComponent<TaskHost>();
    host->startTask(host->halfSecond());
    other->startTask(other->failing());
    other->startTask(other->halfSecond());
    h.engine.frame();
    // The first host's wait has not run out yet, so its task is dropped in the middle.
    destroy(host->gameObject());
    h.engine.runFor(1.0);
    EXPECT_EQ(h.engine.waitingTaskCount(), 0u);
    EXPECT_EQ(other->marks.size(), 3u);  // the sibling task went on
    EXPECT_EQ(h.log.count(log::Level::Error), 1);
    EXPECT_TRUE(h.log.contains("task failed on purpose"));
}

// One tick of 2.5 seconds stands for a long stall. The frame's step is held at 0.1, so game time
// does not leap ahead by the whole pause.
TEST(EngineTasks, DeltaTimeIsCappedAtATenth) {
    struct Slow : Clock {
        double tick() override { return 2.5; }
    };
    cwtest::HeadlessEngine h;
    h.engine.setClock(std::make_unique<Slow>());
    h.engine.frame();
    EXPECT_DOUBLE_EQ(h.engine.deltaTime(), 0.1);
}

// ---- class-wide instances, scenes ---------------------------------------------------------------

namespace {
struct Controller : ComponentOf<Controller> {
    // A handle and not a plain pointer: it empties when the controller is destroyed, which leaves
    // the place free for a later one.
    static Ref<Controller> control;
    void onCreate() override { claimInstance(control, this); }
};
// A static member that is not inline needs this one definition outside the class.
Ref<Controller> Controller::control;
}  // namespace

TEST(EngineCore, SecondInstanceOfAClassWideControllerDestroysItself) {
    cwtest::HeadlessEngine h;
    auto* first = h.scene().createObject("first")->addComponent<Controller>();
    h.scene().createObject("second")->addComponent<Controller>();
    // The second controller is refused in its create hook, but its object goes only when a frame
    // ends, so a frame is needed before looking for it.
    h.engine.frame();
    EXPECT_EQ(Controller::control.get(), first);
    EXPECT_NE(find("first"), nullptr);
    EXPECT_EQ(find("second"), nullptr);
}

TEST(EngineScenes, BackgroundLoadReportsProgressAndSwitchesAtOne) {
    registerScene("CoreTestBg", "test", [](Scene& s) { s.createObject("loaded")->addComponent<Counter>(); });
    registerScene("CoreTestOld", "test", [](Scene& s) { s.createObject("old"); });
    cwtest::HeadlessEngine h;
    h.engine.loadScene("CoreTestOld");
    auto load = h.engine.loadSceneAsync("CoreTestBg");
    // Starts with the value before any frame has run, which must be 0.
    std::vector<float> progress{load->progress};
    while (!load->isDone) {
        h.engine.frame();
        progress.push_back(load->progress);
        // Until the load is done the old scene stays whole and nothing of the new one can be
        // found, so game code never meets a mixture of both.
        if (!load->isDone) {
            EXPECT_NE(find("old"), nullptr);
            EXPECT_EQ(find("loaded"), nullptr);
        }
        // Ends the test if the load never finishes, where the loop would otherwise run forever.
        ASSERT_LT(progress.size(), 10u);
    }
    EXPECT_FLOAT_EQ(progress.front(), 0.0f);
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(find("old"), nullptr);
    ASSERT_NE(find("loaded"), nullptr);
    h.engine.frame();
    // Exactly 1: the new scene's component did not already run in the frame that made the switch.
    EXPECT_EQ(find("loaded")->getComponent<Counter>()->frames, 1);
}

TEST(EngineScenes, UnknownSceneIsRefused) {
    cwtest::HeadlessEngine h;
    EXPECT_FALSE(h.engine.loadScene("NoSuchScene"));
    // The background load still returns an object for a name it does not know, and the caller
    // learns of the refusal from its failed flag. Both calls log one error.
    EXPECT_TRUE(h.engine.loadSceneAsync("NoSuchScene")->failed);
    EXPECT_EQ(h.log.count(log::Level::Error), 2);
}

// ---- resources, files, device, chance -------------------------------------------------------------

TEST(EngineResources, RefusedNamesLoadNothingAndLogOneLine) {
    cwtest::TempDir dir;
    // Lies one level above "sub", so "../ok" seen from there leads to a real file. It must be
    // refused for its name, not because nothing is found.
    std::ofstream(dir.path() / "ok.txt") << "fine";
    std::filesystem::create_directories(dir.path() / "sub");
    cw::EngineConfig c;
    c.resourceDirs = {(dir.path() / "sub").string()};
    cwtest::HeadlessEngine h(c);
    // Replaces the directories given in the configuration, so the plain name "ok" has a place
    // where it can be found.
    Resources::setSearchDirs({dir.path() / "sub", dir.path()});
    EXPECT_EQ(Resources::loadText("ok").value_or(""), "fine");
    // Steps to a parent directory, an absolute path, a backslash and a drive letter: each could
    // lead out of the search directories on some platform.
    for (const char* bad : {"../ok", "sub/../../ok", "/etc/passwd", "sub\\ok", "..", "C:ok"}) {
        // Cleared for each name, so the count of one belongs to that name alone.
        h.log.clear();
        EXPECT_FALSE(Resources::loadText(bad)) << bad;
        EXPECT_EQ(h.log.count(log::Level::Error), 1) << bad;
    }
    EXPECT_FALSE(Resources::loadText("missing"));
}

// The search falls through file by file: "Entrance" is in both directories and comes from the
// override, while "Easy" is missing there and comes from the data directory. An override therefore
// needs only the files it changes.
TEST(EngineResources, OverrideDirectoryIsSearchedFirst) {
    cwtest::TempDir over, base;
    std::ofstream(over.path() / "Entrance.txt") << "override";
    std::ofstream(base.path() / "Entrance.txt") << "base";
    std::ofstream(base.path() / "Easy.txt") << "base easy";
    cw::EngineConfig c;
    c.resourceDirs = {over.str()};
    c.dataDir = base.str();
    cwtest::HeadlessEngine h(c);
    EXPECT_EQ(Resources::loadText("Entrance").value_or(""), "override");
    EXPECT_EQ(Resources::loadText("Easy").value_or(""), "base easy");
}

TEST(EngineFiles, AppendLineCreatesAndAppends) {
    cwtest::HeadlessEngine h;
    std::string path = Files::persistentDataPath() + "/out.txt";
    // The file must not exist yet, as the first append is also meant to create it.
    EXPECT_FALSE(Files::exists(path));
    Files::appendLine(path, "one");
    Files::appendLine(path, "two");
    // Each line gets its own line break, the last one included.
    EXPECT_EQ(Resources::readFile(path).value_or(""), "one\ntwo\n");
}

TEST(EngineDevice, CommandLineOverridesTheDeviceFacts) {
    auto parsed =
        parseCommandLine({"--screen", "1920x1080", "--dpi", "400", "--platform", "android", "--lang", "fr"});
    ASSERT_TRUE(parsed.ok);
    // The parsed options hold a complete engine configuration, so the values are checked where the
    // game reads them and not in the parser's result.
    cwtest::HeadlessEngine h(parsed.options.engine);
    EXPECT_EQ(Device::screenWidth(), 1920);
    EXPECT_EQ(Device::screenHeight(), 1080);
    EXPECT_FLOAT_EQ(Device::dpi(), 400.0f);
    EXPECT_EQ(Device::platform(), "android");
    EXPECT_EQ(Device::systemLanguage(), "fr");
}

TEST(EngineChance, SeededRangesAreRepeatableAndInRange) {
    Random::seed(7);
    std::vector<int> a;
    for (int i = 0; i < 100; ++i) a.push_back(Random::range(0, 3));
    // The same seed starts the sequence again from its first number.
    Random::seed(7);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(Random::range(0, 3), a[i]);
    // The upper end of a whole-number range is left out: range(0, 3) gives 0, 1 or 2. For
    // fractions the checks below accept both ends.
    EXPECT_EQ(*std::max_element(a.begin(), a.end()), 2);
    EXPECT_EQ(*std::min_element(a.begin(), a.end()), 0);
    for (int i = 0; i < 100; ++i) {
        float f = Random::range(1.5f, 2.5f);
        EXPECT_GE(f, 1.5f);
        EXPECT_LE(f, 2.5f);
    }
    // An empty range gives back its lower end.
    EXPECT_EQ(Random::range(5, 5), 5);
}

// ---- command line ---------------------------------------------------------------------------------

namespace {
// The first scene is only a name here. It must be registered before runGame is called with this
// description.
const AppDescription kTestApp{.title = "Core Test", .program = "core-test", .firstScene = "CoreTestFirst"};
}  // namespace

TEST(CommandLine, TheAppNamesTheProgramAndTheFirstScene) {
    // Static, so the scene builder below can count in it without capturing anything.
    static int built = 0;
    registerScene("CoreTestFirst", "test", [](Scene& s) {
        ++built;
        s.createObject("x");
    });
    cwtest::TempDir dir;
    EXPECT_EQ(runGame(kTestApp, {"--headless", "--frames", "2", "--data-dir", dir.str()}), 0);
    EXPECT_EQ(built, 1) << "no --scene opens the app's first scene";

    const std::string help = commandLineHelp(kTestApp);
    // A search backwards that may start only at position 0 finds the text just when the help
    // begins with it.
    EXPECT_EQ(help.rfind("Usage: core-test [options]", 0), 0u) << help;
    EXPECT_NE(help.find("(default \"CoreTestFirst\")"), std::string::npos) << help;

    // Everything written to the error stream is held back from here until it is fetched below, so
    // the two calls belong together.
    testing::internal::CaptureStderr();
    EXPECT_EQ(runGame(kTestApp, {"--headless", "--scene", "NoSuchScene"}), 2);
    EXPECT_EQ(testing::internal::GetCapturedStderr().rfind("core-test: unknown scene: NoSuchScene", 0), 0u);
}

TEST(CommandLine, BadUsageNamesTheOffenderAndExitsWithTwo) {
    struct Case {
        std::vector<std::string> args;
        std::string fragment;
    };
    // An unknown option, two options without their value, a number that is none and a screen size
    // lacking its height.
    std::vector<Case> cases = {
        {{"--bogus"}, "--bogus"},           {{"--scene"}, "--scene"}, {{"--frames", "ten"}, "--frames"},
        {{"--screen", "1920"}, "--screen"}, {{"--dpi"}, "--dpi"},
    };
    for (auto& c : cases) {
        auto r = parseCommandLine(c.args);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find(c.fragment), std::string::npos) << r.error;
        // The parser only reports the error. The exit status 2 comes from runGame, so the same
        // arguments are given to both.
        EXPECT_EQ(runGame(kTestApp, c.args), 2);
    }
    // Well formed, but the scene is unknown. It ends with the same status as a malformed command
    // line.
    EXPECT_EQ(runGame(kTestApp, {"--headless", "--scene", "NoSuchScene"}), 2);
}

TEST(CommandLine, HeadlessRunOfARegisteredSceneExitsZero) {
    registerScene("CoreTestRun", "test", [](Scene& s) { s.createObject("x")->addComponent<Counter>(); });
    cwtest::TempDir dir;
    EXPECT_EQ(runGame(kTestApp, {"--headless", "--frames", "10", "--scene", "CoreTestRun", "--data-dir", dir.str()}),
              0);
    // These two requests succeed by themselves, without a scene, a frame limit or a data
    // directory.
    EXPECT_EQ(runGame(kTestApp, {"--help"}), 0);
    EXPECT_EQ(runGame(kTestApp, {"--list-scenes"}), 0);
}

TEST(CommandLine, NoDisplayWithoutHeadlessExitsWithOne) {
    registerScene("CoreTestNoDisplay", "test", [](Scene& s) { s.createObject("x"); });
    std::vector<std::pair<std::string, std::string>> saved;
    // With these variables gone the video library is pointed at no display server, even when the
    // tests run on a desktop.
    for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        // The value is copied into a string before the variable is removed, since getenv's pointer
        // need not stay good after that. Variables that were not set are not noted, and so remain
        // unset afterwards.
        if (const char* v = std::getenv(var)) saved.emplace_back(var, v);
        unsetenv(var);
    }
    cwtest::TempDir dir;
    int status = runGame(kTestApp, {"--scene", "CoreTestNoDisplay", "--frames", "1", "--data-dir", dir.str()});
    // The environment belongs to the whole process, so it is put back before the result is checked
    // and later tests find it as it was.
    for (auto& [var, value] : saved) setenv(var.c_str(), value.c_str(), 1);
    EXPECT_EQ(status, 1);
}

namespace {
struct ResizeCounter : ComponentOf<ResizeCounter> {
    std::vector<Vec2> sizes;
    void onScreenResize() override {
        // Reads the screen inside the hook, which shows that the new size is already in force when
        // the hook runs.
        sizes.emplace_back(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    }
};
// Has no hook besides its start, so after that only the tasks a test gives it can be pending work.
struct Waiter : ComponentOf<Waiter> {
    bool started = false;
    void onStart() override { started = true; }
    Task sleep(double s) { co_await wait(s); }
    Task frameLater() { co_await nextFrame(); }
};
}  // namespace

TEST(EngineCore, ResizeHookRunsOncePerNewScreenSizeBeforeTheFrame) {
    cwtest::HeadlessEngine h;
    auto* counter = h.scene().createObject("layout")->addComponent<ResizeCounter>();
    h.engine.run(3);
    EXPECT_TRUE(counter->sizes.empty());  // the first size is no resize
    Device::setScreenSize(720, 1280);
    // Three frames follow one change, yet the hook may add just one entry. The second size gets a
    // single frame, which must be enough.
    h.engine.run(3);
    Device::setScreenSize(900, 900);
    h.engine.frame();
    ASSERT_EQ(counter->sizes.size(), 2u);
    EXPECT_EQ(counter->sizes[0], Vec2(720, 1280));
    EXPECT_EQ(counter->sizes[1], Vec2(900, 900));
}

TEST(EngineCore, NextWorkIsTheNearestTaskWait) {
    cwtest::HeadlessEngine h;
    h.engine.frame();
    // Infinity means nothing is pending, so no frame is needed for the engine's own sake.
    EXPECT_TRUE(std::isinf(h.engine.secondsToNextWork()));
    auto* w = h.scene().createObject("waiter")->addComponent<Waiter>();
    EXPECT_EQ(h.engine.secondsToNextWork(), 0.0);  // a component waits to start
    h.engine.frame();
    w->startTask(w->sleep(2.0));
    w->startTask(w->sleep(0.5));
    // Of the waits of 2.0 and 0.5 seconds the nearer one counts. After 0.25 seconds have passed,
    // 0.25 remain.
    EXPECT_NEAR(h.engine.secondsToNextWork(), 0.5, 1e-9);
    h.engine.runFor(0.25);
    EXPECT_NEAR(h.engine.secondsToNextWork(), 0.25, 1e-6);
    w->startTask(w->frameLater());
    // A task waiting for the next frame is due now and outweighs the timed waits.
    EXPECT_EQ(h.engine.secondsToNextWork(), 0.0);
}

TEST(EngineCore, AComponentUnderAnInactiveObjectIsNoWorkUntilShown) {
    cwtest::HeadlessEngine h;
    h.engine.frame();
    SceneObject* panel = h.scene().createObject("panel");
    // Switched off before the component is added, so its start is held back from the beginning.
    panel->setActive(false);
    auto* w = panel->addComponent<Waiter>();
    h.engine.frame();
    EXPECT_TRUE(std::isinf(h.engine.secondsToNextWork()));  // waits for the panel, not for a frame
    panel->setActive(true);
    // Showing the panel makes the held-back start due at once, before any frame has run.
    EXPECT_EQ(h.engine.secondsToNextWork(), 0.0);
    h.engine.frame();
    EXPECT_TRUE(w->started);
    EXPECT_TRUE(std::isinf(h.engine.secondsToNextWork()));
}

// ---- missing connections --------------------------------------------------------------------------

namespace {
// Asks for both connections in every frame, so a missing one would fill the log if each request
// were reported. connected gives a null result for a missing one, and the hook goes on without it.
struct Wired : ComponentOf<Wired> {
    Ref<SceneObject> Panel;
    Ref<Counter> Tally;
    int shown = 0;
    void onFrame() override {
        if (SceneObject* p = connected(*this, Panel, "Panel")) p->setActive(true);
        if (connected(*this, Tally, "Tally")) ++shown;
    }
};
}  // namespace

TEST(MissingConnection, ReportedOnceForEachComponentAndField) {
    cwtest::HeadlessEngine h;
    SceneObject* a = h.scene().createObject("Board");
    a->addComponent<Wired>();
    SceneObject* b = h.scene().createObject("Other");
    Wired* second = b->addComponent<Wired>();
    // Only the second component gets its Tally, and neither gets a Panel, so three reports are
    // expected and not four, however many frames run.
    second->Tally = b->addComponent<Counter>();
    h.engine.run(10);

    const auto warnings = [&] {
        std::vector<std::string> out;
        // Looks at the missing-connection warnings alone, so other log lines cannot upset the
        // comparison.
        for (const auto& line : h.log.lines())
            if (line.level == log::Level::Warning && line.text.find("is missing") != std::string::npos)
                out.push_back(line.text);
        return out;
    };
    const std::vector<std::string> expected = {R"(Wired on "Board": Panel is missing)",
                                               R"(Wired on "Board": Tally is missing)",
                                               R"(Wired on "Other": Panel is missing)"};
    auto seen = warnings();
    // Sorted, because the test is about which reports appear and not about their order.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(second->shown, 10) << "a present connection is used every frame";

    // A new component in the place of a destroyed one has its own report.
    destroy(a);
    // The old object and its component are really gone only after this frame.
    h.engine.run(1);
    SceneObject* again = h.scene().createObject("Board");
    again->addComponent<Wired>();
    // No frame has run since the new component was added, so clearing the log here loses none of
    // its reports.
    h.log.clear();
    h.engine.run(3);
    seen = warnings();
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<std::string>{R"(Wired on "Board": Panel is missing)",
                                              R"(Wired on "Board": Tally is missing)"}));
}

namespace {
// ComponentOf takes the class and, where there is one, its component base, as Square does below. A
// lookup for Shape can then find a Square.
struct Shape : ComponentOf<Shape> {
    virtual int corners() const { return 0; }
};
struct Square : ComponentOf<Square, Shape> {
    int corners() const override { return 4; }
};
// Derives from a concrete component without a ComponentOf of its own: its hooks must still run.
struct LoudSquare : Square {
    // Written out because the inherited clone would make a plain Square and lose the overridden
    // hooks in a copy.
    std::unique_ptr<Component> clone() const override { return std::make_unique<LoudSquare>(*this); }
    void onLateFrame() override { note("loud:late"); }
    void onBeforeRender() override { note("loud:render"); }
    static void note(const char* what) {
        if (g_events) g_events->push_back(what);
    }
};
}  // namespace

TEST(EngineCore, LookupByClassOrBaseAndHooksOfEveryKindOfClass) {
    EventLog log;
    cwtest::HeadlessEngine h;
    SceneObject* o = h.scene().createObject("shapes");
    o->addComponent<Counter>();
    Square* square = o->addComponent<Square>();
    LoudSquare* loud = o->addComponent<LoudSquare>();
    // Asked twice each: the second answer comes from the table the first one filled.
    for (int round = 0; round < 2; ++round) {
        // A base class matches derived components too, and the first one added wins: Square was
        // added before LoudSquare.
        EXPECT_EQ(o->getComponent<Shape>(), square);
        EXPECT_EQ(o->getComponent<Square>(), square);
        EXPECT_EQ(o->getComponent<LoudSquare>(), loud);
        EXPECT_EQ(o->getComponent<Thrower>(), nullptr);
        EXPECT_EQ(o->getComponents<Shape>(), (std::vector<Shape*>{square, loud}));
        EXPECT_EQ(static_cast<Component*>(loud)->as<Shape>()->corners(), 4);
        // Every component is a Component, so this gives the first on the object, the Counter.
        EXPECT_EQ(o->getComponent<Component>(), o->components().front().get());
    }
    // The hooks a class overrides are kept as a set of bits: none for Square, just the frame bit
    // for Counter.
    EXPECT_EQ(static_cast<Component*>(square)->hooks(), 0u);
    EXPECT_EQ(o->getComponent<Counter>()->hooks(), unsigned(kHookFrame));

    h.engine.frame();
    // The late hook comes before the one ahead of drawing, and both run for a class that has no
    // ComponentOf of its own.
    EXPECT_EQ(log.events, (std::vector<std::string>{"loud:late", "loud:render"}));
    EXPECT_EQ(o->getComponent<Counter>()->frames, 1);

    // Disabled, inactive and destroyed components are skipped; one made later joins after its start.
    log.events.clear();
    loud->setEnabled(false);
    SceneObject* later = h.scene().createObject("later");
    later->addComponent<Recorder>("later");
    h.engine.frame();
    // Made outside a frame, the object goes through all its hooks in the next one. The disabled
    // component leaves no entry.
    EXPECT_EQ(log.events, (std::vector<std::string>{"later:create", "later:start", "later:frame", "later:late"}));
    log.events.clear();
    loud->setEnabled(true);
    later->setActive(false);
    h.engine.frame();
    // Enabled again, the component is back in the very next frame, while the object switched off
    // just before drops out.
    EXPECT_EQ(log.events, (std::vector<std::string>{"loud:late", "loud:render"}));
    log.events.clear();
    later->setActive(true);
    destroy(o);
    h.engine.frame();
    // No second start entry: a start runs once and is not repeated when the object is shown again.
    // The object destroyed before the frame is already silent in it.
    EXPECT_EQ(log.events, (std::vector<std::string>{"later:frame", "later:late"}));
    log.events.clear();
    // A further frame after the destroyed object was freed shows that the lists of hooks to call
    // hold nothing of it any more.
    h.engine.frame();
    EXPECT_EQ(log.events, (std::vector<std::string>{"later:frame", "later:late"}));
}
