#pragma once
// SequenceMoveFX: when it starts, moves its object through a chain of offsets, each step
// starting where the previous one ended, after its own delay.
//   { "type": "SequenceMoveFX", "MoveData": [ { "DelayTime": 0.5, "MoveOffset": [40, 0, 0],
//                                                "MoveTime": 2 } ] }
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/resources/ComponentRegistry.h"

namespace obol {

struct SequenceMoveData {
    float DelayTime = 0;
    engine::Vec3 MoveOffset{0, 0, 0};
    float MoveTime = 1;
};
void from_json(const nlohmann::json& j, SequenceMoveData& d);

class SequenceMoveFX : public engine::Component {
    OBOL_COMPONENT(SequenceMoveFX)
  public:
    std::vector<SequenceMoveData> MoveData;

    void Start() override;
};

}  // namespace obol
