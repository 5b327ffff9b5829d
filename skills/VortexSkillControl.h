#pragma once
// vortexSkillControl: the controller of an energy-wave ultimate (entry 0 of the fighter's
// ultimate). It charges, plays its animation list, fires the pooled beam (entry 0 of the pool's
// ultimate damage objects) straight ahead after dmgObjCreationTimer and holds it while the beam
// does its damage; with canTeleport the owner blinks beside the opponent under a question mark
// when the camera lets go, and the list's step 1 is the finish.
//
// Run, with step 0 undelayed: the start plays the charge sound, may freeze the opponent, and
// step 0 begins inside it (camera on the owner, shake, slow-motion focus, owner turned and held).
// The camera release comes resetCameraTimer after the start (halved at any frame rate but 60):
// the screen effects go and the opponent is released with guard reaction A. The ultimate ends
// when step 0 completes (step 1 with canTeleport), or when the beam ends it; the clean-up
// follows from the sequencer's tail or the abort test. Any hit that lowers the owner's HP, or
// any other change of its state, ends the run through the abort test on the next frame.
#include <vector>

#include "engine/math/Vector.h"
#include "engine/resources/ComponentRegistry.h"
#include "fighters/data/TemplateRef.h"
#include "skills/BaseSkill.h"
#include "skills/SkillToolkit.h"

namespace obol {

class vortexSkillControl : public BaseSkill {
    OBOL_COMPONENT(vortexSkillControl)
  public:
    std::vector<SequenceAnimData> AnimPlayList;
    bool pauseTime = false;
    bool canTeleport = false;
    bool pauseThroughOutly = false;
    float resetCameraTimer = 1;
    float zoomingInDuration = 1.45f;
    bool stopFacing = false;
    float EnemyOffset = 0;
    bool biggerThanOtherVortexs = false;
    float dmgObjCreationTimer = 0;
    engine::Vec3 dmgObjectOffset{0, 0, 0};
    TemplateRef questionMarkFx;
    bool cameraReset = false;
    float originalHP = 0;

    /// Once, from the ultimate-skill state.
    void StartSkill(BaseCharacter* newOwner) override;
    void Update() override;
    void OnDestroy() override;

    void OnAnimBegin(int id);
    void OnAnimComplete(int id);
    /// Fires the beam: the pooled entry 0, placed at dmgObjectOffset, pointing the way the owner
    /// faces, enlarged once per battle with biggerThanOtherVortexs.
    void SpawnProjectile();
    void TeleportToEnemy();
    /// Releases the frozen opponent with guard reaction A (also called by name, 0.5 s after a
    /// teleport).
    void AllowEnemyToMove();
    void AboutToBeDestroyed();

    /// The teleport of this controller: the offset's sign flips each time, the stage clamps.
    static constexpr SkillToolkit::TeleportRule kTeleport{true, true, false};

  private:
    engine::Routine CRSpawnVortex();
};

}  // namespace obol
