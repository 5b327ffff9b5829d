#pragma once
// MainMenu ("MainMenu", Menu layer): the hub. Start-up pushes it 0.5 s after the save is loaded.
// The first time it is shown in a run it sets HasVisitMainMenu and counts a game session.
#include "engine/core/Object.h"
#include "framework/ui/BaseUIMenu.h"

namespace engine {
class Button;
}

namespace obol {

class MainMenu : public Corvid::BaseUIMenu {
    OBOL_COMPONENT(MainMenu)
public:
    /// False at process start; set the first time the main menu is shown in this run.
    static inline bool HasVisitMainMenu = false;

    engine::Ref<engine::Button> StartButton;
    engine::Ref<engine::Button> ShopButton;
    engine::Ref<engine::Button> CharacterButton;
    engine::Ref<engine::Button> DailyTask;
    engine::Ref<engine::Button> CasinoButton;
    engine::Ref<engine::Button> SettingButton;
    engine::Ref<engine::GameObject> PromoBonusArea;
    engine::Ref<engine::Button> PromoBonusButton;

    void Awake() override;
    void OnEnable() override;
    void Init(const Corvid::UIParams& initParams) override;
    /// The back key: asks whether to quit the game.
    void HandleSafeChoice() override;
};

}  // namespace obol
