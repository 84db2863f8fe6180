/*
 * Gives the object's sprite a random picture once, at creation; without a sprite or pictures
 * nothing changes.
 */
#include "frontend/RandomSprite.h"

#include "Random.h"
#include "render/Renderer.h"

void RandomSprite::onCreate() {
    auto* sprite = gameObject()->getComponent<cw::SpriteRenderer>();
    if (!sprite || BGSprites.empty()) return;
    sprite->picture = BGSprites[cw::Random::range(0, static_cast<int>(BGSprites.size()))];
}
