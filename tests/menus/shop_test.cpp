// The shop's Heroes tab and the suggestion popup: card order, colours and layout, the price
// text and press of each price type with the shop's locations, tabs, the collection counter,
// Back, and the suggestion popup's cards.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/config/ScreenIds.h"
#include "game/config/ScreenParams.h"
#include "menus/IAPStoreAdsItem.h"
#include "menus/MenuUtil.h"
#include "menus/ShopCharacterItem.h"
#include "menus/ShopMenu.h"
#include "menus/SuggestCharacterPopup.h"
#include "tests/menus/MenuFixture.h"

using Corvid::CanvasManager;
using obol::CurrencyType;
using obol::eShopMenuType;
using obol::ScreenIds;
using obol::ShopCharacterItem;
using obol::ShopMenu;
using obol::ShopMenuParams;

namespace {

// Fighters of the shipped table, one per price type.
constexpr int kFree = 0;
constexpr int kObol = 4;     // 5000 soft currency
constexpr int kDiamond = 8;  // 300 diamonds
constexpr int kAds = 5;      // 3 videos
constexpr int kWin = 6;      // 10 wins
constexpr int kCasino = 3;   // 20 spins
constexpr int kRealMoney = 11;

struct ShopTest : menutest::MenuTest {
    ShopMenu* Open(const Corvid::UIParams& p = {}) {
        auto* shop = Push<ShopMenu>(ScreenIds::UIMenuShop, p);
        h.Step(2);
        Sounds();
        return shop;
    }
    static ShopCharacterItem* Card(ShopMenu* shop, int id) {
        for (auto& c : shop->Items())
            if (c && c->Config() && c->Config()->id == id) return c.get();
        return nullptr;
    }
    /// The buy buttons shown on a card, by price type.
    static std::vector<int> ShownBuyButtons(ShopCharacterItem* c) {
        std::vector<int> shown;
        for (size_t i = 0; i < c->BuyButton.size(); ++i)
            if (Visible(c->BuyButton[i].get())) shown.push_back(static_cast<int>(i));
        return shown;
    }
    static std::string Price(ShopCharacterItem* c) {
        return c->PriceText[static_cast<size_t>(c->Config()->price_type)]->text;
    }
    static bool Press(ShopCharacterItem* c) {
        return c->BuyButton[static_cast<size_t>(c->Config()->price_type)]->Press();
    }
    static bool Owned(ShopCharacterItem* c) {
        return c->UnlockedObject && c->UnlockedObject->activeInHierarchy();
    }
};

TEST_F(ShopTest, CardsInSortOrderTintedByKindAndStaggered) {
    ShopMenu* shop = Open();
    ASSERT_NE(shop, nullptr);
    const auto& items = shop->Items();
    ASSERT_EQ(items.size(), 20u);
    float unshifted = items[1]->ContentHolder->localPosition().x;
    for (size_t i = 0; i < items.size(); ++i) {
        ShopCharacterItem* c = items[i].get();
        if (i > 0) {
            EXPECT_LE(items[i - 1]->Config()->SortPriority(), c->Config()->SortPriority()) << i;
        }
        EXPECT_EQ(c->transform()->GetSiblingIndex(), static_cast<int>(i));
        EXPECT_FLOAT_EQ(c->ContentHolder->localPosition().x, unshifted + (i % 2 == 0 ? 25.0f : 0.0f)) << i;
        EXPECT_EQ(c->CharacterName->text, c->Config()->name);
        EXPECT_EQ(c->CharacterImage->sprite, c->Config()->avatar_full);
        EXPECT_EQ(c->StateHpText->text, std::to_string(c->Config()->ConfigHp()));
    }
    // Free fighters and fighters won by wins sort by table place; owned ones are not moved first.
    std::vector<int> lead;
    for (size_t i = 0; i < 6; ++i) lead.push_back(items[i]->Config()->id);
    EXPECT_EQ(lead, (std::vector<int>{kFree, kWin, 17, 1, 2, 16}));

    struct Kind {
        int id;
        int element;  // -1: the template's colour stays
    } kinds[] = {{kFree, 0}, {kObol, 1}, {kDiamond, 2}, {kCasino, 2}, {kAds, 3}, {kRealMoney, 4}, {kWin, -1}};
    for (const Kind& k : kinds) {
        ShopCharacterItem* c = Card(shop, k.id);
        ASSERT_NE(c, nullptr) << k.id;
        EXPECT_EQ(ShopMenu::CardKind(*c->Config()), k.element) << k.id;
        if (k.element < 0) {  // the template's own colours stay
            for (const auto& colour : shop->HeroItemBackgroundColor)
                EXPECT_NE(c->MaskImage->color, colour) << k.id;
            continue;
        }
        EXPECT_EQ(c->MaskImage->color, shop->HeroItemBackgroundColor[static_cast<size_t>(k.element)]) << k.id;
        EXPECT_EQ(c->BorderImage->color, shop->HeroItemBorderColor[static_cast<size_t>(k.element)]) << k.id;
    }

    // Owned fighters show the marker, locked ones the button of their price type only.
    EXPECT_TRUE(Owned(Card(shop, kFree)));
    EXPECT_TRUE(ShownBuyButtons(Card(shop, kFree)).empty());
    EXPECT_TRUE(Owned(Card(shop, kRealMoney)));
    EXPECT_FALSE(Owned(Card(shop, kDiamond)));
    EXPECT_EQ(ShownBuyButtons(Card(shop, kDiamond)), std::vector<int>{1});
}

TEST_F(ShopTest, PriceTextsAndTheWheelCardFollowingSpins) {
    gd.AddAdsUnlockProgress(kAds, "test");
    gd.AddCasinoSpinTime(12);
    ShopMenu* shop = Open();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(Price(Card(shop, kObol)), "x5000");
    EXPECT_EQ(Price(Card(shop, kDiamond)), "x300");
    EXPECT_EQ(Price(Card(shop, kAds)), "1/3 Ads");
    EXPECT_EQ(Price(Card(shop, kWin)), "0/10 Wins");
    EXPECT_EQ(Price(Card(shop, kCasino)), "12/20 Spins");

    // Spins made while the shop is open reach the wheel card at once...
    gd.AddCasinoSpinTime(3);
    EXPECT_EQ(Price(Card(shop, kCasino)), "15/20 Spins");
    // ... and spins made while it is closed are read when it shows again.
    shop->OnBackPressed();
    gd.AddCasinoSpinTime(2);
    shop = Open();
    EXPECT_EQ(Price(Card(shop, kCasino)), "17/20 Spins");
    // A wheel fighter claimed elsewhere shows as owned on the open shop.
    gd.UnlockFighter(kCasino, obol::FighterUnlockReason::FREE, "CasinoMenu");
    EXPECT_TRUE(Owned(Card(shop, kCasino)));
}

TEST_F(ShopTest, PressesRecordTheShopAndItsVideoPlacement) {
    ShopMenu* shop = Open();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->CollectionNumber->text, "COLLECTION: 6/20");

    // Soft currency: one short opens the currency popup only; enough unlocks.
    ShopCharacterItem* obol = Card(shop, kObol);
    gd.AddSoftCurrency(4999 - gd.GetSoftCurrency());
    ASSERT_TRUE(Press(obol));
    EXPECT_EQ(Sounds(), std::vector<std::string>{"click"});
    EXPECT_FALSE(gd.IsUnlockedFighter(kObol));
    EXPECT_EQ(gd.GetSoftCurrency(), 4999);
    CanvasManager::PopAllLayer(Corvid::eUILayer::Popup);
    gd.AddSoftCurrency(1);
    ASSERT_TRUE(Press(obol));
    EXPECT_TRUE(gd.IsUnlockedFighter(kObol));
    EXPECT_EQ(gd.GetSoftCurrency(), 0);
    EXPECT_EQ(Param("UNLOCK_CHARACTER", "screen"), "ShopMenu");
    EXPECT_TRUE(Shown(ScreenIds::UIPopupReward));
    EXPECT_TRUE(Owned(obol));
    EXPECT_TRUE(ShownBuyButtons(obol).empty());
    EXPECT_EQ(shop->CollectionNumber->text, "COLLECTION: 7/20");
    // An owned card's press plays nothing and spends nothing.
    Sounds();
    obol->OnBuyPressed();
    EXPECT_TRUE(Sounds().empty());
    CanvasManager::PopAllLayer(Corvid::eUILayer::Popup);

    // Videos: asked and shown at "Shop_Heroes", counted and unlocked with the shop.
    ShopCharacterItem* ads = Card(shop, kAds);
    VideoReady(true);
    for (int n = 1; n <= 3; ++n) {
        ASSERT_TRUE(Press(ads));
        FinishVideo(true);
        EXPECT_EQ(gd.GetAdsUnlockProgress(kAds), n);
        if (n < 3) {
            EXPECT_EQ(Price(ads), std::to_string(n) + "/3 Ads");
        }
    }
    EXPECT_EQ(Param("ADS_REWARD_REQUEST", "location"), "Shop_Heroes");
    EXPECT_EQ(Param("ADS_REWARD_IMPRESSION", "location"), "Shop_Heroes");
    EXPECT_EQ(Param("ADS_REWARD_IMPRESSION", "type"), "hero_5");
    EXPECT_TRUE(gd.IsUnlockedFighter(kAds));
    EXPECT_EQ(Param("UNLOCK_CHARACTER", "screen"), "ShopMenu");
    EXPECT_EQ(Param("UNLOCK_CHARACTER", "type"), "ADS");
    EXPECT_TRUE(Owned(ads));
    CanvasManager::PopAllLayer(Corvid::eUILayer::Popup);

    // Wins: nothing. The wheel fighter: the lucky wheel.
    Sounds();
    ASSERT_TRUE(Press(Card(shop, kWin)));
    EXPECT_EQ(Sounds(), std::vector<std::string>{"click"});
    EXPECT_FALSE(gd.IsUnlockedFighter(kWin));
    h.log().Clear();
    ASSERT_TRUE(Press(Card(shop, kCasino)));
    EXPECT_TRUE(Shown(ScreenIds::UIMenuCasino) || h.log().Contains("'CasinoMenu'"));
    EXPECT_FALSE(gd.IsUnlockedFighter(kCasino));
}

TEST_F(ShopTest, TabsScrollCounterAndBack) {
    ShopMenu* shop = Open(ShopMenuParams{eShopMenuType::Money, 0.0f});
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->CurrentTab(), eShopMenuType::Money);
    EXPECT_FALSE(Visible(shop->CollectionNumber.get())) << "the counter is a Heroes matter";
    EXPECT_TRUE(shop->TabContent[1]->activeInHierarchy());
    EXPECT_FALSE(shop->TabContent[0]->activeInHierarchy());
    EXPECT_TRUE(shop->TabButton[0]->interactable);
    EXPECT_FALSE(shop->TabButton[1]->interactable);
    // The watch-ad tiles report at the shop's placement; the main menu's scroll positions hold.
    ASSERT_FALSE(shop->MoneyAdsPack.empty());
    for (auto& tile : shop->MoneyAdsPack) EXPECT_EQ(tile->ParentLocation(), "Shop_Money");
    auto* money = shop->TabContent[1]->GetComponentInChildren<engine::ScrollRect>();
    ASSERT_NE(money, nullptr);
    for (auto [given, want] : {std::pair{0.65f, 0.65f}, {1.5f, 1.0f}, {0.0f, 0.0f}}) {
        shop->Init(ShopMenuParams{eShopMenuType::Money, given});
        EXPECT_NEAR(money->horizontalNormalizedPosition(), want, 0.01f) << given;
    }

    // Back without a return screen (or one too short to be a screen) goes to the main menu.
    shop->SetBackMenu("ab");
    shop->HandleSafeChoice();
    EXPECT_EQ(Sounds(), std::vector<std::string>{"back"});
    EXPECT_TRUE(Shown(ScreenIds::UIMenuMain));
    EXPECT_FALSE(Shown(ScreenIds::UIMenuShop));

    // Without parameters the last tab shows again; a tab press plays CLICK and switches.
    shop = Open();
    EXPECT_EQ(shop->CurrentTab(), eShopMenuType::Money);
    ASSERT_TRUE(shop->TabButton[0]->Press());
    EXPECT_EQ(Sounds(), std::vector<std::string>{"click"});
    EXPECT_EQ(shop->CurrentTab(), eShopMenuType::Heroes);
    EXPECT_TRUE(Visible(shop->CollectionNumber.get()));

    // The Heroes list is wider than the screen: the position is taken, clamped to 0..1.
    auto* scroll = shop->TabContent[0]->GetComponentInChildren<engine::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    for (auto [given, want] : {std::pair{0.65f, 0.65f}, {1.5f, 1.0f}, {-2.0f, 0.0f}}) {
        shop->Init(ShopMenuParams{eShopMenuType::Heroes, given});
        EXPECT_NEAR(scroll->horizontalNormalizedPosition(), want, 0.01f) << given;
    }

    // A return screen set by the opener is used once.
    shop->SetBackMenu(ScreenIds::UIMenuGameMode);
    ASSERT_TRUE(shop->BackButton->Press());
    EXPECT_TRUE(Shown(ScreenIds::UIMenuGameMode));
    shop = Open();
    shop->OnBackPressed();
    EXPECT_TRUE(Shown(ScreenIds::UIMenuMain));
}

TEST_F(ShopTest, SuggestionShowsOneCardPerFighterUpToItsCards) {
    auto records = [](std::initializer_list<int> ids) {
        obol::SuggestCharacterPopupParams p;
        for (int id : ids) p.fighters.push_back(*obol::FighterRecord(id));
        return p;
    };
    auto* popup =
        Push<obol::SuggestCharacterPopup>(ScreenIds::UIPopupSuggestCharacter, records({kObol, kAds}));
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->PromoItem.size(), 3u);
    EXPECT_EQ(popup->ShownCount(), 2);
    EXPECT_TRUE(Visible(popup->PromoItem[0].get()));
    EXPECT_EQ(popup->PromoItem[0]->Config()->id, kObol);
    EXPECT_EQ(popup->PromoItem[1]->Config()->id, kAds);
    EXPECT_FALSE(Visible(popup->PromoItem[2].get()));

    // Buying here is recorded with the popup.
    gd.AddSoftCurrency(5000);
    ASSERT_TRUE(Press(popup->PromoItem[0].get()));
    EXPECT_TRUE(gd.IsUnlockedFighter(kObol));
    EXPECT_EQ(Param("UNLOCK_CHARACTER", "screen"), "Popup/SuggestCharacterPopup");
    EXPECT_TRUE(Owned(popup->PromoItem[0].get()));
    CanvasManager::PopSelf(CanvasManager::IsSpecificUIShown(ScreenIds::UIPopupReward));
    popup->HandleSafeChoice();
    EXPECT_FALSE(Shown(ScreenIds::UIPopupSuggestCharacter));

    // More fighters than cards: the cards are filled, the rest left out with a line.
    h.log().Clear();
    popup = Push<obol::SuggestCharacterPopup>(ScreenIds::UIPopupSuggestCharacter,
                                              records({kDiamond, kCasino, kWin, kAds, kObol}));
    EXPECT_EQ(popup->ShownCount(), 3);
    EXPECT_EQ(popup->PromoItem[2]->Config()->id, kWin);
    // The wheel card, refilled while showing, follows the spins made from now on.
    int spins = gd.CasinoSpinTime();
    gd.AddCasinoSpinTime(1);
    EXPECT_EQ(Price(popup->PromoItem[1].get()), std::to_string(spins + 1) + "/20 Spins");
    EXPECT_TRUE(h.log().Contains("[SuggestCharacterPopup] 5 fighters for 3 cards"));
    Sounds();
    ASSERT_TRUE(popup->BackButton->Press());
    EXPECT_EQ(Sounds(), std::vector<std::string>{"back"});
    EXPECT_FALSE(Shown(ScreenIds::UIPopupSuggestCharacter));

    // Nothing to suggest: the popup does not stay.
    Push<obol::SuggestCharacterPopup>(ScreenIds::UIPopupSuggestCharacter,
                                      obol::SuggestCharacterPopupParams{});
    EXPECT_FALSE(Shown(ScreenIds::UIPopupSuggestCharacter));
}

}  // namespace
