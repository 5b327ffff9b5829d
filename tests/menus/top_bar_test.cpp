/*
 * Checks the main menu's currency bar and two notification badges against live game state. Each
 * test changes a currency, a timer or a mission and reads the widgets back, which covers the path
 * from game data through change events or periodic checks to the screen. SetUp finds the bar
 * inside the shown main menu; tests use that instance or build bare objects of their own. Widgets
 * driven by events are read straight after the change, while the timer badge first needs just over
 * two seconds of frames.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/config/ConfigDataManager.h"
#include "menus/DailyTaskNotification.h"
#include "menus/FreeMoneyNotification.h"
#include "menus/MainMenu.h"
#include "menus/TopBar.h"
#include "tests/menus/MenuFixture.h"

using namespace menutest;
using Corvid::CanvasManager;

namespace {

struct TopBarTest : MenuTest {
    obol::MainMenu* menu = nullptr;
    obol::TopBar* bar = nullptr;
    void SetUp() override {
        MenuTest::SetUp();
        // The cast gives null both when the menu is not on screen and when the screen has another
        // type, so the assert below covers both.
        menu = dynamic_cast<obol::MainMenu*>(CanvasManager::IsSpecificUIShown("MainMenu"));
        ASSERT_NE(menu, nullptr);
        bar = menu->gameObject()->GetComponentInChildren<obol::TopBar>();
        ASSERT_NE(bar, nullptr);
    }
};

TEST_F(TopBarTest, LabelsFollowSpendsAndGrantsWhileShown) {
    gd.AddSoftCurrency(500);
    gd.AddHardCurrency(7);
    // Both strings are snapshots: the checks further down compare against the amounts held at this
    // point, not the current ones.
    std::string soft = std::to_string(gd.GetSoftCurrency()), hard = std::to_string(gd.GetHardCurrency());
    EXPECT_EQ(bar->SoftCurrencyText->text, soft);
    EXPECT_EQ(bar->HardCurrencyText->text, hard);
    ASSERT_TRUE(gd.UseSoftCurrency(120, "test"));
    EXPECT_EQ(bar->SoftCurrencyText->text, std::to_string(gd.GetSoftCurrency()));
    EXPECT_EQ(bar->HardCurrencyText->text, hard) << "a soft-currency change leaves the diamonds";
    gd.AddSoftCurrency(1234567);
    EXPECT_EQ(bar->SoftCurrencyText->text, std::to_string(gd.GetSoftCurrency()))
        << "plain digits, no separators";

    // Hidden: changes are ignored, and caught up on the next show.
    menu->Pop();
    // The snapshot predates this grant, so equality below means the three new diamonds were not
    // drawn. The bar is not looked up again after Pop or Push, so the test relies on the menu
    // object being kept and shown again.
    gd.AddHardCurrency(3);
    EXPECT_EQ(bar->HardCurrencyText->text, hard);
    Push<obol::MainMenu>("MainMenu");
    EXPECT_EQ(bar->HardCurrencyText->text, std::to_string(gd.GetHardCurrency()));
}

TEST_F(TopBarTest, PlusButtonsOpenTheCurrencyShopsAndAMissingButtonIsSkipped) {
    h.log().Clear();
    ASSERT_TRUE(bar->BuySoftCurrencyButton);
    EXPECT_TRUE(bar->BuySoftCurrencyButton->Press());
    // Either outcome counts: the popup is on screen, or the log mentions its quoted name.
    EXPECT_TRUE(Shown("Popup/GoldIAPPopup") || h.log().Contains("'Popup/GoldIAPPopup'"));
    EXPECT_TRUE(bar->BuyHardCurrencyButton->Press());
    EXPECT_TRUE(Shown("Popup/DiamondIAPPopup") || h.log().Contains("'Popup/DiamondIAPPopup'"));
    EXPECT_TRUE(Sounds().empty());

    // A bar without buttons shows the amounts and wires nothing.
    auto* go = engine::GameObject::Create("Bare");
    auto* label = go->AddComponent<engine::Text>();
    auto* bare = go->AddComponent<obol::TopBar>();
    bare->SoftCurrencyText = engine::Ref<engine::Text>(label);
    // Only the soft-currency label is assigned; the other label and both buttons stay unset.
    bare->UpdateSoftCurrency();
    EXPECT_EQ(label->text, std::to_string(gd.GetSoftCurrency()));
}

TEST_F(TopBarTest, SubscriptionsEndWithTheComponent) {
    // Counts are taken first and compared relatively, because the main menu's own widgets may
    // already be subscribed.
    size_t soft = obol::GameData::EventOnSoftCurrencyChanged.Count();
    size_t missions = obol::DailyTaskManager::EventOnDailyMissionUpdated.Count();
    auto* go = engine::GameObject::Create("Bar");
    go->AddComponent<engine::Text>();
    go->AddComponent<obol::TopBar>();
    auto* badgeGo = engine::GameObject::Create("Badge");
    badgeGo->AddComponent<obol::DailyTaskNotification>();
    EXPECT_EQ(obol::GameData::EventOnSoftCurrencyChanged.Count(), soft + 1);
    EXPECT_EQ(obol::DailyTaskManager::EventOnDailyMissionUpdated.Count(), missions + 1);
    // A badge that dropped its subscription when hidden could not hear the event that has to show
    // it again.
    badgeGo->SetActive(false);
    EXPECT_EQ(obol::DailyTaskManager::EventOnDailyMissionUpdated.Count(), missions + 1)
        << "kept while hidden";
    engine::GameObject::Destroy(go);
    engine::GameObject::Destroy(badgeGo);
    // Destroy is followed by one frame, so the subscriptions have to be gone by the end of it, not
    // at the call.
    h.Step(1);
    EXPECT_EQ(obol::GameData::EventOnSoftCurrencyChanged.Count(), soft);
    EXPECT_EQ(obol::DailyTaskManager::EventOnDailyMissionUpdated.Count(), missions);
}

TEST_F(TopBarTest, FreeMoneyBadgeFollowsBothTimersWithinTwoSeconds) {
    auto* badge = menu->gameObject()->GetComponentInChildren<obol::FreeMoneyNotification>();
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->badgeShown()) << "a new player's gifts are due";
    gd.UseFreeObol(36000);
    h.Step(testsupport::FramesFor(2.1));
    EXPECT_TRUE(badge->badgeShown()) << "free diamonds are still due";
    gd.UseFreeDiamond(36000);
    h.Step(testsupport::FramesFor(2.1));
    EXPECT_FALSE(badge->badgeShown());
    EXPECT_TRUE(badge->gameObject()->activeSelf()) << "only the image is switched";
    // The device clock moves past the coin timer: shown at the next test.
    auto later = Corvid::Utility::GetCurrentTime().AddSeconds(36001);
    // The captured instant is fixed, so the clock stands still at one second past a full
    // 36000-second wait.
    Corvid::Utility::SetClockForTests([later] { return later; });
    h.Step(testsupport::FramesFor(2.1));
    EXPECT_TRUE(badge->badgeShown());
    // The clock override is global, so it is removed before other tests run.
    Corvid::Utility::SetClockForTests(nullptr);
}

TEST_F(TopBarTest, MissionBadgeShowsWhileAMissionCanBeClaimed) {
    // The argument true makes the search include inactive objects; the badge's object starts out
    // inactive.
    auto* badge = menu->gameObject()->GetComponentInChildren<obol::DailyTaskNotification>(true);
    ASSERT_NE(badge, nullptr);
    EXPECT_FALSE(badge->gameObject()->activeSelf());
    const auto& missions = obol::ConfigDataManager::configDailyMission->records;
    ASSERT_FALSE(missions.empty());
    obol::DailyTaskManager::I().UpdateMissionProgress(missions[0].id, missions[0].target);
    EXPECT_TRUE(badge->gameObject()->activeSelf()) << "the event reaches the hidden badge";
    ASSERT_TRUE(obol::DailyTaskManager::I().ClaimMisson(missions[0].id));
    // Claiming one mission may leave another claimable, so the expected state is worked out from
    // the whole list.
    bool anyClaimable = false;
    for (const auto& m : missions) anyClaimable |= obol::DailyTaskManager::I().CanClaimMission(m.id);
    EXPECT_EQ(badge->gameObject()->activeSelf(), anyClaimable);
}

}  // namespace
