/*
 * Turns a press, moves and a release into changes of two linked records: the letters in GameData
 * (upper case for endpoints, lower case for path cells) and the directed segments in lines_. A
 * press cuts back what was drawn, each move shifts the start and end cells along and draws between
 * them, and the release counts the move and tests for completion. Drag state lives in f_ between
 * steps, and host_ is told of each change. A broken precondition throws StepStopped; LinePlay runs
 * the same steps without a scene and turns that into a false result.
 */
#include "linepuzzle/LineRules.h"

#include <cctype>

namespace cw::linepuzzle {

// ---- lookups -----------------------------------------------------------------------------------------

char16_t LineRules::cell(int32_t n) const {
    // The negative test must come before the cast, which would turn -1 into a huge index. Code
    // that writes to GameData reads the same cell through here first or gets its index from a
    // checked step.
    if (n < 0 || static_cast<size_t>(n) >= f_.GameData.size())
        throw StepStopped("Cell " + std::to_string(n) + " is not on the board");
    return f_.GameData[static_cast<size_t>(n)];
}

// A cell without a line letter gives nullopt, which is not the same as a letter with no segments
// yet: need() stops the step on the first and accepts the second.
LineList LineRules::getLines(int32_t Position) const {
    const char16_t c = cell(Position);
    if (!hasColour(c)) return std::nullopt;
    return lines_.ofLetter(c);
}

const std::vector<LineSegment>& LineRules::need(const LineList& Lines, int32_t cellForMessage) const {
    if (!Lines) throw StepStopped("No line letter in cell " + std::to_string(cellForMessage));
    return *Lines;
}

bool LineRules::checkConnected(int32_t V1, int32_t V2) const {
    return cellsConnected(V1, V2, f_.Dimension);
}

// ---- following a line ------------------------------------------------------------------------------

bool LineRules::follow(int32_t OriginalPosition, int32_t CurrentPosition, const LineList& Lines,
                       bool looseFirst) const {
    // Walks the live segments from CurrentPosition until it meets a cell with exactly the
    // character of OriginalPosition. With A at 0 and 3 and segments 0>1, 1>2, 2>3, the cells 1 and
    // 2 hold "a" and are passed over, and 3 gives true. A chain that ends earlier gives false.
    const auto& list = need(Lines, CurrentPosition);
    // A chain has no cycle, so it ends within as many steps as it has segments.
    for (size_t steps = 0; steps <= list.size(); ++steps) {
        const LineSegment* next = nullptr;
        for (const auto& s : list)
            if (s.from == CurrentPosition && lines_.alive(s.id)) {
                next = &s;
                break;
            }
        if (!next) return false;
        const int32_t t = next->to;
        const bool same = cell(t) == cell(OriginalPosition);
        // Coming back to the origin itself is no join, except on the very first step when
        // looseFirst is set.
        if (same && (t != OriginalPosition || (looseFirst && steps == 0))) return true;
        if (t == OriginalPosition) return false;
        CurrentPosition = t;
    }
    return false;
}

bool LineRules::checkConnect(int32_t OriginalPosition, int32_t CurrentPosition, const LineList& Lines) const {
    return follow(OriginalPosition, CurrentPosition, Lines, false);
}

bool LineRules::checkMove(int32_t OriginalPosition, int32_t CurrentPosition, const LineList& Lines) const {
    return follow(OriginalPosition, CurrentPosition, Lines, true);
}

// ---- removing --------------------------------------------------------------------------------------

void LineRules::removeSegment(const LineSegment& s) {
    // The copy keeps the segment's cells readable for the host after removal, as s may refer to
    // the entry being removed.
    const LineSegment copy = s;
    lines_.remove(copy.id);
    host_.segmentRemoved(copy);
}

// Clears the path cells at both ends of each segment and leaves the endpoints standing. The list
// may still name segments that are already gone, so each is checked with alive() first.
void LineRules::DeleteAllLine(const LineList& Lines) {
    for (const auto& s : need(Lines, -1)) {
        if (!lines_.alive(s.id)) continue;
        if (isLowerLetter(cell(s.from))) f_.GameData[static_cast<size_t>(s.from)] = kEmpty;
        if (isLowerLetter(cell(s.to))) f_.GameData[static_cast<size_t>(s.to)] = kEmpty;
        removeSegment(s);
    }
}

// Removes what lies after StartPosition and keeps that cell and everything before it. For 0>1>2>3,
// starting at 1 removes 1>2 and 2>3 and empties 2 and 3, while 0>1 stays.
void LineRules::DeleteLine(int32_t StartPosition, const LineList& Lines) {
    const auto& list = need(Lines, StartPosition);
    for (size_t steps = 0; steps <= list.size(); ++steps) {
        const LineSegment* next = nullptr;
        for (const auto& s : list)
            if (s.from == StartPosition && lines_.alive(s.id)) {
                next = &s;
                break;
            }
        if (!next) return;
        const int32_t t = next->to;
        if (isLowerLetter(cell(t))) f_.GameData[static_cast<size_t>(t)] = kEmpty;
        removeSegment(*next);
        StartPosition = t;
    }
}

// Removes the segment that enters Position and empties the cell. The lines are fetched first
// because an empty cell no longer tells its letter. The cell is emptied whatever its case, so this
// must be called for path cells only; if no segment enters, nothing changes.
void LineRules::DeletePreviousLine(int32_t Position) {
    const LineList Lines = getLines(Position);
    for (const auto& s : need(Lines, Position))
        if (s.to == Position && lines_.alive(s.id)) {
            f_.GameData[static_cast<size_t>(Position)] = kEmpty;
            removeSegment(s);
            return;
        }
}

// ---- drawing ---------------------------------------------------------------------------------------

bool LineRules::CheckIfStartObjectEnds(int32_t startCell, int32_t startNumber, int32_t OriginalNumber) const {
    // True when the line has arrived at an endpoint other than the one the drag began on, so it is
    // finished.
    const LineList Lines = getLines(startCell);
    bool enters = false;
    for (const auto& s : need(Lines, startCell))
        if (s.to == startCell) {
            enters = true;
            break;
        }
    return enters && isUpperLetter(cell(startNumber)) && startNumber != OriginalNumber;
}

bool LineRules::CheckIfLoop(int32_t endCell) const {
    const LineList Lines = getLines(endCell);
    for (const auto& s : need(Lines, endCell))
        if (s.from == endCell) return true;
    return false;
}

// Tries the cases in a fixed order: a step back, a segment that already exists, a loop, a finished
// line, and only then a new segment. Cell e must already hold its letter when the step is not a
// step back or a repeat, since the lines are looked up by it.
void LineRules::DrawLine() {
    if (!host_.hasStartObject() || !host_.hasEndObject()) return;
    const int32_t s = f_.startNumber, e = f_.endNumber;
    // Dragging back undoes one segment: with 0>1>2 drawn, moving from 2 to 1 finds 1>2, removes it
    // and empties cell 2.
    if (const LineSegment* back = lines_.find(e, s)) {
        removeSegment(*back);
        if (isLowerLetter(cell(s))) f_.GameData[static_cast<size_t>(s)] = kEmpty;
        f_.isEnd = false;
        return;
    }
    if (lines_.find(s, e)) return;
    const LineList Lines = getLines(e);
    for (const auto& seg : need(Lines, e)) {
        // A segment leaving e means the drag has run into its own line. On a 5 x 5 board with
        // 0>1>6>5 drawn, moving from 5 to 0 finds 0>1, so the line is cut from 0 onwards, cells 1,
        // 6 and 5 become empty and no segment is added.
        if (seg.from == e) {
            f_.isLoop = true;
            break;
        }
        if (seg.to == s && isUpperLetter(cell(f_.startNumber)) && f_.startNumber != f_.OriginalNumber)
            f_.isEnd = true;
    }
    if (f_.isLoop) {
        DeleteLine(e, getLines(e));
        f_.isLoop = false;
        return;
    }
    if (f_.isEnd) return;
    const char16_t letter = toUpperLetter(f_.startValue);
    if (!hasColour(letter) || !host_.hasSegmentTemplate(letter))
        throw StepStopped("No segment template for the letter of cell " + std::to_string(f_.startNumber));
    host_.segmentAdded(lines_.add(s, e, letter));
}

// ---- completion ------------------------------------------------------------------------------------

int32_t LineRules::checkLineCompleted() const {
    // Starts a walk at every endpoint, yet counts a joined pair once: segments point one way, so
    // the walk succeeds from the end where the line begins and finds no way on from the other.
    int32_t joined = 0;
    for (int32_t p = 0; p < static_cast<int32_t>(f_.GameData.size()); ++p)
        if (isUpperLetter(f_.GameData[static_cast<size_t>(p)]) && checkConnect(p, p, getLines(p))) ++joined;
    return joined;
}

Completion LineRules::completion() const {
    Completion c;
    for (char16_t ch : f_.GameData) {
        if (isUpperLetter(ch)) ++c.endpoints;
        if (ch == kEmpty) ++c.empty;
    }
    c.joined = checkLineCompleted();
    return c;
}

std::string LineRules::linesText(const Completion& c, int32_t moves) {
    return "lines:" + std::to_string(c.joined) + "/" + std::to_string(c.pairs()) +
           "     moves: " + std::to_string(moves);
}

// Each cell is followed by a comma, the last one too, and a character outside ASCII is shown as a
// question mark.
std::string LineRules::gameDataText(const std::u16string& cells) {
    std::string out;
    out.reserve(cells.size() * 2);
    for (char16_t c : cells) {
        out.push_back(c < 128 ? static_cast<char>(c) : '?');
        out.push_back(',');
    }
    return out;
}

// ---- the three step handlers -------------------------------------------------------------------------

void LineRules::pressStep(int32_t n) {
    // Pressing an endpoint clears all lines of its letter, while pressing a path cell keeps the
    // line up to that cell so that it can be drawn on from there. An empty cell only records where
    // the press was.
    f_.OriginalNumber = n;
    const char16_t c = cell(n);
    if (isUpperLetter(c))
        DeleteAllLine(getLines(n));
    else if (isLowerLetter(c))
        DeleteLine(n, getLines(n));
}

// While "a" is drawn, an empty cell, "A" and any path letter pass, and "B" is refused. Another
// line's path cell passes because cutOtherLine clears it next.
bool LineRules::refused(char16_t c) const {
    // Another letter's endpoint is a wall.
    return c != kEmpty && c != toUpperLetter(f_.startValue) && !isLowerLetter(c);
}

// The part after n goes first, while n still holds the letter needed for the lookup;
// DeletePreviousLine then empties n. Crossing 10>11>12>13 at 12 leaves only 10>11.
void LineRules::cutOtherLine(char16_t c, int32_t n) {
    if (isLowerLetter(c) && c != toLowerLetter(f_.startValue)) {
        DeleteLine(n, getLines(n));
        DeletePreviousLine(n);
    }
}

// The letter is written before DrawLine, which looks up the lines of the end cell by it. An
// endpoint keeps its upper case, as the joining test depends on it.
void LineRules::markAndDraw(char16_t c, int32_t n) {
    if (!isUpperLetter(c)) f_.GameData[static_cast<size_t>(n)] = toLowerLetter(f_.startValue);
    DrawLine();
}

// The first cell that is not empty becomes the start, a neighbour of it becomes the end, and from
// then on each new neighbour pushes the old end into the start. startValue is set only with the
// first cell, so the whole drag draws in one letter.
void LineRules::moveStep(int32_t n) {
    const char16_t c = cell(n);
    if (c != kEmpty && !host_.hasStartObject()) {
        host_.startObjectIsHit();
        f_.startValue = c;
        f_.startNumber = n;
        return;
    }
    if (host_.hasStartObject() && !host_.hasEndObject() && checkConnected(f_.startNumber, n)) {
        if (refused(c)) return;
        cutOtherLine(c, n);
        host_.endObjectIsHit();
        f_.endNumber = n;
        markAndDraw(c, n);
        return;
    }
    if (host_.hasStartObject() && host_.hasEndObject()) {
        // A cell that is not next to the current end is ignored, and the drag can go on once a
        // connected cell is hit.
        if (!checkConnected(f_.endNumber, n)) return;
        if (refused(c)) return;
        cutOtherLine(c, n);
        host_.startObjectIsEnd();
        // The old end must be taken over before endNumber is overwritten, or the new segment would
        // have the same cell at both ends.
        f_.startNumber = f_.endNumber;
        host_.endObjectIsHit();
        f_.endNumber = n;
        f_.isEnd = CheckIfStartObjectEnds(f_.startNumber, f_.startNumber, f_.OriginalNumber);
        // A finished line may be dragged back but not extended, so n is not marked and DrawLine
        // adds no segment while isEnd is set.
        if (f_.isEnd) {
            DrawLine();
            return;
        }
        markAndDraw(c, n);
    }
}

// Moves counts releases on an endpoint with the line from the pressed cell passing checkMove, not
// cells crossed. It is raised before the completion check so that the text made there shows the
// new total. The flags are reset for the next drag.
void LineRules::releaseStep() {
    if (isUpperLetter(cell(f_.endNumber)) &&
        checkMove(f_.OriginalNumber, f_.OriginalNumber, getLines(f_.endNumber)))
        ++f_.Moves;
    host_.clearDragObjects();
    host_.checkLevelCompleted();
    f_.isLoop = false;
    f_.isEnd = false;
    host_.joinedLinesShown(checkLineCompleted());
}

// ---- a board without a scene -------------------------------------------------------------------------

LinePlay::LinePlay(const std::string& cells) {
    GameData = toCells(cells);
    Dimension = dimensionFor(cells.size());
}

// The board serves both as the drag state and as the host, so calls such as checkLevelCompleted
// come back to this object.
LineRules LinePlay::rules() {
    return LineRules(*this, lines, *this);
}

// A stopped step is not rolled back: changes made before the throw remain. lastStop keeps its
// message through later successful steps, and other exceptions pass through.
template <class F>
bool LinePlay::step(F&& f) {
    try {
        f(rules());
        return true;
    } catch (const StepStopped& e) {
        lastStop = e.what();
        return false;
    }
}

bool LinePlay::press(int32_t cell) {
    hit_ = cell;
    return step([&](LineRules r) { r.pressStep(cell); });
}

bool LinePlay::move(int32_t cell) {
    hit_ = cell;
    return step([&](LineRules r) { r.moveStep(cell); });
}

bool LinePlay::release() {
    return step([&](LineRules r) { r.releaseStep(); });
}

// The pressed cell is also the first move, since that move is what sets the start. move(c) stands
// before ok so that later cells and the release still run after a failure; an empty path does
// nothing and returns true.
bool LinePlay::drag(const std::vector<int32_t>& path) {
    if (path.empty()) return true;
    bool ok = press(path.front());
    for (int32_t c : path) ok = move(c) && ok;
    return release() && ok;
}

// A solved board leaves Linestext as it was, and a board without cells never counts as solved.
void LinePlay::checkLevelCompleted() {
    const Completion c = rules().completion();
    if (c.solved() && !GameData.empty()) {
        ++solvedCount;
        return;
    }
    Linestext = LineRules::linesText(c, Moves);
}

// ---- paths of a solved board -----------------------------------------------------------------------

std::vector<std::vector<int32_t>> solvedPaths(const std::string& solved) {
    // Follows each letter from its first endpoint in reading order to its second, stepping to the
    // one neighbour of the same letter in either case. "ABCabcABC" gives 0,3,6 then 1,4,7 then
    // 2,5,8. The done flags keep the second endpoint from yielding the same path reversed.
    const int32_t d = dimensionFor(solved.size());
    const int32_t n = d * d;
    std::vector<std::vector<int32_t>> out;
    std::vector<bool> done(26, false);
    auto colour = [&](int32_t i) {
        return std::tolower(static_cast<unsigned char>(solved[static_cast<size_t>(i)]));
    };
    for (int32_t i = 0; i < n; ++i) {
        const char ch = solved[static_cast<size_t>(i)];
        if (ch < 'A' || ch > 'Z' || done[ch - 'A']) continue;
        done[ch - 'A'] = true;
        std::vector<int32_t> path{i};
        int32_t prev = -1, cur = i;
        while (true) {
            int32_t next = -1, count = 0;
            for (int32_t q : {cur - d, cur - 1, cur + 1, cur + d}) {
                // cellsConnected rejects cur - 1 and cur + 1 where they would wrap into another
                // row.
                if (q < 0 || q >= n || q == prev || !cellsConnected(cur, q, d) || colour(q) != colour(cur))
                    continue;
                next = q;
                ++count;
            }
            // No way on is a dead end and two ways mean that the line touches itself or branches;
            // either makes the whole result empty, not just this path.
            if (count != 1) return {};
            path.push_back(next);
            prev = cur;
            cur = next;
            if (solved[static_cast<size_t>(cur)] == ch) break;
            if (static_cast<int32_t>(path.size()) > n) return {};
        }
        out.push_back(std::move(path));
    }
    return out;
}

}  // namespace cw::linepuzzle
