/*
 * Emits, ages and retires particles on the CPU, one simulation step per frame. A step first moves
 * the existing particles, dropping the dead ones and feeding the trail and death sub-emitters, and
 * then emits new ones from the bursts and the steady rate. All emission, manual or timed, goes
 * through spawn, which draws the random start values and advances a particle by the part of the
 * frame it has already lived. Stopping ends only the timed emission; living particles run out
 * their time.
 */
#include "render/ParticleSystem.h"

#include <cmath>

#include "Engine.h"

namespace cw {

// Interpolates linearly between the keys around t, which must be in ascending order, and holds the
// end values outside them. Keys (0, 1) and (1, 0) give 0.75 at t = 0.25. Two keys at the same t
// make a step: the earlier value holds at t itself, the later one just after. Without keys the
// result is 1, which leaves a multiplied value unchanged.
float ParticleCurve::at(float t) const {
    if (keys.empty()) return 1.0f;
    if (t <= keys.front().t) return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].t) {
            const Key& a = keys[i - 1];
            const Key& b = keys[i];
            float f = b.t > a.t ? (t - a.t) / (b.t - a.t) : 1.0f;
            return a.value + (b.value - a.value) * f;
        }
    return keys.back().value;
}

// Works like ParticleCurve::at, with each channel, alpha included, interpolated on its own.
Color ParticleGradient::at(float t) const {
    if (keys.empty()) return Color::white();
    if (t <= keys.front().t) return keys.front().color;
    for (std::size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].t) {
            const Key& a = keys[i - 1];
            const Key& b = keys[i];
            float f = b.t > a.t ? (t - a.t) / (b.t - a.t) : 1.0f;
            auto mix = [f](float x, float y) { return x + (y - x) * f; };
            return {mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b),
                    mix(a.color.a, b.color.a)};
        }
    return keys.back().color;
}

// A copy emits like its template but starts with no particles of its own.
ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : ComponentOf(o),
      playOnAwake(o.playOnAwake),
      duration(o.duration),
      looping(o.looping),
      rateOverTime(o.rateOverTime),
      bursts(o.bursts),
      maxParticles(o.maxParticles),
      direction(o.direction),
      coneAngle(o.coneAngle),
      radius(o.radius),
      boxSize(o.boxSize),
      startLifetime(o.startLifetime),
      startSpeed(o.startSpeed),
      startSize(o.startSize),
      startRotation(o.startRotation),
      angularSpeed(o.angularSpeed),
      startColors(o.startColors),
      gravity(o.gravity),
      gravityModifier(o.gravityModifier),
      drag(o.drag),
      sizeOverLifetime(o.sizeOverLifetime),
      colorOverLifetime(o.colorOverLifetime),
      pictures(o.pictures),
      subEmitterOnDeath(o.subEmitterOnDeath),
      subEmitterCount(o.subEmitterCount),
      subEmitterInheritVelocity(o.subEmitterInheritVelocity),
      subEmitterInheritColor(o.subEmitterInheritColor),
      subEmitterTrail(o.subEmitterTrail),
      subEmitterTrailRate(o.subEmitterTrailRate),
      seed(o.seed) {}

ParticleSystem::~ParticleSystem() = default;

// A non-zero seed makes the random sequence repeatable; zero derives it from the object's id.
void ParticleSystem::onCreate() {
    // splitmix64 state; distinct systems get distinct streams without touching the shared chance
    rng_ = seed ? seed : 0x9E3779B97F4A7C15ull * (object().id() + 1);
}

void ParticleSystem::onEnable() {
    Renderer::onEnable();
    if (playOnAwake) play();
}

// Living particles are kept. Clearing playing_ lets the play() in onEnable start a new cycle
// instead of returning early.
void ParticleSystem::onDisable() {
    Renderer::onDisable();
    playing_ = false;
}

void ParticleSystem::onFrame() {
    simulate(static_cast<float>(Time::deltaTime()));
}

void ParticleSystem::play() {
    if (playing_) return;
    playing_ = true;
    cycleTime_ = 0;
    // Lies before time 0, so that a burst at time 0 passes the strict comparison in simulate.
    cycleLast_ = -1;
    emitCarry_ = 0;
}

void ParticleSystem::stop() {
    playing_ = false;
}

void ParticleSystem::clear() {
    particles_.clear();
    deaths_.clear();
}

bool ParticleSystem::bornThisFrame(const Particle& p) const {
    return p.bornFrame == Time::frameCount();
}

float ParticleSystem::random01() {
    std::uint64_t z = (rng_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 24 bits fit a float exactly, so the result can be 0 but stays below 1.
    return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

// Works whether or not the system is playing, but needs an object for the position.
void ParticleSystem::emit(int count) {
    if (!gameObject()) return;
    for (int i = 0; i < count; ++i) spawn(object().position(), {0, 0, 0}, 0);
}

void ParticleSystem::emitAt(const Vec3& position, int count, const Vec3& inheritedVelocity,
                            const Color* color) {
    for (int i = 0; i < count; ++i) spawn(position, inheritedVelocity, 0, color);
}

// A playing system with a rate or bursts counts as alive even between particles; otherwise only
// living particles count.
bool ParticleSystem::isAlive() const {
    const bool emits = rateOverTime > 0 || !bursts.empty();
    return !particles_.empty() || (playing_ && emits);
}

void ParticleSystem::spawn(const Vec3& origin, const Vec3& inheritedVelocity, float age, const Color* color) {
    // At the limit new particles are dropped; old ones are not replaced.
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    Particle p;
    // A direction within the cone: cos(theta) uniform gives an even spread over the cap.
    Vec3 axis = glm::length(direction) > 1e-6f ? glm::normalize(direction) : Vec3(0, 1, 0);
    if (gameObject()) axis = glm::normalize(object().rotation() * axis);
    // The angle is measured from the axis: 0 sends everything along it, 90 covers a half sphere,
    // 180 the full one.
    float cosA = std::cos(glm::radians(std::clamp(coneAngle, 0.0f, 180.0f)));
    float cosT = 1.0f - (1.0f - cosA) * random01();
    float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
    float phi = 6.2831853f * random01();
    // The helper must not be nearly parallel to the axis, or the cross product would vanish and
    // could not be normalized.
    Vec3 helper = std::fabs(axis.x) < 0.9f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
    Vec3 u = glm::normalize(glm::cross(axis, helper));
    Vec3 v = glm::cross(axis, u);
    Vec3 dir = axis * cosT + (u * std::cos(phi) + v * std::sin(phi)) * sinT;

    p.position = origin;
    if (radius > 0) {
        // The cube root spreads points evenly through the ball: a draw of 0.125 gives half the
        // radius, within which lies an eighth of the volume.
        float r = radius * std::cbrt(random01());
        float pz = 2.0f * random01() - 1.0f, pa = 6.2831853f * random01();
        float pr = std::sqrt(std::max(0.0f, 1.0f - pz * pz));
        p.position += Vec3(pr * std::cos(pa), pr * std::sin(pa), pz) * r;
    }
    if (boxSize != Vec3(0, 0, 0))
        p.position += Vec3(random01() - 0.5f, random01() - 0.5f, random01() - 0.5f) * boxSize;
    p.velocity = dir * draw(startSpeed) + inheritedVelocity;
    p.startLifetime = std::max(1e-4f, draw(startLifetime));
    p.remainingLifetime = p.startLifetime;
    p.startSize = draw(startSize);
    p.rotation = draw(startRotation);
    p.angularVelocity = draw(angularSpeed);
    // A colour passed by the caller wins over the random choice from startColors.
    if (color)
        p.startColor = *color;
    else if (!startColors.empty())
        p.startColor = startColors[std::min(startColors.size() - 1,
                                            static_cast<std::size_t>(random01() * startColors.size()))];
    if (!pictures.empty())
        p.picture = static_cast<int>(
            std::min(pictures.size() - 1, static_cast<std::size_t>(random01() * pictures.size())));
    // Emitted between frames: born in the coming one.
    Engine* engine = Engine::currentOrNull();
    p.bornFrame = engine ? engine->frameCount() + (engine->inFrame() ? 0 : 1) : 0;
    // Emitted earlier within the frame: it has already lived part of it.
    if (age > 0) {
        p.position += p.velocity * age;
        p.remainingLifetime -= age;
    }
    // A particle whose lifetime is shorter than its age goes straight to the deaths and never
    // joins the living.
    if (p.remainingLifetime <= 0) {
        p.remainingLifetime = 0;
        deaths_.push_back(p);
        return;
    }
    particles_.push_back(p);
}

void ParticleSystem::simulate(float dt) {
    const long frame = Time::frameCount();
    // A second call within the same frame must not age the particles twice.
    if (simulatedFrame_ == frame) return;
    simulatedFrame_ = frame;
    deaths_.clear();
    if (dt < 0) dt = 0;

    const Vec3 g = gravity * gravityModifier;
    // With drag 2 and dt 0.1 a particle keeps 0.8 of its velocity; the clamp makes strong drag
    // stop it rather than reverse it.
    const float keep = std::max(0.0f, 1.0f - drag * dt);
    std::size_t live = 0;
    std::vector<Particle> died;
    ParticleSystem* trail = subEmitterTrail.get();
    // A trail into this same system would append to particles_ while the loop below is compacting
    // it.
    if (trail == this || subEmitterTrailRate <= 0) trail = nullptr;
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        Particle p = particles_[i];
        // A particle born in this frame already had its share of it applied in spawn.
        if (p.bornFrame != frame) {
            // The last step counts only the time left, so a particle with 0.01 s to live leaves no
            // trail for the rest of a longer frame.
            const float lived = std::min(dt, p.remainingLifetime);
            p.remainingLifetime -= dt;
            const bool dies = p.remainingLifetime <= 0;
            if (!dies) {
                p.velocity = (p.velocity + g * dt) * keep;
                p.position += p.velocity * dt;
                p.rotation += p.angularVelocity * dt;
            }
            if (trail) {
                // The fraction carries over: at 0.4 trail particles a frame, the third frame
                // reaches 1.2, emits one and keeps 0.2.
                p.trailCarry += subEmitterTrailRate * lived;
                const int n = static_cast<int>(p.trailCarry);
                p.trailCarry -= static_cast<float>(n);
                trail->emitAt(p.position, n);
            }
            if (dies) {
                p.remainingLifetime = 0;
                died.push_back(p);
                continue;
            }
        }
        // Survivors move down over the gaps of the dead, in their old order; the resize then cuts
        // the tail.
        particles_[live++] = p;
    }
    particles_.resize(live);
    for (const Particle& p : died) {
        deaths_.push_back(p);
        if (ParticleSystem* sub = subEmitterOnDeath.get(); sub && sub != this && subEmitterCount > 0)
            sub->emitAt(p.position, subEmitterCount, p.velocity * subEmitterInheritVelocity,
                        subEmitterInheritColor ? &p.startColor : nullptr);
    }

    if (!playing_ || !gameObject()) return;
    const Vec3 origin = object().position();
    // Bursts whose time falls in this frame's slice of the cycle, wrapping when the system loops.
    float from = cycleLast_, to = cycleTime_ + dt;
    const float cycle = std::max(1e-3f, duration);
    for (int wraps = 0; wraps < 1000; ++wraps) {
        const float end = std::min(to, cycle);
        for (const Burst& b : bursts)
            if (b.time > from && b.time <= end)
                for (int k = 0; k < b.count; ++k) spawn(origin, {0, 0, 0}, to - b.time);
        if (to < cycle) {
            cycleTime_ = cycleLast_ = to;
            break;
        }
        if (!looping) {
            playing_ = false;
            cycleTime_ = cycleLast_ = cycle;
            break;
        }
        // With a cycle of 1 s, a step from 0.95 to 1.05 first fires the bursts up to 1, then
        // continues at 0.05 in the next cycle. Starting from 0 excludes bursts at time 0 from the
        // strict test, hence their own loop below.
        to -= cycle;
        from = 0;
        // a burst at time 0 of the next cycle belongs to it
        for (const Burst& b : bursts)
            if (b.time == 0 && to >= 0)
                for (int k = 0; k < b.count; ++k) spawn(origin, {0, 0, 0}, to);
    }
    // At 30 a second and 60 frames a second this adds 0.5 a frame, so a particle appears every
    // second frame.
    emitCarry_ += std::max(0.0f, rateOverTime) * dt;
    const int n = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(n);
    // Spreads the births over the frame: four particles get ages of 3/4, 1/2, 1/4 and 0 of dt,
    // which avoids clumps at the origin.
    for (int k = 0; k < n; ++k)
        spawn(origin, {0, 0, 0}, dt * static_cast<float>(n - 1 - k) / static_cast<float>(n));
}

// Systems that are inactive or disabled do not count, even if they still hold particles.
bool ParticleSystem::anyAlive() {
    for (Renderer* r : Renderer::all())
        if (auto* ps = r->as<ParticleSystem>(); ps && ps->isActiveAndEnabled() && ps->isAlive())
            return true;
    return false;
}

}  // namespace cw
