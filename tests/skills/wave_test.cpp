// The controller toolkit, the beam and the energy-wave controllers, on real fighters (the
// human's kestrel, whose ultimate is an energy wave, against the computer's dax) with a camera
// that records the staging calls.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/render/Camera.h"
#include "fighters/states/CharacterHitNormalState.h"
#include "fighters/states/CharacterUltimateSkillState.h"
#include "fighters/states/npc/NPCStates.h"
#include "game/audio/AudioHandle.h"
#include "game/data/GameData.h"
#include "skills/HomingMissileBlast.h"
#include "skills/PoolingList.h"
#include "skills/SkillToolkit.h"
#include "skills/UltimateBeam.h"
#include "skills/VortexSkillControl.h"
#include "skills/VortexSkillControlKid.h"
#include "tests/fighters/battle_fixture.h"

using namespace obol;
namespace tk = obol::SkillToolkit;

namespace {

/// The tracking camera of the fighter tests, plus a log of the skill staging calls.
class StagingCamera : public fightertest::TrackingCamera {
  public:
    // Kept in call order, so tests can check the first entry, the last one or the whole list.
    std::vector<std::string> calls;
    std::vector<float> focusDurations;
    void ShowOnlyP1() override { calls.push_back("P1"); }
    void ShowOnlyP2() override { calls.push_back("P2"); }
    void ResetShow() override { calls.push_back("reset"); }
    void DeactiveFx() override { calls.push_back("fxOff"); }
    void ActiveFx(BaseCharacter*) override { calls.push_back("fx"); }
    void StartSlowMotionFX(float duration, BaseCharacter*, bool isFinalSkill, float delay) override {
        // A final-skill focus without delay is logged as "focus"; other arguments give "focus?".
        // Count compares whole strings, so "focus?" does not add to Count("focus"), nor "fxOff" to
        // Count("fx").
        calls.push_back(isFinalSkill && delay == 0 ? "focus" : "focus?");
        focusDurations.push_back(duration);
    }
    int Count(const std::string& c) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), c));
    }
};

class WaveTest : public ::testing::Test {
  protected:
    // The fixture member b is constructed before SetUp runs and destroyed after TearDown, so the
    // camera is created, registered and unregistered while b exists.
    void SetUp() override {
        cam = engine::GameObject::Create("StagingCamera")->AddComponent<StagingCamera>();
        IBattleCamera::Register(cam);
        b.camera = cam;  // the fixture points it at the fighters it builds
    }
    void TearDown() override { IBattleCamera::Unregister(cam); }

    /// kestrel (human) at p1x against dax (computer) at p2x. With holdController the ultimate's
    /// controller is never made, so a test can drive the beam alone.
    void Start(float p1x = -60, float p2x = 60, bool holdController = false) {
        auto k = fightertest::BattleFixture::Level("kestrel_1");
        ASSERT_TRUE(k);
        // Both times go far past the frames these tests run: the projectile time keeps the state
        // from making its own controller, the end time keeps the state from running out while a
        // test drives the beam.
        if (holdController) {
            k->ultimateMoveData.projectiles[0].timeCreate = 1000;
            k->ultimateMoveData.endTime = 1000;
        }
        // A failed ASSERT in a helper marks the test as failed but returns from this helper alone;
        // the test body carries on.
        ASSERT_TRUE(b.Start({k}, fightertest::Levels({"dax_1"}), {p1x, kStand, 0}, {p2x, kStand, 0}));
        b.h.Step();
    }
    static constexpr float kStand = fightertest::BattleFixture::kStand;

    // Gives null if the fighter's pool is of another type. Beam() uses the result directly, so it
    // needs a started battle with kestrel as p1.
    PoolingList* Pool(BaseCharacter* f) { return dynamic_cast<PoolingList*>(f->pool.get()); }
    UltimateBeam* Beam() {
        engine::GameObject* go = Pool(b.p1)->UltimateDmgObject(0);
        return go ? go->GetComponent<UltimateBeam>() : nullptr;
    }
    // KI is filled before the state change, and the assertion catches a change that did not take
    // hold, so a test never goes on from the wrong state unnoticed.
    void EnterUltimate(BaseCharacter* f) {
        f->SetKI(f->maxKI());
        f->ChangeState(f->ultimateSkillState);
        ASSERT_EQ(f->stateID(), StateID::UltimateSkillStateID);
    }
    /// Fires kestrel's pooled beam by hand, as its controller does, from (x, y) to the right.
    UltimateBeam* FireBeam(float x, float y) {
        UltimateBeam* beam = Beam();
        if (!beam) return nullptr;
        // The object is switched on, placed and turned before StartSkill, so the skill starts from
        // its final position and direction. Without a pooled object the result is null.
        beam->gameObject()->SetActive(true);
        beam->transform()->SetPosition({x, y, 0});
        beam->transform()->SetRotation(0);
        beam->StartSkill(b.p1);
        return beam;
    }
    // The edge is in the beam's own units, measured from its origin: an offset of 3 with a width
    // of 6 gives a front of 6 and a back of 0. For a world distance, multiply by the beam's
    // lossyScale.
    float FrontEdge(UltimateBeam* beam) const {
        auto* box = beam->boxColl.get();
        return box->offset().x + box->size().x / 2;
    }
    float BackEdge(UltimateBeam* beam) const {
        auto* box = beam->boxColl.get();
        return box->offset().x - box->size().x / 2;
    }
    /// The fighter's sound of that index is playing.
    static bool Playing(BaseCharacter* f, SoundIndex index) {
        if (!f->audioHandle) return false;
        // The first sound with this index decides the answer, even if a later entry has the same
        // index. A missing audio handle or source counts as not playing.
        for (auto& snd : f->audioHandle->sounds)
            if (snd.soundData.soundIndex == index) return snd.source && snd.source->isPlaying();
        return false;
    }
    // Returns the first controller found, or null when there is none, so callers can poll it while
    // stepping frames.
    vortexSkillControl* Controller() {
        for (auto* c : engine::GameObject::FindObjectsOfType<vortexSkillControl>()) return c;
        return nullptr;
    }

    fightertest::BattleFixture b;
    StagingCamera* cam = nullptr;
};

// ---- toolkit ----

TEST(GuardReactionTable, OutcomesOfAPlayersSkillByVariantDifficultyAndDraw) {
    using O = tk::GuardOutcome;
    using V = tk::GuardVariant;
    const int hard = static_cast<int>(GameDifficult::HARD), medium = static_cast<int>(GameDifficult::MEDIUM),
              easy = static_cast<int>(GameDifficult::EASY);
    // The last argument is the random draw, passed in to make the outcome repeatable. The
    // difficulty adds to it, 4 on HARD and 2 on MEDIUM, and the sum picks the reaction. A sum of
    // 10 is too low for variant A to fire but enough for A2.
    EXPECT_EQ(tk::PlayerGuardOutcome(V::A, hard, false, 9), O::NormalSkill);   // 4 + 9 = 13
    EXPECT_EQ(tk::PlayerGuardOutcome(V::A, hard, false, 3), O::Block);         // 7
    EXPECT_EQ(tk::PlayerGuardOutcome(V::A, hard, false, 0), O::Idle);          // 4
    EXPECT_EQ(tk::PlayerGuardOutcome(V::A, hard, false, 6), O::Idle);          // 10: neither
    EXPECT_EQ(tk::PlayerGuardOutcome(V::A2, hard, false, 6), O::NormalSkill);  // 10 >= 9
    EXPECT_EQ(tk::PlayerGuardOutcome(V::A2, medium, false, 2), O::Idle);       // 4 < 5
    // Tries the ten draws 0 to 9 and counts those with the wanted outcome, so a count of 4 stands
    // for 40 % when the draws are equally likely.
    auto count = [](V v, int difficulty, bool training, O want) {
        int n = 0;
        for (int c = 0; c < 10; ++c) n += tk::PlayerGuardOutcome(v, difficulty, training, c) == want ? 1 : 0;
        return n;
    };
    EXPECT_EQ(count(V::A, easy, false, O::NormalSkill), 0) << "on EASY variant A never fires";
    // Variant B blocks 40 / 30 / 10 % of the time.
    EXPECT_EQ(count(V::B, hard, false, O::Block), 4);
    EXPECT_EQ(count(V::B, medium, false, O::Block), 3);
    EXPECT_EQ(count(V::B, easy, false, O::Block), 1);
    // The one blocking draw on EASY is the top one, 9, which fits the count of 1 above.
    EXPECT_EQ(tk::PlayerGuardOutcome(V::B, easy, false, 9), O::Block);
    // Variant C: any mode, no difficulty.
    EXPECT_EQ(count(V::C, easy, true, O::Block), 3);
    // Seven draws that do nothing leave three, the same number that block on EASY in training, so
    // neither mode nor difficulty shifts the split.
    EXPECT_EQ(count(V::C, hard, false, O::Nothing), 7);
    // Variant C is left out because it ignores training, as the two checks above show.
    for (V v : {V::A, V::A2, V::B})
        EXPECT_EQ(count(v, hard, true, O::Idle), 10) << "training releases to idle";
    EXPECT_FLOAT_EQ(tk::GuardTime(V::B), 3.0f);
    EXPECT_FLOAT_EQ(tk::GuardTime(V::A), 1.5f);
}

TEST_F(WaveTest, ReleaseOfTheComputerOpponentByOwnerModeAndKi) {
    Start();
    GameData::I().SetDifficulty(GameData::I().CurrentGameMode(), GameDifficult::HARD);
    tk::ReleaseOptions a;
    // Freezing first puts the opponent in the null state before each release, so the state
    // afterwards shows what this release did. The options are captured by reference: later changes
    // to a reach the next call.
    auto release = [&](BaseCharacter* owner, BaseCharacter* opponent, int c) {
        tk::Freeze(opponent);
        EXPECT_EQ(opponent->stateID(), StateID::NullStateID);
        return tk::ReleaseOpponent(owner, opponent, a, c);
    };
    // c = 3 on HARD: the computer guards for at least 1.5 s.
    EXPECT_EQ(release(b.p1, b.p2, 3), tk::GuardOutcome::Block);
    EXPECT_EQ(b.p2->stateID(), StateID::BlockStateID);
    // 1.5 is GuardTime for variant A; the check sets a lower bound and lets the block last longer.
    EXPECT_GE(dynamic_cast<NPCBlockState*>(b.p2->blockState)->blockTime, 1.5f);
    // c = 9 fires a KI blast only when the KI pays for it.
    b.p2->SetKI(0);
    // Draw 9 reaches the firing range on HARD (4 + 9 = 13), but with no KI the opponent falls back
    // to idle instead of entering the skill state.
    EXPECT_EQ(release(b.p1, b.p2, 9), tk::GuardOutcome::Idle);
    EXPECT_EQ(b.p2->stateID(), StateID::IdleStateID);
    b.p2->SetKI(b.p2->maxKI());
    EXPECT_EQ(release(b.p1, b.p2, 9), tk::GuardOutcome::NormalSkill);
    EXPECT_EQ(b.p2->stateID(), StateID::NormalSkillStateID);
    // A computer-owned skill always lets the player's fighter go.
    EXPECT_EQ(release(b.p2, b.p1, 9), tk::GuardOutcome::Idle);
    EXPECT_EQ(b.p1->stateID(), StateID::IdleStateID);
    // Held throughout: no release at all.
    a.pauseThroughOutly = true;
    EXPECT_EQ(release(b.p1, b.p2, 3), tk::GuardOutcome::Nothing);
    // The null state set by the freeze is still there, which tells "nothing done" apart from a
    // release to idle.
    EXPECT_EQ(b.p2->stateID(), StateID::NullStateID);
    // Training: idle whatever the draw.
    a.pauseThroughOutly = false;
    GameData::I().SetCurrentGameMode(GameMode::TRAINING);
    EXPECT_EQ(release(b.p1, b.p2, 3), tk::GuardOutcome::Idle);
    EXPECT_EQ(b.p2->stateID(), StateID::IdleStateID);
}

TEST_F(WaveTest, TeleportLandsOnTheCameraSideFlipsItsOffsetAndKeepsInsideTheStage) {
    Start(-60, 100);
    engine::GameObject* camGo = engine::GameObject::Create("MainCamera");
    camGo->AddComponent<engine::Camera>();
    camGo->transform()->SetPosition({200, 0, 0});  // right of the opponent
    // The offset is passed by reference and changes sign before it is used. With the camera on the
    // right, 60 becomes -60 and the fighter lands at 100 - 60 = 40; the second call turns it back
    // to 60 and lands at 160.
    float offset = 60;
    tk::TeleportToEnemy(b.p1, offset, vortexSkillControl::kTeleport);
    EXPECT_FLOAT_EQ(offset, -60);
    EXPECT_FLOAT_EQ(b.p1->transform()->position().x, 40);
    EXPECT_FLOAT_EQ(b.p1->transform()->position().y, b.p2->transform()->position().y);
    tk::TeleportToEnemy(b.p1, offset, vortexSkillControl::kTeleport);
    EXPECT_FLOAT_EQ(b.p1->transform()->position().x, 160) << "the next call lands on the other side";
    // The far-side form with no sign change.
    float far = 30;
    tk::TeleportToEnemy(b.p1, far, {false, true, true});
    // With the camera still on the right, this form takes the offset unflipped and subtracts it:
    // 100 - 30 = 70.
    EXPECT_FLOAT_EQ(b.p1->transform()->position().x, 70);
    // Near the stage's left limit (-480) the result comes 5 inside it.
    b.p2->transform()->SetPosition({-450, kStand, 0});
    camGo->transform()->SetPosition({-300, 0, 0});
    offset = -60;  // flips to +60 first: -450 - 60 is past the limit
    camGo->transform()->SetPosition({-500, 0, 0});
    tk::TeleportToEnemy(b.p1, offset, vortexSkillControl::kTeleport);
    // The camera is now left of the opponent, so the flipped offset is subtracted: -450 - 60 =
    // -510. That lies beyond -480, and 5 inside the limit is -475.
    EXPECT_FLOAT_EQ(b.p1->transform()->position().x, -475);
    // The fighter must face the opponent. Here -450 < -475 is false, so isFacingRight has to be
    // true; the opponent stands to the right.
    EXPECT_FALSE(b.p1->isFacingRight == (b.p2->transform()->position().x < b.p1->transform()->position().x));
}

/// A controller that only runs the sequencer and counts what it calls.
class ProbeController : public BaseSkill {
  public:
    // Must be filled before StartSkill, which hands it to the sequencer and starts running the
    // steps at once.
    std::vector<SequenceAnimData> list;
    std::vector<std::string> log;
    void StartSkill(BaseCharacter* o) override {
        BaseSkill::StartSkill(o);
        // The hooks write to this object's log through the captured pointer, so the probe has to
        // live as long as the routine. The local hooks object is moved into the routine because it
        // ends with this call.
        tk::SequenceHooks h;
        h.onBegin = [this](int i) { log.push_back("begin" + std::to_string(i)); };
        h.onComplete = [this](int i) { log.push_back("done" + std::to_string(i)); };
        h.noticeAfterEachStep = true;
        h.tail = [this] { log.push_back("tail"); };
        StartRoutine(tk::CRUpdateSkill(*this, list, std::move(h)));
    }
};

TEST_F(WaveTest, StepsWithoutWaitsRunWithinTheFrameOfTheStepBefore) {
    Start();
    auto* probe = engine::GameObject::Create("Probe")->AddComponent<ProbeController>();
    // The first number of a step is the wait before it begins: the first two steps have none, the
    // third waits 0.1 s.
    probe->list = {{0, "idle_fly", 0}, {0, "stun", 0}, {0.1f, "idle_stand", 0}};
    probe->StartSkill(b.p1);
    // No frame has been stepped yet. Both steps without a wait have begun and completed inside
    // StartSkill, and the third has not begun.
    EXPECT_EQ(probe->log, (std::vector<std::string>{"begin0", "done0", "begin1", "done1"}));
    EXPECT_EQ(fightertest::BattleFixture::Playing(b.p1), "stun");
    // Six frames at 45 per second are about 0.133 s, enough for the 0.1 s wait. The four entries
    // so far plus begin2, done2 and tail make seven.
    b.h.Step(6);
    EXPECT_EQ(probe->log.back(), "tail");
    EXPECT_EQ(probe->log.size(), 7u);
}

TEST_F(WaveTest, DashSignsFollowTheSides) {
    Start(60, -60);  // the player's fighter stands right of and level with the enemy
    // The sign points along x towards the enemy: -1 for the fighter on the right, 1 for the one on
    // the left.
    EXPECT_EQ(tk::CheckDashDirection(b.p1), -1);
    EXPECT_EQ(tk::CheckDashDirection(b.p2), 1);
    float x = b.p1->transform()->position().x;
    tk::DashStep(b.p1, -1, 1, 450, 0.1f);
    // Speed times time gives 450 x 0.1 = 45, taken to the left because of the sign -1.
    EXPECT_NEAR(b.p1->transform()->position().x, x - 45, 0.5f);
}

// ---- the beam ----

TEST_F(WaveTest, BeamBoxGrowsForwardAtTenTimesItsRateAndItsBackEdgeStays) {
    Start(-60, 400, true);  // nobody in reach
    EnterUltimate(b.p1);
    UltimateBeam* beam = FireBeam(-40, 250);  // above everything
    ASSERT_NE(beam, nullptr);
    beam->colliderExpandRate = 30;
    float back = BackEdge(beam), front = FrontEdge(beam);
    b.h.Step(9);  // 0.2 s
    // 30 x 10 x 0.2 s = 60. For the back edge to stay put, the width must grow by 60 while the box
    // centre moves forward by half of that, 30.
    EXPECT_NEAR(FrontEdge(beam) - front, 60, 0.05f);
    EXPECT_NEAR(BackEdge(beam), back, 1e-4f);
    EXPECT_FALSE(beam->skillEnded);
}

TEST_F(WaveTest, BeamLandsTenHitsAtTheirTimesThenTheHardHitAndResets) {
    Start(-60, 60, true);
    EnterUltimate(b.p1);
    // Enough HP to outlast all eleven hits: each one has to show as a drop in HP, and the victim
    // must still be able to react to the last.
    b.p2->SetHP(100000);
    UltimateBeam* beam = FireBeam(-40, b.p2->bodyCollider->bounds().center.y);
    ASSERT_NE(beam, nullptr);
    // Read before any frame has let the box grow; the beam must return to this size when it
    // resets.
    engine::Vec2 firstSize = beam->boxColl->size();
    ASSERT_TRUE(b.h.StepUntil([&] { return beam->hitTarget; }, 45));
    EXPECT_TRUE(beam->skillEnded);
    double contact = engine::Time::time;
    std::vector<float> at;
    bool hitSound = false;
    int hp = b.p2->HP();
    size_t shakes = cam->shakes.size();
    ASSERT_TRUE(b.h.StepUntil(
        [&] {
            // A hit is detected as a change of HP between frames, so two hits in one frame would
            // count as one. Even the closest pair, 0.5 s and 0.525 s, is 0.025 s apart, more than
            // the 0.022 s of a frame.
            if (b.p2->HP() != hp) {
                at.push_back(static_cast<float>(engine::Time::time - contact));
                if (at.size() == 1) hitSound = Playing(b.p2, SoundIndex::HIT_1);
            }
            hp = b.p2->HP();
            return !beam->gameObject()->activeSelf();
        },
        60));
    ASSERT_EQ(at.size(), 11u);
    const float frame = 1.0f / 45;
    for (int k = 0; k < 10; ++k) {
        // Hits are due at 0.05 s, 0.10 s and so on to 0.50 s after contact. They can land only on
        // a frame, so each may come up to one frame late but not early; the 1e-4 absorbs float
        // rounding.
        float due = 0.05f * (k + 1);
        EXPECT_GE(at[k], due - 1e-4f) << "hit " << k;
        EXPECT_LT(at[k], due + frame) << "hit " << k;
    }
    EXPECT_GE(at[10], 0.525f - 1e-4f);
    EXPECT_LT(at[10], 0.525f + frame);
    int beamShakes = 0;
    // Counting starts after the shakes recorded before contact, and only the beam's own strength
    // and duration count: ten light hits and the hard one make eleven.
    for (size_t i = shakes; i < cam->shakes.size(); ++i)
        beamShakes += cam->shakes[i] == std::pair<float, float>(2.5f, 0.5f) ? 1 : 0;
    EXPECT_EQ(beamShakes, 11);
    EXPECT_TRUE(hitSound) << "the victim's HIT_1 plays with a beam hit";
    EXPECT_EQ(b.p2->stateID(), StateID::HitHardStateID) << "the hard hit's reaction";
    EXPECT_EQ(b.p1->stateID(), StateID::IdleStateID) << "the beam ends its owner's ultimate";
    // The beam is pooled and will be fired again, so both flags have to be clear by the time it
    // switches itself off.
    EXPECT_FALSE(beam->hitTarget || beam->skillEnded);
    EXPECT_EQ(beam->boxColl->size(), firstSize);
}

TEST_F(WaveTest, BeamLookFollowsTheChargeColour) {
    EXPECT_EQ(UltimateBeam::AnimationFor(chargeColor::green), "bullet_skill_vortex_green");
    EXPECT_EQ(UltimateBeam::AnimationFor(chargeColor::red), "bullet_skill_vortex_red");
    EXPECT_EQ(UltimateBeam::AnimationFor(chargeColor::yellow), "bullet_skill_vortex_yellow");
    // A value outside the enum falls back to yellow.
    EXPECT_EQ(UltimateBeam::AnimationFor(static_cast<chargeColor>(42)), "bullet_skill_vortex_yellow");
    Start(-60, 400, true);
    EnterUltimate(b.p1);
    // The colour has to be set before firing: the animation is checked below without a frame in
    // between, so the beam picks its look as it starts.
    b.p1->colorOfCharge = chargeColor::purple;
    UltimateBeam* beam = FireBeam(-40, 20);
    auto* anim = beam->animator.get();
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->state()->GetCurrent(0)->name(), "bullet_skill_vortex_purple");
}

TEST_F(WaveTest, MeetingABeamBeforeTheFirstHitEndsTheUltimateAfterwardsChangesNothing) {
    Start(-60, 400, true);
    EnterUltimate(b.p1);
    UltimateBeam* beam = FireBeam(-40, 60);
    engine::GameObject* other = engine::GameObject::Create("OtherBeam");
    // Tag and layer mark this object as a beam in the skill layer. Its box of 4 around x = -38
    // reaches back to the firing point at -40, so the two meet as soon as the beam starts.
    other->SetTag("KI_BEAM");
    other->SetLayer(engine::LayerMask::NameToLayer("SKILL"));
    other->transform()->SetPosition({-38, 60, 0});
    other->AddComponent<engine::BoxCollider2D>()->SetSize({4, 4});
    other->AddComponent<HomingMissileBlast>();
    b.h.Step(2);
    EXPECT_EQ(b.p1->stateID(), StateID::IdleStateID) << "a clash ends the owner's ultimate";
    // The owner leaves the ultimate first; the beam gets one more frame to notice and switch
    // itself off.
    b.h.Step();
    EXPECT_FALSE(beam->gameObject()->activeSelf());
    EXPECT_FALSE(beam->hitTarget);

    // Once its hit routine runs, another beam is no concern.
    b.p2->transform()->SetPosition({60, kStand, 0});
    b.h.Step();
    EnterUltimate(b.p1);
    beam = FireBeam(-40, b.p2->bodyCollider->bounds().center.y);
    // Moved away before the next frame runs, so the growing beam reaches the opponent without
    // another clash.
    other->transform()->SetPosition({400, 400, 0});
    ASSERT_TRUE(b.h.StepUntil([&] { return beam->hitTarget; }, 45));
    other->transform()->SetPosition({-30, b.p2->bodyCollider->bounds().center.y, 0});
    // Three frames are about 0.07 s, far short of the 0.525 s at which the beam's hits end. If the
    // ultimate stopped here, the other beam would be the cause.
    b.h.Step(3);
    EXPECT_EQ(b.p1->stateID(), StateID::UltimateSkillStateID);
    EXPECT_TRUE(beam->gameObject()->activeSelf());
}

TEST_F(WaveTest, BeamPassesItsOwnFighterClearsBlastsSparesIndestructibleOnes) {
    Start(100, 400, true);
    EnterUltimate(b.p1);
    // From left of its own fighter, through it: nothing happens to either.
    UltimateBeam* beam = FireBeam(60, b.p1->bodyCollider->bounds().center.y);
    int hp = b.p1->HP();
    // Builds a blast at the beam's height. The three below stand at 75, 80 and 85, between the
    // beam's start at 60 and its owner at 100, so the beam sweeps over them on its way.
    auto blast = [&](BaseCharacter* owner, float x, bool indestructible) {
        engine::GameObject* go = engine::GameObject::Create("Blast");
        go->SetTag("KI_BLAST");
        go->SetLayer(engine::LayerMask::NameToLayer("SKILL"));
        go->transform()->SetPosition({x, b.p1->bodyCollider->bounds().center.y, 0});
        go->AddComponent<engine::BoxCollider2D>()->SetSize({4, 4});
        auto* s = go->AddComponent<HomingMissileBlast>();
        s->owner = owner;
        s->indestructible = indestructible;
        return go;
    };
    engine::GameObject* theirs = blast(b.p2, 75, false);
    engine::GameObject* mine = blast(b.p1, 80, false);
    engine::GameObject* hard = blast(b.p2, 85, true);
    // The front edge is scaled to world units. More than 60 from a start at x = 60 puts it beyond
    // 120, past the blasts and the owner's position at 100.
    ASSERT_TRUE(b.h.StepUntil([&] { return FrontEdge(beam) * beam->transform()->lossyScale().x > 60; }, 30));
    b.h.Step(2);
    EXPECT_FALSE(theirs->activeSelf());
    EXPECT_FALSE(mine->activeSelf()) << "a beam clears its own side's blasts too";
    EXPECT_TRUE(hard->activeSelf());
    EXPECT_FALSE(beam->hitTarget);
    EXPECT_FALSE(beam->skillEnded);
    EXPECT_EQ(b.p1->HP(), hp);
    EXPECT_EQ(b.p1->stateID(), StateID::UltimateSkillStateID);
}

TEST_F(WaveTest, ClearedBeamResetsAndGrowsAgainOnItsNextFiring) {
    Start(-60, 60, true);
    EnterUltimate(b.p1);
    UltimateBeam* beam = FireBeam(-40, 200);
    engine::Vec2 first = beam->boxColl->size();
    b.h.Step(5);
    // The flags are set by hand because the beam flies above the opponent at y = 200 and meets
    // nobody.
    beam->skillEnded = true;  // as if it had met its victim
    beam->hitTarget = true;
    beam->GetDestroy();
    EXPECT_FALSE(beam->gameObject()->activeSelf());
    EXPECT_EQ(beam->boxColl->size(), first);
    // The last wait in this test depends on this reset: a hitTarget left set would end it at once
    // without any new contact.
    EXPECT_FALSE(beam->hitTarget || beam->skillEnded);
    FireBeam(-40, b.p2->bodyCollider->bounds().center.y);
    ASSERT_TRUE(b.h.StepUntil([&] { return beam->hitTarget; }, 45)) << "it grows and finds its victim again";
}

TEST_F(WaveTest, BeamCleanUpLeavesAnOwnerInAHitReactionOrFrozenAlone) {
    Start(-60, 400, true);
    // A long stun keeps the hit reaction from ending by itself during the frame stepped below.
    dynamic_cast<CharacterHitNormalState*>(b.p1->hitNormalState)->hitData.stunTime = 5;  // still reeling
    for (BasicState* s : {b.p1->hitNormalState, b.p1->nullState}) {
        EnterUltimate(b.p1);
        UltimateBeam* beam = FireBeam(-40, 200);
        b.p1->ChangeState(s);
        b.h.Step();
        EXPECT_FALSE(beam->gameObject()->activeSelf());
        // In the clash test the owner was sent to idle; here the beam still switches off, but the
        // owner's state must be the same object as before.
        EXPECT_EQ(b.p1->currentState, s);
    }
}

TEST_F(WaveTest, LevelWithoutTheBeamHitsIsLoggedOnceAndDealsNothing) {
    auto k = fightertest::BattleFixture::Level("kestrel_1");
    // Does by hand what Start does with holdController, because the level's hit data must also be
    // changed before the battle begins.
    k->ultimateMoveData.projectiles[0].timeCreate = 1000;
    k->ultimateMoveData.endTime = 1000;
    // Both entries go: the beam has neither its repeated hits nor its final one to deal.
    std::erase_if(k->hitDataList, [](const HitData& h) {
        return h.index == HitDataIndexName::ULTIMATE_MOVE_0 || h.index == HitDataIndexName::ULTIMATE_MOVE_1;
    });
    ASSERT_TRUE(b.Start({k}, fightertest::Levels({"dax_1"}), {-60, kStand, 0}, {60, kStand, 0}));
    b.h.Step();
    int hp = b.p2->HP();
    for (int run = 0; run < 2; ++run) {
        EnterUltimate(b.p1);
        UltimateBeam* beam = FireBeam(-40, b.p2->bodyCollider->bounds().center.y);
        ASSERT_NE(beam, nullptr);
        // Even without hit data the beam has to run to its end and switch off, or it could not be
        // fired a second time.
        ASSERT_TRUE(b.h.StepUntil([&] { return !beam->gameObject()->activeSelf(); }, 60));
    }
    EXPECT_EQ(b.p2->HP(), hp);
    EXPECT_EQ(b.h.log().Count("[UltimateBeam]"), 1) << "once, however often it starts";
}

// ---- the energy-wave controllers ----

TEST_F(WaveTest, EnergyWaveLandsTenAndOneHitsAndBothFightersEndIdle) {
    Start();
    b.p2->SetHP(100000);
    int hp = b.p2->HP();
    size_t hits = b.hitCounts.size();
    EnterUltimate(b.p1);
    ASSERT_TRUE(b.h.StepUntil([&] { return Controller() != nullptr; }, 3));
    // The controller destroys itself during the test. The Ref then tests false, where a plain
    // pointer would dangle.
    engine::Ref<vortexSkillControl> ctl(Controller());
    EXPECT_EQ(b.p2->stateID(), StateID::NullStateID) << "the opponent is held at the start";
    EXPECT_EQ(cam->calls.front(), "P1");
    EXPECT_EQ(cam->Count("focus"), 1);
    ASSERT_TRUE(b.h.StepUntil([&] { return b.hitCounts.size() == hits + 11; }, 4 * 45));
    ASSERT_TRUE(b.h.StepUntil(
        [&] { return b.p1->stateID() == StateID::IdleStateID && b.p2->stateID() == StateID::IdleStateID; },
        5 * 45));
    // Checked again once both fighters are idle, so a twelfth hit after the eleventh would be
    // noticed.
    EXPECT_EQ(b.hitCounts.size(), hits + 11);
    EXPECT_LT(b.p2->HP(), hp);
    EXPECT_FALSE(ctl) << "the controller has destroyed itself";
    EXPECT_FALSE(Beam()->gameObject()->activeSelf()) << "the beam is back in the pool";
    EXPECT_EQ(cam->calls.back(), "reset");
}

TEST_F(WaveTest, CameraLetsGoHalfASecondInAndTheFocusLastsAQuarterAt45Fps) {
    engine::Application::targetFrameRate = 45;  // as the game fixes it at start-up
    Start(-60, 60, true);
    EnterUltimate(b.p1);
    // Made by hand on its own object, since the battle was started with the state's own controller
    // held back.
    auto* ctl = engine::GameObject::Create("Wave")->AddComponent<vortexSkillControl>();  // default timers
    ctl->AnimPlayList = {{0, "ultimate_skill_start", 3}};
    // Ten seconds keep the beam from being created while the camera timing is measured.
    ctl->dmgObjCreationTimer = 10;
    ctl->pauseTime = true;
    double start = engine::Time::time;
    ctl->StartSkill(b.p1);
    ASSERT_EQ(cam->focusDurations.size(), 1u) << "step 0 begins inside the start";
    // 1.45 / 4 = 0.3625, requested from the camera during StartSkill, before a frame has passed.
    EXPECT_FLOAT_EQ(cam->focusDurations[0], 1.45f / 4);
    EXPECT_FLOAT_EQ(ctl->resetCameraTimer, 0.5f);
    EXPECT_TRUE(ctl->stopFacing);
    ASSERT_TRUE(b.h.StepUntil([&] { return ctl->cameraReset; }, 45));
    // The reset can happen only on a frame, so the measured half second may be off by one and a
    // half frames, about 0.033 s.
    EXPECT_NEAR(engine::Time::time - start, 0.5, 1.5 / 45);
    EXPECT_NE(b.p2->stateID(), StateID::NullStateID) << "released with a guard reaction";
    EXPECT_EQ(cam->calls.back(), "reset");
}

TEST_F(WaveTest, WaveFiredFacingLeftPointsLeftAndABigBeamGrowsOncePerBattle) {
    Start(60, -60, true);
    ASSERT_FALSE(b.p1->isFacingRight);
    auto* ctl = engine::GameObject::Create("Wave")->AddComponent<vortexSkillControl>();
    ctl->biggerThanOtherVortexs = true;
    EnterUltimate(b.p1);
    // StartSkill is not called here, so the owner it would normally receive is set directly before
    // spawning.
    ctl->owner = b.p1;
    ctl->SpawnProjectile();
    UltimateBeam* beam = Beam();
    ASSERT_TRUE(beam->gameObject()->activeSelf());
    engine::Vec3 right = beam->transform()->right();
    // Divided by its length so that only the direction counts: -1 is straight left.
    EXPECT_NEAR(right.x / glm::length(right), -1, 1e-4f);
    EXPECT_NEAR(right.y, 0, 1e-4f);
    float scale = beam->transform()->localScale().x;
    EXPECT_NEAR(scale, 30, 1e-3f) << "1.5 x the spawner's 20";
    ctl->SpawnProjectile();
    // The same pooled beam is used again. Enlarging it a second time would give 30 x 1.5 = 45; the
    // scaled flag on the beam records that it has been done.
    EXPECT_NEAR(beam->transform()->localScale().x, scale, 1e-3f) << "enlarged the first time only";
    EXPECT_TRUE(beam->scaled);
}

TEST_F(WaveTest, TeleportingWaveBlinksBesideTheOpponentUnderAQuestionMarkThenReleasesIt) {
    Start(-60, 60, true);
    EnterUltimate(b.p1);
    auto* ctl = engine::GameObject::Create("Wave")->AddComponent<vortexSkillControl>();
    ctl->canTeleport = true;
    ctl->EnemyOffset = 60;
    ctl->pauseTime = true;
    ctl->questionMarkFx = TemplateRef("Skills/Ultimate/QuestionMark");
    ctl->AnimPlayList = {{0, "ultimate_skill_start", 3}, {0, "ultimate_skill_loop", 1}};
    ctl->dmgObjCreationTimer = 10;
    ctl->StartSkill(b.p1);
    EXPECT_EQ(b.p2->stateID(), StateID::NullStateID);
    ASSERT_TRUE(b.h.StepUntil([&] { return ctl->cameraReset; }, 45));
    // The distance is taken as an absolute value, because the fighter may appear on either side of
    // the opponent.
    float ox = b.p2->transform()->position().x;
    EXPECT_NEAR(std::abs(b.p1->transform()->position().x - ox), 60, 1e-3f);
    bool mark = false;
    for (auto* go : engine::GameObject::FindObjectsOfType<engine::SkeletonAnimation>())
        mark = mark || go->gameObject()->name() == "QuestionMark";
    EXPECT_TRUE(mark);
    // The camera is already reset at this point. Without the teleport the opponent is free by
    // then; with it the hold goes on.
    EXPECT_EQ(b.p2->stateID(), StateID::NullStateID) << "the release comes half a second later";
    // int(22.5) + 2 = 24 frames, about 0.53 s, just past the half second.
    b.h.Step(int(0.5f * 45) + 2);
    EXPECT_NE(b.p2->stateID(), StateID::NullStateID);
}

TEST_F(WaveTest, KidReleasesWithA2AfterTheCameraAndFiresItsOwnWave) {
    Start(-60, 60, true);
    GameData::I().SetCurrentGameMode(GameMode::TRAINING);  // A2 in training: idle
    EnterUltimate(b.p1);
    auto* kid = engine::GameObject::Create("Kid")->AddComponent<VortexSkillControlKid>();
    // The times keep their order: the fighters are freed at 0.2 s, the wave is created at 0.3 s,
    // and the controller ends itself at 2 s, after both have been checked.
    kid->freeMvmTimer = 0.2f;
    kid->vortexCreationTimer = 0.3f;
    kid->selfDestructTimer = 2;
    kid->animName = "ultimate_skill_start";
    kid->vortexTemplate = TemplateRef("Skills/Beam/kestrel");
    kid->StartSkill(b.p1);
    EXPECT_EQ(b.p2->stateID(), StateID::NullStateID);
    EXPECT_EQ(cam->Count("fx"), 1);
    EXPECT_EQ(cam->calls.back(), "P1");
    // Cleared so that the next comparison sees just the calls made up to the release, in their
    // exact order.
    cam->calls.clear();
    ASSERT_TRUE(b.h.StepUntil([&] { return kid->freedMvm; }, 30));
    EXPECT_EQ(cam->calls, (std::vector<std::string>{"reset", "fxOff"}));
    EXPECT_EQ(b.p2->stateID(), StateID::IdleStateID);
    ASSERT_TRUE(b.h.StepUntil([&] { return kid->vortexCreated; }, 30));
    int waves = 0;
    // The pooled beam is left out of the count, so what remains are waves made from the template.
    for (auto* w : engine::GameObject::FindObjectsOfType<UltimateBeam>()) waves += w != Beam() ? 1 : 0;
    EXPECT_EQ(waves, 1) << "a new copy of its own wave, not the pooled beam";
    EXPECT_FALSE(Beam()->gameObject()->activeSelf());
}

}  // namespace
