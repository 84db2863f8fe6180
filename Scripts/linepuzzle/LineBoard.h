#pragma once
// The line puzzle's board value: D x D cells in row-major order and the drawn segments in the order
// they were made. Pure code: the player, the editors, the solver, the generator and the tools share it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cw::linepuzzle {

// ---- cell characters -------------------------------------------------------------------------------

inline constexpr char16_t kEmpty = u'#';
inline bool isUpperLetter(char16_t c) {
    return c >= u'A' && c <= u'Z';
}
inline bool isLowerLetter(char16_t c) {
    return c >= u'a' && c <= u'z';
}
/// "A" to "P" or "a" to "p": the letters that own a line colour.
inline bool hasColour(char16_t c) {
    return (c >= u'A' && c <= u'P') || (c >= u'a' && c <= u'p');
}
inline char16_t toUpperLetter(char16_t c) {
    return isLowerLetter(c) ? char16_t(c - u'a' + u'A') : c;
}
inline char16_t toLowerLetter(char16_t c) {
    return isUpperLetter(c) ? char16_t(c - u'A' + u'a') : c;
}

/// The colour tag of a letter ("A"/"a" is "blue" ... "P"/"p" is "brownL"); "" outside "A" to "P".
const std::string& colourTag(char16_t letter);
/// The sixteen tags in letter order, "blue" first.
const std::vector<std::string>& colourTags();
/// The line colour of a letter as 0xRRGGBB ("A"/"a" blue ... "P"/"p" light brown); 0 outside "A" to "P".
uint32_t lineColour(char16_t letter);

// ---- geometry --------------------------------------------------------------------------------------

/// Board side for a cell count: the integer part of the single-precision square root.
int32_t dimensionFor(size_t cellCount);
/// World x of column 0 and world y of row 0: cells stand 1 unit apart around the origin.
float startPositionXFor(int32_t dimension);
float startPositionYFor(int32_t dimension);
/// Orthographic size (half the visible height) that shows exactly `dimension` units across the width.
float cameraSizeFor(int32_t dimension, int screenWidth, int screenHeight);
/// Orthogonal neighbours on a board of side `dimension`; the end of a row and the start of the next
/// are not neighbours.
bool cellsConnected(int32_t v1, int32_t v2, int32_t dimension);

struct CellPosition {
    float x = 0, y = 0, z = 0;
};
CellPosition cellPosition(int32_t cell, int32_t dimension);

// ---- segments ----------------------------------------------------------------------------------------

/// One piece of a drawn line between neighbouring cells, named "Line" + from + "-" + to.
struct LineSegment {
    int32_t from = 0;
    int32_t to = 0;
    char16_t letter = u'A';  // upper case
    uint32_t id = 0;         // creation number; later segments have larger ids
};
std::string segmentName(int32_t from, int32_t to);
inline std::string segmentName(const LineSegment& s) {
    return segmentName(s.from, s.to);
}

/// The live segments in creation order. A removed segment is gone at once: every later lookup and
/// every `alive` test misses it, also through a list taken before its removal.
class LineSegments {
  public:
    const LineSegment& add(int32_t from, int32_t to, char16_t letter);
    void remove(uint32_t id);
    bool alive(uint32_t id) const;
    /// The first live segment named "Line" + from + "-" + to, any letter.
    const LineSegment* find(int32_t from, int32_t to) const;
    /// The live segments of one letter (either case), in creation order.
    std::vector<LineSegment> ofLetter(char16_t letter) const;
    const std::vector<LineSegment>& all() const { return live_; }
    size_t size() const { return live_.size(); }
    void clear() { live_.clear(); }

  private:
    std::vector<LineSegment> live_;
    uint32_t nextId_ = 1;
};

// ---- the board value ---------------------------------------------------------------------------------

struct LineBoard {
    int32_t Dimension = 0;
    std::u16string GameData;
    LineSegments lines;

    /// A board from its cell characters ("#", "A" to "P", "a" to "p"), side from the cell count.
    static LineBoard fromCells(const std::string& cells);
    std::string cellsText() const;
};

std::u16string toCells(const std::string& ascii);
std::string fromCells(const std::u16string& cells);

}  // namespace cw::linepuzzle
