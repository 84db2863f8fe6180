#pragma once
// The line-puzzle player's controller: reads the chosen level of "LinkLevels", builds its cells, fits
// the camera, turns the first touch into the press, move and release steps of the drawing rules, keeps
// the labels and offers next, previous and restart.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Object.h"
#include "linepuzzle/LineRules.h"

namespace cw {
class UIText;
class Camera;
}  // namespace cw
class SettingsPopup;

class CreateLevels : public cw::ComponentOf<CreateLevels>, public cw::linepuzzle::LineHost {
  public:
    /// The player plays levels 1 to this.
    static constexpr int32_t kLastLevel = 50;

    int32_t OriginalNumber = 0;
    cw::Ref<cw::SceneObject> startObject;
    char16_t startValue = 0;
    int32_t startNumber = 0;
    cw::Ref<cw::SceneObject> endObject;
    int32_t endNumber = 0;
    cw::Ref<cw::SceneObject> Square;
    int32_t SquareCount = 0;
    cw::Ref<SettingsPopup> LevelCompleted;
    bool isLoop = false;
    bool isEnd = false;
    cw::Ref<cw::SceneObject> DotA, DotB, DotC, DotD, DotE, DotF, DotG, DotH, DotI, DotJ, DotK, DotL, DotM,
        DotN, DotO, DotP;
    cw::Ref<cw::SceneObject> LinkA, LinkB, LinkC, LinkD, LinkE, LinkF, LinkG, LinkH, LinkI, LinkJ, LinkK,
        LinkL, LinkM, LinkN, LinkO, LinkP;
    cw::Ref<cw::UIText> Titletext, Dimensiontext, Linestext, startObjecttext, endObjecttext, gameDatatext;
    cw::Ref<cw::UIText> checkCompltetdtext;
    std::u16string GameData;
    static cw::Ref<CreateLevels> control;
    int32_t Moves = 0;
    int32_t Dimension = 0;
    std::vector<std::string> leveldatabyline;
    std::vector<std::string> currentLeveldatabyline;
    std::string CurrentLevelData;
    std::string CurrentLevelValues;
    std::string CurrentLevelSolution;
    float StartPositionX = 0, StartPositionY = 0;
    cw::Ref<cw::Camera> cam;

    /// Share of the screen's height the board may take (the rest holds the labels and buttons): the
    /// board fills the screen's width as long as it fits in that share, else it fills that share.
    float boardHeightShare = 1.0f;

    // ---- the level and the board ----
    void CreateLevel();
    /// Whether `CreateLevel` built a board (the start-up goes on only then).
    bool levelRead() const { return levelRead_; }
    /// Fits the camera to the board on the current screen (again after a resize or a new share).
    void fitCamera();

    // ---- the drawing rules, on this controller's fields ----
    cw::linepuzzle::LineList getLines(int32_t Position);
    bool checkConnected(int32_t V1, int32_t V2);
    bool checkConnect(int32_t OriginalPosition, int32_t CurrentPosition,
                      const cw::linepuzzle::LineList& Lines);
    bool checkMove(int32_t OriginalPosition, int32_t CurrentPosition, const cw::linepuzzle::LineList& Lines);
    void DeleteAllLine(const cw::linepuzzle::LineList& Lines);
    void DeleteLine(int32_t StartPosition, const cw::linepuzzle::LineList& Lines);
    void DeletePreviousLine(int32_t Position);
    bool CheckIfStartObjectEnds(cw::SceneObject* startObject, int32_t startNumber, int32_t OriginalNumber);
    bool CheckIfLoop(cw::SceneObject* endObject);
    void DrawLine();
    int32_t checkLineCompleted();
    void checkLevelCompleted() override;
    void updateData();

    /// The three handlers of one touch; a step that cannot go on logs one line and keeps what it did.
    void pressStep(cw::SceneObject* hit);
    void moveStep(cw::SceneObject* hit);
    void releaseStep();

    // ---- level operations ----
    void NextLevel();
    void PreviousLevel();
    void Restart();

    /// The live segment objects in creation order.
    std::vector<cw::SceneObject*> segmentObjects() const;
    /// The object of a cell ("S" + n), or null.
    cw::SceneObject* cellObject(int32_t n) const;

    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onLateFrame() override;

    // ---- LineHost ----
    bool hasStartObject() const override { return static_cast<bool>(startObject); }
    bool hasEndObject() const override { return static_cast<bool>(endObject); }
    void startObjectIsHit() override { startObject = hit_; }
    void endObjectIsHit() override { endObject = hit_; }
    void startObjectIsEnd() override { startObject = endObject; }
    void clearDragObjects() override;
    void segmentAdded(const cw::linepuzzle::LineSegment& segment) override;
    void segmentRemoved(const cw::linepuzzle::LineSegment& segment) override;
    void joinedLinesShown(int32_t joined) override;

    /// The letter template of `Dot` or `Link` for "A" to "P" (either case); empty otherwise.
    const cw::Ref<cw::SceneObject>& dotTemplate(char16_t letter) const;
    const cw::Ref<cw::SceneObject>& linkTemplate(char16_t letter) const;
    /// The fields themselves, for the scene that sets them; null outside "A" to "P".
    cw::Ref<cw::SceneObject>* dotField(char16_t letter);
    cw::Ref<cw::SceneObject>* linkField(char16_t letter);
    const cw::linepuzzle::LineSegments& segments() const { return lines_; }

  private:
    cw::linepuzzle::LineRules rules();
    template <class F>
    void guardedStep(F&& step);
    int32_t levelNumber();
    bool cellOf(const cw::SceneObject* hit, int32_t& n) const;
    cw::SceneObject* hitTest(cw::Vec2 screen) const;
    void setText(const cw::Ref<cw::UIText>& label, std::string_view name, const std::string& value);

    cw::linepuzzle::LineSegments lines_;
    std::map<uint32_t, cw::Ref<cw::SceneObject>> segmentObjects_;
    std::vector<cw::Ref<cw::SceneObject>> cells_;
    cw::Ref<cw::SceneObject> hit_;
    bool levelRead_ = false;
    int fittedWidth_ = 0, fittedHeight_ = 0;
};
