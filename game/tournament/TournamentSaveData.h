#pragma once
// The saved "tournament" record: the bracket of the running tournament and who entered it.
//
// JSON members, in this order: SAVE_VERSION, PlayerFighterIds, CurrentRound, RoundResult
// ([{"Data": [...]}, ...]), CurrentDifficult, PlayerOutRound. PlayerOutRound was added after
// version 3 shipped; a version-3 record without it gets it back from its bracket (Read).
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/data/GameEnums.h"

namespace obol {

/// The entrants of one round: one fighter id per slot, -1 while the slot is undecided.
struct TournamentRoundResult {
    std::vector<int> Data;
};

struct TournamentSaveData {
    static constexpr int CURRENT_SAVE_VERSION = 3;
    /// Entrants of the first round.
    static constexpr int MaxParticipation = 16;
    /// Slot arrays: four match rounds and the winner.
    static constexpr int EndRound = 5;

    int SAVE_VERSION = CURRENT_SAVE_VERSION;
    /// The player's fighter ids at entry, element 0 being the player's entrant. Empty = not in
    /// a tournament (written as an empty array).
    std::vector<int> PlayerFighterIds;
    /// The round whose match the player plays next (0..3); 4 once the final is decided.
    int CurrentRound = 0;
    /// Rounds 0..4 with 16, 8, 4, 2 and 1 slots.
    std::vector<TournamentRoundResult> RoundResult = ZeroRounds();
    /// The difficulty at entry; it selects the reward.
    GameDifficult CurrentDifficult = GameDifficult::MEDIUM;
    /// -1 while the player's entrant is still in (or has won); otherwise the round whose match
    /// the player lost. The player's status is kept here rather than read from fighter ids,
    /// because a computer entrant may share the player's fighter.
    int PlayerOutRound = -1;

    /// Slots of round r: 16 / 2^r.
    static int SlotCount(int round) { return MaxParticipation >> round; }
    /// Five rounds of the right sizes, every slot 0 (the record's fresh bracket).
    static std::vector<TournamentRoundResult> ZeroRounds();

    nlohmann::ordered_json ToJson() const;
    /// Reads a stored record and migrates it: a record of version 2 or older loses its
    /// entrants and its bracket; an absent bracket becomes ZeroRounds(). A record that cannot
    /// be read, or whose bracket sizes, current round, difficulty or player status are out of
    /// range, gives nothing and one log line naming the fault; the caller starts afresh.
    static std::optional<TournamentSaveData> FromJson(const std::string& text);
    /// FromJson on a parsed record, without logging: nothing, and the reason in why, when it is
    /// unusable.
    static std::optional<TournamentSaveData> Read(const nlohmann::json& record, std::string& why);
    /// Whether a stored record (a parsed object) is one the game wrote: only the record's
    /// members, SAVE_VERSION among them, and Read accepts it.
    static bool IsIntact(const nlohmann::json& record);
};

}  // namespace obol
