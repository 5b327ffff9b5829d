#pragma once
// FighterChooseAvatar: one avatar of the fighter-selection grid: card background tinted with the
// fighter's card colour, a border coloured by state, the small portrait, a trial marker and one
// status marker per price type plus the owned marker (the last element).
#include <vector>

#include "engine/core/Object.h"
#include "engine/resources/ComponentRegistry.h"
#include "framework/ui/BaseUIComp.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace obol {

class ConfigFighterRecord;

class FighterChooseAvatar : public Corvid::BaseUIComp {
    OBOL_COMPONENT(FighterChooseAvatar)
  public:
    static constexpr float kFocusScale = 1.15f;

    engine::Ref<engine::Button> AvatarBG;
    engine::Ref<engine::Image> AvatarBorder;
    engine::Ref<engine::Image> FighterAvatar;
    engine::Ref<engine::Image> CommingSoonImage;
    engine::Ref<engine::Image> TrialImage;
    /// One marker per price type (index = CurrencyType value), then the owned marker.
    std::vector<engine::Ref<engine::GameObject>> CharacterStatus;
    bool IsSelected = false;
    /// The fighter shown; null for an avatar beyond the table.
    const ConfigFighterRecord* FighterData = nullptr;

    /// Normal scale, no special material on the portrait, the button interactable, unselected.
    void ForceReset();
    /// Shows exactly one status marker: the owned one, or the one of the fighter's price type.
    void UpdateStatus();
};

}  // namespace obol
