#pragma once
#include "Object.h"

/// Writes a level tile's number into its child "number", on the level page of pack 1 only.
class setLevelNumber : public cw::ComponentOf<setLevelNumber> {
  public:
    void onCreate() override;
    /// In pack 1: the number between "Level (" and the first ")" of the object's name goes to the
    /// text of the child "number". Other packs leave it to the tile filling.
    void setNumber();
};
