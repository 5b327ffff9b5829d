/*
 * Offers one fighter in one of two forms, a currency price or a video price, chosen in Init from
 * the record's price type. Presses on Yes and Watch are handed to FighterUnlock with callbacks
 * that close this popup or rewrite its price. mFighterId links the steps: Init sets it, and the
 * price label and both purchase handlers read it.
 */
#include "menus/BuyFighterPopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/config/GlobalInfo.h"
#include "menus/FighterUnlock.h"
#include "menus/MenuUtil.h"

namespace obol {

OBOL_REGISTER_COMPONENT(BuyFighterPopup)
void BuyFighterPopup::DescribeFields(engine::ComponentType<BuyFighterPopup>& t) {
    BaseUIMenu::DescribeMenuFields(t);
    t.Ref("ContentText", &BuyFighterPopup::ContentText)
        .Ref("ButtonNo", &BuyFighterPopup::ButtonNo)
        .Ref("ButtonYes", &BuyFighterPopup::ButtonYes)
        .Ref("AdsButtonYes", &BuyFighterPopup::AdsButtonYes)
        .Ref("PriceText", &BuyFighterPopup::PriceText)
        .Ref("AdsPriceText", &BuyFighterPopup::AdsPriceText)
        .Ref("CurrencyImage", &BuyFighterPopup::CurrencyImage)
        .Ref("CharacterAvatar", &BuyFighterPopup::CharacterAvatar);
}

void BuyFighterPopup::Awake() {
    if (ButtonNo) ButtonNo->onClick.AddListener([this] { OnNoPressed(); });
    if (ButtonYes) ButtonYes->onClick.AddListener([this] { OnYesPressed(); });
    if (AdsButtonYes) AdsButtonYes->onClick.AddListener([this] { OnWatchPressed(); });
}

void BuyFighterPopup::Init(const BuyFighterPopupParams& p) {
    // Both fields are reset before the lookup, so a rejected id cannot leave an earlier fighter or
    // No action in place.
    mNoCallback = nullptr;
    mFighterId = -1;
    const ConfigFighterRecord* r = FighterRecord(p.fighterId);
    if (!r) {
        // Nothing to offer: a popup without a fighter would spend on nobody.
        engine::Log::Warning("[BuyFighterPopup] no fighter with id {}", p.fighterId);
        Pop();
        return;
    }
    mFighterId = r->id;
    if (CharacterAvatar) CharacterAvatar->SetSprite(r->avatar_full);
    bool ads = r->price_type == CurrencyType::ADS;
    // Exactly one of the two purchase buttons is shown, matching the price type.
    SetShown(ButtonYes.get(), !ads);
    SetShown(AdsButtonYes.get(), ads);
    if (ads) {
        WriteAdsPrice();
        SetButtonEnabled(AdsButtonYes.get(), true);
    } else {
        const auto& icons = GlobalInfo::I().RewardIcon;
        // The currency's enum value is the index into RewardIcon; a value past its end leaves the
        // image as it was. A price of 500 reads "x500".
        size_t type = static_cast<size_t>(r->price_type);
        if (CurrencyImage && type < icons.size()) CurrencyImage->SetSprite(icons[type]);
        if (PriceText) PriceText->SetText("x" + std::to_string(r->unlock_price));
        SetButtonEnabled(ButtonYes.get(), true);
    }
    // Stored only once the fighter is known, so the early return above leaves no action to run.
    mNoCallback = p.onNo;
}

void BuyFighterPopup::WriteAdsPrice() {
    const ConfigFighterRecord* r = FighterRecord(mFighterId);
    if (!r || !AdsPriceText) return;
    // When no text comes back, the label keeps what it had.
    if (auto text = FighterUnlock::PriceText(*r)) AdsPriceText->SetText(*text);
}

void BuyFighterPopup::OnNoPressed() {
    // Copied to a local because the popup may be torn down or set up anew once popped; the
    // caller's action runs after the close.
    auto cb = mNoCallback;
    Pop();
    if (cb) cb();
}

// The back key counts as No, so the caller's action runs here too.
void BuyFighterPopup::HandleSafeChoice() {
    OnNoPressed();
}

void BuyFighterPopup::OnYesPressed() {
    // The callback may outlive the popup, hence the Ref and its test before Pop.
    engine::Ref<BuyFighterPopup> self(this);
    UnlockSurface s{kIdentifier, kIdentifier, kIdentifier,
                    [self] {
                        if (self) self->Pop();
                    },
                    nullptr};
    FighterUnlock::Press(mFighterId, s);
}

void BuyFighterPopup::OnWatchPressed() {
    engine::Ref<BuyFighterPopup> self(this);
    UnlockSurface s{kIdentifier, kIdentifier, kIdentifier,
                    [self] {
                        if (self) self->Pop();
                    },
                    [self] {
                        // Rewrites the video price while the popup stays open; OnYesPressed passes
                        // null in this place.
                        if (self) self->WriteAdsPrice();
                    }};
    FighterUnlock::Press(mFighterId, s);
}

}  // namespace obol
