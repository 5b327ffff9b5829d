// Hit detection and resolution on two real fighters: the attack box's size from the hit points,
// the strong attack's series, the combo step's hit, the defender's table of block, counter and
// damage, damage rounding, and the contacts the game drops.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "fighters/states/CharacterAtkComboState.h"
#include "fighters/states/CharacterBlockState.h"
#include "fighters/states/CharacterCounterState.h"
#include "fighters/states/CharacterHitNormalState.h"
#include "game/data/GameData.h"
#include "tests/fighters/battle_fixture.h"

using namespace obol;
using fightertest::Levels;

namespace {

// A hit is followed from the attacker's box to the defender's reaction, and each test enters that
// path at the point it needs. Animation events and SetHitDataIndex open the box, and a step lets
// it find the opponent. hitOpponent skips the collider and starts at the attacker's lookup of the
// hit, so currentHitDataIndex is set before it; OnGetHit starts at the defender's decision and
// OnGetDame at the damage alone. Side effects are read from the recorded camera shakes, the hit
// counts and the log.
class HitTest : public ::testing::Test, public fightertest::BattleFixture {
  protected:
    /// Replaces the fighter's hit points by points at these x offsets from its root.
    void HitPointsAt(BaseCharacter* f, const std::vector<float>& offsets) {
        // The offsets are resolved against the root's position at this moment, so the fighter must
        // already stand where the test wants it.
        f->hitPoints.clear();
        engine::Vec3 root = f->transform()->position();
        for (float dx : offsets) {
            auto* p = engine::GameObject::Create("GameHitPoint");
            p->transform()->SetPosition({root.x + dx, root.y, 0});
            f->hitPoints.emplace_back(p->transform());
        }
    }
    // A hit with a fixed sideways push and short move and stun times, so a test states only the
    // type, the damage and the two flags that matter to it. By default it can be countered and
    // does not break a guard.
    static HitData Hit(HitType type, int dame, bool canCounter = true, bool canBreakBlock = false) {
        HitData h(type, dame);
        h.pushVector = {300, 0};
        h.moveTime = 0.2f;
        h.stunTime = 0.3f;
        h.canCounter = canCounter;
        h.canBreakBlock = canBreakBlock;
        return h;
    }
};

TEST_F(HitTest, TheAttackBoxReachesHalfAUnitBeyondTheFarthestHitPoint) {
    struct Case {
        std::vector<float> points;
        bool weapon;
        HitDataIndexName index;
        // The offset is half the width in every row, which puts the box's near edge at the
        // fighter's root and its far edge at the full reach.
        float width, offset;
    } cases[] = {
        {{-6, 6}, false, HitDataIndexName::ATK_COMBO_1, 7, 3.5f},  // the earlier point wins the tie: 6.5 -> 7
        {{3}, false, HitDataIndexName::ATK_COMBO_1, 7, 3.5f},
        {{3}, true, HitDataIndexName::ATK_COMBO_1, 30, 15},
        {{10}, true, HitDataIndexName::ATK_COMBO_1, 10.5f, 5.25f},
        {{8}, true, HitDataIndexName::ATK_COMBO_1, 8.5f, 4.25f},
        {{3}, false, HitDataIndexName::DASH_ATK, 9.8f, 4.9f},
        {{}, false, HitDataIndexName::ATK_COMBO_1, 7, 3.5f},  // no hit point at all
    };
    // Kept so that the loop can switch the weapon flag on the running fighter.
    auto lv = Level("ember_1");
    ASSERT_TRUE(Start({lv}, Levels({"ember_1"})));
    for (const Case& c : cases) {
        lv->hasWeapon = c.weapon;  // the fighter shares this level record
        SCOPED_TRACE(::testing::Message() << "points " << c.points.size() << " weapon " << c.weapon);
        HitPointsAt(p1, c.points);
        // Sizes the box from the current hit points and opens it. A far point sets the width: 8 +
        // 0.5 = 8.5. A near one gives way to a minimum: 3 + 0.5 = 3.5 becomes 7 unarmed and 30
        // with a weapon, and the dash hit gets 9.8 from that same point.
        p1->SetHitDataIndex(c.index);
        EXPECT_FLOAT_EQ(p1->atkCollider->size().x, c.width);
        EXPECT_FLOAT_EQ(p1->atkCollider->offset().x, c.offset);
        EXPECT_TRUE(p1->atkCollider->gameObject()->activeSelf());
        EXPECT_EQ(p1->currentHitDataIndex, c.index);
    }
}

TEST_F(HitTest, TheStrongAttackOpensSixFirstHitsThenOneSecondAndOtherStatesResetTheSeries) {
    ASSERT_TRUE(Start());
    p1->ChangeState(p1->superSkillState);
    std::vector<HitDataIndexName> seen;
    // Eight events cover one whole series and the start of the next: hits 1 to 6 use the first
    // definition, the 7th the second, and the 8th begins again with the counter at 1.
    for (int i = 0; i < 8; ++i) {
        p1->OnAnimationEvent("hit", {0, 0.0f, std::string()});
        seen.push_back(p1->currentHitDataIndex);
    }
    std::vector<HitDataIndexName> expected(6, HitDataIndexName::SUPER_ATK_1);
    expected.push_back(HitDataIndexName::SUPER_ATK_2);
    expected.push_back(HitDataIndexName::SUPER_ATK_1);
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(p1->superHitHitCount, 1);

    // The same "hit" event carries no index of its own here, so the hit is chosen from the state
    // the fighter is in.
    p1->ChangeState(p1->counterState);
    p1->OnAnimationEvent("hit", {});
    EXPECT_EQ(p1->currentHitDataIndex, HitDataIndexName::COUNTER_ATK);
    p1->ChangeState(p1->idleState);
    // Set by hand to stand for a series broken off halfway. A hit event outside the strong attack
    // must bring it to 0, or the next strong attack would reach its second hit too early.
    p1->superHitHitCount = 3;
    p1->OnAnimationEvent("hit", {});
    EXPECT_EQ(p1->currentHitDataIndex, HitDataIndexName::ATK_COMBO_1);
    EXPECT_EQ(p1->superHitHitCount, 0);
    // An event naming its own hit re-opens the box with it.
    p1->OnAnimationEvent("SetHitDataIndex",
                         {static_cast<int>(HitDataIndexName::DASH_ATK), 0.0f, std::string()});
    EXPECT_EQ(p1->currentHitDataIndex, HitDataIndexName::DASH_ATK);
}

TEST_F(HitTest, AComboStepsContactUsesTheStepsOwnHitAndTheRealBoxFindsTheOpponent) {
    ASSERT_TRUE(Start(Levels({"ember_1"}), Levels({"ember_1"}), {-8, kStand, 0}, {8, kStand, 0}));
    p1->ChangeState(p1->atkComboState[2]);
    int hp = p2->HP();
    // Opened with the first step's hit on purpose: the contact replaces it with the hit of the
    // running step, index 2, which is ATK_COMBO_3.
    p1->SetHitDataIndex(HitDataIndexName::ATK_COMBO_1);
    h.Step();  // the box tests once in its next update
    // The box closes after its single test, so one opening cannot strike again on later frames.
    EXPECT_FALSE(p1->atkCollider->gameObject()->activeSelf());
    EXPECT_EQ(p1->currentHitDataIndex, HitDataIndexName::ATK_COMBO_3);
    EXPECT_EQ(hp - p2->HP(), p1->GetHitData(HitDataIndexName::ATK_COMBO_3)->dame);
    EXPECT_TRUE(As<CharacterAtkComboState>(p1->atkComboState[2])->_isHitOP);
    EXPECT_EQ(p2->stateID(), StateID::HitNormalStateID);
    EXPECT_EQ(hitCounts, std::vector<bool>{true});  // the computer was hit: it counts for the human side
}

TEST_F(HitTest, DamageIsRoundedHalfToEvenFromFloatProducts) {
    struct Case {
        int dame;
        float multiplier;
        bool booster;
        // Halves go to the even neighbour: 5 x 0.5 = 2.5 costs 2 HP, while 7 x 0.5 = 3.5 costs 4.
        int loss;
    } cases[] = {{100, 0.2f, false, 20},
                 {15, 1, true, 20},
                 {5, 0.5f, false, 2},
                 {7, 0.5f, false, 4},
                 {38, 1, false, 38}};
    ASSERT_TRUE(Start());
    for (const Case& c : cases) {
        // Boosters live in the game data shared by the whole process, so each case starts by
        // clearing what the one before it used.
        GameData::I().ResetCurrentBooster();
        if (c.booster) {
            GameData::I().GainBooster(BoosterType::POWER, 1);
            GameData::I().UseBooster(BoosterType::POWER);
        }
        // The multiplier is set on the attacker but takes effect when the defender loses HP, so
        // the defender reads it from its opponent.
        p1->SetDamageMultiplier(c.multiplier);
        int hp = p2->HP();
        p2->OnGetDame(c.dame);
        EXPECT_EQ(hp - p2->HP(), c.loss) << c.dame << " x " << c.multiplier;
    }
    // The human's fighter takes no booster.
    int hp = p1->HP();
    p2->SetDamageMultiplier(1);
    p1->OnGetDame(15);
    EXPECT_EQ(hp - p1->HP(), 15);
    // Leaves no booster behind in the shared game data for the tests that follow.
    GameData::I().ResetCurrentBooster();
}

TEST_F(HitTest, ABlockedNormalHitPushesTheGuardAndTellsTheAttacker) {
    ASSERT_TRUE(Start(Levels({"ember_1"}), Levels({"ember_1"}), {-8, kStand, 0}, {8, kStand, 0}));
    // Held so that the defender stays in its guard.
    in2->blockHold = true;
    p2->ChangeState(p2->blockState);
    p1->ChangeState(p1->atkComboState[0]);
    // Set directly, since no box is opened here and hitOpponent needs to know which hit is being
    // delivered.
    p1->currentHitDataIndex = HitDataIndexName::ATK_COMBO_1;
    int hp = p2->HP();
    p1->hitOpponent(p2->transform()->position());
    EXPECT_EQ(p2->HP(), hp);
    EXPECT_EQ(p2->stateID(), StateID::BlockStateID);
    auto* step = As<CharacterAtkComboState>(p1->atkComboState[0]);
    // The attacker's step is told that its hit was blocked, not landed; the two flags are kept
    // apart.
    EXPECT_TRUE(step->_isHitBlock);
    EXPECT_FALSE(step->_isHitOP);
    const HitData* hit = p1->GetHitData(HitDataIndexName::ATK_COMBO_1);
    auto* block = As<CharacterBlockState>(p2->blockState);
    // The guard takes half the push for half the time: a push of 300 over 0.2 s would slide it at
    // 150 for 0.1 s.
    EXPECT_FLOAT_EQ(block->hitSpeed.x, hit->pushVector.x / 2);
    EXPECT_FLOAT_EQ(block->hitTime, hit->moveTime * 0.5f);
    EXPECT_FLOAT_EQ(block->guardSuccessPersistTimer, 0.5f);
    ASSERT_EQ(camera->shakes.size(), 1u);
    EXPECT_EQ(camera->shakes[0], std::make_pair(2.7f, 0.3f));
    // A blocked hit costs no HP but is still counted as a hit.
    EXPECT_EQ(hitCounts.size(), 1u);
}

TEST_F(HitTest, BrokenHitsGoThroughGuardAndCounter) {
    ASSERT_TRUE(Start());
    // Each stance is entered again for its own hit, because the Broken hit before it has thrown
    // the fighter into the heavy reaction.
    for (BasicState* stance : {p2->blockState, p2->counterState}) {
        p2->ChangeState(stance);
        int hp = p2->HP();
        // The hit keeps the defaults, which allow a counter and do not break a guard, so it is the
        // Broken type alone that carries it through both stances.
        p2->OnGetHit(Hit(HitType::Broken, 30), p2->transform()->position());
        EXPECT_EQ(hp - p2->HP(), 30);
        EXPECT_EQ(p2->stateID(), StateID::HitHardStateID);
        // Being thrown out of the counter stance also drops its flag, so a following hit is not
        // countered by a fighter that is already reeling.
        EXPECT_FALSE(p2->canCounterAtk);
    }
}

TEST_F(HitTest, ANormalHitDuringTheLightReactionRestartsItInPlace) {
    ASSERT_TRUE(Start());
    p2->OnGetHit(Hit(HitType::Normal, 10), {});
    ASSERT_EQ(p2->stateID(), StateID::HitNormalStateID);
    // Lets the reaction's clock run, so that its return to zero after the second hit is visible.
    h.Step(5);
    auto* s = As<CharacterHitNormalState>(p2->hitNormalState);
    EXPECT_GT(s->_runStateTime, 0);
    // The state object itself is compared, together with its clock: the repeat is handled inside
    // the running state and only its time starts over.
    BasicState* before = p2->currentState;
    p2->OnGetHit(Hit(HitType::Normal, 10), {});
    EXPECT_EQ(p2->currentState, before);
    EXPECT_FLOAT_EQ(s->_runStateTime, 0);
    // A Hard hit turns it into the heavy reaction, and a Normal one back.
    p2->OnGetHit(Hit(HitType::Hard, 10), {});
    EXPECT_EQ(p2->stateID(), StateID::HitHardStateID);
    p2->OnGetHit(Hit(HitType::Normal, 10), {});
    EXPECT_EQ(p2->stateID(), StateID::HitNormalStateID);
}

TEST_F(HitTest, TheStrongAttackMeetingAComboStepDoesNothingAtAll) {
    ASSERT_TRUE(Start());
    p1->ChangeState(p1->superSkillState);
    p2->ChangeState(p2->atkComboState[1]);
    p1->currentHitDataIndex = HitDataIndexName::SUPER_ATK_1;
    int hp = p2->HP();
    // Drops shakes recorded during the setup, so any entry found later would belong to this
    // contact.
    camera->shakes.clear();
    // The contact is dropped before any effect: no damage, no reaction, no shake and no hit count,
    // and the defender's combo step goes on.
    p1->hitOpponent(p2->transform()->position());
    EXPECT_EQ(p2->HP(), hp);
    EXPECT_EQ(p2->stateID(), StateID::AtkComboStateID);
    EXPECT_TRUE(camera->shakes.empty());
    EXPECT_TRUE(hitCounts.empty());
}

TEST_F(HitTest, InTheTutorialHitsChangeNoHpButStillStagger) {
    ASSERT_TRUE(Start());
    BaseCharacter::TutorialRunning = [] { return true; };
    int blocks = 0;
    // The hook captures the local counter by reference, so it may only be called while this test
    // is running.
    BattleHooks::TutorialBlockSuccess = [&] { ++blocks; };
    int hp = p2->HP();
    p2->OnGetHit(Hit(HitType::Normal, 50), {});
    EXPECT_EQ(p2->HP(), hp);
    EXPECT_EQ(p2->stateID(), StateID::HitNormalStateID);
    p2->ChangeState(p2->blockState);
    // Even a Hard hit is held by the guard when it lacks the break flag, and the block is reported
    // to the tutorial once.
    p2->OnGetHit(Hit(HitType::Hard, 50), {});
    EXPECT_EQ(blocks, 1);
}

TEST_F(HitTest, ACounterAnswersWithTheDefendersCounterHitAndIsNeverCounteredBack) {
    ASSERT_TRUE(Start());
    const HitData* counterHit = p2->GetHitData(HitDataIndexName::COUNTER);
    // Stops the test here if the level has no counter hit, since its damage is read through this
    // pointer below.
    ASSERT_TRUE(counterHit);
    // Both fighters in the counter stance: the answer must not bounce between them.
    p1->ChangeState(p1->counterState);
    p2->ChangeState(p2->counterState);
    int hp1 = p1->HP(), hp2 = p2->HP();
    p2->OnGetHit(Hit(HitType::Normal, 40), p2->transform()->position());
    EXPECT_EQ(p2->HP(), hp2);
    EXPECT_TRUE(As<CharacterCounterState>(p2->counterState)->counterActive);
    // The answer deals the damage of the defender's own COUNTER hit; the 40 of the incoming hit
    // reaches neither fighter.
    EXPECT_EQ(hp1 - p1->HP(), counterHit->dame);
    // The attacker was in the counter stance too, yet the answer knocks it out of it, which ends
    // the exchange after one reply.
    EXPECT_NE(p1->stateID(), StateID::CounterStateID);
}

TEST_F(HitTest, ContactsWithoutAHitDefinitionAreDroppedWithALogLine) {
    auto lv = Level("ember_1");
    // Both fighters share this level record, so neither can find these two hits, while ATK_COMBO_1
    // stays available.
    std::erase_if(lv->hitDataList, [](const HitData& h) {
        return h.index == HitDataIndexName::ATK_COMBO_2 || h.index == HitDataIndexName::COUNTER;
    });
    ASSERT_TRUE(Start({lv}, {lv}));
    p1->ChangeState(p1->atkComboState[1]);
    // This hit does exist, but the contact looks up the hit of the running step, ATK_COMBO_2, and
    // does not fall back to the index set here.
    p1->currentHitDataIndex = HitDataIndexName::ATK_COMBO_1;
    int hp = p2->HP();
    p1->hitOpponent(p2->transform()->position());
    EXPECT_EQ(p2->HP(), hp);
    EXPECT_EQ(h.log().Count("the level has no such hit"), 1);

    p2->ChangeState(p2->counterState);
    int hp1 = p1->HP();
    // The defender's stance claims the hit before the counter hit is looked up, so when that
    // lookup fails neither fighter loses HP and nothing is counted.
    p2->OnGetHit(Hit(HitType::Normal, 40), {});
    EXPECT_EQ(p1->HP(), hp1);
    EXPECT_EQ(p2->HP(), hp);
    EXPECT_EQ(h.log().Count("the level has no COUNTER hit"), 1);
    EXPECT_TRUE(hitCounts.empty());
}

TEST_F(HitTest, OnlyHitsWithADirectionShakeTheCameraAndPulseTheHumansPhone) {
    ASSERT_TRUE(Start());
    camera->shakes.clear();
    // Only differences from this value are compared, because the device may already have pulsed
    // during the setup.
    int pulses = h.platform().device().hapticPulses;
    HitData still = Hit(HitType::Normal, 1);
    still.hitDirection = HitDirection::None;
    p1->OnGetHit(still, {});
    // Looks for the hit's own shake, strength 2.7 for 0.3 s, instead of an empty list, so shakes
    // from other sources do not fail the test.
    EXPECT_TRUE(std::none_of(camera->shakes.begin(), camera->shakes.end(),
                             [](auto s) { return s == std::make_pair(2.7f, 0.3f); }));
    EXPECT_EQ(h.platform().device().hapticPulses, pulses);
    p1->OnGetHit(Hit(HitType::Normal, 1), {});
    EXPECT_EQ(h.platform().device().hapticPulses, pulses + 1);
    // Both hits are counted, including the one without a direction; false means that the human's
    // fighter was the one hit.
    EXPECT_EQ(hitCounts, (std::vector<bool>{false, false}));
}

}  // namespace
