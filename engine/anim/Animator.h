#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Object.h"

namespace cw {

/// A frame animation: picture resource names shown in turn at a fixed rate.
struct AnimationClip {
    std::string name;
    std::vector<std::string> frames;
    float frameRate = 10.0f;  // frames per second
    bool loop = true;
};

/// Named parameters (bool, int, float, trigger) that game code sets, and a frame player over named
/// clips. The owner picks the clip, either by calling play() or through `clipSelector`, which reads the
/// parameters each frame; the picture to show is currentFrame(), also handed to `onFrameChanged`.
/// Time advances with game time; a clip started in a frame first advances in the next one.
class Animator : public ComponentOf<Animator> {
  public:
    // ---- parameters ----
    /// Setting a name makes it exist with that type; reading a missing name, or one of another type,
    /// gives false / 0.
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setInteger(std::string_view name, int value);
    int getInteger(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;
    /// A trigger stays set until a reader consumes it or it is reset.
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool getTrigger(std::string_view name) const;
    /// Whether the trigger was set; clears it.
    bool consumeTrigger(std::string_view name);
    bool hasParameter(std::string_view name) const;

    // ---- clips ----
    /// Adds or replaces a clip by name.
    void addClip(AnimationClip clip);
    const AnimationClip* findClip(std::string_view name) const;
    /// Switches to a clip from its first frame; the clip already playing goes on unless `restart`.
    /// An unknown name logs a warning once and keeps the current clip. Returns whether it plays.
    bool play(std::string_view clipName, bool restart = false);
    const std::string& currentClip() const { return current_; }
    /// Index into the current clip's frames.
    int frameIndex() const { return frame_; }
    /// Picture resource name to show now; empty without a clip.
    const std::string& currentFrame() const;
    /// A non-looping clip has reached its last frame.
    bool isFinished() const;
    /// Seconds since the current clip started, times `speed`.
    double clipTime() const { return clipTime_; }

    /// Multiplies the advance of time.
    float speed = 1.0f;
    /// Chooses the clip from the parameters before each advance; empty result: keep the current clip.
    std::function<std::string(const Animator&)> clipSelector;
    /// Called when the picture to show changes (also when a clip starts). Given the animator, so one
    /// lambda serves every copy of a template.
    std::function<void(Animator&, const std::string& picture)> onFrameChanged;

    /// Moves the current clip on by game seconds.
    void advance(double seconds);
    void onFrame() override;

  private:
    enum class Kind { Bool, Int, Float, Trigger };
    struct Param {
        Kind kind;
        double value;
    };
    void set(std::string_view name, Kind kind, double value);
    double get(std::string_view name, Kind kind) const;
    void updateFrame(bool notifyAlways);

    std::map<std::string, Param, std::less<>> params_;
    std::map<std::string, AnimationClip, std::less<>> clips_;
    std::vector<std::string> reportedMissing_;
    std::string current_;
    double clipTime_ = 0.0;
    int frame_ = 0;
    long startedFrame_ = -1;
};

}  // namespace cw
