/*
 * Turns JSON rows into fighter records and then works out what the rows do not store: base-level
 * figures, a card colour and a menu sort key. Parsing fills the stored columns alone, so
 * UpdateGlobalStat has to run afterwards. It passes through the records once, completing a row
 * with UpdateStat and UpdateUIInfo before folding that row into the static ranges. Those ranges
 * belong to the class, so a second table would overwrite the first one's. Unusable levels, enum
 * values and colours are logged and replaced by fallbacks, while a row without an id throws.
 */
#include "game/config/ConfigFighter.h"

#include <algorithm>

#include "framework/Singleton.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/resources/Resources.h"
#include "fighters/data/CharacterInfo.h"
#include "game/config/GameConfig.h"

namespace obol {

namespace {
std::string Trim(const std::string& s) {
    const char* ws = " \t\r\n";
    size_t b = s.find_first_not_of(ws);
    // White space alone leaves nothing to keep. Without this return, substr would get npos as its
    // start and throw.
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(ws);
    return s.substr(b, e - b + 1);
}

// An absent field takes the fallback silently; a number outside 0..count-1 is logged first. The
// check comes before the cast, so price_type can serve as an index into arrays of
// kCurrencyTypeCount entries. For rarity, with a count of 4, 3 passes and 4 becomes Common.
template <typename E>
E ReadRowEnum(const nlohmann::json& j, const char* field, int count, E fallback, int id) {
    int v = j.value(field, static_cast<int>(fallback));
    if (v < 0 || v >= count) {
        engine::Log::Error("[ConfigFighter] fighter {}: {} {} is out of range; using {}", id, field, v,
                           static_cast<int>(fallback));
        return fallback;
    }
    return static_cast<E>(v);
}
}  // namespace

std::vector<std::string> ConfigFighterRecord::GetLevelData() const {
    std::vector<std::string> out;
    size_t start = 0;
    // start may equal the length after a trailing comma, where substr still gives an empty string.
    // "a, b," yields "a" at 0 and "b" at 2, then an empty part at 5 that is dropped.
    while (start <= level_data.size()) {
        size_t comma = level_data.find(',', start);
        std::string part = Trim(level_data.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (!part.empty()) out.push_back(part);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}

void from_json(const nlohmann::json& j, ConfigFighterRecord& r) {
    // Required, unlike the other columns, and read first because the enum checks below name the
    // fighter by it in their log lines.
    r.id = j.at("id").get<int>();
    r.rarity = ReadRowEnum(j, "rarity", static_cast<int>(CharacterRarity::NUM), CharacterRarity::Common, r.id);
    r.name = j.value("name", std::string());
    r.avatar = j.value("avatar", std::string());
    r.avatar_full = j.value("avatar_full", std::string());
    r.level_data = j.value("level_data", std::string());
    r.ai_level = j.value("ai_level", 0);
    r.unlock_price = j.value("unlock_price", 0);
    r.price_type = ReadRowEnum(j, "price_type", kCurrencyTypeCount, CurrencyType::OBOL, r.id);
}

void to_json(nlohmann::json& j, const ConfigFighterRecord& r) {
    j = nlohmann::json{{"id", r.id},
                       {"rarity", static_cast<int>(r.rarity)},
                       {"name", r.name},
                       {"avatar", r.avatar},
                       {"avatar_full", r.avatar_full},
                       {"level_data", r.level_data},
                       {"ai_level", r.ai_level},
                       {"unlock_price", r.unlock_price},
                       {"price_type", static_cast<int>(r.price_type)}};
}

void from_json(const nlohmann::json& j, ConfigFighter& t) { ReadTable(j, t, "ConfigFighter"); }

// On failure out is left untouched, and UpdateStat relies on that to keep its zeros.
bool ConfigFighter::LoadBaseStats(const std::string& levelName, FighterBaseStats& out) {
    // Resources logs a missing, malformed or refused path once; nothing more to say here.
    auto info = engine::Resources::Load<CharacterInfo>(GameConfig::FighterConfigPath(levelName));
    if (!info) return false;
    out.maxHP = info->maxHP;
    out.TotalDamage = info->TotalDamage;
    out.maxKI = info->maxKI;
    return true;
}

void ConfigFighter::UpdateStat(ConfigFighterRecord& r) {
    auto levels = r.GetLevelData();
    // Stays at zero in both failure branches, so such a fighter remains in the table with 0 for
    // all three figures, and those zeros count in the table-wide ranges.
    FighterBaseStats s;
    if (levels.empty()) {
        engine::Log::Error("[ConfigFighter] fighter {} has no level data", r.id);
    } else if (!LoadBaseStats(levels[0], s)) {
        engine::Log::Error("[ConfigFighter] fighter {}: base level '{}' cannot be loaded", r.id, levels[0]);
    }
    r.mConfigHp = s.maxHP;
    r.mConfigDmg = s.TotalDamage;
    r.mConfigKi = engine::Mathf::RoundToInt(s.maxKI);
}

void ConfigFighter::UiInfoFor(const ConfigFighterRecord& r, int i, int& colorIndex, int64_t& sortPriority) {
    const int64_t price = r.unlock_price;
    // The row number breaks ties, so equal prices keep table order for the first 1000 rows. The
    // product is 64-bit because a price of 3000000 already gives 3000000000, too large for a
    // 32-bit int.
    const int64_t step = price * 1000 + i;
    // The bases place the groups in menu order: free, ADS, CASINO, priced OBOL, DIAMOND,
    // REAL_MONEY. They lie 10000000 apart, so groups stay separate while prices are below 10000.
    // An OBOL price of 500 at row 7 gives 30000000 + 500007 = 30500007.
    switch (r.price_type) {
        case CurrencyType::OBOL:
            // Price 0 means free for OBOL alone; other price types keep their own colour and band
            // even at 0.
            if (r.unlock_price == 0) {
                colorIndex = 0;
                sortPriority = i;
            } else {
                colorIndex = 1;
                sortPriority = 30000000 + step;
            }
            break;
        case CurrencyType::DIAMOND:
            colorIndex = 2;
            sortPriority = 40000000 + step;
            break;
        case CurrencyType::ADS:
            colorIndex = 3;
            sortPriority = 10000000 + step;
            break;
        case CurrencyType::REAL_MONEY:
            colorIndex = 4;
            sortPriority = 50000000 + step;
            break;
        case CurrencyType::CASINO:
            colorIndex = 0;
            sortPriority = 20000000 + step;
            break;
        case CurrencyType::WIN:
        default:
            colorIndex = -1;
            sortPriority = 0;
            break;
    }
}

void ConfigFighter::UpdateUIInfo(ConfigFighterRecord& r, int i, const std::vector<engine::Color>& colors) {
    int colorIndex = -1;
    int64_t sort = 0;
    UiInfoFor(r, i, colorIndex, sort);
    r.mSortPriority = sort;
    // A negative index is the deliberate "no colour" answer and is not logged, unlike an index
    // past the end of the list.
    if (colorIndex < 0) {
        r.mBackgroundColor = engine::Color(0, 0, 0, 0);
    } else if (colorIndex < static_cast<int>(colors.size())) {
        r.mBackgroundColor = colors[static_cast<size_t>(colorIndex)];
    } else {
        engine::Log::Error("[ConfigFighter] no hero background colour {} for fighter {}", colorIndex, r.id);
        r.mBackgroundColor = engine::Color(0, 0, 0, 0);
    }
}

// The table-wide ranges are derived when the table loads; a new launch has none.
CORVID_RUN_STATE("ConfigFighter ranges", [] {
    ConfigFighter::MinHp = ConfigFighter::MinDmg = ConfigFighter::MinKi = 9999999;
    ConfigFighter::MaxHp = ConfigFighter::MaxDmg = ConfigFighter::MaxKi = -9999999;
    ConfigFighter::DeltaHp = ConfigFighter::DeltaDmg = ConfigFighter::DeltaKi = 0;
});

void ConfigFighter::UpdateGlobalStat(const std::vector<engine::Color>& heroBackgroundColor) {
    // Inverted limits let the first record set both ends, and resetting them here keeps a repeated
    // call from inheriting old extremes. An empty table leaves them inverted, which makes each
    // delta -19999998.
    MinHp = MinDmg = MinKi = 9999999;
    MaxHp = MaxDmg = MaxKi = -9999999;
    for (size_t i = 0; i < records.size(); ++i) {
        ConfigFighterRecord& r = records[i];
        // Has to precede the comparisons below, which read the figures it stores in the record.
        UpdateStat(r);
        UpdateUIInfo(r, static_cast<int>(i), heroBackgroundColor);
        MinHp = std::min(MinHp, r.mConfigHp);
        MaxHp = std::max(MaxHp, r.mConfigHp);
        MinDmg = std::min(MinDmg, r.mConfigDmg);
        MaxDmg = std::max(MaxDmg, r.mConfigDmg);
        MinKi = std::min(MinKi, r.mConfigKi);
        MaxKi = std::max(MaxKi, r.mConfigKi);
    }
    DeltaHp = MaxHp - MinHp;
    DeltaDmg = MaxDmg - MinDmg;
    DeltaKi = MaxKi - MinKi;
}

}  // namespace obol
