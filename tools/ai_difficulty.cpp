// ai_difficulty: the difficulty table of the computer opponent. Plays seeded headless battles
// in the real battle scene, per difficulty, of the computer fighter against a scripted human
// who only taps ATK, and prints per difficulty the wins, the mean fight time, the median time
// to bring the human to half HP, the human's HP taken per second and the mean HP left.
//
//   build/debug/ai_difficulty [--battles 30] [--seed 1] [--fighter 0] [--tap-every 6]
//                             [--level EASY|MEDIUM|HARD] [--assets DIR]
//
// Battle i of every difficulty uses seed + i, so the rows differ only by the AI profiles.
// --level plays one row only; --assets plays with another asset root (a copy with a trial
// "DataTable/ConfigAI", say). With every difficulty played, exits 1 when a harder difficulty
// does not win more often, and bring the human to half HP sooner, than the one below it (EASY,
// MEDIUM, HARD in that order); 2 on bad arguments.
#include <cmath>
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

// A time column: seconds, or "never".
std::string Seconds(float s) {
    if (std::isinf(s)) return "never";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1fs", s);
    return buf;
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
    std::printf("%-7s %9s %11s %13s %13s %11s %12s %14s %11s\n", "level", "CPU wins", "mean fight",
                "mean CPU win", "to half HP", "HP taken/s", "CPU HP left", "human HP left", "unfinished");
    for (int d = 0; d < 3; ++d) {
        if (o.level >= 0 && d != o.level) continue;
        rows[d] = aitable::PlayBattles(static_cast<obol::GameDifficult>(d), o.battles, o.seed, o.plan);
        const aitable::Summary& s = rows[d];
        std::printf("%-7s %5d/%-3d %10.1fs %13s %13s %10.2f%% %11.0f%% %13.0f%% %11d\n", kNames[d], s.cpuWins,
                    s.battles, s.meanSeconds, s.cpuWins ? Seconds(s.meanWinSeconds).c_str() : "-",
                    Seconds(s.medianHalfHpSeconds).c_str(), 100 * s.damageRate, 100 * s.meanCpuHp,
                    100 * s.meanHumanHp, s.unfinished);
        std::fflush(stdout);
    }
    if (o.level >= 0) return 0;
    std::printf(
        "(to half HP: median time to bring the human to half HP; HP taken/s: shares of its maximum)\n");
    bool ordered = true;
    for (int d = 1; d < 3; ++d) {
        bool harder = aitable::PlaysHarder(rows[d], rows[d - 1]);
        std::printf("%s wins more often and brings the human to half HP sooner than %s: %s\n", kNames[d],
                    kNames[d - 1], harder ? "yes" : "NO");
        ordered = ordered && harder;
    }
    return ordered ? 0 : 1;
}
