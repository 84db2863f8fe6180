// The batch timer of the solver: every level gets its verdict, and the exit status tells whether all
// were solved.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "TestSupport.h"

namespace {

struct Output {
    int status = -1;
    std::string text;
};

Output runBench(const std::string& args) {
    Output out;
    FILE* pipe = popen(("timeout 60 '" CW_TOOLS_BINARY "' levels solve-bench " + args + " 2>&1").c_str(), "r");
    if (!pipe) return out;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) out.text += buffer;
    const int raw = pclose(pipe);
    out.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return out;
}

}  // namespace

TEST(SolveBench, NamesEveryVerdictAndFailsWhenALevelStaysUnsolved) {
    cwtest::TempDir dir;
    const std::string solvable = (dir.path() / "solvable.txt").string();
    const std::string mixed = (dir.path() / "mixed.txt").string();
    std::ofstream(solvable) << "#######\n#@ $ .#\n#######\nTitle: Corridor\n";
    // The second box of the second level sits in a corner off its target.
    std::ofstream(mixed) << "#######\n#@ $ .#\n#######\n\n#######\n#$   .#\n#  @$.#\n#######\n";

    Output ok = runBench("'" + solvable + "' --time-limit 5");
    EXPECT_EQ(ok.status, 0) << ok.text;
    EXPECT_NE(ok.text.find("solvable.txt 1 Corridor"), std::string::npos) << ok.text;
    EXPECT_NE(ok.text.find("proven"), std::string::npos) << ok.text;
    EXPECT_NE(ok.text.find("solved 1 of 1 within 5.0 s (proven optimal in moves: 1)"), std::string::npos) << ok.text;

    Output both = runBench("'" + mixed + "' --time-limit 5 --jobs 2 --metric pushes");
    EXPECT_EQ(both.status, 1) << both.text;
    EXPECT_NE(both.text.find("unsolvable"), std::string::npos) << both.text;
    EXPECT_NE(both.text.find("solved 1 of 2 within 5.0 s (proven optimal in pushes: 1)"), std::string::npos)
        << both.text;

    // A level the solver cannot take gets its line with the reason, and the levels after it are solved.
    const std::string refused = (dir.path() / "refused.txt").string();
    std::ofstream(refused) << "#####\n#@$.#\n#####\n\n#####\n#@$. \n#####\n\n#######\n#@ $ .#\n#######\n";
    Output after = runBench("'" + refused + "' --time-limit 5");
    EXPECT_EQ(after.status, 1) << after.text;
    EXPECT_NE(after.text.find("refused: map is not closed by walls"), std::string::npos) << after.text;
    EXPECT_NE(after.text.find("refused.txt 3"), std::string::npos) << after.text;
    EXPECT_NE(after.text.find("solved 2 of 3 within"), std::string::npos) << after.text;
}
