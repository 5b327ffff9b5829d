/*
 * Plays clips on a fixed pool of mixer channels and tracks each sound under a growing voice id.
 * One map holds the state of a voice and another records which voice owns a channel; a voice
 * counts only while both agree, so an old id cannot act on a newer sound's channel. Update has to
 * run regularly, because it advances positions and drops finished voices. If the mixer did not
 * open, Play returns 0 and the other calls find no voice.
 */
#include "engine/sdl/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <set>

#if defined(__linux__) && !defined(__ANDROID__)
#include <dlfcn.h>
#define OBOL_QUIET_ALSA 1
#endif

#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr int kChannels = 32;
// Out-of-range volumes are clamped first; 0.5 becomes 64 when MIX_MAX_VOLUME is 128.
int ToMixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// On Linux SDL plays through ALSA, which prints a dozen lines of its own to standard error when
// there is no sound card; the game says so once, in its own line. While the device opens,
// ALSA's error handler (in the one copy of the library that SDL loads too) prints nothing, and
// ALSA's own handler is put back afterwards.
class QuietAlsa {
public:
#ifdef OBOL_QUIET_ALSA
    QuietAlsa() {
        mLib = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
        if (!mLib) return;  // no ALSA on this machine: nothing to quieten
        mSetHandler = reinterpret_cast<SetHandler>(dlsym(mLib, "snd_lib_error_set_handler"));
        if (mSetHandler) mSetHandler(&Silent);
    }
    ~QuietAlsa() {
        if (mSetHandler) mSetHandler(nullptr);  // null restores ALSA's default handler
        if (mLib) dlclose(mLib);
    }
    QuietAlsa(const QuietAlsa&) = delete;
    QuietAlsa& operator=(const QuietAlsa&) = delete;

private:
    using Handler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
    using SetHandler = int (*)(Handler);
    static void Silent(const char*, int, const char*, int, const char*, ...) {}
    void* mLib = nullptr;
    SetHandler mSetHandler = nullptr;
#endif
};
}  // namespace

SdlAudioDevice::SdlAudioDevice() : mAlive(std::make_shared<int>(1)) {
    // A local object, so its destructor puts the handler back on each return path below, the
    // failing ones included.
    QuietAlsa quiet;
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning("[Audio] no audio device, the game stays silent: {}", SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Warning("[Audio] cannot open the mixer, the game stays silent: {}", Mix_GetError());
        return;
    }
    Mix_AllocateChannels(kChannels);
    // Set last: each early return leaves it false, which keeps Play silent and the destructor from
    // closing a mixer that never opened.
    mOpen = true;
}

SdlAudioDevice::~SdlAudioDevice() {
    // Dropped before the mixer closes. Clips can outlive this device, and their deleters check
    // this token so as not to call Mix_FreeChunk afterwards.
    mAlive.reset();
    if (mOpen) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
    }
    Mix_Quit();
}

// Returns the new voice's id, or 0 when nothing plays; ids start at 1, so 0 is never a voice. The
// decoded chunk is kept in clip.native, so later plays of the same clip skip decoding.
int SdlAudioDevice::Play(const AudioClip& clip, float volume, float pitch, bool loop, bool /*music*/) {
    if (!mOpen) return 0;
    Mix_Chunk* chunk = clip.native ? static_cast<Mix_Chunk*>(clip.native.get()) : nullptr;
    if (!chunk) {
        SDL_RWops* rw = SDL_RWFromConstMem(clip.bytes().data(), static_cast<int>(clip.bytes().size()));
        // The 1 hands rw over to the loader, which closes it on failure too.
        chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (!chunk) {
            // Each clip name is logged once, however often the game tries to play it.
            static std::set<std::string> warned;
            if (warned.insert(clip.name()).second)
                Log::Error("[Audio] cannot decode {}: {}", clip.name(), Mix_GetError());
            return 0;
        }
        std::weak_ptr<int> alive = mAlive;
        clip.native = std::shared_ptr<void>(chunk, [alive](void* p) {
            if (!alive.expired()) Mix_FreeChunk(static_cast<Mix_Chunk*>(p));
        });
    }
    int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (ch < 0) {
        // Every channel busy: the oldest non-looping voice gives way.
        for (auto& [id, v] : mVoices)
            if (!v.loop) {
                // Ids only grow, so the map's order is also order of age. The halted voice's entry
                // is removed below, when the new voice takes over its channel.
                Mix_HaltChannel(v.channel);
                break;
            }
        // If all the voices loop, nothing was halted, and this second try fails as well.
        ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (ch < 0) return 0;
    }
    Mix_Volume(ch, ToMixVolume(volume));
    // A sound started while everything is paused waits for PauseAll(false).
    if (mAllPaused) Mix_Pause(ch);
    int id = mNext++;
    // The channel may still be listed for a sound that ended since the last Update; that voice
    // goes now.
    if (auto it = mChannelVoice.find(ch); it != mChannelVoice.end()) mVoices.erase(it->second);
    mChannelVoice[ch] = id;
    Voice v;
    v.channel = ch;
    v.length = clip.length();
    v.loop = loop;
    v.pitch = pitch;
    mVoices[id] = v;
    return id;
}

// Looks at ownership only and does not ask the mixer, so a voice that has ended is still found
// until Update removes it or its channel is reused.
const SdlAudioDevice::Voice* SdlAudioDevice::Find(int voice) const {
    auto it = mVoices.find(voice);
    if (it == mVoices.end()) return nullptr;
    auto ch = mChannelVoice.find(it->second.channel);
    if (ch == mChannelVoice.end() || ch->second != voice) return nullptr;
    return &it->second;
}

void SdlAudioDevice::Stop(int voice) {
    if (const Voice* v = Find(voice)) {
        Mix_HaltChannel(v->channel);
        mChannelVoice.erase(v->channel);
    }
    // Erased last, because v above points into this map.
    mVoices.erase(voice);
}

void SdlAudioDevice::Pause(int voice) {
    auto it = mVoices.find(voice);
    if (it == mVoices.end() || !Find(voice)) return;
    it->second.paused = true;
    Mix_Pause(it->second.channel);
}

void SdlAudioDevice::Resume(int voice) {
    auto it = mVoices.find(voice);
    if (it == mVoices.end() || !Find(voice)) return;
    it->second.paused = false;
    // During a global pause only the flag changes; PauseAll(false) then starts the channel.
    if (!mAllPaused) Mix_Resume(it->second.channel);
}

void SdlAudioDevice::SetVolume(int voice, float volume) {
    if (const Voice* v = Find(voice)) Mix_Volume(v->channel, ToMixVolume(volume));
}

void SdlAudioDevice::SetPitch(int voice, float pitch) {
    auto it = mVoices.find(voice);
    if (it != mVoices.end()) it->second.pitch = pitch;  // kept only: the mixer cannot resample a channel
}

bool SdlAudioDevice::IsAlive(int voice) const {
    const Voice* v = Find(voice);
    // SDL_mixer counts a paused channel as playing, so paused voices stay alive and Update keeps
    // them.
    return v && Mix_Playing(v->channel);
}

float SdlAudioDevice::Position(int voice) const {
    const Voice* v = Find(voice);
    return v ? v->position : 0.0f;
}

void SdlAudioDevice::Update(float realDt) {
    for (auto it = mVoices.begin(); it != mVoices.end();) {
        Voice& v = it->second;
        bool mine = mChannelVoice.count(v.channel) && mChannelVoice[v.channel] == it->first;
        if (!mine || !Mix_Playing(v.channel)) {
            if (mine) mChannelVoice.erase(v.channel);
            it = mVoices.erase(it);
            continue;
        }
        if (!v.paused && !mAllPaused) {
            v.position += realDt;
            // A looping voice wraps: with length 2.0, position 1.9 plus 0.3 gives 2.2 and then
            // 0.2. The length test matters, since subtracting 0 would never end the loop.
            if (v.loop && v.length > 0)
                while (v.position >= v.length) v.position -= v.length;
        }
        ++it;
    }
}

void SdlAudioDevice::PauseAll(bool paused) {
    if (!mOpen || paused == mAllPaused) return;
    mAllPaused = paused;
    // Voices paused one by one keep their own flag and stay paused when the global pause ends.
    for (auto& [id, v] : mVoices) {
        if (paused) Mix_Pause(v.channel);
        else if (!v.paused) Mix_Resume(v.channel);
    }
}

}  // namespace engine
