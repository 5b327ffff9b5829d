#pragma once
// Hand: a hand anchor of a fighter's skeleton (an object that follows a hand bone). When it
// starts it registers its transform as the fighter's leftHand or rightHand, so that skills can
// hold their effects in the fighter's hands.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/resources/ComponentRegistry.h"

namespace obol {

enum class HandType { left = 0, right = 1 };

class Hand : public engine::Component {
    OBOL_COMPONENT(Hand)
  public:
    HandType handType = HandType::left;

    void Start() override;

  private:
    engine::Ref<engine::Transform> ancestor;
};

}  // namespace obol
