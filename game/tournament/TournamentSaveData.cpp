/*
 * Stores the tournament record as JSON and reads it back under strict rules. Unlike a record
 * repaired field by field, a bracket is accepted or refused as a whole, because its rounds depend
 * on one another. FromJson and IsIntact both go through Read, so loading and the integrity check
 * apply the same value rules. Read takes the plain numbers first, then the bracket, and checks
 * ranges last, as the check on PlayerOutRound needs the final CurrentRound.
 */
#include "game/tournament/TournamentSaveData.h"

#include "engine/core/Log.h"
#include "framework/save/SaveRecordJson.h"

namespace obol {

namespace {
using json = nlohmann::json;

// An empty array passes; callers that need a certain length check it themselves.
bool IsIntArray(const json& j) {
    if (!j.is_array()) return false;
    for (const auto& e : j)
        if (!Corvid::SaveRecordJson::IsInt(e)) return false;
    return true;
}

/// The round the player went out in, worked out the way records of the first version-3 game
/// did it: the player's entrant holds slot 0 of every round it reaches. A bracket still being
/// played means the player is still in, as a loss always decided the whole bracket.
int DerivePlayerOutRound(const TournamentSaveData& d) {
    // CurrentRound reaches EndRound - 1 once the final is decided; before that the later rounds
    // have no winners to compare.
    if (d.PlayerFighterIds.empty() || d.CurrentRound < TournamentSaveData::EndRound - 1) return -1;
    int player = d.PlayerFighterIds[0];
    // Finds the first round whose winner in slot 0 is someone else. If fighter 7 holds slot 0 in
    // rounds 0 to 2 and fighter 4 holds it in round 3, the answer is 2, the round that was lost.
    // Holding slot 0 to the end gives -1.
    for (int r = 0; r + 1 < TournamentSaveData::EndRound; ++r)
        if (d.RoundResult[static_cast<size_t>(r + 1)].Data[0] != player) return r;
    return -1;
}
}  // namespace

// Gives each round its full number of slots, so the bracket can be indexed before anything has
// been drawn.
std::vector<TournamentRoundResult> TournamentSaveData::ZeroRounds() {
    std::vector<TournamentRoundResult> rounds(EndRound);
    for (int r = 0; r < EndRound; ++r)
        rounds[static_cast<size_t>(r)].Data.assign(static_cast<size_t>(SlotCount(r)), 0);
    return rounds;
}

nlohmann::ordered_json TournamentSaveData::ToJson() const {
    nlohmann::ordered_json j;
    j["SAVE_VERSION"] = SAVE_VERSION;
    j["PlayerFighterIds"] = PlayerFighterIds;
    j["CurrentRound"] = CurrentRound;
    auto rounds = nlohmann::ordered_json::array();
    for (const auto& r : RoundResult) {
        nlohmann::ordered_json round;
        round["Data"] = r.Data;
        rounds.push_back(std::move(round));
    }
    j["RoundResult"] = std::move(rounds);
    j["CurrentDifficult"] = static_cast<int>(CurrentDifficult);
    j["PlayerOutRound"] = PlayerOutRound;
    return j;
}

std::optional<TournamentSaveData> TournamentSaveData::FromJson(const std::string& text) {
    std::string why;
    std::optional<TournamentSaveData> d;
    // `why` is filled by whichever step fails, the parse or Read, and ends up in the single log
    // line below.
    if (auto j = Corvid::SaveRecordJson::ParseObject(text, &why)) d = Read(*j, why);
    if (!d)
        engine::Log::Error("[TournamentManager] stored tournament is unusable ({}); starting a fresh one",
                           why);
    return d;
}

// Checks more than the member names: a record with the right members but, say, a round of the
// wrong length is also not intact. The reason is dropped, as the caller gets just yes or no.
bool TournamentSaveData::IsIntact(const json& record) {
    std::string why;
    return Corvid::SaveRecordJson::HasOnlyMembers(record,
                                                  {"SAVE_VERSION", "PlayerFighterIds", "CurrentRound",
                                                   "RoundResult", "CurrentDifficult", "PlayerOutRound"},
                                                  {"SAVE_VERSION"}) &&
           Read(record, why).has_value();
}

std::optional<TournamentSaveData> TournamentSaveData::Read(const json& j, std::string& why) {
    auto fail = [&why](const char* reason) -> std::optional<TournamentSaveData> {
        why = reason;
        return std::nullopt;
    };
    if (!j.is_object()) return fail("not a JSON object");

    TournamentSaveData d;
    auto readInt = [&](const char* name, int& out) { return Corvid::SaveRecordJson::ReadInt(j, name, out); };

    if (!readInt("SAVE_VERSION", d.SAVE_VERSION)) return fail("SAVE_VERSION is not an integer");
    if (!readInt("CurrentRound", d.CurrentRound)) return fail("CurrentRound is not an integer");
    int difficult = static_cast<int>(d.CurrentDifficult);
    if (!readInt("CurrentDifficult", difficult)) return fail("CurrentDifficult is not an integer");
    // Noted separately because -1 is a legitimate stored value, so the number alone cannot tell a
    // record without the field from one where the player is still in.
    bool hasOutRound = j.contains("PlayerOutRound") && !j["PlayerOutRound"].is_null();
    if (!readInt("PlayerOutRound", d.PlayerOutRound)) return fail("PlayerOutRound is not an integer");

    bool legacy = d.SAVE_VERSION <= 2;  // older brackets are not carried over
    if (!legacy) {
        if (auto it = j.find("PlayerFighterIds"); it != j.end() && !it->is_null()) {
            if (!IsIntArray(*it)) return fail("PlayerFighterIds is not an array of ids");
            d.PlayerFighterIds = it->get<std::vector<int>>();
        }
        if (auto it = j.find("RoundResult"); it != j.end() && !it->is_null()) {
            if (!it->is_array() || it->size() != static_cast<size_t>(EndRound))
                return fail("RoundResult needs five rounds");
            // The exact slot count is required, because the manager indexes rounds without
            // checking; a short round would be read past its end.
            for (int r = 0; r < EndRound; ++r) {
                const json& round = (*it)[static_cast<size_t>(r)];
                if (!round.is_object() || !round.contains("Data") || !IsIntArray(round["Data"]) ||
                    round["Data"].size() != static_cast<size_t>(SlotCount(r)))
                    return fail("a round is not a list of the right number of ids");
                d.RoundResult[static_cast<size_t>(r)].Data = round["Data"].get<std::vector<int>>();
            }
        }
    } else {
        // The old ids and rounds are not even looked at, so their shape cannot fail the load.
        // Setting hasOutRound skips the derivation and keeps the -1 just assigned.
        d.SAVE_VERSION = CURRENT_SAVE_VERSION;
        d.PlayerOutRound = -1;
        hasOutRound = true;
    }

    if (d.CurrentRound < 0 || d.CurrentRound > EndRound - 1) return fail("CurrentRound out of range");
    // Checked before the cast, so NUM or a stray number cannot become a difficulty.
    if (!IsValidGameDifficult(difficult)) return fail("CurrentDifficult out of range");
    d.CurrentDifficult = static_cast<GameDifficult>(difficult);
    // Has to come after the ids, the rounds and the range check of CurrentRound, since the
    // derivation reads them. The result goes through the same test as a stored value: 4 is
    // refused, and so is 2 while CurrentRound is 3.
    if (!hasOutRound) d.PlayerOutRound = DerivePlayerOutRound(d);
    // The player can only be out of a decided bracket (a loss decides it all), in a round
    // that has been played.
    if (d.PlayerOutRound < -1 || d.PlayerOutRound >= EndRound - 1 ||
        (d.PlayerOutRound >= 0 && d.CurrentRound != EndRound - 1))
        return fail("PlayerOutRound out of range");
    return d;
}

}  // namespace obol
