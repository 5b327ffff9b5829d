#pragma once
// RatePopup ("Popup/RatePopup"): offered after some wins while the game is not rated. Yes marks
// the game rated (GameData RateStatus) and opens the store page (the setting "/links/storePage"
// followed by the application identifier); No and the back key close it with BACK and change
// nothing.
#include "engine/core/Object.h"
#include "framework/ui/BaseUIMenu.h"

namespace engine {
class Button;
}

namespace obol {

class RatePopup : public Corvid::BaseUIMenu {
    OBOL_COMPONENT(RatePopup)
  public:
    engine::Ref<engine::Button> ButtonNo;
    engine::Ref<engine::Button> ButtonYes;

    void Awake() override;
    /// Plays BACK, then closes.
    void Pop() override;
    void HandleSafeChoice() override;
    /// The rated flag is set before the store is asked, so it stays set when the store cannot
    /// be opened.
    void RateGame();
};

// ControlPopup ("Popup/ControlPopup"): the controls help of the pause popup; Back and the back
// key close it with BACK.
class ControlPopup : public Corvid::BaseUIMenu {
    OBOL_COMPONENT(ControlPopup)
  public:
    engine::Ref<engine::Button> BackButton;

    void Awake() override;
    /// Closes, then plays BACK.
    void Pop() override;
    void HandleSafeChoice() override;
};

}  // namespace obol
