#pragma once
// GameConfig: fixed resource paths and limits shared by the battle and fighter code.
#include <string>

namespace obol {

class GameConfig {
public:
    static constexpr int MAX_ATK_COMBO = 4;
    static constexpr const char* PLAYER_PREFAB_PATH = "Characters/PLAYER";
    static constexpr const char* NPC_PREFAB_PATH = "Characters/NPC";
    static constexpr const char* FIGHTER_CONFIG_PATH = "CharacterInfo/{0}";
    static constexpr const char* MAP_PATH = "Map/{0}";

    /// FIGHTER_CONFIG_PATH with the level name put in: "CharacterInfo/" + name.
    static std::string FighterConfigPath(const std::string& levelName) { return "CharacterInfo/" + levelName; }
    /// MAP_PATH with the template name put in: "Map/" + name.
    static std::string MapPath(const std::string& templateName) { return "Map/" + templateName; }
};

}  // namespace obol
