/*
 * The pulse is a looping two-leg scale sequence held in mEffect, built on enable and ended through
 * StopEffect.
 */
#include "framework/ui/NotificationEffect.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace Corvid {

OBOL_REGISTER_COMPONENT(NotificationEffect)
void NotificationEffect::DescribeFields(engine::ComponentType<NotificationEffect>& t) {
    t.Field("ScaleFrom", &NotificationEffect::ScaleFrom)
        .Field("ScaleTo", &NotificationEffect::ScaleTo)
        .Field("ScaleTime", &NotificationEffect::ScaleTime);
}

void NotificationEffect::OnEnable() {
    StopEffect();  // never two pulses on one badge
    engine::Transform* t = transform();
    // The tween is given only its end scale, and a pulse killed midway leaves the scale in
    // between, so the start is set first.
    t->SetLocalScale(ScaleFrom);
    mEffect = engine::Tweens::NewSequence();
    mEffect->Append(engine::Tweens::Scale(t, ScaleTo, ScaleTime));
    mEffect->Append(engine::Tweens::Scale(t, ScaleFrom, ScaleTime));
    mEffect->SetLoops(-1);
}

void NotificationEffect::StopEffect() {
    // Dropping the killed sequence makes a second call, as from OnDestroy after OnDisable, do
    // nothing.
    if (mEffect) {
        mEffect->Kill(false);
        mEffect.reset();
    }
}

void NotificationEffect::OnDisable() { StopEffect(); }
void NotificationEffect::OnDestroy() { StopEffect(); }

}  // namespace Corvid
