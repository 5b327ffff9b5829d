#pragma once
// Battle stages: ConfigBattleMapRecord rows of "DataTable/ConfigBattleMap". `template` names
// the stage's object template, loaded as "Map/{template}".
#include <string>

#include <nlohmann/json.hpp>

#include "game/config/TBDataTable.h"

namespace obol {

struct ConfigBattleMapRecord {
    int id = 0;
    std::string name;
    std::string template_;  ///< stored as "template"

    int Key() const { return id; }
};

void from_json(const nlohmann::json& j, ConfigBattleMapRecord& r);
void to_json(nlohmann::json& j, const ConfigBattleMapRecord& r);

class ConfigBattleMap : public TBDataTable<ConfigBattleMapRecord> {
public:
    /// The row for a mission's map index taken modulo the row count; the index may be negative
    /// or past the end, the row is always one of the table's (null only for an empty table).
    const ConfigBattleMapRecord* GetRowWrapped(int mapId) const;
    /// mapId modulo rowCount, never negative; 0 when rowCount is not positive.
    static int WrapRow(int mapId, int rowCount);
};

void from_json(const nlohmann::json& j, ConfigBattleMap& t);

}  // namespace obol
