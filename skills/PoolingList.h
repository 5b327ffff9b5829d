#pragma once
// PoolingList: a fighter's pool of the skill objects it fires many times a battle, made once
// when the fighter is created and reused by activation: an entry is free while its object is
// inactive; a user activates it, and it deactivates itself (or its user does) when done. The
// pool never destroys an entry, never adds one after creation, and keeps the order of every
// list, so controllers may take fixed indices of ultimateDmgObjects.
//
// Lists: five normal-skill blasts (normalSKLProjectiles, in the fighters' seam), five
// normal-skill hit effects, the ultimate's damage objects (as SkillControlInfo on the fighter's
// skill controller template counts them) and the ultimate's hit effects. Parked entries wait at
// (9999, 9999) (normal skill) or (8888, 8888) (ultimate) until their first use.
//
// Built from the power level current at creation; a later level change does not rebuild it.
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/resources/ComponentRegistry.h"
#include "fighters/SkillPool.h"
#include "fighters/data/TemplateRef.h"
#include "skills/SkillControlInfo.h"

namespace obol {

class PoolingList : public SkillPool {
    OBOL_COMPONENT(PoolingList)
  public:
    using ObjectList = std::vector<engine::Ref<engine::GameObject>>;

    /// Where entries wait before their first use.
    static constexpr float kNormalParking = 9999.0f;
    static constexpr float kUltimateParking = 8888.0f;
    /// Copies of the normal-skill blast and of its hit effect.
    static constexpr int kNormalCount = 5;

    /// Copy of the info's kinds (empty with noProjectiles).
    std::vector<TemplateRef> skillProjectiles;
    /// The hitFx of ULTIMATE_MOVE_0, _1 and _2 (left empty with hasBuiltInHitEffects).
    std::array<TemplateRef, 3> hitEffects;
    TemplateRef characterSkillControlTemplate;
    /// The controller template's info; null when the fighter has no controller carrying one.
    std::unique_ptr<SkillControlInfo> skillInfo;
    ObjectList ultimateDmgObjects;
    ObjectList normalSKLHitEffects;
    ObjectList ultimateHitEffects;
    TemplateRef normalSkillObj;
    TemplateRef normalSkillHitEffect;

    /// Takes the owner again from its own object (the same fighter InitFighter set).
    void Start() override;

    /// Once, from InitFighter after the state set: reads the owner's current level and the
    /// controller's info, then CreateObject.
    void OnCharacterCreation() override;
    /// Fills the lists (see the header comment for the order).
    void CreateObject();
    /// The ultimate hit effects of kind and of every later kind that hitEffectCounts counts.
    void SpawnUltimateEffectHit(int kind);

    /// The first entry of list whose object is not active in the scene; null when all are busy.
    static engine::GameObject* availableHitEffect(const ObjectList& list);
    /// Entry i of ultimateDmgObjects, or null (with one log line) when the list is shorter.
    engine::GameObject* UltimateDmgObject(size_t i) const;

  private:
    engine::GameObject* Copy(const TemplateRef& tmpl, float parking);
    mutable bool mLoggedShortList = false;
};

}  // namespace obol
