// The line puzzle's generator tools: the solved-board check, the 4 x 4 board search and its scene, the
// pipe-line path files and the board transforms, with the shipped solved-board packs.
#include <gtest/gtest.h>

#include <algorithm>
#include <sys/resource.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "Files.h"
#include "TestSupport.h"
#include "linepuzzle/AutoCreatePipeLineLevels.h"
#include "linepuzzle/AutoGenerateLevel.h"
#include "linepuzzle/BoardTransforms.h"
#include "linepuzzle/LineBoard.h"
#include "linepuzzle/LineGenerator.h"
#include "linepuzzle/LineSolver.h"
#include "linepuzzle/LinkBoardSearch.h"
#include "linepuzzle/ModifyLevels.h"
#include "linepuzzle/PipeLinePaths.h"
#include "linepuzzle/SolvedBoardCheck.h"
#include "puzzle/LevelText.h"

using namespace cw::linepuzzle;

namespace {

// Reads in binary so that line ends reach the comparisons as they were written. A file that can't
// be opened gives an empty string, so a missing file shows up as a failed comparison further on.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// FNV-1a: a digest that stays the same across compilers and runs.
uint64_t digest(const std::string& text) {
    uint64_t h = 1469598103934665603ull;
    // The unsigned char gives bytes above 127 the same value whether plain char is signed or not,
    // and the unsigned product wraps modulo 2^64. Each step works on the previous h, so the order
    // of the bytes counts as well as their values.
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    return h;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines = cw::puzzle::splitLines(text);
    // Text that ends in a newline splits into one extra empty string; with it gone, the size is
    // the number of lines written. No more than one is dropped, so blank lines before it still
    // count.
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

// Counts the lines whose whole text equals the argument; a longer line that merely contains it
// doesn't count.
int logged(const cw::log::Capture& log, const std::string& text) {
    int n = 0;
    for (const auto& l : log.lines()) n += l.text == text;
    return n;
}

}  // namespace

// ---- the solved-board check ----------------------------------------------------------------------------

TEST(SolvedBoardCheck, AcceptsOnlyBoardsWhoseWalksJoinAndCoverEveryLine) {
    const std::string snake = "A" + std::string(79, 'a') + "A";  // one 81-cell line winding over 9 x 9
    // An upper-case letter is an end of a line and its lower-case form a cell between the ends.
    // The first board reads ABCc / abcc / abcc / ABCc: "A" and "B" run straight down, while "C"
    // winds through both right-hand columns and ends beside the corner.
    struct Case {
        const char* what;
        std::string board;
        bool good;
    } cases[] = {
        {"straight and bent lines", "ABCcabccabccABCc", true},
        {"the generator's first board", "AaABBbbbcccCcccC", true},
        {"a walk that passes its own start", "AaaAbbbBbbCbCccB", true},
        {"a walk that leaves the last row unreached", "AaaABbbBCccCcccc", false},
        {"a letter with one endpoint", "AaaaBbbBCccCcccc", false},
        {"a letter with three endpoints", "AaABbBACC", false},
        {"an unreached cell marked #", "ABCcab#cabccABCc", false},
        {"a dead end from the first endpoint", "AabBaBbbAcccCccC", false},
        {"a line of 81 cells", snake, true},
    };
    for (const Case& c : cases) {
        SolvedBoardCheck check;
        EXPECT_EQ(check.CheckIsGoodLevel(c.board), c.good) << c.what << ": " << c.board;
        // The side has to follow from the length of the board just checked: 16 cells give 4, and
        // the snake's 81 give 9.
        EXPECT_EQ(check.Dimension, dimensionFor(c.board.size()));
    }
}

TEST(SolvedBoardCheck, CountsEachLetterOnceWhenItsWalkSucceedsAndTwiceWhenItFails) {
    SolvedBoardCheck check;
    EXPECT_TRUE(check.CheckIsGoodLevel("ABCcabccabccABCc"));
    EXPECT_EQ(check.UpperLetterCount, 3);
    EXPECT_EQ(check.CompletedLineCount, 3);
    // The rows are AabB / aBbb / Accc / CccC. The first "A" has an "a" to its right and another
    // below; only the lower one leads to the second "A", so one walk can't cover both and the
    // letter can't complete.
    EXPECT_FALSE(check.CheckIsGoodLevel("AabBaBbbAcccCccC"));
    EXPECT_GT(check.UpperLetterCount, check.CompletedLineCount);
}

// ---- the generator's partial tests ---------------------------------------------------------------------

TEST(AutoGenerateLevelTests, PartialTestsOnPrefixes) {
    AutoGenerateLevel g;
    // Set by hand because these tests see prefixes, whose length doesn't tell the width.
    // Neighbours depend on it: in "AaaaA" cells 0 and 4 touch only because a row has 4 cells.
    g.Dimension = 4;
    EXPECT_TRUE(g.CheckEndPointNumbers(""));
    EXPECT_TRUE(g.CheckEndPointNumbers("AaA"));
    EXPECT_FALSE(g.CheckEndPointNumbers("AA"));       // side by side
    EXPECT_FALSE(g.CheckEndPointNumbers("AaaaA"));    // one above the other
    EXPECT_FALSE(g.CheckEndPointNumbers("AaAbA"));    // a third "A"
    EXPECT_TRUE(g.CheckEndPointNumbers("AaaAbbbB"));  // end of one row, start of the next: not neighbours
    EXPECT_TRUE(g.CheckEndPointNumbersEquareTwo("AaABBbbbcccCcccC"));
    // Differs from the board above in its last cell alone, which leaves "C" with a single end.
    EXPECT_FALSE(g.CheckEndPointNumbersEquareTwo("AaABBbbbcccCcccc"));
    // The bound is strict: with a limit of 3, two upper-case letters pass and three don't.
    EXPECT_TRUE(g.CheckEndPointNumbersLessThanNumber("AaaB", 3));
    EXPECT_FALSE(g.CheckEndPointNumbersLessThanNumber("AaaBC", 3));
    EXPECT_FALSE(g.CheckIsLock(4, "ABCAa"));  // the "A" above goes on downwards
    EXPECT_TRUE(g.CheckIsLock(4, "ABCAb"));   // nothing around it has its colour
    EXPECT_FALSE(g.CheckIsLock(5, "AaCAba"));  // its left neighbour carries it on
    // Cell 7 is 3 + 4, straight below cell 3. Cell 4 follows 3 in the string but opens the next
    // row.
    EXPECT_TRUE(g.checkConnected(3, 7));
    EXPECT_FALSE(g.checkConnected(3, 4));
}

// ---- the 4 x 4 search ----------------------------------------------------------------------------------

TEST(LinkBoardSearchTest, WholeRunWritesTheKnownBoardsInOrder) {
    const std::vector<std::string> boards = allLinkBoards(2);
    ASSERT_EQ(boards.size(), 5358u);
    EXPECT_EQ(boards[0], "AaABBbbbcccCcccC");
    EXPECT_EQ(boards[1], "AaABbBCbbCcbbbbb");
    std::string all;
    for (const auto& b : boards) all += b + "\n";
    // The newline after each board puts the boundaries and the order into the digest too. When it
    // differs, the message prints the new value in hex.
    EXPECT_EQ(digest(all), 0x3390951ab33c8cdfull) << std::hex << digest(all);
    // One thread or several: the same boards in the same order.
    EXPECT_EQ(allLinkBoards(1), boards);
    // With progress told, every worker searches and the shares climb to the whole.
    for (unsigned threads : {1u, 3u}) {
        // The vector has no lock, so the callback has to be called by one thread at a time, even
        // with three workers.
        std::vector<double> told;
        EXPECT_EQ(allLinkBoards(threads, [&](double share) { told.push_back(share); }), boards) << threads;
        ASSERT_FALSE(told.empty());
        EXPECT_TRUE(std::is_sorted(told.begin(), told.end())) << threads;
        EXPECT_EQ(told.back(), 1.0) << threads;
    }
}

TEST(LinkBoardSearchTest, SceneRunLogsEveryTryOfTheFirstNineDepthsAndWritesTheSameFile) {
    cwtest::HeadlessEngine h;
    auto* g = h.scene().createObject("Generator")->addComponent<AutoGenerateLevel>();
    h.engine.frame();  // the pack check
    // A wrong side on purpose: the start of the generator has to put its own 4 in place.
    g->Dimension = 7;
    uint64_t placeLines = 0, goodLines = 0;
    const int sink = cw::log::addSink([&](cw::log::Level, const std::string& line) {
        placeLines += line.rfind("Place ", 0) == 0;
        goodLines += line.rfind("Good:", 0) == 0;
    });
    g->StartGenerator();
    EXPECT_EQ(g->Dimension, 4);
    // The cap on frames turns a generator that never ends into a failed assertion instead of a
    // hanging test.
    for (int frame = 0; frame < 10 && g->generatorRunning(); ++frame) h.engine.frame();
    // The sink holds references to the two local counters, so it has to go before the assertion
    // below, which can leave the test early.
    cw::log::removeSink(sink);
    ASSERT_FALSE(g->generatorRunning());
    EXPECT_EQ(placeLines, 993048u);
    EXPECT_EQ(goodLines, 5358u);
    const std::string file = readFile(h.dataDir.path() / "LinkLevels5x5New.txt");
    const std::string firstTwo = "Level 1 :\nAaABBbbbcccCcccC\n\nLevel 2 :\nAaABbBCbbCcbbbbb\n\n";
    // Compared ahead of the whole file, so that a change of layout or numbering shows in a short
    // message.
    EXPECT_EQ(file.substr(0, firstTwo.size()), firstTwo);
    std::string expected;
    const std::vector<std::string> boards = allLinkBoards(2);
    for (size_t i = 0; i < boards.size(); ++i) expected += "Level " + std::to_string(i + 1) + " :\n" + boards[i] + "\n\n";
    EXPECT_EQ(file, expected);
}

// ---- the pack checks -------------------------------------------------------------------------------------

TEST(AutoGenerateLevelTests, PackCheckLogsBadAndMissingLevelsAndGoesOn) {
    cwtest::TempDir res;
    std::string pack;
    for (int n = 1; n <= 120; ++n) {
        if (n == 99) continue;  // no header ("Level 9" and "Level 10" are found inside longer numbers)
        // Level 2 reads AaaA / BbbB / CccC / cccc, with a last row no line reaches, so it is the
        // one bad board. The others are the same valid board, which this check doesn't mind.
        pack += "Level " + std::to_string(n) + "\n" + std::string(n == 2 ? "AaaABbbBCccCcccc" : "ABCcabccabccABCc") + "\n\n";
    }
    // The temporary stream closes at the end of the statement, so the pack is complete on disk
    // before the engine starts.
    std::ofstream(res.path() / "LinkLevels7x7.txt") << pack;
    cw::EngineConfig config;
    config.resourceDirs.push_back(res.str());
    cwtest::HeadlessEngine h(config);
    h.scene().createObject("Generator")->addComponent<AutoGenerateLevel>();
    h.engine.frame();
    std::vector<std::string> lines;
    for (const auto& l : h.log.lines())
        if (l.text.rfind("Level ", 0) == 0 || l.text == "Done!!") lines.push_back(l.text);
    // The exact list also shows that good levels log nothing, and that neither the bad level nor
    // the missing one ends the check early.
    EXPECT_EQ(lines, (std::vector<std::string>{"Level 2 : Bad", "Level 99 : Missing", "Done!!"}));
}

TEST(ModifyLevelsTests, StartUpWritesTheLineCountsOfEveryLevel) {
    cwtest::TempDir res;
    std::string pack;
    for (int n = 1; n <= 120; ++n)
        if (n != 99) pack += "Level " + std::to_string(n) + "\n" + std::string(n == 1 ? "ABCDEFGaa" : "ABCcabccabccABCc") + "\n\n";
    std::ofstream(res.path() / "ChromarunLevels9x9.txt") << pack;
    cw::EngineConfig config;
    config.resourceDirs.push_back(res.str());
    cwtest::HeadlessEngine h(config);
    h.scene().createObject("Transformer")->addComponent<ModifyLevels>();
    h.engine.frame();
    std::string expected = "{3,";  // seven upper-case letters: three lines
    // The plain board has six upper-case letters, hence 3. The missing level writes 0 instead of
    // being left out, so entry n still belongs to level n.
    for (int n = 2; n <= 120; ++n) expected += n == 99 ? "0," : "3,";
    EXPECT_EQ(readFile(h.dataDir.path() / "ChromarunLevelLineData.txt"), expected + "}\n");
    EXPECT_EQ(logged(h.log, "Level 99 : Missing"), 1);
}

// ---- transforms ------------------------------------------------------------------------------------------

TEST(BoardTransformsTest, TurnsAndMirrorsOfSquareBoards) {
    ModifyLevels m;
    EXPECT_EQ(m.FlipH("abcd"), "badc");
    EXPECT_EQ(m.FlipV("abcd"), "cdab");
    // With the rows ab / cd, a left turn makes the right column, read downwards, the new top row:
    // bd / ac. A right turn takes the left column upwards: ca / db.
    EXPECT_EQ(m.RotateLeft("abcd"), "bdac");
    EXPECT_EQ(m.RotateRight("abcd"), "cadb");
    EXPECT_EQ(m.RotateLeft("abcdefghi"), "cfibehadg");
    EXPECT_EQ(m.RotateRight("abcdefghi"), "gdahebifc");
    EXPECT_EQ(m.FlipH("abcdefghi"), "cbafedihg");
    EXPECT_EQ(m.FlipV("abcdefghi"), "ghidefabc");
    // Both fields are left over from the FlipV call just above and hold its input cut into rows,
    // not the flipped result. A call with a board of another size in between would change them.
    EXPECT_EQ(m.Dimension, 3);
    EXPECT_EQ(m.currentLeveldatabyline, (std::vector<std::string>{"abc", "def", "ghi"}));
    EXPECT_EQ(m.splitByLine("abcdefghi"), "abc\ndef\nghi\n");
    const std::string four = "ABCcabccabccABCc";
    EXPECT_EQ(m.RotateLeft(four), "ccccCccCBbbBAaaA");
    EXPECT_EQ(m.RotateLeft(m.RotateLeft(m.RotateLeft(m.RotateLeft(four)))), four);
    EXPECT_EQ(m.RotateRight(m.RotateLeft(four)), four);
    EXPECT_EQ(m.reserveString("abc"), "cba");
    EXPECT_EQ(m.reserveString(""), "");
    // Seven ends make three pairs; the odd one is dropped by whole-number division.
    EXPECT_EQ(m.CheckColorNumbers("ABCDEFGaa"), 3);
    SolvedBoardCheck check;
    // Mirroring keeps neighbours neighbours, so a valid board has to stay valid.
    EXPECT_TRUE(check.CheckIsGoodLevel(m.FlipV(four)));
}

TEST(BoardTransformsTest, ABoardThatIsNotSquareComesBackUnchangedWithOneLine) {
    cw::log::Capture log;
    ModifyLevels m;
    EXPECT_EQ(m.RotateLeft("abcde"), "abcde");
    EXPECT_EQ(m.FlipH("abcde"), "abcde");
    // Five cells fill no square, and each of the two calls warns once.
    EXPECT_EQ(log.count(cw::log::Level::Warning), 2);
}

// ---- pipe-line paths -------------------------------------------------------------------------------------

TEST(PipeLinePathsTest, FilesHoldTheFirstTenThousandLongPathsOfEachStartCell) {
    std::vector<std::string> s0;
    pipeLinePaths(0, {}, [&](const std::string& b) { s0.push_back(b); });
    ASSERT_EQ(s0.size(), 10000u);
    // The letters follow the path: along the top row, back along the second, along the third, then
    // down to "S", 19 cells in all. The next board adds "T", so a path is written before the
    // longer ones that grow from it.
    EXPECT_EQ(s0[0], "ABCDEFLKJIHGMNOPQR#####S############");
    EXPECT_EQ(s0[1], "ABCDEFLKJIHGMNOPQR####TS############");
    EXPECT_EQ(s0[3], "ABCDEFLKJIHGMNOPQR##VUTS############");
    std::set<std::string> distinct;
    std::string all;
    for (int32_t s = 0; s < 36; ++s) {
        std::vector<std::string> lines;
        pipeLinePaths(s, {}, [&](const std::string& b) { lines.push_back(b); });
        EXPECT_EQ(lines.size(), 10000u) << "start " << s;
        for (const std::string& b : lines) {
            // The cells off the path are "#", so this count is the path's length.
            const auto cells = std::count_if(b.begin(), b.end(), [](char c) { return c != '#'; });
            EXPECT_TRUE(cells >= 19 && cells <= 29) << b;
            EXPECT_EQ(b[s], 'A');
            distinct.insert(b);
            all += b + "\n";
        }
    }
    // 36 start cells times 10,000. Boards of different starts can't be equal, since "A" stands
    // elsewhere, so a shortfall here means a repeat within one start.
    EXPECT_EQ(distinct.size(), 360000u);
    EXPECT_EQ(digest(all), 0xfba74ef146be9554ull) << std::hex << digest(all);
    // Cells 5 and 6 are the end of one row and the start of the next. The -6 below is the cell
    // above the top row, which must be refused rather than used as an index.
    EXPECT_FALSE(pipeCellsConnected(5, 6, 6));
    EXPECT_FALSE(pipeCellsConnected(0, -6, 6));
    EXPECT_TRUE(pipeCellsConnected(5, 11, 6));
}

TEST(PipeLinePathsTest, TheComponentsSearchWritesWhatTheFastSearchWrites) {
    cwtest::HeadlessEngine h;
    auto* tool = h.scene().createObject("Pipes")->addComponent<AutoCreatePipeLineLevels>();
    tool->Dimension = 6;
    std::vector<char> board(36, '#');
    // The search expects its start cell already marked: cell 14 is row 2, column 2, and the 65
    // passed below is the code of "A".
    board[14] = 'A';
    tool->CheckNextAvailPoints(board, 14, 65, 14);
    EXPECT_EQ(tool->fileLines, 10000);
    std::vector<std::string> fast;
    pipeLinePaths(14, {}, [&](const std::string& b) { fast.push_back(b); });
    // Compares order as well as content, so both searches have to try the directions in the same
    // order.
    EXPECT_EQ(linesOf(readFile(h.dataDir.path() / "RawLevels_6x6_S14.txt")), fast);
}

TEST(PipeLinePathsTest, SceneRunsOneStartCellAFrameAndARerunAppends) {
    cwtest::HeadlessEngine h;
    for (int run = 0; run < 2; ++run) {
        h.engine.loadScene("PipeLineGenerator");
        int frames = 0;
        while (logged(h.log, "Done") == run && frames++ < 60) h.engine.frame();
        // One start cell a frame needs at least 36 frames. The loop above waits for one more
        // "Done" than the earlier runs left in the log, and gives up after 60 frames.
        EXPECT_GE(frames, 36);
    }
    EXPECT_EQ(logged(h.log, "Start Point:0,data=A###################################"), 2);
    for (int s : {0, 17, 35}) {
        const auto lines = linesOf(readFile(h.dataDir.path() / ("RawLevels_6x6_S" + std::to_string(s) + ".txt")));
        ASSERT_EQ(lines.size(), 20000u) << "never emptied: each run adds its 10,000 lines";
        EXPECT_EQ(lines[0], lines[10000]);
    }
}

// A file-size limit stands in for a full disk: the append is cut short part way.
struct FileSizeLimit {
    rlimit before{};
    explicit FileSizeLimit(rlim_t bytes) {
        // Writing past the limit raises this signal, which by default ends the process. Ignored,
        // it lets the write fail with an error the code under test can handle.
        std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &before);
        // Only the soft limit is lowered; the hard one stays, so the destructor may raise the soft
        // limit again without special rights.
        rlimit l = before;
        l.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &l);
    }
    // The limit holds for the whole process, so it is kept to the shortest scope and put back
    // however that scope is left.
    ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &before); }
};

TEST(PipeLinePathsTest, AFailedWriteStopsTheRunAndKeepsThePreviousFile) {
    cwtest::HeadlessEngine h;
    const auto file = h.dataDir.path() / "RawLevels_6x6_S0.txt";
    const std::string before(100000, 'x');
    std::ofstream(file, std::ios::binary) << before;
    // The counter belongs to the process and may already hold failures from other tests, so only
    // its growth is compared.
    const int failedBefore = cw::Files::failedWrites();
    {
        // A path line takes 37 bytes with its newline. The 5,000 bytes of room hold 135 of them
        // and 5 bytes more, so the 10,000 lines can't fit and the cut falls inside a line.
        FileSizeLimit limit(before.size() + 5000);
        h.engine.loadScene("PipeLineGenerator");
        for (int frame = 0; frame < 10; ++frame) h.engine.frame();
    }
    EXPECT_EQ(readFile(file), before) << "the half-written lines are taken out again";
    // The second start cell would have had its turn within the ten frames, so its missing file
    // shows that the run stopped.
    EXPECT_FALSE(std::filesystem::exists(h.dataDir.path() / "RawLevels_6x6_S1.txt"));
    EXPECT_EQ(logged(h.log, "Done"), 0);
    EXPECT_EQ(h.log.count(cw::log::Level::Error), 2) << "the failed append and the stop, one line each";
    EXPECT_EQ(cw::Files::failedWrites(), failedBefore + 1);
}

TEST(LinkBoardSearchTest, AFailedWriteStopsTheGeneratorWithOneLine) {
    cwtest::HeadlessEngine h;
    // A directory under the output file's name makes opening it for writing fail, whatever rights
    // the test runs with.
    std::filesystem::create_directory(h.dataDir.path() / "LinkLevels5x5New.txt");
    auto* generator = h.scene().createObject("Generator")->addComponent<AutoGenerateLevel>();
    h.engine.frame();
    generator->StartGenerator();
    for (int frame = 0; frame < 100 && generator->generatorRunning(); ++frame) h.engine.frame();
    EXPECT_FALSE(generator->generatorRunning());
    EXPECT_EQ(h.log.count(cw::log::Level::Error), 2) << "the failed append and the stop, not one per board";
    // The run ends at its first board, the one whose append failed, instead of going through all
    // 5,358.
    EXPECT_EQ(generator->generatorBoards(), 1);
}

TEST(ModifyLevelsTests, AFailedWriteIsNoDone) {
    cwtest::HeadlessEngine h;
    // The directory takes the output file's name, so the line counts can't be written.
    std::filesystem::create_directory(h.dataDir.path() / "ChromarunLevelLineData.txt");
    h.scene().createObject("Transformer")->addComponent<ModifyLevels>();
    h.engine.frame();
    EXPECT_EQ(logged(h.log, "Done!!"), 0);
    EXPECT_EQ(h.log.count(cw::log::Level::Error), 1);
}

// ---- the shipped packs -----------------------------------------------------------------------------------

TEST(ShippedToolPacks, EveryBoardIsValidUniqueAndDistinct) {
    struct Pack {
        const char* name;
        int32_t side;
    } packs[] = {{"LinkLevels7x7", 7}, {"ChromarunLevels9x9", 9}};
    for (const Pack& p : packs) {
        SCOPED_TRACE(p.name);
        const std::string text = readFile(std::string(CW_SOURCE_DIR) + "/data/" + p.name + ".txt");
        const std::vector<std::string> lines = cw::puzzle::splitLines(text);
        // One set for each pack: boards are compared within their own pack.
        std::set<std::string> keys;
        for (int32_t n = 1; n <= 120; ++n) {
            std::string board;
            ASSERT_TRUE(findToolLevel(lines, n, board)) << "level " << n;
            // An assertion rather than an expectation, so a board of the wrong size never reaches
            // the check and the solver below.
            ASSERT_EQ(board.size(), static_cast<size_t>(p.side * p.side)) << "level " << n;
            SolvedBoardCheck check;
            EXPECT_TRUE(check.CheckIsGoodLevel(board)) << "level " << n;
            const SolveResult r = solveLinePuzzle(puzzleOf(board));
            EXPECT_EQ(r.status, SolveStatus::Unique) << "level " << n << ": " << statusName(r.status);
            // Being unique isn't enough: the solver, given the puzzle made from the board, has to
            // arrive at the stored filling cell for cell.
            EXPECT_EQ(r.solved, board) << "level " << n;
            // The insert reports false when the key is already there, so the later of two equal
            // levels is the one named.
            EXPECT_TRUE(keys.insert(canonicalKey(board)).second) << "level " << n << " repeats another";
        }
    }
}
