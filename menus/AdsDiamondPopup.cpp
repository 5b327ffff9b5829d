/*
 * Fills in the offer's labels when the popup is enabled and turns a press of the yes button into
 * one request for a rewarded video. Awake wires both buttons; what follows a yes waits for the
 * video's callback. That callback grants the diamonds through GameData if they were earned, ends
 * the promo, then closes the popup if it still exists. The grant takes nothing from the popup
 * object, so it goes through even when the popup is gone.
 */
#include "menus/AdsDiamondPopup.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/CanvasManager.h"
#include "game/config/ScreenIds.h"
#include "game/data/GameData.h"
#include "menus/MainMenu.h"
#include "menus/MenuUtil.h"

namespace obol {

OBOL_REGISTER_COMPONENT(AdsDiamondPopup)
void AdsDiamondPopup::DescribeFields(engine::ComponentType<AdsDiamondPopup>& t) {
    BaseUIMenu::DescribeMenuFields(t);
    t.Ref("ButtonYes", &AdsDiamondPopup::ButtonYes)
        .Ref("ButtonNo", &AdsDiamondPopup::ButtonNo)
        .Ref("RewardAmount", &AdsDiamondPopup::RewardAmount)
        .Ref("FirstTimeBonus_Amount", &AdsDiamondPopup::FirstTimeBonus_Amount);
}

void AdsDiamondPopup::Awake() {
    if (ButtonYes) ButtonYes->onClick.AddListener([this] { ShowAds(); });
    if (ButtonNo)
        ButtonNo->onClick.AddListener([this] {
            PlayMenuSound(MenuSoundIndex::BACK);
            Pop();
        });
}

void AdsDiamondPopup::OnEnable() {
    UpdateUI();
}

void AdsDiamondPopup::HandleSafeChoice() {
    // Goes through the button so that the safe choice gets the same sound and close as a tap;
    // without a ButtonNo nothing happens.
    if (ButtonNo) ButtonNo->Press();
}

void AdsDiamondPopup::UpdateUI(bool) {
    if (RewardAmount) RewardAmount->SetText("x" + std::to_string(kShownAmount));
    if (FirstTimeBonus_Amount) {
        SetShown(FirstTimeBonus_Amount.get(), true);
        FirstTimeBonus_Amount->SetText("First Time Bonus +" + std::to_string(kFirstTimeBonus));
    }
}

void AdsDiamondPopup::ShowAds() {
    // The callback may run after the popup is destroyed, so it captures a Ref and asks that for
    // the pointer instead of capturing this.
    engine::Ref<AdsDiamondPopup> self(this);
    TryShowRewardVideo(ScreenIds::UIPopupAdsDiamond, ScreenIds::UIPopupAdsDiamond,
                       ToString(RewardType::DIAMOND), [self](bool earned) {
                           if (earned)
                               GameData::I().ClaimReward(RewardType::DIAMOND, kShownAmount + kFirstTimeBonus,
                                                         ScreenIds::UIPopupAdsDiamond, true);
                           MainMenu::EndAdsDiamondPromo();
                           if (AdsDiamondPopup* p = self.get()) {
                               p->Pop();
                               p->UpdateUI();
                           }
                       });
}

}  // namespace obol
