/*
 * Runs the slide-piece editor. In play mode each frame goes to `playFrame`; in setup mode a left
 * click toggles the piece in `CreateValue` on the cell under the pointer. The piece setters only
 * change `CreateValue`, which the next click reads and turns into a template through its place in
 * `kPieces`. `WriteFile` and `WriteFile2` differ only in the heading and both end in `write`,
 * which appends one record to the data file, keeps the result in `lastWriteOk_` and shows the sign
 * only after a successful append.
 */
#include "linepuzzle/Create.h"

#include <cstring>

#include "Files.h"
#include "Log.h"
#include "Scene.h"
#include "input/Input.h"
#include "ui/Widgets.h"

using namespace cw;
using namespace cw::linepuzzle;

Ref<Create> Create::control;

namespace {

using Template = Ref<SceneObject> Create::*;
// In the order of `kPieces`.
constexpr Template kSlides[22] = {
    &Create::Slideu, &Create::Slided, &Create::Slidel, &Create::Slider, &Create::SlideU, &Create::SlideD,
    &Create::SlideL, &Create::SlideR, &Create::SlideB, &Create::Slideb, &Create::SlideH, &Create::SlideV,
    &Create::SlideW, &Create::SlideX, &Create::SlideY, &Create::SlideZ, &Create::Slideh, &Create::Slidev,
    &Create::Slidew, &Create::Slidex, &Create::Slidey, &Create::Slidez};
int pieceIndex(char16_t c) {
    // Zero must be refused before the search, because `strchr` also finds the terminator and would
    // give 22, one past the end of `kSlides`. Values above 127 would lose their high byte in the
    // cast: 0x0175 would pass for `u` (0x75).
    if (c == 0 || c > 127) return -1;
    const char* at = std::strchr(Create::kPieces, static_cast<char>(c));
    return at ? static_cast<int>(at - Create::kPieces) : -1;
}

}  // namespace

// ---- lifecycle -----------------------------------------------------------------------------------------

void Create::onCreate() {
    claimInstance(control, this);
}

void Create::onStart() {
    log::info(Files::persistentDataPath());
}

void Create::onFrame() {
    // Play mode returns here, so a click never draws a line and toggles a piece in the same frame.
    if (!isSetupMode) {
        playFrame();
        return;
    }
    // Setup here takes mouse clicks on the cell under the pointer (the endpoint editor takes touches
    // through the downward ray): the two editors differ by design, not by accident.
    if (!Input::getMouseButtonDown(0) || onControl(Input::mousePosition())) return;
    // A click that hits no object changes nothing. The template and the character come from the
    // same `CreateValue`, so the picture placed and the cell letter agree.
    if (SceneObject* hit = hitAtPoint(Input::mousePosition()))
        toggleCell(hit, slideTemplate(CreateValue), CreateValue);
}

void Create::onLateFrame() {
    refitOnResize();
}

// ---- templates ---------------------------------------------------------------------------------------

bool Create::isPiece(char16_t c) {
    return pieceIndex(c) >= 0;
}

Ref<SceneObject> Create::slideTemplate(char16_t piece) const {
    const int i = pieceIndex(piece);
    // The index picks a member pointer, so `kSlides` must stay in step with `kPieces`: `U` is the
    // fifth character, index 4, and gives `SlideU`. A character outside the list gives an empty
    // reference.
    return i < 0 ? Ref<SceneObject>() : this->*kSlides[i];
}

Ref<SceneObject>* Create::slideField(char16_t piece) {
    const int i = pieceIndex(piece);
    // Returns the address of the field itself, so the caller can assign the template; the pointer
    // is valid only as long as this controller.
    return i < 0 ? nullptr : &(this->*kSlides[i]);
}

// ---- board size --------------------------------------------------------------------------------------

void Create::create4x4() {
    Dimension = 4;
    CreateBlankLevel(Dimension);
}
void Create::create5x5() {
    Dimension = 5;
    CreateBlankLevel(Dimension);
}
void Create::create6x6() {
    Dimension = 6;
    CreateBlankLevel(Dimension);
}
void Create::create7x7() {
    Dimension = 7;
    CreateBlankLevel(Dimension);
}
void Create::create8x8() {
    Dimension = 8;
    CreateBlankLevel(Dimension);
}
void Create::create9x9() {
    Dimension = 9;
    CreateBlankLevel(Dimension);
}

void Create::CreateBlankLevel(int32_t Dimension) {
    // The parameter hides the member of the same name, so `this->` is needed to store the side.
    this->Dimension = Dimension;
    newBoard(Dimension);
}

// ---- modes and pieces --------------------------------------------------------------------------------

void Create::switchMode() {
    switchModeNow();
}

void Create::CreateValue_u() {
    CreateValue = u'u';
}
void Create::CreateValue_d() {
    CreateValue = u'd';
}
void Create::CreateValue_l() {
    CreateValue = u'l';
}
void Create::CreateValue_r() {
    CreateValue = u'r';
}
void Create::CreateValue_U() {
    CreateValue = u'U';
}
void Create::CreateValue_D() {
    CreateValue = u'D';
}
void Create::CreateValue_L() {
    CreateValue = u'L';
}
void Create::CreateValue_R() {
    CreateValue = u'R';
}
void Create::CreateValue_B() {
    CreateValue = u'B';
}
void Create::CreateValue_b() {
    CreateValue = u'b';
}
void Create::CreateValue_H() {
    CreateValue = u'H';
}
void Create::CreateValue_V() {
    CreateValue = u'V';
}
void Create::CreateValue_W() {
    CreateValue = u'W';
}
void Create::CreateValue_X() {
    CreateValue = u'X';
}
void Create::CreateValue_Y() {
    CreateValue = u'Y';
}
void Create::CreateValue_Z() {
    CreateValue = u'Z';
}
void Create::CreateValue_h() {
    CreateValue = u'h';
}
void Create::CreateValue_v() {
    CreateValue = u'v';
}
void Create::CreateValue_w() {
    CreateValue = u'w';
}
void Create::CreateValue_x() {
    CreateValue = u'x';
}
void Create::CreateValue_y() {
    CreateValue = u'y';
}
void Create::CreateValue_z() {
    CreateValue = u'z';
}
// `CreateValueB`, `CreateValueD` and `CreateValueH` store the same characters as the setters with
// an underscore. The other letters from A to K are not in `kPieces`, so `slideTemplate` returns an
// empty reference for them.
void Create::CreateValueA() {
    CreateValue = u'A';
}
void Create::CreateValueB() {
    CreateValue = u'B';
}
void Create::CreateValueC() {
    CreateValue = u'C';
}
void Create::CreateValueD() {
    CreateValue = u'D';
}
void Create::CreateValueE() {
    CreateValue = u'E';
}
void Create::CreateValueF() {
    CreateValue = u'F';
}
void Create::CreateValueG() {
    CreateValue = u'G';
}
void Create::CreateValueH() {
    CreateValue = u'H';
}
void Create::CreateValueI() {
    CreateValue = u'I';
}
void Create::CreateValueJ() {
    CreateValue = u'J';
}
void Create::CreateValueK() {
    CreateValue = u'K';
}

// ---- completion and the file -----------------------------------------------------------------------

void Create::checkLevelCompleted() {
    // The callback hands back `lastWriteOk_` because `WriteFile` returns nothing; this is how
    // `checkSolved` learns whether the record reached the file.
    checkSolved([this] {
        WriteFile();
        return lastWriteOk_;
    });
}

std::string Create::record(const std::string& head) const {
    // The label goes on one line, whatever was typed into it, so the record keeps its four lines.
    const std::string label = oneLine(LevelText ? LevelText->text : std::string());
    // With head "Level ", label "12" and a 4 x 4 board, this gives an empty line, "Level 12", the
    // 16 cells on one line and another empty line.
    return "\n" + head + label + "\n" + fromCells(GameData) + "\n\n";
}

bool Create::write(const std::string& head) {
    // Stored before the sign is started, so `lastWriteOk` describes the latest attempt, including
    // a failed one.
    lastWriteOk_ = appendRecord(kDataFile, record(head));
    if (lastWriteOk_) ShowCompleteSign();
    return lastWriteOk_;
}

void Create::WriteFile() {
    write("Level ");
}

void Create::WriteFile2() {
    write("Solution ");
}

void Create::ShowCompleteSign() {
    startTask(signTask());
}

Task Create::signTask() {
    if (SceneObject* sign = connected(*this, CompletedSign, "CompletedSign")) sign->setActive(true);
    co_await wait(0.5);
    // The sign is looked up again after the half second instead of keeping the earlier pointer,
    // since the object may have gone during the wait.
    if (SceneObject* sign = connected(*this, CompletedSign, "CompletedSign")) sign->setActive(false);
}

