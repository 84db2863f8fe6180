#pragma once
// The endpoint editor's controller: the designer picks a board size, taps endpoint pairs "A" to "K" onto
// it in setup mode, joins them in play mode, and every solved board is appended to
// "/LineLevelData.data".
#include <cstdint>
#include <string>

#include "Object.h"
#include "linepuzzle/LineEditing.h"

class Auto : public cw::ComponentOf<Auto>, public cw::linepuzzle::LineEditing {
  public:
    static constexpr const char* kDataFile = "/LineLevelData.data";

    cw::Ref<cw::UIText> Linestext;
    static cw::Ref<Auto> control;
    int32_t Moves = 0;
    int32_t Dimension = 0;
    cw::Ref<cw::UIText> startObjecttext, endObjecttext, gameDatatext;
    cw::Ref<cw::UIText> checkCompltetdtext;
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
    float StartPositionX = 0, StartPositionY = 0;
    std::u16string GameData;
    cw::Ref<cw::Camera> cam;
    cw::Ref<cw::SceneObject> DotA, DotB, DotC, DotD, DotE, DotF, DotG, DotH, DotI, DotJ, DotK;
    cw::Ref<cw::SceneObject> LinkA, LinkB, LinkC, LinkD, LinkE, LinkF, LinkG, LinkH, LinkI, LinkJ, LinkK,
        LinkL, LinkM, LinkN, LinkO, LinkP;
    bool isSetupMode = true;
    cw::Ref<cw::UIText> ModeText;
    char16_t CreateValue = u'A';

    void create4x4();
    void create5x5();
    void create6x6();
    void create7x7();
    void create8x8();
    void create9x9();
    void CreateBlankLevel(int32_t Dimension);
    void switchMode();
    void CreateValueA();
    void CreateValueB();
    void CreateValueC();
    void CreateValueD();
    void CreateValueE();
    void CreateValueF();
    void CreateValueG();
    void CreateValueH();
    void CreateValueI();
    void CreateValueJ();
    void CreateValueK();
    void WriteFile();
    void Restart();
    void updateData();
    void checkLevelCompleted() override;

    /// The endpoint template of "A" to "K", or its field for the scene; empty / null otherwise.
    cw::Ref<cw::SceneObject> dotTemplate(char16_t letter) const;
    cw::Ref<cw::SceneObject>* dotField(char16_t letter);
    cw::Ref<cw::SceneObject>* linkField(char16_t letter);
    /// Empty line, the board, empty line.
    std::string record() const;
    bool lastWriteOk() const { return lastWriteOk_; }

    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onLateFrame() override;

  protected:
    cw::linepuzzle::EditorFields fields() override;
    cw::Component& self() override { return *this; }
    cw::Ref<cw::SceneObject> linkFor(char16_t letter) const override;

  private:
    bool lastWriteOk_ = false;
};
