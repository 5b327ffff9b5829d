#pragma once
// SuggestCharacterPopup ("Popup/SuggestCharacterPopup"): after a lost battle, the fighters the
// player could unlock now, one shop card each (buying from a card records the unlock with this
// popup). Back and the back key close it with BACK.
// Parameters: SuggestCharacterPopupParams. Cards beyond the fighters given are hidden; fighters
// beyond the cards are left out (logged). Without any fighter the popup closes at once.
#include <vector>

#include "engine/core/Object.h"
#include "framework/ui/BaseUIMenu.h"
#include "game/config/ScreenParams.h"

namespace engine {
class Button;
}

namespace obol {

class ShopCharacterItem;

class SuggestCharacterPopup : public Corvid::BaseUIMenuWith<SuggestCharacterPopupParams> {
    OBOL_COMPONENT(SuggestCharacterPopup)
  public:
    static constexpr const char* kIdentifier = "Popup/SuggestCharacterPopup";

    std::vector<engine::Ref<ShopCharacterItem>> PromoItem;
    engine::Ref<engine::Button> BackButton;

    void Awake() override;
    using BaseUIMenuWith::Init;
    void Init(const SuggestCharacterPopupParams& params) override;
    /// Plays BACK, then closes.
    void Pop() override;
    void HandleSafeChoice() override;
    /// The number of cards showing a fighter.
    int ShownCount() const { return mShown; }

  private:
    int mShown = 0;
};

}  // namespace obol
