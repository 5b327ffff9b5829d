#pragma once
// GameAds: the game's ads manager, placed in the menu scene. A watched rewarded video also
// counts towards daily mission 3. GameAdsManager gives code the accessor I() for it.
#include "services/AdsManager.h"

namespace obol {

class GameAds : public AdsManager {
    OBOL_COMPONENT(GameAds)
public:
    std::shared_ptr<const MediationAdapterConfig> CurrentConfig() override;
    void OnRewardAdsViewed(bool result) override;

protected:
    void OnBeforeAwake() override;
};

/// The registered GameAds (it registers itself when it wakes, as the AdsManager too).
class GameAdsManager : public Corvid::SceneInstance<GameAds> {};

}  // namespace obol
