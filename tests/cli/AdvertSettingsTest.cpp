// The game takes the local advert service's settings from its environment at start: a headless run
// of the start scene logs what they make of its first advert requests.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "TestSupport.h"

namespace {

// Runs the start scene for a second of game time with `assignments` added to a clean advert
// environment; returns the log.
std::string runStart(const std::string& assignments, const cwtest::TempDir& dir, int& status) {
    const std::string err = (dir.path() / "stderr").string();
    std::string clean;
    for (const char* name : {"CRATEWISE_ADS_FILL_RATE", "CRATEWISE_ADS_LOAD_FAILURE_RATE",
                             "CRATEWISE_ADS_SHOW_FAILURE_RATE", "CRATEWISE_ADS_LATENCY",
                             "CRATEWISE_ADS_REWARD_SECONDS", "CRATEWISE_ADS_REWARD_AMOUNT", "CRATEWISE_ADS_SEED"})
        clean += std::string(" -u ") + name;
    const std::string cmd = "env" + clean + " " + assignments + " timeout 60 '" CW_GAME_BINARY
                            "' --headless --frames 60 --data-dir '" + dir.str() + "' </dev/null >/dev/null 2>'" +
                            err + "'";
    const int raw = std::system(cmd.c_str());
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream in(err);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TEST(GameEnvironment, AdvertSettingsComeFromTheEnvironment) {
    const struct {
        const char* assignments;
        const char* logged;
    } cases[] = {
        {"", "Interstitial ad loaded with response : "},
        {"CRATEWISE_ADS_FILL_RATE=0", "interstitial ad failed to load an ad with error : No fill"},
        {"CRATEWISE_ADS_LOAD_FAILURE_RATE=1", "interstitial ad failed to load an ad with error : Network error"},
        {"CRATEWISE_ADS_FILL_RATE=lots", "Ignoring CRATEWISE_ADS_FILL_RATE=lots: not a number"},
        // Answers come after the latency in game time: two seconds outlast the run.
        {"CRATEWISE_ADS_LATENCY=2", "Loading the interstitial ad."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.assignments);
        cwtest::TempDir dir;
        int status = 0;
        const std::string log = runStart(c.assignments, dir, status);
        EXPECT_EQ(status, 0) << log;
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        const bool answered = log.find("ad loaded with response") != std::string::npos ||
                              log.find("failed to load an ad") != std::string::npos;
        EXPECT_EQ(answered, std::string(c.assignments) != "CRATEWISE_ADS_LATENCY=2") << log;
    }
}
