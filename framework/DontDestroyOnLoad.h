#pragma once
// Keeps its (root) object alive across scene changes, then removes itself.
#include "engine/resources/ComponentRegistry.h"

namespace Corvid {

class DontDestroyOnLoad : public engine::Component {
    OBOL_COMPONENT(DontDestroyOnLoad)
public:
    void Awake() override;
};

}  // namespace Corvid
