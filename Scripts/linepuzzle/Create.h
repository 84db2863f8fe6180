#pragma once
// The slide-piece editor's controller: the designer picks a board size, toggles slide pieces on its
// cells with the mouse in setup mode, draws lines over them in play mode, and appends the board to
// "/Marbleway_Zavuredod.data" as a level (when solved) or as a solution (on demand).
#include <cstdint>
#include <string>

#include "Object.h"
#include "linepuzzle/LineEditing.h"

/// The fields the editors share (`Linestext`, `Moves`, `Dimension`, the labels, the drag state,
/// `Square`, `SquareCount`, `LevelCompleted`, the start positions, `GameData`, `cam`, `LinkA` to
/// `LinkP`, `isSetupMode`, `ModeText`) are declared once in `LineBoardControl` and `LineEditing`.
class Create : public cw::ComponentOf<Create, cw::linepuzzle::LineEditing> {
  public:
    static constexpr const char* kDataFile = "/Marbleway_Zavuredod.data";
    /// The piece characters, in the order of their setters.
    static constexpr const char* kPieces = "udlrUDLRBbHVWXYZhvwxyz";

    static cw::Ref<Create> control;
    cw::Ref<cw::SceneObject> SlideU, SlideD, SlideL, SlideR, Slideu, Slided, Slidel, Slider, SlideB, Slideb,
        SlideH, SlideV, SlideW, SlideX, SlideY, SlideZ, Slideh, Slidev, Slidew, Slidex, Slidey, Slidez;
    cw::Ref<cw::SceneObject> CompletedSign;
    cw::Ref<cw::UIText> LevelText;
    char16_t CreateValue = u'A';

    // ---- board size ----
    void create4x4();
    void create5x5();
    void create6x6();
    void create7x7();
    void create8x8();
    void create9x9();
    void CreateBlankLevel(int32_t Dimension);

    // ---- modes and pieces ----
    void switchMode();
    void CreateValue_u();
    void CreateValue_d();
    void CreateValue_l();
    void CreateValue_r();
    void CreateValue_U();
    void CreateValue_D();
    void CreateValue_L();
    void CreateValue_R();
    void CreateValue_B();
    void CreateValue_b();
    void CreateValue_H();
    void CreateValue_V();
    void CreateValue_W();
    void CreateValue_X();
    void CreateValue_Y();
    void CreateValue_Z();
    void CreateValue_h();
    void CreateValue_v();
    void CreateValue_w();
    void CreateValue_x();
    void CreateValue_y();
    void CreateValue_z();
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

    // ---- the file ----
    void WriteFile();
    void WriteFile2();
    void ShowCompleteSign();

    void checkLevelCompleted() override;

    /// Whether a character is one of the 22 piece characters.
    static bool isPiece(char16_t c);
    /// The template of a piece character, or the field for the scene that sets it; empty / null for
    /// anything else.
    cw::Ref<cw::SceneObject> slideTemplate(char16_t piece) const;
    cw::Ref<cw::SceneObject>* slideField(char16_t piece);
    /// The record a writer appends: empty line, head + `LevelText`, the board, empty line.
    std::string record(const std::string& head) const;
    /// Whether the last write went through (the sign and the panel follow only then).
    bool lastWriteOk() const { return lastWriteOk_; }

    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onLateFrame() override;

  protected:
    /// The slide-piece editor places pieces, not endpoint markers.
    bool hasDotLetter(char16_t) const override { return false; }

  private:
    bool write(const std::string& head);
    cw::Task signTask();
    bool lastWriteOk_ = false;
};
