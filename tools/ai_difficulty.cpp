// ai_difficulty: the difficulty table of the computer opponent. Plays seeded headless battles
// in the real battle scene, per difficulty, of the computer fighter against a scripted human
// who only taps ATK, and prints wins, mean fight time and mean HP left per difficulty.
//
//   build/debug/ai_difficulty [--battles 30] [--seed 1] [--fighter 0] [--tap-every 6]
//                             [--level EASY|MEDIUM|HARD] [--assets DIR]
//
// Battle i of every difficulty uses seed + i, so the rows differ only by the AI profiles.
// --level plays one row only; --assets plays with another asset root (a copy with a trial
// "DataTable/ConfigAI", say). With both EASY and HARD played, exits 1 when HARD does not win
// more often and sooner than EASY; 2 on bad arguments.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "tests/fighters/ai_difficulty_battles.h"

namespace {

const char* const kNames[] = {"EASY", "MEDIUM", "HARD"};

int LevelOf(const std::string& name) {
    for (int d = 0; d < 3; ++d)
        if (name == kNames[d]) return d;
    return -2;
}

struct Options {
    int battles = 30;
    uint64_t seed = 1;
    int level = -1;  // every difficulty
    aitable::BattlePlan plan;
};

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
        if (!v) return false;
        ++i;
        if (a == "--battles")
            o.battles = std::atoi(v);
        else if (a == "--seed")
            o.seed = std::strtoull(v, nullptr, 10);
        else if (a == "--fighter")
            o.plan.fighter = std::atoi(v);
        else if (a == "--tap-every")
            o.plan.tapEvery = std::atoi(v);
        else if (a == "--level")
            o.level = LevelOf(v);
        else if (a == "--assets")
            o.plan.assets = v;
        else
            return false;
    }
    return o.battles > 0 && o.plan.tapEvery > 0 && o.plan.fighter >= 0 && o.level >= -1;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!Parse(argc, argv, o)) {
        std::fprintf(stderr,
                     "usage: ai_difficulty [--battles N>0] [--seed S] [--fighter ID] [--tap-every FRAMES>0]\n"
                     "                     [--level EASY|MEDIUM|HARD] [--assets DIR]\n");
        return 2;
    }
    // The game's own log lines would bury the table.
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    aitable::Summary rows[3];
    std::printf("%d battles per difficulty, fighter %d mirror, ATK every %d frames, seeds %llu..%llu\n",
                o.battles, o.plan.fighter, o.plan.tapEvery, static_cast<unsigned long long>(o.seed),
                static_cast<unsigned long long>(o.seed + static_cast<uint64_t>(o.battles) - 1));
    std::printf("%-7s %9s %11s %15s %13s %15s %10s\n", "level", "CPU wins", "mean fight", "mean CPU win",
                "CPU HP left", "human HP left", "unfinished");
    for (int d = 0; d < 3; ++d) {
        if (o.level >= 0 && d != o.level) continue;
        rows[d] = aitable::PlayBattles(static_cast<obol::GameDifficult>(d), o.battles, o.seed, o.plan);
        const aitable::Summary& s = rows[d];
        std::printf("%-7s %5d/%-3d %10.1fs %14.1fs %12.0f%% %14.0f%% %10d\n", kNames[d], s.cpuWins, s.battles,
                    s.meanSeconds, s.meanWinSeconds, 100 * s.meanCpuHp, 100 * s.meanHumanHp, s.unfinished);
        std::fflush(stdout);
    }
    if (o.level >= 0) return 0;
    bool ordered = aitable::PlaysHarder(rows[2], rows[0]);
    std::printf("HARD wins more often and sooner than EASY: %s\n", ordered ? "yes" : "NO");
    return ordered ? 0 : 1;
}
