/*
 * Reads which hand an anchor stands for and, at Start, stores its own transform in the matching
 * hand of the fighter on the topmost ancestor; with no fighter there, nothing is registered.
 */
#include "fighters/effects/Hand.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "fighters/BaseCharacter.h"

namespace obol {

OBOL_REGISTER_COMPONENT(Hand)

void Hand::DescribeFields(engine::ComponentType<Hand>& t) {
    // "left" / "right", or the enumeration's number.
    t.Custom("handType", [](Hand& h, const engine::json& j, engine::BuildContext& ctx) {
        // The range is tested before the cast, so no number outside the enumeration reaches
        // handType; a rejected value leaves it unchanged.
        if (j.is_number_integer() && (j.get<int>() == 0 || j.get<int>() == 1)) {
            h.handType = static_cast<HandType>(j.get<int>());
        } else if (j == "left" || j == "right") {
            h.handType = j == "left" ? HandType::left : HandType::right;
        } else {
            ctx.Error("Hand", "handType", "expected \"left\", \"right\", 0 or 1");
        }
    });
}

void Hand::Start() {
    ancestor = transform()->root();
    auto* fighter = ancestor->gameObject()->GetComponent<BaseCharacter>();
    if (!fighter) return;
    (handType == HandType::left ? fighter->leftHand : fighter->rightHand) = transform();
}

}  // namespace obol
