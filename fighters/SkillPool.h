#pragma once
// SkillPool: the calls fighters make on their pool of skill objects. The skill code's pool
// (PoolingList) derives from it and registers under the component name kComponentName;
// BaseCharacter::InitFighter adds one to the fighter by that name, sets its owner and asks it
// to fill itself. The normal-skill state fires the first inactive blast of
// normalSKLProjectiles.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace obol {

class BaseCharacter;

class SkillPool : public engine::Component {
  public:
    static constexpr const char* kComponentName = "PoolingList";

    engine::Ref<BaseCharacter> owner;
    /// The fighter's pooled normal-skill blasts, made inactive when the pool fills.
    std::vector<engine::Ref<engine::GameObject>> normalSKLProjectiles;

    /// Fills the pool from the owner's current level; runs once, after the owner's state set
    /// and level data are in place.
    virtual void OnCharacterCreation() = 0;
};

}  // namespace obol
