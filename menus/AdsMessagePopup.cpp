/*
 * Shows a question with two callbacks and runs the one that matches the button pressed, then
 * closes. Init must come first, since it stores the texts and callbacks and hides the reward row;
 * SetReward may then choose a picture and show that row. Both answers follow the same path: sound,
 * callback, Pop.
 */
#include "menus/AdsMessagePopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/config/ConfigDataManager.h"
#include "menus/MessagePopup.h"

namespace obol {

OBOL_REGISTER_COMPONENT(AdsMessagePopup)
void AdsMessagePopup::DescribeFields(engine::ComponentType<AdsMessagePopup>& t) {
    BaseUIMenu::DescribeMenuFields(t);
    t.Ref("PopupTitleText", &AdsMessagePopup::PopupTitleText)
        .Ref("ContentText", &AdsMessagePopup::ContentText)
        .Ref("ButtonNo", &AdsMessagePopup::ButtonNo)
        .Ref("ButtonYes", &AdsMessagePopup::ButtonYes)
        .RefList("AdsRewardImage", &AdsMessagePopup::AdsRewardImage);
}

void AdsMessagePopup::Awake() {
    if (ButtonNo) ButtonNo->onClick.AddListener([this] { OnNoPressed(); });
    if (ButtonYes) ButtonYes->onClick.AddListener([this] { OnYesPressed(); });
}

// The row has no field of its own, so it is found as the parent of the first picture that is set;
// one hit is enough because the pictures share that parent.
void AdsMessagePopup::SetRewardRow(bool shown) {
    for (auto& img : AdsRewardImage)
        if (img) {
            if (engine::Transform* row = img->transform()->parent()) row->gameObject()->SetActive(shown);
            return;
        }
}

// Reads the row's own switch, so a shown row counts as shown even under an inactive popup. Without
// a picture or a parent the answer is false.
bool AdsMessagePopup::rewardRowShown() const {
    for (auto& img : AdsRewardImage)
        if (img && img->transform()->parent()) return img->transform()->parent()->gameObject()->activeSelf();
    return false;
}

void AdsMessagePopup::Init(const AdsMessagePopupParams& p) {
    ApplyTitleRow(PopupTitleText.get(), p.title);
    if (ContentText) ContentText->SetText(p.content);
    mNoCallback = p.onNo;
    mYesCallback = p.onYes;
    if (ButtonNo) ButtonNo->gameObject()->SetActive(true);
    if (ButtonYes) ButtonYes->gameObject()->SetActive(true);
    SetRewardRow(false);
}

void AdsMessagePopup::SetReward(RewardType type, int amount) {
    // The picture's index is compared with the enum value, so a type without a picture leaves them
    // all hidden.
    for (size_t i = 0; i < AdsRewardImage.size(); ++i)
        if (AdsRewardImage[i]) AdsRewardImage[i]->gameObject()->SetActive(static_cast<int>(i) == static_cast<int>(type));
    SetRewardRow(true);
    if (type == RewardType::CUSTOM) {
        engine::Log::Error("Not support");
        SetRewardRow(false);
        return;
    }
    // For a character, amount is the fighter's id and not a quantity. If no record is found, the
    // picture keeps the sprite it had.
    if (type == RewardType::CHARACTER && AdsRewardImage.size() > 2 && AdsRewardImage[2] &&
        ConfigDataManager::configFighter) {
        if (const ConfigFighterRecord* rec = ConfigDataManager::configFighter->GetRecord(amount))
            AdsRewardImage[2]->SetSprite(rec->avatar_full);
    }
}

void AdsMessagePopup::OnNoPressed() {
    AudioManager::I().PlaySound(MenuSoundIndex::BACK);
    // The local copy keeps the function alive while it runs, even if the callback leads to another
    // Init that replaces the member.
    auto cb = mNoCallback;
    if (cb) cb();
    Pop();
}

void AdsMessagePopup::OnYesPressed() {
    AudioManager::I().PlaySound(MenuSoundIndex::CLICK);
    auto cb = mYesCallback;
    if (cb) cb();
    Pop();
}

// Backing out counts as No, so the caller's onNo still runs.
void AdsMessagePopup::HandleSafeChoice() { OnNoPressed(); }

}  // namespace obol
