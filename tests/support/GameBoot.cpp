#include "tests/support/GameBoot.h"

#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "framework/Singleton.h"
#include "framework/Utility.h"
#include "framework/save/SaveGameManager.h"
#include "framework/ui/CanvasManager.h"

namespace testsupport {

void ResetGameProcessState() {
    // Every plain manager and run-wide static registered itself; the reset makes each anew.
    Corvid::RunState::ResetAll();
}

bool BootGame(Harness& h) {
    ResetGameProcessState();
    return h.LoadScene(0);
}

bool StayOnTheMenus(Harness& h) {
    // The first launch pushes the VS screen a frame or two after the menu first shows.
    auto vsScreen = [] { return Corvid::CanvasManager::IsSpecificUIShown("PreBattle"); };
    h.StepUntil(vsScreen, 5);
    if (auto* vs = vsScreen()) vs->Pop();
    return h.StepUntil([] { return !engine::SceneManager::GetSceneByBuildIndex(1); }, 60);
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
