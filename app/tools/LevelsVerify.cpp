// `cratewise-tools levels verify`: plays every level's stored solution in the real play scene, headless,
// and checks that the level is completed by its last letter and not before. Given collection files (the
// player's own levels, or the stored form kept in the data folder), it checks each level with one line
// per fault and plays the reference beside a stored form, or one our solver finds, as an own level.
#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "CratewiseApp.h"
#include "Engine.h"
#include "Log.h"
#include "Resources.h"
#include "ToolCommand.h"
#include "frontend/Settings.h"
#include "play/LevelControl.h"
#include "play/LevelMove.h"
#include "puzzle/LevelText.h"
#include "collections/LevelCollection.h"
#include "collections/ReferenceSearch.h"
#include "collections/Shelf.h"
#include "solver/LevelSource.h"

namespace {

namespace fs = std::filesystem;
using namespace cw;

// Limit for one wait in runUntil. It counts frames and not seconds, so a level that hangs is given
// up at the same point on a slow machine as on a fast one.
constexpr long kFrameLimit = 100000;

struct Options {
    std::vector<std::string> resources;
    int first = 1, last = cw::puzzle::kLevelCount;
    double fps = 10;
    std::vector<std::string> files;
    double timeLimit = 10;
};

// from_chars has to stop at the end of the string, so "12x" and "" are refused, as is a value
// beyond int. A minus sign is accepted, so the callers check the range themselves.
bool parseInt(const std::string& s, int& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// One pass over the arguments: one without a leading dash is a collection file, the others take
// the next argument as their value. The first fault ends the pass with nullopt and its text in
// `error`. A repeated option replaces the earlier value, except --resources, which adds a
// directory.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool takesValue = a == "--resources" || a == "--levels" || a == "--fps" || a == "--time-limit";
        if (!a.empty() && a[0] != '-') {
            o.files.push_back(a);
            continue;
        }
        if (i + 1 >= args.size() || !takesValue) {
            error = takesValue ? "missing value for " + a : "unknown option " + a;
            return std::nullopt;
        }
        const std::string& v = args[++i];
        if (a == "--time-limit") {
            char* end = nullptr;
            const double t = std::strtod(v.c_str(), &end);
            // strtod has to consume the whole text. The range is a negated test so that "nan", for
            // which comparisons are false, is refused too; an empty value reads as 0 and falls
            // below 0.01.
            if (end != v.c_str() + v.size() || !(t >= 0.01 && t <= 3600)) {
                error = "invalid --time-limit (0.01 to 3600 seconds): " + v;
                return std::nullopt;
            }
            o.timeLimit = t;
        } else if (a == "--resources") {
            o.resources.push_back(v);
        } else if (a == "--levels") {
            const auto dash = v.find('-');
            int from, to;
            // The split is at the first dash: "3-7" gives 3 and 7, "3-7-9" fails on "7-9", and
            // "-5" fails on the empty part before the dash. "3--7" parses as 3 and -7 and is
            // refused by the range test below.
            if (dash == std::string::npos
                    ? !parseInt(v, from) || !parseInt(v, to)
                    : !parseInt(v.substr(0, dash), from) || !parseInt(v.substr(dash + 1), to)) {
                error = "invalid --levels (A-B expected): " + v;
                return std::nullopt;
            }
            if (dash == std::string::npos) to = from;
            if (from < 1 || to > 750 || from > to) {
                error = "--levels must lie within 1-750: " + v;
                return std::nullopt;
            }
            o.first = from;
            o.last = to;
        } else {
            // takesValue lets four options through and three are handled above, so what is left is
            // --fps. A new option needs its own branch before this one, or its value would be read
            // as a frame rate.
            int fps;
            if (!parseInt(v, fps) || fps < 1 || fps > 1000) {
                error = "invalid --fps (1 to 1000): " + v;
                return std::nullopt;
            }
            o.fps = fps;
        }
    }
    return o;
}

/// A temporary app data directory, removed at the end of the run.
struct ScratchDir {
    fs::path path;
    ScratchDir() {
        std::random_device rd;
        path =
            fs::temp_directory_path() / ("cratewise-verify-" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(path);
    }
    ~ScratchDir() {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing, since an exception that
        // leaves a destructor ends the program.
        fs::remove_all(path, ec);
    }
};

/// Whether each level from `first` to `last` has its header in the pack texts.
std::vector<std::pair<int, bool>> levelsWithHeaders(int first, int last) {
    std::vector<std::pair<int, bool>> out;
    std::map<std::string, std::vector<std::string>> packs;
    for (int level = first; level <= last; ++level) {
        const std::string name = puzzle::packResourceName(level);
        auto it = packs.find(name);
        if (it == packs.end()) {
            auto text = Resources::loadText(name);
            // A pack text that cannot be loaded is kept as an empty one, so its levels come out as
            // not found and the load is not tried again for the next level.
            it = packs.emplace(name, puzzle::splitLines(text ? *text : std::string())).first;
        }
        out.emplace_back(level, puzzle::readLevelBlock(it->second, level).found);
    }
    return out;
}

// Drives the play scene of one engine, level after level. Both verify overloads select a level
// through Settings and hand play a test that the scene really started that one. The first call
// loads the scene and later calls reuse its controller. The engine is held by reference and has to
// outlive this object; Settings::control has to be set before a level is verified.
class Verifier {
  public:
    explicit Verifier(Engine& e) : engine_(e) {}

    /// Runs frames until `done` holds; false when the frame limit passes first.
    bool runUntil(const std::function<bool()>& done) { return engine_.runUntil(done, kFrameLimit); }

    /// Plays one level; returns "" when it passes, else what went wrong.
    std::string verify(int level, int& steps) {
        // An own level chosen by an earlier call would otherwise still be selected: levelsVerify
        // plays the files before the packs, on the same Settings.
        Settings::control->SelectedOwnLevel = {};
        Settings::control->SelectedLevel = level;
        return play([&](const LevelControl& lc) { return lc.currentLevel == level; },
                    "the play scene started level ", steps);
    }
    /// Plays a level of a collection on the shelf of the run's data folder.
    std::string verify(const collections::OwnLevel& own, int& steps) {
        Settings::control->SelectedOwnLevel = own;
        return play([&](const LevelControl& lc) { return lc.ownLevel == own; }, "the play scene started level ",
                    steps);
    }

  private:
    // Starts the selected level, feeds its solution to the worker letter by letter and returns the
    // first fault, or "" on a pass. Before each letter it waits for the worker to rest and checks
    // that the level is still open; after the last one it checks the opposite. `steps` is written
    // only on a pass.
    std::string play(const std::function<bool(const LevelControl&)>& started, const char* wrong, int& steps) {
        if (!LevelControl::control) {
            engine_.loadScene("Game");
            if (!LevelControl::control || !LevelMove::Instance)
                return "the play scene has no controller or worker";
            engine_.frame();  // the controller's first frame starts the level
        } else {
            LevelControl::control->StartSelectLevel();
        }
        LevelControl& lc = *LevelControl::control;
        LevelMove& worker = *LevelMove::Instance;
        // The control pad is locked while the level is being built. Its release is the signal that
        // the solution and the counters of the new level can be read.
        if (!runUntil([&] { return !lc.lockControlPad; })) return "the level was never built";
        if (!started(lc)) return wrong + std::to_string(lc.currentLevel);

        const std::string& solution = lc.CurrentLevelSolution;
        int letters = 0;
        // Characters that are no step letter are passed over here and in the loop below alike, so
        // `played` and `letters` count the same thing in the messages.
        for (char c : solution) letters += cw::puzzle::stepOfLetter(c).has_value();
        if (letters == 0) return "no solution letters";

        auto settled = [&] { return worker.settled(); };
        int played = 0;
        for (std::size_t i = 0; i < solution.size(); ++i) {
            const char c = solution[i];
            const auto step = cw::puzzle::stepOfLetter(c);
            if (!step) continue;
            if (!runUntil(settled))
                return "the worker never came to rest before letter " + std::to_string(played + 1);
            // RunCompleted is true while the level is still open and false once it is completed.
            // False at this point means that letters are left over: if the 7th of 9 letters
            // completes the level, the check before the 8th reports "completed after letter 7 of
            // 9".
            if (!worker.RunCompleted)
                return "completed after letter " + std::to_string(played) + " of " + std::to_string(letters);
            const int before = lc.Steps;
            worker.go(step->direction);
            ++played;
            // go has to raise Steps within the call, because no frame runs between the two
            // readings. An unchanged count is taken as a refused move.
            if (lc.Steps == before)
                return "letter " + std::to_string(played) + " '" + std::string(1, c) + "' is blocked";
        }
        if (!runUntil(settled)) return "the worker never came to rest after the last letter";
        if (worker.RunCompleted)
            return "not completed after the last letter (" + std::to_string(lc.Completed) + " of " +
                   std::to_string(lc.Targets) + " targets covered)";
        steps = lc.Steps;
        return "";
    }

    Engine& engine_;
};

/// The collection files: each level checked (its faults are failures, one line each), kept on the
/// run's shelf with its reference (the stored one beside a kept collection, else our solver's within
/// the time limit) and played in the scene.
void verifyFiles(Verifier& verifier, const Options& options, const std::string& dataDir, int& passed, int& failed) {
    // The caller passes the folder that is also the engine's persistentDir, so a level added here
    // can be selected in the play scene as an OwnLevel.
    const collections::Shelf shelf(dataDir);
    for (const std::string& file : options.files) {
        const std::string name = fs::path(file).filename().string();
        std::string text, error;
        if (!levels::readLevelInput(file, text, error)) {
            ++failed;
            std::printf("%s: FAIL %s\n", name.c_str(), error.c_str());
            continue;
        }
        const collections::CollectionRead read = collections::readCollection(text, name, fs::path(file).stem().string());
        for (const std::string& fault : read.faults) std::printf("%s\n", fault.c_str());
        failed += read.skipped;
        if (read.collection.levels.empty()) {
            // A file that yields no level has to fail the run. With 3 skipped levels the count has
            // already risen by 3; with none skipped nothing was counted yet, so 1 is added.
            failed += read.skipped == 0;
            continue;
        }
        // A kept collection ("levels.txt") has its references beside it.
        std::map<int, collections::Reference> stored;
        if (collections::decodeCollection(text)) {
            // A bare "levels.txt" has no parent path, hence absolute. For /data/a/b/levels.txt the
            // shelf is opened on /data and asked for the references of b.
            const fs::path folder = fs::absolute(file).parent_path();
            stored = collections::Shelf(folder.parent_path().parent_path().string()).references(folder.filename().string());
        }
        auto kept = shelf.add(read.collection, &error);
        if (!kept) {
            ++failed;
            std::printf("%s: FAIL cannot keep the collection: %s\n", name.c_str(), error.c_str());
            continue;
        }
        for (std::size_t i = 0; i < read.collection.levels.size(); ++i) {
            // The shelf counts from 1 by position among the levels that were read, and the stored
            // references are looked up by the same number. The label uses fileNumbers instead.
            const int number = static_cast<int>(i) + 1;
            const collections::CollectionLevel& level = read.collection.levels[i];
            const std::string label = name + ": " + collections::levelName(read.fileNumbers[i], level.title);
            std::optional<collections::Reference> reference;
            if (auto it = stored.find(number); it != stored.end()) reference = it->second;
            if (!reference) reference = collections::findReference(level.rows, options.timeLimit);
            if (!reference) {
                ++failed;
                std::printf("%s: FAIL no solution found within %g s\n", label.c_str(), options.timeLimit);
                std::fflush(stdout);
                continue;
            }
            // Stored before the level is played, since play takes its letters from the started
            // level. A stored reference is not judged here: if it is wrong, playing it brings out
            // the fault.
            shelf.putReference(*kept, number, *reference);
            int steps = 0;
            const std::string fault = verifier.verify(collections::OwnLevel{*kept, number}, steps);
            if (fault.empty()) {
                ++passed;
                std::printf("%s: ok steps=%d\n", label.c_str(), steps);
            } else {
                ++failed;
                std::printf("%s: FAIL %s\n", label.c_str(), fault.c_str());
            }
            std::fflush(stdout);
        }
    }
}

// Returns 2 for bad options or a missing resource directory, 1 when something failed and 0
// otherwise. Files come first, then the pack levels, with one engine and one pair of counters for
// both.
int levelsVerify(const std::vector<std::string>& args) {
    std::string error;
    auto options = parseOptions(args, error);
    // With files, the packs are verified only when levels are asked for as well.
    const bool levelsChosen =
        std::find(args.begin(), args.end(), std::string("--levels")) != args.end();
    if (!options) {
        std::fprintf(stderr,
                     "levels verify: %s\nusage: levels verify [--resources DIR] [--levels A-B] [--fps N] [--time-limit S] "
                     "[FILE...]\n",
                     error.c_str());
        return 2;
    }
    for (const auto& dir : options->resources) {
        if (!fs::is_directory(dir)) {
            std::fprintf(stderr, "levels verify: no such resource directory: %s\n", dir.c_str());
            return 2;
        }
    }

    // The game's diagnostic lines ("Player Position:", "Push !!!") stay quiet; errors still show.
    log::setStderrEnabled(false);
    // The log's own stderr output is off from here on, so this sink is what still brings error
    // lines to the user.
    const int sink = log::addSink([](log::Level level, const std::string& line) {
        if (level == log::Level::Error) std::fprintf(stderr, "%s\n", line.c_str());
    });

    // Declared outside the engine's block, so the engine is destroyed before its data folder is
    // removed.
    ScratchDir data;
    EngineConfig config;
    config.headless = true;
    config.virtualClock = true;
    config.render = false;
    config.fixedDelta = 1.0 / options->fps;
    config.resourceDirs = options->resources;
    config.persistentDir = data.path.string();
    config.seed = 1;
    config.app = cratewiseApp();

    int passed = 0, failed = 0, missing = 0;
    {
        Engine engine(config);
        // The Verifier writes through Settings::control, so this object has to exist before the
        // first level. It sits in the persistent scene because "Game" is loaded later.
        engine.persistentScene().createObject("Settings")->addComponent<Settings>();
        Verifier verifier(engine);
        if (!options->files.empty()) verifyFiles(verifier, *options, data.path.string(), passed, failed);
        for (auto [level, found] : options->files.empty() || levelsChosen
                                       ? levelsWithHeaders(options->first, options->last)
                                       : std::vector<std::pair<int, bool>>{}) {
            if (!found) {
                ++failed;
                ++missing;
                std::printf("Level %d: FAIL not found\n", level);
                std::fflush(stdout);
                continue;
            }
            int steps = 0;
            const std::string fault = verifier.verify(level, steps);
            if (fault.empty()) {
                ++passed;
                std::printf("Level %d: ok steps=%d\n", level, steps);
            } else {
                ++failed;
                std::printf("Level %d: FAIL %s\n", level, fault.c_str());
            }
            std::fflush(stdout);
        }
    }
    log::removeSink(sink);
    std::printf("%d passed, %d failed\n", passed, failed);
    // `missing` is part of `failed`, so the two sides are equal just when nothing passed and no
    // failure had another cause. For --levels 5-8 without a pack text, 0 + 4 equals 4 and the hint
    // is printed.
    if (passed + failed == missing && missing > 0)
        std::fprintf(stderr, "levels verify: no level of %d-%d was found in the pack texts\n", options->first,
                     options->last);
    return failed > 0 ? 1 : 0;
}

}  // namespace

CW_TOOL_COMMAND("levels verify",
                "play every level's solution in the play scene: [--resources DIR] [--levels A-B] [--fps N]; "
                "or check and play the levels of collection files: FILE... [--time-limit S]",
                levelsVerify);
