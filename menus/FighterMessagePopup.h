#pragma once
// FighterMessagePopup ("Popup/FighterMessagePopup"): the message popup (MessagePopupParams) with
// a fighter portrait, hidden until SetCharacter is called on the pushed popup.
#include "menus/MessagePopup.h"

namespace engine {
class Image;
}

namespace obol {

class FighterMessagePopup : public MessagePopup {
    OBOL_COMPONENT(FighterMessagePopup)
public:
    engine::Ref<engine::Image> CharacterIcon;

    using MessagePopup::Init;
    void Init(const MessagePopupParams& params) override;
    /// Shows the fighter's full portrait when the fighter table has the id.
    void SetCharacter(int id);
};

}  // namespace obol
