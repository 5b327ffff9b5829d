/*
 * Builds the ad configuration from the "/ads" settings. Reading is lenient: a missing key or a
 * value of the wrong type leaves the field's default, so the result is never null but may be
 * incomplete.
 */
#include "services/MediationAdapterConfig.h"

#include "engine/sdk/Settings.h"

namespace obol {

std::shared_ptr<MediationAdapterConfig> MediationAdapterConfig::FromJson(const engine::json& ads) {
    auto c = std::make_shared<MediationAdapterConfig>();
    if (!ads.is_object()) return c;
    // Checks its own object because "units" may hold anything; num relies on the early return
    // above, which has already established that ads is an object.
    auto str = [&](const engine::json& j, const char* key, std::string& out) {
        if (j.is_object() && j.contains(key) && j[key].is_string()) out = j[key].get<std::string>();
    };
    auto num = [&](const char* key, float& out) {
        if (ads.contains(key) && ads[key].is_number()) out = ads[key].get<float>();
    };
    str(ads, "appKey", c->Android.AppId);
    str(ads, "appKeyIos", c->iOS.AppId);
    num("firstDelaySeconds", c->AdsFirstDelayTime);
    num("requestIntervalSeconds", c->AdsRequestInterval);
    if (ads.contains("units")) {
        const auto& u = ads["units"];
        str(u, "rewardedVideo", c->RewardedUnit);
        str(u, "interstitial", c->InterstitialUnit);
        str(u, "banner", c->BannerUnit);
    }
    return c;
}

std::shared_ptr<MediationAdapterConfig> MediationAdapterConfig::FromSettings() {
    return FromJson(engine::Settings::Value("/ads"));
}

}  // namespace obol
