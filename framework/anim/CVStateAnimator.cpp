/*
 * Forwards the animator interface to a state machine that is looked up once, on waking. With no
 * machine there, reads give 0 or false and the setters and Play do nothing.
 */
#include "framework/anim/CVStateAnimator.h"

namespace Corvid {

OBOL_REGISTER_COMPONENT(CVStateAnimator)

void CVStateAnimator::DescribeFields(engine::ComponentType<CVStateAnimator>&) {}

void CVStateAnimator::Awake() {
    mAnimator.Reset(GetComponent<engine::StateAnimator>());
}

float CVStateAnimator::normalizedTime() const {
    auto* m = Machine();
    return m ? m->GetCurrentStateInfo(0).normalizedTime : 0.0f;
}

bool CVStateAnimator::status() const {
    auto* m = Machine();
    return m && m->enabled();
}

void CVStateAnimator::SetStatus(bool value) {
    if (auto* m = Machine()) m->SetEnabled(value);
}

float CVStateAnimator::playSpeed() const {
    auto* m = Machine();
    return m ? m->speed : 0.0f;
}

void CVStateAnimator::SetPlaySpeed(float value) {
    if (auto* m = Machine()) m->speed = value;
}

void CVStateAnimator::Play(const std::string& animationName, bool loop, bool force) {
    Play(NameToId(animationName), loop, force);
}

// The overload that takes a name ends here too. The cast keeps the id's 32 bits, so a negative id
// such as -2 is passed on as 4294967294.
void CVStateAnimator::Play(int animationId, bool /*loop*/, bool /*force*/) {
    if (auto* m = Machine()) m->Play(static_cast<uint32_t>(animationId), -1, -1.0f);
}

}  // namespace Corvid
