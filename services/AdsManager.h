#pragma once
// AdsManager: the single entry point for rewarded videos, interstitials and the banner. It owns
// the saved "ads" record and creates its adapter (child object "AdsAdapter") when it wakes.
//
// The rewarded-video contract: ask IsRewardAvailable(location) first; when it answers false show
// the "No Reward Ads" message; otherwise call ShowRewardVideo(callback, location, item). The
// callback runs once, on the main thread, after the video has closed, with true only when the
// reward was earned. It is not called when the video fails to start.
//
// Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/JsonTypes.h"
#include "framework/Singleton.h"
#include "framework/save/ISaveData.h"
#include "services/AdsTypes.h"
#include "services/MediationAdapterConfig.h"

namespace obol {

class MediationAdapter;

/// The saved "ads" record (field order is the save file's).
struct AdsSaveData {
    bool RemoveAds = false;
    int RewardAdsViewed = 0;
};

class AdsManager : public Corvid::SingletonComponent<AdsManager>, public Corvid::ISaveData {
    OBOL_COMPONENT(AdsManager)
public:
    /// True when the banner becomes visible while one is loaded, false on every hide.
    static inline engine::Event<bool> EventOnBannerAdsChanged;
    /// The current rewarded availability, whenever the ad network reports a change of it.
    static inline engine::Event<bool> EventOnRewardAdsChanged;

    /// The adapter config (settings "ads" when not set on the scene object).
    std::shared_ptr<const MediationAdapterConfig> _Config;
    BannerPosition _DefaultBannerPosition = BannerPosition::Bottom;

    // ---- ISaveData ----
    engine::ordered_json GetData() override;
    /// "" creates a fresh record (marked changed so that it is written); then the adapter's
    /// request loops start.
    void SetData(const std::string& data) override;
    /// Only the record's own members, at least one of them.
    bool IsRecordIntact(const engine::json& record) const override;
    /// Registers under "ads" as mandatory data.
    void RegisterSaveData() override;
    bool GetDataChanged() const override { return mDataChanged; }
    void SetDataChanged(bool value) override { mDataChanged = value; }

    // ---- virtual operations ----
    virtual std::shared_ptr<const MediationAdapterConfig> CurrentConfig();
    /// RemoveAds of the record; false while the record is not loaded.
    virtual bool IsAdsRemoved() const;
    /// Runs after the caller's callback of every closed rewarded video.
    virtual void OnRewardAdsViewed(bool result);

    // ---- operations ----
    /// With a location, first sends "ADS_REWARD_REQUEST"; a null location only asks.
    bool IsRewardAvailable(const std::optional<std::string>& location);
    /// False when no video could start: callback is then never called.
    bool ShowRewardVideo(std::function<void(bool)> callback, const std::string& location, const std::string& item_type);
    /// False (and callback(false) when given) when ads are removed or no interstitial is ready.
    bool ShowInterstitial(std::function<void(bool)> callback, const std::string& reason);
    void ShowBanner();
    void HideBanner();
    /// Switches banner and interstitials off for good; rewarded videos keep working.
    void GrantRemoveAds();

    MediationAdapter* Adapter() const;
    /// The record, or null until the save file was loaded.
    const AdsSaveData* SaveData() const { return mSaveData.get(); }

    void Awake() override;

protected:
    void Init();

    engine::Ref<MediationAdapter> _Adapter;
    bool mInited = false;
    std::unique_ptr<AdsSaveData> mSaveData;
    bool mDataChanged = false;
    engine::Subscription mRewardChangedSub;
};

}  // namespace obol
