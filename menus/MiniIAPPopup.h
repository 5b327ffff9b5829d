#pragma once
// The two currency stores that host the currency tiles: MiniIAPPopup ("Popup/GoldIAPPopup" and
// "Popup/DiamondIAPPopup", opened by a short balance and by the top bar's "+" buttons) and the
// full store screen IAPStoreMenu ("IAPStoreMenu", opened from the shop, whose back button
// returns to the shop). Each names the ad placement of its watch-ad tiles after itself when it
// opens; free tiles need nothing from their host.
#include <vector>

#include "engine/core/Object.h"
#include "engine/resources/ComponentRegistry.h"
#include "framework/ui/BaseUIMenu.h"

namespace engine {
class Button;
}  // namespace engine

namespace obol {

class IAPStoreAdsItem;

/// What both stores share: the collected watch-ad tiles and the back button.
class IAPStoreHost : public Corvid::BaseUIMenu {
  public:
    engine::Ref<engine::Button> BackButton;

    void Awake() override;
    /// Every collected tile reports at this screen's identifier.
    void Init(const Corvid::UIParams& initParams) override;
    /// Presses BackButton.
    void HandleSafeChoice() override;
    const std::vector<engine::Ref<IAPStoreAdsItem>>& AdsItems() const { return mAdsItems; }

  protected:
    virtual void OnBack() = 0;
    template <typename T>
    static void DescribeHostFields(engine::ComponentType<T>& t) {
        BaseUIMenu::DescribeMenuFields(t);
        t.Ref("BackButton", &T::BackButton);
    }

  private:
    std::vector<engine::Ref<IAPStoreAdsItem>> mAdsItems;
};

class MiniIAPPopup : public IAPStoreHost {
    OBOL_COMPONENT(MiniIAPPopup)
  public:
    /// Plays BACK, then closes.
    void Pop() override;

  protected:
    void OnBack() override { Pop(); }
};

class IAPStoreMenu : public IAPStoreHost {
    OBOL_COMPONENT(IAPStoreMenu)
  protected:
    /// Plays BACK and leads on to the shop (staying open when there is none).
    void OnBack() override;
};

}  // namespace obol
