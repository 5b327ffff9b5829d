#pragma once
// HitboxArea: on the objects of a fighter's colliders (set in the shell template). Skills that
// meet a collider find the struck fighter through it.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/resources/ComponentRegistry.h"

namespace obol {

class BaseCharacter;

class HitboxArea : public engine::Component {
    OBOL_COMPONENT(HitboxArea)
  public:
    void Awake() override;

    engine::Ref<BaseCharacter> parent;
};

}  // namespace obol
