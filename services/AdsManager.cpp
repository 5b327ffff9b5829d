/*
 * Stands between the game and the ad adapter: it creates the adapter as a child object, keeps the
 * saved ads record and reports ad events to tracking. Init may be reached from Awake or from
 * SetData, and only the first call does the work. The record's removal flag decides which ad kinds
 * are started and blocks interstitials and banners, while rewarded videos stay available. Show
 * calls go through the adapter, whose handlers report the impression and count the finished
 * reward.
 */
#include "services/AdsManager.h"

#include <climits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/save/SaveGameManager.h"
#include "framework/save/SaveRecordJson.h"
#include "engine/sdk/Settings.h"
#include "framework/MainThreadDispatcher.h"
#include "services/MediationAdapter.h"
#include "services/TrackingManager.h"

namespace obol {

OBOL_REGISTER_COMPONENT(AdsManager)
void AdsManager::DescribeFields(engine::ComponentType<AdsManager>&) {}

namespace {
// The index is cast straight to the enum, so the names must stay in the order of BannerPosition:
// "TopLeft" is index 2 and becomes value 2. An unknown name gives nullopt.
std::optional<BannerPosition> PositionFromName(const std::string& name) {
    static const char* names[] = {"Top", "Bottom", "TopLeft", "TopRight", "BottomLeft", "BottomRight", "Center"};
    for (int i = 0; i < 7; ++i)
        if (name == names[i]) return static_cast<BannerPosition>(i);
    return std::nullopt;
}
}  // namespace

void AdsManager::Awake() {
    // Read before Init, which hands the position to the adapter just once. An unknown name is
    // logged and the default stays.
    std::string pos = engine::Settings::String("/ads/defaultBannerPosition", "");
    if (!pos.empty()) {
        if (auto p = PositionFromName(pos)) _DefaultBannerPosition = *p;
        else engine::Log::Error("[AdsManager] unknown banner position '{}' in the settings", pos);
    }
    Init();
}

void AdsManager::Init() {
    if (mInited) return;
    mInited = true;
    Corvid::MainThreadDispatcher::ExpectPlaced("AdsManager");  // the network's notices go through it
    auto* go = engine::GameObject::Create("AdsAdapter", transform());
    auto* adapter = go->AddComponent<MediationAdapter>();
    _Adapter = adapter;
    adapter->Init({std::any(CurrentConfig())});
    adapter->SetBannerPosition(_DefaultBannerPosition);
    // The event is static and can outlive this object, so the listener holds a Ref and tests it.
    // It asks the adapter for availability only when someone is subscribed.
    engine::Ref<AdsManager> self(this);
    mRewardChangedSub = BaseAdsAdapter::InternalEventOnRewardAdsChanged.Subscribe([self] {
        AdsManager* m = self.get();
        if (!m || EventOnRewardAdsChanged.Count() == 0) return;
        MediationAdapter* a = m->Adapter();
        EventOnRewardAdsChanged.Invoke(a && a->IsRewardedVideoAvailable());
    });
}

MediationAdapter* AdsManager::Adapter() const { return _Adapter.get(); }

std::shared_ptr<const MediationAdapterConfig> AdsManager::CurrentConfig() {
    // Built from the settings on first use, then the same shared object is returned.
    if (!_Config) _Config = MediationAdapterConfig::FromSettings();
    return _Config;
}

// ---- the "ads" record ----

engine::ordered_json AdsManager::GetData() {
    AdsSaveData d = mSaveData ? *mSaveData : AdsSaveData{};
    return engine::ordered_json{{"RemoveAds", d.RemoveAds}, {"RewardAdsViewed", d.RewardAdsViewed}};
}

void AdsManager::SetData(const std::string& data) {
    mSaveData = std::make_unique<AdsSaveData>();
    if (data.empty()) {
        mDataChanged = true;  // a first launch writes the fresh record
    } else {
        std::string why;
        if (auto j = Corvid::SaveRecordJson::ParseObject(data, &why)) {
            // Each member is checked on its own, so a bad one keeps its default without losing the
            // other. The range limit makes the later cast to int safe from overflow.
            if (j->contains("RemoveAds") && (*j)["RemoveAds"].is_boolean())
                mSaveData->RemoveAds = (*j)["RemoveAds"].get<bool>();
            if (j->contains("RewardAdsViewed"))
                if (auto n = Corvid::SaveRecordJson::IntegerIn((*j)["RewardAdsViewed"], 0, INT_MAX))
                    mSaveData->RewardAdsViewed = static_cast<int>(*n);
        } else {
            engine::Log::Error("[AdsManager] the saved ads record is malformed ({}); using defaults", why);
            mDataChanged = true;
        }
    }
    // The record may arrive before Awake has run, and the adapter must exist before its ads can be
    // started.
    Init();
    if (MediationAdapter* a = Adapter()) {
        bool removed = mSaveData->RemoveAds;
        // With ads removed this passes {false, false, true}, the same set GrantRemoveAds uses;
        // otherwise all three are true.
        a->StartAdsThread({!removed, !removed, true});
    }
}

bool AdsManager::IsRecordIntact(const engine::json& record) const {
    return !record.empty() && Corvid::SaveRecordJson::HasOnlyMembers(record, {"RemoveAds", "RewardAdsViewed"}, {});
}

void AdsManager::RegisterSaveData() { Corvid::SaveGameManager::I().RegisterMandatoryData("ads", this); }

bool AdsManager::IsAdsRemoved() const { return mSaveData && mSaveData->RemoveAds; }

void AdsManager::GrantRemoveAds() {
    // Ads can be removed before a record was loaded, so one with defaults is made here.
    if (!mSaveData) mSaveData = std::make_unique<AdsSaveData>();
    mSaveData->RemoveAds = true;
    mDataChanged = true;
    if (MediationAdapter* a = Adapter()) a->StartAdsThread({false, false, true});
}

// Counts only a video that ended with a true result, and only once a record exists.
void AdsManager::OnRewardAdsViewed(bool result) {
    if (!result || !mSaveData) return;
    mSaveData->RewardAdsViewed += 1;
    mDataChanged = true;
}

// ---- showing ----

bool AdsManager::IsRewardAvailable(const std::optional<std::string>& location) {
    // The ready event is sent only when a location is given, so a call without one is a plain
    // query.
    if (location) TrackingManager::I().TrackAdsReady(AdsType::RewardedVideo, EventParams{{"location", *location}});
    MediationAdapter* a = Adapter();
    return a && a->IsRewardedVideoAvailable();
}

bool AdsManager::ShowRewardVideo(std::function<void(bool)> callback, const std::string& location,
                                 const std::string& item_type) {
    MediationAdapter* a = Adapter();
    // Without an adapter the callback is not called; the false return is the only sign.
    if (!a) return false;
    // The impression counts when the video has opened, not when the show was accepted.
    a->SetOpenedHandler(AdsType::RewardedVideo, [location, item_type] {
        TrackingManager::I().TrackAdsView(AdsType::RewardedVideo, EventParams{{"location", location}, {"type", item_type}});
    });
    if (!a->ShowAdsReward(std::move(callback))) {
        // A refused show must not leave its handler behind, or a later video could be reported
        // with this location.
        a->SetOpenedHandler(AdsType::RewardedVideo, nullptr);
        return false;
    }
    engine::Ref<AdsManager> self(this);
    // Added only after the show was accepted, so a refused request leaves no counting callback
    // behind.
    a->AddRewardCallback([self](bool result) {
        if (AdsManager* m = self.get()) m->OnRewardAdsViewed(result);
    });
    return true;
}

bool AdsManager::ShowInterstitial(std::function<void(bool)> callback, const std::string& reason) {
    bool removed = IsAdsRemoved();
    if (!removed) TrackingManager::I().TrackAdsReady(AdsType::Interstitial, EventParams{{"location", reason}});
    MediationAdapter* a = Adapter();
    // Every refusal calls the callback with false as well as returning false, so a caller that
    // continues from the callback is not left waiting.
    auto refuse = [&] {
        if (callback) callback(false);
        return false;
    };
    if (removed || !a || !a->IsInterstitialAvailable()) return refuse();
    a->SetOpenedHandler(AdsType::Interstitial, [reason] {
        TrackingManager::I().TrackAdsView(AdsType::Interstitial, EventParams{{"location", reason}});
    });
    // A copy is handed over, because refuse still needs the original callback if the adapter
    // declines.
    auto cb = callback;
    if (!a->ShowAdsInterstitial(std::move(cb))) {
        a->SetOpenedHandler(AdsType::Interstitial, nullptr);
        return refuse();
    }
    return true;
}

void AdsManager::ShowBanner() {
    if (IsAdsRemoved()) return;
    if (MediationAdapter* a = Adapter()) a->ShowAdsBanner();
}

// Does not look at the removal flag, so a banner already showing when ads are removed can still be
// hidden.
void AdsManager::HideBanner() {
    if (MediationAdapter* a = Adapter()) a->HideAdsBanner();
}

}  // namespace obol
