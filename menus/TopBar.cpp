/*
 * Keeps two currency labels in step with GameData. Enabling the bar subscribes to both change
 * events and refreshes the labels at once; disabling it drops the subscriptions. Every refresh
 * goes through Show, which compares the new balance with the last one drawn to decide whether to
 * pulse.
 */
#include "menus/TopBar.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/CanvasManager.h"
#include "game/config/ScreenIds.h"
#include "game/data/GameData.h"

namespace obol {

OBOL_REGISTER_COMPONENT(TopBar)
void TopBar::DescribeFields(engine::ComponentType<TopBar>& t) {
    t.Ref("SoftCurrencyText", &TopBar::SoftCurrencyText)
        .Ref("HardCurrencyText", &TopBar::HardCurrencyText)
        .Ref("BuySoftCurrencyButton", &TopBar::BuySoftCurrencyButton)
        .Ref("BuyHardCurrencyButton", &TopBar::BuyHardCurrencyButton);
}

void TopBar::Awake() {
    if (BuySoftCurrencyButton) BuySoftCurrencyButton->onClick.AddListener([] { OpenGoldPopup(); });
    if (BuyHardCurrencyButton) BuyHardCurrencyButton->onClick.AddListener([] { OpenDiamondPopup(); });
}

void TopBar::OnEnable() {
    mSoftSub = GameData::EventOnSoftCurrencyChanged.Subscribe([this] { UpdateSoftCurrency(); });
    mHardSub = GameData::EventOnHardCurrencyChanged.Subscribe([this] { UpdateHardCurrency(); });
    // Catching up after being hidden is not a change the player should see pulse.
    mShownSoft = mShownHard = -1;
    UpdateSoftCurrency();
    UpdateHardCurrency();
}

// The callbacks capture this, so they must not stay subscribed once the bar is disabled or
// destroyed.
void TopBar::OnDisable() {
    mSoftSub.Reset();
    mHardSub.Reset();
}

void TopBar::OnDestroy() {
    OnDisable();
}

void TopBar::Show(engine::Text* label, int amount, int& shown) {
    if (!label) return;
    label->SetText(std::to_string(amount));
    // A negative shown value means nothing has been drawn since enabling, so going from -1 to 150
    // is silent while 100 to 150 pulses.
    if (shown >= 0 && shown != amount) {
        engine::Transform* t = label->transform();
        // A second change can arrive mid-pulse. Without stopping the old tween and restoring scale
        // 1, the new one would start from, and return to, an enlarged label.
        engine::Tweens::Kill(t);
        t->SetLocalScale(engine::Vec3(1));
        engine::Tweens::Scale(t, 1.2f, 0.09f)->SetLoops(2, engine::LoopType::Yoyo);
    }
    shown = amount;
}

void TopBar::UpdateSoftCurrency() {
    Show(SoftCurrencyText.get(), GameData::I().GetSoftCurrency(), mShownSoft);
}

void TopBar::UpdateHardCurrency() {
    Show(HardCurrencyText.get(), GameData::I().GetHardCurrency(), mShownHard);
}

void TopBar::OpenGoldPopup() {
    Corvid::CanvasManager::Push(ScreenIds::UIPopupGoldIAP);
}

void TopBar::OpenDiamondPopup() {
    Corvid::CanvasManager::Push(ScreenIds::UIPopupDiamondIAP);
}

}  // namespace obol
