/*
 * Adds a portrait to the message popup. Init hides it and SetCharacter fills and shows it, so
 * SetCharacter has to come after Init.
 */
#include "menus/FighterMessagePopup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/config/ConfigDataManager.h"

namespace obol {

OBOL_REGISTER_COMPONENT(FighterMessagePopup)
void FighterMessagePopup::DescribeFields(engine::ComponentType<FighterMessagePopup>& t) {
    DescribeMessageFields(t);
    t.Ref("CharacterIcon", &FighterMessagePopup::CharacterIcon);
}

void FighterMessagePopup::Init(const MessagePopupParams& p) {
    MessagePopup::Init(p);
    // Hidden on each Init, so a popup that is initialised again does not keep the previous
    // fighter's portrait.
    if (CharacterIcon) CharacterIcon->gameObject()->SetActive(false);
}

void FighterMessagePopup::SetCharacter(int id) {
    if (!CharacterIcon || !ConfigDataManager::configFighter) return;
    const ConfigFighterRecord* rec = ConfigDataManager::configFighter->GetRecord(id);
    if (!rec) return;  // unknown fighter: the portrait stays hidden
    CharacterIcon->SetSprite(rec->avatar_full);
    CharacterIcon->gameObject()->SetActive(true);
}

}  // namespace obol
