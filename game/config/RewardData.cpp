/*
 * Reads and writes rewards as JSON, with one template pair behind the four public functions so
 * that plain and ordered JSON follow the same rules.
 */
#include "game/config/RewardData.h"

#include "engine/core/Log.h"

namespace obol {

namespace {
template <typename J>
void Write(J& j, const RewardData& r) {
    // Drops whatever j held before.
    j = J::object();
    j["_Type"] = static_cast<int>(r._Type);
    j["_Amount"] = r._Amount;
}
template <typename J>
void Read(const J& j, RewardData& r) {
    int type = j.value("_Type", 0);
    // CUSTOM has the highest value, so 3 passes and 4 does not. The amount survives the fallback:
    // type 7 with amount 50 reads as 50 OBOL.
    if (type < 0 || type > static_cast<int>(RewardType::CUSTOM)) {
        engine::Log::Error("[RewardData] unknown reward type {}; read as OBOL", type);
        type = 0;
    }
    r._Type = static_cast<RewardType>(type);
    r._Amount = j.value("_Amount", 0);
}
}  // namespace

void to_json(nlohmann::json& j, const RewardData& r) { Write(j, r); }
void from_json(const nlohmann::json& j, RewardData& r) { Read(j, r); }
void to_json(nlohmann::ordered_json& j, const RewardData& r) { Write(j, r); }
void from_json(const nlohmann::ordered_json& j, RewardData& r) { Read(j, r); }

}  // namespace obol
