#pragma once
// RectMask: clips its subtree to its rectangle: nothing outside is drawn or hit (the viewport
// of a scroll view).
#include "engine/core/Component.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

class GameObject;

class RectMask : public Component {
    OBOL_COMPONENT(RectMask)
public:
    /// False when an enabled mask above go (or on it) does not contain the screen point.
    static bool MasksContain(const GameObject* go, Vec2 screenPoint);
};

}  // namespace engine
