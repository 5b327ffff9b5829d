/*
 * Runs the knockout bracket as a state machine over the saved record. EnterTournament fills round
 * 0 and resets the progress, OnMatchResult moves CurrentRound forward through DecideRound, and
 * ClaimReward ends the run by clearing PlayerFighterIds, which is also the test for being in a
 * tournament. PlayerOutRound is -1 while the player is in and decides whether slot 0 follows the
 * real match or a coin toss. Changes to the record set a flag for the save manager.
 */
#include "game/tournament/TournamentManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "framework/Extensions.h"
#include "framework/save/SaveGameManager.h"
#include "game/config/ConfigDataManager.h"
#include "game/config/GlobalInfo.h"
#include "game/data/GameData.h"

namespace obol {

CORVID_PLAIN_MANAGER(TournamentManager);

void TournamentManager::SetData(const std::string& data) {
    // Reset first, so empty or unusable text leaves a fresh record and not the tournament held
    // before the call.
    mData = TournamentSaveData{};
    if (!data.empty())
        if (auto loaded = TournamentSaveData::FromJson(data)) mData = std::move(*loaded);
    MarkChanged();
}

void TournamentManager::RegisterSaveData() { Corvid::SaveGameManager::I().RegisterMandatoryData(SAVE_KEY, this); }

void TournamentManager::EnterTournament(const std::vector<int>& playerIds) {
    if (playerIds.empty()) {
        engine::Log::Error("[TournamentManager] EnterTournament without a fighter; nothing changed");
        return;
    }
    const std::vector<int>& roster = ConfigDataManager::availableFighters;
    if (roster.empty()) {
        engine::Log::Error("[TournamentManager] no fighter table to draw entrants from; nothing changed");
        return;
    }
    // -1 marks a slot as not yet decided. The sizes are kept, because DecideRound writes by index.
    for (auto& round : mData.RoundResult) round.Data.assign(round.Data.size(), -1);
    std::vector<int>& first = mData.RoundResult[0].Data;
    first[0] = playerIds[0];

    // Works on a copy, so the shared fighter table is left untouched. Removing the player's
    // entrant keeps it from being drawn as its own opponent in the first pass.
    std::vector<int> pool = roster;
    for (auto it = pool.begin(); it != pool.end(); ++it)
        if (*it == playerIds[0]) {
            pool.erase(it);
            break;
        }
    Corvid::ExtensionMethods::Shuffle(pool);
    for (int slot = 1; slot < MaxParticipation; ++slot) {
        // A roster of fewer than 16 fighters is drawn again, the player's fighter included.
        if (pool.empty()) {
            pool = roster;
            Corvid::ExtensionMethods::Shuffle(pool);
        }
        first[static_cast<size_t>(slot)] = pool.back();
        pool.pop_back();
    }

    mData.CurrentRound = 0;
    mData.PlayerFighterIds = playerIds;
    mData.PlayerOutRound = -1;
    mData.CurrentDifficult = GameData::I().GetDifficulty(GameMode::TOURNAMENT);
    MarkChanged();
}

void TournamentManager::DecideRound(int r, bool win) {
    // Both references stay valid while slots are written, since the list of rounds is not resized
    // here.
    const std::vector<int>& current = mData.RoundResult[static_cast<size_t>(r)].Data;
    std::vector<int>& next = mData.RoundResult[static_cast<size_t>(r + 1)].Data;
    size_t i = 0;
    if (mData.PlayerOutRound < 0) {
        next[0] = win ? current[0] : current[1];
        if (!win) mData.PlayerOutRound = r;
        i = 1;
    }
    // Starts at slot 1 when the player's match has filled slot 0, otherwise at 0. Slot 3 of the
    // next round, for example, is tossed between slots 6 and 7 of this one.
    for (; i < next.size(); ++i)
        next[i] = CoinTossWinner(engine::Random::Range(0, 100), current[2 * i], current[2 * i + 1]);
    mData.CurrentRound = r + 1;
}

void TournamentManager::OnMatchResult(bool win) {
    if (!IsInTournament()) {
        engine::Log::Warning("[TournamentManager] match result outside a tournament ignored");
        return;
    }
    if (mData.CurrentRound > EndRound - 2) return;  // the final is decided
    // A win draws only the next round; a loss decides every round left, down to the winner.
    do {
        // A loss in round 1 runs this for rounds 1, 2 and 3 and ends with CurrentRound 4. The
        // first pass sets PlayerOutRound, so the later ones toss for slot 0 as well and ignore
        // `win`.
        DecideRound(mData.CurrentRound, win);
    } while (!win && mData.CurrentRound <= EndRound - 2);
    MarkChanged();
}

std::optional<std::vector<int>> TournamentManager::GetOpponent() const {
    if (mData.CurrentRound > EndRound - 2) return std::nullopt;
    return std::vector<int>{mData.RoundResult[static_cast<size_t>(mData.CurrentRound)].Data[1]};
}

const std::vector<int>& TournamentManager::GetRoundFighters(int round) const {
    static const std::vector<int> kNone;
    if (round < 0 || round >= EndRound) {
        engine::Log::Error("[TournamentManager] no round {} in the bracket", round);
        return kNone;
    }
    return mData.RoundResult[static_cast<size_t>(round)].Data;
}

// Meaningful once the final is decided; during a running tournament this slot still holds -1.
std::vector<int> TournamentManager::GetWinTournamentCharacter() const {
    return {mData.RoundResult[static_cast<size_t>(EndRound - 1)].Data[0]};
}

bool TournamentManager::CanClaimReward() const {
    return IsInTournament() && mData.CurrentRound == EndRound - 1 && mData.PlayerOutRound < 0;
}

bool TournamentManager::ClaimReward(std::function<void()> callback) {
    bool granted = false;
    if (CanClaimReward()) {
        const ConfigGameMode* mode = GlobalInfo::I().GetConfigGameMode(GameMode::TOURNAMENT);
        const RewardData* reward = mode ? mode->GetReward(mData.CurrentDifficult) : nullptr;
        if (reward) {
            GameData::I().ClaimReward(reward->Type(), reward->CurrentAmount(), REWARD_LOCATION, true,
                                      std::move(callback));
            granted = true;
        } else {
            engine::Log::Error("[TournamentManager] no tournament reward for difficulty {}",
                               ToString(mData.CurrentDifficult));
        }
    }
    // Clearing the ids makes IsInTournament false, so a second call cannot grant the reward again.
    // The bracket itself stays readable until the next entry.
    mData.PlayerFighterIds.clear();
    MarkChanged();
    return granted;
}

}  // namespace obol
