/*
 * Builds one fighter from a shell object and runs it: its state machine, skeleton, HP, KI, power
 * level, animation and facing. InitFighter has to succeed first, because it fills the body link
 * and the level list that BuildStateSet and LoadLevelPower read; StartFight then moves the fighter
 * from the null state to idle. From there each FrameUpdate refreshes the input and runs the
 * current state, and state changes go through ChangeState, which also tells the opponent. KI and
 * its ceiling live in the shared BattleSide, HP and level in the fighter. Links into the skeleton
 * last only until the next skeleton swap, which drops and collects them again.
 */
#include "fighters/BaseCharacter.h"

#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonGhost.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "fighters/BattleHooks.h"
#include "fighters/SkillPool.h"
#include "fighters/effects/ChargeColorControl.h"
#include "fighters/effects/FighterEffectSpam.h"
#include "fighters/effects/GhostEffectSkeleton.h"
#include "fighters/hit/RedirectHitDataIndex.h"
#include "fighters/move/FighterMoveController2D.h"
#include "fighters/states/CharacterAssistJumpInState.h"
#include "fighters/states/CharacterAssistJumpOutState.h"
#include "fighters/states/CharacterAtkComboState.h"
#include "fighters/states/CharacterBlockState.h"
#include "fighters/states/CharacterChargeEnergyState.h"
#include "fighters/states/CharacterCounterState.h"
#include "fighters/states/CharacterDashState.h"
#include "fighters/states/CharacterDeadState.h"
#include "fighters/states/CharacterHitHardState.h"
#include "fighters/states/CharacterHitNormalState.h"
#include "fighters/states/CharacterIdleState.h"
#include "fighters/states/CharacterMoveState.h"
#include "fighters/states/CharacterNormalSkillState.h"
#include "fighters/states/CharacterSuperSkillState.h"
#include "fighters/states/CharacterTeleportState.h"
#include "fighters/states/CharacterUltimateSkillState.h"
#include "fighters/states/CharacterWinState.h"
#include "framework/Extensions.h"
#include "framework/Singleton.h"
#include "framework/anim/CVSkeletonAnimator.h"
#include "game/audio/AudioHandle.h"
#include "game/config/GlobalInfo.h"
#include "game/data/GameData.h"
#include "framework/Hook.h"

namespace obol {

OBOL_REGISTER_COMPONENT(BaseCharacter)
// The battle installs these for its run; a new launch has none.
CORVID_RUN_STATE("Fighter battle hooks", [] {
    // SetKI asks this hook whether to ignore a drop in KI, so one left from an earlier battle
    // could keep KI from being spent.
    BaseCharacter::TutorialRunning = nullptr;
    BattleHooks::OnHitCount = nullptr;
    BattleHooks::TutorialBlockSuccess = nullptr;
    BattleHooks::TutorialPlaySuperKI = nullptr;
    BattleHooks::GlobalDamageModifier = nullptr;
});

void BaseCharacter::DescribeFields(engine::ComponentType<BaseCharacter>& t) {
    DescribeCharacterFields(t);
}

void BaseCharacter::ReadOpMask(const engine::json& j, engine::BuildContext& ctx) {
    ReadLayerMask(j, ctx, "BaseCharacter", "opMask", opMask);
}

// A number replaces the mask as it is. A list starts from 0 and sets one bit per known layer, so
// names for layers 3 and 5 give 8 | 32 = 40, and an empty list gives 0. A value of another type is
// reported and leaves the mask as it was. A bad entry is reported and skipped, and the names
// around it still count.
void BaseCharacter::ReadLayerMask(const engine::json& j, engine::BuildContext& ctx, const char* type,
                                  const char* field, uint32_t& mask) {
    // A list of layer names (["NPC"]) or a raw bit mask.
    if (j.is_number_unsigned() || j.is_number_integer()) {
        mask = j.get<uint32_t>();
        return;
    }
    if (!j.is_array()) {
        ctx.Error(type, field, "expected a list of layer names or a number");
        return;
    }
    mask = 0;
    for (const auto& n : j) {
        int layer = n.is_string() ? engine::LayerMask::NameToLayer(n.get<std::string>()) : -1;
        if (layer < 0)
            ctx.Error(type, field, "unknown layer " + n.dump());
        else
            mask |= 1u << static_cast<unsigned>(layer);
    }
}

namespace {

/// Every descendant of root (inactive ones included, root excluded) named name, depth first.
void CollectNamed(engine::Transform* root, const std::string& name, std::vector<engine::Transform*>& out) {
    for (engine::Transform* ch : root->children()) {
        // The match goes in before its own children are searched, so an outer object comes ahead
        // of a nested one. InitFighter depends on this order when it keeps the last attack box.
        if (ch->gameObject()->name() == name) out.push_back(ch);
        CollectNamed(ch, name, out);
    }
}

/// v / |v|, or (0, 0) for a vector too short to have a direction.
engine::Vec2 Normalized(engine::Vec2 v) {
    float len = std::sqrt(v.x * v.x + v.y * v.y);
    // The cut-off keeps the division away from zero: two fighters on the same spot give (0, 0) and
    // not NaN.
    return len > 1e-5f ? v / len : engine::Vec2{0, 0};
}
engine::Vec3 Normalized(engine::Vec3 v) {
    float len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return len > 1e-5f ? v / len : engine::Vec3{0, 0, 0};
}

}  // namespace

// Slots are finer than ids, so an id can't be turned back into a slot: the four combo slots share
// one id, and Teleport and Dash both give DashStateID. Dead and Win give NullStateID. The return
// after the switch serves a value outside the enum.
StateID SlotStateID(StateSlot slot) {
    switch (slot) {
        case StateSlot::Null:
        case StateSlot::Dead:
        case StateSlot::Win:
        case StateSlot::Count:
            return StateID::NullStateID;
        case StateSlot::Idle:
            return StateID::IdleStateID;
        case StateSlot::Move:
            return StateID::MoveStateID;
        case StateSlot::AtkCombo0:
        case StateSlot::AtkCombo1:
        case StateSlot::AtkCombo2:
        case StateSlot::AtkCombo3:
            return StateID::AtkComboStateID;
        case StateSlot::Teleport:
        case StateSlot::Dash:
            return StateID::DashStateID;
        case StateSlot::Block:
            return StateID::BlockStateID;
        case StateSlot::Counter:
            return StateID::CounterStateID;
        case StateSlot::ChargeEnergy:
            return StateID::ChargeEnergyStateID;
        case StateSlot::NormalSkill:
            return StateID::NormalSkillStateID;
        case StateSlot::UltimateSkill:
            return StateID::UltimateSkillStateID;
        case StateSlot::SuperSkill:
            return StateID::SuperSkillStateID;
        case StateSlot::HitNormal:
            return StateID::HitNormalStateID;
        case StateSlot::HitHard:
            return StateID::HitHardStateID;
        case StateSlot::JumpOut:
            return StateID::AssitJumpOutID;
        case StateSlot::JumpIn:
            return StateID::AssitJumpInID;
    }
    return StateID::NullStateID;
}

BaseCharacter::BaseCharacter() : inputCtr(std::make_unique<Controller>()) {}

BaseCharacter::~BaseCharacter() = default;

// ---------------------------------------------------------------------------------------------
// State machine

void BaseCharacter::ChangeState(BasicState* nextState) {
    // Once OnDead has set this flag no state can be entered until Reborn clears it.
    if (_isDead) return;
    if (!nextState) {
        engine::Log::Error("[BaseCharacter] {}: ChangeState to no state ignored", name());
        return;
    }
    if (currentState) currentState->ExitState();
    StateID nextId = nextState->ID();
    // A queued state takes the place of the one asked for, except when a hit state is requested:
    // that goes in as it is and the queue waits for the next change. With A and then B queued, a
    // change to idle enters A, and the following change enters B.
    if (nextId != StateID::HitNormalStateID && nextId != StateID::HitHardStateID && !mForceStates.empty()) {
        nextState = mForceStates.back();
        mForceStates.pop_back();
    }
    // Set before EnterState, so that a change made from inside it exits this state and not the old
    // one a second time.
    currentState = nextState;
    currentState->EnterState();
    // EnterState may have changed the state again; the opponent hears of the state now current.
    if (BaseCharacter* op = Opponent()) op->AlertAI(stateID());
}

// Stores the list back to front, because ChangeState takes from the back: {A, B, C} is kept as C,
// B, A and entered as A, B, C. Null entries are left out.
void BaseCharacter::SwitchToMultipleState(const std::vector<BasicState*>& inputStates) {
    mForceStates.clear();
    for (auto it = inputStates.rbegin(); it != inputStates.rend(); ++it)
        if (*it) mForceStates.push_back(*it);
    // The null state serves as a trigger here: ChangeState swaps it at once for the first queued
    // state. If the list held no state, the fighter ends up in the null state itself.
    ChangeState(nullState);
}

void BaseCharacter::FrameUpdate() {
    if (_isPause || !currentState) return;
    inputCtr->UpdateInput();
    OnUpdate();
    // currentState is read afresh for each call, so if this one changes the state, CheckNextState
    // already asks the new one.
    currentState->ExcuseState();
    currentState->CheckNextState();
}

// Only the combo slots use comboStep. No path returns null, since Count and unknown values get a
// plain BasicState, so BuildStateSet can use the result untested.
std::unique_ptr<BasicState> BaseCharacter::CreateState(StateSlot slot, int comboStep) {
    switch (slot) {
        case StateSlot::Null:
            return std::make_unique<NullState>();
        case StateSlot::Idle:
            return std::make_unique<CharacterIdleState>(this);
        case StateSlot::Move:
            return std::make_unique<CharacterMoveState>(this);
        case StateSlot::AtkCombo0:
        case StateSlot::AtkCombo1:
        case StateSlot::AtkCombo2:
        case StateSlot::AtkCombo3:
            return std::make_unique<CharacterAtkComboState>(this, comboStep);
        case StateSlot::Teleport:
            return std::make_unique<CharacterTeleportState>(this);
        case StateSlot::Dash:
            return std::make_unique<CharacterDashState>(this);
        case StateSlot::Block:
            return std::make_unique<CharacterBlockState>(this);
        case StateSlot::Counter:
            return std::make_unique<CharacterCounterState>(this);
        case StateSlot::ChargeEnergy:
            return std::make_unique<CharacterChargeEnergyState>(this);
        case StateSlot::NormalSkill:
            return std::make_unique<CharacterNormalSkillState>(this);
        case StateSlot::UltimateSkill:
            return std::make_unique<CharacterUltimateSkillState>(this);
        case StateSlot::SuperSkill:
            return std::make_unique<CharacterSuperSkillState>(this);
        case StateSlot::HitNormal:
            return std::make_unique<CharacterHitNormalState>(this);
        case StateSlot::HitHard:
            return std::make_unique<CharacterHitHardState>(this);
        case StateSlot::Dead:
            return std::make_unique<CharacterDeadState>(this);
        case StateSlot::Win:
            return std::make_unique<CharacterWinState>(this);
        case StateSlot::JumpOut:
            return std::make_unique<CharacterAssistJumpOutState>(this);
        case StateSlot::JumpIn:
            return std::make_unique<CharacterAssistJumpInState>(this);
        case StateSlot::Count:
            break;
    }
    return std::make_unique<BasicState>(SlotStateID(slot));
}

void BaseCharacter::BuildStateSet() {
    // mStates owns the states, and idleState and its siblings are plain pointers into it. The
    // forced queue and currentState point there too, so they are dropped along with it; a pointer
    // kept elsewhere dangles after a rebuild.
    mStates.clear();
    mForceStates.clear();
    currentState = nullptr;
    auto make = [this](StateSlot slot, int step = 0) {
        mStates.push_back(CreateState(slot, step));
        // Growing the vector moves the owning pointers but not the states, so the address returned
        // here stays good.
        return mStates.back().get();
    };
    nullState = make(StateSlot::Null);
    idleState = make(StateSlot::Idle);
    moveState = make(StateSlot::Move);
    // Counts on AtkCombo0 to AtkCombo3 being consecutive in the enum: i = 2 makes slot AtkCombo2
    // with combo step 2.
    for (int i = 0; i < 4; ++i)
        atkComboState[static_cast<size_t>(i)] = make(StateSlot(int(StateSlot::AtkCombo0) + i), i);
    teleportState = make(StateSlot::Teleport);
    dashState = make(StateSlot::Dash);
    blockState = make(StateSlot::Block);
    counterState = make(StateSlot::Counter);
    chargeEnergyState = make(StateSlot::ChargeEnergy);
    normalSkillState = make(StateSlot::NormalSkill);
    ultimateSkillState = make(StateSlot::UltimateSkill);
    superSkillState = make(StateSlot::SuperSkill);
    hitNormalState = make(StateSlot::HitNormal);
    hitHardState = make(StateSlot::HitHard);
    deadState = make(StateSlot::Dead);
    winState = make(StateSlot::Win);
    jumpOutState = make(StateSlot::JumpOut);
    jumpInState = make(StateSlot::JumpIn);
    // Has to follow the creation of the states, because it ends in LoadStateData, which calls
    // LoadData on them.
    LoadLevelPower();
    // Assigned directly and not through ChangeState, so no EnterState runs and the opponent isn't
    // alerted while the fighter is being built.
    currentState = nullState;
}

void BaseCharacter::MakeFSM() {
    BuildStateSet();
}

void BaseCharacter::LoadStateData() {
    // Block, charge, hit, dead, win and assist jump states are not in this list and get no
    // LoadData here. The list runs again on every successful power-up, so LoadData must stand
    // being called repeatedly on the same state.
    BasicState* order[] = {idleState,        moveState,        atkComboState[0], atkComboState[1],
                           atkComboState[2], atkComboState[3], teleportState,    dashState,
                           superSkillState,  counterState,     normalSkillState, ultimateSkillState};
    for (BasicState* s : order)
        if (s) s->LoadData();
}

// ---------------------------------------------------------------------------------------------
// Body, stats and lifecycle

bool BaseCharacter::InitFighter(int id, std::shared_ptr<BattleSide> ourInfo,
                                std::shared_ptr<BattleSide> enemyInfo,
                                std::vector<std::shared_ptr<const CharacterInfo>> _lvPowerInfo) {
    engine::GameObject* go = gameObject();
    // What the steps below need, checked before anything is changed.
    engine::Transform* body = transform()->Find("BODY");
    // Only a direct child will do; a "BODY" found further down counts as missing.
    if (body && body->parent() != transform()) body = nullptr;
    if (!body) {
        engine::Log::Error("[BaseCharacter] {}: the shell has no child \"BODY\"; fighter {} not built",
                           name(), id);
        return false;
    }
    if (_lvPowerInfo.empty()) {
        engine::Log::Error("[BaseCharacter] {}: fighter {} has no power level; not built", name(), id);
        return false;
    }
    // Later code, such as step 6 and PreloadPowerLevels, dereferences the entries without a test,
    // so one gap is enough to refuse the fighter.
    for (size_t i = 0; i < _lvPowerInfo.size(); ++i)
        if (!_lvPowerInfo[i]) {
            engine::Log::Error("[BaseCharacter] {}: power level {} of fighter {} is missing; not built",
                               name(), i, id);
            return false;
        }

    // 1. Sides and identity.
    BattleInfo = std::move(ourInfo);
    CharacterId = id;
    _opponent = std::move(enemyInfo);
    // 2. The attack box: the last "ATK_COLLIDER" found wins.
    std::vector<engine::Transform*> found;
    CollectNamed(transform(), "ATK_COLLIDER", found);
    // Cleared first, so that a shell without a box ends up with none and not with one from an
    // earlier call.
    atkCollider.Reset();
    for (engine::Transform* t : found)
        if (auto* box = t->gameObject()->GetComponent<engine::BoxCollider2D>()) atkCollider = box;
    if (!atkCollider)
        engine::Log::Warning("[BaseCharacter] {}: no \"ATK_COLLIDER\" box below the fighter", name());
    // 3. Levels.
    levelPowerInfo = std::move(_lvPowerInfo);
    currentPowerLevel = 0;
    // 4. Body and hurt box.
    bodyTrans = body;
    bodyCollider = body->gameObject()->GetComponent<engine::CapsuleCollider2D>();
    if (!bodyCollider) engine::Log::Warning("[BaseCharacter] {}: \"BODY\" has no capsule collider", name());
    // 5. The auxiliary object for CalculatorSpawnPosition.
    engine::GameObject* aux = engine::GameObject::Create("", body);
    aux->transform()->SetLocalPosition({0, 0, 0});
    aux->transform()->SetLocalScale({1, 1, 1});
    tmpTrans = aux->transform();
    // 6. Look of level 0.
    colorOfCharge = levelPowerInfo[0]->colorOfCharge;
    ultFxType = levelPowerInfo[0]->ultFxType;
    // 7. Mover and sound player.
    physicHandler = go->GetComponent<FighterMoveController2D>();
    // The fighter is still built without a mover: IsGrounded then answers true, and hiding and
    // showing skip it.
    if (!physicHandler) engine::Log::Warning("[BaseCharacter] {}: no mover on the fighter", name());
    audioHandle = go->GetComponent<AudioHandle>();
    if (audioHandle)
        audioHandle->InitAudio(currentPowerData().soundData);
    else
        engine::Log::Warning("[BaseCharacter] {}: no sound player on the fighter", name());
    // 8. Effect spawner.
    effectSpam = go->GetComponent<FighterEffectSpam>();
    if (effectSpam)
        effectSpam->Init();
    else
        engine::Log::Warning("[BaseCharacter] {}: no effect spawner on the fighter", name());
    // 9. After-images: the first active switch on the fighter or below it.
    ghostEffect = go->GetComponentInChildren<GhostEffectSkeleton>(false);
    // 10. States, then the first level's skeleton, HP and KI.
    MakeFSM();
    // 11. The skill pool, made by the skill code under its registered name.
    auto* entry = engine::ComponentRegistry::Find(SkillPool::kComponentName);
    if (entry && entry->create) {
        std::unique_ptr<engine::Component> made = entry->create();
        // The registry hands out a plain Component, so the type is checked before ownership passes
        // to the fighter. A component of another type is never attached and is freed when this
        // block ends.
        if (dynamic_cast<SkillPool*>(made.get())) {
            auto* p = static_cast<SkillPool*>(go->AddComponent(std::move(made)));
            pool = p;
            // Pool and owner are both set before OnCharacterCreation, so the callback can reach a
            // fighter whose states, skeleton and HP step 10 has already made.
            p->owner = this;
            p->OnCharacterCreation();
        } else {
            engine::Log::Error("[BaseCharacter] {}: \"{}\" is not a skill pool; the fighter has none", name(),
                               SkillPool::kComponentName);
        }
    }
    // 12. The body root.
    child = transform()->childCount() > 0 ? transform()->GetChild(0) : nullptr;
    return true;
}

void BaseCharacter::RemoveSkeleton() {
    // The subscription ends first, so the outgoing animator can't report events to the fighter any
    // more. The hit point list is emptied completely, the shell's own points included, which is
    // why ChangeAnimationController searches the whole fighter again.
    mAnimEventSub.Reset();
    hitPoints.clear();
    animatorEffects.clear();
    animator.Reset();
    if (engine::GameObject* old = mAnimatorHolder.get()) {
        // Off and out of the tree at once (no drawing, no hit points found below the fighter),
        // gone at the end of the frame: it may be inside its own update right now.
        old->SetActive(false);
        old->transform()->SetParent(nullptr, true);
        engine::GameObject::Destroy(old);
    }
    mAnimatorHolder.Reset();
}

// Attachments and KI colours come from currentPowerData(), so currentPowerLevel must already be
// the new level when this is called, as it is in LoadLevelPower and PowerUpLevel. Without a body
// it does nothing and the old skeleton stays.
void BaseCharacter::ChangeAnimationController(const std::string& animatorController) {
    if (!bodyTrans) return;
    RemoveSkeleton();
    // 1. The holder under the body.
    engine::GameObject* holder = engine::GameObject::Create("AnimatorHolder", bodyTrans.get());
    holder->transform()->SetLocalScale({1, 1, 1});
    holder->transform()->SetLocalPosition(GlobalInfo::CharacterOffset);
    holder->transform()->SetLocalRotation(0);
    // Kept before the template is built. If building fails, the empty holder stays here for the
    // next RemoveSkeleton to clear away, while the animator and the hit points stay empty.
    mAnimatorHolder = holder;
    // 2. The skeleton template.
    engine::GameObject* inst = engine::Instantiate(animatorController, holder->transform());
    if (!inst) {
        engine::Log::Error("[BaseCharacter] {}: skeleton template \"{}\" could not be built", name(),
                           animatorController);
        return;
    }
    // 3. The main animator reports its events to the fighter.
    auto* main = inst->AddComponent<Corvid::CVSkeletonAnimator>();
    animator = main;
    inst->AddComponent<RedirectHitDataIndex>()->Init(
        [this](HitDataIndexName index) { SetHitDataIndex(index); });
    // The callback holds a bare pointer to the fighter, so the subscription is kept in a member,
    // where RemoveSkeleton can end it together with the skeleton.
    mAnimEventSub = main->onAnimTriggerEvent.Subscribe(
        [this](const std::string& eventName, const Corvid::AnimEventValues& values) {
            OnAnimationEvent(eventName, values);
        });
    // 4. Placement and the game's skeleton scale.
    inst->transform()->SetLocalPosition({0, 0, 0});
    inst->transform()->SetLocalScale(
        {GlobalInfo::CharacterScale, GlobalInfo::CharacterScale, GlobalInfo::CharacterScale});
    // 5. The level's body parts, then the skeleton's mixing data.
    Corvid::CVSkeletonAnimator::SetupAttachments(inst, currentPowerData().attachmentConfigs);
    if (auto* skel = inst->GetComponent<engine::SkeletonAnimation>()) skel->Initialize();
    // 6. Effect animators on the other active skeletons of the template.
    auto skeletons = inst->GetComponentsInChildren<engine::SkeletonAnimation>(false);
    // Index 0 is taken as the main skeleton, which got its animator in step 3. Three active
    // skeletons therefore give two effect animators, and a single one gives none.
    for (size_t i = 1; i < skeletons.size(); ++i)
        animatorEffects.emplace_back(skeletons[i]->gameObject()->AddComponent<Corvid::CVSkeletonAnimator>());
    // 8. Hit points: the shell's and the new skeleton's (the old holder is already out).
    std::vector<engine::Transform*> points;
    CollectNamed(transform(), "GameHitPoint", points);
    for (engine::Transform* p : points) hitPoints.emplace_back(p);
    // 9. Particle effects under the instance scale with their parents: the engine's particle
    //    systems always take their object's world scale.
    // 10. The skeleton is never hit by ray casts.
    int ignore = GlobalInfo::IgnoreRaycastMask >= 0 ? GlobalInfo::IgnoreRaycastMask
                                                    : engine::LayerMask::NameToLayer("Ignore Raycast");
    // The value is used as a layer number, not as a bit mask. A configured number of 0 or more
    // wins over the lookup by name, and if both are negative the layers stay as the template set
    // them.
    if (ignore >= 0) Corvid::ExtensionMethods::SetLayerRecursively(holder, ignore);
    // 11. The after-image switch drives the new skeleton's after-images.
    if (ghostEffect)
        ghostEffect->SkeletonObject = gameObject()->GetComponentInChildren<engine::SkeletonGhost>(false);
    // 12. The skeleton's charge effects take the level's KI colours.
    for (ChargeColorControl* c : inst->GetComponentsInChildren<ChargeColorControl>(true))
        c->SetColor(currentPowerData().kiColor, currentPowerData().kiColor2);
}

void BaseCharacter::LoadLevelPower() {
    if (levelPowerInfo.empty()) {
        LoadStateData();  // a fighter without levels (InitFighter refuses them) has no skeleton
        return;
    }
    const CharacterInfo& level = currentPowerData();
    // The skeleton comes first and the state data last, so that by the time LoadData runs, the
    // animator, HP and defence already belong to this level.
    ChangeAnimationController(level.animatorController);
    if (BattleInfo) {
        // The ceiling only grows, so a fighter with a smaller maxKI doesn't lower it for the side.
        // KI is then lifted to at least half: with a ceiling of 100, KI 40 and a level maxKI of
        // 200, the ceiling becomes 200 and KI 100, while a KI of 150 would stay 150.
        BattleInfo->TotalMaxKi = std::max(BattleInfo->TotalMaxKi, level.maxKI);
        SetKI(std::max(BattleInfo->TotalKI, BattleInfo->TotalMaxKi * 0.5f));
    }
    // Must be set before SetHP, which divides by it for the HP bar and refills from it in
    // training.
    maxHP = level.maxHP;
    SetHP(maxHP);
    def = level.def;
    LoadStateData();
}

bool BaseCharacter::PowerUpLevel() {
    if (levelPowerInfo.empty()) return false;
    // Raised first and put back if it runs past the end: with three levels, index 2 becomes 3,
    // returns to 2, and the call gives false with nothing else changed.
    currentPowerLevel += 1;
    if (currentPowerLevel >= static_cast<int>(levelPowerInfo.size())) {
        currentPowerLevel = static_cast<int>(levelPowerInfo.size()) - 1;
        return false;
    }
    const CharacterInfo& level = currentPowerData();
    const CharacterInfo& previous = previousPowerData();
    // Levels that share a template keep the current skeleton, along with its animator, hit points
    // and event subscription.
    if (level.animatorController != previous.animatorController)
        ChangeAnimationController(level.animatorController);
    // Only the ceiling moves; TotalKI stays as it is, so a side that had full KI may no longer
    // count as full in IsMaxKi.
    if (BattleInfo) BattleInfo->TotalMaxKi = std::max(BattleInfo->TotalMaxKi, level.maxKI);
    int oldHP = _hp;
    maxHP = level.maxHP;
    // Carries over the damage taken and not the percentage: 400 of 1000 HP with a new maximum of
    // 1500 gives 1500 + 400 - 1000 = 900, still 600 short of full. If a level lowers the maximum,
    // the result can reach 0 or less, which SetHP handles like any other loss of all HP.
    SetHP(level.maxHP + oldHP - previous.maxHP);
    def = level.def;
    LoadStateData();
    if (audioHandle) audioHandle->LoadAudio(level.soundData);
    return true;
}

namespace {

/// Reads a template and what building and drawing its tree read into the resource cache: nested
/// templates and asset fields (the tree is built unwoken and destroyed at once, so no hook
/// runs), and the images of its skeletons, which their renderers load when first drawn.
void PreloadTemplate(const engine::Template& tmpl) {
    for (size_t i = 0; i < tmpl.rootCount(); ++i) {
        engine::GameObject* tree = tmpl.BuildRoot(i);
        if (!tree) continue;
        for (engine::SkeletonAnimation* skel : tree->GetComponentsInChildren<engine::SkeletonAnimation>(true)) {
            if (!skel->skeletonData) continue;
            // Goes through all attachments of all slots, not just those visible at the start,
            // since which ones will be drawn isn't known here.
            for (const engine::SlotData& slot : skel->skeletonData->slots)
                for (const engine::AttachmentData& a : slot.attachments)
                    if (!a.image.empty()) engine::Resources::Load<engine::Texture>(a.image);
        }
        engine::GameObject::DestroyImmediate(tree);
    }
}

}  // namespace

void BaseCharacter::PreloadPowerLevels() {
    // With a single level PowerUpLevel can't succeed, so the aura below isn't loaded either.
    if (levelPowerInfo.size() < 2) return;
    // Holds only the path before the current one, because PowerUpLevel rebuilds the skeleton only
    // when two neighbouring levels differ. Paths a, a, b, b load b once; a, b, a loads b and then
    // a. Level 0 is left out, as InitFighter has already built it.
    std::string loaded = levelPowerInfo[0]->animatorController;
    for (size_t i = 1; i < levelPowerInfo.size(); ++i) {
        const std::string& path = levelPowerInfo[i]->animatorController;
        if (path.empty() || path == loaded) continue;
        // A missing template is logged by the loader; the power-up logs it again when it builds.
        if (auto tmpl = engine::Resources::Load<engine::Template>(path)) PreloadTemplate(*tmpl);
        loaded = path;
    }
    if (effectSpam)
        if (auto aura = effectSpam->superAuraFx.template_.Get()) PreloadTemplate(*aura);
}

// The value is stored without an upper limit; only the fraction sent to the bar is clamped. At 0
// or less, training refills to maxHP, and any other mode runs OnDead and leaves the value as
// given, even if negative.
void BaseCharacter::SetHP(int value) {
    _hp = value;
    if (_hp <= 0) {
        if (isTraining())
            _hp = maxHP;
        else
            OnDead();
    }
    // Comes after the training refill, so the bar shows the refilled value. Only the side's
    // current character reports, so damage to an assist leaves the bar alone. 250 of 1000 HP sends
    // 0.25, and -50 sends 0.
    if (!IsAssist() && BattleInfo && BattleInfo->UpdateHP) {
        // maxHP 0 cannot come from loaded data (such levels are refused); 0 here reads as empty.
        float fraction = maxHP > 0 ? static_cast<float>(_hp) / static_cast<float>(maxHP) : 0.0f;
        BattleInfo->UpdateHP(engine::Mathf::Clamp01(fraction));
    }
}

// While the tutorial hook answers true KI can rise but not fall: at 80, a value of 50 is ignored
// and 90 is taken. The ceiling caps the value, but there is no lower limit, so a negative value
// would be stored as given.
void BaseCharacter::SetKI(float value) {
    if (!BattleInfo) return;
    if (Corvid::CallHook(TutorialRunning) && value < BattleInfo->TotalKI) return;
    BattleInfo->TotalKI = std::min(BattleInfo->TotalMaxKi, value);
    if (!IsAssist() && BattleInfo->UpdateKI) BattleInfo->UpdateKI(BattleInfo->TotalKI);
}

bool BaseCharacter::IsMaxKi() const {
    // The exact float comparison works because SetKI stores the ceiling itself once a value
    // reaches it, with no rounding in between.
    return BattleInfo && BattleInfo->TotalKI == BattleInfo->TotalMaxKi;
}

bool BaseCharacter::IsAssist() const {
    // The side is asked on every call, so a change of current character takes effect at once. A
    // fighter without a side counts as an assist.
    return !BattleInfo || BattleInfo->CurrentCharacter() != this;
}

bool BaseCharacter::isTraining() const {
    return GameData::I().CurrentGameMode() == GameMode::TRAINING;
}

void BaseCharacter::StartFight() {
    // Undoes the zero speed and off status that OnWin leaves, and does so before the idle state is
    // entered.
    ForEachAnimator([](Corvid::CVBaseAnimator& a) {
        a.SetPlaySpeed(1);
        a.SetStatus(true);
    });
    ChangeState(idleState);
}

void BaseCharacter::OnPause() {
    // The flag stops FrameUpdate alone: ChangeState and SetHP still act during a pause, and the
    // animators aren't touched here.
    _isPause = true;
    if (audioHandle) audioHandle->PauseSound(SoundIndex{});
}

void BaseCharacter::OnResume() {
    _isPause = false;
    if (audioHandle) audioHandle->ResumeSound(SoundIndex{});
}

void BaseCharacter::OnDead() {
    // Both steps can be repeated without effect, which matters because SetHP comes here each time
    // HP is set to 0 or less, even on a fighter already dead.
    if (bodyCollider) bodyCollider->SetEnabled(false);
    _isDead = true;
}

void BaseCharacter::OnWin() {
    ForEachAnimator([](Corvid::CVBaseAnimator& a) {
        a.SetPlaySpeed(0);
        a.SetStatus(false);
    });
}

void BaseCharacter::Reborn(float percent) {
    engine::Vec3 p = transform()->position();
    transform()->SetPosition({p.x, 20.5f, 0});
    if (bodyCollider) bodyCollider->SetEnabled(true);
    // This is the first child as InitFighter recorded it. It goes back under the fighter, upright
    // and at its origin, whatever parent it has by now.
    if (engine::Transform* c = child.get()) {
        c->SetParent(transform(), false);
        c->SetLocalRotation(0);
        c->SetLocalPosition({0, 0, 0});
    }
    // percent is a fraction: 0.3 of 1000 gives 300 HP. The result must be at least 1, since
    // outside training SetHP answers 0 with OnDead, which turns the collider off again.
    SetHP(engine::Mathf::RoundToInt(static_cast<float>(maxHP) * percent));
    // From here ChangeState works again, but Reborn enters no state itself; currentState is still
    // the one the fighter had.
    _isDead = false;
    // The dead state stops laying out the body.
    if (auto* dead = dynamic_cast<CharacterDeadState*>(deadState)) dead->reborn = true;
}

void BaseCharacter::HideCharacter() {
    engine::Vec3 p = transform()->position();
    // The fighter is moved far to the side and stays active. ShowCharacter only turns the mover
    // back on, so the caller has to place the fighter again, and hiding twice shifts it twice.
    transform()->SetPosition({p.x - 99999.0f, p.y, p.z});
    if (physicHandler) physicHandler->SetEnabled(false);
}

void BaseCharacter::ShowCharacter() {
    if (physicHandler) physicHandler->SetEnabled(true);
}

// ---------------------------------------------------------------------------------------------
// Animation

void BaseCharacter::ForEachAnimator(const std::function<void(Corvid::CVBaseAnimator&)>& fn) {
    // The main animator goes first, then the effect skeletons. Each link is tested because there
    // may be no skeleton, as after a template that failed to build.
    if (animator) fn(*animator);
    for (auto& a : animatorEffects)
        if (a) fn(*a);
}

namespace {
// What a play asks of every animator. The closures below capture one reference to it: small
// enough for std::function to keep in place, so starting an animation allocates nothing.
template <typename Name>
struct PlayArgs {
    // A reference, so the struct must not outlive the caller's name. That holds because
    // ForEachAnimator has run every call before it returns.
    const Name& name;
    bool loop, force;
};
}  // namespace

void BaseCharacter::PlayAnimation(int id, bool loop, bool force) {
    // While a custom animation holds the fighter, ordinary plays are dropped, unless HP is 0 or
    // less, so a death animation still gets through. A play that passes this test also ends the
    // custom hold.
    if (mCustomAnimFlow && _hp > 0) return;
    mCustomAnimFlow = false;
    const PlayArgs<int> p{id, loop, force};
    ForEachAnimator([&p](Corvid::CVBaseAnimator& a) { a.Play(p.name, p.loop, p.force); });
}

void BaseCharacter::PlayAnimation(const std::string& animName, bool loop, bool force) {
    if (mCustomAnimFlow && _hp > 0) return;
    mCustomAnimFlow = false;
    const PlayArgs<std::string> p{animName, loop, force};
    ForEachAnimator([&p](Corvid::CVBaseAnimator& a) { a.Play(p.name, p.loop, p.force); });
}

void BaseCharacter::PlayCustomAnimation(int id, bool loop, bool force) {
    // Set without any test, so a custom animation replaces an ordinary one or another custom one,
    // and from then on ordinary plays are held back.
    mCustomAnimFlow = true;
    const PlayArgs<int> p{id, loop, force};
    ForEachAnimator([&p](Corvid::CVBaseAnimator& a) { a.Play(p.name, p.loop, p.force); });
}

void BaseCharacter::PlayCustomAnimation(const std::string& animName, bool loop, bool force) {
    mCustomAnimFlow = true;
    const PlayArgs<std::string> p{animName, loop, force};
    ForEachAnimator([&p](Corvid::CVBaseAnimator& a) { a.Play(p.name, p.loop, p.force); });
}

void BaseCharacter::SetAnimatorStatus(bool status) {
    ForEachAnimator([&](Corvid::CVBaseAnimator& a) { a.SetStatus(status); });
}

Corvid::CVBaseAnimator* BaseCharacter::Animator() const {
    return animator.get();
}

engine::Transform* BaseCharacter::AnimatorTransform() const {
    return animator ? animator->transform() : nullptr;
}

float BaseCharacter::AnimatorNormalizedTime() const {
    return animator ? animator->normalizedTime() : 0.0f;
}

// ---------------------------------------------------------------------------------------------
// Facing

void BaseCharacter::SetBodyRight(engine::Vec3 right) {
    if (!bodyTrans) return;
    // Turns the body so that its x axis points along the vector, ignoring z: (1, 0) gives 0
    // degrees and (1, 1) gives 45. A zero vector, as from two fighters on the same spot, counts as
    // level.
    float degrees =
        (right.x == 0 && right.y == 0) ? 0.0f : std::atan2(right.y, right.x) * engine::Mathf::Rad2Deg;
    bodyTrans->SetRotation(degrees);
}

void BaseCharacter::UpdateFacingEnemy() {
    BaseCharacter* op = Opponent();
    if (!op || !bodyTrans) return;
    engine::Vec3 own = transform()->position();
    engine::Vec3 other = op->transform()->position();
    // The test is strict, so a fighter at exactly the same x faces left.
    isFacingRight = other.x > own.x;
    bodyTrans->SetLocalScale({isFacingRight ? 1.0f : -1.0f, 1, 1});
    // On the ground or in a dash the body stays level; otherwise it tilts towards the opponent.
    // Facing left, the vector is reversed because the mirrored body already points along -x: for
    // an opponent at (-4, 3) from the fighter, own - other is (4, -3), a turn of about -37
    // degrees, which aims the mirrored front at (-0.8, 0.6).
    if (IsGrounded() || stateID() == StateID::DashStateID)
        SetBodyRight({1, 0, 0});
    else
        SetBodyRight(Normalized(isFacingRight ? other - own : own - other));
}

void BaseCharacter::ForceFacingEnemy() {
    BaseCharacter* op = Opponent();
    if (!op || !bodyTrans) return;
    engine::Vec3 own = transform()->position();
    engine::Vec3 other = op->transform()->position();
    // A local value: unlike UpdateFacingEnemy, this leaves isFacingRight alone, so GetAtkDirection
    // on the ground keeps using the earlier facing. It also tilts the body on the ground.
    bool right = other.x > own.x;
    bodyTrans->SetLocalScale({right ? 1.0f : -1.0f, 1, 1});
    SetBodyRight(Normalized(right ? other - own : own - other));
}

void BaseCharacter::StopFacingEnemy() {
    // Takes away only the tilt; the mirrored scale stays, so the fighter keeps looking to the same
    // side.
    SetBodyRight({1, 0, 0});
}

engine::Vec2 BaseCharacter::GetOpDirection() const {
    BaseCharacter* op = Opponent();
    // The same result as for two fighters on one spot, so a caller can't tell the cases apart and
    // must cope with a direction of no length.
    if (!op) return {0, 0};
    engine::Vec3 own = transform()->position();
    engine::Vec3 other = op->transform()->position();
    return Normalized(engine::Vec2{other.x - own.x, other.y - own.y});
}

engine::Vec2 BaseCharacter::GetAtkDirection() const {
    BaseCharacter* op = Opponent();
    // On the ground, or with no opponent, the attack goes along the fighter's own x axis to the
    // side it faces. This reads the fighter's transform and not the body's, so the body's tilt
    // plays no part.
    if (IsGrounded() || !op) {
        engine::Vec3 r = transform()->right();
        engine::Vec2 d{r.x, r.y};
        return isFacingRight ? d : -d;
    }
    // Normalised in 3D before z is dropped, so the result is shorter than 1 if the two fighters
    // differ in z.
    engine::Vec3 d = Normalized(op->transform()->position() - transform()->position());
    return {d.x, d.y};
}

// Turns an offset in the body's space into a world position by placing the auxiliary object there,
// so tilt and mirroring apply: with a level body facing left, a positive x offset lands on the
// left. Before InitFighter has made that object, the fighter's own transform is used, without the
// body's mirroring.
engine::Vec3 BaseCharacter::CalculatorSpawnPosition(engine::Vec3 offset) {
    if (!tmpTrans) return transform()->TransformPoint(offset);
    tmpTrans->SetLocalPosition(offset);
    return tmpTrans->position();
}

bool BaseCharacter::IsGrounded() const {
    // Without a mover (a bare test fighter) the fighter counts as standing.
    return physicHandler ? physicHandler->isGrounded() : true;
}

void BaseCharacter::ShiftSkeletonSortingOrder(int shift) {
    engine::GameObject* main = animator ? animator->gameObject() : nullptr;
    if (!main) return;
    // The object is off while the orders change and is switched on at the end, so it comes out
    // active even if it was inactive before.
    main->SetActive(false);
    // The shift is subtracted and adds up over calls: 10 takes order 5 to -5, and a later -10
    // brings it back. Inactive renderers are included, so parts shown later keep their place
    // relative to the rest.
    for (engine::Renderer* r : main->GetComponentsInChildren<engine::Renderer>(true))
        r->sortingOrder -= shift;
    main->SetActive(true);
}

}  // namespace obol
