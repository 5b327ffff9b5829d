#pragma once
// ShopMenu ("ShopMenu", Menu layer): the shop. The Heroes tab holds a card for every fighter of
// the fighter table (ShopCharacterItem, made once from the card template and kept in sort
// order) with a collection counter; the Money tab holds the watch-ad currency tiles. Next leads
// on to the currency store, Back to the screen that opened the shop.
//
// Parameters are optional: ShopMenuParams picks the tab and scrolls its list horizontally
// (0 to 1, clamped); without them the tab of the last visit shows again.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/resources/JsonTypes.h"
#include "framework/ui/BaseUIMenu.h"
#include "game/config/ScreenParams.h"
#include "menus/IBackMenuTarget.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace obol {

class IAPStoreAdsItem;
class ShopCharacterItem;
class ConfigFighterRecord;

class ShopMenu : public Corvid::BaseUIMenu, public IBackMenuTarget {
    OBOL_COMPONENT(ShopMenu)
  public:
    static constexpr const char* kIdentifier = "ShopMenu";
    /// Placement prefix of the Money tab's watch-ad tiles.
    static constexpr const char* kMoneyLocation = "Shop_Money";

    /// Card colours by card kind: 0 free, 1 soft currency, 2 diamonds or wheel, 3 videos,
    /// 4 real money (a fighter won by wins keeps the template's colours).
    std::vector<engine::Color> HeroItemBackgroundColor;
    std::vector<engine::Color> HeroItemBorderColor;
    /// The card template: one template node (a ShopCharacterItem at its root), built once per
    /// fighter into HeroesList, the Heroes tab's list.
    engine::json ShopCharacterItemTemplate;
    engine::Ref<engine::Transform> HeroesList;
    engine::Ref<engine::Text> CollectionNumber;
    /// The Money tab's watch-ad tiles; each receives the shop's placement prefix.
    std::vector<engine::Ref<IAPStoreAdsItem>> MoneyAdsPack;
    engine::Ref<engine::Button> BackButton;
    engine::Ref<engine::Button> NextButton;
    /// One per eShopMenuType.
    std::vector<engine::Ref<engine::Button>> TabButton;
    std::vector<engine::Ref<engine::GameObject>> TabContent;
    /// Tab face sprites: [0] another tab, [1] the current one.
    std::vector<std::string> TabSprite;

    void Awake() override;
    /// The shop's first frame: the Money tab's tiles take the shop's placement prefix.
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Init(const Corvid::UIParams& initParams) override;
    void HandleSafeChoice() override;
    void SetBackMenu(const std::string& menuname) override { mBackMenuName = menuname; }

    void ChangeTab(eShopMenuType tab);
    void OnBackPressed();
    void OnNextPressed();

    eShopMenuType CurrentTab() const { return mCurrentMenu; }
    /// The cards in display order.
    const std::vector<engine::Ref<ShopCharacterItem>>& Items() const { return mShopItem; }
    /// The card colour index of a fighter, or -1 for a fighter that keeps the template's.
    static int CardKind(const ConfigFighterRecord& r);

  private:
    void UpdateCollection();

    eShopMenuType mCurrentMenu = eShopMenuType::Heroes;
    std::string mBackMenuName;
    std::vector<engine::Ref<ShopCharacterItem>> mShopItem;
    std::vector<engine::Subscription> mSubs;
};

}  // namespace obol
