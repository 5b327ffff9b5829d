/*
 * Hooks a flag onto the click of the button on the same object.
 */
#include "battle/TutorialButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"

namespace obol {

OBOL_REGISTER_COMPONENT(TutorialButton)

void TutorialButton::DescribeFields(engine::ComponentType<TutorialButton>&) {}

void TutorialButton::StartTutorial() {
    if (mListening) return;
    auto* button = GetComponent<engine::Button>();
    if (!button) {
        engine::Log::Error("[TutorialButton] '{}' has no button to listen to", name());
        return;
    }
    // Set only once a button is found, so a failed call can be retried.
    mListening = true;
    // The button may outlive this component, so the listener tests a Ref.
    engine::Ref<TutorialButton> self(this);
    button->onClick.AddListener([self] {
        if (self) self->Clicked = true;
    });
}

}  // namespace obol
