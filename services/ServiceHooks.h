#pragma once
// The few places where the services call game code that lives elsewhere (daily missions, the
// lucky wheel, the main menu, the message popup). Start-up installs them; an unset hook is
// logged and skipped. Main thread only.
#include <functional>
#include <string>
#include <vector>

namespace obol {

struct ServiceHooks {
    /// DailyTaskManager.UpdateMissionProgress(missionId, amount).
    static inline std::function<void(int, int)> UpdateMissionProgress;
    /// CasinoMenu.UpdatePercentage(rates): replaces the lucky wheel's eight chances.
    static inline std::function<void(const std::vector<int>&)> UpdateCasinoPercentage;
    /// MainMenu.HasVisitMainMenu.
    static inline std::function<bool()> HasVisitMainMenu;
    /// Pushes "Popup/MessagePopup" with a title, a text and no action.
    static inline std::function<void(const std::string&, const std::string&)> PushMessagePopup;

    static void Reset() {
        UpdateMissionProgress = nullptr;
        UpdateCasinoPercentage = nullptr;
        HasVisitMainMenu = nullptr;
        PushMessagePopup = nullptr;
    }
};

}  // namespace obol
