/*
 * Keeps a table of typed parameters and plays one named clip by turning summed seconds into a
 * frame index. On each frame the selector may switch clips through play(), then the scaled frame
 * time is added and updateFrame() derives the index from the total and notifies the listener.
 * Since the index is recomputed from the time and not stepped, a long frame can skip pictures
 * without drifting.
 */
#include "anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "Engine.h"
#include "Log.h"

namespace cw {

namespace {
// Keeps a frame boundary reached by summed frame times (6 x 1/60 for 0.1 s) on the right side.
constexpr double kFrameEpsilon = 1e-6;
// currentFrame() returns a reference, so the case without a picture needs a string that outlives
// the call.
const std::string kNoFrame;
}  // namespace

// ---- parameters ---------------------------------------------------------------------------------------

void Animator::set(std::string_view name, Kind kind, double value) {
    auto it = params_.find(name);
    if (it == params_.end())
        params_.emplace(std::string(name), Param{kind, value});
    else
        it->second = Param{kind, value};
}

// A kind mismatch reads as 0 and is not converted: after setInteger("n", 3), getFloat("n") gives
// 0.
double Animator::get(std::string_view name, Kind kind) const {
    auto it = params_.find(name);
    return it != params_.end() && it->second.kind == kind ? it->second.value : 0.0;
}

void Animator::setBool(std::string_view name, bool value) {
    set(name, Kind::Bool, value ? 1.0 : 0.0);
}
bool Animator::getBool(std::string_view name) const {
    return get(name, Kind::Bool) != 0.0;
}
void Animator::setInteger(std::string_view name, int value) {
    set(name, Kind::Int, value);
}
int Animator::getInteger(std::string_view name) const {
    return static_cast<int>(get(name, Kind::Int));
}
void Animator::setFloat(std::string_view name, float value) {
    set(name, Kind::Float, value);
}
float Animator::getFloat(std::string_view name) const {
    return static_cast<float>(get(name, Kind::Float));
}
void Animator::setTrigger(std::string_view name) {
    set(name, Kind::Trigger, 1.0);
}
void Animator::resetTrigger(std::string_view name) {
    set(name, Kind::Trigger, 0.0);
}
bool Animator::getTrigger(std::string_view name) const {
    return get(name, Kind::Trigger) != 0.0;
}

bool Animator::consumeTrigger(std::string_view name) {
    bool was = getTrigger(name);
    // Resets only a trigger that was set, because set() would otherwise create a missing name or
    // turn a parameter of another kind into a trigger.
    if (was) resetTrigger(name);
    return was;
}

bool Animator::hasParameter(std::string_view name) const {
    return params_.count(name) != 0;
}

// ---- clips ----------------------------------------------------------------------------------------------

void Animator::addClip(AnimationClip clip) {
    // The key is copied first, since moving the clip takes its name along.
    std::string key = clip.name;
    clips_[key] = std::move(clip);
    // The replaced clip may have fewer frames, so the index is derived again from the kept time
    // before anyone uses the old one.
    if (key == current_) updateFrame(true);
}

const AnimationClip* Animator::findClip(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : &it->second;
}

bool Animator::play(std::string_view clipName, bool restart) {
    if (!findClip(clipName)) {
        if (std::find(reportedMissing_.begin(), reportedMissing_.end(), clipName) == reportedMissing_.end()) {
            reportedMissing_.emplace_back(clipName);
            std::string owner = gameObject() ? object().name : std::string("?");
            log::warning("Animator: \"" + owner + "\" has no clip \"" + std::string(clipName) + "\"");
        }
        return false;
    }
    // Lets a selector name the same clip on every frame without sending it back to its start.
    if (clipName == current_ && !restart) return true;
    current_ = std::string(clipName);
    clipTime_ = 0.0;
    frame_ = 0;
    auto* e = Engine::currentOrNull();
    startedFrame_ = e ? e->frameCount() : -1;
    updateFrame(true);
    return true;
}

const std::string& Animator::currentFrame() const {
    auto* c = findClip(current_);
    if (!c || c->frames.empty()) return kNoFrame;
    return c->frames[static_cast<std::size_t>(frame_)];
}

bool Animator::isFinished() const {
    auto* c = findClip(current_);
    return c && !c->loop && !c->frames.empty() && frame_ == static_cast<int>(c->frames.size()) - 1;
}

void Animator::advance(double seconds) {
    clipTime_ += seconds * speed;
    updateFrame(false);
}

// With 4 frames at 10 per second and 0.55 s on the clock, k is 5: a looping clip shows 5 % 4 = 1,
// a non-looping one stays on 3. A negative time, as a negative speed can give, holds frame 0, and
// so does a rate of 0 or less.
void Animator::updateFrame(bool notifyAlways) {
    auto* c = findClip(current_);
    int next = 0;
    if (c && !c->frames.empty() && c->frameRate > 0) {
        long n = static_cast<long>(c->frames.size());
        long k = static_cast<long>(std::floor(clipTime_ * c->frameRate + kFrameEpsilon));
        if (k < 0) k = 0;
        next = static_cast<int>(c->loop ? k % n : std::min(k, n - 1));
    }
    bool changed = next != frame_;
    // Stored before the callback runs, so the callback already reads the new frame from the
    // animator.
    frame_ = next;
    if ((changed || notifyAlways) && onFrameChanged && c && !c->frames.empty())
        onFrameChanged(*this, currentFrame());
}

void Animator::onFrame() {
    if (clipSelector) {
        std::string wanted = clipSelector(*this);
        if (!wanted.empty()) play(wanted);
    }
    if (startedFrame_ == Time::frameCount()) return;  // started in this frame
    advance(Time::deltaTime());
}

}  // namespace cw
