#pragma once
// A text of the wording table or of the extra texts that follows the player's language: it is written
// when the screen starts and again whenever the language choice changes.
#include "Object.h"
#include "frontend/ExtraTexts.h"

class LocalizedText : public cw::ComponentOf<LocalizedText> {
  public:
    /// An entry of the wording table, or -1 for `extra`.
    int wordingIndex = -1;
    cw::wording::Extra extra = cw::wording::Extra::Count;

    void onStart() override;
    void onFrame() override;

  private:
    void apply();
    int applied_ = -1;
};
