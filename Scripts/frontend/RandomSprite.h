#pragma once
#include <vector>

#include "Object.h"
#include "render/Picture.h"

/// Shows one picture of `BGSprites`, chosen at random when the object is created.
class RandomSprite : public cw::ComponentOf<RandomSprite> {
  public:
    std::vector<cw::Picture> BGSprites;

    void onCreate() override;
};
