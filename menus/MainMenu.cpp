#include "menus/MainMenu.h"

#include <any>
#include <functional>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "framework/ui/CanvasManager.h"
#include "game/audio/AudioManager.h"
#include "game/audio/BGMusic.h"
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
        CanvasManager::Push("GameModeMenu");
        Pop();
    });
    if (ShopButton) ShopButton->onClick.AddListener([this] {
        Click();
        CanvasManager::Push("ShopMenu");
        Pop();
    });
    if (CharacterButton) CharacterButton->onClick.AddListener([] {
        Click();
        CanvasManager::Push("CharacterUpgradeMenu");
    });
    if (DailyTask) DailyTask->onClick.AddListener([] {
        Click();
        CanvasManager::Push("Popup/DailyTaskPopup");
    });
    if (CasinoButton) CasinoButton->onClick.AddListener([] {
        Click();
        CanvasManager::Push("CasinoMenu");
    });
    if (SettingButton) SettingButton->onClick.AddListener([] {
        Click();
        CanvasManager::Push("Popup/SettingPopup");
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
    std::function<void()> quit = [] { engine::Application::Quit(); };
    Corvid::CanvasManager::Push("Popup/MessagePopup",
                                {std::string("Quit Game"), std::string("Do you want to exit game?"), std::any(), quit});
}

}  // namespace obol
