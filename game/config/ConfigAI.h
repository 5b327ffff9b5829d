#pragma once
// AI profiles: ConfigAIRecord rows of "DataTable/ConfigAI". Field names are spelled as the
// asset stores them.
#include <vector>

#include <nlohmann/json.hpp>

#include "game/config/TBDataTable.h"

namespace obol {

struct ConfigAIRecord {
    int id = 0;
    int diffcult = 0;  ///< GameDifficult of the profile
    float melee_range = 0;
    float defend_move_range = 0;
    float strong_atk_range = 0;
    // Percentage chances (0..100) of the opponent's choices.
    int defend_rate = 0;
    int counter_atk_rate = 0;
    int counter_strong_atk_rate = 0;
    int counter_counter_rate = 0;
    int counter_block_rate = 0;
    int block_counter_rate = 0;
    int melee_rate = 0;
    int atk_combo_rate = 0;
    int atk_strong_rate = 0;
    int counter_tate = 0;
    int stop_atk_rate = 0;
    int dash_counter_rate = 0;
    int dash_atk_combo_rate = 0;
    int dash_atk_strong_rate = 0;
    int dash_atk_counter_rate = 0;
    int normal_skill_rate = 0;
    int super_skill_rate = 0;
    int charge_rate = 0;
    int transorm_rate = 0;
    float action_delay = 0;  ///< seconds before a chosen action is carried out
    float think_delay = 0;   ///< upper bound of the pause between two decisions

    int Key() const { return id; }
};

void from_json(const nlohmann::json& j, ConfigAIRecord& r);
void to_json(nlohmann::json& j, const ConfigAIRecord& r);

class ConfigAI : public TBDataTable<ConfigAIRecord> {
public:
    /// A new list of every profile whose `diffcult` equals `difficult`, in table order.
    std::vector<ConfigAIRecord> GetAiLevel(int difficult) const;
};

void from_json(const nlohmann::json& j, ConfigAI& t);

}  // namespace obol
