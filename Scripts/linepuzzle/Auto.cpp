/*
 * Handles the editor's touches: in setup mode a tap toggles the chosen letter on a square,
 * otherwise the touch goes to the shared play step. The size methods set Dimension and lay out a
 * new board, and the letter methods choose what the next tap places. The solved check receives the
 * file write as a callback, and its outcome stays in lastWriteOk_ until the next write.
 */
#include "linepuzzle/Auto.h"

#include "Files.h"
#include "Log.h"
#include "Scene.h"
#include "input/Input.h"

using namespace cw;
using namespace cw::linepuzzle;

Ref<Auto> Auto::control;

void Auto::onCreate() {
    claimInstance(control, this);
}

void Auto::onStart() {
    log::info(Files::persistentDataPath());
}

void Auto::onFrame() {
    if (Input::touchCount() == 0) return;
    if (!isSetupMode) {
        playFrame();
        return;
    }
    const Touch touch = Input::getTouch(0);
    // Only the frame in which a touch begins counts, so a finger held on a square does not toggle
    // it over and over.
    if (touchOnControl(touch) || touch.phase != TouchPhase::Began) return;
    SceneObject* hit = hitBelow(touch.position);
    if (!hit || hit->tag != "square") return;
    toggleCell(hit, dotTemplate(CreateValue), CreateValue);
}

void Auto::onLateFrame() {
    refitOnResize();
}

void Auto::create4x4() {
    Dimension = 4;
    CreateBlankLevel(Dimension);
}
void Auto::create5x5() {
    Dimension = 5;
    CreateBlankLevel(Dimension);
}
void Auto::create6x6() {
    Dimension = 6;
    CreateBlankLevel(Dimension);
}
void Auto::create7x7() {
    Dimension = 7;
    CreateBlankLevel(Dimension);
}
void Auto::create8x8() {
    Dimension = 8;
    CreateBlankLevel(Dimension);
}
void Auto::create9x9() {
    Dimension = 9;
    CreateBlankLevel(Dimension);
}

void Auto::CreateBlankLevel(int32_t Dimension) {
    // The parameter hides the member of the same name, so the member needs the explicit this.
    this->Dimension = Dimension;
    newBoard(Dimension);
}

void Auto::switchMode() {
    switchModeNow();
}

void Auto::CreateValueA() {
    CreateValue = u'A';
}
void Auto::CreateValueB() {
    CreateValue = u'B';
}
void Auto::CreateValueC() {
    CreateValue = u'C';
}
void Auto::CreateValueD() {
    CreateValue = u'D';
}
void Auto::CreateValueE() {
    CreateValue = u'E';
}
void Auto::CreateValueF() {
    CreateValue = u'F';
}
void Auto::CreateValueG() {
    CreateValue = u'G';
}
void Auto::CreateValueH() {
    CreateValue = u'H';
}
void Auto::CreateValueI() {
    CreateValue = u'I';
}
void Auto::CreateValueJ() {
    CreateValue = u'J';
}
void Auto::CreateValueK() {
    CreateValue = u'K';
}

void Auto::checkLevelCompleted() {
    // The callback reports whether the append succeeded, so the shared check learns of a failed
    // write.
    checkSolved([this] {
        WriteFile();
        return lastWriteOk_;
    });
}

std::string Auto::record() const {
    return "\n" + fromCells(GameData) + "\n\n";
}

void Auto::WriteFile() {
    lastWriteOk_ = appendRecord(kDataFile, record());
}

