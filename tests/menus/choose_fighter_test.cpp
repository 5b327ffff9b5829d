/*
 * Drives the fighter selection screen through versus, story, tournament and training mode and
 * checks what a press leaves behind. Open() sets the mode and pushes a new screen; the tests then
 * press avatars and buttons and read the result from the widgets, the save data, the daily trials
 * and the fighter ids in GameManager. Those ids, the trial flag, the debug choice and the story
 * mission are static and outlive a screen, so tests set them just before the press that uses them.
 * A pointer from an earlier Open() should not be used after the next one.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "game/tournament/TournamentManager.h"
#include "menus/ChooseFighterMenu.h"
#include "menus/FighterChooseAvatar.h"
#include "menus/MenuUtil.h"
#include "menus/StoryModeMenu.h"
#include "tests/menus/MenuFixture.h"

using namespace menutest;
using Corvid::CanvasManager;
using obol::ChooseFighterMenu;
using obol::CurrencyType;
using obol::GameMode;

namespace {

constexpr int kObol = 4;  // a locked soft-currency fighter
constexpr int kRealMoney = 11;

struct ChooseFighterTest : MenuTest {
    // The mode has to be set before the push, since the screen arranges its buttons for the mode
    // it is opened in. Clearing the old screens makes a second call start afresh.
    ChooseFighterMenu* Open(GameMode mode) {
        gd.SetCurrentGameMode(mode);
        ClearScreens();
        return Push<ChooseFighterMenu>("ChooseFighter");
    }
    /// Avatars in grid order (sibling order of the grid).
    static std::vector<int> GridOrder(ChooseFighterMenu* m) {
        // Pairs sort by their first member, so putting the sibling index before the id yields the
        // ids in the order of the grid. Avatars without data take no part.
        std::vector<std::pair<int, int>> placed;
        for (auto& a : m->Fighter)
            if (a && a->FighterData)
                placed.push_back({a->transform()->GetSiblingIndex(), a->FighterData->id});
        std::sort(placed.begin(), placed.end());
        std::vector<int> ids;
        for (auto& p : placed) ids.push_back(p.second);
        return ids;
    }
    void UseTrialsUp() {
        while (obol::DailyTaskManager::I().CanFreeTry()) obol::DailyTaskManager::I().UseFreeTry();
    }
};

TEST_F(ChooseFighterTest, GridShowsOwnedFightersFirstEachInSortOrder) {
    auto* m = Open(GameMode::VERSUS);
    ASSERT_NE(m, nullptr);
    std::vector<int> order = GridOrder(m);
    // No fighter may be missing from the grid or appear in excess, otherwise the order checks
    // below could pass on a partial list.
    ASSERT_EQ(order.size(), obol::FighterTable()->records.size());
    bool seenLocked = false;
    int64_t last = INT64_MIN;
    for (int id : order) {
        bool owned = gd.IsUnlockedFighter(id);
        // Crossing from owned to locked fighters starts a new sorted run, so the last priority
        // falls back to the minimum and the first locked fighter passes against it.
        if (!owned && !seenLocked) seenLocked = true, last = INT64_MIN;
        EXPECT_FALSE(owned && seenLocked) << "owned fighter " << id << " after a locked one";
        EXPECT_GE(obol::FighterRecord(id)->SortPriority(), last) << id;
        last = obol::FighterRecord(id)->SortPriority();
    }
    // Each avatar shows one status marker: the owned one or its price type's.
    for (auto& a : m->Fighter) {
        if (!a->FighterData) continue;
        // The last marker is the one for owned fighters; those before it are indexed by price
        // type. Exactly one may be active, so the loop below also checks that the others are off.
        size_t want = gd.IsUnlockedFighter(a->FighterData->id)
                          ? a->CharacterStatus.size() - 1
                          : static_cast<size_t>(a->FighterData->price_type);
        for (size_t i = 0; i < a->CharacterStatus.size(); ++i)
            EXPECT_EQ(a->CharacterStatus[i]->activeSelf(), i == want) << a->FighterData->id;
    }
    // An unlock re-sorts: the fighter joins the owned ones and Fight shows.
    m->OnAvatarPressed(kObol);
    EXPECT_FALSE(Visible(m->FightButton.get()));
    // The screen stays open during the unlock and m is used again, so the grid and the buttons
    // must follow the change without a new push.
    gd.UnlockFighter(kObol, obol::FighterUnlockReason::OBOL, "test");
    order = GridOrder(m);
    // Everything in front of the newly unlocked fighter has to be owned; a single locked one there
    // would mean that the grid was not sorted again.
    auto pos = std::find(order.begin(), order.end(), kObol) - order.begin();
    for (long i = 0; i < pos; ++i) EXPECT_TRUE(gd.IsUnlockedFighter(order[static_cast<size_t>(i)]));
    EXPECT_TRUE(Visible(m->FightButton.get()));
    EXPECT_FALSE(Visible(m->BuyButton[0].get()));
}

TEST_F(ChooseFighterTest, FirstLaunchFocusesTheFirstOwnedFighter) {
    auto* m = Open(GameMode::VERSUS);
    int first = gd.GetUnlockedFighters().front();
    EXPECT_EQ(m->SelectedId(), first);
    auto* a = m->AvatarOf(first);
    EXPECT_FLOAT_EQ(a->transform()->localScale().x, obol::FighterChooseAvatar::kFocusScale);
    EXPECT_EQ(a->AvatarBorder->color, m->BorderSelectedColor);
    EXPECT_EQ(m->NameText[0]->text, obol::FighterRecord(first)->name);
    EXPECT_EQ(m->FightButtonText->text, "FIGHT");
    int scaled = 0;
    // Adds 1 for each enlarged avatar. The total must be one, so the focus is not left on a second
    // avatar.
    for (auto& x : m->Fighter) scaled += x->transform()->localScale().x > 1.0f;
    EXPECT_EQ(scaled, 1);
    Sounds();
    m->OnAvatarPressed(kObol);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"choose"});
    EXPECT_FLOAT_EQ(a->transform()->localScale().x, 1.0f);
}

TEST_F(ChooseFighterTest, StatFillsAndNumbers) {
    // The fill runs from 0.1 at the minimum to 1.0 at minimum plus delta, so 125 gives 0.1 + 0.9 x
    // 25 / 50 = 0.55. A value below the minimum gives 0 and one above the range stays at 1. A
    // delta of 0 gives a full bar, with no division by zero.
    struct Case {
        int value, min, delta;
        float fill;
    } cases[] = {{100, 100, 50, 0.1f}, {150, 100, 50, 1.0f}, {125, 100, 50, 0.55f},
                 {90, 100, 50, 0.0f},  {300, 100, 50, 1.0f}, {100, 100, 0, 1.0f}};
    for (auto& c : cases)
        EXPECT_NEAR(ChooseFighterMenu::StatFill(c.value, c.min, c.delta), c.fill, 1e-5) << c.value;
    auto* m = Open(GameMode::VERSUS);
    const auto* r = obol::FighterRecord(m->SelectedId());
    EXPECT_EQ(m->StateHpText->text, std::to_string(r->ConfigHp()));
    EXPECT_EQ(m->StateDmgText->text, std::to_string(r->ConfigDmg()));
    EXPECT_EQ(m->StateKiText->text, std::to_string(r->ConfigKi()));
    EXPECT_NEAR(
        m->StatHpBar->fillAmount(),
        ChooseFighterMenu::StatFill(r->ConfigHp(), obol::ConfigFighter::MinHp, obol::ConfigFighter::DeltaHp),
        1e-6);
}

TEST_F(ChooseFighterTest, LockedFighterShowsBuyRowAndTrialWhileTrialsLast) {
    auto* m = Open(GameMode::VERSUS);
    m->OnAvatarPressed(kObol);
    EXPECT_FALSE(Visible(m->FightButton.get()));
    EXPECT_TRUE(Visible(m->FreeTry_FightButton.get()));
    // Only the button of the fighter's own price type may show; 0 is the soft currency.
    for (size_t t = 0; t < m->BuyButton.size(); ++t) EXPECT_EQ(Visible(m->BuyButton[t].get()), t == 0) << t;
    EXPECT_EQ(m->PriceText[0]->text, "x" + std::to_string(obol::FighterRecord(kObol)->unlock_price));
    auto* a = m->AvatarOf(kObol);
    EXPECT_TRUE(Visible(a->TrialImage.get()));
    EXPECT_EQ(a->AvatarBorder->color, m->BorderSelectedColor);
    EXPECT_NE(m->AvatarOf(kRealMoney), nullptr);

    // No trial left: no trial button or markers, locked borders, and the countdown on owned fighters.
    UseTrialsUp();
    // Opened again so that the markers and borders are built with no trial left.
    m = Open(GameMode::VERSUS);
    m->OnAvatarPressed(kObol);
    EXPECT_FALSE(Visible(m->FreeTry_FightButton.get()));
    for (auto& x : m->Fighter)
        if (x->FighterData && !gd.IsUnlockedFighter(x->FighterData->id)) {
            EXPECT_FALSE(Visible(x->TrialImage.get()));
            // The chosen fighter is left out: it carries the selected border, which takes
            // precedence over the locked one.
            if (x->FighterData->id != kObol) {
                EXPECT_EQ(x->AvatarBorder->color, m->BorderLockedColor);
            }
        }
    m->OnAvatarPressed(0);
    EXPECT_TRUE(Visible(m->TrialCooldownText.get()));
    h.Step(46);
    std::string want =
        ChooseFighterMenu::TrialCooldownLabel(obol::DailyTaskManager::I().NextResetRemainSeconds());
    // The remaining time may move on between drawing the label and computing the expected text, so
    // the digits are not compared, just the fixed 12 characters in front and the total length.
    EXPECT_EQ(m->TrialCooldownText->text.substr(0, 12), "Next Trial: ");
    EXPECT_EQ(m->TrialCooldownText->text.size(), want.size());
}

TEST_F(ChooseFighterTest, TrialCooldownTextFormat) {
    // Parts of a second are rounded up, so 59.2 s reads as a full minute. 3661 s is one hour, one
    // minute and one second, which checks each field on its own.
    struct Case {
        double seconds;
        const char* text;
    } cases[] = {{0, "Next Trial: 00:00:00"},
                 {59.2, "Next Trial: 00:01:00"},
                 {3661, "Next Trial: 01:01:01"},
                 {86399, "Next Trial: 23:59:59"}};
    for (auto& c : cases) EXPECT_EQ(ChooseFighterMenu::TrialCooldownLabel(c.seconds), c.text);
}

TEST_F(ChooseFighterTest, TournamentAndTrainingOfferNoTrialNorBoosters) {
    for (GameMode mode : {GameMode::TOURNAMENT, GameMode::TRAINING}) {
        auto* m = Open(mode);
        // No trial has been used in this test, so it is the mode alone that rules it out.
        EXPECT_FALSE(m->FreeTryAvailable());
        m->OnAvatarPressed(kObol);
        EXPECT_FALSE(Visible(m->FreeTry_FightButton.get()));
        EXPECT_FALSE(Visible(m->AvatarOf(kObol)->TrialImage.get()));
        // Goes up two levels from the button to the container, because the booster area is hidden
        // as a whole and the button itself may still be active.
        EXPECT_FALSE(m->BoosterUseButton[0]->transform()->parent()->parent()->gameObject()->activeSelf());
        m->OnAvatarPressed(0);
        EXPECT_EQ(m->FightButtonText->text, mode == GameMode::TOURNAMENT ? "NEXT" : "FIGHT");
    }
}

TEST_F(ChooseFighterTest, TrialVideoStartsTheFightWithTheLockedFighter) {
    auto* m = Open(GameMode::VERSUS);
    m->OnAvatarPressed(kObol);
    VideoReady(false);
    m->FreeTry_FightButton->Press();
    EXPECT_TRUE(NoRewardAdsShown());
    EXPECT_FALSE(ChooseFighterMenu::FreeTryAdsActivated);
    CanvasManager::PopAllLayer(Corvid::eUILayer::Popup);
    VideoReady(true);
    // Drops the events of the refused attempt, so the request checked below comes from the second
    // press.
    h.log().Clear();
    m->FreeTry_FightButton->Press();
    EXPECT_EQ(Param("ADS_REWARD_REQUEST", "location"), "ChooseFighter");
    // Read while the video is still running. The trial is spent when the fight goes ahead, so the
    // count must rise by one only after this point.
    const int trials = obol::DailyTaskManager::I().Record().FreeTryUsed;
    FinishVideo(true);
    // The fight went on to the VS screen, which used the trial the video unlocked.
    EXPECT_TRUE(Shown("PreBattle"));
    // The video sets the flag and the VS screen consumes it. Left on, it would let a later trial
    // start without a video.
    EXPECT_FALSE(ChooseFighterMenu::FreeTryAdsActivated);
    EXPECT_EQ(obol::DailyTaskManager::I().Record().FreeTryUsed, trials + 1);
    EXPECT_EQ(obol::GameManager::P1FighterID[0], kObol);
    EXPECT_EQ(Param("ADS_REWARD_IMPRESSION", "type"), "trial_" + std::to_string(kObol));
    EXPECT_NE(obol::FighterRecord(obol::GameManager::P2FighterID[0]), nullptr) << "the opponent is drawn";
}

TEST_F(ChooseFighterTest, BoosterTexts) {
    auto* m = Open(GameMode::VERSUS);
    size_t hp = static_cast<size_t>(obol::BoosterType::HP);
    // This screen writes the count without a space after the colon, unlike the booster popup.
    EXPECT_EQ(m->BoosterRemainText[hp]->text, "Remain:0");
    EXPECT_EQ(m->BoosterButtonText[hp]->text, "Watch Ads For Free Booster");
    VideoReady(true);
    m->BoosterUseButton[hp]->Press();
    EXPECT_EQ(Param("ADS_REWARD_REQUEST", "location"), "ChooseFighter_Booster");
    FinishVideo(true);
    EXPECT_EQ(Param("ADS_REWARD_IMPRESSION", "type"), "booster_HP");
    // Three boosters from the video less the one enabled at once leave 2.
    EXPECT_EQ(m->BoosterRemainText[hp]->text, "Remain:2");
    EXPECT_EQ(m->BoosterButtonText[hp]->text, "Enabled");
    EXPECT_FALSE(m->BoosterUseButton[hp]->interactable);
    EXPECT_TRUE(m->BoosterUseButton[hp]->gameObject()->GetComponent<engine::Image>()->isGrey());

    size_t ki = static_cast<size_t>(obol::BoosterType::KI);
    // With stock at hand no video is needed: one of the two is spent and 1 remains.
    gd.GainBooster(obol::BoosterType::KI, 2);
    m = Open(GameMode::VERSUS);
    EXPECT_EQ(m->BoosterButtonText[ki]->text, "Use");
    m->BoosterUseButton[ki]->Press();
    EXPECT_EQ(m->BoosterRemainText[ki]->text, "Remain:1");
    EXPECT_EQ(m->BoosterButtonText[ki]->text, "Enabled");
}

TEST_F(ChooseFighterTest, OpponentRule) {
    int last = obol::FighterTable()->records.back().id;
    // The cases below depend on 19 being the last id of the table, so a longer table stops the
    // test here instead of failing in a confusing way.
    ASSERT_EQ(last, 19);
    struct Case {
        int player, draw, opponent;  // -1: any other fighter of the table
    } cases[] = {{3, 3, 4}, {10, 10, 9}, {18, 18, 17}, {5, 5, 6},  {6, 6, 5},
                 {0, 0, 1}, {3, 7, 7},   {19, 19, -1}, {4, 25, -1}};
    // A draw that differs from the player and is in the table is taken as it is: 3 against 7 gives
    // 7. A draw equal to the player moves to a neighbour, up for 5 and below, down from 6 to 18.
    // For player 19 drawing 19, or a draw of 25 outside the table, any other fighter will do; that
    // result may be random, so each case is tried 20 times.
    for (auto& c : cases)
        for (int trial = 0; trial < 20; ++trial) {
            int o = ChooseFighterMenu::PickOpponent(c.player, c.draw);
            if (c.opponent >= 0) {
                EXPECT_EQ(o, c.opponent) << c.player;
            } else {
                EXPECT_NE(obol::FighterRecord(o), nullptr) << c.player;
                EXPECT_NE(o, c.player);
            }
        }
}

TEST_F(ChooseFighterTest, FightPerMode) {
    // Versus: a table fighter other than the player's; the screen stays under the VS screen.
    auto* m = Open(GameMode::VERSUS);
    h.log().Clear();
    Sounds();
    m->FightButton->Press();
    EXPECT_EQ(Sounds().front(), "click");
    EXPECT_EQ(obol::GameManager::P1FighterID[0], m->SelectedId());
    EXPECT_NE(obol::FighterRecord(obol::GameManager::P2FighterID[0]), nullptr);
    EXPECT_TRUE(Shown("ChooseFighter")) << "it stays under the VS screen";

    // The debug choice is taken once.
    ChooseFighterMenu::sSelectCharacters = std::vector<int>{7};
    m->FightButton->Press();
    // The debug choice overrides the draw. It is emptied once used, so the fight after it draws an
    // opponent again.
    EXPECT_EQ(obol::GameManager::P2FighterID[0], 7);
    EXPECT_FALSE(ChooseFighterMenu::sSelectCharacters.has_value());

    // Story: the mission's opponent, even the player's own fighter; refused without a mission.
    m = Open(GameMode::STORY);
    obol::StoryModeMenu::CurrentMission.reset();
    // No fighter has the id -1, so finding it unchanged after the press proves that the refused
    // fight wrote nothing.
    obol::GameManager::P2FighterID[0] = -1;
    h.log().Clear();
    m->FightButton->Press();
    EXPECT_EQ(h.log().Count("story fight without a current mission"), 1);
    EXPECT_EQ(obol::GameManager::P2FighterID[0], -1);
    obol::StoryModeMission mission;
    // Uses the player's own fighter on purpose: the versus rule would replace it, while a story
    // mission must be kept as given.
    mission.CharacterIds = {m->SelectedId()};
    obol::StoryModeMenu::SetNextMission(mission);
    m->FightButton->Press();
    EXPECT_EQ(obol::GameManager::P2FighterID[0], m->SelectedId());

    // Tournament: entered with the player's fighter, then the ladder; the screen closes.
    m = Open(GameMode::TOURNAMENT);
    h.log().Clear();
    m->FightButton->Press();
    EXPECT_TRUE(obol::TournamentManager::I().IsInTournament());
    EXPECT_TRUE(Shown("TournamentMenu") || h.log().Contains("'TournamentMenu'"));
    // The selection screen closes exactly when the ladder is really shown, so the player is not
    // left without a screen.
    EXPECT_EQ(Shown("ChooseFighter"), !Shown("TournamentMenu"));
}

TEST_F(ChooseFighterTest, BackGoesToTheModeScreenOrTheStoryMap) {
    // The same back action leads to different screens: the story map in story mode and the mode
    // menu in versus. In both cases the selection screen itself must be gone.
    for (GameMode mode : {GameMode::VERSUS, GameMode::STORY}) {
        auto* m = Open(mode);
        Sounds();
        m->HandleSafeChoice();
        EXPECT_EQ(Sounds().front(), "back");
        EXPECT_TRUE(Shown(mode == GameMode::STORY ? "StoryModeMenu" : "GameModeMenu"));
        EXPECT_FALSE(Shown("ChooseFighter"));
    }
}

}  // namespace
