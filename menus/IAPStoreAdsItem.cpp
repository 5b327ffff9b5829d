/*
 * Runs a tile that pays a reward for a watched video. UpdateUI writes the face amount and the
 * bonus, the button goes through BuyPack to ShowAds, and the video's callback claims GrantedAmount
 * and refreshes the tile. The location has to be set before the press, since it goes into both the
 * ad request and the claim.
 */
#include "menus/IAPStoreAdsItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/CanvasManager.h"
#include "game/config/ScreenIds.h"
#include "game/data/GameData.h"
#include "menus/MainMenu.h"
#include "menus/MenuUtil.h"

namespace obol {

OBOL_REGISTER_COMPONENT(IAPStoreAdsItem)
void IAPStoreAdsItem::DescribeFields(engine::ComponentType<IAPStoreAdsItem>& t) {
    t.Field("AdsRewardType", &IAPStoreAdsItem::AdsRewardType)
        .Field("AdsRewardAmount", &IAPStoreAdsItem::AdsRewardAmount)
        .Ref("ButtonText", &IAPStoreAdsItem::ButtonText)
        .Ref("PackButton", &IAPStoreAdsItem::PackButton)
        .Ref("RewardAmount", &IAPStoreAdsItem::RewardAmount)
        .Ref("FirstTimeBonus_Text", &IAPStoreAdsItem::FirstTimeBonus_Text)
        .Ref("FirstTimeBonus_Amount", &IAPStoreAdsItem::FirstTimeBonus_Amount);
}

void IAPStoreAdsItem::Awake() {
    if (PackButton) PackButton->onClick.AddListener([this] { BuyPack(); });
    // Replaces whatever amount the field data gave a diamond tile; other kinds keep theirs.
    if (AdsRewardType == RewardType::DIAMOND) AdsRewardAmount = AdsDiamondReward;
}

void IAPStoreAdsItem::OnEnable() {
    UpdateUI();
}

int IAPStoreAdsItem::GrantedAmount() const {
    // Must agree with the labels in UpdateUI: a face amount of 5 shows x5 and +10, and 15 are
    // granted. A fighter tile shows no bonus and grants its amount once.
    return AdsRewardType == RewardType::CHARACTER ? AdsRewardAmount : 3 * AdsRewardAmount;
}

void IAPStoreAdsItem::UpdateUI(bool) {
    SetButtonEnabled(PackButton.get(), true);
    if (ButtonText) ButtonText->SetText("WATCH VIDEO");
    if (RewardAmount) RewardAmount->SetText("x" + std::to_string(AdsRewardAmount));
    if (FirstTimeBonus_Text) {
        const bool bonus = AdsRewardType != RewardType::CHARACTER;
        FirstTimeBonus_Text->SetActive(bonus);
        SetShown(FirstTimeBonus_Amount.get(), bonus);
        if (bonus && FirstTimeBonus_Amount)
            FirstTimeBonus_Amount->SetText("+" + std::to_string(2 * AdsRewardAmount));
    }
}

void IAPStoreAdsItem::BuyPack() {
    if (GameData::I().GetSoundStatus()) PlayMenuSound(MenuSoundIndex::CLICK);
    ShowAds();
}

void IAPStoreAdsItem::ShowAds() {
    const std::string location = mParentLocation + "_" + ToString(AdsRewardType);
    // The video can outlast the tile, so the callback holds a Ref and gives up when it no longer
    // resolves; nothing is claimed then.
    engine::Ref<IAPStoreAdsItem> self(this);
    TryShowRewardVideo(location, location, ToString(AdsRewardType), [self](bool earned) {
        IAPStoreAdsItem* tile = self.get();
        if (!tile) return;
        if (earned) {
            GameData::I().ClaimReward(tile->AdsRewardType, tile->GrantedAmount(), tile->mParentLocation,
                                      true);
            if (tile->AdsRewardType == RewardType::DIAMOND) MainMenu::EndAdsDiamondPromo();
        }
        tile->UpdateUI();
    });
}

}  // namespace obol
