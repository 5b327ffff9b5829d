/*
 * Extends the ads manager so that a rewarded video closed with its reward earned adds 1 to a daily
 * mission, or logs a warning when no DailyTaskManager exists.
 */
#include "services/GameAds.h"

#include "engine/core/Log.h"
#include "game/daily/DailyTaskManager.h"

namespace obol {

OBOL_REGISTER_COMPONENT(GameAds)
void GameAds::DescribeFields(engine::ComponentType<GameAds>&) {}

void GameAds::OnBeforeAwake() {
    AdsManager::OnBeforeAwake();
    Corvid::SceneInstance<GameAds>::Register(this);
}

std::shared_ptr<const MediationAdapterConfig> GameAds::CurrentConfig() { return AdsManager::CurrentConfig(); }

void GameAds::OnRewardAdsViewed(bool result) {
    // The base handling runs for either result.
    AdsManager::OnRewardAdsViewed(result);
    if (!result) return;
    if (DailyTaskManager* daily = DailyTaskManager::instance()) daily->UpdateMissionProgress(3, 1);
    else engine::Log::Warning("[GameAds] no daily missions to count the watched video");
}

}  // namespace obol
