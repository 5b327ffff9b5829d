// The folder order of the game code, read from the includes of every source file.
//
//   framework < game data < services < fighters < skills < battle < menus < start-up
//
// A file may include files of its own level and of the levels before it, never after. The
// engine includes no game code; game code includes no SDL, Box2D or curl header. A lower
// folder that needs a higher one defines an interface (or an event) that the higher one fills.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/Harness.h"

namespace fs = std::filesystem;

namespace {

struct Level {
    const char* prefix;
    int rank;
    const char* name;
};

// Longest prefix wins: the fighter data records are game data, read by the config tables and
// the audio player; the rest of fighters/ is the fighters level.
constexpr Level kLevels[] = {
    {"framework/", 0, "framework"}, {"game/", 1, "game data"},    {"fighters/data/", 1, "game data"},
    {"services/", 2, "services"},   {"fighters/", 3, "fighters"}, {"skills/", 4, "skills"},
    {"battle/", 5, "battle"},       {"menus/", 6, "menus"},       {"startup/", 7, "start-up"},
};

const Level* LevelOf(const std::string& path) {
    const Level* best = nullptr;
    for (const auto& l : kLevels) {
        std::string p = l.prefix;
        if (path.compare(0, p.size(), p) == 0 && (!best || p.size() > std::string(best->prefix).size()))
            best = &l;
    }
    return best;
}

bool IsPlatformHeader(const std::string& inc) {
    return inc.rfind("SDL", 0) == 0 || inc.rfind("box2d/", 0) == 0 || inc.rfind("curl/", 0) == 0;
}

/// Every include of `text` (a file at `path`, relative to the source root) that breaks the order.
std::vector<std::string> Violations(const std::string& path, const std::string& text) {
    static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<std::string> out;
    const Level* from = LevelOf(path);
    bool inEngine = path.rfind("engine/", 0) == 0;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        std::smatch m;
        if (!std::regex_search(line, m, kInclude)) continue;
        std::string inc = m[2];
        std::string where = path + ":" + std::to_string(number) + " includes " + inc;
        if (from && m[1] == "<" && IsPlatformHeader(inc)) {
            out.push_back(where + " (platform headers stay inside engine/)");
            continue;
        }
        if (m[1] != "\"") continue;
        const Level* to = LevelOf(inc);
        if (inEngine && to) {
            out.push_back(where + " (the engine includes no game code)");
        } else if (from && to && to->rank > from->rank) {
            out.push_back(where + " (" + from->name + " may not use " + to->name + ")");
        }
    }
    return out;
}

TEST(IncludeOrder, CheckerFindsEachKindOfBreach) {
    struct Case {
        const char* path;
        const char* text;
        size_t breaches;
    } cases[] = {
        {"game/data/GameData.cpp",
         "#include \"game/config/GlobalInfo.h\"\n#include \"framework/Utility.h\"\n", 0},
        {"game/data/GameData.cpp", "#include \"services/AdsManager.h\"\n", 1},
        {"framework/time/TimeServer.cpp", "  #  include \"services/TrackingManager.h\"\n", 1},
        {"game/config/ConfigFighter.cpp", "#include \"fighters/data/CharacterInfo.h\"\n", 0},
        {"fighters/data/CharacterInfo.h", "#include \"fighters/BaseCharacter.h\"\n", 1},
        {"menus/MainMenu.cpp", "#include \"battle/BattleManager.h\"\n#include \"startup/GameManager.h\"\n",
         1},
        {"battle/BattleManager.cpp", "#include \"menus/MainMenu.h\"\n", 1},
        {"startup/GameWiring.cpp", "#include \"menus/CasinoMenu.h\"\n#include \"battle/BattleManager.h\"\n",
         0},
        {"skills/Blast.cpp", "#include <SDL2/SDL.h>\n#include <box2d/box2d.h>\n#include <vector>\n", 2},
        {"engine/core/Engine.cpp", "#include \"game/GameManager.h\"\n#include <SDL2/SDL.h>\n", 1},
        {"app/main.cpp", "#include \"startup/GameWiring.h\"\n", 0},
        {"game/data/GameData.cpp", "// #include \"menus/MainMenu.h\" in a comment\n", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Violations(c.path, c.text).size(), c.breaches) << c.path << "\n" << c.text;
}

TEST(IncludeOrder, EverySourceFileKeepsTheFolderOrder) {
    const fs::path root = testsupport::Harness::SourceDir();
    std::vector<std::string> breaches;
    int files = 0;
    for (const char* top :
         {"engine", "framework", "game", "services", "fighters", "skills", "battle", "menus", "startup"}) {
        if (!fs::exists(root / top)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            ++files;
            for (auto& v : Violations(fs::relative(entry.path(), root).generic_string(), text.str()))
                breaches.push_back(v);
        }
    }
    EXPECT_GT(files, 100);  // the tree was found
    std::string all;
    for (auto& b : breaches) all += "  " + b + "\n";
    EXPECT_TRUE(breaches.empty()) << breaches.size() << " include(s) against the folder order:\n" << all;
}

}  // namespace
