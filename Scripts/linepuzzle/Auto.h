#pragma once
// The endpoint editor's controller: the designer picks a board size, taps endpoint pairs "A" to "K" onto
// it in setup mode, joins them in play mode, and every solved board is appended to
// "/LineLevelData.data".
#include <cstdint>
#include <string>

#include "Object.h"
#include "linepuzzle/LineEditing.h"

/// The fields the editors share (`Linestext`, `Moves`, `Dimension`, the labels, the drag state,
/// `Square`, `SquareCount`, `LevelCompleted`, the start positions, `GameData`, `cam`, `DotA` to `DotK`,
/// `LinkA` to `LinkP`, `isSetupMode`, `ModeText`) are declared once in `LineBoardControl` and
/// `LineEditing`.
class Auto : public cw::ComponentOf<Auto, cw::linepuzzle::LineEditing> {
  public:
    static constexpr const char* kDataFile = "/LineLevelData.data";

    static cw::Ref<Auto> control;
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
    void checkLevelCompleted() override;

    /// Empty line, the board, empty line.
    std::string record() const;
    bool lastWriteOk() const { return lastWriteOk_; }

    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onLateFrame() override;

  protected:
    /// Endpoints here are "A" to "K".
    bool hasDotLetter(char16_t letter) const override { return letter >= u'A' && letter <= u'K'; }

  private:
    bool lastWriteOk_ = false;
};
