/*
 * Keeps a fighter card current through two refresh steps: ownership, which switches the owned
 * marker and the buy buttons, and progress, which writes the price. The progress step reads the
 * marker, not the game data, so ownership has to be drawn first, and the code keeps that order
 * wherever it runs both. SetData and OnEnable may come in either order; the one that finds the
 * card filled and showing does the attaching. A buy press goes to FighterUnlock with callbacks
 * that rerun the same steps.
 */
#include "menus/ShopCharacterItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseUIMenu.h"
#include "game/data/GameData.h"
#include "menus/FighterUnlock.h"
#include "menus/MenuUtil.h"

namespace obol {

OBOL_REGISTER_COMPONENT(ShopCharacterItem)
void ShopCharacterItem::DescribeFields(engine::ComponentType<ShopCharacterItem>& t) {
    t.Ref("ContentHolder", &ShopCharacterItem::ContentHolder)
        .Ref("MaskImage", &ShopCharacterItem::MaskImage)
        .Ref("BorderImage", &ShopCharacterItem::BorderImage)
        .RefList("BuyButton", &ShopCharacterItem::BuyButton)
        .RefList("PriceText", &ShopCharacterItem::PriceText)
        .Ref("CharacterName", &ShopCharacterItem::CharacterName)
        .Ref("CharacterImage", &ShopCharacterItem::CharacterImage)
        .Ref("UnlockedObject", &ShopCharacterItem::UnlockedObject)
        .Ref("StateHpText", &ShopCharacterItem::StateHpText)
        .Ref("StateDmgText", &ShopCharacterItem::StateDmgText)
        .Ref("StateKiText", &ShopCharacterItem::StateKiText)
        .Ref("StatHpBar", &ShopCharacterItem::StatHpBar)
        .Ref("StatDmgBar", &ShopCharacterItem::StatDmgBar)
        .Ref("StatKiBar", &ShopCharacterItem::StatKiBar);
}

void ShopCharacterItem::Awake() {
    if (!UnlockedObject) return;
    for (auto& b : BuyButton) {
        if (!b) continue;
        b->onClick.AddListener([this] { OnBuyPressed(); });
        // Hidden until UpdateUnlocked picks one, so a card with no fighter yet offers nothing to
        // buy.
        SetShown(b.get(), false);
    }
}

void ShopCharacterItem::OnEnable() {
    Attach();
}

void ShopCharacterItem::OnDisable() {
    Detach();
}

void ShopCharacterItem::Attach() {
    mHasCallbackAttached = false;
    // OnEnable can run before SetData; nothing is drawn or followed then, and SetData attaches
    // once it has a fighter.
    if (!mHasConfig || !UnlockedObject) return;
    UpdateUnlocked();
    UpdateProgress();
    if (GameData::I().IsUnlockedFighter(mConfig.id)) return;
    // Set for a locked fighter of any price type, though CASINO alone subscribes; for the others
    // Detach clears an empty list.
    mHasCallbackAttached = true;
    if (mConfig.price_type == CurrencyType::CASINO) {
        // Spins are made on the wheel screen: a card left open under it follows them.
        mSubs.push_back(GameData::EventOnCharacterUnlocked.Subscribe([this] { UpdateUnlocked(); }));
        mSubs.push_back(GameData::EventOnCasinoSpineUpdated.Subscribe([this] { UpdateProgress(); }));
    }
}

void ShopCharacterItem::Detach() {
    if (mHasCallbackAttached) mSubs.clear();
    mHasCallbackAttached = false;
}

void ShopCharacterItem::SetData(const ConfigFighterRecord& r, Corvid::BaseUIMenu* parentMenu) {
    // A card that is already showing takes its new fighter as if shown again.
    bool shown = gameObject()->activeInHierarchy() && enabled();
    // Drops the old fighter's subscriptions before Attach adds new ones; otherwise both sets would
    // stay in mSubs and each event would refresh the card twice.
    if (shown) Detach();
    mConfig = r;
    mHasConfig = true;
    mParentMenu = engine::Ref<Corvid::BaseUIMenu>(parentMenu);
    if (CharacterName) CharacterName->SetText(r.name);
    if (CharacterImage) CharacterImage->SetSprite(r.avatar_full);
    if (UnlockedObject) {
        UpdateUnlocked();
        UpdateProgress();
    }
    if (shown) Attach();
    ShowFighterStats(r, StateHpText.get(), StateDmgText.get(), StateKiText.get(), StatHpBar.get(),
                     StatDmgBar.get(), StatKiBar.get());
}

void ShopCharacterItem::UpdateUnlocked() {
    if (!mHasConfig || !UnlockedObject) return;
    bool owned = GameData::I().IsUnlockedFighter(mConfig.id);
    UnlockedObject->SetActive(owned);
    // The enum value is also the index into the button list: a price type of value 2 shows
    // BuyButton[2] and hides the rest, and a value past the end shows none.
    size_t type = static_cast<size_t>(mConfig.price_type);
    for (size_t i = 0; i < BuyButton.size(); ++i) SetShown(BuyButton[i].get(), !owned && i == type);
}

void ShopCharacterItem::UpdateProgress() {
    if (!mHasConfig || !UnlockedObject || UnlockedObject->activeSelf()) return;
    std::optional<std::string> text = FighterUnlock::PriceText(mConfig);
    // Without a text the old price and the button's enabled state stay as they were.
    if (!text) return;
    size_t type = static_cast<size_t>(mConfig.price_type);
    if (type < PriceText.size() && PriceText[type]) PriceText[type]->SetText(*text);
    if (type < BuyButton.size()) SetButtonEnabled(BuyButton[type].get(), true);
}

void ShopCharacterItem::OnBuyPressed() {
    // Tested before the click sound, so a refused press is silent.
    if (!mHasConfig || !FighterUnlock::CanUnlock(mConfig.id)) return;
    PlayMenuSound(MenuSoundIndex::CLICK);
    std::string location = mParentMenu ? mParentMenu->UIIdentifier() : std::string();
    // The callbacks test this reference because they may run after the card is gone.
    engine::Ref<ShopCharacterItem> self(this);
    UnlockSurface s{location, kAdsLocation, kAdsLocation,
                    [self] {
                        if (self) self->UpdateUnlocked();
                    },
                    [self] {
                        if (!self) return;
                        self->UpdateUnlocked();
                        self->UpdateProgress();
                    }};
    FighterUnlock::Press(mConfig.id, s);
}

}  // namespace obol
