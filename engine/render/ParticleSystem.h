#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "Ref.h"
#include "render/Renderer.h"

namespace cw {

/// A value drawn uniformly between two ends (equal ends: a constant).
struct ParticleRange {
    float min = 1, max = 1;
    constexpr ParticleRange() = default;
    constexpr ParticleRange(float v) : min(v), max(v) {}
    constexpr ParticleRange(float lo, float hi) : min(lo), max(hi) {}
};

/// A factor over a particle's life (0 at birth, 1 at death), linear between keys; no keys: 1.
struct ParticleCurve {
    struct Key {
        float t;
        float value;
    };
    std::vector<Key> keys;
    float at(float t) const;
};

/// A colour over a particle's life, linear between keys; no keys: white.
struct ParticleGradient {
    struct Key {
        float t;
        Color color;
    };
    std::vector<Key> keys;
    Color at(float t) const;
};

/// One live particle, in world space.
struct Particle {
    Vec3 position{0, 0, 0};
    Vec3 velocity{0, 0, 0};
    /// Seconds the particle lives, and what is left of them (0 for one that died this frame).
    float startLifetime = 1;
    float remainingLifetime = 1;
    float startSize = 1;
    Color startColor = Color::white();
    float rotation = 0;  // degrees about the view axis
    float angularVelocity = 0;
    int picture = 0;  // index into the system's pictures
    long bornFrame = -1;
    float trailCarry = 0;  // share of the next trail particle already due

    /// Share of its life already lived, 0 to 1.
    float age01() const {
        return startLifetime > 0 ? 1.0f - std::max(0.0f, remainingLifetime) / startLifetime : 1.0f;
    }
};

/// Emits, moves and draws particles as sprites facing the camera (in both projections).
///
/// Each frame (in its onFrame) the system ages its particles, moves them with gravity and drag, ends
/// those whose lifetime has run out and emits new ones, by rate over time and by bursts at set times
/// of its cycle. What happened in the frame stays readable until the next one: `particles()` are the
/// live ones (those born in the frame answer `bornThisFrame()`), `deaths()` those that ended, at the
/// place where they ended. A component that reads them in onLateFrame sees every birth and death once.
///
/// Simulation draws its random numbers from its own generator, so other users of chance keep their
/// sequence.
class ParticleSystem : public ComponentOf<ParticleSystem, Renderer> {
  public:
    struct Burst {
        float time = 0;  // seconds into the cycle
        int count = 10;
    };

    // ---- emission ----
    bool playOnAwake = true;
    /// Length of one cycle; a looping system starts the next cycle at its end, else it stops emitting.
    float duration = 5;
    bool looping = true;
    /// Particles per second, spread evenly over the frames.
    float rateOverTime = 10;
    std::vector<Burst> bursts;
    int maxParticles = 1000;
    /// Emission cone around `direction` (in the object's space): half-angle in degrees (180: every way).
    Vec3 direction{0, 1, 0};
    float coneAngle = 25;
    /// Particles start anywhere within this distance of the object, and within a box of this size
    /// (in world units, centred on the object) around it.
    float radius = 0;
    Vec3 boxSize{0, 0, 0};

    // ---- start values ----
    ParticleRange startLifetime{5};
    ParticleRange startSpeed{5};
    ParticleRange startSize{1};
    ParticleRange startRotation{0};
    ParticleRange angularSpeed{0};
    /// Picked uniformly per particle; empty: white.
    std::vector<Color> startColors;

    // ---- over the particle's life ----
    /// World units per second squared (the play field's y is up); scaled by gravityModifier.
    Vec3 gravity{0, -9.81f, 0};
    float gravityModifier = 0;
    /// Share of the speed lost per second.
    float drag = 0;
    ParticleCurve sizeOverLifetime;
    ParticleGradient colorOverLifetime;

    /// Pictures, one picked per particle; empty: a plain square.
    std::vector<Picture> pictures;
    /// Emits `subEmitterCount` particles of this system where each particle dies, moving on with a
    /// share of the dying particle's velocity.
    Ref<ParticleSystem> subEmitterOnDeath;
    int subEmitterCount = 0;
    float subEmitterInheritVelocity = 0;
    /// The sub-emitter's particles take the dying particle's start colour (one colour per burst).
    bool subEmitterInheritColor = false;
    /// Emits `subEmitterTrailRate` particles of this system per second from each live particle, where
    /// it is (a rocket's sparkling trail).
    Ref<ParticleSystem> subEmitterTrail;
    float subEmitterTrailRate = 0;
    /// 0: seeded from the object's identity when the system is created.
    std::uint64_t seed = 0;

    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& o);

    void play();
    /// Stops emitting; live particles run out their lives.
    void stop();
    /// Removes every particle at once (no deaths are reported).
    void clear();
    bool isPlaying() const { return playing_; }
    /// Whether particles are live or more will be emitted.
    bool isAlive() const;

    /// Emits `count` particles now at the object (or at `position`), as if in this frame's emission.
    void emit(int count);
    void emitAt(const Vec3& position, int count, const Vec3& inheritedVelocity = {0, 0, 0},
                const Color* color = nullptr);

    const std::vector<Particle>& particles() const { return particles_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    /// Particles that ended in the last simulated frame.
    const std::vector<Particle>& deaths() const { return deaths_; }
    bool bornThisFrame(const Particle& p) const;

    /// Advances the system by `dt` seconds (called by onFrame with the frame's duration).
    void simulate(float dt);

    /// Every system enabled on an active object that has particles or emits (for redraw decisions).
    static bool anyAlive();

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onFrame() override;
    ~ParticleSystem() override;

  private:
    float random01();
    float draw(const ParticleRange& r) { return r.min + (r.max - r.min) * random01(); }
    void spawn(const Vec3& origin, const Vec3& inheritedVelocity, float age, const Color* color = nullptr);

    std::vector<Particle> particles_;
    std::vector<Particle> deaths_;
    bool playing_ = false;
    float cycleTime_ = 0;
    float emitCarry_ = 0;
    std::uint64_t rng_ = 0;
    long simulatedFrame_ = -1;
    float cycleLast_ = -1;
};

}  // namespace cw
