// BaseCharacter's hit detection and resolution: the attack box opened by animation events, the
// attacker's and the defender's halves of a contact, damage and the look-up of hit definitions.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider2D.h"
#include "fighters/BaseCharacter.h"
#include "fighters/BattleHooks.h"
#include "fighters/IBattleCamera.h"
#include "fighters/effects/FighterEffectSpam.h"
#include "fighters/hit/RedirectHitDataIndex.h"
#include "fighters/states/CharacterAtkComboState.h"
#include "fighters/states/CharacterBlockState.h"
#include "fighters/states/CharacterHitHardState.h"
#include "fighters/states/CharacterHitNormalState.h"
#include "framework/anim/CVSkeletonAnimator.h"
#include "game/audio/AudioHandle.h"
#include "game/config/GlobalInfo.h"
#include "framework/Hook.h"

namespace obol {

namespace {

/// Narrowest attack box, and the narrowest of a fighter with a weapon, world units.
constexpr float kMinAtkWidth = 7;
constexpr float kMinWeaponAtkWidth = 30;
/// How much wider a dash attack's box is.
constexpr float kDashAtkGrowth = 0.4f;
/// Strong-attack events that open SUPER_ATK_1 before one SUPER_ATK_2.
constexpr int kSuperSeries = 6;

bool TutorialOn() {
    return Corvid::CallHook(BaseCharacter::TutorialRunning);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Opening the attack box

void BaseCharacter::OnAnimationEvent(const std::string& eventName, const Corvid::AnimEventValues& values) {
    // The box is opened before the event name is looked at, so any event opens it with the hit
    // that suits the current state. A named hit index is handled afterwards, on top of that.
    switch (stateID()) {
        case StateID::CounterStateID:
            SetHitDataIndex(HitDataIndexName::COUNTER_ATK);
            break;
        case StateID::SuperSkillStateID:
            // Counts 0 to 5 give six SUPER_ATK_1 openings; the seventh event finds the count at 6,
            // opens SUPER_ATK_2 and starts the series again from 0.
            if (superHitHitCount < kSuperSeries) {
                SetHitDataIndex(HitDataIndexName::SUPER_ATK_1);
                ++superHitHitCount;
            } else {
                SetHitDataIndex(HitDataIndexName::SUPER_ATK_2);
                superHitHitCount = 0;
            }
            break;
        default:
            // An event in another state ends an unfinished series, so the next strong attack
            // starts from its first hit. ATK_COMBO_1 serves every combo step here, because
            // hitOpponent swaps in the running step's hit on contact.
            superHitHitCount = 0;
            SetHitDataIndex(HitDataIndexName::ATK_COMBO_1);
            break;
    }
    // An event that names its own hit re-opens the box with it (docs/CONTENT.md).
    if (eventName != "SetHitDataIndex") return;
    auto* redirect = animator ? animator->gameObject()->GetComponent<RedirectHitDataIndex>() : nullptr;
    // A missing or non-integer first value becomes -1, which the range test below turns down
    // before the cast to the enum. The box opened above stays open in that case.
    int value = !values.empty() && std::holds_alternative<int>(values[0]) ? std::get<int>(values[0]) : -1;
    if (value < 0 || value > static_cast<int>(HitDataIndexName::ULTIMATE_MOVE_LOSE)) {
        engine::Log::Warning("[BaseCharacter] {}: event SetHitDataIndex with no valid hit index", name());
        return;
    }
    if (redirect) redirect->SetHitDataIndex(static_cast<HitDataIndexName>(value));
}

void BaseCharacter::SetHitDataIndex(HitDataIndexName index) {
    // Stored before the box is checked, so the index changes even for a fighter without an attack
    // box.
    currentHitDataIndex = index;
    engine::BoxCollider2D* box = atkCollider.get();
    if (!box) return;
    // The farthest hit point from the fighter's x; on a tie the earlier one stays. Without any
    // hit point the box gets the narrowest width.
    float fx = transform()->position().x;
    float width = 0;
    bool found = false;
    // Starting at -1 lets a hit point exactly at the fighter's x (distance 0) still count as found
    // under the strict comparison.
    float px = fx, best = -1;
    for (auto& p : hitPoints) {
        if (!p) continue;
        float x = p->position().x;
        if (std::abs(x - fx) > best) {
            best = std::abs(x - fx);
            px = x;
            found = true;
        }
    }
    // The box reaches half a unit past the point on whichever side it lies: with fx 10, a point at
    // 14 or at 6 gives a width of 4.5 either way.
    if (found) width = px > fx ? std::abs(px + 0.5f - fx) : std::abs(px - 0.5f - fx);
    // Half the width as offset puts the near edge at the box's origin, and every later widening
    // adds half of its growth to keep it there. Without a weapon, width 4.5 and offset 2.25 become
    // 7 and 3.5. The offset is never negative; the mirrored body decides the side it points to.
    float offset = width / 2;
    if (width < kMinAtkWidth) {
        bool weapon = !levelPowerInfo.empty() && currentPowerData().hasWeapon;
        float target = weapon ? kMinWeaponAtkWidth : kMinAtkWidth;
        offset += (target - width) / 2;
        width = target;
    }
    // Applied after the minimum, so a width of 10 with offset 5 becomes 14 with offset 7, growing
    // forward only.
    if (index == HitDataIndexName::DASH_ATK) {
        float growth = width * kDashAtkGrowth;
        width += growth;
        offset += growth / 2;
    }
    // Only the horizontal values change; height and vertical offset keep what the shell gave them.
    // The object is activated last, so it starts with the new size.
    box->SetSize({width, box->size().y});
    box->SetOffset({offset, box->offset().y});
    box->gameObject()->SetActive(true);
}

const HitData* BaseCharacter::GetHitData(HitDataIndexName index) const {
    // currentPowerData uses at(), which throws on an empty level list, so that case is answered
    // with null first.
    if (levelPowerInfo.empty()) return nullptr;
    return currentPowerData().FindHitData(index);
}

// ---------------------------------------------------------------------------------------------
// The attacker's half

void BaseCharacter::hitOpponent(engine::Vec3 position) {
    BaseCharacter* op = Opponent();
    if (!op) return;
    StateID own = stateID();
    if (own == StateID::SuperSkillStateID && op->stateID() == StateID::AtkComboStateID) return;
    // The step's number plus one is cast straight to the enum, so comboIndex 2 selects the hit
    // with value 3. Renumbering HitDataIndexName would change which hit lands.
    if (own == StateID::AtkComboStateID && currentHitDataIndex >= HitDataIndexName::ATK_COMBO_1 &&
        currentHitDataIndex <= HitDataIndexName::ATK_COMBO_4) {
        // The running step decides which combo hit lands.
        if (auto* step = dynamic_cast<CharacterAtkComboState*>(currentState))
            currentHitDataIndex = static_cast<HitDataIndexName>(step->comboIndex() + 1);
    }
    const HitData* found = GetHitData(currentHitDataIndex);
    if (!found) {
        engine::Log::Warning("[BaseCharacter] {}: contact with hit {} dropped: the level has no such hit",
                             name(), static_cast<int>(currentHitDataIndex));
        return;
    }
    const HitData hit = *found;
    // The same three conditions as countering in OnGetHit. They must stay alike, or the attacker
    // would show a landed hit for a contact the defender counters.
    bool opCounters = op->canCounterAtk && op->stateID() == StateID::CounterStateID && hit.canCounter;
    if (!opCounters) {
        // This half goes by canBreakBlock while OnGetHit goes by hitType, so a hit meant to break
        // a block needs both fields to agree.
        if (op->stateID() != StateID::BlockStateID || hit.canBreakBlock) {
            if (hit.hitFx && effectSpam) {
                float dy = engine::Random::Range(0.5f, 5.0f);
                float dx = engine::Random::Range(-0.5f, 0.5f);
                if (engine::Transform* fx = effectSpam->SpawnTemplate(hit.hitFx))
                    fx->SetPosition({position.x + dx, position.y + dy, 0});
            }
            if (audioHandle) audioHandle->PlaySound(hit.hitSound);
            if (stateID() == StateID::AtkComboStateID) {
                AtkReloadParam landed(true, false);
                currentState->ReloadState(&landed);
            }
        } else {
            AtkReloadParam blocked(false, true);
            currentState->ReloadState(&blocked);
            // The state is read again because the reload above may have changed it.
            if (stateID() == StateID::AtkComboStateID) {
                if (effectSpam) effectSpam->SpawnBlockFX(position);
                if (audioHandle) audioHandle->PlaySound(SoundIndex::HIT_3);
            }
        }
    }
    if (currentHitDataIndex == HitDataIndexName::SUPER_ATK_PUSH) currentState->ReloadState(nullptr);
    // Comes last because a countering opponent calls this fighter's OnGetHit from inside this
    // call, which can change the current state.
    op->OnGetHit(hit, position);
}

// ---------------------------------------------------------------------------------------------
// The defender's half

void BaseCharacter::OnGetHit(const HitData& hitIn, engine::Vec3 position) {
    const HitData hit = hitIn;  // the caller's record may belong to a state this call changes
    // Taken once, so the choices below rest on the state in which the hit arrived, even after
    // damage has changed it.
    StateID entry = stateID();
    if (TutorialOn() && entry == StateID::BlockStateID) Corvid::CallHook(BattleHooks::TutorialBlockSuccess);
    if (entry == StateID::AssitJumpOutID) return;

    bool blocking = entry == StateID::BlockStateID;
    bool countering = canCounterAtk && entry == StateID::CounterStateID && hit.canCounter;
    auto damageNormal = [&] {
        OnGetDame(hit.dame);
        auto* s = dynamic_cast<CharacterHitNormalState*>(hitNormalState);
        if (!s) return;
        // The record is set before the state is entered or reloaded, so the reaction works from
        // this hit and not the previous one.
        s->hitData = hit;
        if (entry == StateID::HitNormalStateID)
            s->ReloadState(nullptr);
        else
            ChangeState(s);
    };
    auto damageHard = [&] {
        OnGetDame(hit.dame);
        auto* s = dynamic_cast<CharacterHitHardState*>(hitHardState);
        if (!s) return;
        s->hitData = hit;
        // Only a Hard hit reloads a running hard reaction; a Broken one goes through ChangeState,
        // which exits and enters it again.
        if (hit.hitType == HitType::Hard && entry == StateID::HitHardStateID)
            s->ReloadState(nullptr);
        else
            ChangeState(s);
    };
    auto pushBack = [&] {
        if (auto* b = dynamic_cast<CharacterBlockState*>(blockState))
            b->SetForce(hit.pushVector, hit.moveTime);
    };
    // Returns false when the counter cannot be made (the contact is dropped).
    auto counter = [&](bool withEffect) {
        const HitData* c = GetHitData(HitDataIndexName::COUNTER);
        if (!c) {
            engine::Log::Warning("[BaseCharacter] {}: counter dropped: the level has no COUNTER hit", name());
            return false;
        }
        HitData answer = *c;
        // A counter is never countered back, so two countering fighters cannot answer forever.
        answer.canCounter = false;
        // This nested call runs the attacker's defending half. The zero position is harmless
        // there, since OnGetHit uses the position only for a counter's effect and this answer
        // cannot be countered.
        if (BaseCharacter* attacker = Opponent()) attacker->OnGetHit(answer, {0, 0, 0});
        currentState->ReloadState(nullptr);
        if (withEffect && answer.hitFx && effectSpam) {
            engine::Vec2 d = GetOpDirection();
            if (engine::Transform* fx = effectSpam->SpawnTemplate(answer.hitFx))
                fx->SetPosition({position.x + d.x, position.y + d.y, 0});
        }
        return true;
    };

    switch (hit.hitType) {
        case HitType::Normal:
            if (blocking) {
                pushBack();
                currentState->ReloadState(nullptr);
            } else if (countering) {
                // A failed counter leaves the whole method, so neither the camera shake nor the
                // hit count below runs.
                if (!counter(true)) return;
            } else {
                damageNormal();
            }
            break;
        case HitType::Hard:
            if (blocking)
                pushBack();
            else if (countering) {
                if (!counter(false)) return;
            } else {
                damageHard();
            }
            break;
        case HitType::Broken:
            // Neither blocking nor countering is consulted, so this type deals damage in both
            // states.
            damageHard();
            break;
    }

    // Reached by blocked and countered hits as well as damaging ones.
    if (hit.hitDirection != HitDirection::None)
        if (IBattleCamera* cam = IBattleCamera::Current()) cam->Shake(2.7f, 0.3f);
    if (BattleHooks::OnHitCount) {
        int playerLayer =
            GlobalInfo::PlayerMask >= 0 ? GlobalInfo::PlayerMask : engine::LayerMask::NameToLayer("PLAYER");
        // PlayerMask is used as a layer number, not a mask: layer 8 gives 1 << 8 = 256. The flag
        // is true only when opMask is exactly that one bit, meaning the fighter hit here opposes
        // the player's side. The test for a negative layer prevents an invalid shift.
        bool left = playerLayer >= 0 && opMask == (1u << static_cast<unsigned>(playerLayer));
        Corvid::CallHook(BattleHooks::OnHitCount, left);
    }
}

void BaseCharacter::OnGetDame(int dame) {
    if (TutorialOn()) return;
    BaseCharacter* enemy = Opponent();
    // The multiplier belongs to the fighter dealing the damage, or is 1 without an opponent. With
    // multiplier 1.5, dame 15 and global factor 0.5, the product 11.25 rounds to 11, taking 100 HP
    // to 89.
    float m = enemy ? enemy->damageMultiplier() : 1.0f;
    float g = BattleHooks::DamageModifier();
    float product = m * static_cast<float>(dame);
    product = product * g;
    SetHP(HP() - engine::Mathf::RoundToInt(product));
}

}  // namespace obol
