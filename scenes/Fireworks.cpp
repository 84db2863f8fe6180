// Developer scene "Fireworks": rockets rise from the bottom of a night sky, burst into sparks of one
// colour each and glitter out, with launch, burst and crackle sounds through the sound controller.
// Space or a click launches a rocket (a click under its own column), P switches the flat and the
// tilted view, Escape quits. A headless run writes "Fireworks.png" (flat) and "Fireworks3D.png"
// (tilted) to the data directory.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Engine.h"
#include "Files.h"
#include "Log.h"
#include "frontend/Settings.h"
#include "input/Input.h"
#include "render/Camera.h"
#include "render/ParticleSystem.h"
#include "render/ScreenCapture.h"
#include "ui/RectTransform.h"
#include "ui/Widgets.h"
#include "utilities/FireworksControl.h"
#include "utilities/ParticleSystemSound.h"
#include "utilities/SoundController.h"

namespace {

using namespace cw;


// Colours of the rockets; a burst takes over the colour of its rocket through
// subEmitterInheritColor.
std::vector<Color> palette() {
    return {Color::rgb(0xff5fa2), Color::rgb(0xffd166), Color::rgb(0x5ee7ff),
            Color::rgb(0x7cff8a), Color::rgb(0xc08bff), Color::rgb(0xff9f43)};
}

// Builds the particle systems from the last effect back to the first (glitter, sparks, trail,
// rockets), because each refers to the ones it sets off and those must exist by then.
void buildFireworks(Scene& s) {
    s.createObject("Settings")->addComponent<Settings>();

    auto* soundObj = s.createObject("SoundController");
    auto* sound = soundObj->addComponent<SoundController>();
    for (const char* name : {"Sounds/FireworkShoot", "Sounds/FireworkExplosion", "Sounds/FireworkCrackle1",
                             "Sounds/FireworkCrackle2", "Sounds/FireworkCrackle3"})
        sound->_audioClips.push_back(AudioClip::load(name));

    auto* camObj = s.createObject("Main Camera");
    camObj->localPosition = kFlatPosition;
    auto* cam = camObj->addComponent<Camera>();
    // This and the field of view are starting values, replaced by fit() once the control starts.
    cam->orthographicSize = kFlatHalfHeight;
    cam->fieldOfView = kTiltedFieldOfView;
    cam->backgroundColor = Color::rgb(0x0b1026);

    auto* ctl = s.createObject("FireworksControl")->addComponent<FireworksControl>();
    ctl->cam = Ref<Camera>(cam);

    const Picture spark = Picture::load("Sprites/Spark");

    // Last sparks of a burst: brief white twinkles where each spark goes out.
    auto* glitterObj = s.createObject("Glitter");
    auto* glitter = glitterObj->addComponent<ParticleSystem>();
    // No emission of its own: glitter appears only where a spark dies. Sparks and trail are
    // likewise fed by another system.
    glitter->rateOverTime = 0;
    glitter->maxParticles = 4000;
    glitter->coneAngle = 180;
    glitter->startSpeed = {0.0f, 0.4f};
    glitter->startLifetime = {0.08f, 0.22f};
    glitter->startSize = {0.2f, 0.42f};
    glitter->colorOverLifetime.keys = {{0, Color(1, 1, 0.9f, 1)}, {1, Color(1, 1, 1, 0)}};
    glitter->pictures = {spark};
    glitter->sortingOrder = 12;

    // The burst: one colour per rocket, thrown every way, slowing in the air and sinking as it fades.
    auto* sparksObj = s.createObject("Sparks");
    auto* sparks = sparksObj->addComponent<ParticleSystem>();
    sparks->rateOverTime = 0;
    // Room for 57 whole bursts of 70 sparks at a time.
    sparks->maxParticles = 4000;
    sparks->coneAngle = 180;
    sparks->startSpeed = {3.0f, 6.0f};
    sparks->startLifetime = {1.1f, 1.9f};
    sparks->startSize = {0.34f, 0.48f};
    sparks->gravityModifier = 0.12f;
    sparks->drag = 0.9f;
    sparks->sizeOverLifetime.keys = {{0, 1.0f}, {0.7f, 0.8f}, {1, 0.25f}};
    // The keys stay white and change only the opacity, so the fade does not shift the colour
    // inherited from the rocket.
    sparks->colorOverLifetime.keys = {
        {0, Color(1, 1, 1, 1)}, {0.65f, Color(1, 1, 1, 0.9f)}, {1, Color(1, 1, 1, 0)}};
    sparks->pictures = {spark};
    sparks->sortingOrder = 11;
    sparks->subEmitterOnDeath = Ref<ParticleSystem>(glitter);
    // One twinkle per spark, so a burst of 70 sparks leads to up to 70 of them; a higher count
    // multiplies the load on glitter.
    sparks->subEmitterCount = 1;

    // Sparks falling from a rising rocket.
    auto* trailObj = s.createObject("Trail");
    auto* trail = trailObj->addComponent<ParticleSystem>();
    trail->rateOverTime = 0;
    trail->maxParticles = 2000;
    trail->coneAngle = 180;
    trail->startSpeed = {0.1f, 0.6f};
    trail->startLifetime = {0.25f, 0.55f};
    trail->startSize = {0.14f, 0.24f};
    trail->gravityModifier = 0.1f;
    trail->startColors = {Color::rgb(0xffd9a0), Color::rgb(0xffb86b)};
    trail->colorOverLifetime.keys = {{0, Color(1, 1, 1, 0.9f)}, {1, Color(1, 0.6f, 0.3f, 0)}};
    trail->sizeOverLifetime.keys = {{0, 1.0f}, {1, 0.3f}};
    trail->pictures = {spark};
    trail->sortingOrder = 9;

    // Rockets: rise from along the bottom edge and burst where their lifetime ends.
    auto* rocketsObj = s.createObject("Rockets");
    rocketsObj->localPosition = {0, kLaunchHeight, 0};
    auto* r = rocketsObj->addComponent<ParticleSystem>();
    r->duration = 4.0f;
    r->looping = true;
    // Over a cycle of 4 seconds this gives about 4.4 rockets, besides the two of the burst at its
    // start.
    r->rateOverTime = 1.1f;
    r->bursts = {{0.0f, 2}};
    // Width, speed and lifetime set here hold until fit() replaces them to suit the screen.
    r->boxSize = {13, 0, 0};
    r->coneAngle = 9;
    r->startSpeed = kRocketSpeed;
    r->startLifetime = kRocketLife;
    r->startSize = {0.4f, 0.4f};
    r->gravityModifier = 0.3f;
    r->startColors = palette();
    r->colorOverLifetime.keys = {{0, Color(1, 0.95f, 0.8f, 1)}, {1, Color(1, 1, 1, 0.85f)}};
    r->pictures = {spark};
    r->sortingOrder = 10;
    r->subEmitterOnDeath = Ref<ParticleSystem>(sparks);
    // Raising this uses up maxParticles of both sparks and glitter sooner.
    r->subEmitterCount = 70;
    r->subEmitterInheritVelocity = 0.15f;
    r->subEmitterInheritColor = true;
    r->subEmitterTrail = Ref<ParticleSystem>(trail);
    r->subEmitterTrailRate = 45;
    ctl->rockets = Ref<ParticleSystem>(r);

    auto* voice = rocketsObj->addComponent<ParticleSystemSound>();
    voice->_shootSound = {AudioClip::load("Sounds/FireworkShoot")};
    voice->_explosionSound = {AudioClip::load("Sounds/FireworkExplosion")};
    voice->_crackleSound = {AudioClip::load("Sounds/FireworkCrackle1"),
                            AudioClip::load("Sounds/FireworkCrackle2"),
                            AudioClip::load("Sounds/FireworkCrackle3")};

    // A dark skyline for the rockets to rise from (laid along the bottom edge by the control).
    for (int i = 0; i < 9; ++i) {
        auto* block = s.createObject("Skyline" + std::to_string(i));
        // Uneven heights without random numbers: the remainders run 0, 2, 4, 1, 3 and repeat,
        // giving 1.2, 2.1, 3.0, 1.65 and 2.55. The width of 3.6 belongs with the 0.4 gap in fit().
        const float h = 1.2f + static_cast<float>((i * 7) % 5) * 0.45f;
        auto* b = block->addComponent<SpriteRenderer>(Picture::solid(0x161c38ffu), Vec2(3.6f, h));
        // Above the particle systems, whose orders run from 9 to 12, so rockets come out from
        // behind the blocks.
        b->sortingOrder = 20;
        ctl->skyline.push_back(Ref<SceneObject>(block));
    }

    auto* canvas = s.createObject("Canvas");
    canvas->addComponent<Canvas>();
    auto* strip = s.createObject("KeysStrip", canvas);
    strip->addComponent<RectTransform>()->set({0, 1}, {1, 1}, {0.5f, 1}, {0, -16}, {-32, 72});
    auto* stripImg = strip->addComponent<UIImage>(Picture::load("Sprites/Panel"));
    stripImg->type = ImageType::Sliced;
    // Only the left and right ends keep their size; the middle stretches with the width of the
    // screen.
    stripImg->border = {32, 0, 32, 0};
    auto* keysObj = s.createObject("KeysText", strip);
    keysObj->addComponent<RectTransform>()->stretch();
    auto* keys =
        keysObj->addComponent<UIText>("Fireworks   Space or click: launch   P: flat / tilted view", 32);
    keys->alignment = TextAnchor::MiddleCenter;
    keys->bold = true;
    // On narrow screens the line shrinks from 32 down to 14 at the least to stay within the strip.
    keys->bestFit = true;
    keys->minFontSize = 14;
    // The text takes no presses itself; the strip image behind it still does, as it keeps the
    // default.
    keys->raycastTarget = false;
}

}  // namespace

CW_SCENE("Fireworks", "rockets, bursts and crackles: particles with their sounds", buildFireworks);
