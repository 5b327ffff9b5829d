/*
 * Closes the notice from its OK button; the back key presses that button and pops directly only
 * when it is missing or Press returns false.
 */
#include "menus/PolicyPopup.h"

#include "engine/ui/Button.h"

namespace obol {

OBOL_REGISTER_COMPONENT(PolicyPopup)
void PolicyPopup::DescribeFields(engine::ComponentType<PolicyPopup>& t) {
    BaseUIMenu::DescribeMenuFields(t);
    t.Ref("ButtonOk", &PolicyPopup::ButtonOk);
}

void PolicyPopup::Awake() {
    if (ButtonOk) ButtonOk->onClick.AddListener([this] { Pop(); });
}

void PolicyPopup::HandleSafeChoice() {
    if (ButtonOk && ButtonOk->Press()) return;
    Pop();
}

}  // namespace obol
