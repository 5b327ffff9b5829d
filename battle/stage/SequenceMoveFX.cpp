/*
 * Start turns the step list into one tween sequence; once played, the tweens carry the movement
 * and the component does no work per frame.
 */
#include "battle/stage/SequenceMoveFX.h"

#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"

namespace obol {

OBOL_REGISTER_COMPONENT(SequenceMoveFX)

void from_json(const nlohmann::json& j, SequenceMoveData& d) {
    d.DelayTime = j.value("DelayTime", 0.0f);
    // A step without MoveOffset keeps the zero default and so holds the object in place for its
    // MoveTime.
    if (j.contains("MoveOffset")) j.at("MoveOffset").get_to(d.MoveOffset);
    d.MoveTime = j.value("MoveTime", 1.0f);
}

void SequenceMoveFX::DescribeFields(engine::ComponentType<SequenceMoveFX>& t) {
    t.Field("MoveData", &SequenceMoveFX::MoveData);
}

void SequenceMoveFX::Start() {
    if (MoveData.empty()) return;
    auto seq = engine::Tweens::NewSequence();
    engine::Vec3 p = transform()->position();
    for (const SequenceMoveData& step : MoveData) {
        // Targets are absolute and accumulate: from (5, 0, 0), offsets [40, 0, 0] and [0, 10, 0]
        // aim at (45, 0, 0), then (45, 10, 0).
        p += step.MoveOffset;
        auto move = engine::Tweens::Move(transform(), p, step.MoveTime);
        if (step.DelayTime > 0) move->SetDelay(step.DelayTime);
        seq->Append(move);
    }
    seq->Play();
}

}  // namespace obol
