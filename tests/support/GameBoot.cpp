#include "tests/support/GameBoot.h"

#include <cmath>

#include "battle/BattleManager.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/sdk/SdkThread.h"
#include "engine/ui/Button.h"
#include "framework/Singleton.h"
#include "framework/Utility.h"
#include "framework/save/SaveGameManager.h"
#include "framework/ui/CanvasManager.h"
#include "game/GameManager.h"
#include "game/config/ScreenIds.h"
#include "game/data/GameData.h"
#include "menus/PolicyPopup.h"
#include "menus/PreBattle.h"

namespace testsupport {

void ResetGameProcessState() {
    // Every plain manager and run-wide static registered itself; the reset makes each anew.
    Corvid::RunState::ResetAll();
}

bool BootGame(Harness& h) {
    ResetGameProcessState();
    // As the headless program does: the SDK threads deliver on frames of the game's clock.
    engine::sdk::SdkThread::SetClock(engine::sdk::SdkClock::Frames);
    return h.LoadScene(0);
}

bool AcceptThePrivacyNotice(Harness& h) {
    // The notice follows a frame or two after the menu first shows.
    auto notice = [] {
        return dynamic_cast<obol::PolicyPopup*>(
            Corvid::CanvasManager::IsSpecificUIShown(obol::ScreenIds::UIPopupPolicy));
    };
    if (!h.StepUntil(notice, 5)) return false;
    obol::PolicyPopup* popup = notice();
    return popup->ButtonOk && popup->ButtonOk->Press();
}

bool StayOnTheMenus(Harness& h) {
    AcceptThePrivacyNotice(h);
    // The VS screen is pushed in the frame after the notice closes.
    auto vsScreen = [] { return Corvid::CanvasManager::IsSpecificUIShown(obol::ScreenIds::UIMenuPreBattle); };
    h.StepUntil(vsScreen, 5);
    if (auto* vs = vsScreen()) vs->Pop();  // calls its battle scene's load off
    auto noBattle = [] {
        for (int i = 0; i < engine::SceneManager::sceneCount(); ++i)
            if (engine::SceneManager::GetSceneAt(i)->buildIndex() == obol::PreBattleMenu::kBattleScene)
                return false;
        return !obol::BattleManager::instance();
    };
    // A battle scene that had already arrived goes at the next scene step.
    return h.StepUntil(noBattle, 1);
}

bool BootToTheMenus(Harness& h) {
    if (!BootGame(h)) return false;
    if (!h.StepUntil([] { return Corvid::CanvasManager::IsSpecificUIShown("MainMenu") != nullptr; }, 120))
        return false;
    return StayOnTheMenus(h);
}

obol::BattleManager* EnterBattle(Harness& h, obol::GameMode mode, int p1, int p2) {
    for (int l = Corvid::kUILayerCount - 1; l >= 0; --l)
        Corvid::CanvasManager::PopAllLayer(static_cast<Corvid::eUILayer>(l));
    obol::GameData::I().SetIsDoneTutorial(true);
    obol::GameData::I().SetCurrentGameMode(mode);
    obol::GameManager::P1FighterID = {p1};
    obol::GameManager::P2FighterID = {p2};
    if (!engine::SceneManager::LoadScene(1, engine::LoadSceneMode::Additive)) return nullptr;
    h.Step();
    return obol::BattleManager::instance();
}

std::string ReadMainSave(const Harness& h) {
    auto text = Corvid::SaveGameManager::ReadSaveFile(
        Corvid::Utility::GetSavePath(), Corvid::SaveGameManager::MANDATORY_SAVE_NAME, h.deviceId());
    return text.value_or("");
}

std::vector<std::string> TakeMenuSounds() {
    auto* dev = dynamic_cast<engine::NullAudioDevice*>(&engine::AudioDevice::Current());
    std::vector<std::string> out;
    if (!dev) return out;
    for (auto& r : dev->history())
        if (r.clip.find("Sounds/Menu/") != std::string::npos)
            out.emplace_back(r.clip.substr(r.clip.rfind('/') + 1));
    dev->ClearHistory();
    return out;
}

int FramesFor(double seconds) {
    return static_cast<int>(std::ceil(seconds * 45.0 - 1e-9));
}

}  // namespace testsupport
