#pragma once
// Casino10XSpinPopup ("Popup/Casino10XSpinPopup"): the ten prizes of a ten-spin, popping in one
// after another, each as it was paid. No closes it; Yes closes it and buys the next ten-spin
// through the wheel's own button (with all of its rules). Both refresh the wheel's slots.
#include <vector>

#include "engine/core/Object.h"
#include "engine/resources/ComponentRegistry.h"
#include "framework/ui/BaseUIMenu.h"
#include "game/config/ScreenParams.h"

namespace engine {
class Button;
}  // namespace engine

namespace obol {

class CasinoRewardItem;

class Casino10XSpinPopup : public Corvid::BaseUIMenuWith<Casino10XSpinPopupParams> {
    OBOL_COMPONENT(Casino10XSpinPopup)
  public:
    /// Seconds each prize takes to pop in, and between two prizes.
    static constexpr float kPopSeconds = 0.3f;

    engine::Ref<engine::Button> ButtonNo;
    engine::Ref<engine::Button> ButtonYes;
    /// Ten prize widgets; entries beyond the list are hidden.
    std::vector<engine::Ref<CasinoRewardItem>> RewardObject;

    void Awake() override;
    using BaseUIMenuWith::Init;
    void Init(const Casino10XSpinPopupParams& params) override;
    /// Presses ButtonNo.
    void HandleSafeChoice() override;
    /// Fills the widgets, each popping in kPopSeconds after the one before.
    void ShowReward(const std::vector<Casino10XSpinPopupParams::Prize>& rewardConfig);

  private:
    void OnNo();
    void OnYes();
    Casino10XSpinPopupParams mParams;
};

}  // namespace obol
