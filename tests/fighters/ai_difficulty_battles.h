#pragma once
// Headless battles of the computer fighter against a scripted human who only taps ATK, in the
// real battle scene: the game boots to its main menu, a versus battle of one fighter against
// itself starts at the chosen difficulty, and the fight runs on the fixed 1/45 s clock until a
// knock-out or the time limit. Shared by the difficulty table program and its test.
//
// "Sooner" is measured by the time the computer takes to bring the human down to half HP. Unlike
// the time of a win, it is defined for every battle: a battle that never got there counts as
// never, and a row's median over its battles is "never" when most of them did not get there.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "battle/BattleManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/input/TouchControls.h"
#include "engine/resources/Resources.h"
#include "fighters/BaseCharacter.h"
#include "framework/ui/CanvasManager.h"
#include "game/GameManager.h"
#include "game/data/GameData.h"
#include "services/GameRemoteConfig.h"
#include "tests/support/GameBoot.h"
#include "tests/support/Harness.h"

namespace aitable {

/// How each battle is played.
struct BattlePlan {
    int fighter = 0;        ///< roster id of both sides (a mirror match)
    int tapEvery = 6;       ///< frames between the human's ATK taps (7.5 taps a second)
    float timeLimit = 300;  ///< seconds of fight before the battle is called unfinished
    std::string assets;     ///< asset root to play with; empty: the source tree's
    /// Called once the menu has shown, just before the battle is set up and seeded.
    std::function<void()> beforeBattle;
};

/// The time of an HP mark the battle never reached.
inline constexpr float kNever = std::numeric_limits<float>::infinity();

/// The share of the human's HP whose loss the "sooner" measure times.
inline constexpr float kMarkHpShare = 0.5f;

struct BattleResult {
    bool finished = false;  ///< a knock-out ended it; otherwise the time limit did
    bool cpuWon = false;
    float fightSeconds = 0;  ///< the battle's fight clock at the end
    float cpuHpLeft = 0;     ///< the computer's HP over its maximum at the end
    float humanHpLeft = 0;
    /// Fight clock when the human's HP first fell to half or below; kNever when it did not.
    float halfHpSeconds = kNever;
};

inline float HpShare(const obol::BaseCharacter* f) {
    if (!f || f->maxHP <= 0) return 0.0f;
    return std::clamp(static_cast<float>(f->HP()) / static_cast<float>(f->maxHP), 0.0f, 1.0f);
}

/// Plays one battle. The game's random source is seeded with `seed` once the menu shows, so
/// the same seed gives the same battle; a battle that cannot start comes back unfinished.
inline BattleResult PlayBattle(obol::GameDifficult difficulty, uint64_t seed, const BattlePlan& plan = {}) {
    using namespace obol;
    BattleResult out;
    testsupport::Harness h;
    if (!plan.assets.empty()) engine::Resources::SetRoot(plan.assets);
    auto leave = [&] {
        engine::TouchControls::Reset();
        testsupport::ResetGameProcessState();
        engine::Engine::Reset();
        return out;
    };
    if (!testsupport::BootGame(h)) return leave();
    if (!h.StepUntil([] { return Corvid::CanvasManager::IsSpecificUIShown("MainMenu") != nullptr; }, 120))
        return leave();
    // The first launch shows its privacy notice and, once it is accepted, goes on into its VS
    // screen: closing that screen calls its battle off.
    testsupport::StayOnTheMenus(h);
    for (int l = Corvid::kUILayerCount - 1; l >= 0; --l)
        Corvid::CanvasManager::PopAllLayer(static_cast<Corvid::eUILayer>(l));
    if (plan.beforeBattle) plan.beforeBattle();
    GameData& data = GameData::I();
    data.SetIsDoneTutorial(true);
    data.SetCurrentGameMode(GameMode::VERSUS);
    data.SetDifficulty(GameMode::VERSUS, difficulty);
    // A returning player: the first match's weakened opponent and the pre-battle ad stay out.
    for (int i = 0; i < 3; ++i) data.StartBattle();
    GameRemoteConfigSingleton::I().PreBattleAdsFeature = false;
    GameManager::P1FighterID = {plan.fighter};
    GameManager::P2FighterID = {plan.fighter};
    engine::Random::Seed(seed);
    if (!engine::SceneManager::LoadScene(1, engine::LoadSceneMode::Additive)) return leave();
    h.Step();
    BattleManager* m = BattleManager::instance();
    if (!m) return leave();
    m->StartActionPhase();
    if (!h.StepUntil([&] { return m->FightStarted; }, 10 * 45)) return leave();

    const int limit = testsupport::FramesFor(plan.timeLimit);
    for (int frame = 0; frame < limit && !m->FightEnded; ++frame) {
        if (frame % plan.tapEvery == 0) engine::TouchControls::TapButton("ATK");
        h.Step();
        if (out.halfHpSeconds == kNever && HpShare(m->PlayerInfo->CurrentCharacter()) <= kMarkHpShare)
            out.halfHpSeconds = m->FightTime();
    }
    BaseCharacter* human = m->PlayerInfo->CurrentCharacter();
    BaseCharacter* cpu = m->NPCInfo->CurrentCharacter();
    out.finished = m->FightEnded;
    out.cpuWon = out.finished && human && human->isDead() && !(cpu && cpu->isDead());
    out.fightSeconds = m->FightTime();
    out.cpuHpLeft = HpShare(cpu);
    out.humanHpLeft = HpShare(human);
    return leave();
}

/// One difficulty's row of the table.
struct Summary {
    int battles = 0;
    int cpuWins = 0;
    int unfinished = 0;
    float meanSeconds = 0;     ///< over every battle
    float meanWinSeconds = 0;  ///< over the computer's wins; 0 without one
    float meanCpuHp = 0;       ///< share of the computer's HP left, over every battle
    float meanHumanHp = 0;
    /// Median over every battle of the time to bring the human to half HP; kNever when most
    /// battles never did.
    float medianHalfHpSeconds = kNever;
    /// The human's HP taken per second of fight, in shares of its maximum, over every battle.
    float damageRate = 0;
};

/// The median of times where kNever sorts last; an even count takes the upper middle one, so
/// a row is "never" unless more than half its battles got there.
inline float MedianTime(std::vector<float> times) {
    if (times.empty()) return kNever;
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

inline Summary Summarise(const std::vector<BattleResult>& results) {
    Summary s;
    s.battles = static_cast<int>(results.size());
    float winSeconds = 0, hpTaken = 0, fightSeconds = 0;
    std::vector<float> halfHp;
    for (const BattleResult& r : results) {
        s.cpuWins += r.cpuWon;
        s.unfinished += !r.finished;
        s.meanSeconds += r.fightSeconds;
        s.meanCpuHp += r.cpuHpLeft;
        s.meanHumanHp += r.humanHpLeft;
        if (r.cpuWon) winSeconds += r.fightSeconds;
        hpTaken += 1.0f - r.humanHpLeft;
        fightSeconds += r.fightSeconds;
        halfHp.push_back(r.halfHpSeconds);
    }
    s.medianHalfHpSeconds = MedianTime(halfHp);
    if (fightSeconds > 0) s.damageRate = hpTaken / fightSeconds;
    if (s.battles > 0) {
        s.meanSeconds /= static_cast<float>(s.battles);
        s.meanCpuHp /= static_cast<float>(s.battles);
        s.meanHumanHp /= static_cast<float>(s.battles);
    }
    if (s.cpuWins > 0) s.meanWinSeconds = winSeconds / static_cast<float>(s.cpuWins);
    return s;
}

/// The battles of one difficulty, seeds firstSeed, firstSeed + 1, ...
inline Summary PlayBattles(obol::GameDifficult difficulty, int count, uint64_t firstSeed,
                           const BattlePlan& plan = {}) {
    std::vector<BattleResult> results;
    for (int i = 0; i < count; ++i)
        results.push_back(PlayBattle(difficulty, firstSeed + static_cast<uint64_t>(i), plan));
    return Summarise(results);
}

/// The harder profile wins more often and brings the human to half HP sooner (by the median;
/// two rows that both mostly never got there are not ordered).
inline bool PlaysHarder(const Summary& harder, const Summary& easier) {
    return harder.cpuWins > easier.cpuWins && harder.medianHalfHpSeconds < easier.medianHalfHpSeconds;
}

}  // namespace aitable
