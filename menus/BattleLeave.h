#pragma once
// BattleLeave: the one road from a battle back to the menus, shared by the four screens that end
// or quit a battle (pause, lose, win, story-win). Each screen keeps its own leave flag; while it
// is set that screen's leave buttons and back key do nothing.
//
// The routine runs on the persistent GameManager, never on the screen that starts it: every
// variant closes its own popup on the way, and a closed popup's routines stop. Steps: [lose: the
// HUD's lose banner, 2.5 s] -> the result event -> the interstitial rule -> [pause: time scale
// 1] -> the battle scene unloaded (waited for) -> the menu scene active -> the battle's screens
// closed and the return menu pushed, the banner, the UI canvas's camera back -> boosters cleared
// -> [lose: the fighter suggestion] -> the flag cleared.
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "framework/ui/BaseUIMenu.h"

namespace obol {

enum class LeaveFrom { Pause, Lose, Win, StoryWin };

struct BattleLeave {
    /// The screen identifier of a leaving screen (also the interstitial's reason).
    static const char* ScreenId(LeaveFrom from);
    /// Starts the leave towards `menu` unless `guard` is set already (then false, nothing
    /// happens). `guard` is the screen's static leave flag: set here, cleared when the leave
    /// ends. `popup` is the screen to close on the way (may be null or already closed);
    /// `videoWatched` suppresses the interstitial on the win screens; `after` runs once the
    /// menu is up and the boosters are cleared. Before the game manager exists nothing starts.
    static bool Start(LeaveFrom from, std::string menu, bool& guard, Corvid::BaseUIMenu* popup,
                      bool videoWatched = false, std::function<void()> after = {});
    /// The "stage" of the result event: the story mission's id in story mode, else -1.
    static int ResultStage();
    /// Switches every button under a screen on or off (off once its leave has started).
    static void SetButtonsEnabled(Corvid::BaseUIMenu* screen, bool enabled);
    /// Shows or hides the HUD's touch controls (the panel hidden last is the one shown again).
    static void SetTouchControlsShown(bool shown);
    /// The battle HUD while it is open, or null.
    static class BattleMenu* Hud();
};

/// Base of the popups shown over a running fight: the HUD's touch controls are drawn after the
/// UI, so they hide while such a popup is open and come back when it closes.
class BattlePopup : public Corvid::BaseUIMenu {
  public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace obol
