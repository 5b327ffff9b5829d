/*
 * Runs the message, fighter, advert, reward and policy popups inside the booted game, opening them
 * through CanvasManager as the menus do. The fixture waits for the main menu and clears the popup
 * layer, then each test pushes a popup with a parameter struct, presses its buttons or the back
 * key and checks counters, visibility, sounds and log lines. Closed popups go to a cache and may
 * come back on a later push, so whether one is open is read from the canvas layers and not from
 * its pointer. Sounds and log lines add up, so tests drain the sounds before the action they
 * measure.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/CanvasManager.h"
#include "game/config/ConfigDataManager.h"
#include "game/config/ScreenIds.h"
#include "game/config/ScreenParams.h"
#include "menus/AdsMessagePopup.h"
#include "menus/FighterMessagePopup.h"
#include "menus/MessagePopup.h"
#include "menus/PolicyPopup.h"
#include "menus/RewardPopup.h"
#include "tests/support/GameBoot.h"

using namespace testsupport;
using Corvid::CanvasManager;
using Corvid::UIParams;
using obol::AdsMessagePopupParams;
using obol::MessagePopupParams;
using obol::RewardPopupParams;
using obol::ScreenIds;

namespace {

// Makes an action that counts its runs. It holds a reference, so copies share one counter, and n
// must outlive every popup that could still run the action.
std::function<void()> Count(int& n) {
    return [&n] { ++n; };
}

// Boots the real game for each test and offers helpers that push popups and look at their state.
struct PopupTest : ::testing::Test {
    Harness h;
    void SetUp() override {
        ASSERT_TRUE(BootGame(h));
        // Let start-up settle (main menu, first-launch popups) so it cannot close the popups under test.
        ASSERT_TRUE(h.StepUntil(
            [] { return CanvasManager::IsSpecificUIShown(ScreenIds::UIMenuMain) != nullptr; }, 60));
        h.Step(3);
        ASSERT_TRUE(StayOnTheMenus(h));
        // Each test starts with an empty popup layer.
        CanvasManager::PopAllLayer(Corvid::eUILayer::Popup);
    }
    // The game keeps process-wide state, which would otherwise leak into the next test.
    void TearDown() override { ResetGameProcessState(); }
    // Looks for the screen in every layer. The pointer is only compared and never followed, so
    // asking about a popup that has just closed is fine.
    static bool Open(const Corvid::BaseUIMenu* m) {
        for (int l = 0; l < Corvid::kUILayerCount; ++l)
            for (auto* s : CanvasManager::OpenedScreens(static_cast<Corvid::eUILayer>(l)))
                if (s == m) return true;
        return false;
    }
    // A null component counts as hidden, and so does an active one under an inactive parent.
    static bool Visible(engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
    /// Interface sounds started since the last call ("click", "back", ...).
    std::vector<std::string> Sounds() { return TakeMenuSounds(); }
    // Opens a screen and casts it to the expected type; the result is null when the push fails or
    // the screen is of another type. It uses EXPECT because gtest's ASSERT macros cannot stand in
    // a function that returns a value, so callers that cannot go on check the pointer themselves.
    template <typename T>
    T* Push(const char* id, const UIParams& p) {
        auto* m = dynamic_cast<T*>(CanvasManager::Push(id, p));
        EXPECT_NE(m, nullptr) << id;
        return m;
    }
};

TEST_F(PopupTest, MessagePopupOneAndTwoButtonForms) {
    int no = 0, yes = 0;
    // The one-button form: only OK; OK and the back key run the action and close.
    auto* m = Push<obol::MessagePopup>(ScreenIds::UIPopupMessage,
                                       MessagePopupParams::Ok("Notice", "Hello", Count(no)));
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(Visible(m->ButtonOk.get()));
    EXPECT_FALSE(Visible(m->ButtonNo.get()));
    EXPECT_FALSE(Visible(m->ButtonYes.get()));
    EXPECT_EQ(m->ContentText->text, "Hello");
    // Throws away the sounds made so far, so the next call returns only what the back key causes.
    Sounds();
    m->HandleSafeChoice();
    EXPECT_EQ(no, 1);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"back"});
    EXPECT_FALSE(Open(m));

    // The two-button form with an empty No and a Yes action: No only closes; Yes runs and closes.
    m = Push<obol::MessagePopup>(ScreenIds::UIPopupMessage,
                                 MessagePopupParams::YesNo("Quit Game", "?", {}, Count(yes)));
    EXPECT_FALSE(Visible(m->ButtonOk.get()));
    EXPECT_TRUE(Visible(m->ButtonNo.get()));
    EXPECT_TRUE(Visible(m->ButtonYes.get()));
    // No was given an empty std::function, and calling one throws, so the popup has to test it
    // before running it.
    EXPECT_TRUE(m->ButtonNo->Press());
    EXPECT_EQ(yes, 0);
    EXPECT_FALSE(Open(m));
    // No has closed the popup, so it is pushed again to try Yes.
    m = Push<obol::MessagePopup>(ScreenIds::UIPopupMessage,
                                 MessagePopupParams::YesNo("Quit Game", "?", {}, Count(yes)));
    // Drops the sound of the No press above.
    Sounds();
    EXPECT_TRUE(m->ButtonYes->Press());
    EXPECT_EQ(Sounds(), std::vector<std::string>{"click"});
    EXPECT_EQ(yes, 1);
    EXPECT_FALSE(Open(m));

    // A Yes action given to the one-button form is never run: only OK shows.
    MessagePopupParams okOnly = MessagePopupParams::Ok("T", "x");
    okOnly.onYes = Count(yes);
    m = Push<obol::MessagePopup>(ScreenIds::UIPopupMessage, okOnly);
    EXPECT_FALSE(Visible(m->ButtonYes.get()));
    EXPECT_TRUE(m->ButtonOk->Press());
    EXPECT_FALSE(Open(m));
    // This form was made without an OK action, so both counters still stand at 1 from the earlier
    // popups.
    EXPECT_EQ(no, 1);
    EXPECT_EQ(yes, 1);
}

TEST_F(PopupTest, PushWithoutOrWithForeignParamsIsLoggedAndShowsTheDefaults) {
    // No parameters: one plain line, and the popup shows its one-button form with empty texts.
    auto* m = Push<obol::MessagePopup>(ScreenIds::UIPopupMessage, {});
    // The tests of this line are by count, so the totals below build on each other: 1 here, 2
    // after the next push.
    EXPECT_EQ(h.log().Count("[MessagePopup] Not enough params"), 1);
    ASSERT_TRUE(Open(m));
    EXPECT_TRUE(Visible(m->ButtonOk.get()));
    EXPECT_EQ(m->ContentText->text, "");
    // Closed before the next push, which may then reuse this same instance.
    m->Pop();
    // Parameters of another screen: an error naming the type, then the same defaults.
    m = Push<obol::MessagePopup>(ScreenIds::UIPopupMessage, RewardPopupParams{obol::RewardType::OBOL, 5, {}});
    EXPECT_TRUE(h.log().Contains(
        "[MessagePopup] was pushed with parameters of another type (obol::RewardPopupParams)"));
    // Foreign parameters log two lines: the error with the type name and the plain one a push
    // without parameters gives.
    EXPECT_EQ(h.log().Count("[MessagePopup] Not enough params"), 2);
    EXPECT_TRUE(Visible(m->ButtonOk.get()));
    // The fighter popup takes the message popup's parameters.
    auto* f = Push<obol::FighterMessagePopup>(ScreenIds::UIPopupFighterMessage,
                                              MessagePopupParams::YesNo("Hero", "x", {}, {}));
    EXPECT_TRUE(Visible(f->ButtonYes.get()));
    // Searched without the popup's name, the total is still 2, so the fighter popup did not
    // complain under its own name either.
    EXPECT_EQ(h.log().Count("Not enough params"), 2);
}

// The title row is hidden up to a length of 1: "A" is treated like an empty title, while "ADS"
// with three characters shows.
TEST_F(PopupTest, TitleRowShowsOnlyForTitlesLongerThanOneCharacter) {
    struct Case {
        const char* title;
        bool shown;
    } cases[] = {{"", false}, {"A", false}, {"ADS", true}, {"No Reward Ads", true}};
    for (auto& c : cases) {
        auto* m = Push<obol::MessagePopup>(ScreenIds::UIPopupMessage, MessagePopupParams::Ok(c.title, "x"));
        ASSERT_NE(m, nullptr);
        // The flag is read on the title's parent, the row, because the whole row is switched and
        // not just the text.
        EXPECT_EQ(m->PopupTitleText->transform()->parent()->gameObject()->activeSelf(), c.shown) << c.title;
        m->Pop();
    }
}

TEST_F(PopupTest, PopupsAreCachedAndTwoPushesGiveTwoCopies) {
    int a = 0, b = 0;
    auto* first =
        Push<obol::MessagePopup>(ScreenIds::UIPopupMessage, MessagePopupParams::Ok("One", "1", Count(a)));
    // The first popup is still open, so the cache cannot hand it out and a second copy has to be
    // made.
    auto* second =
        Push<obol::MessagePopup>(ScreenIds::UIPopupMessage, MessagePopupParams::Ok("Two", "2", Count(b)));
    EXPECT_NE(first, second);
    // Each copy keeps its own action: closing the second raises b and leaves a at 0.
    second->HandleSafeChoice();
    EXPECT_EQ(b, 1);
    EXPECT_EQ(a, 0);
    first->HandleSafeChoice();
    EXPECT_EQ(a, 1);
    // Both copies are closed by now; which of them comes back is left open.
    auto* again = Push<obol::MessagePopup>(ScreenIds::UIPopupMessage, MessagePopupParams::Ok("Three", "3"));
    EXPECT_TRUE(again == first || again == second);  // reused from the cache
}

TEST_F(PopupTest, FighterPortraitOnlyAfterSetCharacterWithAKnownId) {
    auto* m = Push<obol::FighterMessagePopup>(ScreenIds::UIPopupFighterMessage,
                                              MessagePopupParams::Ok("Hero", "x"));
    ASSERT_NE(m, nullptr);
    EXPECT_FALSE(Visible(m->CharacterIcon.get()));
    // An id without a fighter record leaves the portrait hidden instead of showing an empty
    // picture.
    m->SetCharacter(9999);
    EXPECT_FALSE(Visible(m->CharacterIcon.get()));
    m->SetCharacter(16);
    EXPECT_TRUE(Visible(m->CharacterIcon.get()));
    // The portrait is the full avatar from the fighter table.
    EXPECT_EQ(m->CharacterIcon->sprite, obol::ConfigDataManager::configFighter->GetRecord(16)->avatar_full);
}

TEST_F(PopupTest, AdsMessagePopupRewardRow) {
    int no = 0, yes = 0;
    auto* m = Push<obol::AdsMessagePopup>(ScreenIds::UIPopupAdsMessage,
                                          AdsMessagePopupParams{"Free", "Watch?", Count(no), Count(yes)});
    ASSERT_NE(m, nullptr);
    EXPECT_FALSE(m->rewardRowShown());
    // For a CHARACTER reward the second argument is the fighter's id, not an amount, and the
    // picture is slot 2 of AdsRewardImage.
    m->SetReward(obol::RewardType::CHARACTER, 3);
    EXPECT_TRUE(m->rewardRowShown());
    EXPECT_TRUE(Visible(m->AdsRewardImage[2].get()));
    EXPECT_FALSE(Visible(m->AdsRewardImage[0].get()));
    EXPECT_EQ(m->AdsRewardImage[2]->sprite,
              obol::ConfigDataManager::configFighter->GetRecord(3)->avatar_full);
    // An unsupported type hides the row again, so the fighter picture set before does not remain
    // as a false promise.
    m->SetReward(obol::RewardType::CUSTOM, 1);
    EXPECT_FALSE(m->rewardRowShown());
    EXPECT_TRUE(h.log().Contains("Not support"));
    m->HandleSafeChoice();  // the back key presses No
    EXPECT_EQ(no, 1);
    EXPECT_EQ(yes, 0);
    m = Push<obol::AdsMessagePopup>(ScreenIds::UIPopupAdsMessage, {});
    EXPECT_TRUE(h.log().Contains("[AdsMessagePopup] Not enough params"));
    // Without parameters this popup falls back to both No and Yes, unlike the message popup, which
    // shows only OK.
    EXPECT_TRUE(Visible(m->ButtonNo.get()));
    EXPECT_TRUE(Visible(m->ButtonYes.get()));
    EXPECT_FALSE(m->rewardRowShown());
}

// Both functions are static and need no booted game, so this is a plain TEST. Gold changes picture
// after 20, 80 and 250, diamonds after 10, 30 and 190: 20 gives gold 0 and 21 gives gold 1.
// Negative amounts take the lowest picture and large ones the last.
TEST(RewardPopupRules, PictureThresholdsAreInclusiveUpperBounds) {
    struct Case {
        int amount, gold, diamond;
    } cases[] = {
        {-5, 0, 0}, {0, 0, 0},  {10, 0, 0}, {11, 0, 1},  {20, 0, 1},  {21, 1, 1},  {30, 1, 1},
        {31, 1, 2}, {80, 1, 2}, {81, 2, 2}, {190, 2, 2}, {191, 2, 3}, {250, 2, 3}, {251, 3, 3},
    };
    for (auto& c : cases) {
        EXPECT_EQ(obol::RewardPopup::GoldSpriteIndex(c.amount), c.gold) << c.amount;
        EXPECT_EQ(obol::RewardPopup::DiamondSpriteIndex(c.amount), c.diamond) << c.amount;
    }
}

TEST_F(PopupTest, RewardPopupRevealsAfterTheChestAndRunsItsActionAfterClosing) {
    int closed = 0;
    auto* r = Push<obol::RewardPopup>(ScreenIds::UIPopupReward,
                                      RewardPopupParams{obol::RewardType::OBOL, 81, Count(closed)});
    ASSERT_NE(r, nullptr);
    // The one routine is the chest opening that leads to the reveal.
    EXPECT_EQ(r->RunningRoutineCount(), 1u);
    // The reveal falls between 1.5 s and 1.8 s after the push; the other reward tests step 1.8 s
    // to be past it.
    h.Step(FramesFor(1.5));
    EXPECT_FALSE(r->RewardTypeObject[0]->activeSelf());  // still opening
    h.Step(FramesFor(0.3));
    EXPECT_TRUE(r->RewardTypeObject[0]->activeSelf());
    EXPECT_EQ(r->RewardAmount[0]->text, "81");
    // 81 is the first amount above 80, so the gold picture is number 2.
    EXPECT_EQ(r->RewardImage[0]->sprite, r->GoldSprites[2]);
    Sounds();
    // Here the back key acts as the close button and gives its click, not the "back" sound of the
    // message popup.
    r->HandleSafeChoice();
    EXPECT_EQ(Sounds(), std::vector<std::string>{"click"});
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(Open(r));
}

TEST_F(PopupTest, RewardPopupClosedDuringTheChestRunsTheActionOnceAndRevealsNothing) {
    int closed = 0;
    auto* r = Push<obol::RewardPopup>(ScreenIds::UIPopupReward,
                                      RewardPopupParams{obol::RewardType::DIAMOND, 5, Count(closed)});
    // Ten frames are far short of the 1.5 s during which the chest is still opening.
    h.Step(10);
    r->CloseButton->Press();
    EXPECT_EQ(closed, 1);
    // Steps past the moment of the reveal: the closed popup must neither show its reward nor run
    // the action again.
    h.Step(FramesFor(2));
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(r->RewardTypeObject[1]->activeSelf());
}

TEST_F(PopupTest, RewardPopupFighterEffectAndUnsupportedCustom) {
    // The effect depends on the fighter's strength; find one of each kind in the table.
    int weak = -1, strong = -1;
    for (const auto& rec : obol::ConfigDataManager::configFighter->records) {
        // Widening the first term makes the whole sum long long, so large stats cannot overflow
        // int. A sum of 1199 is weak, 1200 already strong.
        long long s = static_cast<long long>(rec.ConfigHp()) + rec.ConfigDmg() + rec.ConfigKi();
        (s < 1200 ? weak : strong) = rec.id;
    }
    for (int id : {weak, strong}) {
        // A table with fighters of just one kind still tests that kind.
        if (id < 0) continue;
        auto* r = Push<obol::RewardPopup>(ScreenIds::UIPopupReward,
                                          RewardPopupParams{obol::RewardType::CHARACTER, id, {}});
        h.Step(FramesFor(1.8));
        EXPECT_NE(r->VFXHeroEffect[0]->activeSelf(), r->VFXHeroEffect[1]->activeSelf());  // exactly one
        // Effect 1 belongs to the strong fighters, effect 0 to the weak ones.
        EXPECT_EQ(r->VFXHeroEffect[1]->activeSelf(), id == strong);
        r->Pop();
    }
    int closed = 0;
    auto* r = Push<obol::RewardPopup>(ScreenIds::UIPopupReward,
                                      RewardPopupParams{obol::RewardType::CUSTOM, 1, Count(closed)});
    // An unsupported reward closes the popup by itself by the time of the reveal, and the action
    // still runs once, so a caller waiting for it is not left hanging.
    h.Step(FramesFor(1.8));
    EXPECT_TRUE(h.log().Contains("Not support reward"));
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(Open(r));
    // Without parameters: logged, and the popup shows no reward (zero soft currency).
    r = Push<obol::RewardPopup>(ScreenIds::UIPopupReward, {});
    EXPECT_TRUE(h.log().Contains("[RewardPopup] Not enough params"));
    EXPECT_EQ(r->rewardType(), obol::RewardType::OBOL);
    EXPECT_EQ(r->rewardAmount(), 0);
    // A type outside the enumeration is refused like CUSTOM.
    closed = 0;
    r = Push<obol::RewardPopup>(ScreenIds::UIPopupReward,
                                RewardPopupParams{static_cast<obol::RewardType>(9), 1, Count(closed)});
    // The bad type is logged during the push, before any frame, though the popup closes itself
    // only later.
    EXPECT_TRUE(h.log().Contains("[RewardPopup] unknown reward type 9"));
    h.Step(FramesFor(1.8));
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(Open(r));
}

TEST_F(PopupTest, PolicyPopupClosesWithOkOrBackKeyEvenWhenReopened) {
    auto* p = Push<obol::PolicyPopup>(ScreenIds::UIPopupPolicy, {});
    ASSERT_NE(p, nullptr);
    p->HandleSafeChoice();
    EXPECT_FALSE(Open(p));
    auto* again = Push<obol::PolicyPopup>(ScreenIds::UIPopupPolicy, {});
    // The second push returns the same cached object, so the OK press below shows that its button
    // still works after one close.
    EXPECT_EQ(again, p);
    EXPECT_TRUE(again->ButtonOk->Press());
    EXPECT_FALSE(Open(again));
}

}  // namespace
