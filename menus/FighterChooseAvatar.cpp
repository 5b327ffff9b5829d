/*
 * Keeps one grid avatar's look in step with its state. ForceReset undoes selection styling, while
 * UpdateStatus picks the status marker from ownership and price type; neither calls the other, so
 * a full repaint needs both.
 */
#include "menus/FighterChooseAvatar.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/config/ConfigFighter.h"
#include "game/data/GameData.h"
#include "menus/MenuUtil.h"

namespace obol {

OBOL_REGISTER_COMPONENT(FighterChooseAvatar)
void FighterChooseAvatar::DescribeFields(engine::ComponentType<FighterChooseAvatar>& t) {
    t.Ref("AvatarBG", &FighterChooseAvatar::AvatarBG)
        .Ref("AvatarBorder", &FighterChooseAvatar::AvatarBorder)
        .Ref("FighterAvatar", &FighterChooseAvatar::FighterAvatar)
        .Ref("CommingSoonImage", &FighterChooseAvatar::CommingSoonImage)
        .Ref("TrialImage", &FighterChooseAvatar::TrialImage)
        .RefList("CharacterStatus", &FighterChooseAvatar::CharacterStatus);
}

// Leaves the border colour, the trial marker and the status markers as they are.
void FighterChooseAvatar::ForceReset() {
    transform()->SetLocalScale(engine::Vec3(1, 1, 1));
    if (FighterAvatar) FighterAvatar->SetMaterial(engine::UIMaterial::Default);
    if (AvatarBG) AvatarBG->SetInteractable(true);
    IsSelected = false;
}

void FighterChooseAvatar::UpdateStatus() {
    if (!FighterData || CharacterStatus.empty()) return;
    // The owned marker is found by position, so it must stay last. With six markers an owned
    // fighter shows index 5, and a locked one with price type value 1 shows index 1.
    size_t shown = GameData::I().IsUnlockedFighter(FighterData->id)
                       ? CharacterStatus.size() - 1
                       : static_cast<size_t>(FighterData->price_type);
    for (size_t i = 0; i < CharacterStatus.size(); ++i) SetShown(CharacterStatus[i].get(), i == shown);
}

}  // namespace obol
