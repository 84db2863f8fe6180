#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace cw {

/// A sound: 16-bit samples, mono or stereo. Loaded by resource name (".wav" or ".ogg") and shared; the
/// samples are decoded on first use by a back end that needs them, so the silent back end never decodes.
class AudioClip {
  public:
    /// The cached clip of a resource name, or null. A missing or unreadable sound logs one error line
    /// naming it, once per name until the cache is cleared.
    static std::shared_ptr<AudioClip> load(std::string_view name);
    /// A clip made from interleaved samples (generated tones, tests); not cached.
    static std::shared_ptr<AudioClip> fromSamples(std::string name, std::vector<std::int16_t> samples,
                                                  int channels, int sampleRate);
    /// Forgets cached clips and the names already reported (each engine starts afresh).
    static void clearCache();

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    /// Seconds at pitch 1.
    double length() const { return sampleRate_ > 0 ? static_cast<double>(frames_) / sampleRate_ : 0.0; }
    long frames() const { return frames_; }
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    /// Unique for the run; back ends key their buffers by it.
    std::uint64_t id() const { return id_; }

    /// Interleaved samples, decoded now if needed; null when decoding fails (logged once).
    const std::vector<std::int16_t>* samples() const;

  private:
    AudioClip() = default;
    std::string name_;
    std::filesystem::path path_;
    long frames_ = 0;
    int channels_ = 1;
    int sampleRate_ = 44100;
    std::uint64_t id_ = 0;
    mutable std::vector<std::int16_t> samples_;
    mutable bool decoded_ = false;
    mutable bool decodeFailed_ = false;
};

}  // namespace cw
