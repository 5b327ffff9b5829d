#pragma once
// AudioClip: a sound file held in memory.
//   auto clip = Resources::Load<AudioClip>("Sounds/click");   // Sounds/click.wav, else .ogg
// The clip knows its length without an audio device (read from the file's header), so headless
// runs know when a sound would end. Decoding for playback is the audio device's business.
#include <memory>
#include <string>

#include "engine/resources/Resources.h"

namespace engine {

class AudioClip {
public:
    AudioClip(std::string name, std::string bytes, float lengthSeconds, int frequency, int channels)
        : mName(std::move(name)), mBytes(std::move(bytes)), mLength(lengthSeconds),
          mFrequency(frequency), mChannels(channels) {}

    /// The resource path it was loaded from.
    const std::string& name() const { return mName; }
    float length() const { return mLength; }
    int frequency() const { return mFrequency; }
    int channels() const { return mChannels; }
    const std::string& bytes() const { return mBytes; }

    /// Reads WAV or Ogg Vorbis bytes; null (and one log line) when neither parses.
    static std::shared_ptr<AudioClip> FromBytes(const std::string& name, std::string bytes);

    /// Backend slot: the device's decoded form.
    mutable std::shared_ptr<void> native;

private:
    std::string mName;
    std::string mBytes;
    float mLength;
    int mFrequency;
    int mChannels;
};

template <>
struct ResourceLoader<AudioClip> {
    static std::shared_ptr<AudioClip> Load(const std::string& path);
};

}  // namespace engine
