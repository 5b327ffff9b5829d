#pragma once
// TournamentManager: the 16-fighter knockout bracket of the tournament mode. It draws the
// bracket, records the result of each of the player's matches (the other matches of a round
// are decided by a coin toss), answers who the next opponent is and grants the reward of the
// difficulty chosen at entry. The bracket survives restarts in the save record "tournament".
//
// Slot i of round r + 1 holds the winner of slots 2i and 2i + 1 of round r. While the player
// is in, the player's entrant holds slot 0 of every round it reaches, so the player's match is
// always slot 0 against slot 1.
//
// Main thread only.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/Singleton.h"
#include "framework/save/ISaveData.h"
#include "game/config/ScreenIds.h"
#include "game/tournament/TournamentSaveData.h"

namespace obol {

class TournamentManager : public Corvid::Singleton<TournamentManager>, public Corvid::ISaveData {
    friend class Corvid::Singleton<TournamentManager>;

public:
    static constexpr int CURRENT_SAVE_VERSION = TournamentSaveData::CURRENT_SAVE_VERSION;
    static constexpr int MaxParticipation = TournamentSaveData::MaxParticipation;
    static constexpr int EndRound = TournamentSaveData::EndRound;
    static constexpr const char* SAVE_KEY = "tournament";
    /// Where the reward is reported to come from.
    static constexpr const char* REWARD_LOCATION = ScreenIds::UIMenuTournament;

    // ---- ISaveData ----
    nlohmann::ordered_json GetData() override { return mData.ToJson(); }
    /// "" gives a fresh record; an unusable record is logged and also gives a fresh one.
    /// Marks the record changed, so every load is written back at the next save.
    void SetData(const std::string& data) override;
    bool IsRecordIntact(const nlohmann::json& record) const override { return TournamentSaveData::IsIntact(record); }
    /// Registers under "tournament" in the main file.
    void RegisterSaveData() override;
    bool GetDataChanged() const override { return mDataChanged; }
    void SetDataChanged(bool changed) override { mDataChanged = changed; }

    /// Starts a new tournament for playerIds (element 0 is the player's entrant), replacing
    /// any running one: the other 15 entrants are drawn from the fighter table, all different
    /// when it has at least 16 fighters. The difficulty is the one the player data holds for
    /// the tournament mode. An empty playerIds, or no fighter table, is logged and changes
    /// nothing.
    void EnterTournament(const std::vector<int>& playerIds);
    /// Records the player's match of the current round. A win draws the next round only; a
    /// loss decides the whole bracket down to the winner. Ignored once the final is decided
    /// and outside a tournament.
    void OnMatchResult(bool win);

    /// Slot 1 of the current round (one element), or nothing once the final is decided.
    std::optional<std::vector<int>> GetOpponent() const;
    /// The slots of round 0..4; an empty list (and a log line) for another round.
    const std::vector<int>& GetRoundFighters(int round) const;
    /// The winner slot (round 4, slot 0), one element.
    std::vector<int> GetWinTournamentCharacter() const;
    bool IsInTournament() const { return !mData.PlayerFighterIds.empty(); }
    /// In a tournament whose final is decided, won by the player's entrant.
    bool CanClaimReward() const;
    /// Finishes the tournament. When it was won, grants the tournament reward of the entry
    /// difficulty with the reward popup, which calls callback when it closes, and answers
    /// true. Otherwise grants nothing, never calls callback and answers false. Either way the
    /// player leaves the tournament.
    bool ClaimReward(std::function<void()> callback = nullptr);

    /// Who wins a coin-tossed match: draw in [0, 100); 50 or more takes the right slot.
    static int CoinTossWinner(int draw, int left, int right) { return draw >= 50 ? right : left; }

    /// The record as loaded and changed so far (screens and tests read it).
    const TournamentSaveData& Record() const { return mData; }

private:
    TournamentManager() = default;
    void MarkChanged() { mDataChanged = true; }
    /// Fills round r + 1 from round r; the player's slot follows `win` while the player is in.
    void DecideRound(int r, bool win);

    TournamentSaveData mData;
    bool mDataChanged = false;
};

}  // namespace obol
