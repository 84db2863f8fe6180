// The line mode's five shipped packs: 150 levels each of one board size, every level with exactly one
// solution (the stored one), no two alike up to rotation, mirror and letter names (across the packs and
// against "LinkLevels"), difficulty rising by the solver's guesses, and past the first ten none that
// forced moves alone solve. The small packs are made again and compared byte for byte.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "linepuzzle/LineGenerator.h"
#include "linepuzzle/LineSolver.h"
#include "linepuzzle/LinkLevelText.h"
#include "puzzle/LevelText.h"

using namespace cw::linepuzzle;

namespace {

std::string dataText(const std::string& name) {
    std::ifstream in(std::string(CW_SOURCE_DIR) + "/data/" + name + ".txt", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string packName(int d) {
    return "LinePack" + std::to_string(d) + "x" + std::to_string(d);
}

// The seed of data/README.md.
constexpr uint64_t kSeed = 34;

}  // namespace

TEST(ShippedLinePacks, UniqueDistinctAndRisingInDifficulty) {
    std::map<std::string, std::string> seen;  // canonical key -> where
    for (const std::string& key : packKeys(dataText("LinkLevels"))) seen[key] = "LinkLevels";
    ASSERT_EQ(seen.size(), 50u);
    for (int d = 5; d <= 9; ++d) {
        SCOPED_TRACE(packName(d));
        const std::string text = dataText(packName(d));
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.find('\r'), std::string::npos);
        const auto lines = cw::puzzle::splitLines(text);
        ASSERT_EQ(linkLevelNumbers(lines).size(), 150u);
        SolveResult previous;
        for (int32_t n = 1; n <= 150; ++n) {
            SCOPED_TRACE("level " + std::to_string(n));
            const LinkLevelBlock b = readLinkLevel(lines, n);
            ASSERT_TRUE(b.complete) << b.error;
            ASSERT_EQ(b.dimension, d);
            const SolveResult r = solveLinePuzzle(b.cells);
            ASSERT_EQ(r.status, SolveStatus::Unique) << statusName(r.status);
            EXPECT_EQ(r.solved, b.solution);
            EXPECT_EQ(r.solved.find('#'), std::string::npos) << "the solution covers every cell";
            if (n > 10) {
                EXPECT_GT(r.guesses, 0u) << "past the first ten, forced moves alone do not solve it";
            }
            if (n > 1) {
                EXPECT_TRUE(r.guesses > previous.guesses ||
                            (r.guesses == previous.guesses && r.nodes >= previous.nodes))
                    << "difficulty rises: " << previous.guesses << "/" << previous.nodes << " then " << r.guesses
                    << "/" << r.nodes;
            }
            previous = r;
            const auto [at, fresh] = seen.emplace(canonicalKey(b.cells), packName(d) + " level " + std::to_string(n));
            EXPECT_TRUE(fresh) << "the same board up to symmetry as " << at->second;
        }
    }
}

TEST(ShippedLinePacks, SmallPacksRegenerateByteForByte) {
    const std::vector<std::string> linkLevels = packKeys(dataText("LinkLevels"));
    for (int d = 5; d <= 7; ++d) {
        SCOPED_TRACE(packName(d));
        ModePackOptions options;
        options.dimension = d;
        options.colours = modePackColours(d);
        options.seed = kSeed;
        options.exclude = linkLevels;
        const ModePack pack = generateModePack(options);
        ASSERT_EQ(pack.boards.size(), 150u);
        EXPECT_EQ(packText(pack.boards), dataText(packName(d)));
    }
}
