#include "fighters/effects/CameraShake.h"

#include <random>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace obol {

OBOL_REGISTER_COMPONENT(CameraShake)

void CameraShake::DescribeFields(engine::ComponentType<CameraShake>& t) {
    t.Field("shakeDuration", &CameraShake::shakeDuration).Field("shakeAmount", &CameraShake::shakeAmount);
}

namespace {
// The shake draws from its own source, as effects do, so that a shake shown or not never
// changes the game's seeded sequence (what the computer fighter decides).
std::mt19937& Rng() {
    static std::mt19937 rng(0x5a4bu);
    return rng;
}
float Uniform(float a, float b) {
    return std::uniform_real_distribution<float>(a, b)(Rng());
}
engine::Vec3 InsideUnitSphere() {
    while (true) {
        engine::Vec3 p{Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1)};
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
    }
}
}  // namespace

void CameraShake::Shake(float strength, float duration) {
    shakeAmount = strength;
    shakeDuration = duration;
}

void CameraShake::OnEnable() {
    mRestPosition = transform()->localPosition();
}

void CameraShake::Update() {
    if (engine::Time::timeScale == 0) return;
    engine::Transform* t = transform();
    if (shakeDuration > 0) {
        t->SetLocalPosition(mRestPosition + InsideUnitSphere() * shakeAmount);
        t->SetLocalRotation(Uniform(0, 1) * shakeAmount);
        shakeDuration -= engine::Time::deltaTime;
        shakeAmount -= 2.0f * engine::Time::deltaTime;
    } else {
        shakeDuration = 0;
        t->SetLocalPosition(mRestPosition);
        t->SetLocalRotation(0);
    }
}

}  // namespace obol
