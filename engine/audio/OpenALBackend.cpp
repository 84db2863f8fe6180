// OpenAL Soft output. The world looks down +z with +y up (a left-handed view); OpenAL is right-handed,
// so z is mirrored on the way in. Attenuation is computed by the module, so OpenAL only pans.
#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "Log.h"
#include "audio/AudioBackend.h"
#include "audio/AudioClip.h"

namespace cw::audio {

namespace {

constexpr float kMinPitch = 0.01f;

// Only z changes sign. A point 5 units ahead of an unrotated listener, (0, 0, 5), becomes (0, 0,
// -5), which is ahead for OpenAL too, while x stays the same so left and right are not swapped.
// Every position and direction passed to OpenAL must go through here, or panning would mix the two
// conventions.
void toAl(const Vec3& v, ALfloat out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}

class OpenALBackend final : public Backend {
  public:
    // Needs the context to be current already, since alDistanceModel acts on the current one.
    // Takes ownership of both the device and the context.
    OpenALBackend(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {
        alDistanceModel(AL_NONE);
    }
    ~OpenALBackend() override {
        alcMakeContextCurrent(context_);
        // Sources go before buffers because OpenAL refuses to delete a buffer that a source still
        // holds. The context is then made non-current before it is destroyed, and the device is
        // closed last.
        for (auto& [id, src] : voices_) alDeleteSources(1, &src);
        if (!pool_.empty()) alDeleteSources(static_cast<ALsizei>(pool_.size()), pool_.data());
        for (auto& [id, buf] : buffers_) alDeleteBuffers(1, &buf);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        alcCloseDevice(device_);
    }

    const char* name() const override { return "openal"; }
    bool silent() const override { return false; }

    // Returns the new voice's id, or 0 when the clip has no usable buffer or no source is free.
    // The buffer is looked up first, so a failing clip takes no source out of the pool. Parameters
    // are applied before playing, so the first samples already have the right gain.
    int start(const AudioClip& clip, const VoiceParams& params) override {
        ALuint buffer = bufferFor(clip);
        if (!buffer) return 0;
        ALuint src = takeSource();
        if (!src) return 0;
        alSourcei(src, AL_BUFFER, static_cast<ALint>(buffer));
        apply(src, params);
        alSourcePlay(src);
        int id = nextId_++;
        voices_[id] = src;
        return id;
    }
    void update(int voice, const VoiceParams& params) override {
        if (auto src = find(voice)) apply(src, params);
    }
    void setPaused(int voice, bool paused) override {
        ALuint src = find(voice);
        if (!src) return;
        // The state is checked because alSourcePlay on a playing or stopped source would start it
        // again from the beginning; only a paused source resumes where it was.
        ALint st = AL_STOPPED;
        alGetSourcei(src, AL_SOURCE_STATE, &st);
        if (paused && st == AL_PLAYING) alSourcePause(src);
        if (!paused && st == AL_PAUSED) alSourcePlay(src);
    }
    // A voice that ran to its end keeps its source until this call. Detaching the buffer lets the
    // clip's buffer be deleted while the source waits in the pool.
    void release(int voice) override {
        auto it = voices_.find(voice);
        if (it == voices_.end()) return;
        alSourceStop(it->second);
        alSourcei(it->second, AL_BUFFER, 0);
        pool_.push_back(it->second);
        voices_.erase(it);
    }
    VoiceState state(int voice) const override {
        ALuint src = find(voice);
        if (!src) return VoiceState::Stopped;
        ALint st = AL_STOPPED;
        alGetSourcei(src, AL_SOURCE_STATE, &st);
        if (st == AL_PLAYING) return VoiceState::Playing;
        if (st == AL_PAUSED) return VoiceState::Paused;
        return VoiceState::Stopped;
    }
    double time(int voice) const override {
        ALuint src = find(voice);
        if (!src) return 0;
        ALfloat t = 0;
        alGetSourcef(src, AL_SEC_OFFSET, &t);
        return t;
    }
    void setListener(const Vec3& position, const Vec3& forward, const Vec3& up) override {
        ALfloat p[3], o[6];
        toAl(position, p);
        toAl(forward, o);
        toAl(up, o + 3);
        alListenerfv(AL_POSITION, p);
        alListenerfv(AL_ORIENTATION, o);
    }
    // Voices that were playing the clip keep their ids and sources and read as Stopped; they still
    // need release().
    void clipReleased(std::uint64_t clipId) override {
        auto it = buffers_.find(clipId);
        if (it == buffers_.end()) return;
        // A buffer still attached to a voice cannot be deleted; detach those first.
        for (auto& [id, src] : voices_) {
            ALint b = 0;
            alGetSourcei(src, AL_BUFFER, &b);
            if (static_cast<ALuint>(b) == it->second) {
                alSourceStop(src);
                alSourcei(src, AL_BUFFER, 0);
            }
        }
        alDeleteBuffers(1, &it->second);
        buffers_.erase(it);
    }

  private:
    ALuint find(int voice) const {
        auto it = voices_.find(voice);
        return it == voices_.end() ? 0 : it->second;
    }

    ALuint takeSource() {
        if (!pool_.empty()) {
            ALuint s = pool_.back();
            pool_.pop_back();
            return s;
        }
        // Clears any earlier error, so the check below tells only about alGenSources.
        alGetError();
        ALuint s = 0;
        alGenSources(1, &s);
        if (alGetError() != AL_NO_ERROR) {
            // Logged once per back end, as a full source list would otherwise warn at every
            // further start.
            if (!reportedFull_) log::warning("Audio: no free OpenAL source; a sound is dropped");
            reportedFull_ = true;
            return 0;
        }
        return s;
    }

    // Uploads a clip's samples on first use and shares that buffer between all its voices. Missing
    // samples are not remembered, so a later start tries again.
    ALuint bufferFor(const AudioClip& clip) {
        if (auto it = buffers_.find(clip.id()); it != buffers_.end()) return it->second;
        const auto* samples = clip.samples();
        if (!samples) return 0;
        alGetError();
        ALuint b = 0;
        alGenBuffers(1, &b);
        alBufferData(b, clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples->data(),
                     static_cast<ALsizei>(samples->size() * sizeof(std::int16_t)), clip.sampleRate());
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &b);
            log::error("Audio: OpenAL refused the samples of \"" + clip.name() + "\"");
            b = 0;
        }
        buffers_[clip.id()] = b;  // a refused clip stays refused
        return b;
    }

    // Writes every setting each time, since a source from the pool still carries those of its
    // previous voice. A non-spatial voice sits at the origin relative to the listener, which
    // leaves it unpanned wherever the listener goes.
    static void apply(ALuint src, const VoiceParams& p) {
        alSourcef(src, AL_GAIN, std::clamp(p.gain, 0.0f, 1.0f));
        // A pitch of 0 or below becomes 0.01, so the voice creeps on instead of handing OpenAL a
        // negative value.
        alSourcef(src, AL_PITCH, std::max(p.pitch, kMinPitch));
        alSourcei(src, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
        alSourcei(src, AL_SOURCE_RELATIVE, p.spatial ? AL_FALSE : AL_TRUE);
        ALfloat pos[3] = {0, 0, 0};
        if (p.spatial) toAl(p.position, pos);
        alSourcefv(src, AL_POSITION, pos);
    }

    ALCdevice* device_;
    ALCcontext* context_;
    std::unordered_map<int, ALuint> voices_;
    // Buffer by clip id; 0 marks a clip OpenAL refused.
    std::unordered_map<std::uint64_t, ALuint> buffers_;
    // Stopped sources without a buffer, ready for reuse. A source is either here or in voices_,
    // never in both.
    std::vector<ALuint> pool_;
    int nextId_ = 1;
    bool reportedFull_ = false;
};

}  // namespace

std::unique_ptr<Backend> makeOpenALBackend() {
    // Null asks for the default device. Each failure undoes what was already opened and returns
    // null.
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return nullptr;
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    return std::make_unique<OpenALBackend>(device, context);
}

}  // namespace cw::audio
