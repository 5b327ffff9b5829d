/*
 * Reads the two gift lists, both required, and makes them equally long so that one day index fits
 * both.
 */
#include "game/config/ConfigDailyReward.h"

#include "engine/core/Log.h"

namespace obol {

void from_json(const nlohmann::json& j, ConfigDailyReward& r) {
    r.OriginReward = j.at("OriginReward").get<std::vector<RewardData>>();
    r.AlternativeReward = j.at("AlternativeReward").get<std::vector<RewardData>>();
    if (r.OriginReward.size() != r.AlternativeReward.size()) {
        engine::Log::Error("[ConfigDailyReward] {} gifts but {} alternatives; the calendar is cut to the shorter",
                           r.OriginReward.size(), r.AlternativeReward.size());
        // Taken before either list is cut: 7 gifts and 5 alternatives leave 5 of each, dropping
        // the last two gifts.
        size_t n = std::min(r.OriginReward.size(), r.AlternativeReward.size());
        r.OriginReward.resize(n);
        r.AlternativeReward.resize(n);
    }
}

}  // namespace obol
