/*
 * Runs the command-line tool's progress subcommand as a child process and checks its exit status,
 * standard output and standard error. tools() starts the binary through a shell, with its three
 * streams redirected to files in the test's own temporary directory, and returns what came back.
 * toJson() supplies both the input for write and the expected result of show. Where the stored
 * record itself matters, a test reads it with the library's readProgressFile, so a mistake shared
 * by write and show can't cancel out.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "TestSupport.h"
#include "puzzle/ProgressRecord.h"

namespace {

namespace fs = std::filesystem;
using cw::puzzle::ProgressValues;

// The exit code is -1 if the shell was ended by a signal; out and err hold the raw bytes of the
// two streams.
struct ToolRun {
    int status;
    std::string out, err;
};

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs `cratewise-tools progress ...` with `input` on standard input.
ToolRun tools(const cwtest::TempDir& dir, const std::string& args, const std::string& input = "") {
    const fs::path in = dir.path() / "stdin", out = dir.path() / "stdout", err = dir.path() / "stderr";
    // The temporary stream closes at the end of this statement, so the input is flushed before the
    // shell opens the file. Paths in args are not quoted here; callers put the single quotes in
    // themselves.
    std::ofstream(in, std::ios::binary) << input;
    // A hang shows as status 124 instead of stalling the suite.
    std::string cmd = std::string("timeout 60 '") + CW_TOOLS_BINARY + "' progress " + args + " <'" + in.string() +
                      "' >'" + out.string() + "' 2>'" + err.string() + "'";
    // std::system returns a wait status, not an exit code, which is why it is unpacked with
    // WIFEXITED and WEXITSTATUS.
    int raw = std::system(cmd.c_str());
    ToolRun r{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(out), slurp(err)};
    // The capture files lie beside the files under test, so they are removed before the test looks
    // at its directory.
    fs::remove(in), fs::remove(out), fs::remove(err);
    return r;
}

// nlohmann::json sorts object keys, so dump() puts coins first. The write command therefore gets
// its fields in another order than show prints.
nlohmann::json toJson(const ProgressValues& v) {
    return {{"levelBestSteps2", v.levelBestSteps2},
            {"levelStars2", v.levelStars2},
            {"coins", v.coins},
            {"israte", v.israte}};
}

TEST(ProgressCommand, ShowPrintsTheFourFieldsInOrderOnOneLine) {
    cwtest::TempDir dir;
    ToolRun r = tools(dir, std::string("show '") + CW_FIXTURE_DIR + "/nrbf/played.data'");
    ASSERT_EQ(r.status, 0) << r.err;
    // Position 0 makes this a prefix check. It works on the raw text, as does the order check at
    // the end, because the parsed object no longer knows the printed order.
    EXPECT_EQ(r.out.find("{\"levelBestSteps2\":[30,0,0,0,12,0,0,-1,0"), 0u) << r.out.substr(0, 80);
    EXPECT_EQ(r.out.find('\n'), r.out.size() - 1);
    auto json = nlohmann::json::parse(r.out);
    EXPECT_EQ(json["levelStars2"][0], 2);
    EXPECT_EQ(json["levelStars2"][1], -1);
    EXPECT_EQ(json["levelStars2"][4], 2);
    EXPECT_EQ(json["coins"], 37);
    EXPECT_EQ(json["israte"], 0);
    EXPECT_LT(r.out.find("\"levelStars2\""), r.out.find("\"coins\""));
    EXPECT_LT(r.out.find("\"coins\""), r.out.find("\"israte\""));
}

TEST(ProgressCommand, WrittenRecordReadsBackUnchanged) {
    cwtest::TempDir dir;
    std::mt19937 rng(7);
    std::uniform_int_distribution<int32_t> any(INT32_MIN, INT32_MAX);
    ProgressValues v;
    // The seed is fixed, so a failure repeats with the same values. The full int32 range is drawn,
    // and coins and israte sit at its two ends.
    for (int i = 0; i < 750; ++i) v.levelBestSteps2.push_back(any(rng)), v.levelStars2.push_back(any(rng));
    v.coins = INT32_MIN;
    v.israte = INT32_MAX;
    const std::string file = (dir.path() / "game.data").string();

    ToolRun w = tools(dir, "write '" + file + "'", toJson(v).dump());
    ASSERT_EQ(w.status, 0) << w.err;
    EXPECT_EQ(cw::puzzle::readProgressFile(file), v);

    ToolRun s = tools(dir, "show '" + file + "'");
    ASSERT_EQ(s.status, 0) << s.err;
    EXPECT_EQ(nlohmann::json::parse(s.out), toJson(v));
}

TEST(ProgressCommand, BadInputGetsOneLineNamingTheFault) {
    cwtest::TempDir dir;
    const std::string file = (dir.path() / "game.data").string();
    // Each derived input starts from a valid record and differs in one place, so a refusal can
    // only come from that change.
    auto with = [](auto change) {
        nlohmann::json j = toJson(cw::puzzle::newProgressValues());
        change(j);
        return j.dump();
    };
    // Erasing one of 750 stars leaves the 749 the error must name. The last two numbers lie one
    // step outside int32: 2147483647 + 1 and -2147483648 - 1.
    const std::pair<std::string, std::string> cases[] = {
        // input, word the error names
        {"{\"coins\": ", "JSON"},
        {"[1, 2]", "object"},
        {with([](auto& j) { j.erase("coins"); }), "coins"},
        {with([](auto& j) { j["extra"] = 1; }), "extra"},
        // A field name with a line break stays on the one line, escaped.
        {with([](auto& j) { j["two\nlines"] = 1; }), "two\\nlines"},
        {with([](auto& j) { j["levelStars2"].erase(0); }), "749"},
        {with([](auto& j) { j["levelBestSteps2"] = 5; }), "levelBestSteps2"},
        {with([](auto& j) { j["levelStars2"][9] = 1.5; }), "levelStars2[9]"},
        {with([](auto& j) { j["levelBestSteps2"][3] = "1"; }), "levelBestSteps2[3]"},
        {with([](auto& j) { j["coins"] = 2147483648LL; }), "coins"},
        {with([](auto& j) { j["israte"] = -2147483649LL; }), "israte"},
    };
    for (const auto& [input, word] : cases) {
        ToolRun r = tools(dir, "write '" + file + "'", input);
        EXPECT_EQ(r.status, 1) << word;
        EXPECT_NE(r.err.find(word), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
        // All cases share this path, and the first show below relies on it still being absent.
        EXPECT_FALSE(fs::exists(file)) << word;
    }
    // Three ways for show to fail: a file that doesn't exist, a file that isn't a record, and no
    // path at all.
    for (const std::string& args :
         {"show '" + file + "'", std::string("show '") + CW_FIXTURE_DIR + "/nrbf/README.md'",
          std::string("show")}) {
        ToolRun r = tools(dir, args);
        EXPECT_EQ(r.status, 1) << args;
        EXPECT_TRUE(r.out.empty()) << args;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    }
}

TEST(ProgressCommand, WriteAndShowRefuseWhatIsNotARegularFile) {
    cwtest::TempDir dir;
    // The record is valid, so only the kind of path can cause the refusals in the loop.
    const std::string json = toJson(cw::puzzle::newProgressValues()).dump();
    const fs::path fifo = dir.path() / "fifo", folder = dir.path() / "folder", device = dir.path() / "device";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directory(folder);
    fs::create_symlink("/dev/null", device);  // the link, not /dev/null, would be replaced
    for (const fs::path& p : {fifo, folder, device}) {
        ToolRun w = tools(dir, "write '" + p.string() + "'", json);
        EXPECT_EQ(w.status, 1) << p;
        EXPECT_NE(w.err.find("regular file"), std::string::npos) << w.err;
        EXPECT_EQ(w.err.find('\n'), w.err.size() - 1) << w.err;
        // A FIFO with no writer would hold a blocking reader forever.
        ToolRun r = tools(dir, "show '" + p.string() + "'");
        EXPECT_EQ(r.status, 1) << p;
        EXPECT_NE(r.err.find("not a regular file"), std::string::npos) << r.err;
    }
    // An error message alone would not prove that nothing was replaced, so each path is checked to
    // still be what it was.
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(fs::is_directory(folder) && fs::is_empty(folder));
    EXPECT_TRUE(fs::is_symlink(device));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));

    // A link to a regular file stays a link; its target gets the record.
    const fs::path target = dir.path() / "record", link = dir.path() / "link";
    std::ofstream(target) << "old";
    fs::create_symlink(target, link);
    ProgressValues v = cw::puzzle::newProgressValues();
    v.coins = 77;
    ToolRun w = tools(dir, "write '" + link.string() + "'", toJson(v).dump());
    EXPECT_EQ(w.status, 0) << w.err;
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(cw::puzzle::readProgressFile(target.string()), v);
}

}  // namespace
