/*
 * Builds the fighter cards once in Awake, colours and sorts them, and afterwards only switches
 * tabs and refreshes what the cards and the counter show. Init picks the tab through ChangeTab,
 * which is also what the tab buttons call, so the button faces, the contents and the counter
 * change together. mCurrentMenu outlives a visit and serves as the default for the next one. While
 * the menu is enabled, a character unlock updates the counter; the name set by SetBackMenu is used
 * up by the next Back press.
 */
#include "menus/ShopMenu.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/ui/CanvasManager.h"
#include "game/config/ScreenIds.h"
#include "game/data/GameData.h"
#include "menus/IAPStoreAdsItem.h"
#include "menus/MenuUtil.h"
#include "menus/ShopCharacterItem.h"

namespace obol {

OBOL_REGISTER_COMPONENT(ShopMenu)
void ShopMenu::DescribeFields(engine::ComponentType<ShopMenu>& t) {
    BaseUIMenu::DescribeMenuFields(t);
    t.Field("HeroItemBackgroundColor", &ShopMenu::HeroItemBackgroundColor)
        .Field("HeroItemBorderColor", &ShopMenu::HeroItemBorderColor)
        .Field("ShopCharacterItemTemplate", &ShopMenu::ShopCharacterItemTemplate)
        .Ref("HeroesList", &ShopMenu::HeroesList)
        .Ref("CollectionNumber", &ShopMenu::CollectionNumber)
        .RefList("MoneyAdsPack", &ShopMenu::MoneyAdsPack)
        .Ref("BackButton", &ShopMenu::BackButton)
        .Ref("NextButton", &ShopMenu::NextButton)
        .RefList("TabButton", &ShopMenu::TabButton)
        .RefList("TabContent", &ShopMenu::TabContent)
        .Field("TabSprite", &ShopMenu::TabSprite);
}

// The result indexes both colour lists in Awake, where -1 skips the lookup and leaves the
// template's colours.
int ShopMenu::CardKind(const ConfigFighterRecord& r) {
    switch (r.price_type) {
        case CurrencyType::OBOL:
            // A price of 0 gives kind 0 and a price of 500 gives kind 1.
            return r.unlock_price == 0 ? 0 : 1;
        case CurrencyType::DIAMOND:
        case CurrencyType::CASINO:
            return 2;
        case CurrencyType::ADS:
            return 3;
        case CurrencyType::REAL_MONEY:
            return 4;
        default:
            return -1;
    }
}

void ShopMenu::Awake() {
    if (BackButton) BackButton->onClick.AddListener([this] { OnBackPressed(); });
    if (NextButton) NextButton->onClick.AddListener([this] { OnNextPressed(); });

    const ConfigFighter* table = FighterTable();
    engine::Transform* list = HeroesList.get();
    if (!list || !ShopCharacterItemTemplate.is_object())
        engine::Log::Error("[ShopMenu] no card template or list: the Heroes tab stays empty");
    else if (table) {
        engine::json roots = engine::json::array();
        // The template is built from an array of root nodes, so the single card node is wrapped in
        // one.
        roots.push_back(ShopCharacterItemTemplate);
        const engine::Template card("UI/ShopMenu/ShopCharacterItemTemplate", std::move(roots));
        for (const ConfigFighterRecord& r : table->records) {
            engine::GameObject* go = engine::Instantiate(card, list);
            auto* item = go ? go->GetComponent<ShopCharacterItem>() : nullptr;
            if (!item) {
                engine::Log::Error("[ShopMenu] the card template has no ShopCharacterItem at its root");
                // The object is already in the list, so it is removed again. The loop then ends,
                // because the remaining cards would come from the same template and fail alike.
                if (go) engine::GameObject::Destroy(go);
                break;
            }
            go->SetName("Card" + std::to_string(r.id));
            // Has to happen before the sort below, which dereferences Config(), and that is null
            // until a fighter is set.
            item->SetData(r, this);
            int kind = CardKind(r);
            if (kind >= 0) {
                auto k = static_cast<size_t>(kind);
                if (item->MaskImage && k < HeroItemBackgroundColor.size())
                    item->MaskImage->color = HeroItemBackgroundColor[k];
                if (item->BorderImage && k < HeroItemBorderColor.size())
                    item->BorderImage->color = HeroItemBorderColor[k];
            }
            mShopItem.emplace_back(item);
        }
    }

    // Fixed order from here on: the shop never re-sorts (owned fighters stay in place).
    std::stable_sort(mShopItem.begin(), mShopItem.end(),
                     [](const engine::Ref<ShopCharacterItem>& a, const engine::Ref<ShopCharacterItem>& b) {
                         // Fighters of equal priority keep their table order, since the sort is
                         // stable.
                         return a->Config()->SortPriority() < b->Config()->SortPriority();
                     });
    // Sorting moved the references alone; this brings the objects under HeroesList into the same
    // order.
    for (size_t i = 0; i < mShopItem.size(); ++i)
        mShopItem[i]->transform()->SetSiblingIndex(static_cast<int>(i));
    for (auto& card : mShopItem)
        if (card->ContentHolder && card->transform()->GetSiblingIndex() % 2 == 0) {
            // Cards at sibling index 0, 2, 4 and so on have their content moved 25 units along x,
            // which staggers the row. It has to follow the reordering above, or the offsets would
            // land by table order.
            engine::Vec3 p = card->ContentHolder->localPosition();
            card->ContentHolder->SetLocalPosition(p + engine::Vec3(25, 0, 0));
        }

    for (size_t i = 0; i < TabButton.size(); ++i)
        if (TabButton[i]) {
            auto tab = static_cast<eShopMenuType>(i);
            TabButton[i]->onClick.AddListener([this, tab] {
                PlayMenuSound(MenuSoundIndex::CLICK);
                ChangeTab(tab);
            });
        }
}

void ShopMenu::Start() {
    for (auto& tile : MoneyAdsPack)
        if (tile) tile->SetParentLocation(kMoneyLocation);
}

void ShopMenu::OnEnable() {
    // Starting from an empty list keeps the menu at one subscription however often it is enabled.
    mSubs.clear();
    mSubs.push_back(GameData::EventOnCharacterUnlocked.Subscribe([this] { UpdateCollection(); }));
}

void ShopMenu::OnDisable() {
    mSubs.clear();
}

void ShopMenu::Init(const Corvid::UIParams& initParams) {
    BaseUIMenu::Init(initParams);
    const ShopMenuParams* p = initParams.Get<ShopMenuParams>();
    if (!p && !initParams.empty())
        engine::Log::Error("[ShopMenu] parameters of another screen given; showing the last tab");
    // Missing parameters and parameters of the wrong type both end up on the last tab; the wrong
    // type is logged as well.
    ChangeTab(p ? p->tab : mCurrentMenu);
    if (!p || !p->scroll) return;
    auto t = static_cast<size_t>(mCurrentMenu);
    engine::GameObject* content = t < TabContent.size() ? TabContent[t].get() : nullptr;
    auto* scroll = content ? content->GetComponentInChildren<engine::ScrollRect>() : nullptr;
    if (!scroll) return;
    // The list is laid out at the start of a frame; place it now so the position is taken
    // against its real width.
    if (auto* rt = content->GetComponent<engine::RectTransform>()) engine::LayoutGroup::LayoutTree(rt);
    // Ends any scrolling still under way, which could otherwise carry the list off the position
    // set next. A requested 1.4 becomes 1 and -0.2 becomes 0.
    scroll->StopMovement();
    scroll->SetHorizontalNormalizedPosition(std::clamp(*p->scroll, 0.0f, 1.0f));
}

void ShopMenu::ChangeTab(eShopMenuType tab) {
    // Stored first because UpdateCollection, called at the end, reads it to decide whether the
    // counter shows.
    mCurrentMenu = tab;
    auto current = static_cast<size_t>(tab);
    for (size_t i = 0; i < TabButton.size(); ++i) {
        if (!TabButton[i]) continue;
        // The current tab's button is disabled, so pressing it again does nothing.
        TabButton[i]->interactable = i != current;
        auto* face = TabButton[i]->gameObject()->GetComponent<engine::Image>();
        if (face && TabSprite.size() >= 2) face->SetSprite(TabSprite[i == current ? 1 : 0]);
    }
    for (size_t i = 0; i < TabContent.size(); ++i) SetShown(TabContent[i].get(), i == current);
    // Rewrites the prices of locked cards; cards whose owned marker shows skip this themselves.
    if (tab == eShopMenuType::Heroes)
        for (auto& card : mShopItem)
            if (card) card->UpdateProgress();
    UpdateCollection();
}

void ShopMenu::UpdateCollection() {
    if (!CollectionNumber) return;
    bool heroes = mCurrentMenu == eShopMenuType::Heroes;
    SetShown(CollectionNumber.get(), heroes);
    const ConfigFighter* table = FighterTable();
    // Without a fighter table the total is 0. With 3 of 12 fighters owned the text reads
    // "COLLECTION: 3/12".
    int total = table ? table->Count() : 0;
    int owned = static_cast<int>(GameData::I().GetUnlockedFighters().size());
    CollectionNumber->SetText("COLLECTION: " + std::to_string(owned) + "/" + std::to_string(total));
}

void ShopMenu::HandleSafeChoice() {
    OnBackPressed();
}

void ShopMenu::OnBackPressed() {
    PlayMenuSound(MenuSoundIndex::BACK);
    // A name shorter than three characters, the empty one included, leads to the main menu. The
    // name is copied before it is cleared, so it serves one Back press and a later visit needs
    // SetBackMenu again.
    std::string back = mBackMenuName.size() >= 3 ? mBackMenuName : std::string(ScreenIds::UIMenuMain);
    mBackMenuName.clear();
    ReplaceWith(back);
}

void ShopMenu::OnNextPressed() {
    // mBackMenuName is kept here, so it still applies if the shop is shown again before a Back
    // press.
    ReplaceWith(ScreenIds::UIMenuIAPStore);
    PlayMenuSound(MenuSoundIndex::CLICK);
}

}  // namespace obol
