#pragma once
// ChargeColorControl: tints a skeleton's charge effects with a power level's KI colours. The
// fighter calls SetColor on every one of these under a skeleton it builds. Effect1 and Effect2
// get their own material's "_EmisColor"; Effect3's colour over lifetime ends in color2. Any of
// the three may be unset.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/ComponentRegistry.h"

namespace obol {

class ChargeColorControl : public engine::Component {
    OBOL_COMPONENT(ChargeColorControl)
  public:
    engine::Ref<engine::ParticleSystem> Effect1;
    engine::Ref<engine::ParticleSystem> Effect2;
    engine::Ref<engine::ParticleSystem> Effect3;

    void SetColor(engine::Color color1, engine::Color color2);
};

}  // namespace obol
