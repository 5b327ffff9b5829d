#pragma once
// AdsMessagePopup ("Popup/AdsMessagePopup"): a No/Yes question whose Yes offers a rewarded
// video (AdsMessagePopupParams), with an optional picture of the reward set by SetReward after
// the push.
#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "framework/ui/BaseUIMenu.h"
#include "game/config/ScreenParams.h"
#include "game/data/GameEnums.h"

namespace engine {
class Text;
class Button;
class Image;
}  // namespace engine

namespace obol {

class AdsMessagePopup : public Corvid::BaseUIMenuWith<AdsMessagePopupParams> {
    OBOL_COMPONENT(AdsMessagePopup)
public:
    engine::Ref<engine::Text> PopupTitleText;
    engine::Ref<engine::Text> ContentText;
    engine::Ref<engine::Button> ButtonNo;
    engine::Ref<engine::Button> ButtonYes;
    /// One picture per reward type in value order (OBOL, DIAMOND, CHARACTER); their common parent
    /// is the reward row.
    std::vector<engine::Ref<engine::Image>> AdsRewardImage;

    void Awake() override;
    using BaseUIMenuWith::Init;
    void Init(const AdsMessagePopupParams& params) override;
    void HandleSafeChoice() override;
    void SetReward(RewardType type, int amount);

    void OnNoPressed();
    void OnYesPressed();
    bool rewardRowShown() const;

private:
    void SetRewardRow(bool shown);
    std::function<void()> mNoCallback;
    std::function<void()> mYesCallback;
};

}  // namespace obol
