// A real fighter built from its shell: the mover, the effect spawner, the after-images, the input
// snapshot, the hand anchors, the body switch, the shadow and the KI-coloured aura of transformed
// levels are bound as the fighter is built, and the effects that ride on the fighter work on it.
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/SkeletonGhost.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Template.h"
#include "fighters/NpcControl.h"
#include "fighters/PlayerControl.h"
#include "fighters/SkillObject.h"
#include "fighters/effects/ChargeColorControl.h"
#include "fighters/effects/DieWithBaseSkill.h"
#include "fighters/effects/DisableCharacter.h"
#include "fighters/effects/FighterEffectSpam.h"
#include "fighters/effects/GhostEffectSkeleton.h"
#include "fighters/effects/SkeletonBoneFollow.h"
#include "fighters/input/PlayerInputManager.h"
#include "fighters/move/FighterMoveController2D.h"
#include "framework/anim/CVSkeletonAnimator.h"
#include "game/config/GameConfig.h"
#include "tests/fighters/FighterTestSupport.h"
#include "tests/fighters/fighter_fixture.h"
#include "tests/support/Harness.h"

using namespace obol;
using engine::GameObject;
using engine::Vec3;

namespace {

using fightertest::Levels;

// The least a skill needs here: it only remembers its owner, so the tests decide when it ends.
class TestSkill : public SkillObject {
  public:
    void StartSkill(BaseCharacter* newOwner) override { owner = newOwner; }
};

// Each test starts with a human of three levels and a computer of two, standing 200 apart, with
// one step already run and a camera that counts the calls made to it.
struct FighterPartsTest : ::testing::Test {
    fightertest::FighterFixture fixture;  // the harness and a stage first, as in a battle
    // These references point into the fixture, so they must stay declared after it.
    testsupport::Harness& h = fixture.h;
    std::shared_ptr<fightertest::RecordingSide>& players = fixture.player;
    std::shared_ptr<fightertest::RecordingSide>& enemies = fixture.enemy;
    FakeBattleCamera* camera = nullptr;
    PlayerControl* player = nullptr;
    NpcControl* npc = nullptr;

    // Registers the camera before any fighter is built. A failed ASSERT here keeps the test body
    // from running, so the tests use both fighters without null checks.
    void SetUp() override {
        camera = GameObject::Create("Camera")->AddComponent<FakeBattleCamera>();
        IBattleCamera::Register(camera);
        player = fixture.Build<PlayerControl>("Characters/PLAYER", players, enemies,
                                              Levels({"ember_1", "ember_2", "ember_3"}), 7);
        npc = fixture.Build<NpcControl>("Characters/NPC", enemies, players, Levels({"nyx_1", "nyx_2"}), 8);
        ASSERT_NE(player, nullptr);
        ASSERT_NE(npc, nullptr);
        // standing: the body's bottom on the ground
        player->transform()->SetPosition({-100, 27.5f, 0});
        // 27.5 is half the body collider's height of 55, which puts its lower edge at y 0.
        npc->transform()->SetPosition({100, 27.5f, 0});
        h.Step();  // the skeletons' components start
    }
    // The registration outlives the test, so it is cleared while the camera still exists; a later
    // test must not find this one.
    void TearDown() override { IBattleCamera::Register(nullptr); }
};

// Both kinds go through the same checks, since the shells must bind the same parts. They differ
// only after the loop, in the layer they treat as the enemy and in the input object.
TEST_F(FighterPartsTest, BuildingBindsTheMoverTheSpawnerTheAfterImagesAndTheInput) {
    for (BaseCharacter* f : {static_cast<BaseCharacter*>(player), static_cast<BaseCharacter*>(npc)}) {
        ASSERT_TRUE(f->physicHandler) << f->name();
        EXPECT_EQ(f->physicHandler->PhysicCollider(), f->bodyCollider.get());
        EXPECT_EQ(f->physicHandler->colliderSize(), engine::Vec2(30, 55));
        ASSERT_TRUE(f->effectSpam);
        ASSERT_NE(f->effectSpam->spawnPoint(), nullptr);
        // The spawn point hangs on the body rather than on the skeleton, which is replaced at each
        // power-up.
        EXPECT_EQ(f->effectSpam->spawnPoint()->parent(), f->bodyTrans.get());
        ASSERT_TRUE(f->ghostEffect);
        ASSERT_TRUE(f->ghostEffect->SkeletonObject);
        EXPECT_TRUE(f->ghostEffect->SkeletonObject->transform()->IsChildOf(f->bodyTrans.get()));
        // Running the after-images with the level's own colour must reach the bound skeleton and
        // switch its ghosting on.
        f->ghostEffect->RunGhostFx(f->currentPowerData().ghostColor);
        EXPECT_TRUE(f->ghostEffect->SkeletonObject->ghostingEnabled);
        // the hand anchors and the body switch register themselves when they start
        ASSERT_TRUE(f->leftHand);
        ASSERT_TRUE(f->rightHand);
        EXPECT_EQ(f->leftHand->gameObject()->name(), "LeftHand");
        EXPECT_EQ(f->rightHand->gameObject()->name(), "RightHand");
        EXPECT_TRUE(f->leftHand->IsChildOf(f->animator->transform()));
        ASSERT_TRUE(f->childDisableFactor);
        EXPECT_EQ(f->childDisableFactor->transform(), f->bodyTrans.get());
    }
    EXPECT_EQ(player->physicHandler->EnemyMask, engine::LayerMask::GetMask({"NPC"}));
    EXPECT_EQ(npc->physicHandler->EnemyMask, engine::LayerMask::GetMask({"PLAYER"}));
    auto* input = dynamic_cast<PlayerInputManager*>(player->inputCtr.get());
    ASSERT_NE(input, nullptr);
    EXPECT_TRUE(input->IsFocus());
    // The cast gives null both for no input object and for one of another class; either way the
    // computer does not read the player's input.
    EXPECT_EQ(dynamic_cast<PlayerInputManager*>(npc->inputCtr.get()), nullptr);
}

// Inactive children are searched too, so an aura that is merely switched off would still be found
// on the base level.
TEST_F(FighterPartsTest, TransformedLevelsWearTheirKiColours) {
    auto auras = [](BaseCharacter* f) {
        return f->animator->gameObject()->GetComponentsInChildren<ChargeColorControl>(true);
    };
    EXPECT_TRUE(auras(player).empty());  // the base level has no power aura
    ASSERT_TRUE(player->PowerUpLevel());
    auto tints = auras(player);
    ASSERT_EQ(tints.size(), 1u);
    const CharacterInfo& level = player->currentPowerData();
    ChargeColorControl* c = tints[0];
    ASSERT_TRUE(c->Effect1 && c->Effect2 && c->Effect3);
    EXPECT_EQ(c->Effect1->EffectiveMaterial().GetColor("_EmisColor"), level.kiColor);
    EXPECT_EQ(c->Effect2->EffectiveMaterial().GetColor("_EmisColor"), level.kiColor2);
    // The third effect takes its colour from a gradient over the particle's life, so the last key
    // is compared instead of a material colour.
    EXPECT_EQ(c->Effect3->colorOverLifetime.color.colorKeys.back().color, level.kiColor2);
    // the new skeleton's after-images and hands take over
    EXPECT_TRUE(player->ghostEffect->SkeletonObject->transform()->IsChildOf(player->animator->transform()));
    // After-images are bound within PowerUpLevel, but the hands register when they start, so they
    // need this step before they can be checked.
    h.Step();
    ASSERT_TRUE(player->rightHand);
    EXPECT_TRUE(player->rightHand->IsChildOf(player->animator->transform()));
}

// The shadow is a child of the body and would rise with it, so its world position is checked: with
// the fighter at 60 it must still lie at y 0, at half size.
TEST_F(FighterPartsTest, ShadowSitsOnTheGroundAndShrinksAsTheFighterRises) {
    engine::Transform* shadow = player->bodyTrans->Find("SHADOW");
    ASSERT_NE(shadow, nullptr);
    h.Step(30);
    EXPECT_FLOAT_EQ(shadow->position().y, 0);
    EXPECT_FLOAT_EQ(shadow->position().x, -100);
    EXPECT_NEAR(shadow->localScale().x, 1.0f, 1e-4f);  // 27.5 above the line: the full size
    player->transform()->SetPosition({-100, 60, 0});
    h.Step(60);
    EXPECT_FLOAT_EQ(shadow->position().y, 0);
    EXPECT_NEAR(shadow->localScale().x, 0.5f, 1e-3f);
}

// Hiding disables the mover, so isGrounded keeps its last value: still true at height 200. The
// first step after showing refreshes it to false. Code that reads the flag of a hidden fighter
// gets the old answer.
TEST_F(FighterPartsTest, HiddenFightersStopTheirContactFlags) {
    h.Step();
    ASSERT_TRUE(player->physicHandler->isGrounded());
    player->HideCharacter();
    EXPECT_FALSE(player->physicHandler->enabled());
    player->transform()->SetPosition({-100, 200, 0});
    h.Step();
    EXPECT_TRUE(player->physicHandler->isGrounded());  // not refreshed while hidden
    player->ShowCharacter();
    h.Step();
    EXPECT_FALSE(player->physicHandler->isGrounded());
}

// The effect takes the fighter's x but not its height: from 27.5 it is placed at 0.5, just above
// the ground line. It exists as soon as the call returns, so no step is needed.
TEST_F(FighterPartsTest, GroundSmashLandsOnTheFloorUnderTheFighter) {
    player->effectSpam->SpawnGroundSmashFX();
    GameObject* smash = GameObject::Find("GroundSmash");
    ASSERT_NE(smash, nullptr);
    EXPECT_EQ(smash->transform()->position(), Vec3(-100, 0.5f, 0));
}

TEST_F(FighterPartsTest, DisableCharacterSwitchesTheBodyOffAfterItsDelay) {
    npc->childDisableFactor->InvokeDisableSelf(2);
    h.Step(89);  // 1.98 s
    EXPECT_TRUE(npc->bodyTrans->gameObject()->activeSelf());
    // 89 steps in 1.98 s means 45 steps a second, so 91 steps make 2.02 s, just past the delay.
    h.Step(2);
    EXPECT_FALSE(npc->bodyTrans->gameObject()->activeSelf());
}

// A path counts only when every part is found. "RightHand" alone would match, but the missing
// second part leaves the effect without a parent and at its old position. A second Init with a
// valid path then attaches it, with its local position at zero.
TEST_F(FighterPartsTest, BoneFollowRidesOnTheSkeletonOrStaysWhenThePathMisses) {
    GameObject* fx = GameObject::Create("Prepare");
    fx->transform()->SetPosition({5, 5, 0});
    auto* follow = fx->AddComponent<SkeletonBoneFollow>();
    follow->FollowBoneName = {"RightHand", "NoSuchPart"};
    follow->Init(player);
    EXPECT_EQ(fx->transform()->parent(), nullptr);
    EXPECT_EQ(fx->transform()->position(), Vec3(5, 5, 0));
    follow->FollowBoneName = {"RightHand"};
    follow->Init(player);
    EXPECT_EQ(fx->transform()->parent(), player->rightHand.get());
    EXPECT_EQ(fx->transform()->localPosition(), Vec3(0, 0, 0));
}

// Three ways for a skill to end must have the same result: the effect goes off and the camera is
// reset once. The effect has to notice each by itself, as nothing here tells it.
TEST_F(FighterPartsTest, AnEffectBoundToASkillGoesWithItAndResetsTheCamera) {
    struct Case {
        const char* what;
        std::function<void(GameObject* skill)> end;
    };
    const Case cases[] = {
        {"the owner leaves the ultimate", [&](GameObject*) { player->ChangeState(player->idleState); }},
        {"the skill is destroyed", [](GameObject* s) { GameObject::Destroy(s); }},
        {"the skill is switched off", [](GameObject* s) { s->SetActive(false); }},
    };
    for (const Case& c : cases) {
        // Entered anew for each case, because the first one leaves the fighter in the idle state.
        player->ChangeState(player->ultimateSkillState);
        GameObject* skillGo = GameObject::Create("Skill");
        engine::Ref<GameObject> skillRef = skillGo;
        auto* skill = skillGo->AddComponent<TestSkill>();
        // The owner matters for the first case, where only the owner's state changes and the skill
        // object itself stays active.
        skill->StartSkill(player);
        GameObject* fx = GameObject::Create("ChargeFx");
        fx->AddComponent<DieWithBaseSkill>()->SetParent(skill);
        h.Step(3);
        EXPECT_TRUE(fx->activeSelf()) << c.what;
        EXPECT_EQ(camera->resets, 0) << c.what;
        c.end(skillGo);
        h.Step(2);
        EXPECT_FALSE(fx->activeSelf()) << c.what;
        // Exactly one call of each kind after two steps also shows that the ending is not repeated
        // on the next frame.
        EXPECT_EQ(camera->resets, 1) << c.what;
        EXPECT_EQ(camera->fxOff, 1) << c.what;
        EXPECT_EQ(camera->blackOff, 1) << c.what;
        // The camera is shared by the three cases, so its counts start again from zero.
        camera->resets = camera->fxOff = camera->blackOff = 0;
        GameObject::Destroy(fx);
        // The reference turns null once its object is destroyed, so only the skills that survived
        // their case are removed here.
        if (skillRef) GameObject::Destroy(skillRef.get());
        h.Step();
    }
}

// Takes the first clip listed for each sound, then follows the aura on and off. The start sound
// plays once and the loop runs until the aura is hidden.
TEST_F(FighterPartsTest, TheChargeAuraIsHeard) {
    std::string start, loop;
    for (const SoundData& s : player->currentPowerData().soundData) {
        if (s.soundIndex == SoundIndex::KI_CHARGE_START && start.empty()) start = s.clip;
        if (s.soundIndex == SoundIndex::KI_CHARGE_LOOP && loop.empty()) loop = s.clip;
    }
    ASSERT_FALSE(start.empty());
    ASSERT_FALSE(loop.empty());
    auto& audio = h.platform().audio();
    // The call returns null here, yet both sounds must start, so the result does not tell whether
    // the aura is heard.
    EXPECT_EQ(player->effectSpam->ShowAura(true, true, engine::Color::Red(), engine::Color::Blue()), nullptr);
    EXPECT_EQ(audio.PlayCount(start), 1);
    EXPECT_TRUE(audio.IsPlaying(loop));
    player->effectSpam->ShowAura(false, true, engine::Color::Red(), engine::Color::Blue());
    EXPECT_TRUE(audio.IsPlaying(loop));  // fades out rather than stopping dead
    // At 45 steps a second this allows about 0.67 s for the fade to finish.
    h.Step(30);
    EXPECT_FALSE(audio.IsPlaying(loop));
}

}  // namespace
