#pragma once
// CheatNPCPopup: the development picker of the next opponent and stage. Built into debug builds
// only (OBOL_DEBUG_TOOLS); no game screen opens it: F8 on the fighter selection does.
//
// The choice lives in ChooseFighterMenu::sSelectCharacters (one slot, -1 = none), which the
// selection's fight button uses once for a versus-like battle.
#include <vector>

#include "engine/core/Object.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "framework/ui/BaseUIMenu.h"

namespace obol {

class CheatNPCPopup : public Corvid::BaseUIMenu {
    OBOL_COMPONENT(CheatNPCPopup)
  public:
    static constexpr const char* kIdentifier = "Debug/CheatNPCPopup";
    /// The template every fighter's choice button is copied from.
    static constexpr const char* kSelectButtonTemplate = "UI/Debug/CheatNPCButton";

    engine::Ref<engine::Button> OkButton;
    engine::Ref<engine::Button> BackButton;
    engine::Ref<engine::Button> SecondPlayerController;
    /// One per chosen opponent, showing its portrait; only the first clears its slot.
    std::vector<engine::Ref<engine::Button>> ButtonCancelCharacter;
    /// The sample choice button, hidden once the copies are made beside it.
    engine::Ref<engine::Button> PrefabButtonSelectCharacter;
    std::vector<engine::Ref<engine::Button>> MapButton;

    /// The chosen stage index (-1 none); nothing outside the picker reads it.
    static inline int sSelectMap = -1;
    /// A second-controller flag; nothing outside the picker reads it.
    static inline bool s2ndPlayer = false;

    void Awake() override;
    void Init(const Corvid::UIParams& initParams) override;

    void OnSelectCharacter(int characterId);
    void OnCancelCharacter(int index);
    void UpdateSelected();
    void Update2ndController();
    void OnSelectMap(int index);
    void CancelCallback();
    void OkCallback();
    /// Opens the picker (the development control).
    static void Open();
};

}  // namespace obol
