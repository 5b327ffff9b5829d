#include "tests/support/GameBoot.h"

#include <cmath>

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
    obol::TournamentManager::I().SetData("");
    obol::MainMenu::HasVisitMainMenu = false;
    obol::StoryModeMenu::CurrentMission.reset();
    obol::ChooseFighterMenu::FreeTryAdsActivated = false;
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
    auto text = Corvid::SaveGameManager::ReadSaveFile(Corvid::Utility::GetSavePath(),
                                                      Corvid::SaveGameManager::MANDATORY_SAVE_NAME, h.deviceId());
    return text.value_or("");
}

int FramesFor(double seconds) { return static_cast<int>(std::ceil(seconds * 45.0 - 1e-9)); }

}  // namespace testsupport
