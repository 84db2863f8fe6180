#include "modes/LinePuzzlePlay.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

#include "Engine.h"
#include "Log.h"
#include "Scene.h"
#include "audio/AudioSource.h"
#include "frontend/Settings.h"
#include "linepuzzle/LineTouch.h"
#include "modes/LinePacks.h"
#include "modes/ModeProgress.h"
#include "modes/OwnBoards.h"

namespace cw::modes {

using namespace linepuzzle;

Ref<LinePuzzlePlay> LinePuzzlePlay::control;

namespace {

// The wave over a solved board: each cell swells for this long, one diagonal after the other.
constexpr double kWaveCell = 0.32, kWaveStep = 0.045, kWaveSwell = 0.16;

bool sameSegment(const LineSegment& a, const LineSegment& b) {
    return a.from == b.from && a.to == b.to && a.letter == b.letter;
}

}  // namespace

void LinePuzzlePlay::onCreate() {
    claimInstance(control, this);
}

// ---- the level ---------------------------------------------------------------------------------------

bool LinePuzzlePlay::startLevel(int pack, int level) {
    const LineLevel* l = lineLevel(pack, level);
    if (!l) return false;
    std::vector<std::string> rows;
    for (int r = 0; r < l->dimension; ++r)
        rows.push_back(l->puzzle.substr(static_cast<size_t>(r * l->dimension), static_cast<size_t>(l->dimension)));
    placeBoard(rows);
    pack_ = pack;
    level_ = level;
    lines_ = l->lines;
    number_ = l->number;
    puzzle_ = l->puzzle;
    solution_ = l->solved;
    undo_.clear();
    solved_ = false;
    stroke_ = false;
    waving_ = false;
    playing_ = true;
    if (onChanged) onChanged();
    return true;
}

void LinePuzzlePlay::closeLevel() {
    clearBoard();
    GameData.clear();
    Dimension = 0;
    playing_ = false;
    stroke_ = false;
    waving_ = false;
    undo_.clear();
}

void LinePuzzlePlay::RestartLevel() {
    if (!playing_) return;
    startLevel(pack_, level_);
}

LinePuzzlePlay::Snapshot LinePuzzlePlay::snapshot() const {
    Snapshot s;
    s.cells = GameData;
    s.segments = segments().all();
    s.moves = Moves;
    s.joined = const_cast<LinePuzzlePlay*>(this)->checkLineCompleted();
    return s;
}

bool LinePuzzlePlay::sameBoard(const Snapshot& s) const {
    if (s.cells != GameData || s.segments.size() != segments().size()) return false;
    // Segments of the same board may have been made again (a cut given back): compare them as a set.
    for (const LineSegment& a : s.segments)
        if (!std::any_of(segments().all().begin(), segments().all().end(),
                         [&](const LineSegment& b) { return sameSegment(a, b); }))
            return false;
    return true;
}

bool LinePuzzlePlay::Undo() {
    if (!playing_ || solved_ || undo_.empty() || stroke_) return false;
    const Snapshot s = undo_.back();
    undo_.pop_back();
    showBoard(s.cells, s.segments);
    Moves = s.moves;
    if (onChanged) onChanged();
    return true;
}

// ---- strokes -----------------------------------------------------------------------------------------

std::vector<LineSegment> LinePuzzlePlay::chainOf(char16_t letter, const std::vector<LineSegment>& segments) const {
    std::vector<LineSegment> mine;
    for (const LineSegment& s : segments)
        if (s.letter == toUpperLetter(letter)) mine.push_back(s);
    std::vector<LineSegment> chain;
    // The chain starts at the cell that no segment of the letter enters.
    for (const LineSegment& s : mine)
        if (std::none_of(mine.begin(), mine.end(), [&](const LineSegment& t) { return t.to == s.from; })) {
            int32_t at = s.from;
            for (size_t guard = 0; guard <= mine.size(); ++guard) {
                auto next = std::find_if(mine.begin(), mine.end(), [&](const LineSegment& t) { return t.from == at; });
                if (next == mine.end()) break;
                chain.push_back(*next);
                at = next->to;
            }
            break;
        }
    return chain;
}

int32_t LinePuzzlePlay::head() const {
    if (endObject) return endNumber;
    if (startObject) return startNumber;
    return -1;
}

void LinePuzzlePlay::touchPressed(SceneObject* hit) {
    int32_t n = 0;
    if (!playing_ || solved_ || !cellOf(hit, n) || n < 0 || static_cast<size_t>(n) >= GameData.size()) return;
    const char16_t c = GameData[static_cast<size_t>(n)];
    // A stroke begins on an endpoint or on a line; a press on an empty cell draws nothing.
    if (c == kEmpty) return;
    stroke_ = true;
    pressCell_ = n;
    strokeStart_ = snapshot();
    // A press on an endpoint takes its letter's line off, one on a line cuts it back to the pressed
    // cell: either way the letter keeps at most one path, from one endpoint.
    pressStep(hit);
    // The stroke holds on to the pressed cell at once, so a pointer that jumps away still draws from it.
    moveStep(hit);
    if (onChanged) onChanged();
}

void LinePuzzlePlay::stepInto(int32_t cell) {
    SceneObject* target = cellObject(cell);
    if (!target) return;
    const int32_t from = head();
    // At its far endpoint the line is joined: only a step back along it takes it off again.
    if (from >= 0 && from != pressCell_ && isUpperLetter(GameData[static_cast<size_t>(from)])) {
        const LineList lines = getLines(from);
        const bool back = lines && std::any_of(lines->begin(), lines->end(), [&](const LineSegment& s) {
                              return s.to == from && s.from == cell;
                          });
        if (!back) return;
    }
    moveStep(target);
    giveBackCutLines();
}

void LinePuzzlePlay::touchMoved(SceneObject* hit) {
    int32_t t = 0;
    if (!stroke_ || !cellOf(hit, t) || Dimension <= 0) return;
    int32_t at = head();
    if (at < 0 || at == t) return;
    // Walk the cells between the last one and the pointer's, one neighbour at a time, along the
    // longer way first, so a pointer that jumps draws the same line as one that glides.
    int32_t r = at / Dimension, c = at % Dimension;
    const int32_t tr = t / Dimension, tc = t % Dimension;
    for (int guard = 0; (r != tr || c != tc) && guard < 4 * Dimension; ++guard) {
        const int32_t dr = tr - r, dc = tc - c;
        if (std::abs(dc) >= std::abs(dr))
            c += dc > 0 ? 1 : -1;
        else
            r += dr > 0 ? 1 : -1;
        const int32_t before = head();
        stepInto(r * Dimension + c);
        // A refused step (another line's endpoint) ends the walk: the line waits where it is.
        if (head() == before) break;
    }
    if (onChanged) onChanged();
}

void LinePuzzlePlay::giveBackCutLines() {
    const char16_t drawing = toUpperLetter(startValue);
    std::set<char16_t> letters;
    for (const LineSegment& s : strokeStart_.segments) letters.insert(s.letter);
    for (char16_t letter : letters) {
        if (letter == drawing) continue;
        // The line as it stood when the stroke began, back as far as the drawing line lets it.
        for (const LineSegment& s : chainOf(letter, strokeStart_.segments)) {
            const char16_t there = GameData[static_cast<size_t>(s.to)];
            if (there != kEmpty && toUpperLetter(there) != letter) break;
            const auto& now = segments().all();
            if (std::none_of(now.begin(), now.end(), [&](const LineSegment& t) { return sameSegment(s, t); }))
                addSegment(s.from, s.to, letter);
            if (there == kEmpty) GameData[static_cast<size_t>(s.to)] = toLowerLetter(letter);
        }
    }
}

void LinePuzzlePlay::touchReleased() {
    if (!stroke_) return;
    stroke_ = false;
    releaseStep();
    if (sameBoard(strokeStart_)) {
        // A click or a drag that changed nothing is no move.
        Moves = strokeStart_.moves;
    } else {
        undo_.push_back(strokeStart_);
    }
    afterChange(strokeStart_);
}

void LinePuzzlePlay::afterChange(const Snapshot& before) {
    const Completion c = rules().completion();
    if (c.solved() && !GameData.empty()) {
        finishSolve();
    } else if (c.joined > before.joined) {
        playSound(JoinSound);
    }
    if (onChanged) onChanged();
}

void LinePuzzlePlay::finishSolve() {
    solved_ = true;
    // An own board's record goes by its dots, read when it was put on the board.
    if (pack_ == kOwnBoardsPack)
        ModeProgress::shared().recordOwnBoard(puzzle_, Moves, lines_);
    else
        ModeProgress::shared().recordLine(pack_, level_, Moves, lines_);
    playSound(SolvedSound);
    solvedAt_ = Time::time();
    waving_ = true;
}

void LinePuzzlePlay::playSound(const Ref<AudioSource>& sound) const {
    if (AudioSource* s = sound.get())
        if (!Settings::control || Settings::control->IsSoundEnable) s->play();
}

// ---- the hint ----------------------------------------------------------------------------------------

char16_t LinePuzzlePlay::hintLetter() {
    if (!playing_ || solved_) return 0;
    for (const std::vector<int32_t>& path : solvedPaths(solution_)) {
        if (path.empty()) continue;
        const char16_t letter = toUpperLetter(static_cast<unsigned char>(solution_[static_cast<size_t>(path.front())]));
        const std::vector<LineSegment> chain = chainOf(letter, segments().all());
        // Right: the line runs the solution's path, from either end.
        bool right = chain.size() + 1 == path.size();
        for (size_t i = 0; right && i < chain.size(); ++i) {
            const bool forward = chain[i].from == path[i] && chain[i].to == path[i + 1];
            const size_t j = path.size() - 1 - i;
            const bool backward = chain[i].from == path[j] && chain[i].to == path[j - 1];
            right = forward || backward;
        }
        if (!right) return letter;
    }
    return 0;
}

bool LinePuzzlePlay::Hint() {
    const char16_t letter = hintLetter();
    if (!letter || stroke_) return false;
    std::vector<int32_t> path;
    for (const std::vector<int32_t>& p : solvedPaths(solution_))
        if (!p.empty() && toUpperLetter(static_cast<unsigned char>(solution_[static_cast<size_t>(p.front())])) == letter)
            path = p;
    if (path.size() < 2) return false;
    const Snapshot before = snapshot();
    runLineStep([&] {
        DeleteAllLine(getLines(path.front()));
        // A line in the way loses the cell and what lies beyond it, as a drawing stroke would cut it.
        for (size_t i = 1; i + 1 < path.size(); ++i) {
            const int32_t cell = path[i];
            const char16_t c = GameData[static_cast<size_t>(cell)];
            if (isLowerLetter(c) && toUpperLetter(c) != letter) {
                DeleteLine(cell, getLines(cell));
                DeletePreviousLine(cell);
            }
        }
    });
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        addSegment(path[i], path[i + 1], letter);
        if (!isUpperLetter(GameData[static_cast<size_t>(path[i + 1])]))
            GameData[static_cast<size_t>(path[i + 1])] = toLowerLetter(letter);
    }
    // The hinted line counts as a stroke of its own.
    ++Moves;
    undo_.push_back(before);
    afterChange(before);
    return true;
}

// ---- every frame -------------------------------------------------------------------------------------

void LinePuzzlePlay::onFrame() {
    if (control.get() != this || !playing_ || solved_) return;
    playFrame();
}

void LinePuzzlePlay::onLateFrame() {
    refitOnResize();
    if (!waving_) return;
    const double t = Time::time() - solvedAt_;
    bool done = true;
    for (int32_t n = 0; n < static_cast<int32_t>(GameData.size()); ++n) {
        SceneObject* square = cellObject(n);
        if (!square) continue;
        const double phase = (t - kWaveStep * static_cast<double>(n / Dimension + n % Dimension)) / kWaveCell;
        float swell = 1;
        if (phase < 1) done = false;
        if (phase > 0 && phase < 1) swell = 1 + static_cast<float>(kWaveSwell * std::sin(phase * 3.14159265));
        square->localScale = Vec3(swell, swell, 1);
    }
    if (!done) return;
    waving_ = false;
    if (onSolved) onSolved();
}

}  // namespace cw::modes
