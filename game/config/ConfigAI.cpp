/*
 * Reads and writes AI profile rows and picks out those of one difficulty. The field list is a
 * macro that takes another macro, which is applied to each name in turn. A new field therefore
 * needs a struct member and an entry in this list, and its name becomes the JSON key.
 */
#include "game/config/ConfigAI.h"

namespace obol {

// One list of the record's fields drives both directions, so the two cannot drift apart.
#define OBOL_AI_FIELDS(X)                                                                                    \
    X(id) X(diffcult) X(melee_range) X(defend_move_range) X(strong_atk_range) X(defend_rate)                  \
    X(counter_atk_rate) X(counter_strong_atk_rate) X(counter_counter_rate) X(counter_block_rate)              \
    X(block_counter_rate) X(melee_rate) X(atk_combo_rate) X(atk_strong_rate) X(counter_tate) X(stop_atk_rate) \
    X(dash_counter_rate) X(dash_atk_combo_rate) X(dash_atk_strong_rate) X(dash_atk_counter_rate)              \
    X(normal_skill_rate) X(super_skill_rate) X(charge_rate) X(transorm_rate) X(action_delay) X(think_delay)

void from_json(const nlohmann::json& j, ConfigAIRecord& r) {
    // The id is required: at() throws when it is absent, whereas the fields below may be left out.
    r.id = j.at("id").get<int>();
// #f turns the field name into the key; an absent key leaves the member's present value.
#define OBOL_READ(f) r.f = j.value(#f, r.f);
    OBOL_AI_FIELDS(OBOL_READ)
#undef OBOL_READ
}

void to_json(nlohmann::json& j, const ConfigAIRecord& r) {
    j = nlohmann::json::object();
#define OBOL_WRITE(f) j[#f] = r.f;
    OBOL_AI_FIELDS(OBOL_WRITE)
#undef OBOL_WRITE
}

#undef OBOL_AI_FIELDS

// Returns copies, so changing them leaves the table as it was; the list is empty when no row
// matches.
std::vector<ConfigAIRecord> ConfigAI::GetAiLevel(int difficult) const {
    std::vector<ConfigAIRecord> out;
    for (const auto& r : records)
        if (r.diffcult == difficult) out.push_back(r);
    return out;
}

void from_json(const nlohmann::json& j, ConfigAI& t) { ReadTable(j, t, "ConfigAI"); }

}  // namespace obol
