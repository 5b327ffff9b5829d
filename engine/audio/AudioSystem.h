#pragma once
// AudioSystem: advances the audio device once per frame with real time, so finished voices end.
#include "engine/core/Engine.h"

namespace engine {

class AudioSystem : public EngineSystem {
public:
    static AudioSystem& I();
    void FrameStart() override;
};

}  // namespace engine
