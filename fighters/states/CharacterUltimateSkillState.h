#pragma once
// CharacterUltimateSkillState: the ultimate. On entry it pays its KI and darkens the screen;
// then it puts the level's preparation effects, aura effects and skill objects into the battle
// on their timeline. Entry 0 of the projectiles is the fighter's skill controller, which runs the
// rest of the ultimate and may change both fighters' states. Skill objects report back through
// SuperSkillReloadParam notices carrying the run's SkillId.
//
// Everything the state keeps (effects, skill objects) is held weakly: an object that removed
// itself is skipped when the state cleans up on exit.
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "fighters/data/MoveData.h"
#include "fighters/states/CharacterState.h"

namespace obol {

class SkillObject;

class CharacterUltimateSkillState : public CharacterState {
  public:
    explicit CharacterUltimateSkillState(BaseCharacter* parent)
        : CharacterState(StateID::UltimateSkillStateID, parent) {}
    void LoadData() override;
    void CheckNextState() override;
    /// A SuperSkillReloadParam whose skillId matches this run's SkillId: the lost clash, the end
    /// of the skill, or its hit. Anything else is ignored.
    void ReloadState(const ReloadStateParam* reloadData) override;
    void ExcuseState() override;
    void EnterState() override;
    void ExitState() override;
    /// Refused while the opponent is in its own ultimate or reeling from a hit, or without KI.
    bool CanEnterState() override;

    /// Read by the skills.
    const UltimateMoveData& UltimateData() const { return stateData; }

    int SkillId = 0;
    UltimateMoveData stateData;
    float _runStateTime = 0;
    std::vector<engine::Ref<engine::Transform>> prepareFxSpawn;
    std::vector<engine::Ref<engine::Transform>> auraFxSpawn;
    std::vector<bool> isSpawnProjectile;
    /// How many preparation and aura effects this run has spawned.
    int spawnPrepareFxIndex = 0;
    int spawnAuraFxIndex = 0;
    engine::Vec3 atkDirection{0, 0, 0};
    bool hitUltimateSkill = false;
    /// The last skill object spawned.
    engine::Ref<SkillObject> superSkill;

  private:
    void SpawnEffects(const std::vector<ParticleEffect>& list, std::vector<bool>& spawned,
                      std::vector<engine::Ref<engine::Transform>>& kept, int& counter, bool prepare);
    void SpawnProjectile(size_t index, float startDelay);
    bool InThisRun(uint64_t run) const;

    std::vector<bool> mPrepareSpawned;
    std::vector<bool> mAuraSpawned;
    /// Counts entries, so that a delayed spawn or start of an earlier run does nothing.
    uint64_t mRun = 0;
};

}  // namespace obol
