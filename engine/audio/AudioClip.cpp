/*
 * Turns the bytes of a sound file into an AudioClip, taking duration, sample rate and channel
 * count from the container's headers without decoding any audio. Load finds the file by extension
 * and hands its bytes to FromBytes, which tries ParseWav and then ParseOgg. The contents decide
 * the format, so the extension matters only for finding the file.
 */
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Little-endian; the caller must have checked that four bytes exist from at. Going through
// unsigned char keeps bytes of 0x80 and above from sign-extending over the higher ones: 44 AC 00
// 00 gives 44100.
uint32_t U32(const std::string& b, size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
uint16_t U16(const std::string& b, size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

// RIFF/WAVE: the "fmt " chunk gives the byte rate, the "data" chunk the sample bytes.
bool ParseWav(const std::string& b, float& length, int& freq, int& channels) {
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return false;
    uint32_t byteRate = 0;
    bool haveFmt = false;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        std::string id = b.substr(at, 4);
        uint32_t size = U32(b, at + 4);
        size_t body = at + 8;
        if (id == "fmt " && body + 16 <= b.size()) {
            channels = U16(b, body + 2);
            freq = static_cast<int>(U32(b, body + 4));
            byteRate = U32(b, body + 8);
            haveFmt = true;
        } else if (id == "data" && haveFmt && byteRate > 0) {
            // A declared size that runs past the buffer is cut to the bytes present. At 176400
            // bytes per second, 352800 bytes give 2 seconds.
            uint64_t bytes = std::min<uint64_t>(size, b.size() - body);
            length = static_cast<float>(static_cast<double>(bytes) / byteRate);
            return true;
        }
        // Chunks are padded to an even length, so a 5-byte body advances by 6; without the pad the
        // next id would be read one byte off.
        at = body + size + (size & 1);
    }
    return false;
}

// Ogg Vorbis: the identification header gives channels and rate; the granule position of the
// last page is the total number of samples per channel.
bool ParseOgg(const std::string& b, float& length, int& freq, int& channels) {
    if (b.size() < 58 || b.compare(0, 4, "OggS") != 0) return false;
    size_t id = b.find("\x01vorbis", 0);
    // The rate is the last field read and ends 16 bytes after the packet start.
    if (id == std::string::npos || id + 16 > b.size()) return false;
    channels = static_cast<unsigned char>(b[id + 11]);
    freq = static_cast<int>(U32(b, id + 12));
    if (freq <= 0) return false;
    size_t last = b.rfind("OggS");
    if (last == std::string::npos || last + 14 > b.size()) return false;
    // The 64-bit granule position sits 6 bytes into the page header; 96000 at 48000 Hz gives 2
    // seconds.
    uint64_t granule = static_cast<uint64_t>(U32(b, last + 6)) | static_cast<uint64_t>(U32(b, last + 10)) << 32;
    length = static_cast<float>(static_cast<double>(granule) / freq);
    return true;
}
}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromBytes(const std::string& name, std::string bytes) {
    float length = 0;
    int freq = 0, channels = 0;
    if (!ParseWav(bytes, length, freq, channels) && !ParseOgg(bytes, length, freq, channels)) {
        Log::Error("[AudioClip] {}: neither WAV nor Ogg Vorbis data", name);
        return nullptr;
    }
    return std::make_shared<AudioClip>(name, std::move(bytes), length, freq, channels);
}

std::shared_ptr<AudioClip> ResourceLoader<AudioClip>::Load(const std::string& path) {
    for (const char* ext : {".wav", ".ogg"})
        if (Resources::Exists(path + ext)) {
            auto bytes = Resources::ReadText(path + ext);
            // The first extension that exists settles it: a failed read of the .wav does not fall
            // back to the .ogg.
            if (!bytes) return nullptr;
            return AudioClip::FromBytes(path, std::move(*bytes));
        }
    Log::Error("[AudioClip] missing sound: {} (.wav or .ogg)", path);
    return nullptr;
}

}  // namespace engine
