/*
 * Runs two small popups whose buttons and back key all lead to a Pop override that adds the BACK
 * sound. The back key tries the button first and calls Pop itself only if the button is missing or
 * refuses the press.
 */
#include "menus/RatePopup.h"

#include "engine/device/Device.h"
#include "engine/sdk/Settings.h"
#include "engine/ui/Button.h"
#include "game/data/GameData.h"
#include "menus/MenuUtil.h"

namespace obol {

OBOL_REGISTER_COMPONENT(RatePopup)
void RatePopup::DescribeFields(engine::ComponentType<RatePopup>& t) {
    BaseUIMenu::DescribeMenuFields(t);
    t.Ref("ButtonNo", &RatePopup::ButtonNo).Ref("ButtonYes", &RatePopup::ButtonYes);
}

void RatePopup::Awake() {
    if (ButtonNo) ButtonNo->onClick.AddListener([this] { Pop(); });
    if (ButtonYes) ButtonYes->onClick.AddListener([this] { RateGame(); });
}

void RatePopup::Pop() {
    PlayMenuSound(MenuSoundIndex::BACK);
    BaseUIMenu::Pop();
}

void RatePopup::HandleSafeChoice() {
    if (ButtonNo && ButtonNo->Press()) return;
    Pop();
}

void RatePopup::RateGame() {
    GameData::I().SetRateStatus(true);
    PlayMenuSound(MenuSoundIndex::CLICK);
    // Calls the base version on purpose: this class's own Pop would play BACK on top of the CLICK
    // just played.
    BaseUIMenu::Pop();
    engine::Device::OpenURL(engine::Settings::String("/links/storePage") + engine::Device::AppIdentifier());
}

OBOL_REGISTER_COMPONENT(ControlPopup)
void ControlPopup::DescribeFields(engine::ComponentType<ControlPopup>& t) {
    BaseUIMenu::DescribeMenuFields(t);
    t.Ref("BackButton", &ControlPopup::BackButton);
}

void ControlPopup::Awake() {
    if (BackButton) BackButton->onClick.AddListener([this] { Pop(); });
}

void ControlPopup::Pop() {
    // The base call is explicit, since an unqualified Pop would call this override again without
    // end.
    BaseUIMenu::Pop();
    PlayMenuSound(MenuSoundIndex::BACK);
}

void ControlPopup::HandleSafeChoice() {
    if (BackButton && BackButton->Press()) return;
    Pop();
}

}  // namespace obol
