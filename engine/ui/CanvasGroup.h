#pragma once
// CanvasGroup: alpha, interactability and raycast blocking for a whole subtree. Groups multiply
// down the tree until one sets ignoreParentGroups.
#include "engine/core/Component.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

class GameObject;

class CanvasGroup : public Component {
    OBOL_COMPONENT(CanvasGroup)
public:
    float alpha = 1.0f;
    bool interactable = true;
    /// false: nothing in the subtree is hit by the pointer (it falls through to what is below).
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    /// Product of the alphas of the enabled groups on go and above it.
    static float EffectiveAlpha(const GameObject* go);
    /// False when an enabled group on go or above it is not interactable.
    static bool GroupsAllowInteraction(const GameObject* go);
    /// False when an enabled group on go or above it does not block raycasts.
    static bool GroupsBlockRaycasts(const GameObject* go);
};

}  // namespace engine
