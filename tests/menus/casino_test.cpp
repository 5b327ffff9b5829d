// The lucky wheel, its ten-spin popup and its badge on the real game, with the fake ad network.
#include <cmath>

#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/config/ConfigFighter.h"
#include "game/config/ScreenIds.h"
#include "menus/AdsMessagePopup.h"
#include "menus/Casino10XSpinPopup.h"
#include "menus/CasinoMenu.h"
#include "menus/CasinoNotification.h"
#include "menus/MainMenu.h"
#include "tests/menus/MenuFixture.h"

using namespace obol;
using menutest::MenuTest;

namespace {

using Spin = CasinoMenu::SpinType;

// Time and chance are both pinned: the menu reads the clock from the member now, and the random
// generator starts from a fixed seed. Time passes for the game's clock when a test assigns to now;
// stepping frames does not move it.
struct Casino : MenuTest {
    Corvid::DateTime now = Corvid::DateTime::FromYmd(2026, 4, 10, 12);
    void SetUp() override {
        MenuTest::SetUp();
        // The lambda captures this, so the clock must be handed back in TearDown before the
        // fixture is destroyed.
        Corvid::Utility::SetClockForTests([this] { return now; });
        engine::Random::Seed(7);
    }
    void TearDown() override {
        // The clock and the screen size are global, so both are put back before the base class
        // tears down; otherwise the next test would inherit them.
        Corvid::Utility::SetClockForTests(nullptr);
        engine::Canvas::ClearScreenSize();
        MenuTest::TearDown();
    }
    // Clearing first means that each call returns a newly opened menu with no popup of an earlier
    // round above it.
    CasinoMenu* Open() {
        ClearScreens();
        return Push<CasinoMenu>(ScreenIds::UIMenuCasino);
    }
    /// Every draw lands on one slot.
    static void AllOn(int slot) {
        // The whole of TotalChance goes to one of the eight slots and the rest get 0, so the
        // random draw has a single possible result. The table is static: it stays so until
        // UpdatePercentage is called again, for menus already open too.
        std::vector<int> rates(8, 0);
        rates[static_cast<size_t>(slot)] = CasinoMenu::TotalChance;
        CasinoMenu::UpdatePercentage(rates);
    }
    /// Steps until the wheel has stopped and paid (or gives up).
    void FinishSpin(CasinoMenu* m) {
        // The limit of 400 steps turns a wheel that never stops into a failure instead of a hang.
        // A failed ASSERT here leaves this helper only; the calling test goes on.
        ASSERT_TRUE(h.StepUntil([m] { return !m->IsSpinning(); }, 400));
        h.Step(2);
    }
    // Gives null when no such popup is open, so tests use it both to reach the offer and to prove
    // that there is none.
    static AdsMessagePopup* Offer() {
        return dynamic_cast<AdsMessagePopup*>(
            Corvid::CanvasManager::IsSpecificUIShown(ScreenIds::UIPopupAdsMessage));
    }
    static Casino10XSpinPopup* TenPopup() {
        return dynamic_cast<Casino10XSpinPopup*>(
            Corvid::CanvasManager::IsSpecificUIShown(ScreenIds::UIPopupCasino10XSpin));
    }
    static void CloseRewardPopups() {
        while (auto* r = Corvid::CanvasManager::IsSpecificUIShown(ScreenIds::UIPopupReward)) r->Pop();
    }
    /// The wheel's angle reduced to [0, 360).
    static float Angle(CasinoMenu* m) {
        // The wheel turns towards falling angles, and fmod keeps the sign of its input, so the
        // remainder can be negative. For example -3937.5 leaves -337.5, which becomes 22.5, the
        // centre of slot 0.
        float a = std::fmod(m->RotateObject->localRotation(), 360.0f);
        return a < 0 ? a + 360.0f : a;
    }
    // The progress of mission 4 is expected to rise by the number of spins: 1 for a single spin,
    // 10 for a ten-spin.
    int Mission4() { return DailyTaskManager::I().GetMissionProgress(4); }
    static bool Visible(const engine::Component* c) { return MenuTest::Visible(c); }
    // A missing object counts as hidden, so a null node fails a visibility check instead of
    // crashing the test.
    static bool Visible(const engine::GameObject* go) { return go && go->activeInHierarchy(); }
};

TEST_F(Casino, DrawFollowsTheChanceTableAtItsBordersAndOverManySpins) {
    struct Case {
        int r, slot;
    };
    // Draws run from 0 to 99999 and each slot owns a range as wide as its chance. The cases sit on
    // both sides of the borders: 4999 is the last draw of slot 0 and 5000 the first of slot 1.
    // Slot 2 has no width, so 24999 belongs to slot 1 and 25000 goes straight to slot 3.
    for (Case c : {Case{0, 0}, Case{4999, 0}, Case{5000, 1}, Case{24999, 1}, Case{25000, 3}, Case{34999, 3},
                   Case{35000, 4}, Case{36000, 5}, Case{66999, 6}, Case{67000, 7}, Case{99999, 7}})
        EXPECT_EQ(CasinoMenu::SlotForDraw(c.r), c.slot) << c.r;

    // A fixed seed makes the counts the same on each run. With 100000 draws the spread of a slot's
    // share is about 0.0015 at a chance of one third, so the tolerance of 0.01 leaves ample room
    // and still catches a wrong table.
    engine::Random::Seed(12345);
    std::array<int, 8> counts{};
    constexpr int kSpins = 100000;
    for (int i = 0; i < kSpins; ++i) ++counts[static_cast<size_t>(CasinoMenu::RandomReward())];
    EXPECT_EQ(counts[2], 0);  // the ads-removed slot has no chance by default
    for (size_t s = 0; s < 8; ++s) {
        // The total is turned into a double first; dividing two integers would make each of these
        // shares 0.
        const double want = CasinoMenu::CharacterCasino()[s]->chance / double(CasinoMenu::TotalChance);
        EXPECT_NEAR(counts[s] / double(kSpins), want, 0.01) << "slot " << s;
    }
    // New chances replace the old slot by slot; the draw reads them at once.
    CasinoMenu::UpdatePercentage({0, 0, 100000, 0, 0, 0, 0, 0});
    EXPECT_EQ(CasinoMenu::RandomReward(), 2);
    // With all the chance on slot 2 the ten draws are certain, so the whole array can be compared.
    EXPECT_EQ(CasinoMenu::Spin10X(), (std::array<int, 10>{2, 2, 2, 2, 2, 2, 2, 2, 2, 2}));
}

TEST_F(Casino, FreeSpinEveryFourHoursWithItsCountdownAndBadge) {
    ClearScreens();
    MainMenu* mm = Push<MainMenu>(ScreenIds::UIMenuMain);
    ASSERT_NE(mm, nullptr);
    auto* badge = mm->CasinoButton->gameObject()->GetComponentInChildren<CasinoNotification>(true);
    ASSERT_NE(badge, nullptr);
    h.Step(2);
    EXPECT_TRUE(badge->badgeShown());  // a fresh save has its free spin

    CasinoMenu* m = Push<CasinoMenu>(ScreenIds::UIMenuCasino);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->SoftCurrencyPrice->text, "30");
    EXPECT_EQ(m->HardCurrencyPrice->text, "60");
    EXPECT_TRUE(Visible(m->FreeButton.get()));
    EXPECT_FALSE(Visible(m->SoftCurrencyButton.get()));
    // Both values are read before the press, so the checks below measure what this one spin
    // changed.
    const int spins = gd.CasinoSpinTime(), obols = gd.GetSoftCurrency();
    EXPECT_TRUE(m->FreeButton->Press());
    // The cooldown of 14400 s, four hours, counts from the moment of the press and is stored as an
    // absolute time in ticks.
    EXPECT_EQ(gd.NextCasinoTime().ticks, now.ticks + 14400 * Corvid::DateTime::kTicksPerSecond);
    EXPECT_EQ(gd.CasinoSpinTime(), spins + 1);
    EXPECT_EQ(Mission4(), 1);
    EXPECT_EQ(gd.GetSoftCurrency(), obols);  // free: nothing spent
    EXPECT_EQ(Param("CASINO", "currency"), "FreeSpin");
    EXPECT_FALSE(Visible(m->FreeButton.get()));
    EXPECT_TRUE(Visible(m->SoftCurrencyButton.get()));
    h.Step(1);
    // The full four hours still stand here although a frame has passed, because the pinned clock
    // has not moved.
    EXPECT_EQ(m->FreeCountdown->text, "Free on 04:00:00");
    // A second press while the wheel turns is ignored, and so is the back key.
    EXPECT_TRUE(m->IsSpinning());
    // Press() still returns true, since the button itself takes the press and the menu drops it.
    // The proof that nothing happened is the unchanged spin count below.
    EXPECT_TRUE(m->SoftCurrencyButton->Press());
    m->HandleSafeChoice();
    EXPECT_TRUE(Shown(ScreenIds::UIMenuCasino));
    EXPECT_EQ(gd.CasinoSpinTime(), spins + 1);
    FinishSpin(m);

    // The badge goes dark within its 2 s poll; the countdown runs down and the free spin returns.
    ClearScreens();
    mm = Push<MainMenu>(ScreenIds::UIMenuMain);
    h.Step(100);
    EXPECT_FALSE(badge->badgeShown());
    CasinoMenu* again = Push<CasinoMenu>(ScreenIds::UIMenuCasino);
    // This leaves 61.5 s of the cooldown. The label rounds up to 62 s and shows 00:01:02, so it
    // does not reach zero before the spin is really free.
    now = now.AddSeconds(14400 - 61.5);
    h.Step(1);
    EXPECT_EQ(again->FreeCountdown->text, "Free on 00:01:02");
    // Moves 0.5 s past the end of the cooldown. The same open menu must swap its buttons back by
    // itself, without being pushed again.
    now = now.AddSeconds(62);
    h.Step(2);
    EXPECT_TRUE(Visible(again->FreeButton.get()));
    EXPECT_FALSE(Visible(again->SoftCurrencyButton.get()));
    ClearScreens();
    Push<MainMenu>(ScreenIds::UIMenuMain);
    h.Step(100);
    EXPECT_TRUE(badge->badgeShown());
}

TEST_F(Casino, PaidSpinsTakeTheirPriceOrOpenTheCurrencyPopupAndSpinNothing) {
    // Spends the free spin before the menu opens. While it is available the free button stands in
    // place of the obol button, and the paid path could not be tested.
    gd.UseFreeCasino(CasinoMenu::FreeCooldownTime);
    CasinoMenu* m = Open();
    ASSERT_NE(m, nullptr);
    struct Case {
        bool ten;
        const char* shortPopup;
    };
    // One body serves both currencies: a single spin for 30 obols and a ten-spin for 60 diamonds.
    // shortPopup is the shop expected when the balance is too small.
    for (Case c : {Case{false, ScreenIds::UIPopupGoldIAP}, Case{true, ScreenIds::UIPopupDiamondIAP}}) {
        engine::Button* b = c.ten ? m->HardCurrencyButton.get() : m->SoftCurrencyButton.get();
        // Short: the currency popup, no spin, no count, no mission.
        if (c.ten)
            gd.UseHardCurrency(gd.GetHardCurrency(), "t");
        else
            gd.UseSoftCurrency(gd.GetSoftCurrency(), "t");
        // Read once the wallet is empty but before the refused press. The refused and the paid
        // press are both measured from these values, so a refused press that counted anything
        // would show up in either half.
        const int spins = gd.CasinoSpinTime(), mission = Mission4(), casinoEvents = Count("CASINO");
        EXPECT_TRUE(b->Press());
        EXPECT_TRUE(Shown(c.shortPopup)) << c.shortPopup;
        EXPECT_FALSE(m->IsSpinning());
        EXPECT_EQ(gd.CasinoSpinTime(), spins);
        EXPECT_EQ(Mission4(), mission);
        EXPECT_EQ(Count("CASINO"), casinoEvents);
        // Closes the shop popup, so that the second press starts from the wheel menu alone.
        Corvid::CanvasManager::PopAllLayer(Corvid::eUILayer::Popup);

        // Paid: the price goes, one (or ten) spins count.
        VideoReady(false);
        if (c.ten)
            gd.AddHardCurrency(100);
        else
            gd.AddSoftCurrency(100);
        EXPECT_TRUE(b->Press());
        EXPECT_TRUE(m->IsSpinning());
        // The balance was emptied above and then raised to 100, so the exact remainder is known:
        // 100 - 60 = 40 diamonds or 100 - 30 = 70 obols.
        EXPECT_EQ(c.ten ? gd.GetHardCurrency() : gd.GetSoftCurrency(), c.ten ? 40 : 70);
        EXPECT_EQ(gd.CasinoSpinTime(), spins + (c.ten ? 10 : 1));
        EXPECT_EQ(Mission4(), mission + (c.ten ? 10 : 1));
        // A ten-spin adds ten to the spin count and to the mission, but it is reported as one
        // event.
        EXPECT_EQ(Count("CASINO"), casinoEvents + 1);
        EXPECT_EQ(Param("CASINO", "currency"), c.ten ? "DiamondSpin" : "OboloSpin");
        FinishSpin(m);
        Corvid::CanvasManager::PopAllLayer(Corvid::eUILayer::Popup);
    }
}

TEST_F(Casino, WheelStopsOnTheDrawnSlotAfterTurningClockwise) {
    gd.UseFreeCasino(CasinoMenu::FreeCooldownTime);
    gd.AddSoftCurrency(1000);
    // Without a ready video a currency prize is paid at once. With one, the doubling offer would
    // open after the spin and wait for an answer.
    VideoReady(false);
    CasinoMenu* m = Open();
    ASSERT_NE(m, nullptr);
    for (int slot : {0, 3, 7, 5}) {
        // The menu is already open here; the draw reads the new chances at the next press, so one
        // menu serves all four slots.
        AllOn(slot);
        ASSERT_TRUE(m->SoftCurrencyButton->Press());
        // The slot is settled at the press, before the wheel has moved. The turning only displays
        // a result that is already fixed.
        EXPECT_EQ(m->LastSlot(), slot);
        // Between 11 and 18 full turns, clockwise (the angle falls).
        const float turned = m->SpinStartAngle() - m->SpinTargetAngle();
        EXPECT_GT(turned, 11 * 360.0f);
        EXPECT_LT(turned, 18 * 360.0f);
        h.Step(60);  // mid-spin: the wheel has turned, and keeps turning
        const float mid = m->RotateObject->localRotation();
        // After 60 steps the wheel must be more than one full turn from its start and still short
        // of its target, which rules out both a jump to the end and a wheel that stands still.
        EXPECT_LT(mid, m->SpinStartAngle() - 360.0f);
        EXPECT_GT(mid, m->SpinTargetAngle());
        FinishSpin(m);
        // Eight slots share the circle, 45 degrees each, so slot 3 covers 135 to 180 and has its
        // centre at 157.5.
        const float centre = 45.0f * slot + 22.5f;
        float off = std::fabs(Angle(m) - centre);
        // Takes the shorter way round the circle. Angle 359 against the centre 22.5 of slot 0
        // differs by 336.5 one way but by 23.5 the other.
        off = std::min(off, 360.0f - off);
        // The wheel may stop up to 12 degrees off the centre. Half a slot is 22.5 degrees, so it
        // still rests well inside the drawn slot; the extra 0.01 allows for float rounding.
        EXPECT_LE(off, 12.01f) << "slot " << slot << " at " << Angle(m);
        CloseRewardPopups();
    }
}

TEST_F(Casino, CurrencyPrizeOffersTheDoublingVideoAndEveryOtherOutcomePaysThePlainPrize) {
    gd.UseFreeCasino(CasinoMenu::FreeCooldownTime);
    AllOn(0);  // DIAMOND 25
    CasinoMenu* m = Open();
    ASSERT_NE(m, nullptr);
    // The five ways the offer can go. They differ in whether a video is ready when the prize is
    // due, what the player answers, and whether the video is then watched to its end.
    enum Choice { NoVideoAtAll, No, YesEarned, YesClosedEarly, YesButVideoGone };
    struct Case {
        Choice choice;
        int gained;
        bool refusal;
    };
    for (Case c : {Case{NoVideoAtAll, 25, false}, Case{No, 25, false}, Case{YesEarned, 50, false},
                   Case{YesClosedEarly, 25, false}, Case{YesButVideoGone, 25, true}}) {
        // Pays for exactly one spin, so each round can be bought whatever the round before left
        // behind.
        gd.AddSoftCurrency(30);
        // Whether the offer opens depends on a video being ready when the wheel stops, so this
        // must be set before the spin.
        VideoReady(c.choice != NoVideoAtAll);
        const int diamonds = gd.GetHardCurrency();
        ASSERT_TRUE(m->SoftCurrencyButton->Press());
        FinishSpin(m);
        EXPECT_FALSE(m->IsSpinning());  // cleared even while the offer is open
        if (c.choice == NoVideoAtAll) {
            EXPECT_EQ(Offer(), nullptr);
        } else {
            ASSERT_NE(Offer(), nullptr) << c.choice;
            EXPECT_EQ(Offer()->ContentText->text, "Watch Ads Video to x2 reward!");
            EXPECT_TRUE(Offer()->rewardRowShown());
            EXPECT_EQ(gd.GetHardCurrency(), diamonds);  // nothing until answered
            if (c.choice == No) {
                Offer()->ButtonNo->Press();
            } else {
                // The video is lost between the offer and the answer. Yes then starts no video, so
                // FinishVideo is skipped; the player sees the refusal message and still receives
                // the plain 25.
                if (c.choice == YesButVideoGone) VideoReady(false);
                Offer()->ButtonYes->Press();
                if (c.choice != YesButVideoGone) FinishVideo(c.choice == YesEarned);
            }
        }
        h.Step(2);
        // Only the earned video doubles the prize, 25 to 50. The difference is taken from the
        // balance before the spin, so a prize paid twice or not at all fails here.
        EXPECT_EQ(gd.GetHardCurrency(), diamonds + c.gained) << c.choice;
        EXPECT_EQ(NoRewardAdsShown(), c.refusal) << c.choice;
        if (c.choice == YesEarned) {
            EXPECT_EQ(Param("ADS_REWARD_IMPRESSION", "type"), "x2_DIAMOND");
        }
        // Removes the reward or refusal popup of this round, which would otherwise answer the next
        // round's checks.
        Corvid::CanvasManager::PopAllLayer(Corvid::eUILayer::Popup);
    }
}

TEST_F(Casino, VideoSpinNeedsAnEarnedVideo) {
    gd.UseFreeCasino(CasinoMenu::FreeCooldownTime);
    AllOn(7);
    CasinoMenu* m = Open();
    ASSERT_NE(m, nullptr);
    // Taken before the two failed attempts, so the final count of one more spin also proves that
    // neither of them counted.
    const int spins = gd.CasinoSpinTime();
    VideoReady(false);
    // The button stays pressable with no video ready: the press is answered with a message instead
    // of being blocked.
    EXPECT_TRUE(m->AdsButton->interactable);
    m->AdsButton->Press();
    EXPECT_TRUE(NoRewardAdsShown());
    EXPECT_FALSE(m->IsSpinning());
    Corvid::CanvasManager::PopAllLayer(Corvid::eUILayer::Popup);

    VideoReady(true);
    m->AdsButton->Press();
    FinishVideo(false);
    EXPECT_FALSE(m->IsSpinning());
    EXPECT_EQ(gd.CasinoSpinTime(), spins);

    m->AdsButton->Press();
    FinishVideo(true);
    EXPECT_TRUE(m->IsSpinning());
    EXPECT_EQ(gd.CasinoSpinTime(), spins + 1);
    EXPECT_EQ(Param("CASINO", "currency"), "VideoSpin");
    EXPECT_EQ(Param("ADS_REWARD_IMPRESSION", "type"), "VideoSpin");
}

TEST_F(Casino, TenSpinPaysTenPrizesListsWhatEachPaidAndSpinsAgainFromThePopup) {
    gd.UseFreeCasino(CasinoMenu::FreeCooldownTime);
    // The fighter must still be locked. If it were owned, the slot would hold its replacement from
    // the start and all ten draws would pay obols.
    ASSERT_FALSE(gd.IsUnlockedFighter(CasinoMenu::RewardCharacterID));
    AllOn(4);  // the fighter slot: the first draw unlocks it, the other nine pay its replacement
    CasinoMenu* m = Open();
    ASSERT_NE(m, nullptr);
    // Enough for two ten-spins at 60 diamonds each. The third attempt below has to fail, so the
    // test empties the wallet before it.
    gd.AddHardCurrency(200);
    const int diamonds = gd.GetHardCurrency(), obols = gd.GetSoftCurrency();
    ASSERT_TRUE(m->HardCurrencyButton->Press());
    EXPECT_EQ(gd.GetHardCurrency(), diamonds - 60);
    // The popup opens after 3 s, while the wheel still turns towards the first slot.
    h.Step(130);
    EXPECT_EQ(TenPopup(), nullptr);
    ASSERT_TRUE(h.StepUntil([] { return TenPopup() != nullptr; }, 30));
    // The spinning flag is cleared when the popup opens, not when the wheel comes to rest, so Yes
    // can start a new spin from there.
    EXPECT_FALSE(m->IsSpinning());
    EXPECT_TRUE(gd.IsUnlockedFighter(CasinoMenu::RewardCharacterID));
    // Ten draws of slot 4 give one unlock and nine replacements of 100 obols, 900 in all. The
    // prizes are already credited when the popup appears; the popup lists them.
    EXPECT_EQ(gd.GetSoftCurrency(), obols + 9 * 100);
    Casino10XSpinPopup* p = TenPopup();
    ASSERT_EQ(p->RewardObject.size(), 10u);
    for (size_t i = 0; i < 10; ++i) {
        const bool fighter = i == 0;
        // The nodes are indexed by reward type, 2 for a fighter and 0 for obols. The list must
        // keep what each draw really paid: showing the slot's present prize ten times would lose
        // the unlock.
        EXPECT_EQ(Visible(p->RewardObject[i]->RewardTypeNode[2].get()), fighter) << i;
        EXPECT_EQ(Visible(p->RewardObject[i]->RewardTypeNode[0].get()), !fighter) << i;
        if (!fighter) {
            EXPECT_EQ(p->RewardObject[i]->RewardAmount[0]->text, "100");
        }
    }
    EXPECT_EQ(Count("CASINO"), 1);
    // The prizes pop in, 0.3 s apart.
    EXPECT_LT(p->RewardObject[9]->transform()->localScale().x, 0.01f);
    h.Step(150);
    EXPECT_NEAR(p->RewardObject[9]->transform()->localScale().x, 1.0f, 1e-3f);
    FinishSpin(m);
    // The wheel points at the first of the ten draws, slot 4, whose centre is 4 x 45 + 22.5 =
    // 202.5 degrees.
    float off = std::fabs(Angle(m) - (45.0f * 4 + 22.5f));
    EXPECT_LE(std::min(off, 360.0f - off), 12.01f);

    // Yes: close, refresh (slot 4 now shows its replacement), and buy ten more.
    CloseRewardPopups();
    ASSERT_NE(TenPopup(), nullptr);
    // Empties the recorded sounds, so the check after the press shows that Yes itself plays none.
    Sounds();
    p->ButtonYes->Press();
    EXPECT_EQ(TenPopup(), nullptr);
    EXPECT_TRUE(Sounds().empty());
    EXPECT_TRUE(Visible(m->RewardItem[4]->RewardTypeNode[0].get()));
    EXPECT_EQ(m->RewardItem[4]->RewardAmount[0]->text, "100");
    // Two ten-spins have now been paid, 2 x 60 = 120.
    EXPECT_EQ(gd.GetHardCurrency(), diamonds - 120);
    EXPECT_TRUE(m->IsSpinning());
    ASSERT_TRUE(h.StepUntil([] { return TenPopup() != nullptr; }, 200));

    // Yes without 60 diamonds: the popup closes, the diamond popup opens, nothing spins.
    gd.UseHardCurrency(gd.GetHardCurrency(), "t");
    FinishSpin(m);
    const int spins = gd.CasinoSpinTime();
    // Looked up again, because p points to the first popup, which has been closed; this is the one
    // opened by the second ten-spin.
    TenPopup()->ButtonYes->Press();
    EXPECT_EQ(TenPopup(), nullptr);
    EXPECT_TRUE(Shown(ScreenIds::UIPopupDiamondIAP));
    EXPECT_FALSE(m->IsSpinning());
    EXPECT_EQ(gd.CasinoSpinTime(), spins);
}

TEST_F(Casino, TenSpinPopupNoAndTheBackKeyCloseWithBackAndRefresh) {
    CasinoMenu* m = Open();
    ASSERT_NE(m, nullptr);
    for (bool backKey : {false, true}) {
        // Counts the calls of the refresh callback. Both ways of closing must run it exactly once:
        // without it the wheel would keep showing a fighter that has just been won.
        int refreshed = 0;
        Casino10XSpinPopupParams params{
            {{RewardType::OBOL, 20}, {RewardType::DIAMOND, 5}}, [&] { ++refreshed; }, {}};
        auto* p = Push<Casino10XSpinPopup>(ScreenIds::UIPopupCasino10XSpin, params);
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(Visible(p->RewardObject[1].get()));
        EXPECT_FALSE(Visible(p->RewardObject[2].get()));  // only as many places as prizes
        EXPECT_EQ(p->RewardObject[1]->RewardAmount[1]->text, "5");
        Sounds();
        // The back key and the No button must have the same effects, so both rounds share the
        // checks below.
        if (backKey)
            p->HandleSafeChoice();
        else
            p->ButtonNo->Press();
        EXPECT_EQ(TenPopup(), nullptr);
        EXPECT_EQ(refreshed, 1);
        EXPECT_EQ(Sounds(), std::vector<std::string>{"back"});
    }
}

TEST_F(Casino, SingleSpinOnAFighterAlreadyOwnedPaysTheSlotsReplacement) {
    gd.UseFreeCasino(CasinoMenu::FreeCooldownTime);
    // Covers both spins of this test at 30 obols each.
    gd.AddSoftCurrency(100);
    VideoReady(false);
    AllOn(6);
    CasinoMenu* m = Open();
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(Visible(m->RewardItem[6]->RewardTypeNode[2].get()));
    // Won on the first spin: the slot keeps showing the fighter until the next refresh...
    ASSERT_TRUE(m->SoftCurrencyButton->Press());
    FinishSpin(m);
    EXPECT_TRUE(gd.IsUnlockedFighter(CasinoMenu::RewardCharacterID2));
    CloseRewardPopups();
    EXPECT_TRUE(Visible(m->RewardItem[6]->RewardTypeNode[2].get()));
    // ...and drawn again it pays the prize that now stands there, 100 diamonds.
    const int diamonds = gd.GetHardCurrency();
    // The second spin must look at ownership when it pays. Paying by what the slot displayed would
    // hand out a fighter the player already has.
    ASSERT_TRUE(m->SoftCurrencyButton->Press());
    FinishSpin(m);
    EXPECT_EQ(gd.GetHardCurrency(), diamonds + 100);
    EXPECT_TRUE(Visible(m->RewardItem[6]->RewardTypeNode[1].get()));
}

TEST_F(Casino, OwnedFightersAndRemovedAdsLeaveTheReplacementTable) {
    // The cheat reason makes the fighters owned without a spin or a price, so the replacement can
    // be checked apart from winning them.
    gd.UnlockFighter(CasinoMenu::RewardCharacterID, FighterUnlockReason::CHEAT, "t");
    gd.UnlockFighter(CasinoMenu::RewardCharacterID2, FighterUnlockReason::CHEAT, "t");
    CasinoMenu* m = Open();
    ASSERT_NE(m, nullptr);
    // The two tables are told apart by address. Owning both fighters is not enough to switch to
    // the currency table while the ads prize in slot 2 can still be won.
    EXPECT_EQ(CasinoMenu::CurrentRewards(), &CasinoMenu::CharacterCasino());  // the ads prize is left
    EXPECT_TRUE(Visible(m->RewardItem[2]->RewardTypeNode[3].get()));
    // Claiming CUSTOM takes the ads prize off the wheel. UpdateReward then chooses the table again
    // and redraws the slots of the open menu.
    gd.ClaimReward(RewardType::CUSTOM, 1, "t", false);
    m->UpdateReward();
    EXPECT_EQ(CasinoMenu::CurrentRewards(), &CasinoMenu::CurrencyCasino());
    struct Case {
        size_t slot;
        RewardType type;
        const char* amount;
        int chance;
    };
    // A replacement takes over the prize but not a new chance: slot 2 stays at 0, and the two
    // fighter slots keep 1000 of 100000, which is 1 percent.
    for (Case c : {Case{2, RewardType::DIAMOND, "50", 0}, Case{4, RewardType::OBOL, "100", 1000},
                   Case{6, RewardType::DIAMOND, "100", 1000}}) {
        const auto t = static_cast<size_t>(c.type);
        EXPECT_TRUE(Visible(m->RewardItem[c.slot]->RewardTypeNode[t].get())) << c.slot;
        EXPECT_EQ(m->RewardItem[c.slot]->RewardAmount[t]->text, c.amount);
        // The entries of the character table are overwritten as well, so code that still reads
        // that table finds the replacement and not the fighter.
        EXPECT_EQ(CasinoMenu::CharacterCasino()[c.slot]->type, c.type);  // replaced in place
        EXPECT_EQ(CasinoMenu::CharacterCasino()[c.slot]->chance, c.chance);
    }
}

TEST_F(Casino, MilestoneStripFillsClaimsAndHidesOnceEveryFighterIsOwned) {
    const auto& list = CasinoMenu::CasinoSpecialReward();
    ASSERT_EQ(list.size(), 3u);
    const int p0 = list[0]->unlock_price, p1 = list[1]->unlock_price;
    // The milestones must rise, because the expected fill below divides by the distance between
    // the first two.
    ASSERT_LT(p0, p1);
    // Five spins more than the first milestone needs, to see where the surplus goes before and
    // after the claim.
    gd.AddCasinoSpinTime(p0 + 5);
    CasinoMenu* m = Open();
    ASSERT_NE(m, nullptr);
    // Reads the bar anew at each call, as its width changes during the test.
    auto width = [m] { return m->BonusProgressFill->sizeDelta().x; };
    // Each of the three milestones owns a third of the bar. Until the reached fighter is claimed
    // the fill stays at one third, and the five extra spins do not show.
    EXPECT_NEAR(width(), CasinoMenu::kBonusBarWidth / 3, 0.5f);  // reached but not owned fixes the bar
    EXPECT_EQ(m->SpecialRewardProgressText->text, "SPIN 0 TIMES\nTO GET HERO");
    EXPECT_TRUE(Visible(m->SpecialRewardClaimButton.get()));
    EXPECT_TRUE(m->BonusCharImage[0]->isGrey());
    EXPECT_EQ(m->BonusCharIndex[1]->text, std::to_string(p1));

    m->SpecialRewardClaimButton->Press();
    EXPECT_TRUE(gd.IsUnlockedFighter(list[0]->id));
    EXPECT_TRUE(Shown(ScreenIds::UIPopupReward));
    // After the claim the surplus counts towards the next third. With a distance of 50 spins, 5 of
    // them would fill a tenth of that third: 1/3 + 1/30. The literal 5.0f keeps the division from
    // being done in integers.
    const float part = 1.0f / 3 + (5.0f / (p1 - p0)) / 3;
    EXPECT_NEAR(width(), part * CasinoMenu::kBonusBarWidth, 0.5f);
    // Spins made beyond the first milestone are not lost: the text asks for p1 - (p0 + 5) more.
    EXPECT_EQ(m->SpecialRewardProgressText->text,
              "SPIN " + std::to_string(p1 - p0 - 5) + " TIMES\nTO GET HERO");
    EXPECT_FALSE(Visible(m->SpecialRewardClaimButton.get()));
    EXPECT_FALSE(m->BonusCharImage[0]->isGrey());
    EXPECT_TRUE(Visible(m->BonusCharClaimed[0].get()));
    CloseRewardPopups();

    // A milestone fighter owned by another road needs nothing more: the strip moves past it.
    gd.UnlockFighter(list[1]->id, FighterUnlockReason::CHEAT, "t");
    // The unlock came from outside the menu, so the strip is told to look for its next milestone
    // again.
    m->UpdateSpecialRewardProgress();
    EXPECT_EQ(CasinoMenu::NextRewardCondition(), list[2]->unlock_price);
    EXPECT_TRUE(Visible(m->SpecialRewardProgressText.get()));
    gd.UnlockFighter(list[2]->id, FighterUnlockReason::CHEAT, "t");
    m->UpdateSpecialRewardProgress();
    // With every milestone fighter owned there is no next reward: the lookup gives null and the
    // condition a fixed marker value, so callers must test for these before using them.
    EXPECT_EQ(CasinoMenu::CasinoNextSpecialReward(), nullptr);
    EXPECT_EQ(CasinoMenu::NextRewardCondition(), CasinoMenu::kNoNextReward);
    EXPECT_FALSE(Visible(m->SpecialRewardClaimButton.get()));
    EXPECT_FALSE(Visible(m->SpecialRewardProgressText.get()));
}

TEST_F(Casino, NarrowScreensMoveTheWheelTowardsTheMiddle) {
    // The two sizes have ratios of about 1.33 and 2.22. The size is set before Open(), so the menu
    // is laid out for it, and the wheel and its background must move by the same amount to stay
    // together.
    for (auto [size, x] :
         {std::pair{engine::Vec2{1024, 768}, -180.0f}, {engine::Vec2{2400, 1080}, -330.0f}}) {
        engine::Canvas::SetScreenSize(size);
        CasinoMenu* m = Open();
        ASSERT_NE(m, nullptr);
        EXPECT_FLOAT_EQ(m->CasinoCircle->anchoredPosition().x, x);
        EXPECT_FLOAT_EQ(m->BackgroundCircle->anchoredPosition().x, x);
    }
}

}  // namespace
