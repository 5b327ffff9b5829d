#pragma once
// PolicyPopup ("Popup/PolicyPopup"): the privacy-policy notice of the first launch. OK (and the
// back key) closes it; nothing is stored.
#include "engine/core/Object.h"
#include "framework/ui/BaseUIMenu.h"

namespace engine {
class Button;
}

namespace obol {

class PolicyPopup : public Corvid::BaseUIMenu {
    OBOL_COMPONENT(PolicyPopup)
public:
    engine::Ref<engine::Button> ButtonOk;

    /// OK is bound once, when the popup is first created, so a popup reopened from the screen
    /// cache still closes with a single Pop per press.
    void Awake() override;
    void HandleSafeChoice() override;
};

}  // namespace obol
