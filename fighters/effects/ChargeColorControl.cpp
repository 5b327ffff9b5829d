#include "fighters/effects/ChargeColorControl.h"

namespace obol {

OBOL_REGISTER_COMPONENT(ChargeColorControl)

void ChargeColorControl::DescribeFields(engine::ComponentType<ChargeColorControl>& t) {
    t.Ref("Effect1", &ChargeColorControl::Effect1)
        .Ref("Effect2", &ChargeColorControl::Effect2)
        .Ref("Effect3", &ChargeColorControl::Effect3);
}

void ChargeColorControl::SetColor(engine::Color color1, engine::Color color2) {
    if (Effect1) Effect1->material()->SetColor("_EmisColor", color1);
    if (Effect2) Effect2->material()->SetColor("_EmisColor", color2);
    if (Effect3) {
        // The last key by position, as the gradient lists it; its time stays.
        auto& keys = Effect3->colorOverLifetime.color.colorKeys;
        if (!keys.empty()) keys.back().color = color2;
    }
}

}  // namespace obol
