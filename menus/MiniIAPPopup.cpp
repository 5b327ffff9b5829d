/*
 * Gives both currency stores their shared start-up and back handling. Awake collects the tiles
 * before Init passes them the screen's identifier, and the back button ends in each store's own
 * OnBack.
 */
#include "menus/MiniIAPPopup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/config/ScreenIds.h"
#include "menus/IAPStoreAdsItem.h"
#include "menus/MenuUtil.h"

namespace obol {

void IAPStoreHost::Awake() {
    for (IAPStoreAdsItem* tile : gameObject()->GetComponentsInChildren<IAPStoreAdsItem>(true))
        mAdsItems.emplace_back(tile);
    if (BackButton) BackButton->onClick.AddListener([this] { OnBack(); });
}

void IAPStoreHost::Init(const Corvid::UIParams&) {
    for (auto& tile : mAdsItems)
        if (tile) tile->SetParentLocation(UIIdentifier());
}

void IAPStoreHost::HandleSafeChoice() {
    // Goes through the button, so the back key takes the same path as a press.
    if (BackButton) BackButton->Press();
}

OBOL_REGISTER_COMPONENT(MiniIAPPopup)
void MiniIAPPopup::DescribeFields(engine::ComponentType<MiniIAPPopup>& t) {
    DescribeHostFields(t);
}

// The sound sits in Pop itself, so closing by a direct Pop call plays it too.
void MiniIAPPopup::Pop() {
    PlayMenuSound(MenuSoundIndex::BACK);
    BaseUIMenu::Pop();
}

OBOL_REGISTER_COMPONENT(IAPStoreMenu)
void IAPStoreMenu::DescribeFields(engine::ComponentType<IAPStoreMenu>& t) {
    DescribeHostFields(t);
}

void IAPStoreMenu::OnBack() {
    PlayMenuSound(MenuSoundIndex::BACK);
    ReplaceWith(ScreenIds::UIMenuShop);
}

}  // namespace obol
