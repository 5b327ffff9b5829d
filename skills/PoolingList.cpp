/*
 * Builds a fighter's skill objects up front, so that firing one needs only an activation.
 * OnCharacterCreation reads templates and counts from the fighter's current level into members,
 * and CreateObject then copies them through the fighter's effectSpam, so owner, level data and
 * effectSpam must be in place first. A template that cannot be copied shortens its own list, and
 * the remaining lists are still built. Later lookups go two ways: availableHitEffect searches by
 * activity, UltimateDmgObject goes by index.
 */
#include "skills/PoolingList.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "fighters/BaseCharacter.h"
#include "fighters/effects/FighterEffectSpam.h"
#include "skills/HomingMissileBlast.h"

namespace obol {

OBOL_REGISTER_COMPONENT(PoolingList)

void PoolingList::DescribeFields(engine::ComponentType<PoolingList>&) {}

void PoolingList::Start() {
    owner = gameObject()->GetComponent<BaseCharacter>();
}

namespace {

TemplateRef HitFxOf(const BaseCharacter& f, HitDataIndexName index) {
    const HitData* hit = f.GetHitData(index);
    if (!hit) {
        engine::Log::Warning("[PoolingList] {}: the level has no hit {}; its hit effect is not pooled",
                             f.name(), static_cast<int>(index));
        return {};
    }
    return hit->hitFx;
}

}  // namespace

void PoolingList::OnCharacterCreation() {
    BaseCharacter* f = owner.get();
    if (!f || f->levelPowerInfo.empty()) {
        engine::Log::Error("[PoolingList] no built fighter to pool skill objects for");
        return;
    }
    const CharacterInfo& level = f->currentPowerData();
    const auto& projectiles = level.ultimateMoveData.projectiles;
    // Entry 0 is the ultimate's controller. It is only read for its SkillControlInfo here; the
    // pooled damage objects come from the kinds which that info lists.
    characterSkillControlTemplate = projectiles.empty() ? TemplateRef() : projectiles[0].template_;
    normalSkillObj = level.normalMoveData.projectile.template_;
    normalSkillHitEffect = HitFxOf(*f, HitDataIndexName::NORMAL_MOVE);

    skillInfo.reset();
    if (auto tmpl = characterSkillControlTemplate.Get()) skillInfo = SkillControlInfo::FromTemplate(*tmpl);
    // A fighter with no controller set passes without this warning; it is for a controller that is
    // named but yields no info.
    if (!skillInfo && characterSkillControlTemplate)
        engine::Log::Warning(
            "[PoolingList] {}: skill controller \"{}\" carries no SkillControlInfo; no ultimate "
            "objects are pooled",
            f->name(), characterSkillControlTemplate.path);
    if (skillInfo && !skillInfo->noProjectiles) skillProjectiles = skillInfo->skillProjectiles;
    // A hit that the level lacks leaves an empty reference in its slot, so the slot numbers still
    // match the hit numbers and Copy makes nothing for it.
    if (skillInfo && !skillInfo->hasBuiltInHitEffects) {
        hitEffects[0] = HitFxOf(*f, HitDataIndexName::ULTIMATE_MOVE_0);
        hitEffects[1] = HitFxOf(*f, HitDataIndexName::ULTIMATE_MOVE_1);
        hitEffects[2] = HitFxOf(*f, HitDataIndexName::ULTIMATE_MOVE_2);
    }
    CreateObject();
}

engine::GameObject* PoolingList::Copy(const TemplateRef& tmpl, float parking) {
    BaseCharacter* f = owner.get();
    FighterEffectSpam* spam = f ? f->effectSpam.get() : nullptr;
    // Null stands for a missing effectSpam, an empty template and a failed spawn alike, so callers
    // check the result before using it.
    if (!spam || !tmpl) return nullptr;
    engine::Transform* t = spam->SpawnTemplate(tmpl);
    if (!t) return nullptr;
    t->SetPosition({parking, parking, 0});
    return t->gameObject();
}

void PoolingList::CreateObject() {
    BaseCharacter* f = owner.get();
    if (normalSkillObj) {
        for (int i = 0; i < kNormalCount; ++i) {
            engine::GameObject* go = Copy(normalSkillObj, kNormalParking);
            if (!go) break;
            auto* blast = go->GetComponent<HomingMissileBlast>();
            if (!blast) {
                // A blast the state could fire but nothing would ever bring back: not pooled.
                engine::Log::Error("[PoolingList] {}: normal-skill template \"{}\" has no HomingMissileBlast",
                                   f ? f->name() : std::string(), normalSkillObj.path);
                engine::GameObject::Destroy(go);
                break;
            }
            blast->StartSkill(f);  // not armed: it parks itself inactive
            // Set again after StartSkill, so the blast waits at the parking spot wherever its
            // start left it.
            go->transform()->SetPosition({kNormalParking, kNormalParking, 0});
            normalSKLProjectiles.emplace_back(go);
        }
    }
    // The hit effects stay active and come free when they switch themselves off.
    for (int i = 0; normalSkillHitEffect && i < kNormalCount; ++i) {
        engine::GameObject* go = Copy(normalSkillHitEffect, kNormalParking);
        if (!go) break;
        normalSKLHitEffects.emplace_back(go);
    }
    if (skillInfo && !skillInfo->noProjectiles) {
        for (size_t kind = 0; kind < skillProjectiles.size(); ++kind) {
            // A kind without a matching count gets no copies. With counts {3, 1} and every copy
            // made, kind 0 fills entries 0 to 2 and kind 1 fills entry 3; controllers that take
            // fixed indices depend on this order.
            int count = kind < skillInfo->projectileCounts.size() ? skillInfo->projectileCounts[kind] : 0;
            for (int n = 0; n < count; ++n) {
                engine::GameObject* go = Copy(skillProjectiles[kind], kUltimateParking);
                if (!go) break;
                if (auto* skill = go->GetComponent<BaseSkill>()) skill->StartSkill(f);
                go->transform()->SetPosition({kUltimateParking, kUltimateParking, 0});
                // An object without a BaseSkill gets no start call, so the pool switches each one
                // off itself instead of leaving that to StartSkill.
                go->SetActive(false);
                ultimateDmgObjects.emplace_back(go);
            }
        }
    }
    ultimateHitEffects.clear();
    if (skillInfo && !skillInfo->hasBuiltInHitEffects) SpawnUltimateEffectHit(0);
}

// Calls itself with the next kind until kind passes the end of hitEffectCounts or of hitEffects.
// Counts {2, 1} give two copies of kind 0, one of kind 1, and a stop at kind 2. A kind without an
// effect adds nothing, but later kinds still get their turn.
void PoolingList::SpawnUltimateEffectHit(int kind) {
    if (!skillInfo || kind < 0 || kind >= static_cast<int>(skillInfo->hitEffectCounts.size()) ||
        kind >= static_cast<int>(hitEffects.size()))
        return;
    for (int n = 0; n < skillInfo->hitEffectCounts[static_cast<size_t>(kind)]; ++n) {
        engine::GameObject* go = Copy(hitEffects[static_cast<size_t>(kind)], kUltimateParking);
        if (!go) break;  // a hit without an effect pools none
        ultimateHitEffects.emplace_back(go);
        go->SetActive(false);
    }
    SpawnUltimateEffectHit(kind + 1);
}

// Finds an entry without reserving it: until the caller activates the result, a second call
// returns the same object. Null references are skipped.
engine::GameObject* PoolingList::availableHitEffect(const ObjectList& list) {
    for (const auto& ref : list) {
        engine::GameObject* go = ref.get();
        if (go && !go->activeInHierarchy()) return go;
    }
    return nullptr;
}

engine::GameObject* PoolingList::UltimateDmgObject(size_t i) const {
    if (i < ultimateDmgObjects.size()) return ultimateDmgObjects[i].get();
    // One flag serves all indices, so only the first miss of this pool is logged. It is mutable
    // because the lookup is const.
    if (!mLoggedShortList) {
        mLoggedShortList = true;
        BaseCharacter* f = owner.get();
        engine::Log::Warning("[PoolingList] {}: no ultimate damage object {} (the pool holds {})",
                             f ? f->name() : std::string(), i, ultimateDmgObjects.size());
    }
    return nullptr;
}

}  // namespace obol
