#pragma once
// The fighter roster: ConfigFighterRecord rows in the table asset "DataTable/ConfigFighter".
// Authored fields keep the names the asset stores; the derived fields (card colour, menu sort
// key, base-level statistics) are filled once by UpdateGlobalStat when the table is loaded and
// are read-only for everyone else.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Vector.h"
#include "game/data/GameEnums.h"
#include "game/config/TBDataTable.h"

namespace obol {

class ConfigFighter;

class ConfigFighterRecord {
public:
    int id = 0;
    CharacterRarity rarity = CharacterRarity::Common;
    std::string name;
    /// Sprite resource paths of the small and the full portrait.
    std::string avatar;
    std::string avatar_full;
    /// Comma-separated names of the per-level data assets ("CharacterInfo/{name}").
    std::string level_data;
    int ai_level = 0;
    int unlock_price = 0;
    CurrencyType price_type = CurrencyType::OBOL;

    int Key() const { return id; }

    /// `level_data` split at ',', each name trimmed of surrounding white space; empty names
    /// are dropped. Element 0 is the base level.
    std::vector<std::string> GetLevelData() const;

    const engine::Color& BackgroundColor() const { return mBackgroundColor; }
    /// Menu sort key; 64-bit so that large prices cannot overflow it.
    int64_t SortPriority() const { return mSortPriority; }
    int ConfigHp() const { return mConfigHp; }
    int ConfigDmg() const { return mConfigDmg; }
    int ConfigKi() const { return mConfigKi; }

private:
    friend class ConfigFighter;
    engine::Color mBackgroundColor{0, 0, 0, 0};
    int64_t mSortPriority = 0;
    int mConfigHp = 0;
    int mConfigDmg = 0;
    int mConfigKi = 0;
};

void from_json(const nlohmann::json& j, ConfigFighterRecord& r);
void to_json(nlohmann::json& j, const ConfigFighterRecord& r);

/// Base-level figures of one fighter, as the fighter-data asset states them.
struct FighterBaseStats {
    int maxHP = 0;
    int TotalDamage = 0;
    float maxKI = 0;
};

class ConfigFighter : public TBDataTable<ConfigFighterRecord> {
public:
    // Class-wide statistics over the roster's base levels; valid after UpdateGlobalStat.
    static inline int MinHp = 9999999, MaxHp = -9999999;
    static inline int MinDmg = 9999999, MaxDmg = -9999999;
    static inline int MinKi = 9999999, MaxKi = -9999999;
    static inline int DeltaHp = 0, DeltaDmg = 0, DeltaKi = 0;

    /// Fills every record's derived fields and the class-wide statistics. The card colour of
    /// each record is picked from `heroBackgroundColor` by price type. Called once by the
    /// config loader right after the table asset is loaded.
    void UpdateGlobalStat(const std::vector<engine::Color>& heroBackgroundColor);

    /// The card colour index and sort key a record gets at table position i; colorIndex is -1
    /// for a price type whose colour stays all zero (WIN).
    static void UiInfoFor(const ConfigFighterRecord& r, int i, int& colorIndex, int64_t& sortPriority);

    /// The base figures of the fighter data "CharacterInfo/{name}"; false (logged once by the
    /// resource loader) when it is missing, not fighter data, or outside the asset root.
    static bool LoadBaseStats(const std::string& levelName, FighterBaseStats& out);

private:
    static void UpdateStat(ConfigFighterRecord& r);
    static void UpdateUIInfo(ConfigFighterRecord& r, int i, const std::vector<engine::Color>& colors);
};

void from_json(const nlohmann::json& j, ConfigFighter& t);

}  // namespace obol
