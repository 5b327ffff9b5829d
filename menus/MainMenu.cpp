#include "menus/MainMenu.h"

#include <functional>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "framework/ui/CanvasManager.h"
#include "game/audio/AudioManager.h"
#include "game/audio/BGMusic.h"
#include "game/config/ScreenIds.h"
#include "game/config/ScreenParams.h"
#include "game/data/GameData.h"
#include "services/AdsManager.h"
#include "services/GameTracking.h"

namespace obol {

OBOL_REGISTER_COMPONENT(MainMenu)
void MainMenu::DescribeFields(engine::ComponentType<MainMenu>& t) {
    BaseUIMenu::DescribeMenuFields(t);
    t.Ref("StartButton", &MainMenu::StartButton)
        .Ref("ShopButton", &MainMenu::ShopButton)
        .Ref("CharacterButton", &MainMenu::CharacterButton)
        .Ref("DailyTask", &MainMenu::DailyTask)
        .Ref("CasinoButton", &MainMenu::CasinoButton)
        .Ref("SettingButton", &MainMenu::SettingButton)
        .Ref("PromoBonusArea", &MainMenu::PromoBonusArea)
        .Ref("PromoBonusButton", &MainMenu::PromoBonusButton);
}

namespace {
void Click() { AudioManager::I().PlaySound(MenuSoundIndex::CLICK); }
}  // namespace

void MainMenu::Awake() {
    using Corvid::CanvasManager;
    if (BGMusic* music = BGMusic::I()) music->menu = gameObject();
    if (StartButton) StartButton->onClick.AddListener([this] {
        Click();
        ReplaceWith(ScreenIds::UIMenuGameMode);
    });
    if (ShopButton) ShopButton->onClick.AddListener([this] {
        Click();
        ReplaceWith(ScreenIds::UIMenuShop);
    });
    if (CharacterButton) CharacterButton->onClick.AddListener([] {
        Click();
        CanvasManager::Push(ScreenIds::UIMenuCharacterUpgrade);
    });
    if (DailyTask) DailyTask->onClick.AddListener([] {
        Click();
        CanvasManager::Push(ScreenIds::UIPopupDailyTask);
    });
    if (CasinoButton) CasinoButton->onClick.AddListener([] {
        Click();
        CanvasManager::Push(ScreenIds::UIMenuCasino);
    });
    if (SettingButton) SettingButton->onClick.AddListener([] {
        Click();
        CanvasManager::Push(ScreenIds::UIPopupSetting);
    });
}

void MainMenu::OnEnable() {
    if (HasVisitMainMenu) return;
    HasVisitMainMenu = true;
    GameData::I().IncreaseCurrentSession();
    GameTracking::TrackGameSession(GameData::I().GetCurrentSessionNumber());
}

void MainMenu::Init(const Corvid::UIParams& initParams) {
    BaseUIMenu::Init(initParams);
    AdsManager::I().HideBanner();
}

void MainMenu::HandleSafeChoice() {
    Corvid::CanvasManager::Push(ScreenIds::UIPopupMessage,
                                MessagePopupParams::YesNo("Quit Game", "Do you want to exit game?", {},
                                                          [] { engine::Application::Quit(); }));
}

}  // namespace obol
