/*
 * Offers a timed free gift and counts down to the next one. GameData holds the next free time of
 * each currency; IsAvailable compares it with the current time, UpdateUI turns the answer into a
 * claim label or a countdown, and OnClaim pays and restarts the timer. The tile keeps no timer
 * state of its own.
 */
#include "menus/IAPStoreFreeItem.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Utility.h"
#include "game/data/GameData.h"
#include "menus/MenuUtil.h"

namespace obol {

namespace {
/// The next free time of the tile's kind; nothing for a kind without a free gift.
bool NextTime(RewardType type, Corvid::DateTime& out) {
    // out is written only when the result is true, so callers test the result before they read it.
    const GameData& d = GameData::I();
    if (type == RewardType::OBOL)
        out = d.NextFreeObolTime();
    else if (type == RewardType::DIAMOND)
        out = d.NextFreeDiamondTime();
    else
        return false;
    return true;
}
}  // namespace

OBOL_REGISTER_COMPONENT(IAPStoreFreeItem)
void IAPStoreFreeItem::DescribeFields(engine::ComponentType<IAPStoreFreeItem>& t) {
    t.Field("FreeRewardType", &IAPStoreFreeItem::FreeRewardType)
        .Ref("ButtonText", &IAPStoreFreeItem::ButtonText)
        .Ref("PackButton", &IAPStoreFreeItem::PackButton)
        .Ref("RewardAmount", &IAPStoreFreeItem::RewardAmount)
        .Ref("ClockImage", &IAPStoreFreeItem::ClockImage);
}

int IAPStoreFreeItem::Amount() const {
    switch (FreeRewardType) {
        case RewardType::OBOL:
            return FreeObolAmount;
        case RewardType::DIAMOND:
            return FreeDiamondAmount;
        default:
            return 0;
    }
}

void IAPStoreFreeItem::Awake() {
    if (RewardAmount) RewardAmount->SetText("x" + std::to_string(Amount()));
    if (PackButton) PackButton->onClick.AddListener([this] { OnClaim(); });
}

void IAPStoreFreeItem::OnEnable() {
    UpdateUI();
}

// Polled every frame, also while claimable: a tile of the same kind elsewhere may take the gift.
void IAPStoreFreeItem::Update() {
    UpdateUI();
}

bool IAPStoreFreeItem::IsAvailable() const {
    Corvid::DateTime next;
    // The gift is due from the very tick of its free time. A kind without a timer stops at the
    // first test and is not available.
    return NextTime(FreeRewardType, next) && next.ticks <= Corvid::Utility::GetCurrentTime().ticks;
}

void IAPStoreFreeItem::UpdateUI() {
    const bool available = IsAvailable();
    SetButtonEnabled(PackButton.get(), available);
    SetShown(ClockImage.get(), !available);
    if (!ButtonText) return;
    if (available) {
        ButtonText->SetText("CLAIM");
        return;
    }
    Corvid::DateTime next;
    double seconds = 0;
    // The cast comes before the division to keep fractions of a second. A gift claimed an hour ago
    // has 36000 - 3600 = 32400 seconds left; a kind without a timer stays at 0.
    if (NextTime(FreeRewardType, next))
        seconds = static_cast<double>(next.ticks - Corvid::Utility::GetCurrentTime().ticks) /
                  Corvid::DateTime::kTicksPerSecond;
    ButtonText->SetText(Corvid::Utility::TimeFormat(static_cast<float>(seconds)));
}

void IAPStoreFreeItem::OnClaim() {
    if (IsAvailable()) {
        GameData& d = GameData::I();
        PlayMenuSound(MenuSoundIndex::CLICK);
        // Only OBOL and DIAMOND pass IsAvailable, so the else branch is OBOL.
        if (FreeRewardType == RewardType::DIAMOND) {
            d.AddHardCurrency(FreeDiamondAmount);
            d.UseFreeDiamond(FreeDiamondCooldownTime);
        } else {
            d.AddSoftCurrency(FreeObolAmount);
            d.UseFreeObol(FreeObolCooldownTime);
        }
    }
    // Runs for a refused press too, so the button shows the current state at once.
    UpdateUI();
}

}  // namespace obol
