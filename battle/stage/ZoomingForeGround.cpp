#include "battle/stage/ZoomingForeGround.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "fighters/IBattleCamera.h"

namespace obol {

OBOL_REGISTER_COMPONENT(ZoomingForeGround)

void ZoomingForeGround::DescribeFields(engine::ComponentType<ZoomingForeGround>& t) {
    t.Field("scalingFactor", &ZoomingForeGround::scalingFactor)
        .Field("minScale", &ZoomingForeGround::minScale)
        .Field("maxScale", &ZoomingForeGround::maxScale);
}

engine::Vec2 ZoomingForeGround::NextScale(engine::Vec2 scale, float distance, float deltaTime,
                                          engine::Vec2 factor, float minScale, float maxScale) {
    float t = std::clamp(deltaTime * 0.5f, 0.0f, 1.0f);
    auto step = [&](float from, float to) {
        float v = from + (to - from) * t;
        // std::clamp needs lo <= hi; a template with the limits swapped keeps the lower bound.
        return std::max(minScale, std::min(v, maxScale));
    };
    return {step(scale.x, distance * factor.x), step(scale.y, distance * factor.y)};
}

void ZoomingForeGround::Update() {
    // Without a battle, its two fighters or its camera there is no distance to measure: the
    // layer keeps its scale.
    IBattleCamera* camera = IBattleCamera::Current();
    if (!camera || !BattleManager::IsInstanceValid()) return;
    const BattleManager& battle = BattleManager::I();
    if (!battle.PlayerInfo || !battle.NPCInfo || !battle.PlayerInfo->CurrentCharacter() ||
        !battle.NPCInfo->CurrentCharacter())
        return;
    float d = camera->CurrentWidthDiffTweenTwoChar();
    if (!std::isfinite(d)) return;
    engine::Transform* t = transform();
    engine::Vec3 s = t->localScale();
    engine::Vec2 next = NextScale({s.x, s.y}, d, engine::Time::deltaTime, scalingFactor, minScale, maxScale);
    t->SetLocalScale({next.x, next.y, s.z});
}

}  // namespace obol
