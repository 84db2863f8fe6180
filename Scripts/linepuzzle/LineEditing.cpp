/*
 * Adds editing to the board: setup clicks place or remove markers, and a solved board is recorded
 * once. toggleCell and newBoard change the cells and clear recorded_. checkSolved compares
 * recorded_ with the cells to tell a new solution from one already written.
 */
#include "linepuzzle/LineEditing.h"

#include "Files.h"
#include "Log.h"
#include "Scene.h"
#include "ui/Widgets.h"

namespace cw::linepuzzle {

std::string oneLine(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    // Bytes from 0x80 up pass the unsigned test, so UTF-8 text survives; as signed char they would
    // count as below 0x20.
    for (char ch : text)
        if (static_cast<unsigned char>(ch) >= 0x20 && ch != 0x7F) out.push_back(ch);
    return out;
}

void LineEditing::newBoard(int32_t n) {
    buildBlankBoard(n);
    recorded_.clear();
    setText(Linestext, LineRules::linesText(Completion{}, Moves));
    setText(checkCompltetdtext, "0");
}

bool LineEditing::toggleCell(SceneObject* hit, Ref<SceneObject> piece, char16_t value) {
    int32_t n = 0;
    if (!cellOf(hit, n) || n < 0 || static_cast<size_t>(n) >= GameData.size()) {
        log::warning("Setup click on \"" + (hit ? hit->name : std::string()) +
                     "\", which is no cell of the board");
        return false;
    }
    Scene& scene = *gameObject()->scene();
    // The number comes from the hit's name, so a click on the square "S3" and one on its marker
    // "D3" reach the same cell.
    if (SceneObject* placed = scene.find("D" + std::to_string(n))) {
        removeNow(placed);
        GameData[static_cast<size_t>(n)] = kEmpty;
        recorded_.clear();
        return true;
    }
    if (!piece) return false;
    SceneObject* at = scene.find(hit->name);
    const Vec3 position = at ? at->position() : hit->position();
    SceneObject* copy = scene.instantiate(*piece, position, gameObject()->rotation());
    copy->name = "D" + std::to_string(n);
    GameData[static_cast<size_t>(n)] = value;
    recorded_.clear();
    return true;
}

void LineEditing::checkSolved(const std::function<bool()>& record) {
    const Completion c = rules().completion();
    setText(Linestext, LineRules::linesText(c, Moves));
    if (!c.solved() || GameData.empty()) {
        // Forgetting the record here lets the same board be written again after it was broken up
        // and solved anew.
        recorded_.clear();
        return;
    }
    // Every lifted touch is a release: a board that stays solved is written once, not at each of them.
    if (recorded_ == GameData) return;
    // A failed write leaves recorded_ alone, so the next check tries again, and the panel stays
    // closed.
    if (!record()) return;
    recorded_ = GameData;
    openSolvedPanel();
}

bool LineEditing::appendRecord(const std::string& fileName, const std::string& record) {
    const std::string path = Files::persistentDataPath() + fileName;
    std::string reason;
    if (Files::appendRecord(path, record, &reason)) return true;
    log::error("Cannot write the record to " + path + ": " + reason);
    return false;
}

void LineEditing::switchModeNow() {
    isSetupMode = !isSetupMode;
    setText(ModeText, isSetupMode ? "Setup" : "Play");
}

}  // namespace cw::linepuzzle
