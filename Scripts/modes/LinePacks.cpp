#include "modes/LinePacks.h"

#include <array>
#include <set>

#include "Log.h"
#include "Resources.h"
#include "linepuzzle/LinkLevelText.h"
#include "modes/ModeProgress.h"
#include "puzzle/LevelText.h"

namespace cw::modes {

std::string linePackResource(int pack) {
    const std::string side = std::to_string(linePackSide(pack));
    return "LinePack" + side + "x" + side;
}

const std::vector<LineLevel>& linePack(int pack) {
    static std::array<std::vector<LineLevel>, kLinePacks> packs;
    static std::array<bool, kLinePacks> read{};
    static const std::vector<LineLevel> none;
    if (pack < 0 || pack >= kLinePacks) return none;
    std::vector<LineLevel>& levels = packs[static_cast<size_t>(pack)];
    if (read[static_cast<size_t>(pack)]) return levels;
    read[static_cast<size_t>(pack)] = true;
    const std::string name = linePackResource(pack);
    const auto text = Resources::loadText(name);
    if (!text) {
        log::error(name + ": the pack cannot be read");
        return levels;
    }
    const std::vector<std::string> lines = linepuzzle::splitPackLines(*text);
    for (int n = 1; n <= kLineLevelsPerPack; ++n) {
        const linepuzzle::LinkLevelBlock block = linepuzzle::readLinkLevel(lines, n);
        if (!block.complete || block.solution.size() != block.cells.size()) {
            log::error(name + ": level " + std::to_string(n) + " cannot be read");
            levels.clear();
            return levels;
        }
        LineLevel level;
        level.puzzle = block.cells;
        level.solved = block.solution;
        level.dimension = block.dimension;
        std::set<char> letters;
        for (char c : block.cells)
            if (c != '#') letters.insert(c);
        level.lines = static_cast<int>(letters.size());
        levels.push_back(std::move(level));
    }
    return levels;
}

const LineLevel* lineLevel(int pack, int level) {
    const std::vector<LineLevel>& levels = linePack(pack);
    if (level < 0 || static_cast<size_t>(level) >= levels.size()) return nullptr;
    return &levels[static_cast<size_t>(level)];
}

}  // namespace cw::modes
