// The saved "tournament" record: its JSON form, the version-2 migration, and the checks that
// turn a damaged bracket into a fresh one.
#include <gtest/gtest.h>

#include "game/tournament/TournamentSaveData.h"
#include "tests/support/Harness.h"

using namespace obol;

namespace {

/// A decided bracket (CurrentRound 4) whose rounds 1..4 start with the given slot-0 ids.
std::string DecidedRecordWithoutOutRound(int player, std::vector<int> slot0OfRounds1to4) {
    TournamentSaveData d;
    d.PlayerFighterIds = {player};
    d.CurrentRound = 4;
    d.RoundResult[0].Data[0] = player;
    // The list starts at round 1, so round r takes entry r - 1.
    for (int r = 1; r < 5; ++r) d.RoundResult[static_cast<size_t>(r)].Data[0] = slot0OfRounds1to4[static_cast<size_t>(r - 1)];
    auto j = d.ToJson();
    // Leaving the member out gives the record the shape it had before the out round was stored,
    // which makes the loader work it out from the bracket.
    j.erase("PlayerOutRound");
    return j.dump();
}

// The dump is compared as text, so the order of the members counts too, and renaming or moving one
// fails here.
TEST(TournamentRecord, FreshRecordWritesItsMembersInOrder) {
    TournamentSaveData d;
    EXPECT_EQ(d.ToJson().dump(),
              R"({"SAVE_VERSION":3,"PlayerFighterIds":[],"CurrentRound":0,"RoundResult":[)"
              R"({"Data":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]},{"Data":[0,0,0,0,0,0,0,0]},)"
              R"({"Data":[0,0,0,0]},{"Data":[0,0]},{"Data":[0]}],"CurrentDifficult":1,"PlayerOutRound":-1})");
}

TEST(TournamentRecord, RoundTripKeepsEveryMember) {
    TournamentSaveData d;
    d.PlayerFighterIds = {7, 3};
    // The bracket must be decided, or the out round set below would get the record refused on
    // loading.
    d.CurrentRound = 4;
    for (int r = 0; r < 5; ++r)
        for (size_t i = 0; i < d.RoundResult[static_cast<size_t>(r)].Data.size(); ++i)
            d.RoundResult[static_cast<size_t>(r)].Data[i] = r * 100 + static_cast<int>(i);
    // Difficulty and out round get values other than their defaults of 1 and -1, so a member lost
    // on the way would show.
    d.CurrentDifficult = GameDifficult::HARD;
    d.PlayerOutRound = 2;
    auto back = TournamentSaveData::FromJson(d.ToJson().dump());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ToJson(), d.ToJson());
}

// The old bracket is given up, not refused: loading succeeds, and the result is a version 3 record
// without a player.
TEST(TournamentRecord, VersionTwoLoadsAsNotInATournamentWithZeroedRounds) {
    TournamentSaveData d;
    d.SAVE_VERSION = 2;
    d.PlayerFighterIds = {5};
    d.CurrentRound = 2;
    // The nines differ from the zeros of a fresh round, so the wipe can be seen.
    d.RoundResult[0].Data.assign(16, 9);
    d.CurrentDifficult = GameDifficult::EASY;
    auto back = TournamentSaveData::FromJson(d.ToJson().dump());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->SAVE_VERSION, 3);
    EXPECT_TRUE(back->PlayerFighterIds.empty());
    EXPECT_EQ(back->RoundResult[0].Data, std::vector<int>(16, 0));
    EXPECT_EQ(back->CurrentDifficult, GameDifficult::EASY);  // kept: it is not part of the bracket
}

// A record with no rounds at all is filled in with zeros, whereas one with the wrong number of
// rounds is refused further down.
TEST(TournamentRecord, AbsentRoundsAreCreatedZeroed) {
    auto back = TournamentSaveData::FromJson(R"({"SAVE_VERSION":3,"CurrentRound":0,"CurrentDifficult":2})");
    ASSERT_TRUE(back);
    ASSERT_EQ(back->RoundResult.size(), 5u);
    for (int r = 0; r < 5; ++r) EXPECT_EQ(back->RoundResult[static_cast<size_t>(r)].Data, std::vector<int>(16 >> r, 0));
    EXPECT_EQ(back->CurrentDifficult, GameDifficult::HARD);
}

// The player went out in the last round whose slot 0 is still theirs. With {4, 8, 8, 8}, round 1
// starts with 4 and round 2 with 8, so the answer is 1. With {4, 4, 4, 4} the player holds slot 0
// to the end, and -1 says they never went out.
TEST(TournamentRecord, OutRoundOfAnOlderVersionThreeRecordComesFromTheBracket) {
    // Player 4 went out in round 1: round 2 no longer starts with 4.
    auto lost = TournamentSaveData::FromJson(DecidedRecordWithoutOutRound(4, {4, 8, 8, 8}));
    ASSERT_TRUE(lost);
    EXPECT_EQ(lost->PlayerOutRound, 1);
    auto won = TournamentSaveData::FromJson(DecidedRecordWithoutOutRound(4, {4, 4, 4, 4}));
    ASSERT_TRUE(won);
    EXPECT_EQ(won->PlayerOutRound, -1);
}

TEST(TournamentRecord, DamagedRecordsAreRefusedWithALogLine) {
    TournamentSaveData good;
    good.PlayerFighterIds = {1};
    // Each edit works on its own copy of a valid record, so every case has just the one fault it
    // is named after.
    auto with = [&](auto edit) {
        auto j = good.ToJson();
        edit(j);
        return j.dump();
    };
    const std::pair<const char*, std::string> cases[] = {
        {"not json", "{oops"},
        {"not an object", "[1,2]"},
        {"four rounds", with([](auto& j) { j["RoundResult"].erase(4); })},
        {"short round", with([](auto& j) { j["RoundResult"][1]["Data"].erase(0); })},
        {"long round", with([](auto& j) { j["RoundResult"][4]["Data"].push_back(3); })},
        {"round without data", with([](auto& j) { j["RoundResult"][2] = nlohmann::ordered_json::object(); })},
        {"text in a slot", with([](auto& j) { j["RoundResult"][0]["Data"][3] = "x"; })},
        {"round 5", with([](auto& j) { j["CurrentRound"] = 5; })},
        {"round -1", with([](auto& j) { j["CurrentRound"] = -1; })},
        {"difficulty 3", with([](auto& j) { j["CurrentDifficult"] = 3; })},
        {"difficulty -1", with([](auto& j) { j["CurrentDifficult"] = -1; })},
        {"difficulty text", with([](auto& j) { j["CurrentDifficult"] = "HARD"; })},
        {"ids not ints", with([](auto& j) { j["PlayerFighterIds"] = nlohmann::ordered_json::array({"a"}); })},
        {"out before the end", with([](auto& j) { j["PlayerOutRound"] = 1; })},
        {"out round 4", with([](auto& j) {
             // The round is raised to 4 first because an out round is accepted only in a decided
             // bracket. What is left to refuse is the value 4: matches are played in rounds 0 to
             // 3, so nobody can go out in round 4.
             j["CurrentRound"] = 4;
             j["PlayerOutRound"] = 4;
         })},
    };
    // The capture is new for each case, so one line is expected per refused record, neither none
    // nor several.
    for (const auto& [name, text] : cases) {
        testsupport::LogCapture log;
        EXPECT_FALSE(TournamentSaveData::FromJson(text)) << name;
        EXPECT_EQ(log.Count("[TournamentManager] stored tournament is unusable"), 1) << name;
    }
}

}  // namespace
