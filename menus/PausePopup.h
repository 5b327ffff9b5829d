#pragma once
// PausePopup ("Popup/PausePopup"): freezes a running battle. It offers the sound, music and
// vibration switches (element 0 of each pair shows while the setting is on, element 1 while it
// is off; both turn it over), the controls help, resuming and quitting. Quitting leaves the
// battle (BattleLeave) towards the menu of the mode; a tournament asks first, since quitting
// loses the match. The HUD pauses the fighters before it pushes this popup.
#include <vector>

#include "engine/core/Object.h"
#include "menus/BattleLeave.h"

namespace engine {
class Button;
}

namespace obol {

class PausePopup : public BattlePopup {
    OBOL_COMPONENT(PausePopup)
  public:
    engine::Ref<engine::Button> ButtonResume, ButtonExit, ButtonHelp;
    std::vector<engine::Ref<engine::Button>> SoundButton, MusicButton, VibrationButton;

    /// Set while this popup's leave runs: Exit and the back key do nothing then.
    static inline bool sIsUnloadScene = false;

    /// Freezes game time, shows the switches and pauses the music.
    void Init(const Corvid::UIParams& initParams) override;
    /// The back key: Resume, unless a leave runs.
    void HandleSafeChoice() override;

    void Resume();
    void ChangeSound();
    void ChangeMusic();
    void ChangeVibration();
    void ShowHelp();
    /// Quits the battle to the mode's menu (the tournament asks first).
    void Exit();
    void RefreshSwitches();

    void Awake() override;
    /// Whatever closes the popup, the music plays on.
    void OnDisable() override;
};

}  // namespace obol
