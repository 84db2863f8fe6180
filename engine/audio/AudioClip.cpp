/*
 * Turns a resource name or raw samples into a clip and decodes file audio late. load() reads just
 * the file's format, so a cached clip knows its length before it holds a sample; samples() fills
 * the buffer on first request and remembers the outcome, good or bad. One static cache holds the
 * loaded clips and the names that failed.
 */
#include "audio/AudioClip.h"

#include <atomic>
#include <map>
#include <set>

#include "Log.h"
#include "Resources.h"
#include "audio/AudioBackend.h"
#include "platform/SoundFile.h"

namespace cw {

namespace {

std::atomic<std::uint64_t> g_nextClipId{1};

struct Cache {
    // The transparent comparators let load() search by string_view without building a string. The
    // cache's shared_ptr keeps a clip alive until clearCache().
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
    std::set<std::string, std::less<>> failed;
};

Cache& cache() {
    static Cache c;
    return c;
}

void reportOnce(std::string_view name, const std::string& why) {
    if (!cache().failed.emplace(name).second) return;
    log::error("Audio: cannot load sound \"" + std::string(name) + "\": " + why);
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::load(std::string_view name) {
    auto& c = cache();
    if (auto it = c.clips.find(name); it != c.clips.end()) return it->second;
    // A failed name stays failed, even if its file appears later, until clearCache().
    if (c.failed.count(name)) return nullptr;

    auto path = Resources::findFile(name, {".wav", ".ogg"});
    if (!path) {
        reportOnce(name, "not found");
        return nullptr;
    }
    sound::Format info;
    std::string why;
    if (!sound::readFormat(path->string(), info, why)) {
        reportOnce(name, why);
        return nullptr;
    }
    if (info.channels < 1 || info.channels > 2 || info.sampleRate <= 0) {
        reportOnce(name, "unsupported channel count or sample rate");
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::string(name);
    clip->path_ = *path;
    clip->frames_ = static_cast<long>(info.frames);
    clip->channels_ = info.channels;
    clip->sampleRate_ = info.sampleRate;
    clip->id_ = g_nextClipId++;
    c.clips.emplace(clip->name_, clip);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::fromSamples(std::string name, std::vector<std::int16_t> samples,
                                                  int channels, int sampleRate) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    // Anything but 2 counts as mono, so the division below has a nonzero divisor: 6 samples make 3
    // stereo frames or 6 mono ones.
    clip->channels_ = channels == 2 ? 2 : 1;
    clip->sampleRate_ = sampleRate > 0 ? sampleRate : 44100;
    clip->frames_ = static_cast<long>(samples.size() / clip->channels_);
    clip->samples_ = std::move(samples);
    clip->decoded_ = true;
    clip->id_ = g_nextClipId++;
    return clip;
}

void AudioClip::clearCache() {
    auto& c = cache();
    // Clips still held elsewhere live on; loading such a name again makes a second clip with a new
    // id.
    c.clips.clear();
    c.failed.clear();
}

AudioClip::~AudioClip() {
    if (auto* b = audio::currentBackend()) b->clipReleased(id_);
}

const std::vector<std::int16_t>* AudioClip::samples() const {
    if (decoded_) return &samples_;
    if (decodeFailed_) return nullptr;
    const bool ok = sound::decode(path_.string(), channels_, samples_);
    if (!ok) {
        // Remembered so that later calls return null at once instead of decoding and logging
        // again.
        decodeFailed_ = true;
        samples_.clear();
        log::error("Audio: cannot decode sound \"" + name_ + "\"");
        return nullptr;
    }
    decoded_ = true;
    return &samples_;
}

}  // namespace cw
