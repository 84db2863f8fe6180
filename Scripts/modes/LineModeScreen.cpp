/*
 * Drives the screens of a board puzzle mode as one component that switches between a pack list, a
 * level chooser, a play page and a pack complete page. ShowPacks(), ShowLevels() and Play() set
 * the state and texts, and showPage() then swaps the page objects, closes open panels and lays
 * everything out. The board itself belongs to LinePuzzlePlay, which reports back through two
 * callbacks set in onStart(); the screen then reads its state again. The player's own boards are
 * checked in slices: rereadBoards() starts a check, onFrame() polls it and boardsProgress()
 * updates the texts. A hint is paid for from the box puzzle's progress record before the player
 * object draws it.
 */
#include "modes/LineModeScreen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Engine.h"
#include "Files.h"
#include "Log.h"
#include "frontend/Settings.h"
#include "frontend/SettingsPopup.h"
#include "input/Input.h"
#include "modes/LineBoardPicture.h"
#include "modes/LinePacks.h"
#include "modes/LinePuzzlePlay.h"
#include "modes/ModeProgress.h"
#include "puzzle/ProgressRecord.h"
#include "ui/ScreenShape.h"
#include "work/RunningEngine.h"

namespace cw::modes {

// Set in onCreate(). The callbacks given to the player look the screen up here and test it for
// null, rather than holding a `this` pointer of their own.
Ref<LineModeScreen> LineModeScreen::control;

namespace {

constexpr float kHeaderHeight = 170;
// Canvas units. layout() counts columns with kTile + kTileGap, and placeRing() takes kTileHigh as
// a tile's true height, so both must agree with the cells of the scene's grid.
constexpr float kTile = 220, kTileHigh = 270, kTileGap = 22;
constexpr float kButton = 150, kButtonGap = 26;
// Size in pixels of the drawn board pictures, separate from the canvas units above.
constexpr int kTilePixels = 176;
constexpr int kCardPixels = 200;

std::string extra(wording::Extra e) {
    return Settings::getExtraText(e);
}

/// A text that counts: the form for `count`, with `count` for its first "{}" and `rest` after it.
std::string counted(wording::Extra e, long long count, std::initializer_list<std::string> rest = {}) {
    // `count` both picks the plural form and fills the first gap. The rest goes in one value at a
    // time, so a value that held "{}" itself would swallow the next one; the callers pass numbers.
    std::string text = wording::fillIn(Settings::getCountedText(e, count), {std::to_string(count)});
    for (const std::string& r : rest) text = wording::fillIn(text, {r});
    return text;
}

std::string packName(int pack) {
    if (pack == kOwnBoardsPack) return extra(wording::Extra::LineMyBoards);
    const std::string side = std::to_string(linePackSide(pack));
    return side + " × " + side;
}

/// The title of a level: "Level 7", or "Board 3" for an own board (its place in the editor's file).
std::string levelTitle(int pack, int number) {
    return wording::fillIn(extra(pack == kOwnBoardsPack ? wording::Extra::LineBoardTitle : wording::Extra::LineLevel),
                           {std::to_string(number)});
}

/// The chooser's note shows this many reasons; the log holds them all.
constexpr int kNoteReasons = 4;

std::string reasonText(const OwnBoardLeftOut& out) {
    using wording::Extra;
    const std::string at = std::to_string(out.record);
    switch (out.fault) {
        case OwnBoardFault::NotABoard: return wording::fillIn(extra(Extra::LineOutNotABoard), {at});
        case OwnBoardFault::NoSolution: return wording::fillIn(extra(Extra::LineOutNoSolution), {at});
        case OwnBoardFault::ManySolutions: return wording::fillIn(extra(Extra::LineOutManySolutions), {at});
        case OwnBoardFault::TooHard: return wording::fillIn(extra(Extra::LineOutTooHard), {at});
        case OwnBoardFault::Repeated:
            return wording::fillIn(extra(Extra::LineOutRepeated), {at, std::to_string(out.sameAs)});
        case OwnBoardFault::TooMany:
            return wording::fillIn(extra(Extra::LineOutTooMany), {at, std::to_string(kMaxOwnBoards)});
    }
    // Reached for a value that none of the cases names: the bare record number still tells which
    // board is meant.
    return at;
}

/// Everything of "My boards" that is not listed: left-out boards, unread records, a file too large.
int leftOutCount(const OwnBoards& boards) {
    // A file that is too large adds one, whatever it holds. Two boards left out, three unread
    // records and a file too large make 6.
    return static_cast<int>(boards.leftOut.size()) + boards.unreadRecords + (boards.tooLarge ? 1 : 0);
}

// A label that is not set is skipped, so callers need no checks of their own.
void setText(const Ref<UIText>& label, const std::string& value) {
    if (UIText* t = label.get()) t->text = value;
}

void setShown(const Ref<SceneObject>& o, bool shown) {
    // Compares with the object's own flag first, so repeated refreshes do not call setActive() for
    // a state it already has.
    if (SceneObject* s = o.get(); s && s->activeSelf() != shown) s->setActive(shown);
}

/// Dims a button that does nothing now; it still takes presses, so a press on it never reaches what
/// lies under it.
void setLit(const Ref<UIImage>& button, bool lit) {
    if (UIImage* img = button.get()) img->color = lit ? Color::white() : Color(1, 1, 1, 0.35f);
}

// diamonds() and ConfirmHint() both find the record through this path, so the balance shown and
// the balance charged come from the same keeper.
std::string progressPath() {
    return puzzle::progressFilePath(Files::persistentDataPath());
}

}  // namespace

void LineModeScreen::onCreate() {
    claimInstance(control, this);
}

LinePuzzlePlay* LineModeScreen::player() const {
    return LinePuzzlePlay::control.get();
}

void LineModeScreen::rereadBoards() {
    const work::Where where = checkPlace.value_or(work::whereForRunningEngine());
    // On the frames a slice takes half the frame's time, 2 to 8 ms (and one board at least).
    const bool started = ownReader_.reread(
        where, [] { return std::clamp(Time::deltaTime() * 0.5, 0.002, 0.008); });
    // No real count is -1, so the next boardsProgress() refreshes the texts even while the new
    // check still stands at 0.
    if (started) checkedShown_ = -1;
}

std::string LineModeScreen::checkingText() const {
    const int records = ownReader_.records();
    // Rounded down: 5 of 12 records give 41. With no records the share is 0, which also avoids
    // dividing by zero.
    const int percent = records > 0 ? ownReader_.checked() * 100 / records : 0;
    return counted(wording::Extra::LineChecking, records, {std::to_string(percent)});
}

void LineModeScreen::boardsProgress(bool ended) {
    // Runs on every frame of a check, so it stops here while the count stands still. The end
    // always passes, as the texts must change from progress to result even when the count did not
    // move.
    if (!ended && ownReader_.checked() == checkedShown_) return;
    checkedShown_ = ownReader_.checked();
    refreshPacks();
    if (page_ != Page::Levels || pack_ != kOwnBoardsPack) return;
    if (!ended) {
        setText(LevelNote, checkingText());
        return;
    }
    // Now that the list is final, the whole chooser is built again: count, tiles, note and the
    // layout that depends on them.
    ShowLevels(kOwnBoardsPack);
}

void LineModeScreen::onStart() {
    // Comes before any page is shown, so the cards and the note can already tell whether a check
    // is running.
    rereadBoards();
    if (LinePuzzlePlay* p = player()) {
        p->onChanged = [] {
            if (LineModeScreen* s = control.get()) s->refreshPlay();
        };
        p->onSolved = [] {
            if (LineModeScreen* s = control.get()) s->solved();
        };
    }
    // `openLevel` counts only together with `openPack`; on its own it leads to the packs page.
    if (openPack >= 0 && openLevel >= 0)
        Play(openPack, openLevel);
    else if (openPack >= 0)
        ShowLevels(openPack);
    else
        ShowPacks();
    LinePuzzlePlay* p = player();
    // "hint" goes through AskHint() with its usual conditions, while "solved" calls the player's
    // Hint() directly until no letter is left, so that way costs no diamonds.
    if (openPanel == "hint") {
        AskHint();
    } else if (openPanel == "nodiamonds") {
        if (SettingsPopup* n = NoDiamonds.get()) n->Open();
    } else if (openPanel == "solved" && p && p->playing()) {
        while (p->hintLetter()) p->Hint();
    } else if (openPanel == "done" && p && p->playing()) {
        // Leads to the pack complete page only if `openLevel` is the pack's last level; from an
        // earlier one it opens the next level.
        Continue();
    }
}

// ---- pages -------------------------------------------------------------------------------------------

void LineModeScreen::showPage(Page page) {
    // A real change of page resets the keys' choice: the chooser starts at its first tile, and the
    // packs page starts at the pack just left. Showing the same page again, as at the end of a
    // check, keeps the choice.
    if (page != page_) {
        ringShown_ = false;
        choice_ = page == Page::Levels ? 0 : pack_;
    }
    page_ = page;
    if (SceneObject* ring = Ring.get()) ring->setActive(false);
    if (UIImage* back = HeaderBack.get()) back->picture = page == Page::Play ? MenuPicture : BackPicture;
    setShown(PacksPage, page == Page::Packs);
    setShown(LevelsPage, page == Page::Levels);
    setShown(PlayPage, page == Page::Play);
    setShown(PackDonePage, page == Page::PackDone);
    // Leaving the play page ends the level. Going from level to level stays on Page::Play, so
    // nothing is closed here then.
    if (page != Page::Play)
        if (LinePuzzlePlay* p = player(); p && p->playing()) p->closeLevel();
    // Panels are closed on every call, even when the page stays the same. That is how the solved
    // panel goes away when Continue() moves to the next level.
    for (const Ref<SettingsPopup>* popup : {&SolvedPanel, &HintQuestion, &NoDiamonds})
        if (SettingsPopup* s = popup->get(); s && s->gameObject()->activeSelf()) s->Close();
    // Last, because layout() works from pack_ and noteHeight_, which the callers have set by now.
    layout();
}

void LineModeScreen::ShowPacks() {
    // The editor may have added boards since: the list is read again (and checked only if it changed).
    if (LinePuzzlePlay* p = player(); p && p->playing()) p->closeLevel();
    // Any open level is closed before this, so none is being played by its index while the list of
    // own boards may change.
    rereadBoards();
    setText(HeaderTitle, extra(wording::Extra::LineTitle));
    setText(HeaderCount, "");
    refreshPacks();
    showPage(Page::Packs);
}

void LineModeScreen::ShowLevels(int pack) {
    // A pack out of range changes nothing: the current page stays as it is.
    if (pack < 0 || pack >= kLineCards) return;
    pack_ = pack;
    setText(HeaderTitle, packName(pack));
    const int size = linePackSize(pack);
    // An empty pack shows no count at all instead of "0/0".
    setText(HeaderCount, size == 0 ? "" : std::to_string(linePackSolved(pack)) + "/" + std::to_string(size));
    refreshTiles();
    // Must run before showPage(): it sets noteHeight_, from which layout() takes the room above
    // the tiles.
    refreshNote();
    showPage(Page::Levels);
}

void LineModeScreen::Play(int pack, int level) {
    LinePuzzlePlay* p = player();
    // `level` is an index from 0, not the number shown to the player. Anything out of range leaves
    // the current page alone.
    if (!p || pack < 0 || pack >= kLineCards || level < 0 || level >= linePackSize(pack)) return;
    pack_ = pack;
    showPage(Page::Play);
    // The play page is already showing at this point, so a level that does not start has to send
    // the player back to the chooser.
    if (!p->startLevel(pack, level)) {
        ShowLevels(pack);
        return;
    }
    // showPage() laid the page out before the level began. This second pass fits the camera again
    // with the new level in place.
    layout();
    refreshPlay();
}

// Play() has stored its pack in pack_, so leaving a level opens the chooser it belongs to. The
// pack complete page skips the chooser and goes to the packs.
void LineModeScreen::Back() {
    switch (page_) {
        case Page::Play:
            ShowLevels(pack_);
            break;
        case Page::Levels:
        case Page::PackDone:
            ShowPacks();
            break;
        case Page::Packs:
            Engine::current().loadScene("Start");
            break;
    }
}

// ---- the counts on the pages -------------------------------------------------------------------------

void LineModeScreen::refreshPacks() {
    for (int k = 0; k < kLineCards; ++k) {
        LinePackCard& card = Packs[static_cast<size_t>(k)];
        const int size = linePackSize(k), solvedLevels = linePackSolved(k);
        setText(card.solved, std::to_string(solvedLevels) + "/" + std::to_string(size));
        // Without the test for size, an empty "My boards" would count as complete, since 0 equals
        // 0.
        if (UIImage* mark = card.completeMark.get()) mark->setEnabled(size > 0 && solvedLevels == size);
        setText(card.perfect, std::to_string(linePackPerfect(k)));
        // While the check runs, its progress replaces the counts, which are not final yet.
        if (k == kOwnBoardsPack && ownReader_.checking()) {
            setShown(card.counts, false);
            setText(card.note, checkingText());
        } else if (k == kOwnBoardsPack) {
            // An honest empty state, and the boards not listed counted (their reasons are on the chooser).
            const int out = leftOutCount(ownBoards());
            setShown(card.counts, size > 0);
            setText(card.note, size == 0 ? extra(wording::Extra::LineNoBoards)
                               : out > 0 ? wording::fillIn(extra(wording::Extra::LineLeftOut), {std::to_string(out)})
                                         : "");
            // With nothing listed but some boards left out, both messages are needed, so this
            // replaces the text set just above.
            if (size == 0 && out > 0)
                setText(card.note, extra(wording::Extra::LineNoBoards) + "\n" +
                                       wording::fillIn(extra(wording::Extra::LineLeftOut), {std::to_string(out)}));
        }
        // The pack's first board, with its lines once the player has solved it (never a solution given away).
        UIImage* img = card.picture.get();
        if (!img) continue;
        const LineLevel* l = lineLevel(k, 0);
        // "My boards" without a board shows an empty one.
        const std::string shows = !l ? std::string(25, '#') : lineRecord(*l, k).solved ? l->solved : l->puzzle;
        // The board text serves as the key of the picture. It changes when the first board gets
        // solved or replaced, and otherwise the picture is kept, which matters because a running
        // check calls this again and again.
        if (img->picture && cardShows_[static_cast<size_t>(k)] == shows) continue;
        img->picture = lineBoardPicture(shows, kCardPixels);
        cardShows_[static_cast<size_t>(k)] = shows;
    }
}

void LineModeScreen::refreshTiles() {
    // Tile i stands for level i of pack_. placeRing() and chooseByKeys() count on this order.
    // Tiles without a level are hidden.
    for (size_t i = 0; i < Tiles.size(); ++i) {
        LineLevelTile& tile = Tiles[i];
        const LineLevel* l = lineLevel(pack_, static_cast<int>(i));
        setShown(tile.object, l != nullptr);
        if (!l) continue;
        const LineLevelRecord r = lineRecord(*l, pack_);
        // The level's own number, not the index: if the first record of the player's file is left
        // out, the first tile can show 2.
        setText(tile.number, std::to_string(l->number));
        // A solved board shows its lines; an open one only its dots.
        if (UIImage* img = tile.picture.get())
            img->picture = lineBoardPicture(r.solved ? l->solved : l->puzzle, kTilePixels);
        if (UIImage* img = tile.solvedMark.get()) img->setEnabled(r.solved);
        if (UIImage* img = tile.perfectMark.get()) img->setEnabled(r.perfect);
    }
    tilesPack_ = pack_;
}

void LineModeScreen::refreshNote() {
    std::string note;
    bool help = false;
    // Tested first, so no reasons are listed from a check that is still going on.
    if (pack_ == kOwnBoardsPack && ownReader_.checking()) {
        note = checkingText();
    } else if (pack_ == kOwnBoardsPack) {
        const OwnBoards& boards = ownBoards();
        help = boards.boards.empty();
        if (help) note = extra(wording::Extra::LineNoBoardsHelp);
        if (const int out = leftOutCount(boards); out > 0) {
            if (!note.empty()) note += "\n";
            note += wording::fillIn(extra(wording::Extra::LineLeftOut), {std::to_string(out)});
            // Counts the reason lines against kNoteReasons. With a file too large, five boards
            // left out and two unread records, `out` is 8: one line for the file and three for
            // boards reach the limit of 4, the unread line is skipped, and the closing line says 4
            // more.
            int shown = 0;
            if (boards.tooLarge) {
                // The shift by 20 turns bytes into whole mebibytes.
                note += "\n" + wording::fillIn(extra(wording::Extra::LineOutTooLarge),
                                               {std::to_string(kMaxOwnBoardsFileBytes >> 20)});
                ++shown;
            }
            for (const OwnBoardLeftOut& o : boards.leftOut) {
                if (shown == kNoteReasons) break;
                note += "\n" + reasonText(o);
                ++shown;
            }
            if (shown < kNoteReasons && boards.unreadRecords > 0) {
                note += "\n" + counted(wording::Extra::LineOutUnread, boards.unreadRecords,
                                       {std::to_string(kMaxOwnRecords)});
                ++shown;
            }
            if (out > shown)
                note += "\n" + wording::fillIn(extra(wording::Extra::MoreInLog), {std::to_string(out - shown)});
        }
    }
    setText(LevelNote, note);
    // Room for the lines (the help wraps over about three); the text shrinks should it need more.
    int lines = note.empty() ? 0 : 1;
    for (char c : note) lines += c == '\n';
    if (help) lines += 2;
    noteHeight_ = lines == 0 ? 0 : 40 + 52 * static_cast<float>(lines);
    if (RectTransform* box = LevelNoteBox.get())
        if (box->object().activeSelf() != (lines > 0)) box->object().setActive(lines > 0);
}

void LineModeScreen::refreshPlay() {
    LinePuzzlePlay* p = player();
    // The callback may come when no level is open; the texts then stay as they are.
    if (!p || !p->playing()) return;
    setText(HeaderTitle, levelTitle(p->pack(), p->number()));
    setText(HeaderCount, packName(p->pack()));
    setText(MovesText, wording::fillIn(extra(wording::Extra::LineMoves),
                                       {std::to_string(p->Moves), std::to_string(p->lines())}));
    // An own board's record is found by the puzzle itself, so it stays with the board when its
    // place in the file changes. The other packs use pack and level index.
    const LineLevelRecord r = p->pack() == kOwnBoardsPack ? ModeProgress::shared().ownBoard(p->puzzle())
                                                          : ModeProgress::shared().line(p->pack(), p->level());
    setText(BestText,
            r.solved ? wording::fillIn(extra(wording::Extra::LineBest), {std::to_string(r.bestMoves)}) : "");
    setLit(UndoButton, p->canUndo() && !p->solved());
    // Hint, previous and next are dimmed under the same conditions that AskHint(), PreviousLevel()
    // and NextLevel() test again, because a dimmed button still takes presses.
    setLit(HintButton, !p->solved() && p->hintLetter() != 0);
    setLit(PreviousButton, p->level() > 0);
    setLit(NextButton, p->level() + 1 < linePackSize(p->pack()));
}

// ---- play --------------------------------------------------------------------------------------------

void LineModeScreen::NextLevel() {
    LinePuzzlePlay* p = player();
    if (!p || !p->playing() || p->level() + 1 >= linePackSize(p->pack())) return;
    Play(p->pack(), p->level() + 1);
}

void LineModeScreen::PreviousLevel() {
    LinePuzzlePlay* p = player();
    if (!p || !p->playing() || p->level() == 0) return;
    Play(p->pack(), p->level() - 1);
}

void LineModeScreen::Undo() {
    if (LinePuzzlePlay* p = player()) p->Undo();
}

void LineModeScreen::Restart() {
    // A replay can start from the solved panel, which would otherwise stay over the fresh board.
    if (SettingsPopup* s = SolvedPanel.get(); s && s->gameObject()->activeSelf()) s->Close();
    if (LinePuzzlePlay* p = player()) p->RestartLevel();
}

int LineModeScreen::diamonds() {
    // Read from the progress record at each call; the screen keeps no balance of its own that
    // could fall behind.
    return puzzle::ProgressKeeper::of(progressPath()).peek().coins;
}

void LineModeScreen::AskHint() {
    LinePuzzlePlay* p = player();
    // No question is asked when there is no line to show, which hintLetter() tells with 0.
    if (!p || !p->playing() || p->solved() || p->hintLetter() == 0) return;
    setText(HintQuestionText,
            counted(wording::Extra::LineHintAsk, hintPrice));
    setText(DiamondCount, std::to_string(diamonds()));
    if (SettingsPopup* q = HintQuestion.get()) q->Open();
}

void LineModeScreen::ConfirmHint() {
    if (SettingsPopup* q = HintQuestion.get()) q->Close();
    LinePuzzlePlay* p = player();
    // Tested again before paying, so no diamonds are taken for a hint that could show nothing.
    if (!p || !p->playing() || p->solved() || p->hintLetter() == 0) return;
    // The diamonds are the box puzzle's, kept in its save file under its rules.
    puzzle::ProgressKeeper& keeper = puzzle::ProgressKeeper::of(progressPath());
    // The whole record is loaded and written back with only the coins changed, so the box puzzle's
    // other values are kept.
    puzzle::ProgressValues values = keeper.load().values;
    // Holding exactly the price is enough: 1 coin at a price of 1 passes and leaves 0.
    if (values.coins < hintPrice) {
        if (SettingsPopup* n = NoDiamonds.get()) n->Open();
        return;
    }
    values.coins -= hintPrice;
    std::string error;
    // The payment is saved before the line is drawn. A save that fails is logged, and the hint is
    // still given.
    if (keeper.save(values, &error) == puzzle::ProgressKeeper::SaveOutcome::Failed)
        log::error("Progress record \"" + progressPath() + "\" could not be saved: " + error);
    p->Hint();
}

void LineModeScreen::solved() {
    LinePuzzlePlay* p = player();
    if (!p) return;
    // Brings the move count, the best result and the button states up to date behind the panel
    // before it opens.
    refreshPlay();
    const bool perfect = p->perfect();
    setText(SolvedHeading, extra(perfect ? wording::Extra::LinePerfect : wording::Extra::LineSolved));
    setText(SolvedLine, counted(wording::Extra::LineSolvedIn, p->Moves));
    if (UIImage* star = SolvedStar.get()) star->setEnabled(perfect);
    if (SettingsPopup* s = SolvedPanel.get()) s->Open();
}

void LineModeScreen::Continue() {
    LinePuzzlePlay* p = player();
    if (!p || !p->playing()) return;
    const int size = linePackSize(p->pack());
    if (p->level() + 1 < size) {
        // The solved panel needs no closing here: NextLevel() goes through Play() to showPage(),
        // which closes it.
        NextLevel();
        return;
    }
    // After the pack's last level: the pack complete page, not the level again.
    const int solvedLevels = linePackSolved(p->pack());
    // The last level can be reached with others still open. With 28 of 30 solved the heading
    // speaks of the pack's end, and only 30 of 30 makes it done.
    const std::string heading =
        extra(solvedLevels == size ? wording::Extra::LinePackDone : wording::Extra::LinePackEnd);
    setText(HeaderTitle, packName(p->pack()));
    setText(HeaderCount, "");
    setText(PackDoneHeading, heading);
    setText(PackDoneInfo,
            counted(wording::Extra::LinePackDoneInfo, solvedLevels, {std::to_string(size)}));
    // The same limit as in NextPack(), so the button appears just when a press on it would lead
    // somewhere.
    setShown(NextPackButton, p->pack() + 1 < kLinePacks);
    // Comes last because showPage() closes the level, while the lines above still ask the player
    // for its pack.
    showPage(Page::PackDone);
}

void LineModeScreen::NextPack() {
    if (pack_ + 1 < kLinePacks) ShowLevels(pack_ + 1);
}

// ---- keys --------------------------------------------------------------------------------------------

bool LineModeScreen::anyPopupOpen() const {
    // The same three panels as in showPage(). A new panel has to join both lists, or the play keys
    // would work beneath it and it would outlive a change of page.
    for (const Ref<SettingsPopup>* popup : {&SolvedPanel, &HintQuestion, &NoDiamonds})
        if (SettingsPopup* s = popup->get(); s && s->gameObject()->activeSelf()) return true;
    return false;
}

void LineModeScreen::onFrame() {
    if (ownReader_.checking()) {
        // Polled before the keys are read, so a key pressed in this frame acts on the newest list.
        const bool ended = ownReader_.poll();
        boardsProgress(ended);
    }
    const bool back = Input::getKeyDown(Key::Escape) || Input::getKeyDown(Key::Backspace);
    if (back) {
        // The open panel first, then one page.
        if (SettingsPopup* q = HintQuestion.get(); q && q->gameObject()->activeSelf()) {
            q->Close();
        } else if (SettingsPopup* n = NoDiamonds.get(); n && n->gameObject()->activeSelf()) {
            n->Close();
        } else if (SettingsPopup* s = SolvedPanel.get(); s && s->gameObject()->activeSelf()) {
            s->Close();
            // Leaving the solved panel also leaves the finished board, while closing the other two
            // panels returns to it.
            ShowLevels(pack_);
        } else {
            Back();
        }
        // One press does one step: the page just opened must not read other keys of the same
        // frame.
        return;
    }
    if (page_ == Page::Packs || page_ == Page::Levels) {
        chooseByKeys();
        return;
    }
    if (page_ != Page::Play) return;
    if (anyPopupOpen()) {
        // Enter gives the open panel's main answer: pay for the hint, go on to the next level, or
        // close the notice.
        if (Input::getKeyDown(Key::Enter)) {
            if (SettingsPopup* q = HintQuestion.get(); q && q->gameObject()->activeSelf())
                ConfirmHint();
            else if (SettingsPopup* s = SolvedPanel.get(); s && s->gameObject()->activeSelf())
                Continue();
            else if (SettingsPopup* n = NoDiamonds.get())
                n->Close();
        }
        // While a panel is open, undo, restart, hint and level keys do not reach the board under
        // it.
        return;
    }
    if (Input::getKeyDown(Key::Z) || Input::getKeyDown(Key::U)) Undo();
    if (Input::getKeyDown(Key::R)) Restart();
    if (Input::getKeyDown(Key::H)) AskHint();
    if (Input::getKeyDown(Key::Right)) NextLevel();
    if (Input::getKeyDown(Key::Left)) PreviousLevel();
}

void LineModeScreen::chooseByKeys() {
    // A second placing after a move. The press sets 2, the next frame makes it 1, and the one
    // after reaches 0 and measures the tile again, when the scroll has had time to take effect.
    if (ensureVisible_ > 0 && --ensureVisible_ == 0) placeRing();
    int d = 0;
    const int count = page_ == Page::Packs ? kLineCards : linePackSize(pack_);
    if (count <= 0) return;
    const auto* grid = LevelGrid ? LevelGrid->object().getComponent<UIGridLayout>() : nullptr;
    // Up and Down move by a whole row, so this has to match layout(): the packs use the same
    // portrait() test and three columns, and the chooser reads the column count layout() stored in
    // the grid.
    const int columns = page_ == Page::Packs ? (ScreenShape::current().portrait() ? 1 : 3)
                                             : (grid && grid->columns > 0 ? grid->columns : 1);
    if (Input::getKeyDown(Key::Right)) d = 1;
    if (Input::getKeyDown(Key::Left)) d = -1;
    if (Input::getKeyDown(Key::Down)) d = columns;
    if (Input::getKeyDown(Key::Up)) d = -columns;
    const bool enter = Input::getKeyDown(Key::Enter);
    if (!d && !enter) return;
    if (!ringShown_) {
        // The first press shows the ring where it stands.
        ringShown_ = true;
    } else if (d) {
        // Clamped, not wrapped. With 7 tiles in 3 columns, Down from index 5 aims at 8 and lands
        // on 6, the last tile.
        choice_ = std::clamp(choice_ + d, 0, count - 1);
    } else if (enter) {
        if (page_ == Page::Packs)
            ShowLevels(choice_);
        else
            Play(pack_, choice_);
        return;
    }
    placeRing();
    if (page_ == Page::Levels) ensureVisible_ = 2;
}

void LineModeScreen::placeRing() {
    SceneObject* ring = Ring.get();
    SceneObject* target = nullptr;
    if (page_ == Page::Packs && choice_ >= 0 && choice_ < kLineCards)
        if (RectTransform* c = Packs[static_cast<size_t>(choice_)].card.get()) target = &c->object();
    if (page_ == Page::Levels && choice_ >= 0 && static_cast<size_t>(choice_) < Tiles.size())
        target = Tiles[static_cast<size_t>(choice_)].object.get();
    if (!ring || !target) return;
    // As a child of its target the ring moves along when the tiles scroll or the layout changes.
    ring->setParent(target, false);
    ring->setActive(true);
    // The chooser scrolls just enough that the ringed tile lies inside its view.
    RectTransform* view = LevelScroll.get();
    auto* scroll = view ? view->object().getComponent<UIScrollRect>() : nullptr;
    if (page_ != Page::Levels || !scroll) return;
    // The rectangles read next must reflect the present layout, not the one before the latest
    // change.
    RectTransform::layoutAll();
    const Rect v = view->screenRect();
    const Rect t = target->getComponent<RectTransform>()->screenRect();
    // A tile without height cannot be measured, and the next line would divide by zero.
    if (t.height <= 0) return;
    // Screen distances are in pixels, but scrolling takes canvas units. A tile 135 pixels high
    // gives 270 / 135 = 2, so a tile 30 pixels beyond the edge is scrolled by 60 units.
    const float unitsPerPixel = kTileHigh / t.height;
    if (t.y < v.y)
        scroll->scrollBy(Vec2(0, (v.y - t.y) * unitsPerPixel));
    else if (t.yMax() > v.yMax())
        scroll->scrollBy(Vec2(0, -(t.yMax() - v.yMax()) * unitsPerPixel));
}

// ---- layout ------------------------------------------------------------------------------------------

void LineModeScreen::layout() {
    RectTransform* header = Header.get();
    SceneObject* canvasObject = header ? &header->object() : nullptr;
    while (canvasObject && canvasObject->parent()) canvasObject = canvasObject->parent();
    Canvas* canvas = canvasObject ? canvasObject->getComponent<Canvas>() : nullptr;
    if (!canvas) return;
    const ScreenShape shape = ScreenShape::current();
    // Strictly taller than wide. The pack cards ask shape.portrait() instead, so a square screen
    // gets the wide canvas with the cards in a column.
    const bool portrait = shape.aspect() < 1.0f;
    canvas->referenceResolution = portrait ? Vec2(1080, 1920) : Vec2(1920, 1080);
    canvas->matchWidthOrHeight = 0.5f;
    // Read after the reference size is set, since the factor depends on it. At a factor of 2, a
    // screen 3840 pixels wide counts as 1920 units.
    const float k = canvas->scaleFactor();
    if (k <= 0) return;
    const float w = shape.width / k, h = shape.height / k;
    const float m = std::max(24.0f, shape.safeMargin() / k);
    header->set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, kHeaderHeight});

    // Pack cards: a column on an upright or square screen, three over three on a wide one.
    float top = kHeaderHeight + 20;
    constexpr int cards = kLineCards;
    if (shape.portrait()) {
        const float gap = 24;
        // The cards shrink to fit, up to 260 units. With six cards, h = 1920 and m = 24 there
        // would be room for 264, so 260 is used; the 26 units left over are halved and `top` moves
        // from 190 to 203.
        const float cardH = std::min(260.0f, (h - top - m - (cards - 1) * gap) / cards);
        top += std::max(0.0f, (h - top - m - (cards * cardH + (cards - 1) * gap)) / 2);
        const float cardW = std::min(900.0f, w - 2 * m);
        for (int k2 = 0; k2 < cards; ++k2)
            if (RectTransform* c = Packs[static_cast<size_t>(k2)].card.get())
                c->set({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -(top + static_cast<float>(k2) * (cardH + gap))},
                       {cardW, cardH});
    } else {
        // For w = 1920, h = 1080 and m = 24 the cards are 560 by 300. Their centres lie at -590, 0
        // and 590, and `top` moves from 190 to 303 to centre both rows.
        const float cardW = std::min(560.0f, (w - 2 * m - 2 * 30) / 3);
        const float cardH = std::min(300.0f, (h - top - m - 40) / 2);
        top += std::max(0.0f, (h - top - m - (2 * cardH + 40)) / 2);
        for (int k2 = 0; k2 < cards; ++k2) {
            const int row = k2 / 3, col = k2 % 3;
            if (RectTransform* c = Packs[static_cast<size_t>(k2)].card.get())
                c->set({0.5f, 1}, {0.5f, 1}, {0.5f, 1},
                       {(static_cast<float>(col) - 1) * (cardW + 30), -(top + static_cast<float>(row) * (cardH + 40))},
                       {cardW, cardH});
        }
    }

    // The chooser: as many columns as the width holds, under the note of "My boards" when it has one.
    const int columns = std::max(1, static_cast<int>((w - 2 * m + kTileGap) / (kTile + kTileGap)));
    const int levels = std::max(0, std::min(linePackSize(pack_), static_cast<int>(Tiles.size())));
    // Rounded up, so a partly filled row counts: 30 levels in 7 columns need 5 rows.
    const int rows = (levels + columns - 1) / columns;
    const float gridW = static_cast<float>(columns) * (kTile + kTileGap) - kTileGap;
    const float gridH = static_cast<float>(rows) * (kTileHigh + kTileGap) + kTileGap;
    // Capped so the scroll view below never gets a negative height: at the cap, with m = 24, it
    // still has 2 units.
    const float note = std::min(noteHeight_, std::max(0.0f, h - kHeaderHeight - m));
    if (RectTransform* box = LevelNoteBox.get())
        box->set({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -(kHeaderHeight + 10)},
                 {gridW, std::max(0.0f, note - 10)});
    // Anchored to both the bottom and the top, so the negative height is what is taken off the
    // full height for the header, the note and the margins.
    if (RectTransform* view = LevelScroll.get())
        view->set({0.5f, 0}, {0.5f, 1}, {0.5f, 0}, {0, m / 2},
                  {gridW + 20, -(kHeaderHeight + m / 2 + 10 + note)});
    if (RectTransform* grid = LevelGrid.get()) {
        grid->sizeDelta = Vec2(gridW, gridH);
        grid->anchoredPosition.x = 0;
        if (auto* g = grid->object().getComponent<UIGridLayout>()) g->columns = columns;
    }

    // Play: the counters and the buttons above and below the board upright, beside it on a wide screen.
    RectTransform* info = PlayInfo.get();
    RectTransform* buttons = PlayButtons.get();
    RectTransform* help = PlayHelp.get();
    if (!info || !buttons || !help) return;
    const auto children = buttons->object().children();
    const int n = static_cast<int>(children.size());
    // The part of the page left for the board, in canvas units from the lower left corner. The
    // branches below narrow it by the controls they place.
    float boardX0 = m, boardX1 = w - m, boardY0 = 0, boardY1 = h - kHeaderHeight;
    if (portrait) {
        info->set({0, 1}, {1, 1}, {0.5f, 1}, {0, -kHeaderHeight}, {-2 * m, 140});
        // The buttons share the width and shrink below kButton when there are many. Five at w =
        // 1080 and m = 24 would have 185 units and stay at 150.
        const float size =
            std::min(kButton, (w - 2 * m - static_cast<float>(n - 1) * kButtonGap) / static_cast<float>(n));
        buttons->set({0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, m},
                     {static_cast<float>(n) * (size + kButtonGap), size});
        // Every button sits in the middle of a slot of size + gap. At 150 + 26 the centres are at
        // 88, 264 and so on, which leaves half a gap at both ends.
        for (int i = 0; i < n; ++i)
            if (auto* rt = children[static_cast<size_t>(i)]->getComponent<RectTransform>())
                rt->set({0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f},
                        {(static_cast<float>(i) + 0.5f) * (size + kButtonGap), 0}, {size, size});
        help->set({0, 0}, {1, 0}, {0.5f, 0}, {0, m + size + 16}, {-2 * m, 70});
        // Stacks the margin, button row and help line with their spaces: with m = 24 and buttons
        // of 150, the board begins at 276.
        boardY0 = m + size + 16 + 70 + 16;
        boardY1 = h - kHeaderHeight - 140 - 10;
    } else {
        info->set({0, 1}, {0, 1}, {0, 1}, {m, -(kHeaderHeight + 20)}, {380, 220});
        const float size =
            std::min(kButton, (h - kHeaderHeight - 2 * m - static_cast<float>(n - 1) * kButtonGap) /
                                  static_cast<float>(n));
        buttons->set({1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-m, -kHeaderHeight / 2},
                     {size, static_cast<float>(n) * (size + kButtonGap)});
        for (int i = 0; i < n; ++i)
            if (auto* rt = children[static_cast<size_t>(i)]->getComponent<RectTransform>())
                rt->set({0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f},
                        {0, -(static_cast<float>(i) + 0.5f) * (size + kButtonGap)}, {size, size});
        // Shortened equally on both sides, so the line stays centred and still clears the button
        // column on the right.
        help->set({0, 0}, {1, 0}, {0.5f, 0}, {0, m / 2}, {-2 * (size + 2 * m), 60});
        // The counters' 380 units and a space of 20 are kept free on the left; on the right it is
        // the button column and 30 more.
        boardX0 = m + 400;
        boardX1 = w - m - size - 30;
        boardY0 = m / 2 + 60 + 10;
        boardY1 = h - kHeaderHeight - 20;
    }
    if (LinePuzzlePlay* p = player()) {
        // Given as shares of the screen, so the player needs no canvas units: 276 to 1600 of 1920
        // becomes about 0.14 to 0.83. The area has to be set before fitCamera() uses it.
        p->boardArea = {boardX0 / w, boardY0 / h, boardX1 / w, boardY1 / h};
        p->fitCamera();
    }
    // Moved down by half the header's height, which centres the box in the space beneath the
    // header.
    if (RectTransform* box = PackDoneBox.get())
        box->set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -kHeaderHeight / 2},
                 {std::min(900.0f, w - 2 * m), std::min(620.0f, h - kHeaderHeight - 2 * m)});
}

}  // namespace cw::modes
