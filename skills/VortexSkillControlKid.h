#pragma once
// VortexSkillControlKid: the plain-timer member of the energy-wave family. It freezes the
// opponent, plays one animation and frames its owner, releases the opponent when freeMvmTimer
// runs out (guard reaction A2), fires a new copy of its own wave (vortexTemplate, not the pooled
// beam) when vortexCreationTimer runs out, and ends itself when selfDestructTimer runs out,
// when the owner loses HP or when the owner leaves the ultimate. Timers count only while
// positive; no sequencer, no step notices, no teleport, no slow motion.
#include <string>

#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/resources/ComponentRegistry.h"
#include "fighters/data/TemplateRef.h"
#include "skills/BaseSkill.h"

namespace obol {

class VortexSkillControlKid : public BaseSkill {
    OBOL_COMPONENT(VortexSkillControlKid)
  public:
    float freeMvmTimer = 0;
    float vortexCreationTimer = 0;
    float selfDestructTimer = 0;
    std::string animName;
    TemplateRef vortexTemplate;
    engine::Vec3 vortexOffset{0, 0, 0};
    bool vortexCreated = false;
    bool freedMvm = false;
    /// Objects of the template's own (charge balls held until the wave fires); may be unset.
    engine::Ref<engine::GameObject> fBall1;
    engine::Ref<engine::GameObject> fBall2;
    float ownerOriginalHp = 0;

    void StartSkill(BaseCharacter* newOwner) override;
    void Update() override;
    void OnDestroy() override;

    /// Camera back to both fighters, then the opponent released with guard reaction A2.
    void AllowMovement();
    /// The wave-family clean-up, then the held balls go.
    void AboutToBeDestroy();

  private:
    void FireWave();
    void DestroyBalls();
};

}  // namespace obol
