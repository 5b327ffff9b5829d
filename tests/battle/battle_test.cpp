// The battle controller and the battle sides: KI pools, revive, survival waves, the stage
// choice, the pre-battle ad gate, the fight start, the fight clock and the knock-out roads.
#include <gtest/gtest.h>

#include "battle/BattleInformation.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "fighters/NpcControl.h"
#include "fighters/PlayerControl.h"
#include "game/stage/StoryBattle.h"
#include "services/GameRemoteConfig.h"
#include "tests/battle/BattleTestSupport.h"

using namespace obol;
using battletest::BattleFixture;
using battletest::Level;

namespace {

// Checks the rules of a battle without its real screen: a fake HUD records each call as a short
// text, and the tests read those texts, their order and the fighters' values. Most tests set up
// two fighters through the fixture, force an event such as SetHP(0), let some seconds pass and
// look at what the controller did. Win counts and boosters live in shared game data, so wins are
// compared with a count taken at the start of the test.
constexpr int kDax = 16, kCalla = 9;

// A booster has to be owned before it can be used, so one is gained first.
void EnableBooster(BoosterType t) {
    GameData::I().GainBooster(t, 1);
    GameData::I().UseBooster(t);
}

// Halves round to the even number: 74.5 becomes 74 and the pool 124, 75.5 becomes 76 and the pool
// 126. The start is half of that pool, 62 or 63. The KI booster fills the player's pool from the
// start and leaves the enemy at half.
TEST(BattleSides, KiPoolIsFiftyPlusRoundedMaxKiStartingAtTheTruncatedHalf) {
    struct Case {
        float maxKI;
        bool kiBooster;
        float max, playerStart, enemyStart;
    } cases[] = {{74.5f, false, 124, 62, 62}, {75.5f, false, 126, 63, 63}, {74.5f, true, 124, 124, 62}};
    for (const Case& c : cases) {
        BattleFixture f;
        if (c.kiBooster) EnableBooster(BoosterType::KI);
        f.SetUp(kDax, kCalla);
        f.Player()->levelPowerInfo = {Level("dax_1", c.maxKI, 1000)};
        f.Npc()->levelPowerInfo = {Level("calla_1", c.maxKI, 1000)};
        // The pools were already worked out during set-up, so the sides are initialised again to
        // pick up the levels just replaced.
        f.manager->Init2ndTime(false);
        SCOPED_TRACE(c.maxKI);
        EXPECT_EQ(f.manager->PlayerInfo->TotalMaxKi, c.max);
        EXPECT_EQ(f.manager->NPCInfo->TotalMaxKi, c.max);
        EXPECT_EQ(f.Player()->KI(), c.playerStart);
        EXPECT_EQ(f.Npc()->KI(), c.enemyStart);
        // The enemy's KI is the last thing reported, so its side is initialised after the
        // player's.
        EXPECT_EQ(f.hud->calls.back(), "ki2 " + battletest::FakeHud::Num(c.enemyStart));
    }
}

TEST(BattleSides, AllRebornRevivesAtHalfRoundedToEvenAndReportsHpBeforeThePortraits) {
    // Half of 1001 is 500.5 and goes down to 500, while half of 1003 is 501.5 and goes up to 502:
    // ties go to the even number.
    for (auto [maxHP, expected] : {std::pair{1000, 500}, std::pair{1001, 500}, std::pair{1003, 502}}) {
        BattleFixture f;
        f.SetUp(kDax, kCalla);
        f.Player()->maxHP = maxHP;
        f.hud->calls.clear();
        f.manager->PlayerInfo->AllReborn();
        EXPECT_EQ(f.Player()->HP(), expected) << maxHP;
        ASSERT_GE(f.hud->calls.size(), 2u);
        EXPECT_EQ(f.hud->calls.back(), "ui1");
        EXPECT_EQ(f.hud->calls[f.hud->calls.size() - 2].rfind("hp1 ", 0), 0u);
    }
}

TEST(BattleSides, SideCallbacksGoToTheirHalfAndSwitchingChangesNothing) {
    BattleFixture f;
    f.SetUp(kDax, kCalla);
    EXPECT_EQ(f.hud->Count("ui1"), 1);
    EXPECT_EQ(f.hud->Count("ui2"), 1);
    f.manager->NPCInfo->AssistPerson();
    EXPECT_EQ(f.hud->calls.back(), "assist2 9");

    // The side has a single fighter, so there is nobody to switch to. The first call logs one
    // line, the second adds none, and neither changes the current or the last fighter.
    f.manager->PlayerInfo->SwitchCharacter(0, false);
    EXPECT_EQ(f.h.log().Count("Exceed MaxChar"), 1);
    f.manager->PlayerInfo->SwitchCharacter(-1, true);
    EXPECT_EQ(f.h.log().Count("Exceed MaxChar"), 1);
    EXPECT_EQ(f.manager->PlayerInfo->CurrentCharacterIndex, 0);
    EXPECT_EQ(f.manager->PlayerInfo->LastCharacter(), nullptr);
    EXPECT_EQ(f.manager->PlayerInfo->CurrentCharacter(), f.manager->PlayerInfo->CharacterList[0].get());
}

TEST(BattleSides, IndicatorsFollowOnlyInAMirrorMatchAndHideWhenTheFighterGoes) {
    for (bool mirror : {false, true}) {
        BattleFixture f;
        auto makeIndicator = [] {
            engine::GameObject* go = engine::GameObject::Create("Indicator");
            auto* ind = go->AddComponent<CharacterIndicator>();
            ind->offset = {0, 40, 0};
            go->SetActive(false);
            return ind;
        };
        // The markers are handed over before the set-up, since that is where a mirror match turns
        // them on.
        f.manager->P1Indicator = makeIndicator();
        f.manager->P2Indicator = makeIndicator();
        f.SetUp(kDax, mirror ? kDax : kCalla);
        CharacterIndicator* p2 = f.manager->P2Indicator.get();
        EXPECT_EQ(p2->gameObject()->activeSelf(), mirror);
        if (!mirror) continue;
        f.h.Step();
        engine::Vec3 npc = f.Npc()->transform()->position();
        EXPECT_FLOAT_EQ(p2->transform()->position().y, npc.y + 40);
        // The marker follows a fighter that can vanish, so it has to notice the loss and hide
        // instead of staying where the fighter last stood.
        engine::GameObject::Destroy(f.Npc()->gameObject());
        f.h.Step(2);
        EXPECT_FALSE(p2->gameObject()->activeSelf());
    }
}

TEST(BattleController, SurvivalEndsAtTheThirdEnemyOrTheFourthAfterAMirrorStart) {
    // A run against a different fighter ends with the third knock-out. When it opens with the
    // player's own double, that enemy comes on top and a fourth is needed.
    for (auto [p2, knockOuts] : {std::pair{kCalla, 3}, std::pair{kDax, 4}}) {
        BattleFixture f;
        f.SetUp(kDax, p2, GameMode::SURVIVAL);
        int wins = GameData::I().GetWinCount();
        for (int k = 1; k < knockOuts; ++k) {
            BaseCharacter* beaten = f.Npc();
            // A weak reference: it turns null once the object is destroyed, so it can be asked
            // about a fighter that may be gone.
            engine::Ref<engine::GameObject> beatenObj(beaten->gameObject());
            beaten->SetHP(0);
            EXPECT_EQ(f.hud->Count("end win"), 0);
            f.Seconds(1.1f);
            BaseCharacter* next = f.Npc();
            ASSERT_NE(next, beaten) << "wave " << k;
            EXPECT_EQ(f.hud->Count("newnpc"), k);
            // The new enemy stands mirrored about the camera's centre (0 without a camera).
            engine::Vec3 pp = f.Player()->transform()->position();
            EXPECT_FLOAT_EQ(next->transform()->position().x, -pp.x);
            EXPECT_FLOAT_EQ(next->transform()->position().y, pp.y);
            // The 3 s count from the arrival of the next enemy, about 1 s after the knock-out. At
            // 1.1 + 2.8 = 3.9 s the beaten one is still there, and at 4.2 s it is gone.
            f.Seconds(2.8f);
            EXPECT_TRUE(beatenObj.get()) << "kept for 3 s";
            f.Seconds(0.3f);
            EXPECT_FALSE(beatenObj.get());
        }
        f.Npc()->SetHP(0);
        EXPECT_EQ(f.hud->Count("end win"), 1);
        EXPECT_EQ(GameData::I().GetWinCount(), wins + 1);
        EXPECT_EQ(f.manager->GetDefeatNumber(), knockOuts);
    }
}

TEST(BattleController, NoSurvivalWaveAfterTheFightEndedDuringTheWait) {
    BattleFixture f;
    f.SetUp(kDax, kCalla, GameMode::SURVIVAL);
    BaseCharacter* first = f.Npc();
    first->SetHP(0);
    f.Player()->SetHP(0);  // the player falls in the 1 s before the next enemy
    // Waits past the 1 s after which the next enemy would come. The fight has ended by then, so
    // the wave must check again and leave the beaten enemy in place.
    f.Seconds(1.5f);
    EXPECT_EQ(f.Npc(), first);
    EXPECT_EQ(f.hud->Count("newnpc"), 0);
    EXPECT_EQ(f.hud->Count("end lose"), 1);
}

TEST(BattleController, SurvivalWithNoFighterLeftEndsTheRunWithAWin) {
    BattleFixture f;
    f.SetUp(kDax, kCalla, GameMode::SURVIVAL);
    f.manager->remainFighters.clear();  // nobody left to send in, though the check says "go on"
    int wins = GameData::I().GetWinCount();
    f.manager->ShowNewEnemy();
    f.Seconds(1.1f);
    EXPECT_EQ(f.hud->Count("end win"), 1);
    EXPECT_EQ(GameData::I().GetWinCount(), wins + 1);
    // The knock-out is counted even though no enemy could follow it.
    EXPECT_EQ(f.manager->GetDefeatNumber(), 1);
}

TEST(BattleController, StoryStageIsTheMissionMapIdWrappedByTheRowCount) {
    BattleFixture f;
    int rows = ConfigDataManager::configBattleMap->Count();
    ASSERT_GT(rows, 2);
    GameData::I().SetCurrentGameMode(GameMode::STORY);
    StoryModeMission mission;
    // The hook hands out a pointer to a local mission, so it is cleared again further down, before
    // that mission goes out of scope.
    CurrentStoryMission = [&mission] { return &mission; };
    for (auto [mapId, row] : {std::pair{0, 0}, std::pair{2, 2}, std::pair{rows, 0}, std::pair{rows + 1, 1}}) {
        mission.MapId = mapId;
        // The map id wraps by the row count: with as many rows as the id the result is 0, and one
        // more gives 1. The check for more than two rows keeps id 2 unwrapped.
        EXPECT_EQ(BattleManager::ChooseMapRow(rows), row) << mapId;
    }
    CurrentStoryMission = nullptr;
    // Without a mission a row is still chosen, so only its range can be checked, along with the
    // message. With no rows at all the answer is -1.
    int r = BattleManager::ChooseMapRow(rows);
    EXPECT_TRUE(r >= 0 && r < rows);
    EXPECT_TRUE(f.h.log().Contains("without a current mission"));
    EXPECT_EQ(BattleManager::ChooseMapRow(0), -1);
}

TEST(BattleController, PreBattleAdNeedsTheSwitchAnEvenDrawAndASecondMatch) {
    BattleFixture f;
    auto count = [](int draws) {
        int yes = 0;
        for (int i = 0; i < draws; ++i) yes += BattleManager::WantsPreBattleAd();
        return yes;
    };
    // The fixed seed makes the draws repeat from run to run. An even draw gives about 150 in 300,
    // and the limits of 100 and 200 leave plenty of room.
    engine::Random::Seed(7);
    GameData::I().StartBattle();  // match count 1
    EXPECT_EQ(count(300), 0);
    GameData::I().StartBattle();  // 2
    int yes = count(300);
    EXPECT_GT(yes, 100);
    EXPECT_LT(yes, 200);
    GameRemoteConfigSingleton::I().PreBattleAdsFeature = false;
    EXPECT_EQ(count(300), 0);
    // The switch sits in a singleton, so it is turned on again for whatever runs next.
    GameRemoteConfigSingleton::I().PreBattleAdsFeature = true;
}

TEST(BattleController, FightStartRunsTheBannerAtOneAndAHalfSecondsThenStartsTheFight) {
    BattleFixture f;
    f.SetUp(kDax, kCalla);
    f.manager->StartActionPhase();
    f.h.Step(3);  // tables, HUD and set-up, then the ad decision: the sequence starts
    obol::IBattleHud::Register(f.hud);  // the pushed HUD registered itself; the fake listens instead
    int start = engine::Time::frameCount;
    f.h.StepUntil([&] { return f.hud->Count("ready") > 0; }, 200);
    // The tolerance of 0.05 s is a little over two frames, which leaves room for the frame in
    // which the sequence begins.
    EXPECT_NEAR((f.hud->readyFrame - start) / 45.0, 1.5, 0.05);
    EXPECT_FALSE(f.manager->FightStarted);
    EXPECT_EQ(f.hud->Count("pause"), 0);
    f.Seconds(0.5f);
    EXPECT_EQ(f.manager->FightTime(), 0);
    // The fake keeps the callback that the banner would run at its end. Until it is called the
    // fight has not started and the fight clock stays at 0, however long the banner takes.
    f.hud->readyDone();
    EXPECT_TRUE(f.manager->FightStarted);
    EXPECT_EQ(f.hud->Count("pause"), 1);
    f.Seconds(1);
    EXPECT_NEAR(f.manager->FightTime(), 1, 0.05);
}

TEST(BattleController, DamageStepsEveryThirtyFiveSecondsOfFight) {
    for (GameMode mode : {GameMode::VERSUS, GameMode::TRAINING}) {
        BattleFixture f;
        f.SetUp(kDax, kCalla, mode);
        // Set by hand to skip the banner, since only the fight clock matters here.
        f.manager->FightStarted = true;
        // The steps lie at 35 and 70 s: 34.9 s gives 1, 35.1 s gives 2 and 70.1 s gives 3. In
        // training the step is 0, so the modifier stays at 1 and the HUD is not told.
        f.Seconds(34.9f);
        EXPECT_EQ(f.manager->GlobalDamageModifier(), 1);
        f.Seconds(0.2f);
        float step = mode == GameMode::TRAINING ? 0.0f : 1.0f;
        EXPECT_EQ(f.manager->GlobalDamageModifier(), 1 + step);
        f.Seconds(35);
        EXPECT_EQ(f.manager->GlobalDamageModifier(), 1 + 2 * step);
        EXPECT_EQ(f.hud->Count("x2"), static_cast<int>(2 * step));
        // An ended fight stops the clock, and with it any further damage step.
        f.manager->FightEnded = true;
        float t = f.manager->FightTime();
        f.Seconds(1);
        EXPECT_EQ(f.manager->FightTime(), t);
    }
}

TEST(BattleController, RebornRevivesOnceAndADoubleKnockOutCountsOnlyTheFirstEnd) {
    BattleFixture f;
    f.SetUp(kDax, kCalla);
    int wins = GameData::I().GetWinCount();
    f.Player()->SetHP(0);
    f.Npc()->SetHP(0);  // a double knock-out: the loss stands alone
    EXPECT_EQ(f.hud->Count("end lose"), 1);
    EXPECT_EQ(f.hud->Count("end win"), 0);
    EXPECT_EQ(GameData::I().GetWinCount(), wins);

    ASSERT_TRUE(f.manager->CanReborn());
    f.Player()->maxHP = 1000;
    f.manager->Reborn();
    EXPECT_EQ(f.Player()->HP(), 500);
    EXPECT_FALSE(f.manager->CanReborn());
    // A value other than the revive's 500 shows that the second Reborn changes nothing; restoring
    // half again would give 500.
    f.Player()->SetHP(120);
    f.manager->Reborn();
    EXPECT_EQ(f.Player()->HP(), 120);
    f.Seconds(1.6f);
    EXPECT_EQ(f.hud->Count("ready"), 1);  // the revive ran the fight start again
}

TEST(Fighters, KnockOutOrderOfBothFighters) {
    {
        BattleFixture f;
        f.SetUp(kDax, kCalla);
        f.manager->StartFightCallback();  // both fighters running
        // Starts at -1, a speed the hook would not report, so the check also fails if the HUD was
        // never told of the end.
        float npcSpeedAtEnd = -1;
        f.hud->onEnd = [&] { npcSpeedAtEnd = f.Npc()->Animator()->playSpeed(); };
        f.Player()->SetHP(0);
        // The loss and the HUD's lose sequence come before the computer's win freezes it.
        EXPECT_EQ(npcSpeedAtEnd, 1);
        EXPECT_EQ(f.Npc()->Animator()->playSpeed(), 0);
    }
    {
        BattleFixture f;
        f.SetUp(kDax, kCalla);
        f.manager->StartFightCallback();
        float playerSpeedAtEnd = -1;
        int winsAtEnd = -1;
        // The hook runs inside SetHP, at the moment the HUD hears of the end. Sampling there shows
        // what had already happened by then, which values read afterwards could not tell.
        f.hud->onEnd = [&] {
            playerSpeedAtEnd = f.Player()->Animator()->playSpeed();
            winsAtEnd = GameData::I().GetWinCount();
        };
        int wins = GameData::I().GetWinCount();
        f.Npc()->SetHP(0);
        EXPECT_EQ(playerSpeedAtEnd, 0);  // the human's win came first
        EXPECT_EQ(winsAtEnd, wins + 1);
        EXPECT_TRUE(f.Npc()->isDead());
        // A second hit on a fighter already knocked out must not count as another win.
        f.Npc()->SetHP(-5);
        EXPECT_EQ(f.hud->Count("end win"), 1);
    }
}

}  // namespace
