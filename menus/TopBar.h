#pragma once
// TopBar: the currency bar of the menu screens. While shown it follows both balances through
// GameData's change events; while hidden it ignores them and catches up when shown again. Its
// two optional buttons open the currency popups. A balance that changes while the bar is shown
// gives its label a short pulse.
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/resources/ComponentRegistry.h"
#include "framework/ui/BaseUIComp.h"

namespace engine {
class Text;
class Button;
}  // namespace engine

namespace obol {

class TopBar : public Corvid::BaseUIComp {
    OBOL_COMPONENT(TopBar)
  public:
    engine::Ref<engine::Text> SoftCurrencyText;
    engine::Ref<engine::Text> HardCurrencyText;
    /// Either may be absent; an absent button is simply not wired.
    engine::Ref<engine::Button> BuySoftCurrencyButton;
    engine::Ref<engine::Button> BuyHardCurrencyButton;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// The soft-currency balance as a plain decimal integer.
    void UpdateSoftCurrency();
    void UpdateHardCurrency();
    static void OpenGoldPopup();
    static void OpenDiamondPopup();

  private:
    void Show(engine::Text* label, int amount, int& shown);
    engine::Subscription mSoftSub, mHardSub;
    int mShownSoft = -1, mShownHard = -1;
};

}  // namespace obol
