// The two line-puzzle editor scenes driven by the mouse: setup clicks, play drags, the records in the
// data directory, and the mends (one record per solved state, a clean second board, a failed write
// that leaves the file as it was, a one-line label).
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Device.h"
#include "Engine.h"
#include "TestSupport.h"
#include "frontend/SettingsPopup.h"
#include "input/Input.h"
#include "linepuzzle/Auto.h"
#include "linepuzzle/Create.h"
#include "physics/Collider2D.h"
#include "render/Camera.h"
#include "ui/RectTransform.h"
#include "ui/Widgets.h"

using namespace cw;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes as written for exact comparison. A file that cannot be opened reads
// as an empty string, just like an empty file.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Runs one editor scene on a headless engine and drives it with injected mouse input. Editor is
// the controller class, whose static control pointer leads to the running instance. Cells can be
// clicked only after a create call has built a board.
template <class Editor>
struct EditorScene : cwtest::HeadlessEngine {
    explicit EditorScene(const char* name, int w = 1080, int h = 1920) : HeadlessEngine(cwtest::screenConfig(w, h)) {
        engine.loadScene(name);
        engine.frame();
    }
    Editor& ctl() { return *Editor::control.get(); }
    // Goes through the camera on each call, so clicks still land after the board or the screen has
    // changed size.
    Vec2 pixel(int32_t cell) {
        const Vec3 p = ctl().cellObject(cell)->position();
        const Vec3 s = ctl().cam->worldToScreenPoint(p);
        return {s.x, s.y};
    }
    // Press and release get a frame each, so that the editor can react to one before the other
    // arrives.
    void click(int32_t cell) {
        Input::injectMouseButton(0, true, pixel(cell));
        engine.frame();
        Input::injectMouseButton(0, false, pixel(cell));
        engine.frame();
    }
    /// Setup clicks with each value on its cells, e.g. {{'B', {0, 4}}}.
    void place(const std::vector<std::pair<void (Editor::*)(), std::vector<int32_t>>>& what) {
        // The setter runs once and its value stays selected for the cells that follow. The editor
        // must be in setup mode, and naming a cell twice would toggle its piece off again.
        for (const auto& [setter, cells] : what) {
            (ctl().*setter)();
            for (int32_t c : cells) click(c);
        }
    }
    void drag(const std::vector<int32_t>& cells) {
        Input::injectMouseButton(0, true, pixel(cells.front()));
        engine.frame();
        // The first cell is moved over as well, a few pixels off the press point, before the drag
        // goes on. The list must not be empty, as its front and back are read.
        for (int32_t c : cells) {
            Input::injectMouseMove(pixel(c) + Vec2(2, 1));
            engine.frame();
        }
        Input::injectMouseButton(0, false, pixel(cells.back()));
        engine.frame();
    }
    std::string cells() { return linepuzzle::fromCells(ctl().GameData); }
    std::string text(const Ref<UIText>& t) { return t ? t->text : "<none>"; }
    bool solvedShown() { return ctl().LevelCompleted->gameObject()->activeSelf(); }
    // The first character of kDataFile is cut off before the join: a right-hand path starting with
    // a slash counts as absolute and would replace the directory.
    fs::path file() { return dataDir.path() / (std::string(Editor::kDataFile).substr(1)); }
    std::string written() { return readFile(file()); }
};

using CreateScene = EditorScene<Create>;
using AutoScene = EditorScene<Auto>;

// Both ends are included: range(0, 7) gives eight cells.
std::vector<int32_t> range(int32_t from, int32_t to) {
    std::vector<int32_t> out;
    for (int32_t i = from; i <= to; ++i) out.push_back(i);
    return out;
}

}  // namespace

TEST(LineEditor, StartsInSetupWithoutABoard) {
    CreateScene s("LineEditor");
    EXPECT_TRUE(s.ctl().isSetupMode);
    EXPECT_EQ(s.ctl().CreateValue, u'A');
    EXPECT_TRUE(s.ctl().GameData.empty());
    EXPECT_TRUE(s.log.contains(s.dataDir.str()));
    s.ctl().switchMode();
    EXPECT_EQ(s.text(s.ctl().ModeText), "Play");
    s.ctl().switchMode();
    EXPECT_EQ(s.text(s.ctl().ModeText), "Setup");
}

// The result depends on the selected value and on what the cell holds: the same value twice
// empties the cell again, and A, which places nothing here, clears a piece. A null second setter
// means a single click. D5 is the scene object of the piece on cell 5.
TEST(LineEditor, SetupClicksToggleCells) {
    struct Case {
        const char* what;
        void (Create::*first)();
        void (Create::*second)();
        std::string cells;  // of cell 5 after clicking it once with each setter
        bool piece;
    } cases[] = {
        {"A places nothing", &Create::CreateValueA, &Create::CreateValueA, "#", false},
        {"K places nothing", &Create::CreateValueK, &Create::CreateValueK, "#", false},
        {"U twice toggles back", &Create::CreateValue_U, &Create::CreateValue_U, "#", false},
        {"A removes a piece", &Create::CreateValue_z, &Create::CreateValueA, "#", false},
        {"B of the letters is a piece", &Create::CreateValueB, nullptr, "B", true},
        {"lower-case piece", &Create::CreateValue_w, nullptr, "w", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CreateScene s("LineEditor");
        s.ctl().create4x4();
        s.engine.frame();
        (s.ctl().*c.first)();
        s.click(5);
        if (c.second) {
            (s.ctl().*c.second)();
            s.click(5);
        }
        EXPECT_EQ(s.cells(), "#####" + c.cells + "##########");
        EXPECT_EQ(s.scene().find("D5") != nullptr, c.piece);
    }
}

TEST(LineEditor, AllLowerCaseBoardIsWrittenOncePerSolvedState) {
    CreateScene s("LineEditor");
    s.ctl().create4x4();
    s.engine.frame();
    s.place({{&Create::CreateValue_u, range(0, 7)}, {&Create::CreateValue_x, range(8, 15)}});
    s.ctl().switchMode();
    // The board has neither endpoints nor empty cells, so it counts as solved without a drawn
    // line. The check runs on release, and a plain click is enough to cause one.
    s.click(3);
    const std::string record = "\nLevel 1\nuuuuuuuuxxxxxxxx\n\n";
    EXPECT_EQ(s.written(), record);
    EXPECT_TRUE(s.ctl().CompletedSign->activeSelf());
    EXPECT_TRUE(s.solvedShown());
    s.engine.runFor(0.55);
    EXPECT_FALSE(s.ctl().CompletedSign->activeSelf());
    // An open panel keeps presses on it from the board, so it is closed before the next clicks.
    s.ctl().LevelCompleted->Close();
    // More releases on the same solved board add nothing; a change and a new solve add one record.
    s.click(1);
    s.click(2);
    EXPECT_EQ(s.written(), record);
    // Cell 0 is emptied with A and then filled with d. That makes a different solved board, whose
    // record is appended under the same label.
    s.ctl().switchMode();
    s.ctl().CreateValueA();
    s.click(0);
    s.ctl().CreateValue_d();
    s.click(0);
    s.ctl().switchMode();
    s.click(0);
    EXPECT_EQ(s.written(), record + "\nLevel 1\nduuuuuuuxxxxxxxx\n\n");
}

TEST(LineEditor, BLineOnFiveByFive) {
    CreateScene s("LineEditor");
    s.ctl().create5x5();
    s.engine.frame();
    // The lower-case cells are laid in setup, leaving only 1, 2 and 3 empty. Drawing the top row
    // joins the one pair and fills the board in a single move; only the drawn steps have segments.
    s.place({{&Create::CreateValue_B, {0, 4}}, {&Create::CreateValue_b, range(5, 24)}});
    s.ctl().switchMode();
    s.drag({0, 1, 2, 3, 4});
    std::string segments;
    for (SceneObject* o : s.ctl().segmentObjects()) segments += o->name + ":" + o->tag + " ";
    EXPECT_EQ(segments, "Line0-1:red Line1-2:red Line2-3:red Line3-4:red ");
    EXPECT_EQ(s.text(s.ctl().Linestext), "lines:1/1     moves: 1");
    EXPECT_EQ(s.written(), "\nLevel 1\nBbbbB" + std::string(20, 'b') + "\n\n");
    EXPECT_TRUE(s.solvedShown());
}

TEST(LineEditor, SolutionRecordAndOneLineLabel) {
    struct Case {
        std::string typed, line;
    } cases[] = {{"12", "Solution 12"}, {"1\n2\r3", "Solution 123"}};
    for (const auto& c : cases) {
        CreateScene s("LineEditor");
        s.ctl().create4x4();
        s.engine.frame();
        s.place({{&Create::CreateValue_R, {0}}});
        s.ctl().LevelText->text = c.typed;
        // WriteFile2 records the cells as they stand, solved or not, and opens no panel. Line
        // breaks in the label are dropped; if kept, they would split the record's heading.
        s.ctl().WriteFile2();
        EXPECT_EQ(s.written(), "\n" + c.line + "\nR###############\n\n");
        EXPECT_TRUE(s.ctl().CompletedSign->activeSelf());
        EXPECT_FALSE(s.solvedShown());
    }
}

TEST(LineEditor, SecondSizeBuildsACleanBoard) {
    CreateScene s("LineEditor");
    s.ctl().create5x5();
    s.engine.frame();
    s.place({{&Create::CreateValue_B, {0, 4}}, {&Create::CreateValue_b, {20, 24}}});
    s.ctl().switchMode();
    s.drag({0, 1, 2});
    ASSERT_FALSE(s.ctl().segmentObjects().empty());
    s.ctl().create4x4();
    s.engine.frame();
    EXPECT_EQ(s.ctl().SquareCount, 16);
    EXPECT_EQ(s.ctl().Moves, 0);
    EXPECT_TRUE(s.ctl().segmentObjects().empty());
    EXPECT_EQ(s.cells(), std::string(16, '#'));
    // S16 is the seventeenth cell, which a board of 16 does not have, and D0 was the piece on the
    // old board's first cell.
    EXPECT_EQ(s.scene().find("S16"), nullptr);
    EXPECT_EQ(s.scene().find("D0"), nullptr);
    EXPECT_EQ(s.scene().findWithTag("square").size(), 16u);
    EXPECT_EQ(s.text(s.ctl().Linestext), "lines:0/0     moves: 0");
    // Building a board leaves the mode alone: the editor is still in play, so it must be switched
    // before pieces can be placed.
    s.ctl().switchMode();
    s.place({{&Create::CreateValue_D, {0, 3}}});
    s.ctl().switchMode();
    s.drag({0, 1, 2, 3});
    EXPECT_EQ(s.cells(), "DddD############");
    EXPECT_EQ(s.text(s.ctl().Linestext), "lines:1/1     moves: 1");
}

// Each fault hits two records: the one written when a release finds the board solved, and the one
// from WriteFile2. Neither failure may show the sign or the panel, and whatever stood at the path
// must stay as it was.
TEST(LineEditor, FailedWriteLeavesTheFileAsItWas) {
    enum Fault { PathIsDirectory, FileSizeLimit, ReadOnlyDirectory };
    for (Fault fault : {PathIsDirectory, FileSizeLimit, ReadOnlyDirectory}) {
        SCOPED_TRACE(fault);
        if (fault == ReadOnlyDirectory && ::geteuid() == 0) {
            std::cout
                << "[ note ] read-only directory case skipped: root writes through permission bits; the "
                   "other two cases fail the write as root\n";
            continue;
        }
        CreateScene s("LineEditor");
        s.ctl().create4x4();
        s.engine.frame();
        s.place({{&Create::CreateValue_u, range(0, 15)}});
        const std::string before = "\nLevel 0\nold record\n\n";
        rlimit saved{};
        if (fault == PathIsDirectory) fs::create_directory(s.file());
        if (fault != PathIsDirectory) std::ofstream(s.file(), std::ios::binary) << before;
        if (fault == ReadOnlyDirectory) {
            // The file loses write permission so that it cannot be opened for writing, and the
            // directory so that no new file can be made or moved into its place.
            fs::permissions(s.file(), fs::perms::owner_read);
            fs::permissions(s.dataDir.path(), fs::perms::owner_read | fs::perms::owner_exec);
        }
        // Crossing the limit raises SIGXFSZ, which ends the process by default. With the signal
        // ignored, the write fails with an error instead.
        if (fault == FileSizeLimit) {
            // Room for a few bytes more than the file holds: the record goes in only in part.
            std::signal(SIGXFSZ, SIG_IGN);
            ::getrlimit(RLIMIT_FSIZE, &saved);
            rlimit small = saved;
            // The old text has 21 bytes, so the limit is 26, while the new level record alone
            // needs 27. Only the soft limit is lowered, which lets it be raised again afterwards.
            small.rlim_cur = before.size() + 5;
            ::setrlimit(RLIMIT_FSIZE, &small);
        }
        // Cleared so that the error count below covers just the two writes.
        s.log.clear();
        s.ctl().switchMode();
        s.click(0);
        s.ctl().WriteFile2();
        // The limit applies to the whole process, so it is lifted before anything else has to
        // write. The directory likewise gets its permissions back, without which its contents
        // could not be removed.
        if (fault == FileSizeLimit) ::setrlimit(RLIMIT_FSIZE, &saved);
        if (fault == ReadOnlyDirectory) fs::permissions(s.dataDir.path(), fs::perms::owner_all);

        EXPECT_FALSE(s.ctl().lastWriteOk());
        EXPECT_FALSE(s.ctl().CompletedSign->activeSelf());
        EXPECT_FALSE(s.solvedShown());
        EXPECT_EQ(s.log.count(log::Level::Error), 2);  // the level and the solution, one line each
        EXPECT_TRUE(s.log.contains("Marbleway_Zavuredod.data"));
        if (fault == PathIsDirectory)
            EXPECT_TRUE(fs::is_directory(s.file()));
        else
            EXPECT_EQ(s.written(), before);
    }
}

TEST(LineEditorAuto, EndpointBoardIsJoinedAndWritten) {
    AutoScene s("LineEditorAuto");
    s.ctl().create4x4();
    s.engine.frame();
    s.place({{&Auto::CreateValueA, {0, 3}}, {&Auto::CreateValueB, {12, 15}}});
    EXPECT_EQ(s.cells(), "A##A########B##B");
    ASSERT_NE(s.scene().find("D3"), nullptr);
    EXPECT_EQ(s.scene().find("D3")->getComponent<BoxCollider2D>(), nullptr);
    // B is still selected from place, and clicking with it on the A of cell 3 only removes that
    // piece. A later click with A selected puts it back.
    s.click(3);
    EXPECT_EQ(s.cells(), "A###########B##B");
    EXPECT_EQ(s.scene().find("D3"), nullptr);
    s.ctl().CreateValueA();
    s.click(3);
    s.ctl().switchMode();
    s.drag({0, 1, 2, 3});
    EXPECT_FALSE(s.solvedShown());
    // Existence is checked because written() gives an empty string for a missing file too. The top
    // row is joined, but empty cells remain, so nothing is recorded yet.
    EXPECT_FALSE(fs::exists(s.file()));
    // The path winds through the two middle rows and then along the bottom, filling the last empty
    // cells. This editor's record has no heading line.
    s.drag({12, 8, 4, 5, 6, 7, 11, 10, 9, 13, 14, 15});
    EXPECT_EQ(s.cells(), "AaaAbbbbbbbbBbbB");
    EXPECT_EQ(s.written(), "\nAaaAbbbbbbbbBbbB\n\n");
    EXPECT_TRUE(s.solvedShown());
    EXPECT_EQ(s.text(s.ctl().Linestext), "lines:2/2     moves: 2");
    s.click(5);  // a release on the same solved board
    EXPECT_EQ(s.written(), "\nAaaAbbbbbbbbBbbB\n\n");
}

TEST(LineEditorAuto, SetupPlacesOnlyEndpointLetters) {
    AutoScene s("LineEditorAuto");
    s.ctl().create5x5();
    s.engine.frame();
    // K places a piece in this editor, whereas in the other one it places nothing.
    s.place({{&Auto::CreateValueK, {7}}});
    EXPECT_EQ(s.cells()[7], 'K');
    ASSERT_NE(s.scene().find("D7"), nullptr);
    s.ctl().CreateValue = u'L';  // nothing in this editor places "L" to "P"
    s.click(8);
    EXPECT_EQ(s.cells()[8], '#');
    EXPECT_EQ(s.ctl().dotTemplate(u'L'), Ref<SceneObject>());
}

namespace {
Vec2 centreOf(Scene& scene, const char* name) {
    const Rect r = scene.find(name)->getComponent<RectTransform>()->screenRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
}
}  // namespace

TEST(LineEditor, LevelLabelIsTypedAsDigits) {
    CreateScene s("LineEditor");
    const Vec2 field = centreOf(s.scene(), "LevelField");
    auto clickAt = [&](Vec2 p) {
        Input::injectMouseButton(0, true, p);
        s.engine.frame();
        Input::injectMouseButton(0, false, p);
        s.engine.frame();
    };
    clickAt(field);
    // Backspace removes the 1 that the label starts with. The letter is refused and the 7 typed
    // after Enter is not taken, so 42 remains.
    for (Key k : {Key::Backspace, Key::Alpha4, Key::Alpha2, Key::A, Key::Enter, Key::Alpha7}) {
        Input::injectKeyPress(k);
        s.engine.frame();
        s.engine.frame();
    }
    EXPECT_EQ(s.text(s.ctl().LevelText), "42");
}

TEST(LineEditor, APressOnTheSolvedPanelLeavesTheBoard) {
    CreateScene s("LineEditor");
    s.ctl().create4x4();
    s.engine.frame();
    s.place({{&Create::CreateValue_D, {0, 3}}, {&Create::CreateValue_d, range(4, 15)}});
    s.ctl().switchMode();
    s.drag({0, 1, 2, 3});
    ASSERT_TRUE(s.solvedShown());
    const std::string solved = s.cells();
    // The close button stands over the board: its press neither erases a line nor draws.
    const Vec2 close = centreOf(s.scene(), "ButtonClose");
    Input::injectMouseButton(0, true, close);
    s.engine.frame();
    // Moving between press and release makes this a short drag. Had the press reached the board,
    // it could have cut or erased the line under the button.
    Input::injectMouseMove(close + Vec2(4, 0));
    s.engine.frame();
    Input::injectMouseButton(0, false, close);
    s.engine.frame();
    EXPECT_FALSE(s.solvedShown());
    EXPECT_EQ(s.cells(), solved);
    EXPECT_EQ(s.ctl().segmentObjects().size(), 3u);
}

TEST(LineEditorAuto, BoardStaysReachableAfterAResize) {
    for (auto [w, h] : {std::pair{1080, 1920}, std::pair{1920, 1080}}) {
        AutoScene s("LineEditorAuto", w, h);
        s.ctl().create6x6();
        s.engine.frame();
        // Width and height change places after the board is built, so the view must be fitted
        // again. The frames that follow let this happen before pixel() is used.
        Device::setScreenSize(h, w);
        s.engine.frame();
        s.engine.frame();
        s.place({{&Auto::CreateValueC, {0, 35}}});
        EXPECT_EQ(s.cells().front(), 'C');
        EXPECT_EQ(s.cells().back(), 'C');
        // The whole board lies on the screen.
        for (int32_t cell : {0, 35}) {
            const Vec2 p = s.pixel(cell);
            // x is held against h and y against w because the screen was turned. Cells 0 and 35
            // are opposite corners, so the other cell centres lie between them.
            EXPECT_TRUE(p.x > 0 && p.x < h && p.y > 0 && p.y < w) << cell;
        }
    }
}
