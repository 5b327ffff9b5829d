// TournamentManager: the draw, the rounds, the coin tosses, the reward and the stored bracket.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>

#include "engine/core/Random.h"
#include "framework/Extensions.h"
#include "game/config/ConfigDataManager.h"
#include "game/config/GlobalInfo.h"
#include "game/data/GameData.h"
#include "game/tournament/TournamentManager.h"
#include "services/TrackingManager.h"
#include "tests/support/Harness.h"

using namespace obol;

namespace {

// Ids run from 0 to count - 1, so a fighter's id is also its index.
std::vector<int> Roster(int count) {
    std::vector<int> ids(static_cast<size_t>(count));
    std::iota(ids.begin(), ids.end(), 0);
    return ids;
}

// Members are initialised in the order they are declared, so the harness exists before the two
// references first reach for their singletons.
struct TournamentTest : ::testing::Test {
    testsupport::Harness h;
    TournamentManager& tm = TournamentManager::I();
    GameData& gd = GameData::I();

    void SetUp() override {
        testsupport::Place<GlobalInfo>("GlobalInfo");  // the story and the modes' rewards
        testsupport::Place<TrackingManager>();           // the analytics a reward reaches
        auto table = std::make_shared<ConfigFighter>();
        for (int id = 0; id < 20; ++id) {
            ConfigFighterRecord r;
            r.id = id;
            r.price_type = CurrencyType::OBOL;
            // Fighter 0 is free and the other nineteen cost 100 each.
            r.unlock_price = id == 0 ? 0 : 100;
            table->records.push_back(r);
        }
        ConfigDataManager::configFighter = table;
        ConfigDataManager::availableFighters = Roster(20);
        // The singletons keep their data from test to test, so loading an empty text puts both
        // back to a fresh record.
        gd.SetData("");
        tm.SetData("");
        // Loading marks the record as changed. Without clearing the mark here, the tests that
        // expect GetDataChanged() to turn true would pass without any change.
        tm.SetDataChanged(false);
        // A fixed seed makes every draw in the tests repeatable; tests that replay a draw seed
        // again themselves.
        engine::Random::Seed(1234);
    }
    // The fighter table and the roster are static, so they are dropped here to keep them out of
    // other suites.
    void TearDown() override { ConfigDataManager::ResetForTests(); }

    // Returns a reference into the live bracket, so a test that needs the state before a result
    // has to take a copy.
    const std::vector<int>& Round(int r) const { return tm.GetRoundFighters(r); }
    /// Every slot of round r + 1 holds one of the two entrants of its match in round r.
    void ExpectRoundFollowsFrom(int r) const {
        const auto& cur = Round(r);
        const auto& next = Round(r + 1);
        for (size_t i = 0; i < next.size(); ++i)
            EXPECT_TRUE(next[i] == cur[2 * i] || next[i] == cur[2 * i + 1]) << "round " << r + 1 << " slot " << i;
    }
};

TEST_F(TournamentTest, EnterDrawsTheRosterInShuffledOrderBehindThePlayer) {
    gd.SetDifficulty(GameMode::TOURNAMENT, GameDifficult::HARD);
    std::vector<int> chosen{7};
    engine::Random::Seed(99);
    tm.EnterTournament(chosen);
    chosen[0] = 2;  // a later fighter choice for another mode leaves the entrant alone

    // The same draw by hand: the roster without the player, shuffled, taken from the back.
    engine::Random::Seed(99);
    // The same seed repeats the draw only if the same random calls follow in the same order; one
    // extra call on either side would shift the result.
    std::vector<int> pool = Roster(20);
    pool.erase(std::find(pool.begin(), pool.end(), 7));
    Corvid::ExtensionMethods::Shuffle(pool);
    std::vector<int> expect{7};
    // 19 fighters remain without the player. The 15 opponents come from index 18 down to index 4,
    // and the four at the front of the shuffled pool stay out.
    for (int i = 0; i < 15; ++i) expect.push_back(pool[pool.size() - 1 - static_cast<size_t>(i)]);

    EXPECT_EQ(Round(0), expect);
    EXPECT_EQ(std::set<int>(Round(0).begin(), Round(0).end()).size(), 16u);
    // -1 marks a slot that is not decided yet. The sizes halve with each round: 16 >> r gives 8,
    // 4, 2 and 1.
    for (int r = 1; r < 5; ++r) EXPECT_EQ(Round(r), std::vector<int>(static_cast<size_t>(16 >> r), -1));
    EXPECT_EQ(tm.Record().PlayerFighterIds, std::vector<int>{7});
    EXPECT_EQ(tm.Record().CurrentRound, 0);
    EXPECT_EQ(tm.Record().CurrentDifficult, GameDifficult::HARD);
    EXPECT_TRUE(tm.IsInTournament());
    // The player sits in slot 0, so the opponent is whoever holds slot 1 of the current round.
    EXPECT_EQ(tm.GetOpponent(), std::vector<int>{Round(0)[1]});
    EXPECT_TRUE(tm.GetDataChanged());
}

TEST_F(TournamentTest, EntrantsAreDistinctWithSixteenOrMoreFighters) {
    // With 16 fighters the player and 15 others use up the roster exactly, the smallest size at
    // which no fighter has to appear twice.
    for (int size : {16, 17, 40}) {
        ConfigDataManager::availableFighters = Roster(size);
        // The lowest and the highest id are tried, so taking the player out of the pool is checked
        // at both ends.
        for (int player : {0, size - 1}) {
            tm.EnterTournament({player});
            std::set<int> entrants(Round(0).begin(), Round(0).end());
            EXPECT_EQ(entrants.size(), 16u) << size;
            EXPECT_EQ(Round(0)[0], player);
            for (int id : entrants) EXPECT_TRUE(id >= 0 && id < size);
        }
    }
}

// With five fighters the pool runs out after four opponents and is refilled from the whole roster,
// so ids repeat from slot 5 on.
TEST_F(TournamentTest, ASmallRosterIsDrawnAgainPlayerIncluded) {
    ConfigDataManager::availableFighters = Roster(5);
    tm.EnterTournament({2});
    const auto& first = Round(0);
    // Slots 1..4 use up the other four fighters; the refill brings the player's fighter back.
    EXPECT_EQ(std::set<int>(first.begin() + 1, first.begin() + 5), (std::set<int>{0, 1, 3, 4}));
    EXPECT_EQ(std::set<int>(first.begin() + 5, first.begin() + 10), (std::set<int>{0, 1, 2, 3, 4}));
    // One is the player in slot 0, the other comes from the refill in slots 5 to 9.
    EXPECT_GE(std::count(first.begin(), first.end(), 2), 2);
}

TEST_F(TournamentTest, FourWinsPutThePlayerInSlotZeroOfEveryRound) {
    tm.EnterTournament({7});
    for (int r = 0; r < 4; ++r) {
        // Checked before each result, so the reward must stay out of reach until the fourth win.
        ASSERT_FALSE(tm.CanClaimReward());
        EXPECT_EQ(tm.GetOpponent(), std::vector<int>{Round(r)[1]});
        // Cleared in every pass, so that each win has to set the mark itself.
        tm.SetDataChanged(false);
        tm.OnMatchResult(true);
        EXPECT_TRUE(tm.GetDataChanged());
        EXPECT_EQ(tm.Record().CurrentRound, r + 1);
        EXPECT_EQ(Round(r + 1)[0], 7);
        ExpectRoundFollowsFrom(r);
        // Only the next round is drawn after a win.
        for (int later = r + 2; later < 5; ++later) EXPECT_EQ(Round(later)[0], -1);
    }
    // Round 4 holds only the winner, so there is no slot 1 to name an opponent from.
    EXPECT_EQ(tm.GetOpponent(), std::nullopt);
    EXPECT_EQ(tm.GetWinTournamentCharacter(), std::vector<int>{7});
    EXPECT_TRUE(tm.CanClaimReward());
}

TEST_F(TournamentTest, ALossDecidesTheWholeBracketWithoutThePlayer) {
    // Entering again replaces the whole bracket, so the four cases can follow each other without a
    // reset.
    for (int lostIn = 0; lostIn < 4; ++lostIn) {
        tm.EnterTournament({7});
        // As many wins as needed to reach the round that is to be lost: none for round 0, three
        // for the final.
        for (int r = 0; r < lostIn; ++r) tm.OnMatchResult(true);
        // Read before the result is reported, because the loss moves the current round on to 4.
        int opponent = Round(lostIn)[1];
        tm.OnMatchResult(false);
        EXPECT_EQ(tm.Record().CurrentRound, 4);
        EXPECT_EQ(Round(lostIn + 1)[0], opponent);
        // The remaining rounds are tossed out at once, so no -1 may be left. The 20 fighters give
        // distinct entrants, so finding a 7 would mean that the beaten player had moved on.
        for (int r = lostIn + 1; r < 5; ++r) {
            EXPECT_EQ(std::count(Round(r).begin(), Round(r).end(), 7), 0) << "round " << r;
            EXPECT_EQ(std::count(Round(r).begin(), Round(r).end(), -1), 0) << "round " << r;
        }
        for (int r = 0; r < 4; ++r) ExpectRoundFollowsFrom(r);
        EXPECT_EQ(tm.GetOpponent(), std::nullopt);
        EXPECT_FALSE(tm.CanClaimReward());
        EXPECT_TRUE(tm.IsInTournament());  // until the screen finishes it
    }
}

// Draws 0 to 49 go to the left slot and 50 to 99 to the right one, fifty values each.
TEST_F(TournamentTest, CoinTossTakesTheRightSlotFromFifty) {
    const struct {
        int draw, winner;
    } cases[] = {{0, 10}, {49, 10}, {50, 11}, {99, 11}};
    for (const auto& c : cases) EXPECT_EQ(TournamentManager::CoinTossWinner(c.draw, 10, 11), c.winner) << c.draw;
}

TEST_F(TournamentTest, OtherMatchesFollowTheDrawsInSlotOrder) {
    tm.EnterTournament({7});
    // A copy is needed, so that the replay below works from the entrants as they stood before the
    // result.
    std::vector<int> before = Round(0);
    engine::Random::Seed(4242);
    tm.OnMatchResult(true);

    engine::Random::Seed(4242);
    std::vector<int> expect{7};
    // The player's match is settled by the reported result and takes no draw, so the seven draws
    // start at match 1; match 3, for example, chooses between slots 6 and 7.
    for (size_t i = 1; i < 8; ++i) {
        int draw = engine::Random::Range(0, 100);
        expect.push_back(draw >= 50 ? before[2 * i + 1] : before[2 * i]);
    }
    EXPECT_EQ(Round(1), expect);
}

TEST_F(TournamentTest, AResultAfterTheFinalChangesNothing) {
    tm.EnterTournament({7});
    tm.OnMatchResult(false);
    // The stored form is compared as a whole, so a late win or loss may not touch any member of
    // the decided bracket.
    auto decided = tm.GetData();
    tm.SetDataChanged(false);
    tm.OnMatchResult(true);
    tm.OnMatchResult(false);
    EXPECT_EQ(tm.GetData(), decided);
    EXPECT_FALSE(tm.GetDataChanged());
}

TEST_F(TournamentTest, AResultOutsideATournamentIsIgnored) {
    auto fresh = tm.GetData();
    tm.OnMatchResult(true);
    EXPECT_EQ(tm.GetData(), fresh);
    EXPECT_TRUE(h.log().Contains("[TournamentManager] match result outside a tournament"));
}

// Winning cannot be judged by comparing fighter ids, because a computer entrant may use the same
// fighter. The player's loss has to be remembered separately.
TEST_F(TournamentTest, AComputerEntrantWithThePlayersFighterWinsNothingForThePlayer) {
    // One fighter in the roster: every entrant is fighter 3, the player's too.
    ConfigDataManager::availableFighters = {3};
    tm.EnterTournament({3});
    EXPECT_EQ(Round(0), std::vector<int>(16, 3));
    tm.OnMatchResult(false);
    EXPECT_EQ(tm.GetWinTournamentCharacter(), std::vector<int>{3});
    EXPECT_FALSE(tm.CanClaimReward());
    int diamonds = gd.GetHardCurrency(), obols = gd.GetSoftCurrency();
    EXPECT_FALSE(tm.ClaimReward());
    EXPECT_EQ(gd.GetHardCurrency(), diamonds);
    EXPECT_EQ(gd.GetSoftCurrency(), obols);

    // Same roster, but now the player wins all four matches: the duplicate ids alone do not block
    // the reward.
    tm.EnterTournament({3});
    for (int r = 0; r < 4; ++r) tm.OnMatchResult(true);
    EXPECT_TRUE(tm.CanClaimReward());
}

// The difficulty is stored in the tournament at entry, and the reward goes by that stored value,
// not by the setting at the time of the claim.
TEST_F(TournamentTest, ClaimGrantsTheEntryDifficultysRewardAndLeaves) {
    gd.SetDifficulty(GameMode::TOURNAMENT, GameDifficult::HARD);
    tm.EnterTournament({7});
    gd.SetDifficulty(GameMode::TOURNAMENT, GameDifficult::EASY);  // changed after entry: no effect
    for (int r = 0; r < 4; ++r) tm.OnMatchResult(true);
    int diamonds = gd.GetHardCurrency();
    tm.SetDataChanged(false);
    EXPECT_TRUE(tm.ClaimReward([] {}));
    EXPECT_EQ(gd.GetHardCurrency(), diamonds + 50);  // the HARD reward of the tournament asset
    EXPECT_FALSE(tm.IsInTournament());
    EXPECT_FALSE(tm.CanClaimReward());
    EXPECT_TRUE(tm.GetDataChanged());
    EXPECT_FALSE(tm.ClaimReward());  // a second claim finds no tournament
}

TEST_F(TournamentTest, ClaimOnAnUndecidedOrLostTournamentGrantsNothingAndLeaves) {
    enum class State { NotEntered, Undecided, Lost };
    for (State s : {State::NotEntered, State::Undecided, State::Lost}) {
        // Each state starts from an empty record, so the tournament of the state before it cannot
        // leak in.
        tm.SetData("");
        if (s != State::NotEntered) tm.EnterTournament({7});
        if (s == State::Undecided) tm.OnMatchResult(true);
        if (s == State::Lost) tm.OnMatchResult(false);
        int obols = gd.GetSoftCurrency(), diamonds = gd.GetHardCurrency(), calls = 0;
        // Loading and playing have marked the record already. After this line only the claim can
        // set the mark, which it does even when it grants nothing, because it leaves the
        // tournament.
        tm.SetDataChanged(false);
        EXPECT_FALSE(tm.ClaimReward([&] { ++calls; }));
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(gd.GetSoftCurrency(), obols);
        EXPECT_EQ(gd.GetHardCurrency(), diamonds);
        EXPECT_FALSE(tm.IsInTournament());
        EXPECT_TRUE(tm.GetDataChanged());
    }
}

// Each bad call must be turned away before anything is written, so both the record and its changed
// mark are compared at the end.
TEST_F(TournamentTest, BadCallsAreLoggedAndChangeNothing) {
    auto fresh = tm.GetData();
    tm.EnterTournament({});
    EXPECT_TRUE(h.log().Contains("[TournamentManager] EnterTournament without a fighter"));
    ConfigDataManager::availableFighters.clear();
    tm.EnterTournament({4});
    EXPECT_TRUE(h.log().Contains("[TournamentManager] no fighter table"));
    EXPECT_EQ(tm.GetData(), fresh);
    EXPECT_FALSE(tm.GetDataChanged());
    // Rounds run from 0 to 4; an index on either side gives an empty list and no access outside
    // the bracket.
    EXPECT_TRUE(tm.GetRoundFighters(5).empty());
    EXPECT_TRUE(tm.GetRoundFighters(-1).empty());
}

TEST_F(TournamentTest, TheBracketSurvivesASaveAndLoad) {
    tm.EnterTournament({7, 9});
    tm.OnMatchResult(true);
    std::string stored = tm.GetData().dump();
    // Wiping the record first makes sure that the bracket compared below was rebuilt from the text
    // and is not simply still there.
    tm.SetData("");
    tm.SetDataChanged(false);
    tm.SetData(stored);
    EXPECT_EQ(tm.GetData().dump(), stored);
    EXPECT_TRUE(tm.GetDataChanged());  // every load is written back
    // After one win the current round is 1, so the opponent is read from slot 1 of the second
    // round of the loaded bracket.
    EXPECT_EQ(tm.GetOpponent(), std::vector<int>{Round(1)[1]});
}

TEST_F(TournamentTest, ADamagedOrOldRecordLoadsAsAFreshBracket) {
    tm.EnterTournament({7});
    auto j = tm.GetData();
    // A default record is the yardstick: a refused text must leave exactly this and nothing of the
    // bracket loaded before it.
    std::string fresh = TournamentSaveData{}.ToJson().dump();

    auto badRound = j;
    badRound["CurrentRound"] = 9;
    auto badDifficulty = j;
    badDifficulty["CurrentDifficult"] = 7;
    auto shortRounds = j;
    // Round 3 has two slots, so a single entry makes the bracket incomplete. The other two edits
    // put the round above 4 and the difficulty above 2.
    shortRounds["RoundResult"][3]["Data"] = nlohmann::ordered_json::array({1});
    for (const std::string& text : {badRound.dump(), badDifficulty.dump(), shortRounds.dump(), std::string("garbage")}) {
        // A new capture for every text, so the count of one line belongs to that text alone.
        testsupport::LogCapture log;
        tm.SetData(text);
        EXPECT_EQ(tm.GetData().dump(), fresh) << text;
        EXPECT_EQ(log.Count("[TournamentManager]"), 1) << text;
    }

    // An old version is not damage: the record is accepted and raised to version 3, but the player
    // is dropped and the entrants are set to 0.
    auto v2 = j;
    v2["SAVE_VERSION"] = 2;
    tm.SetData(v2.dump());
    EXPECT_FALSE(tm.IsInTournament());
    EXPECT_EQ(tm.Record().SAVE_VERSION, 3);
    EXPECT_EQ(Round(0), std::vector<int>(16, 0));
}

}  // namespace
