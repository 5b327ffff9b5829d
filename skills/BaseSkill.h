#pragma once
// BaseSkill: the base of every object a fighter's skill puts into a battle (skill controllers,
// beams, projectiles, bullets, multi-hit areas). It holds what all of them share: the owner,
// the layer mask of the object's own hit tests, the flag that keeps other skills from clearing
// it, and the id its notices to the owner's state carry.
//
// Life: made (by the ultimate state, the skill pool or a controller, always through the owner's
// effect spawner), activated (IsStarted clears), started (StartSkill), running, then removed:
// a controller destroys itself, a pooled object deactivates back into its pool, a clearing skill
// calls GetDestroy.
#include <cstdint>

#include "engine/resources/ComponentRegistry.h"
#include "fighters/SkillObject.h"
#include "fighters/data/HitData.h"

namespace obol {

class BaseSkill : public SkillObject {
  public:
    /// The layers this object's own hit tests look at: its own layer plus the opponent's.
    uint32_t targetMask = 0;
    /// Object data: skills that clear opposing skill objects leave this one alone where their
    /// clearing rule honours the flag.
    bool indestructible = false;
    /// 0 unless the object copies its owner's ultimate id when it starts; every notice carries it.
    int skillId = 0;

    bool IsStarted() const { return mStarted; }

    /// Every activation, the first included, clears IsStarted (through OnActivated).
    void OnEnable() override { OnActivated(); }
    virtual void OnActivated() { mStarted = false; }

    /// The base start: owner, targetMask = (1 << (layer & 31)) | owner's opMask, IsStarted.
    /// Every skill class overrides it and calls this first.
    void StartSkill(BaseCharacter* newOwner) override;
    virtual void SetHitDataIndex(int hitNormalIndex, int hitHardIndex) {
        (void)hitNormalIndex;
        (void)hitHardIndex;
    }
    virtual void OppenentPushSpeed(float speed) { (void)speed; }
    virtual bool CanHitOppenent() { return false; }
    /// Removes the object when another skill clears it. The base deactivates it, which keeps a
    /// pooled object for reuse.
    virtual void GetDestroy();

    /// Sends (skillId, isEndSkill, isHitSuperSkill, isLosehitFight) to the owner's current
    /// state, whatever state that is; nothing without an owner or a state.
    void SendNotice(bool isEndSkill, bool isHitSuperSkill, bool isLosehitFight);

    /// The owner's hit definition of that index at its current level, or null.
    const HitData* OwnerHit(HitDataIndexName index) const;

    /// The template fields every skill shares ("indestructible").
    template <typename T>
    static void DescribeSkillFields(engine::ComponentType<T>& t) {
        t.Field("indestructible", &T::indestructible);
    }

  private:
    bool mStarted = false;
};

}  // namespace obol
