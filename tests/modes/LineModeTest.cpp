// The "LineMode" scene played by injected pointer input: a level solved with jumps of the pointer over
// several cells in one frame, the solve kept in the modes progress file and the solved panel; strokes
// that change nothing, presses off the board, the line given back after a cut, undo, restart and the
// priced hint; the pages and Escape; "My boards" from the endpoint editor's file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Device.h"
#include "Engine.h"
#include "Files.h"
#include "TestSupport.h"
#include "frontend/SettingsPopup.h"
#include "input/Input.h"
#include "linepuzzle/LineRules.h"
#include "linepuzzle/LineSolver.h"
#include "modes/LineModeScreen.h"
#include "modes/LinePacks.h"
#include "modes/LinePuzzlePlay.h"
#include "modes/ModeProgress.h"
#include "modes/OwnBoards.h"
#include "puzzle/ProgressRecord.h"
#include "render/Camera.h"
#include "ui/RectTransform.h"
#include "ui/ScreenShape.h"

using namespace cw;
using namespace cw::modes;

namespace {

EngineConfig atRate(int w, int h, double fps) {
    EngineConfig c = cwtest::screenConfig(w, h);
    c.fixedDelta = 1.0 / fps;
    return c;
}

struct LineMode : cwtest::HeadlessEngine {
    /// `editorFile`: the endpoint editor's file in the data folder before the scene starts.
    explicit LineMode(int w = 720, int h = 1280, double fps = 60, const std::string& editorFile = "")
        : HeadlessEngine(atRate(w, h, fps)) {
        if (!editorFile.empty()) std::ofstream(ownBoardsPath(), std::ios::binary) << editorFile;
        engine.loadScene("LineMode");
        engine.frame();
    }
    LineModeScreen& pages() { return *LineModeScreen::control.get(); }
    LinePuzzlePlay& play() { return *LinePuzzlePlay::control.get(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame();
    }
    void open(int pack, int level) {
        pages().Play(pack, level);
        frames(2);
    }
    Vec2 pixel(int cell) {
        const auto p = linepuzzle::cellPosition(cell, play().Dimension);
        const Vec3 s = play().cam->worldToScreenPoint(Vec3(p.x, p.y, 0));
        return {s.x, s.y};
    }
    void press(Vec2 at) {
        Input::injectMouseButton(0, true, at);
        engine.frame();
    }
    void moveTo(Vec2 at) {
        Input::injectMouseMove(at);
        engine.frame();
    }
    void release(Vec2 at) {
        Input::injectMouseButton(0, false, at);
        engine.frame();
    }
    /// Press on the first cell, the pointer straight to each later cell in one frame, release.
    void stroke(const std::vector<int32_t>& cells) {
        press(pixel(cells.front()));
        for (size_t i = 1; i < cells.size(); ++i) moveTo(pixel(cells[i]) + Vec2(3, -2));
        release(pixel(cells.back()));
    }
    std::string cells() { return linepuzzle::fromCells(play().GameData); }
    bool shown(const Ref<SettingsPopup>& popup) { return popup && popup->gameObject()->activeSelf(); }
};

/// The corners of a path: its ends and every cell where it turns. A pointer that jumps from corner to
/// corner skips every cell of the straight runs between them.
std::vector<int32_t> corners(const std::vector<int32_t>& path, int d) {
    std::vector<int32_t> out{path.front()};
    for (size_t i = 1; i + 1 < path.size(); ++i) {
        const bool sameRow = path[i - 1] / d == path[i + 1] / d, sameCol = path[i - 1] % d == path[i + 1] % d;
        if (!sameRow && !sameCol) out.push_back(path[i]);
    }
    out.push_back(path.back());
    return out;
}

}  // namespace

TEST(LineMode, ALevelSolvedByJumpingPointerIsKept) {
    for (const auto& [pack, level] : std::vector<std::pair<int, int>>{{0, 0}, {4, 149}}) {
        SCOPED_TRACE("pack " + std::to_string(pack) + " level " + std::to_string(level));
        LineMode s;
        s.open(pack, level);
        const std::string solution = s.play().solution();
        const int d = s.play().Dimension;
        bool jumped = false;
        for (const auto& path : linepuzzle::solvedPaths(solution)) {
            const std::vector<int32_t> hops = corners(path, d);
            jumped = jumped || hops.size() < path.size();
            s.stroke(hops);
        }
        ASSERT_TRUE(jumped) << "some stroke skips cells";
        EXPECT_EQ(s.cells(), solution);
        EXPECT_TRUE(s.play().solved());
        EXPECT_EQ(s.play().Moves, s.play().lines());
        const LineLevelRecord r = ModeProgress::shared().line(pack, level);
        EXPECT_TRUE(r.solved && r.perfect);
        EXPECT_EQ(r.bestMoves, s.play().lines());
        // The wave over the board, then the solved panel.
        EXPECT_FALSE(s.shown(s.pages().SolvedPanel));
        s.frames(120);
        EXPECT_TRUE(s.shown(s.pages().SolvedPanel));
        EXPECT_EQ(s.pages().SolvedHeading->text, "Perfect!");
    }
}

TEST(LineMode, OnlyStrokesThatChangeTheBoardCount) {
    LineMode s;
    s.open(0, 0);
    const std::string start = s.cells();
    const auto paths = linepuzzle::solvedPaths(s.play().solution());
    const std::vector<int32_t>& first = paths.front();
    // A click on a dot, a press on an empty cell dragged over a dot, presses beside the board and on a
    // button: nothing changes, no move.
    s.stroke({first.front()});
    int32_t empty = 0;
    while (s.play().GameData[static_cast<size_t>(empty)] != u'#') ++empty;
    s.press(s.pixel(empty));
    s.moveTo(s.pixel(first.front()));
    s.moveTo(s.pixel(first[1]));
    s.release(s.pixel(first[1]));
    const Vec2 beside = s.pixel(0) + Vec2(-0.6f * (s.pixel(1).x - s.pixel(0).x), 0);
    s.press(beside);
    s.moveTo(s.pixel(first.front()));
    s.moveTo(s.pixel(first[1]));
    s.release(s.pixel(first[1]));
    EXPECT_EQ(s.cells(), start);
    EXPECT_EQ(s.play().Moves, 0);
    EXPECT_FALSE(s.play().canUndo());
    s.stroke(first);
    EXPECT_EQ(s.play().Moves, 1);
    s.stroke(first);  // the same line drawn again over itself: the same board
    EXPECT_EQ(s.play().Moves, 1);
}

TEST(LineMode, ACutLineComesBackWhenTheDragBacksOut) {
    LineMode s;
    // The first level of the 5 x 5 pack where another line's endpoint stands beside a middle cell of
    // the first solution line: a drag from it into that cell and back out again.
    for (int level = 0; level < kLineLevelsPerPack; ++level) {
        s.open(0, level);
        const auto paths = linepuzzle::solvedPaths(s.play().solution());
        const std::vector<int32_t>& a = paths[0];
        const int d = s.play().Dimension;
        const std::u16string cells = s.play().GameData;
        for (size_t i = 1; i + 1 < a.size(); ++i)
            for (int32_t n : {a[i] - 1, a[i] + 1, a[i] - d, a[i] + d}) {
                if (n < 0 || n >= d * d || !linepuzzle::cellsConnected(a[i], n, d)) continue;
                const char16_t c = cells[static_cast<size_t>(n)];
                if (!linepuzzle::isUpperLetter(c) || cells[static_cast<size_t>(a.front())] == c) continue;
                s.stroke(a);
                const std::string drawn = s.cells();
                s.press(s.pixel(n));
                s.moveTo(s.pixel(a[i]));
                EXPECT_NE(s.cells(), drawn) << "the first line is cut";
                s.moveTo(s.pixel(n));
                EXPECT_EQ(s.cells(), drawn) << "and comes back";
                s.release(s.pixel(n));
                EXPECT_EQ(s.cells(), drawn);
                EXPECT_EQ(s.play().segmentObjects().size(), a.size() - 1);
                EXPECT_EQ(s.play().Moves, 1) << "the board is as it was: no move";
                return;
            }
    }
    FAIL() << "no level of the pack has another endpoint beside its first line";
}

TEST(LineMode, UndoRestartAndTheHint) {
    LineMode s;
    s.open(1, 20);
    const std::string start = s.cells();
    const auto paths = linepuzzle::solvedPaths(s.play().solution());
    s.stroke(paths[0]);
    const std::string one = s.cells();
    s.stroke(paths[1]);
    ASSERT_EQ(s.play().Moves, 2);
    s.pages().Undo();
    EXPECT_EQ(s.cells(), one);
    EXPECT_EQ(s.play().Moves, 1);
    s.pages().Undo();
    EXPECT_EQ(s.cells(), start);
    EXPECT_FALSE(s.play().canUndo());
    EXPECT_TRUE(s.play().segmentObjects().empty());

    // The hint asks first and costs one diamond of the box puzzle's save file.
    const int before = LineModeScreen::diamonds();
    s.pages().AskHint();
    ASSERT_TRUE(s.shown(s.pages().HintQuestion));
    EXPECT_EQ(s.cells(), start) << "nothing is shown before the answer";
    s.pages().ConfirmHint();
    EXPECT_EQ(LineModeScreen::diamonds(), before - 1);
    const auto saved = puzzle::readProgressFile(puzzle::progressFilePath(Files::persistentDataPath()));
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->coins, before - 1);
    // One whole line of the solution stands on the board, with its segment objects.
    const std::vector<int32_t>& hinted = paths[0];
    for (int32_t c : hinted)
        EXPECT_EQ(linepuzzle::toUpperLetter(s.play().GameData[static_cast<size_t>(c)]),
                  linepuzzle::toUpperLetter(static_cast<unsigned char>(s.play().solution()[static_cast<size_t>(c)])));
    EXPECT_EQ(s.play().segmentObjects().size(), hinted.size() - 1);
    EXPECT_EQ(s.play().joinedLines(), 1);
    // Hints to the end solve the board; a solve by hints is kept, with its moves.
    while (s.play().hintLetter()) s.play().Hint();
    EXPECT_EQ(s.cells(), s.play().solution());
    EXPECT_TRUE(s.play().solved());
    EXPECT_TRUE(ModeProgress::shared().line(1, 20).solved);
    s.pages().Restart();
    EXPECT_EQ(s.cells(), start);
    EXPECT_FALSE(s.play().solved());
}

TEST(LineMode, WithoutDiamondsTheHintSaysSo) {
    LineMode s;
    const std::string path = puzzle::progressFilePath(Files::persistentDataPath());
    puzzle::ProgressValues none = puzzle::newProgressValues();
    none.coins = 0;
    ASSERT_TRUE(puzzle::saveProgressFile(path, none));
    s.open(0, 3);
    const std::string start = s.cells();
    s.pages().AskHint();
    s.pages().ConfirmHint();
    EXPECT_TRUE(s.shown(s.pages().NoDiamonds));
    EXPECT_EQ(s.cells(), start);
    EXPECT_EQ(LineModeScreen::diamonds(), 0);
}

TEST(LineMode, PagesAndEscape) {
    LineMode s(1280, 720);
    EXPECT_EQ(s.pages().page(), LineModeScreen::Page::Packs);
    s.pages().ShowLevels(2);
    s.frames(1);
    EXPECT_EQ(s.pages().page(), LineModeScreen::Page::Levels);
    s.pages().Play(2, 149);
    s.frames(1);
    EXPECT_TRUE(s.play().playing());
    // The pack's last level solved: the panel's next goes to the pack complete page.
    while (s.play().hintLetter()) s.play().Hint();
    s.frames(120);
    ASSERT_TRUE(s.shown(s.pages().SolvedPanel));
    s.pages().Continue();
    s.frames(1);
    EXPECT_EQ(s.pages().page(), LineModeScreen::Page::PackDone);
    EXPECT_FALSE(s.play().playing());
    Input::injectKeyDown(Key::Escape);
    s.frames(1);
    Input::injectKeyUp(Key::Escape);
    s.frames(1);
    EXPECT_EQ(s.pages().page(), LineModeScreen::Page::Packs);
    Input::injectKeyDown(Key::Escape);
    s.frames(2);
    EXPECT_EQ(s.engine.activeScene().name(), "Start");
}

TEST(LineMode, TheKeysChooseAPackAndALevel) {
    LineMode s(720, 1280);
    auto key = [&](Key k) {
        Input::injectKeyDown(k);
        s.frames(1);
        Input::injectKeyUp(k);
        s.frames(1);
    };
    key(Key::Down);  // shows the ring on the first card
    key(Key::Down);
    key(Key::Down);
    key(Key::Enter);
    ASSERT_EQ(s.pages().page(), LineModeScreen::Page::Levels);
    EXPECT_EQ(s.pages().pack(), 2);
    key(Key::Right);
    key(Key::Right);
    key(Key::Down);
    key(Key::Enter);
    ASSERT_EQ(s.pages().page(), LineModeScreen::Page::Play);
    const auto* grid = s.pages().LevelGrid->object().getComponent<UIGridLayout>();
    EXPECT_EQ(s.play().level(), 1 + grid->columns);
    key(Key::Escape);
    EXPECT_EQ(s.pages().page(), LineModeScreen::Page::Levels);
}

// The wave over a solved board takes the same time at every frame rate, and the panel follows it.
TEST(LineMode, TheSolveWaveTakesTheSameTimeAtEveryFrameRate) {
    for (double fps : {10.0, 60.0, 240.0}) {
        SCOPED_TRACE(std::to_string(fps) + " fps");
        LineMode s(720, 1280, fps);
        s.open(4, 10);
        while (s.play().hintLetter()) s.play().Hint();
        ASSERT_TRUE(s.play().solved());
        s.frames(static_cast<int>(0.3 * fps));
        EXPECT_FALSE(s.shown(s.pages().SolvedPanel)) << "the wave is still running";
        s.frames(static_cast<int>(1.2 * fps));
        EXPECT_TRUE(s.shown(s.pages().SolvedPanel));
        for (int32_t n = 0; n < 81; ++n) EXPECT_EQ(s.play().cellObject(n)->localScale, Vec3(1, 1, 1));
    }
}

// Every shape, also after a live resize: the board lies on the screen clear of the header, the counters
// and the buttons, and every button is at least a finger wide.
TEST(LineMode, ThePlayPageHoldsTogetherAtEveryShapeAndAfterAResize) {
    LineMode s(720, 1280);
    s.open(4, 0);
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{720, 1280}, {1280, 720}, {900, 900}, {720, 1280}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Device::setScreenSize(w, h);
        s.frames(2);
        RectTransform::layoutAll();
        const int d = s.play().Dimension;
        const Vec2 first = s.pixel(0), last = s.pixel(d * d - 1);
        const float half = (last.x - first.x) / static_cast<float>(2 * (d - 1));
        const Rect board{first.x - half, last.y - half, last.x - first.x + 2 * half, first.y - last.y + 2 * half};
        EXPECT_TRUE(layout::inside(board, Rect{0, 0, static_cast<float>(w), static_cast<float>(h)}));
        const float finger = ScreenShape::current().minTouchPixels();
        std::vector<Rect> others{s.pages().Header->screenRect(), s.pages().PlayInfo->screenRect(),
                                 s.pages().PlayHelp->screenRect()};
        for (SceneObject* b : s.pages().PlayButtons->object().children()) {
            const Rect r = b->getComponent<RectTransform>()->screenRect();
            EXPECT_GE(std::min(r.width, r.height), finger) << b->name;
            others.push_back(r);
        }
        for (const Rect& r : others) EXPECT_FALSE(layout::overlaps(r, board, 1.0f));
    }
}

// Every letter's segments stay one path from one of its endpoints: a press on the middle of a line
// takes off what lies beyond, and a half drawn from the other endpoint goes.
TEST(LineMode, ALineStaysOnePathFromItsEndpoint) {
    LineMode s;
    s.open(0, 0);
    const auto paths = linepuzzle::solvedPaths(s.play().solution());
    const std::vector<int32_t>& a = paths[0];
    ASSERT_GE(a.size(), 5u);
    auto onePath = [&] {
        const auto& segs = s.play().segments().all();
        for (const auto& x : segs) {
            int leaving = 0, entering = 0;
            for (const auto& y : segs) {
                if (y.letter != x.letter) continue;
                leaving += y.from == x.from;
                entering += y.to == x.to;
            }
            if (leaving != 1 || entering != 1) return false;
            // The first segment of the letter leaves an endpoint.
            const bool first = std::none_of(segs.begin(), segs.end(),
                                            [&](const auto& y) { return y.letter == x.letter && y.to == x.from; });
            if (first && !linepuzzle::isUpperLetter(s.play().GameData[static_cast<size_t>(x.from)])) return false;
        }
        return true;
    };
    s.stroke({a[0], a[1], a[2], a[3]});
    ASSERT_EQ(s.play().segmentObjects().size(), 3u);
    // On from the middle of the line: what lay beyond the pressed cell goes first.
    s.stroke({a[1], a[2]});
    EXPECT_TRUE(onePath());
    EXPECT_EQ(s.play().segmentObjects().size(), 2u);
    EXPECT_EQ(s.play().GameData[static_cast<size_t>(a[3])], u'#');
    // A drag that begins on an empty cell and slides over the line draws nothing.
    int32_t empty = 0;
    while (s.play().GameData[static_cast<size_t>(empty)] != u'#') ++empty;
    s.press(s.pixel(empty));
    s.moveTo(s.pixel(a[1]));
    s.release(s.pixel(a[1]));
    EXPECT_TRUE(onePath());
    EXPECT_EQ(s.play().segmentObjects().size(), 2u);
    // A drag from the other endpoint: the line drawn from the first one goes.
    s.stroke({a.back(), a[a.size() - 2]});
    EXPECT_TRUE(onePath());
    EXPECT_EQ(s.play().segmentObjects().size(), 1u);
    EXPECT_EQ(s.play().GameData[static_cast<size_t>(a[1])], u'#');
}

TEST(LineMode, APackCardShowsItsCheckMarkOnlyWhenEveryLevelIsSolved) {
    LineMode s(1280, 720);
    ModeProgress& progress = ModeProgress::shared();
    for (int level = 0; level + 1 < kLineLevelsPerPack; ++level) progress.recordLine(1, level, 9, 6);
    s.pages().ShowLevels(1);
    s.frames(1);
    s.pages().ShowPacks();
    s.frames(1);
    const auto& card = s.pages().Packs[1];
    EXPECT_FALSE(card.completeMark->enabled()) << "149 of 150 is not complete";
    EXPECT_FALSE(s.pages().Packs[0].completeMark->enabled());
    progress.recordLine(1, kLineLevelsPerPack - 1, 9, 6);
    s.pages().ShowLevels(1);
    s.frames(1);
    s.pages().ShowPacks();
    s.frames(1);
    EXPECT_TRUE(card.completeMark->enabled());
    EXPECT_EQ(card.solved->text, "150/150");
}

namespace {

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// As the endpoint editor appends them: level 1 of the 5 x 5 pack (one solution), a board with more
// than one, and one with none.
const std::string kUnique = "bbbbbbaaaBBACaEDCcaedDAaE";
const std::string kEditorFile = "\n" + kUnique + "\n\n" + "\nAaaAbbbbbbbbBbbB\n\n" + "\nABbbBAbbbbbbbbbb\n\n";

}  // namespace

TEST(LineMode, MyBoardsListsTheBoardsWithOneSolutionAndPlaysThemToSolved) {
    LineMode s(1280, 720, 60, kEditorFile);
    const LinePackCard& card = s.pages().Packs[kOwnBoardsPack];
    EXPECT_EQ(card.solved->text, "0/1");
    EXPECT_EQ(card.note->text, "Left out: 2");
    EXPECT_TRUE(card.counts->activeSelf());

    // The chooser: one tile, numbered as the board stands in the file, and the reasons of the others.
    s.pages().ShowLevels(kOwnBoardsPack);
    s.frames(1);
    EXPECT_EQ(s.pages().HeaderTitle->text, "My boards");
    EXPECT_EQ(s.pages().HeaderCount->text, "0/1");
    EXPECT_TRUE(s.pages().Tiles[0].object->activeSelf());
    EXPECT_FALSE(s.pages().Tiles[1].object->activeSelf());
    EXPECT_EQ(s.pages().Tiles[0].number->text, "1");
    EXPECT_EQ(s.pages().LevelNote->text, "Left out: 2\nBoard 2: more than one solution\nBoard 3: no solution");
    EXPECT_TRUE(s.pages().LevelNoteBox->object().activeSelf());
    RectTransform::layoutAll();
    EXPECT_FALSE(layout::overlaps(s.pages().LevelNoteBox->screenRect(), s.pages().LevelScroll->screenRect(), 1.0f));

    // Played through the board with the pointer, as any level.
    s.pages().Play(kOwnBoardsPack, 0);
    s.frames(2);
    ASSERT_TRUE(s.play().playing());
    EXPECT_EQ(s.pages().HeaderTitle->text, "Board 1");
    EXPECT_EQ(s.play().solution(), kUnique);
    for (const auto& path : linepuzzle::solvedPaths(kUnique)) s.stroke(path);
    ASSERT_TRUE(s.play().solved());
    s.frames(120);
    EXPECT_TRUE(s.shown(s.pages().SolvedPanel));
    EXPECT_EQ(s.pages().SolvedHeading->text, "Perfect!");
    const std::string dots = linepuzzle::puzzleOf(kUnique);
    EXPECT_EQ(ModeProgress::shared().ownBoard(dots), (LineLevelRecord{true, 5, true}));
    EXPECT_FALSE(ModeProgress::shared().line(0, 0).solved) << "the same board in the 5 x 5 pack is its own";
    // The only board: on to the pack's end page, with no next pack.
    s.pages().Continue();
    s.frames(1);
    EXPECT_EQ(s.pages().page(), LineModeScreen::Page::PackDone);
    EXPECT_FALSE(s.pages().NextPackButton->activeSelf());
    s.pages().ShowPacks();
    s.frames(1);
    EXPECT_EQ(card.solved->text, "1/1");
    EXPECT_TRUE(card.completeMark->enabled());

    // The next run reads the record from the file.
    const auto read = ModeRecords::decode(slurp(Files::persistentDataPath() + "/modes.data"));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->own.at(dots), (LineLevelRecord{true, 5, true}));

    // Another board in the file at the same place: unsolved, never the old one's record.
    const LineLevel* other = lineLevel(0, 1);
    ASSERT_TRUE(other);
    std::ofstream(ownBoardsPath(), std::ios::binary) << "\n" + other->solved + "\n\n";
    s.pages().ShowPacks();
    s.frames(1);
    ASSERT_EQ(linePackSize(kOwnBoardsPack), 1);
    EXPECT_EQ(card.solved->text, "0/1");
    EXPECT_FALSE(card.completeMark->enabled());
    EXPECT_EQ(card.note->text, "");
}

TEST(LineMode, MyBoardsWithoutBoardsSaysWhereTheyComeFrom) {
    for (const std::string& file : {std::string(), std::string("\nABbbBAbbbbbbbbbb\n\n\x01\xfe garbage\n")}) {
        LineMode s(720, 1280, 60, file);
        const LinePackCard& card = s.pages().Packs[kOwnBoardsPack];
        EXPECT_FALSE(card.counts->activeSelf());
        EXPECT_EQ(card.note->text.rfind("No boards yet", 0), 0u) << card.note->text;
        s.pages().ShowLevels(kOwnBoardsPack);
        s.frames(1);
        EXPECT_EQ(s.pages().page(), LineModeScreen::Page::Levels);
        EXPECT_FALSE(s.pages().Tiles[0].object->activeSelf());
        EXPECT_NE(s.pages().LevelNote->text.find("endpoint editor"), std::string::npos);
        EXPECT_EQ(s.pages().LevelNote->text.find("Left out") != std::string::npos, !file.empty());
        // Nothing to play: the keys and a play request do nothing.
        Input::injectKeyDown(Key::Enter);
        s.frames(1);
        Input::injectKeyUp(Key::Enter);
        s.frames(1);
        s.pages().Play(kOwnBoardsPack, 0);
        EXPECT_EQ(s.pages().page(), LineModeScreen::Page::Levels);
        EXPECT_FALSE(s.play().playing());
    }
}

namespace {

/// The 150 boards of the 9 x 9 pack as the editor writes them, then a board with more than one
/// solution, which is left out as past the first 150.
std::string bigEditorFile() {
    std::string text;
    for (const LineLevel& l : linePack(4)) text += "\n" + l.solved + "\n\n";
    return text + "\nAaaAbbbbbbbbBbbB\n\n";
}

}  // namespace

TEST(LineMode, MyBoardsAreCheckedOnTheFramesWhileTheScreenAnswers) {
    LineMode s(1280, 720, 60, kEditorFile);
    ASSERT_FALSE(s.pages().checkingBoards());
    const std::string big = bigEditorFile();
    std::ofstream(ownBoardsPath(), std::ios::binary) << big;
    s.pages().checkPlace = work::Where::Frame;
    s.pages().ShowPacks();
    s.frames(1);
    const LinePackCard& card = s.pages().Packs[kOwnBoardsPack];
    ASSERT_TRUE(s.pages().checkingBoards());
    EXPECT_EQ(card.note->text.rfind("Checking 151 boards (", 0), 0u) << card.note->text;
    EXPECT_FALSE(card.counts->activeSelf());
    EXPECT_EQ(linePackSize(kOwnBoardsPack), 0) << "nothing is listed before the check ends";

    // The chooser says so too, and the keys still work while the check goes on.
    s.pages().ShowLevels(kOwnBoardsPack);
    s.frames(1);
    EXPECT_EQ(s.pages().LevelNote->text.rfind("Checking 151 boards (", 0), 0u) << s.pages().LevelNote->text;
    EXPECT_FALSE(s.pages().Tiles[0].object->activeSelf());
    Input::injectKeyDown(Key::Escape);
    s.frames(1);
    Input::injectKeyUp(Key::Escape);
    EXPECT_EQ(s.pages().page(), LineModeScreen::Page::Packs);
    ASSERT_TRUE(s.pages().checkingBoards());
    s.pages().ShowLevels(kOwnBoardsPack);
    const std::string before = s.pages().LevelNote->text;

    int frames = 0;
    while (s.pages().checkingBoards() && frames < 20000) {
        s.frames(1);
        ++frames;
    }
    ASSERT_FALSE(s.pages().checkingBoards());
    EXPECT_GT(frames, 3) << "the check takes slices of several frames";
    EXPECT_NE(s.pages().LevelNote->text, before) << "the share checked moves on";

    // The same answer as the check in one go, and the chooser open on it shows it at once.
    const OwnBoards whole = readOwnBoards(big);
    const OwnBoards& listed = ownBoards();
    ASSERT_EQ(listed.boards.size(), whole.boards.size());
    for (size_t i = 0; i < whole.boards.size(); ++i) {
        EXPECT_EQ(listed.boards[i].puzzle, whole.boards[i].puzzle);
        EXPECT_EQ(listed.boards[i].solved, whole.boards[i].solved);
        EXPECT_EQ(listed.boards[i].number, whole.boards[i].number);
    }
    ASSERT_EQ(listed.leftOut.size(), 1u);
    EXPECT_EQ(listed.leftOut[0].fault, OwnBoardFault::TooMany);
    EXPECT_EQ(s.pages().page(), LineModeScreen::Page::Levels);
    EXPECT_TRUE(s.pages().Tiles[149].object->activeSelf());
    EXPECT_EQ(s.pages().HeaderCount->text, "0/150");
    EXPECT_EQ(s.pages().LevelNote->text.rfind("Left out: 1\nBoard 151:", 0), 0u) << s.pages().LevelNote->text;
    EXPECT_EQ(card.solved->text, "0/150");
    EXPECT_TRUE(s.log.contains("My boards: left out board 151"));
}

TEST(LineMode, LeavingTheSceneCancelsTheCheckOfMyBoards) {
    for (const work::Where where : {work::Where::Frame, work::Where::Thread}) {
        SCOPED_TRACE(where == work::Where::Frame ? "frames" : "thread");
        LineMode s(1280, 720, 60);
        std::ofstream(ownBoardsPath(), std::ios::binary) << bigEditorFile();
        s.pages().checkPlace = where;
        s.pages().ShowPacks();
        s.frames(2);
        ASSERT_TRUE(s.pages().checkingBoards());
        s.engine.loadScene("Start");
        s.frames(2);
        EXPECT_FALSE(LineModeScreen::control);
        // The cancelled check published nothing.
        EXPECT_TRUE(ownBoards().boards.empty());
        EXPECT_FALSE(s.log.contains("My boards: left out"));
        // Back in the mode, the file is checked again from the start.
        s.engine.loadScene("LineMode");
        s.frames(1);
        EXPECT_EQ(linePackSize(kOwnBoardsPack), kMaxOwnBoards);
        EXPECT_TRUE(s.log.contains("My boards: left out board 151"));
    }
}
