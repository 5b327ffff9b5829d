/*
 * Presents a reward in two stages. Init clears what an earlier reward left visible, stores the
 * type, amount and closing action, and starts a routine that plays the chest animation and, after
 * kChestSeconds, calls Reveal. Reveal fills the picture and text for the stored type, then shows
 * its panel. Each way of closing ends in Pop, which runs the stored action once.
 */
#include "menus/RewardPopup.h"

#include "engine/anim/StateAnimator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/config/ConfigDataManager.h"

namespace obol {

OBOL_REGISTER_COMPONENT(RewardPopup)
void RewardPopup::DescribeFields(engine::ComponentType<RewardPopup>& t) {
    BaseUIMenu::DescribeMenuFields(t);
    t.Ref("CloseButton", &RewardPopup::CloseButton)
        .RefList("RewardTypeObject", &RewardPopup::RewardTypeObject)
        .RefList("RewardImage", &RewardPopup::RewardImage)
        .RefList("RewardAmount", &RewardPopup::RewardAmount)
        .Ref("ChestOpenEffect", &RewardPopup::ChestOpenEffect)
        .Field("GoldSprites", &RewardPopup::GoldSprites)
        .Field("DiamondSprites", &RewardPopup::DiamondSprites)
        .RefList("VFXHeroEffect", &RewardPopup::VFXHeroEffect);
}

int RewardPopup::GoldSpriteIndex(int amount) {
    // Amounts of 20, 80 and 250 still belong to the lower picture: 20 gives 0, 21 gives 1, 250
    // gives 2 and 251 gives 3. Zero and negative amounts give 0.
    if (amount <= 20) return 0;
    if (amount <= 80) return 1;
    if (amount <= 250) return 2;
    return 3;
}

int RewardPopup::DiamondSpriteIndex(int amount) {
    // Same scheme with its own limits: 10 gives 0, 11 gives 1, 190 gives 2 and 191 gives 3.
    if (amount <= 10) return 0;
    if (amount <= 30) return 1;
    if (amount <= 190) return 2;
    return 3;
}

void RewardPopup::Awake() {
    if (CloseButton) CloseButton->onClick.AddListener([this] { Pop(); });
}

void RewardPopup::Init(const RewardPopupParams& p) {
    for (auto& fx : VFXHeroEffect)
        if (fx) fx->SetActive(false);
    for (auto& panel : RewardTypeObject)
        if (panel) panel->SetActive(false);
    int type = static_cast<int>(p.type);
    if (!IsValidRewardType(type)) {
        engine::Log::Error("[RewardPopup] unknown reward type {}", type);
        type = static_cast<int>(RewardType::CUSTOM);  // shown as unsupported: the popup just closes
    }
    mRewardType = static_cast<RewardType>(type);
    mRewardAmout = p.amount;
    mCallback = p.onClosed;
    // A second Init during the chest animation must stop the first routine, or Reveal would run
    // early for the new reward and then again.
    StopRoutine(mChestRoutine);
    mChestRoutine = StartRoutine(CROpenChestEffect());
}

engine::Routine RewardPopup::CROpenChestEffect() {
    if (ChestOpenEffect) ChestOpenEffect->Play("Chest");
    co_await engine::WaitForSeconds(kChestSeconds);
    Reveal();
}

void RewardPopup::Reveal() {
    int t = static_cast<int>(mRewardType);
    // Both lookups return null for a slot beyond the list or left unassigned, so a layout with
    // fewer slots loses a picture or text but does not crash.
    auto image = [&](int i) -> engine::Image* { return i < static_cast<int>(RewardImage.size()) ? RewardImage[i].get() : nullptr; };
    auto amount = [&](int i) -> engine::Text* { return i < static_cast<int>(RewardAmount.size()) ? RewardAmount[i].get() : nullptr; };
    switch (mRewardType) {
        case RewardType::OBOL: {
            int k = GoldSpriteIndex(mRewardAmout);
            // The literal slots 0, 1 and 2 in these cases must equal the enum values of their
            // types, because the code after the switch uses the enum value t for the same lists.
            if (image(0) && k < static_cast<int>(GoldSprites.size())) image(0)->SetSprite(GoldSprites[k]);
            if (amount(0)) amount(0)->SetText(std::to_string(mRewardAmout));
            break;
        }
        case RewardType::DIAMOND: {
            int k = DiamondSpriteIndex(mRewardAmout);
            if (image(1) && k < static_cast<int>(DiamondSprites.size())) image(1)->SetSprite(DiamondSprites[k]);
            if (amount(1)) amount(1)->SetText(std::to_string(mRewardAmout));
            break;
        }
        case RewardType::CHARACTER: {
            // For a character, mRewardAmout holds the fighter's id, not a quantity.
            const ConfigFighterRecord* rec =
                ConfigDataManager::configFighter ? ConfigDataManager::configFighter->GetRecord(mRewardAmout) : nullptr;
            if (!rec) {
                engine::Log::Error("[RewardPopup] no fighter {} in the fighter table", mRewardAmout);
            } else {
                if (image(2)) image(2)->SetSprite(rec->avatar_full);
                // Sum in 64 bits: the three figures come from data.
                long long strength = static_cast<long long>(rec->ConfigHp()) + rec->ConfigDmg() + rec->ConfigKi();
                // The threshold itself counts as strong: a sum of 1199 picks effect 0, 1200 picks
                // effect 1.
                int fx = strength < kCharacterEffectThreshold ? 0 : 1;
                if (fx < static_cast<int>(VFXHeroEffect.size()) && VFXHeroEffect[fx]) VFXHeroEffect[fx]->SetActive(true);
            }
            break;
        }
        case RewardType::CUSTOM:
            engine::Log::Error("Not support reward");
            Pop();
            // Leaves before the panel code, since Pop has already closed the popup.
            return;
    }
    if (engine::Image* img = image(t)) {
        // Shrunk to zero before its panel is activated below, so the picture never flashes at full
        // size before it grows.
        img->transform()->SetLocalScale(engine::Vec3(0.0f));
        engine::Tweens::Scale(img->transform(), 1.0f, 0.5f);
    }
    if (t < static_cast<int>(RewardTypeObject.size()) && RewardTypeObject[t]) RewardTypeObject[t]->SetActive(true);
}

void RewardPopup::Pop() {
    AudioManager::I().PlaySound(MenuSoundIndex::CLICK);
    // The action is moved out and the member cleared before closing, so a repeated Pop cannot run
    // it again, and an action that opens this popup anew can store its own without losing it.
    auto cb = std::move(mCallback);
    mCallback = nullptr;
    BaseUIMenu::Pop();
    if (cb) cb();  // after the popup is gone
}

void RewardPopup::HandleSafeChoice() {
    if (CloseButton) CloseButton->Press();
    else Pop();
}

// Closing during the growth started by Reveal would otherwise leave a tween working on a disabled
// popup's transform.
void RewardPopup::OnDisable() {
    for (auto& img : RewardImage)
        if (img) engine::Tweens::Kill(img->transform());
}

}  // namespace obol
