/*
 * Draws a row of gifts from the saved claim count and pays out the one that is due after a
 * rewarded video. Awake writes the fixed parts (amounts, currency icons, button handlers), while
 * UpdateUI redraws the parts that depend on the count. The count in GameData is the shared state:
 * ClaimGift reads it before the video and again in the callback, and the row is redrawn from it
 * afterwards. While the popup is enabled, a change in ad availability redraws the row too.
 */
#include "menus/AdsGiftPopup.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/config/ScreenIds.h"
#include "game/data/GameData.h"
#include "menus/MenuUtil.h"
#include "services/AdsManager.h"

namespace obol {

namespace {
// Gives null both for an index past the end and for an empty entry, so lists of unequal length
// need one null check at the point of use.
template <typename T>
T* At(const std::vector<engine::Ref<T>>& list, size_t i) {
    return i < list.size() ? list[i].get() : nullptr;
}
}  // namespace

OBOL_REGISTER_COMPONENT(AdsGiftPopup)
void AdsGiftPopup::DescribeFields(engine::ComponentType<AdsGiftPopup>& t) {
    BaseUIMenu::DescribeMenuFields(t);
    t.Field("RewardConfig", &AdsGiftPopup::RewardConfig)
        .RefList("RewardAmountText", &AdsGiftPopup::RewardAmountText)
        .RefList("GoldIcon", &AdsGiftPopup::GoldIcon)
        .RefList("DiamondIcon", &AdsGiftPopup::DiamondIcon)
        .RefList("UseButton", &AdsGiftPopup::UseButton)
        .RefList("AdsText", &AdsGiftPopup::AdsText)
        .RefList("StatusText", &AdsGiftPopup::StatusText)
        .Ref("BackButton", &AdsGiftPopup::BackButton);
}

void AdsGiftPopup::Awake() {
    // A wrong gift count is reported but not fatal: the loop below still sets up as many gifts as
    // RewardConfig holds.
    if (RewardConfig.size() != static_cast<size_t>(GameData::MaxAdsGift))
        engine::Log::Error("[AdsGiftPopup] {} gifts set instead of {}", RewardConfig.size(),
                           GameData::MaxAdsGift);
    for (size_t i = 0; i < RewardConfig.size(); ++i) {
        const RewardData& gift = RewardConfig[i];
        if (auto* label = At(RewardAmountText, i)) label->SetText("+" + std::to_string(gift.CurrentAmount()));
        const bool diamond = gift.Type() == RewardType::DIAMOND;
        SetShown(At(DiamondIcon, i), diamond);
        SetShown(At(GoldIcon, i), !diamond);
        // The buttons share one handler without an index, because the gift is picked by the saved
        // count and not by the button pressed.
        if (auto* b = At(UseButton, i)) b->onClick.AddListener([this] { ClaimGift(); });
    }
    if (BackButton) BackButton->onClick.AddListener([this] { Pop(); });
}

void AdsGiftPopup::OnEnable() {
    // The subscription captures this, so OnDisable must reset it before the popup can go away.
    mAdsSub = AdsManager::EventOnRewardAdsChanged.Subscribe([this](bool available) { UpdateUI(available); });
}

void AdsGiftPopup::OnDisable() {
    mAdsSub.Reset();
}

void AdsGiftPopup::Init(const Corvid::UIParams&) {
    UpdateUI(false);
}

void AdsGiftPopup::Pop() {
    PlayMenuSound(MenuSoundIndex::BACK);
    BaseUIMenu::Pop();
}

void AdsGiftPopup::HandleSafeChoice() {
    if (BackButton) BackButton->Press();
}

void AdsGiftPopup::UpdateUI(bool) {
    const int claimed = GameData::I().GetAdsGiftClaimed();
    for (size_t i = 0; i < UseButton.size(); ++i) {
        const int gift = static_cast<int>(i);
        // With one gift claimed, gift 0 reads "CLAIMED", gift 1 is enabled with "CLAIM" and gift 2
        // reads "LOCK". Once the count reaches the number of buttons, none matches and the whole
        // row is disabled.
        const bool next = gift == claimed;
        SetButtonEnabled(At(UseButton, i), next);
        SetShown(At(AdsText, i), next);
        SetShown(At(StatusText, i), !next);
        if (next) {
            if (auto* t = At(AdsText, i)) t->SetText("CLAIM");
        } else if (auto* t = At(StatusText, i)) {
            t->SetText(gift < claimed ? "CLAIMED" : "LOCK");
        }
    }
}

void AdsGiftPopup::ClaimGift() {
    GameData& d = GameData::I();
    const auto index = static_cast<size_t>(d.GetAdsGiftClaimed());
    // Nothing is due, or the count has run past the configured gifts; redrawing brings a stale row
    // back in line with the count.
    if (!d.CanClaimAdsGift() || index >= RewardConfig.size()) {
        UpdateUI();
        return;
    }
    engine::Ref<AdsGiftPopup> self(this);
    TryShowRewardVideo(ScreenIds::UIPopupAdsGift, ScreenIds::UIPopupAdsGift,
                       ToString(RewardConfig[index].Type()), [self](bool earned) {
                           AdsGiftPopup* p = self.get();
                           GameData& g = GameData::I();
                           // The count is read afresh because it may have moved while the video
                           // played; the index from before the video is used just for the request.
                           const auto now = static_cast<size_t>(g.GetAdsGiftClaimed());
                           // The gift due when the video ends, and only while one is still due.
                           if (earned && p && g.CanClaimAdsGift() && now < p->RewardConfig.size()) {
                               // Copied out before the count moves on, and paid before
                               // ClaimOneAdsGift, so the gift and its place in the order belong
                               // together.
                               const RewardData gift = p->RewardConfig[now];
                               g.ClaimReward(gift.Type(), gift.CurrentAmount(), ScreenIds::UIPopupAdsGift,
                                             true);
                               g.ClaimOneAdsGift();
                           }
                           if (p) p->UpdateUI();
                       });
}

}  // namespace obol
