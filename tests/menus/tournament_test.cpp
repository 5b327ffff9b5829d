// The tournament ladder: entrants in and out, the path and node of each round, the champion,
// the next match, Back, and ending a tournament through Quit and Claim.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "game/config/GlobalInfo.h"
#include "game/config/ScreenIds.h"
#include "game/tournament/TournamentManager.h"
#include "menus/GameModeMenu.h"
#include "menus/MenuUtil.h"
#include "menus/RewardPopup.h"
#include "menus/TournamentCharacterItem.h"
#include "menus/TournamentMenu.h"
#include "tests/menus/MenuFixture.h"

using Corvid::CanvasManager;
using obol::GlobalInfo;
using obol::ScreenIds;
using obol::TournamentCharacterItem;
using obol::TournamentManager;
using obol::TournamentMenu;

namespace {

// The tournament manager is a singleton that outlives a single test, so each test begins with
// Play, which enters a new tournament before the screen is pushed.
struct TournamentTest : menutest::MenuTest {
    TournamentManager& tm = TournamentManager::I();

    /// A new tournament for fighter `player`, then `wins` won matches and, when `lose`, a loss.
    TournamentMenu* Play(int player, int wins, bool lose) {
        // Seeding before the tournament is entered makes the random draws repeat from run to run.
        engine::Random::Seed(7);
        tm.EnterTournament({player});
        // Results are reported before the screen is pushed, so the menu has to draw an already
        // advanced ladder from the manager's state instead of following each match.
        for (int i = 0; i < wins; ++i) tm.OnMatchResult(true);
        if (lose) tm.OnMatchResult(false);
        ClearScreens();
        auto* m = Push<TournamentMenu>(ScreenIds::UIMenuTournament);
        // Reading the sounds here discards those made so far, so a test sees only what its own
        // presses play.
        Sounds();
        return m;
    }
    // In these tests status 1 is the look of a node an entrant has reached, and status 2 that of a
    // node where the entrant drawn last was beaten.
    static const std::string& Sprite(int status) { return GlobalInfo::I().TournamentNodeStatus[status]; }
    // In and Out are not opposites: an entrant with a grey avatar but full background alpha
    // satisfies neither. A half-updated item therefore fails whichever of the two is expected.
    static bool In(TournamentCharacterItem* e) {
        return !Visible(e->LostImage[0].get()) && !e->FighterAvatar[0]->isGrey() &&
               e->ItemBG->color.a == 1.0f;
    }
    static bool Out(TournamentCharacterItem* e) {
        return Visible(e->LostImage[0].get()) && e->FighterAvatar[0]->isGrey() &&
               e->AvatarBackground[0]->isGrey() && e->ItemBG->color.a == 0.5f;
    }
    /// The node that ends segment r of an entrant's path.
    static engine::Image* NodeOf(TournamentCharacterItem* e, size_t r) { return e->Path()[r].back().get(); }
    // The tests expect three sets: Back and Next while the player is still in, Quit alone after a
    // loss, and Back with Claim after a won final.
    static std::vector<bool> Buttons(TournamentMenu* m) {  // Back, Next, Claim, Quit
        return {Visible(m->BackButton.get()), Visible(m->NextButton.get()), Visible(m->ClaimButton.get()),
                Visible(m->QuitButton.get())};
    }
};

TEST_F(TournamentTest, AFreshLadderDrawsEveryEntrantInAndOnlyTheFirstNodesReached) {
    TournamentMenu* m = Play(0, 0, false);
    ASSERT_NE(m, nullptr);
    const GlobalInfo& g = GlobalInfo::I();
    ASSERT_EQ(m->FighterItems.size(), 16u);
    // Item i on the ladder shows entry i of round 0, so this list gives the expected order.
    const auto& entrants = tm.GetRoundFighters(0);
    for (size_t i = 0; i < 16; ++i) {
        TournamentCharacterItem* e = m->FighterItems[i].get();
        const obol::ConfigFighterRecord* r = obol::FighterRecord(entrants[i]);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(e->CharacterIds[0], entrants[i]);
        EXPECT_EQ(e->FighterName->text, r->name);
        EXPECT_EQ(e->FighterAvatar[0]->sprite, r->avatar);
        EXPECT_TRUE(Visible(e->FighterAvatar[0].get()));
        EXPECT_EQ(e->WinCount, 0);
        EXPECT_TRUE(In(e)) << i;
        // Four matches and the champion node on every path.
        ASSERT_EQ(e->Path().size(), 5u) << i;
        EXPECT_EQ(NodeOf(e, 0)->sprite, Sprite(1));
        // The line into the first node has the win colour before any match is played, since every
        // entrant starts there. The next segment has the lose colour, which also stands for "not
        // reached yet".
        EXPECT_EQ(e->Path()[0].front()->color, g.TournamentWinColor);
        EXPECT_EQ(e->Path()[1].front()->color, g.TournamentLoseColor);
    }
    // Entrants 2k and 2k + 1 meet at one node, and all paths end at the champion node.
    EXPECT_EQ(NodeOf(m->FighterItems[0].get(), 0), NodeOf(m->FighterItems[1].get(), 0));
    EXPECT_NE(NodeOf(m->FighterItems[1].get(), 0), NodeOf(m->FighterItems[2].get(), 0));
    // Segment r of entrant i ends at node i >> (r + 1) of that round. Entrants 0 and 15 give 0 and
    // 7, then 0 and 3, then 0 and 1, and only for r = 3 both give 0.
    EXPECT_EQ(NodeOf(m->FighterItems[0].get(), 3), NodeOf(m->FighterItems[15].get(), 3)) << "the final";
    int reached = 0;
    // The sixteen icons are 8 + 4 + 2 + 1 match nodes plus the champion node; before any result
    // only the first eight are reached.
    for (auto& icon : m->MatchStatusIcon) reached += icon->sprite == Sprite(1);
    EXPECT_EQ(reached, 8) << "only the first round's nodes";
    EXPECT_EQ(m->MatchStatusIcon.size(), 16u);
    int won = 0;
    for (auto& line : m->ProgressLine) won += line->color == g.TournamentWinColor;
    EXPECT_EQ(won, 16) << "the sixteen start lines";
    EXPECT_EQ(m->GoldCup->color, g.TournamentLoseColor);
    EXPECT_FALSE(Visible(m->ChampionBackgroundAvatar[0].get()));
    EXPECT_EQ(Buttons(m), (std::vector<bool>{true, true, false, false}));
}

TEST_F(TournamentTest, AWinMovesThePlayerOnAndGreysTheBeaten) {
    TournamentMenu* m = Play(0, 1, false);
    ASSERT_NE(m, nullptr);
    TournamentCharacterItem* player = m->FighterItems[0].get();
    EXPECT_EQ(player->WinCount, 1);
    EXPECT_TRUE(In(player));
    // Segment 1 ends at the node of the second match, which the player has reached by winning the
    // first.
    EXPECT_EQ(NodeOf(player, 1)->sprite, Sprite(1)) << "node 1 reached";
    // Entrants are drawn in slot order: a shared node keeps the later entrant's look, here the
    // beaten opponent's.
    EXPECT_EQ(NodeOf(player, 0)->sprite, Sprite(2));
    EXPECT_EQ(player->Path()[1].front()->color, GlobalInfo::I().TournamentWinColor);
    EXPECT_TRUE(Out(m->FighterItems[1].get())) << "the beaten opponent";
    // The other first-round matches are decided too: one of each pair goes on.
    const auto& round1 = tm.GetRoundFighters(1);
    // Pair 0 is the player's own match, checked above, so the loop starts at 1. Entry k of round 1
    // came out of items 2k and 2k + 1: for k = 3 that is items 6 and 7.
    for (size_t k = 1; k < 8; ++k) {
        TournamentCharacterItem* a = m->FighterItems[2 * k].get();
        TournamentCharacterItem* b = m->FighterItems[2 * k + 1].get();
        TournamentCharacterItem* winner = round1[k] == a->CharacterIds[0] ? a : b;
        TournamentCharacterItem* loser = winner == a ? b : a;
        EXPECT_EQ(winner->WinCount, 1) << k;
        EXPECT_TRUE(In(winner)) << k;
        EXPECT_TRUE(Out(loser)) << k;
        // Item b is drawn after a, so the shared node shows b's result: status 2 if a won and b is
        // out, status 1 if b won.
        EXPECT_EQ(NodeOf(a, 0)->sprite, Sprite(winner == a ? 2 : 1)) << k;
    }

    // Next: the player's entrant against the current opponent, through the booster popup.
    int opponent = (*tm.GetOpponent())[0];
    // The opponent is read before the press, so the expected value cannot be affected by what Next
    // does.
    ASSERT_TRUE(m->NextButton->Press());
    EXPECT_EQ(Sounds(), std::vector<std::string>{"click"});
    EXPECT_EQ(obol::GameManager::P1FighterID[0], 0);
    EXPECT_EQ(obol::GameManager::P2FighterID[0], opponent);
    EXPECT_TRUE(Shown(ScreenIds::UIPopupBooster));
    EXPECT_TRUE(Visible(m)) << "the ladder stays beneath the popup";
}

TEST_F(TournamentTest, ASemiFinalLossShowsTheChampionAndOnlyQuit) {
    // Two wins take the player from sixteen entrants to the last four, and the loss then falls in
    // the semi-final.
    TournamentMenu* m = Play(0, 2, true);
    ASSERT_NE(m, nullptr);
    const GlobalInfo& g = GlobalInfo::I();
    // A champion exists although the player never reached the final: the remaining matches are
    // decided without the player.
    int champion = tm.GetWinTournamentCharacter()[0];
    // Fighter 0 is the player's and has just been beaten, so the champion has to be another one.
    ASSERT_NE(champion, 0);
    EXPECT_EQ(Buttons(m), (std::vector<bool>{false, false, false, true}));
    TournamentCharacterItem* player = m->FighterItems[0].get();
    EXPECT_EQ(player->WinCount, 2);
    EXPECT_TRUE(Out(player));
    // The player sits in slot 0, so the semi-final's winner comes from a later slot and draws over
    // the shared node. After a first-round win it is the other way round, and the beaten
    // opponent's look stays.
    EXPECT_EQ(NodeOf(player, 2)->sprite, Sprite(1)) << "drawn last by the semi-final's winner";
    EXPECT_EQ(m->GoldCup->color, g.TournamentWinColor);
    EXPECT_TRUE(Visible(m->ChampionBackgroundAvatar[0].get()));
    EXPECT_EQ(m->ChampionAvatar[0]->sprite, obol::FighterRecord(champion)->avatar);
    int in = 0;
    // Fifteen of the sixteen entrants have lost by now, so exactly one may still be drawn at full
    // strength.
    for (auto& e : m->FighterItems) in += In(e.get());
    EXPECT_EQ(in, 1) << "only the champion";

    // The back key presses Quit: nothing granted, the tournament ends, mode selection at once.
    int obols = gd.GetSoftCurrency();
    // HandleSafeChoice acts through a visible button: Quit in this state, Claim after a won final.
    m->HandleSafeChoice();
    EXPECT_EQ(Sounds(), std::vector<std::string>{"choose"});
    EXPECT_FALSE(tm.IsInTournament());
    EXPECT_EQ(gd.GetSoftCurrency(), obols);
    EXPECT_FALSE(Shown(ScreenIds::UIPopupReward));
    // No frame is stepped after the press, so the change of screen has to be complete when
    // HandleSafeChoice returns.
    EXPECT_TRUE(Shown(ScreenIds::UIMenuGameMode));
    EXPECT_FALSE(Shown(ScreenIds::UIMenuTournament));
}

TEST_F(TournamentTest, AWonFinalIsClaimedOnceAfterBackKeptIt) {
    // Four wins are the whole way through sixteen entrants: 16, 8, 4, 2, 1.
    TournamentMenu* m = Play(0, 4, false);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(Buttons(m), (std::vector<bool>{true, false, true, false}));
    // Fighter 0 is the champion like any other.
    EXPECT_TRUE(Visible(m->ChampionBackgroundAvatar[0].get()));
    EXPECT_EQ(m->ChampionAvatar[0]->sprite, obol::FighterRecord(0)->avatar);
    EXPECT_EQ(m->FighterItems[0]->WinCount, 4);
    // Index 4 is the fifth segment, which lies beyond the four matches and leads to the champion
    // node.
    EXPECT_EQ(NodeOf(m->FighterItems[0].get(), 4)->sprite, Sprite(1)) << "the champion node";

    // Back keeps the prize and the tournament.
    ASSERT_TRUE(m->BackButton->Press());
    EXPECT_EQ(Sounds(), std::vector<std::string>{"back"});
    auto* modes =
        dynamic_cast<obol::GameModeMenu*>(CanvasManager::IsSpecificUIShown(ScreenIds::UIMenuGameMode));
    ASSERT_NE(modes, nullptr);
    EXPECT_TRUE(tm.CanClaimReward());
    // Mode selection's Next on the tournament brings the ladder back.
    modes->ModeButton[2]->Press();
    // Mode buttons are addressed by index, so the label is asserted to make a changed order fail
    // here and not further down.
    ASSERT_EQ(modes->ModeButtonText[2]->text, "TOURNAMENT");
    ASSERT_TRUE(modes->NextButton->Press());
    // The pointer is fetched anew because Back closed the earlier ladder screen.
    m = dynamic_cast<TournamentMenu*>(CanvasManager::IsSpecificUIShown(ScreenIds::UIMenuTournament));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(Buttons(m), (std::vector<bool>{true, false, true, false}));
    // The prize is looked up before claiming, while the tournament and its current difficulty are
    // still in force.
    const obol::RewardData* prize = GlobalInfo::I()
                                        .GetConfigGameMode(obol::GameMode::TOURNAMENT)
                                        ->GetReward(tm.Record().CurrentDifficult);
    ASSERT_NE(prize, nullptr);
    // Adding both currencies lets the check hold whichever of the two the prize is paid in.
    int before = gd.GetSoftCurrency() + gd.GetHardCurrency();
    m->HandleSafeChoice();  // presses Claim
    EXPECT_FALSE(tm.IsInTournament());
    EXPECT_EQ(gd.GetSoftCurrency() + gd.GetHardCurrency(), before + prize->CurrentAmount());
    auto* reward =
        dynamic_cast<obol::RewardPopup*>(CanvasManager::IsSpecificUIShown(ScreenIds::UIPopupReward));
    ASSERT_NE(reward, nullptr);
    EXPECT_TRUE(Shown(ScreenIds::UIMenuTournament)) << "the ladder waits for the reward popup";
    ASSERT_TRUE(reward->CloseButton->Press());
    // The ladder gives way only after the popup has closed, and the test allows two frames for
    // that.
    h.Step(2);
    EXPECT_TRUE(Shown(ScreenIds::UIMenuGameMode));
    EXPECT_FALSE(Shown(ScreenIds::UIMenuTournament));
    // Nothing more to claim.
    EXPECT_FALSE(tm.ClaimReward());
    // The total still contains the prize once, so the refused second claim has paid nothing.
    EXPECT_EQ(gd.GetSoftCurrency() + gd.GetHardCurrency(), before + prize->CurrentAmount());
}

}  // namespace
