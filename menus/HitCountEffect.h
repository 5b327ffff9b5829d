#pragma once
// HitCountEffect: one side's combo counter on the battle HUD. Its parent object is the visible
// counter. A hit within 2 s of the previous one adds to the count, a later one starts again at
// 1; 2 s after the last hit the counter hides. With one hit NUMBER_01 shows "1" and the animator
// plays "anim_01"; with n hits NUMBER_01 shows n - 1, NUMBER_02 shows n and "anim_02" plays (the
// old number rolls away as the new one lands).
//   { "type": "HitCountEffect", "NUMBER_01": "Counter/Num1", "NUMBER_02": "Counter/Num2",
//     "EffectAnimator": "Counter" }
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {
class Text;
class StateAnimator;
}  // namespace engine

namespace obol {

class HitCountEffect : public engine::Component {
    OBOL_COMPONENT(HitCountEffect)
  public:
    static constexpr float kComboSeconds = 2.0f;

    engine::Ref<engine::Text> NUMBER_01;
    engine::Ref<engine::Text> NUMBER_02;
    engine::Ref<engine::StateAnimator> EffectAnimator;

    /// One more hit (game time decides whether it continues the combo).
    void SetHit();
    int currentHit() const { return mCurrentHit; }

    void OnEnable() override;
    void Update() override;

  private:
    void CheckTimeOut();
    // The first check after construction finds an old combo and hides the counter.
    int mCurrentHit = 555;
    float mLastHitTime = -999;
};

}  // namespace obol
