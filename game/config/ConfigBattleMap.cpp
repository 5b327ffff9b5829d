/*
 * Reads and writes battle stage rows and maps any map index onto an existing row.
 */
#include "game/config/ConfigBattleMap.h"

namespace obol {

void from_json(const nlohmann::json& j, ConfigBattleMapRecord& r) {
    r.id = j.at("id").get<int>();
    r.name = j.value("name", std::string());
    r.template_ = j.value("template", std::string());
}

void to_json(nlohmann::json& j, const ConfigBattleMapRecord& r) {
    j = nlohmann::json{{"id", r.id}, {"name", r.name}, {"template", r.template_}};
}

void from_json(const nlohmann::json& j, ConfigBattleMap& t) { ReadTable(j, t, "ConfigBattleMap"); }

int ConfigBattleMap::WrapRow(int mapId, int rowCount) {
    // Also keeps the modulo below from dividing by zero.
    if (rowCount <= 0) return 0;
    int m = mapId % rowCount;
    // In C++ the remainder takes the dividend's sign: with 5 rows, 7 gives 2, while -1 gives -1
    // and becomes 4.
    return m < 0 ? m + rowCount : m;
}

const ConfigBattleMapRecord* ConfigBattleMap::GetRowWrapped(int mapId) const {
    if (records.empty()) return nullptr;
    return &records[static_cast<size_t>(WrapRow(mapId, Count()))];
}

}  // namespace obol
