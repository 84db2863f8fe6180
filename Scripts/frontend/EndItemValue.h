#pragma once
#include <string>

#include "Object.h"

/// Direction text of an end piece, for the scene to read.
class EndItemValue : public cw::ComponentOf<EndItemValue> {
  public:
    std::string OpenPortDirection1;
};
