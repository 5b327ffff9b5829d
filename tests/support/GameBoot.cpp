#include "tests/support/GameBoot.h"

#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "framework/Utility.h"
#include "framework/save/SaveGameManager.h"
#include "game/GameManager.h"
#include "game/config/ConfigDataManager.h"
#include "game/data/GameData.h"
#include "game/tournament/TournamentManager.h"
#include "menus/ChooseFighterMenu.h"
#include "menus/MainMenu.h"
#include "menus/StoryModeMenu.h"
#include "services/ServiceHooks.h"

namespace testsupport {

void ResetGameProcessState() {
    Corvid::SaveGameManager::I().Reset();
    obol::ConfigDataManager::ResetForTests();
    obol::GameData::I().SetData("");
    obol::GameData::I().SetDataChanged(false);
    obol::GameData::I().ResetCurrentBooster();
    obol::TournamentManager::I().SetData("");
    obol::MainMenu::HasVisitMainMenu = false;
    obol::MainMenu::sCurrentBonusStatus.fill(true);
    obol::MainMenu::Tutorials = {};
    obol::StoryModeMenu::CurrentMission.reset();
    obol::ChooseFighterMenu::FreeTryAdsActivated = false;
    obol::ChooseFighterMenu::sSelectCharacters.reset();
    obol::GameManager::P1FighterID = {-1};
    obol::GameManager::P2FighterID = {-1};
    obol::ServiceHooks::Reset();
    Corvid::Utility::SetClockForTests(nullptr);
    engine::EventSystem::I().pixelDragThreshold = 10.0f;
    engine::Application::targetFrameRate = 60;
    engine::Application::vSyncCount = 1;
}

bool BootGame(Harness& h) {
    ResetGameProcessState();
    return h.LoadScene(0);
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
            out.push_back(r.clip.substr(r.clip.rfind('/') + 1));
    dev->ClearHistory();
    return out;
}

int FramesFor(double seconds) {
    return static_cast<int>(std::ceil(seconds * 45.0 - 1e-9));
}

}  // namespace testsupport
