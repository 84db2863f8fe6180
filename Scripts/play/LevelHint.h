#pragma once
// The player's help in a level: marks on boxes that can no longer reach a target (a red tint and a
// short shake, only for certain deadlocks), and the hint, which shows the next push of a shortest
// solution from the current position: the box, an arrow and the worker's path to it. The hint's
// search is a step-wise job off the frame (`work/OffFrame.h`) with a limit on its own time: on the
// real clock a worker thread runs it and no frame waits for it; where there are no threads it runs in
// slices of a few milliseconds per frame, and the frames go on drawing and answering input; on the
// virtual clock the frame that polls it runs it whole, so a headless run's frames do not depend on
// the machine.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Object.h"
#include "render/Color.h"
#include "work/OffFrame.h"

namespace cw {
class UIText;
}  // namespace cw
namespace cw::levels {
class DeadlockTable;
class HintSearch;
struct Hint;
struct PuzzleMap;
}  // namespace cw::levels
class SettingsPopup;

class LevelHint : public cw::ComponentOf<LevelHint> {
  public:
    static cw::Ref<LevelHint> control;

    /// Seconds a hint may search before it gives up (the shortest search has kHintShortestShare).
    double searchSeconds = 1.0;
    /// Seconds in all when that found no hint in time: the solving mode alone carries on, the play
    /// screen saying it is still searching.
    double carryOnSeconds = 10.0;
    /// Where the search runs: the running engine's choice unless set (tests).
    std::optional<cw::work::Where> searchPlace;
    /// Diamonds a shown hint costs.
    int hintPrice = 1;
    /// The hint button, dimmed while a search runs.
    cw::Ref<cw::SceneObject> ButtonHint;
    /// The no-solution message (`Extra::NoSolutionHere`), with its undo button; the gave-up message
    /// (`Extra::NoHintInTime`) uses it without undo.
    cw::Ref<SettingsPopup> Msg_NoSolution;
    /// The question before a hint spends its diamonds, with the price.
    cw::Ref<SettingsPopup> Msg_HintConfirm;
    cw::Ref<cw::UIText> Msg_HintLeadIn, HintPriceText;
    cw::Ref<cw::UIText> NoSolutionText;
    cw::Ref<cw::SceneObject> NoSolutionUndo;

    void onCreate() override;
    void onFrame() override;
    void onDestroy() override;

    /// The hint button, the H key and the gamepad's X: starts a search from the current position (nothing while one
    /// runs, while the pad is locked or when the level is solved).
    void RequestHint();
    /// The hint button, the H key and the gamepad's X: asks whether to spend the hint's diamonds
    /// (the no-diamond message when the balance is short), then `RequestHint`. Nothing where
    /// `RequestHint` would do nothing.
    void AskHint();
    /// Marks again at once (after the marks setting changed).
    void refreshMarks() { seenHistory_ = "\x01"; }
    /// The undo of the no-solution message.
    void UndoFromMessage();

    /// Whether a search is running (for tests).
    bool searching() const;

    /// The hint's search from `map` as a step-wise job at `where`: slices of `sliceSeconds()` each, the
    /// limit `seconds` of the search's own time summed over its slices (read from `now`, a steady clock
    /// when empty), so its answer does not depend on how the frames cut it; when that gives up, the
    /// solving mode carries on until `inAllSeconds` of the same time (none when not over `seconds`).
    /// `result` gets the hint when the job ends uncancelled; `search`, when given, the search itself,
    /// which tells whether it carries on.
    static std::unique_ptr<cw::work::Job> searchJob(cw::work::Where where, const cw::levels::PuzzleMap& map,
                                                    double seconds, double inAllSeconds,
                                                    std::function<double()> sliceSeconds,
                                                    std::shared_ptr<cw::levels::Hint> result,
                                                    std::function<double()> now = {},
                                                    std::shared_ptr<const cw::levels::HintSearch>* search = nullptr);
    /// Cells (row, column of the level rows) of the boxes marked dead now (for tests).
    std::vector<std::pair<int, int>> markedCells() const;
    /// Cells the shown hint covers: the box first, then the worker's path (for tests).
    std::vector<std::pair<int, int>> hintCells() const;

  private:
    struct Search;
    struct Marked {
        cw::Ref<cw::SceneObject> box;
        cw::Color spriteColour, modelColour;
        double shakeUntil = 0;
    };

    bool readPosition(cw::levels::PuzzleMap& map, std::vector<cw::SceneObject*>* boxes) const;
    cw::Vec3 cellCentre(int row, int col) const;
    bool cellOf(const cw::Vec3& p, int& row, int& col) const;
    void updateMarks();
    void clearMarks();
    void showHint(int boxCell, int dir, const std::string& walk, int worker, int width);
    void clearHint();
    void finishSearch();
    void openMessage(bool offerUndo, const std::string& text);
    bool shaking() const;

    std::shared_ptr<cw::levels::DeadlockTable> table_;  // shared by copies of the component
    std::string tableLevel_;  // the level text the table was made for
    std::string seenHistory_;
    int seenLevel_ = -1;
    std::vector<Marked> marked_;
    std::vector<cw::Ref<cw::SceneObject>> hintObjects_;
    std::vector<std::pair<int, int>> hintCells_;
    std::string hintHistory_;  // the history when the hint was shown; a step clears it
    std::shared_ptr<Search> search_;
    cw::Ref<cw::SceneObject> hintBox_;
    cw::Color hintBoxColour_;
    bool awake_ = false;
};
