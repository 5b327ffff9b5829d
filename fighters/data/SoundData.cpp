/*
 * Converts one sound entry to and from JSON, with matching keys on both sides.
 */
#include "fighters/data/SoundData.h"

namespace obol {

void to_json(json& j, const SoundData& s) {
    j = json{{"soundIndex", s.soundIndex}, {"clip", s.clip}, {"volume", s.volume}, {"pitch", s.pitch},
             {"isLoop", s.isLoop}};
}

void from_json(const json& j, SoundData& s) {
    // After the reset an entry without volume or pitch has 0.7 and 1.0, not zero.
    s = SoundData{};
    ReadField(j, "SoundData", "soundIndex", s.soundIndex);
    ReadField(j, "SoundData", "clip", s.clip);
    ReadField(j, "SoundData", "volume", s.volume);
    ReadField(j, "SoundData", "pitch", s.pitch);
    ReadField(j, "SoundData", "isLoop", s.isLoop);
}

}  // namespace obol
