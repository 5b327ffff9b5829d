#pragma once
// The adapter's configuration: the first-request delay and the ad network's app key per
// platform. Read from the "ads" block of the settings.
#include <memory>
#include <string>

#include "engine/resources/JsonTypes.h"

namespace obol {

class IBaseAdapterConfig {
public:
    virtual ~IBaseAdapterConfig() = default;
    virtual float GetAdsFirstDelayTime() const = 0;
    virtual float GetRequestInterval() const = 0;
};

/// A plain config that answers 0 and 1e10; the game makes none.
class BaseAdapterConfig : public IBaseAdapterConfig {
public:
    float GetAdsFirstDelayTime() const override { return 0.0f; }
    float GetRequestInterval() const override { return 1e10f; }
};

struct PlatformConfig {
    std::string AppId;  ///< the ad network's app key for that platform
};

class MediationAdapterConfig : public IBaseAdapterConfig {
public:
    float AdsFirstDelayTime = 10.0f;
    float AdsRequestInterval = 30.0f;
    PlatformConfig Android;
    PlatformConfig iOS;
    /// The ad units, in the order rewarded video, interstitial, banner.
    std::string RewardedUnit, InterstitialUnit, BannerUnit;

    const PlatformConfig& Platform() const { return Android; }
    float GetAdsFirstDelayTime() const override { return AdsFirstDelayTime; }
    float GetRequestInterval() const override { return AdsRequestInterval; }

    /// From the "ads" block of the settings; missing members keep their defaults.
    static std::shared_ptr<MediationAdapterConfig> FromSettings();
    static std::shared_ptr<MediationAdapterConfig> FromJson(const engine::json& ads);
};

}  // namespace obol
