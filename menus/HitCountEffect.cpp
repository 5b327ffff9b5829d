/*
 * Counts hits into a combo and shows it on one or two number labels until the combo runs out.
 * SetHit raises or restarts the count, stamps the time and picks labels and animation;
 * CheckTimeOut, run on enable and on every update, drops the count to 0 and switches the parent
 * object off. Both judge by the same time stamp and kComboSeconds.
 */
#include "menus/HitCountEffect.h"

#include <string>

#include "engine/anim/StateAnimator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

namespace obol {

OBOL_REGISTER_COMPONENT(HitCountEffect)
void HitCountEffect::DescribeFields(engine::ComponentType<HitCountEffect>& t) {
    t.Ref("NUMBER_01", &HitCountEffect::NUMBER_01)
        .Ref("NUMBER_02", &HitCountEffect::NUMBER_02)
        .Ref("EffectAnimator", &HitCountEffect::EffectAnimator);
}

namespace {
engine::GameObject* Counter(engine::Component* c) {
    engine::Transform* parent = c->transform()->parent();
    return parent ? parent->gameObject() : nullptr;
}
}  // namespace

void HitCountEffect::SetHit() {
    // The hit is counted before the counter shows: showing it enables this component, whose
    // time-out check would otherwise find the old combo and hide the counter at once.
    const double now = engine::Time::time;
    // The limit itself still continues the combo: after a hit at 10.0, one at 12.0 counts 2, while
    // one at 12.5 starts again at 1.
    mCurrentHit = now - mLastHitTime > kComboSeconds ? 1 : mCurrentHit + 1;
    mLastHitTime = static_cast<float>(now);
    if (engine::GameObject* counter = Counter(this)) counter->SetActive(true);
    // Both labels go off first, so a combo that restarts at 1 does not keep NUMBER_02 from the
    // longer one before.
    if (NUMBER_01) NUMBER_01->gameObject()->SetActive(false);
    if (NUMBER_02) NUMBER_02->gameObject()->SetActive(false);
    if (mCurrentHit == 1) {
        if (NUMBER_01) {
            NUMBER_01->gameObject()->SetActive(true);
            NUMBER_01->SetText("1");
        }
        if (EffectAnimator) EffectAnimator->Play("anim_01", -1, 0);
    } else {
        if (NUMBER_01) {
            NUMBER_01->gameObject()->SetActive(true);
            NUMBER_01->SetText(std::to_string(mCurrentHit - 1));
        }
        if (NUMBER_02) {
            NUMBER_02->gameObject()->SetActive(true);
            NUMBER_02->SetText(std::to_string(mCurrentHit));
        }
        if (EffectAnimator) EffectAnimator->Play("anim_02", -1, 0);
    }
}

void HitCountEffect::CheckTimeOut() {
    // At a count of 0 this does nothing, so the parent is switched off once per combo.
    if (mCurrentHit > 0 && engine::Time::time - mLastHitTime > kComboSeconds) {
        mCurrentHit = 0;
        if (engine::GameObject* counter = Counter(this)) counter->SetActive(false);
    }
}

void HitCountEffect::OnEnable() {
    CheckTimeOut();
}
void HitCountEffect::Update() {
    CheckTimeOut();
}

}  // namespace obol
