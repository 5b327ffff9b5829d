#pragma once
// ShopCharacterItem: one fighter card of the shop and of the suggestion popup: the full
// portrait, name, HP, damage and KI with their bars, and either the owned marker or the buy
// button of the fighter's price type (the one unlock rule of FighterUnlock). The screen that
// holds the card is its location: unlocks made from it are recorded with that identifier.
//
// A card without an owned marker (UnlockedObject) is display-only: no buy button is bound and
// no owned state is shown.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/resources/ComponentRegistry.h"
#include "framework/ui/BaseUIComp.h"
#include "game/config/ConfigFighter.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Corvid {
class BaseUIMenu;
}

namespace obol {

class ShopCharacterItem : public Corvid::BaseUIComp {
    OBOL_COMPONENT(ShopCharacterItem)
  public:
    /// Ad placement of a card's video unlock (asked and shown there).
    static constexpr const char* kAdsLocation = "Shop_Heroes";

    engine::Ref<engine::RectTransform> ContentHolder;
    engine::Ref<engine::Image> MaskImage;
    engine::Ref<engine::Image> BorderImage;
    /// One per CurrencyType.
    std::vector<engine::Ref<engine::Button>> BuyButton;
    std::vector<engine::Ref<engine::Text>> PriceText;
    engine::Ref<engine::Text> CharacterName;
    engine::Ref<engine::Image> CharacterImage;
    engine::Ref<engine::GameObject> UnlockedObject;
    engine::Ref<engine::Text> StateHpText;
    engine::Ref<engine::Text> StateDmgText;
    engine::Ref<engine::Text> StateKiText;
    engine::Ref<engine::Image> StatHpBar;
    engine::Ref<engine::Image> StatDmgBar;
    engine::Ref<engine::Image> StatKiBar;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Fills the card with a fighter (a copy is kept) shown on parentMenu, whose identifier is
    /// the location of the card's unlocks.
    void SetData(const ConfigFighterRecord& characterConfig, Corvid::BaseUIMenu* parentMenu);
    /// Writes the price text and enables the buy button of the price type while the fighter is
    /// locked; nothing while the owned marker shows.
    void UpdateProgress();
    /// Shows the owned marker for an owned fighter, else the buy button of its price type.
    void UpdateUnlocked();
    /// The card's fighter, or null before SetData.
    const ConfigFighterRecord* Config() const { return mHasConfig ? &mConfig : nullptr; }
    /// The card's buy press (the shop-card surface of the unlock rule).
    void OnBuyPressed();

  private:
    /// What showing the card does: refreshes it and, for a locked wheel fighter, follows the
    /// unlock and spin events until Detach.
    void Attach();
    void Detach();

    ConfigFighterRecord mConfig;
    bool mHasConfig = false;
    engine::Ref<Corvid::BaseUIMenu> mParentMenu;
    bool mHasCallbackAttached = false;
    std::vector<engine::Subscription> mSubs;
};

}  // namespace obol
