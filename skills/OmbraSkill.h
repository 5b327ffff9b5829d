#pragma once
// OmbraSkill: on a projectile with a skeleton of its own (a fireball, an orb). From every
// activation it shows startAnimName, and once timer has run out it switches to animName. The
// controllers that fire the object set the names and the timer right after they start it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {
class SkeletonAnimation;
}

namespace obol {

class OmbraSkill : public engine::Component {
    OBOL_COMPONENT(OmbraSkill)
  public:
    engine::Ref<engine::SkeletonAnimation> animator;
    std::string startAnimName;
    std::string animName;
    /// Seconds until the switch to animName; counts only while positive.
    float timer = 0;

    void OnEnable() override { Show(startAnimName); }
    void Start() override { Show(startAnimName); }
    void Update() override;
    /// The skeleton plays animName (looping); nothing when it already does.
    void ChangeAnimation() { Show(animName); }

  private:
    void Show(const std::string& name);
};

}  // namespace obol
