#pragma once
// RewardPopup ("Popup/RewardPopup"): shows one reward that was already granted: a chest opens,
// then the reward appears with its amount, or a fighter with its portrait and an effect.
// Parameters: RewardPopupParams (type, amount or fighter id, action run after closing).
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "framework/ui/BaseUIMenu.h"
#include "game/config/ScreenParams.h"
#include "game/data/GameEnums.h"

namespace engine {
class Text;
class Button;
class Image;
class StateAnimator;
}  // namespace engine

namespace obol {

class RewardPopup : public Corvid::BaseUIMenuWith<RewardPopupParams> {
    OBOL_COMPONENT(RewardPopup)
public:
    static constexpr float kChestSeconds = 1.6666666f;
    static constexpr int kCharacterEffectThreshold = 1200;

    engine::Ref<engine::Button> CloseButton;
    std::vector<engine::Ref<engine::GameObject>> RewardTypeObject;  ///< per reward type
    std::vector<engine::Ref<engine::Image>> RewardImage;            ///< per reward type
    std::vector<engine::Ref<engine::Text>> RewardAmount;            ///< per reward type
    engine::Ref<engine::StateAnimator> ChestOpenEffect;            ///< has a state "Chest"
    std::vector<std::string> GoldSprites;                           ///< 4 pictures, growing amounts
    std::vector<std::string> DiamondSprites;                        ///< 4 pictures, growing amounts
    std::vector<engine::Ref<engine::GameObject>> VFXHeroEffect;     ///< [weaker, stronger]

    /// Picture index for an amount: thresholds are inclusive upper bounds.
    static int GoldSpriteIndex(int amount);
    static int DiamondSpriteIndex(int amount);

    void Awake() override;
    using BaseUIMenuWith::Init;
    void Init(const RewardPopupParams& params) override;
    /// Plays CLICK, closes, then runs the action (if any).
    void Pop() override;
    void HandleSafeChoice() override;
    void OnDisable() override;

    RewardType rewardType() const { return mRewardType; }
    int rewardAmount() const { return mRewardAmout; }

private:
    engine::Routine CROpenChestEffect();
    void Reveal();
    std::function<void()> mCallback;
    RewardType mRewardType = RewardType::OBOL;
    int mRewardAmout = 0;
    engine::RoutineId mChestRoutine = 0;
};

}  // namespace obol
