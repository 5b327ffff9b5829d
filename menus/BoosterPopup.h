#pragma once
// BoosterPopup ("Popup/BoosterPopup"): the three boosters before a tournament match. A row's
// button enables its booster for the coming battle, spending one from the stock; with an empty
// stock it offers a rewarded video worth three (one of which is used at once). Next goes on to
// the VS screen; Back keeps what was enabled. Every push redraws the rows.
#include <vector>

#include "engine/core/Object.h"
#include "framework/ui/BaseUIMenu.h"
#include "game/data/GameEnums.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace obol {

class BoosterPopup : public Corvid::BaseUIMenu {
    OBOL_COMPONENT(BoosterPopup)
  public:
    /// Indexed by BoosterType.
    std::vector<engine::Ref<engine::Text>> RemainText;
    std::vector<engine::Ref<engine::Text>> ButtonText;
    std::vector<engine::Ref<engine::Button>> UseButton;
    engine::Ref<engine::Button> BackButton;
    engine::Ref<engine::Button> NextButton;

    void Awake() override;
    void Init(const Corvid::UIParams& params) override;
    void HandleSafeChoice() override;

    void UpdateUI();
    void UseBooster(BoosterType type);
    void ShowAds(BoosterType type);
};

}  // namespace obol
