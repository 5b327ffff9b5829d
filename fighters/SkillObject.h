#pragma once
// SkillObject: the calls fighters make on a skill object (a skill controller, beam, projectile
// or area put into the battle by a fighter's skill states). The skill code's base class
// (BaseSkill) derives from it and gives the start its full meaning; fighters only start
// objects, hand them their owner and pass the ultimate's push on.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace obol {

class BaseCharacter;

class SkillObject : public engine::Component {
  public:
    /// The fighter that owns the object; set by StartSkill or ForceOwner.
    engine::Ref<BaseCharacter> owner;
    /// Armed flag of a pooled normal-skill blast: the normal-skill state sets it after
    /// activating the blast and before starting it; a blast started unarmed puts itself away.
    /// Other skill objects ignore it.
    bool initDone = false;

    BaseCharacter* Owner() const { return owner.get(); }
    /// Starts the object for owner. Every skill class first runs its base start (owner, target
    /// mask, started flag) and then begins its own behaviour.
    virtual void StartSkill(BaseCharacter* newOwner) = 0;
    /// Sets the owner without starting (for an object whose start comes later).
    void ForceOwner(BaseCharacter* newOwner) { owner = newOwner; }
    /// The ultimate state calls this while its skill has hit and the screen is tapped.
    virtual void OwnerPushSpeed(float speed) { (void)speed; }
};

}  // namespace obol
