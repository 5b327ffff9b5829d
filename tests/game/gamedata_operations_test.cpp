/*
 * Runs GameData's operations on a fresh record and checks their effects in the record, in the
 * static change events and in the analytics. The fixture loads the record first, then attaches a
 * recording analytic and the counting subscriptions, so the counts begin with the test's own
 * actions. Popups are observed through the canvas layer or, when a screen has no template, through
 * the log. Refused operations matter as much as successful ones: they must leave balances alone
 * and raise no event.
 */
#include <memory>

#include "framework/MainThreadDispatcher.h"
#include "framework/ui/CanvasManager.h"
#include "services/AdsManager.h"
#include "services/IAnalytic.h"
#include "services/TrackingManager.h"
#include "tests/game/gamedata_fixture.h"

using namespace obol;
using namespace gamedatatest;

namespace {

// Appends both forms of TrackEvent to one list, the plain form with empty parameters. The list
// belongs to the fixture and is held by raw pointer, so this object must be gone before the
// fixture is.
class RecordingAnalytic : public IAnalytic {
public:
    std::vector<std::pair<std::string, EventParams>>* events;
    explicit RecordingAnalytic(std::vector<std::pair<std::string, EventParams>>* e) : events(e) {}
    // Reports readiness at once, because Init does nothing here and would never bring it about.
    bool InitSuccess() const override { return true; }
    void SetInitSuccess(bool) override {}
    void Init(const std::vector<std::string>&) override {}
    void TrackEvent(const std::string& name) override { events->push_back({name, {}}); }
    void TrackEvent(const std::string& name, const EventParams& p) override { events->push_back({name, p}); }
    void ApplicationOnPause(bool) override {}
};

// Counts how often each change event is raised, so a test can tell one notification from none or
// from a repeat.
struct GameDataOpsTest : GameDataTest {
    std::vector<std::pair<std::string, EventParams>> events;
    int softEvents = 0, hardEvents = 0, unlockEvents = 0, casinoEvents = 0, giftEvents = 0;
    // Holds the subscriptions for the length of one test. Their callbacks capture this fixture,
    // while the events are static and outlive it.
    std::vector<engine::Subscription> subs;

    void SetUp() override {
        GameDataTest::SetUp();
        // The ads record the remove-ads grant reaches, with the queue its network notices use.
        testsupport::Place<Corvid::MainThreadDispatcher>();
        testsupport::Place<AdsManager>();
        Load("");
        auto& tm = TrackingManager::I();
        // Other analytics are removed first, which leaves the recorder as the sole receiver.
        tm.Analytics.clear();
        tm.Analytics.push_back(std::make_unique<RecordingAnalytic>(&events));
        subs.push_back(GameData::EventOnSoftCurrencyChanged.Subscribe([this] { ++softEvents; }));
        subs.push_back(GameData::EventOnHardCurrencyChanged.Subscribe([this] { ++hardEvents; }));
        subs.push_back(GameData::EventOnCharacterUnlocked.Subscribe([this] { ++unlockEvents; }));
        subs.push_back(GameData::EventOnCasinoSpineUpdated.Subscribe([this] { ++casinoEvents; }));
        subs.push_back(GameData::EventOnAdsGiftClaimed.Subscribe([this] { ++giftEvents; }));
    }
    // Subscriptions and recorder point into this fixture, so they are released before the base
    // teardown and before the members are destroyed.
    void TearDown() override {
        subs.clear();
        TrackingManager::I().Analytics.clear();
        GameDataTest::TearDown();
    }
    int EventCount(const std::string& name) const {
        int n = 0;
        for (auto& e : events) n += e.first == name;
        return n;
    }
    // A push of a screen that exists opens it; one without a template logs its identifier once.
    int PopupCount(const std::string& identifier) {
        int open = 0;
        for (auto* m : Corvid::CanvasManager::OpenedScreens(Corvid::eUILayer::Popup))
            if (m->UIIdentifier() == identifier) ++open;
        // Closing the layer lets the next count start from zero open popups. The log is left
        // alone, so a test that counts the same identifier again has to clear it first.
        Corvid::CanvasManager::PopAllLayer(Corvid::eUILayer::Popup);
        return open + h.log().Count(identifier);
    }
};

// The query itself writes: asking about a fighter without an entry appends one with level 0, which
// means locked, and marks the record changed. Code that only asks can therefore cause a save.
TEST_F(GameDataOpsTest, FirstQueryOfAFighterLeavesALevelZeroEntry) {
    EXPECT_FALSE(gd.IsUnlockedFighter(1));
    EXPECT_TRUE(gd.GetDataChanged());
    EXPECT_EQ(gd.Record().CharacterProgress.back(), CharacterSaveInfo(1, 0, 0));
    gd.SetDataChanged(false);
    EXPECT_FALSE(gd.IsUnlockedFighter(1));
    EXPECT_FALSE(gd.GetDataChanged());  // the entry exists now
}

// Both refusals, an id without a table record and a fighter already owned, return false and raise
// no event.
TEST_F(GameDataOpsTest, UnlockFighter) {
    EXPECT_FALSE(gd.UnlockFighter(99, FighterUnlockReason::OBOL, "shop"));  // no record
    EXPECT_FALSE(gd.UnlockFighter(0, FighterUnlockReason::OBOL, "shop"));   // owned already
    EXPECT_EQ(unlockEvents, 0);
    EXPECT_TRUE(gd.UnlockFighter(1, FighterUnlockReason::OBOL, "shop"));
    EXPECT_TRUE(gd.IsUnlockedFighter(1));
    EXPECT_EQ(unlockEvents, 1);
    // The assertion stops the test before events.back() could be read from an empty list.
    ASSERT_EQ(EventCount("UNLOCK_CHARACTER"), 1);
    EXPECT_EQ(events.back().second.at("type"), AnalyticsValue(std::string("OBOL")));
    EXPECT_EQ(events.back().second.at("screen"), AnalyticsValue(std::string("shop")));
    // The order is that of the entries in the record, not of the ids: fighter 1 was unlocked last
    // and stands last.
    EXPECT_EQ(gd.GetUnlockedFighters(), (std::vector<int>{0, 3, 16, 1}));
}

// Fighter 2 costs 3 ads. The first two calls return false with counts 1 and 2; the third reaches
// the price, unlocks the fighter and returns true. A fourth call reports true again but must not
// raise a second unlock event.
TEST_F(GameDataOpsTest, AdsUnlockProgressCountsToThePrice) {
    EXPECT_FALSE(gd.AddAdsUnlockProgress(2, "ChooseFighter"));
    EXPECT_FALSE(gd.AddAdsUnlockProgress(2, "ChooseFighter"));
    EXPECT_EQ(gd.GetAdsUnlockProgress(2), 2);
    EXPECT_TRUE(gd.AddAdsUnlockProgress(2, "ChooseFighter"));
    EXPECT_TRUE(gd.IsUnlockedFighter(2));
    EXPECT_TRUE(gd.AddAdsUnlockProgress(2, "ChooseFighter"));  // owned already: still true
    EXPECT_EQ(unlockEvents, 1);
    // An id without a table record has no price to reach, so its count grows without unlocking
    // anything. A later load drops such a count, as the migration cases show.
    EXPECT_FALSE(gd.AddAdsUnlockProgress(55, "x"));  // no record: counted, false
    EXPECT_EQ(gd.GetAdsUnlockProgress(55), 1);
    EXPECT_EQ(gd.GetAdsUnlockProgress(4), 0);
}

// Each successful gain or use raises the event of its own currency once.
TEST_F(GameDataOpsTest, Currencies) {
    gd.AddSoftCurrency(100);
    gd.AddHardCurrency(7);
    EXPECT_EQ(gd.GetSoftCurrency(), 100);
    EXPECT_EQ(gd.GetHardCurrency(), 7);
    EXPECT_EQ(softEvents, 1);
    EXPECT_EQ(hardEvents, 1);
    EXPECT_TRUE(gd.UseSoftCurrency(60, "unlock"));
    EXPECT_EQ(gd.GetSoftCurrency(), 40);
    EXPECT_EQ(softEvents, 2);
    // Too small a balance changes nothing, raises nothing and offers the currency shop.
    gd.SetDataChanged(false);
    // Both requests exceed the balance by exactly one, 41 against 40 and 8 against 7, which pins
    // the boundary.
    EXPECT_FALSE(gd.UseSoftCurrency(41, "unlock"));
    EXPECT_FALSE(gd.UseHardCurrency(8, "unlock"));
    EXPECT_EQ(gd.GetSoftCurrency(), 40);
    EXPECT_EQ(gd.GetHardCurrency(), 7);
    EXPECT_EQ(softEvents, 2);
    EXPECT_EQ(hardEvents, 1);
    EXPECT_FALSE(gd.GetDataChanged());
    EXPECT_EQ(PopupCount("Popup/GoldIAPPopup"), 1);
    EXPECT_EQ(PopupCount("Popup/DiamondIAPPopup"), 1);
    // Spending the exact balance is allowed and leaves 0.
    EXPECT_TRUE(gd.UseHardCurrency(7, "unlock"));
    EXPECT_EQ(gd.GetHardCurrency(), 0);
}

// The callback runs at once unless a reward popup opens. Obol and diamonds open one for a positive
// amount when the caller asks for it; a newly unlocked fighter opens one even when the caller does
// not. For CHARACTER the amount is the fighter's id, and for CUSTOM it selects the effect, so
// neither is a quantity.
TEST_F(GameDataOpsTest, ClaimRewardCases) {
    struct Case {
        const char* name;
        RewardType type;
        int amount;
        bool hasPopup;
        bool popupShown;  // then the callback waits for the popup to close
        std::function<void(GameData&)> check;
    };
    const std::vector<Case> cases = {
        {"obol with popup", RewardType::OBOL, 50, true, true, [](GameData& g) { EXPECT_EQ(g.GetSoftCurrency(), 50); }},
        {"obol without popup", RewardType::OBOL, 50, false, false,
         [](GameData& g) { EXPECT_EQ(g.GetSoftCurrency(), 50); }},
        {"obol of 0", RewardType::OBOL, 0, true, false, [](GameData& g) { EXPECT_EQ(g.GetSoftCurrency(), 0); }},
        {"diamond", RewardType::DIAMOND, 5, true, true, [](GameData& g) { EXPECT_EQ(g.GetHardCurrency(), 5); }},
        {"negative diamond", RewardType::DIAMOND, -5, true, false,
         [](GameData& g) { EXPECT_EQ(g.GetHardCurrency(), 0); }},
        {"locked fighter without popup", RewardType::CHARACTER, 4, false, true,
         [](GameData& g) { EXPECT_TRUE(g.IsUnlockedFighter(4)); }},
        {"owned fighter", RewardType::CHARACTER, 0, true, false, [](GameData&) {}},
        {"fighter without record", RewardType::CHARACTER, 99, true, false,
         [](GameData& g) { EXPECT_FALSE(g.IsUnlockedFighter(99)); }},
        {"custom 2", RewardType::CUSTOM, 2, true, false,
         [](GameData&) { EXPECT_FALSE(AdsManager::I().IsAdsRemoved()); }},
        {"custom 1 removes ads", RewardType::CUSTOM, 1, true, false,
         [](GameData&) { EXPECT_TRUE(AdsManager::I().IsAdsRemoved()); }},
        {"unsupported type", static_cast<RewardType>(7), 1, true, false, [](GameData&) {}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh record for each case makes the expected balances absolute, and fighter 4 is
        // locked again.
        Load("");
        // The removal of ads is kept by AdsManager, not in the player record, so it needs its own
        // reset.
        AdsManager::I().SetData("");
        // PopupCount adds up log lines, so those of the previous case have to go.
        h.log().Clear();
        int calls = 0;
        gd.ClaimReward(c.type, c.amount, "test", c.hasPopup, [&] { ++calls; });
        EXPECT_EQ(PopupCount("Popup/RewardPopup"), c.popupShown ? 1 : 0);
        // Exactly one call is expected when no popup opens, even for a reward that was refused or
        // unsupported; a caller waiting for the callback would otherwise hang.
        EXPECT_EQ(calls, c.popupShown ? 0 : 1);
        c.check(gd);
    }
    // A claim without a callback finishes quietly.
    h.log().Clear();
    // Here the callback is left out and the type is negative, so the lower end of the range is
    // tested too.
    gd.ClaimReward(static_cast<RewardType>(-1), 3, "test", false);
    EXPECT_EQ(h.log().Count("Unsupport reward"), 1);
}

// The second use within a battle costs nothing: 2 falls to 1 and stays there. ResetCurrentBooster
// opens the next battle by clearing the enabled marks but not the stock, so the following use
// takes 1 to 0.
TEST_F(GameDataOpsTest, BoostersAreUsedOncePerBattle) {
    gd.GainBooster(BoosterType::HP, 2);
    EXPECT_TRUE(gd.HasBooster(BoosterType::HP));
    EXPECT_FALSE(gd.HasBooster(BoosterType::KI));
    gd.UseBooster(BoosterType::HP);
    gd.UseBooster(BoosterType::HP);
    EXPECT_EQ(gd.GetBoosterNum(BoosterType::HP), 1);
    EXPECT_TRUE(gd.IsBoosterEnabled(BoosterType::HP));
    EXPECT_TRUE(gd.BoosterStatus(BoosterType::HP));
    EXPECT_FALSE(gd.IsBoosterEnabled(BoosterType::POWER));
    gd.ResetCurrentBooster();
    EXPECT_FALSE(gd.IsBoosterEnabled(BoosterType::HP));
    gd.UseBooster(BoosterType::HP);
    EXPECT_EQ(gd.GetBoosterNum(BoosterType::HP), 0);
    // Out of range types are refused, not read past the arrays.
    EXPECT_EQ(gd.GetBoosterNum(BoosterType::NUM), 0);
    gd.UseBooster(static_cast<BoosterType>(5));
    EXPECT_FALSE(gd.IsBoosterEnabled(static_cast<BoosterType>(5)));
}

// Progress and rank keep the higher value, so replaying an early mission with a worse result loses
// nothing, while play time adds up. The story has missions 0 to 4; writes to 40 and -1 are ignored
// and read back as 0.
TEST_F(GameDataOpsTest, StoryKeepsTheBest) {
    gd.SetStoryModeProgress(3);
    gd.SetStoryModeProgress(1);
    EXPECT_EQ(gd.GetStoryModeProgress(), 3);
    gd.SetStoryMissionRank(2, 3);
    gd.SetStoryMissionRank(2, 1);
    EXPECT_EQ(gd.GetStoryMissionRank(2), 3);
    gd.AddStoryMissionPlayTime(2);
    gd.AddStoryMissionPlayTime(2);
    EXPECT_EQ(gd.GetStoryMissionPlayTime(2), 2);
    gd.SetStoryMissionRank(40, 3);
    gd.AddStoryMissionPlayTime(-1);
    EXPECT_EQ(gd.GetStoryMissionRank(40), 0);
    EXPECT_EQ(gd.GetStoryMissionPlayTime(-1), 0);
}

TEST_F(GameDataOpsTest, CountersModesSettingsAndTimers) {
    gd.StartBattle();
    gd.WinBattle();
    gd.LoseBattle();
    gd.IncreaseCurrentSession();
    EXPECT_EQ(gd.GetMatchCount(), 1);
    EXPECT_EQ(gd.GetWinCount(), 1);
    EXPECT_EQ(gd.Record().LostRecord, 1);
    EXPECT_EQ(gd.GetCurrentSessionNumber(), 1);

    gd.SetDataChanged(false);
    // VERSUS is already EASY in a fresh record. Setting an equal value must not mark the record
    // changed, which would cause a needless save.
    gd.SetDifficulty(GameMode::VERSUS, GameDifficult::EASY);  // unchanged
    EXPECT_FALSE(gd.GetDataChanged());
    gd.SetDifficulty(GameMode::VERSUS, GameDifficult::HARD);
    EXPECT_TRUE(gd.GetDataChanged());
    EXPECT_EQ(gd.GetDifficulty(GameMode::VERSUS), GameDifficult::HARD);
    // A mode outside the list reads as EASY instead of indexing past its end.
    EXPECT_EQ(gd.GetDifficulty(static_cast<GameMode>(9)), GameDifficult::EASY);
    gd.SetCurrentGameMode(GameMode::SURVIVAL);
    EXPECT_EQ(gd.CurrentGameMode(), GameMode::SURVIVAL);

    gd.SetSoundStatus(false);
    gd.SetMusicStatus(false);
    gd.SetVibrationStatus(false);
    gd.SetRateStatus(true);
    EXPECT_FALSE(gd.GetSoundStatus() || gd.GetMusicStatus() || gd.GetVibrationStatus());
    EXPECT_TRUE(gd.RateStatus());

    // Of the given list the first fighter alone is stored, the same cut that a load makes.
    gd.SetLastSelectFighter({16, 4});
    EXPECT_EQ(gd.LastSelectFighter(), std::vector<int>{16});

    // 3600 seconds after the fixed 13:00 is 14:00, checked as a time and as the stored text.
    gd.UseFreeCasino(3600);
    EXPECT_EQ(gd.NextCasinoTime(), kNow.AddSeconds(3600));
    EXPECT_EQ(*gd.Record().NextCasinoTime, "2026-12-27T14:00:00Z");
    gd.AddCasinoSpinTime(2);
    EXPECT_EQ(gd.CasinoSpinTime(), 2);
    // The event is raised per call, not per spin: adding 2 spins gives one event, and taking the
    // free casino turn above gave none.
    EXPECT_EQ(casinoEvents, 1);

    // Three gifts can be claimed; the check before each claim shows that the limit is not reached
    // early.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(gd.CanClaimAdsGift());
        gd.ClaimOneAdsGift();
    }
    EXPECT_FALSE(gd.CanClaimAdsGift());
    EXPECT_EQ(giftEvents, 3);
}

// The step is stored as a number but reported as text, "3".
TEST_F(GameDataOpsTest, CompleteTutorialStoresAndReportsTheStep) {
    gd.CompleteTutorial(3);
    EXPECT_EQ(gd.GetTutorialStep(), 3);
    // Without this assertion the loop below would pass unnoticed when no event was sent.
    ASSERT_EQ(EventCount("TUTORIAL__UI_STEP"), 1);
    for (auto& e : events)
        if (e.first == "TUTORIAL__UI_STEP") {
            EXPECT_EQ(e.second.at("step"), AnalyticsValue(std::string("3")));
        }
    // The done mark is set by its own call, apart from the step.
    gd.SetIsDoneTutorial(true);
    EXPECT_TRUE(gd.IsDoneTutorial());
}

}  // namespace
