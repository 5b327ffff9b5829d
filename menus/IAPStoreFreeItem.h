#pragma once
// IAPStoreFreeItem: a free currency tile, FreeObolAmount soft currency or FreeDiamondAmount
// diamonds once every 36000 seconds. Every tile of a kind shares GameData's one timer; a tile
// follows it every frame, so a claim on another screen greys this one too.
#include "engine/core/Object.h"
#include "engine/resources/ComponentRegistry.h"
#include "framework/ui/BaseUIComp.h"
#include "game/data/GameEnums.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace obol {

class IAPStoreFreeItem : public Corvid::BaseUIComp {
    OBOL_COMPONENT(IAPStoreFreeItem)
  public:
    static constexpr int FreeObolAmount = 20;
    static constexpr int FreeDiamondAmount = 5;
    static constexpr int FreeObolCooldownTime = 36000;
    static constexpr int FreeDiamondCooldownTime = 36000;

    /// OBOL or DIAMOND; any other kind is never available.
    RewardType FreeRewardType = RewardType::OBOL;
    engine::Ref<engine::Text> ButtonText;
    engine::Ref<engine::Button> PackButton;
    engine::Ref<engine::Text> RewardAmount;
    engine::Ref<engine::Image> ClockImage;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    /// "CLAIM" while the gift is due, else the greyed button counts down to it.
    void UpdateUI();
    /// Grants the gift when it is due (checked again here) and starts its cooldown.
    void OnClaim();
    /// The gift is due now.
    bool IsAvailable() const;
    int Amount() const;
};

}  // namespace obol
