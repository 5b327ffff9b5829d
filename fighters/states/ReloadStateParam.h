#pragma once
// One-shot notices to a fighter's running state. The sender builds one, hands it to
// BasicState::ReloadState of the receiver's current state, and drops it after the call; "no
// notice" is a null pointer. The receiver tells the kinds apart with dynamic_cast.

namespace obol {

class ReloadStateParam {
  public:
    virtual ~ReloadStateParam() = default;
};

/// From the attack box's contact: whether the attack landed and whether it was blocked.
class AtkReloadParam : public ReloadStateParam {
  public:
    AtkReloadParam(bool isHitOP, bool isHitBlock) : isHitOP(isHitOP), isHitBlock(isHitBlock) {}
    bool isHitOP = false;
    bool isHitBlock = false;
};

/// From a skill object to its owner's state: the skill ended, hit, or lost a beam clash. Only a
/// notice whose skillId matches the run it reports on means anything to the ultimate state.
class SuperSkillReloadParam : public ReloadStateParam {
  public:
    SuperSkillReloadParam(int skillId, bool isEndSkill, bool isHitSuperSkill, bool isLosehitFight)
        : isEndSkill(isEndSkill),
          isHitSuperSkill(isHitSuperSkill),
          isLosehitFight(isLosehitFight),
          skillId(skillId) {}
    bool isEndSkill = false;
    bool isHitSuperSkill = false;
    bool isLosehitFight = false;
    int skillId = 0;
};

}  // namespace obol
