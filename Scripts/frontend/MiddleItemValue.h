#pragma once
#include <string>

#include "Object.h"

/// Direction texts of a middle piece, for the scene to read.
class MiddleItemValue : public cw::ComponentOf<MiddleItemValue> {
  public:
    std::string OpenPortDirection1;
    std::string OpenPortDirection2;
};
