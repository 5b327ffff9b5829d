/*
 * Runs the hub screen: it binds the navigation buttons, counts the run's first visit, starts menu
 * tutorials and keeps one promo slot current. ChoosePromo picks the slot's kind from the save, the
 * ads service and the per-kind switches; UpdatePromoBonus stores that kind and draws it, and a
 * press acts on the stored kind before choosing again. Awake binds the buttons, while OnEnable and
 * OnDisable take and drop the event subscriptions that trigger a redraw. The switches and tutorial
 * hooks are static, so they outlive a single menu object.
 */
#include "menus/MainMenu.h"

#include <functional>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/Singleton.h"
#include "framework/Utility.h"
#include "framework/ui/CanvasManager.h"
#include "game/audio/BGMusic.h"
#include "game/config/ScreenIds.h"
#include "game/config/ScreenParams.h"
#include "game/daily/DailyTaskManager.h"
#include "game/data/GameData.h"
#include "menus/IBackMenuTarget.h"
#include "menus/MenuUtil.h"
#include "services/AdsManager.h"
#include "services/GameTracking.h"
#include "framework/Hook.h"

namespace obol {

OBOL_REGISTER_COMPONENT(MainMenu)
// The promo switches and the tutorial hooks last for the run; a new launch starts from these.
CORVID_RUN_STATE("MainMenu run state", [] {
    MainMenu::sCurrentBonusStatus.fill(true);
    MainMenu::Tutorials = {};
});
void MainMenu::DescribeFields(engine::ComponentType<MainMenu>& t) {
    BaseUIMenu::DescribeMenuFields(t);
    t.Ref("StartButton", &MainMenu::StartButton)
        .Ref("ShopButton", &MainMenu::ShopButton)
        .Ref("CharacterButton", &MainMenu::CharacterButton)
        .Ref("DailyTask", &MainMenu::DailyTask)
        .Ref("CasinoButton", &MainMenu::CasinoButton)
        .Ref("SettingButton", &MainMenu::SettingButton)
        .Ref("PromoBonusArea", &MainMenu::PromoBonusArea)
        .Ref("PromoBonusButton", &MainMenu::PromoBonusButton)
        .Ref("PromoBonusText", &MainMenu::PromoBonusText)
        .Ref("AdsPromoBonusText", &MainMenu::AdsPromoBonusText)
        .RefList("PromoTypeImage", &MainMenu::PromoTypeImage);
}

namespace {
using Corvid::CanvasManager;
void Click() {
    PlayMenuSound(MenuSoundIndex::CLICK);
}
// Takes the result of ReplaceWith directly: a null screen, or one that is no IBackMenuTarget,
// fails the cast and is left as it is.
void SetBackToMainMenu(Corvid::BaseUIMenu* shop) {
    if (auto* target = dynamic_cast<IBackMenuTarget*>(shop)) target->SetBackMenu("MainMenu");
}
}  // namespace

void MainMenu::Awake() {
    if (BGMusic* music = BGMusic::I()) music->menu = gameObject();
    if (StartButton)
        StartButton->onClick.AddListener([this] {
            Click();
            ReplaceWith(ScreenIds::UIMenuGameMode);
        });
    if (ShopButton)
        ShopButton->onClick.AddListener([this] {
            Click();
            SetBackToMainMenu(ReplaceWith(ScreenIds::UIMenuShop));
        });
    // "CharacterUpgradeMenu" is specified nowhere, so the layout carries no CharacterButton; a
    // layout that does gets the push that would open it.
    if (CharacterButton)
        CharacterButton->onClick.AddListener([] {
            Click();
            CanvasManager::Push(ScreenIds::UIMenuCharacterUpgrade);
        });
    if (DailyTask)
        DailyTask->onClick.AddListener([] {
            Click();
            CanvasManager::Push(ScreenIds::UIPopupDailyTask);
        });
    if (CasinoButton)
        CasinoButton->onClick.AddListener([] {
            Click();
            CanvasManager::Push(ScreenIds::UIMenuCasino);
        });
    if (SettingButton)
        SettingButton->onClick.AddListener([] {
            Click();
            CanvasManager::Push(ScreenIds::UIPopupSetting);
        });
    if (PromoBonusButton) PromoBonusButton->onClick.AddListener([this] { OnPromoBonusClicked(); });
}

void MainMenu::OnEnable() {
    // Emptied before refilling, so that enabling again leaves one subscription per event rather
    // than a growing list.
    mSubs.clear();
    mSubs.push_back(DailyTaskManager::EventDailyRewardUpdated.Subscribe([this] { UpdatePromoBonus(); }));
    mSubs.push_back(GameData::EventOnAdsGiftClaimed.Subscribe([this] { UpdatePromoBonus(); }));
    mSubs.push_back(GameData::EventOnCharacterUnlocked.Subscribe([this] { UpdatePromoBonus(); }));
    // The early return sits below the subscriptions because those are needed on every enable,
    // while the session is counted once per run.
    if (HasVisitMainMenu) return;
    HasVisitMainMenu = true;
    GameData::I().IncreaseCurrentSession();
    // Reads the number after the increase, so the tracked session is the one just started.
    GameTracking::TrackGameSession(GameData::I().GetCurrentSessionNumber());
}

void MainMenu::OnDisable() {
    mSubs.clear();
}

void MainMenu::Init(const Corvid::UIParams& initParams) {
    BaseUIMenu::Init(initParams);
    AdsManager::I().HideBanner();
    UpdatePromoBonus();
}

// The menu tutorials start only on the bare main menu, after the battle tutorial.
void MainMenu::Update() {
    // Both hooks must be installed before anything else is asked. This runs every frame, so a
    // start is repeated until OnTutorial reports true or the saved step passes 1.
    if (!Tutorials.OnTutorial || !Tutorials.StartUITutorial) return;
    if (CanvasManager::GetCurrentMenu(Corvid::eUILayer::Popup) != this) return;
    GameData& d = GameData::I();
    if (!d.IsDoneTutorial() || Corvid::CallHook(Tutorials.OnTutorial)) return;
    int step = d.GetTutorialStep();
    if (step > 1) return;
    // Step 0 or below starts tutorial 0 and step 1 starts tutorial 1; from step 2 on, the return
    // above has already ended the call.
    Corvid::CallHook(Tutorials.StartUITutorial, step <= 0 ? 0 : 1);
}

void MainMenu::HandleSafeChoice() {
    // The No action is empty, so No and the back key just close the message; only Yes quits.
    CanvasManager::Push(ScreenIds::UIPopupMessage,
                        MessagePopupParams::YesNo("Quit Game", "Do you want to exit game?", {},
                                                  [] { engine::Application::Quit(); }));
}

void MainMenu::SetCurrentBonusPromoStatus(PromoBonusType kind, bool status) {
    int i = static_cast<int>(kind);
    // The range check keeps NUM, which equals kPromoKinds, from writing one past the end of the
    // array.
    if (i >= 0 && i < kPromoKinds) sCurrentBonusStatus[static_cast<size_t>(i)] = status;
}

void MainMenu::EndAdsDiamondPromo() {
    // Switched off before the refresh, since ChoosePromo reads the switch while choosing the new
    // kind.
    SetCurrentBonusPromoStatus(PromoBonusType::AdsDiamond, false);
    if (auto* menu = dynamic_cast<MainMenu*>(CanvasManager::IsSpecificUIShown(ScreenIds::UIMenuMain)))
        menu->UpdatePromoBonus();
}

// Walks the table in its own order and returns the first match, so with a limit of 3 a locked
// fighter at 2 videos qualifies and one at 3 does not. A search without a match has a side effect:
// it turns the kind off, which spares later calls to ChoosePromo the scan.
int MainMenu::HasPromoFreeChar() {
    if (const ConfigFighter* table = FighterTable())
        for (const auto& r : table->records)
            if (r.price_type == CurrencyType::ADS && r.unlock_price < kPromoCharacterMaxAds &&
                !GameData::I().IsUnlockedFighter(r.id))
                return r.id;
    SetCurrentBonusPromoStatus(PromoBonusType::AdsCharacter, false);
    return -1;
}

// The order of the tests is the priority: the first that holds wins, and NUM means there is
// nothing to offer. A free reward whose time equals now already counts as due.
MainMenu::PromoBonusType MainMenu::ChoosePromo() {
    auto on = [](PromoBonusType k) { return sCurrentBonusStatus[static_cast<size_t>(k)]; };
    GameData& d = GameData::I();
    int64_t now = Corvid::Utility::GetCurrentTime().ticks;
    if (DailyTaskManager::I().HasDailyReward()) return PromoBonusType::DailyReward;
    if (d.NextFreeObolTime().ticks <= now) return PromoBonusType::FreeCoin;
    if (d.NextFreeDiamondTime().ticks <= now) return PromoBonusType::FreeDiamond;
    // Asked without a location: the slot's look-up is no ad request of its own.
    if (AdsManager::I().IsRewardAvailable(std::nullopt) && on(PromoBonusType::AdsDiamond))
        return PromoBonusType::AdsDiamond;
    // The switch is tested first so that the table is not searched once the kind is off.
    if (on(PromoBonusType::AdsCharacter) && HasPromoFreeChar() >= 0) return PromoBonusType::AdsCharacter;
    if (d.CanClaimAdsGift()) return PromoBonusType::AdsGift;
    return PromoBonusType::NUM;
}

void MainMenu::UpdatePromoBonus() {
    mCurrentBonusPromoType = ChoosePromo();
    // Leaving here also protects the caption look-up below, which has entries for kinds 0 to 5
    // only.
    if (mCurrentBonusPromoType == PromoBonusType::NUM) {
        SetShown(PromoBonusArea.get(), false);
        return;
    }
    SetShown(PromoBonusArea.get(), true);
    int kind = static_cast<int>(mCurrentBonusPromoType);
    for (size_t i = 0; i < PromoTypeImage.size(); ++i)
        SetShown(PromoTypeImage[i].get(), static_cast<int>(i) == kind);
    // Indexed by the kind's number, so the order must follow PromoBonusType; a new kind needs its
    // caption at the matching place.
    static const char* kCaptions[] = {"Daily Gift",    "FREE\nCOIN",   "FREE\nDIAMOND",
                                      "FREE\nDIAMOND", "FREE\nHEROES", "SUPER\nGIFT"};
    // Kinds from AdsDiamond (3) up use the ads label, lower ones the plain label. FreeDiamond (2)
    // and AdsDiamond (3) share the same words but appear on different labels.
    bool ads = kind >= static_cast<int>(PromoBonusType::AdsDiamond);
    engine::Text* shown = ads ? AdsPromoBonusText.get() : PromoBonusText.get();
    SetShown(PromoBonusText.get(), !ads);
    SetShown(AdsPromoBonusText.get(), ads);
    if (shown) shown->SetText(kCaptions[kind]);
}

void MainMenu::OpenShopMoney(float scroll) {
    // The shop has to be opened first, because the back target is set on the screen that
    // ReplaceWith returns.
    SetBackToMainMenu(ReplaceWith(ScreenIds::UIMenuShop, ShopMenuParams{eShopMenuType::Money, scroll}));
}

void MainMenu::OnPromoBonusClicked() {
    Click();
    // Acts on the kind last drawn, not on a fresh choice, so the player gets what the slot was
    // showing.
    switch (mCurrentBonusPromoType) {
        case PromoBonusType::DailyReward:
            CanvasManager::Push(ScreenIds::UIPopupDailyGift);
            break;
        case PromoBonusType::FreeCoin:
            OpenShopMoney(0.0f);
            break;
        case PromoBonusType::FreeDiamond:
            OpenShopMoney(0.65f);
            break;
        case PromoBonusType::AdsDiamond:
            CanvasManager::Push(ScreenIds::UIPopupAdsDiamond);
            break;
        case PromoBonusType::AdsCharacter: {
            // Looked up again because the stored kind carries no fighter id. With -1 nothing
            // opens, the kind is now off, and the update below moves the slot on to another offer.
            int id = HasPromoFreeChar();
            if (id >= 0) CanvasManager::Push(ScreenIds::UIPopupBuyFighter, BuyFighterPopupParams{id, {}});
            break;
        }
        case PromoBonusType::AdsGift:
            CanvasManager::Push(ScreenIds::UIPopupAdsGift);
            break;
        case PromoBonusType::NUM:
            break;
    }
    // Runs as soon as the screen has been requested, without waiting for the player to finish
    // there; rewards claimed later reach the slot through the subscribed events.
    UpdatePromoBonus();
}

}  // namespace obol
