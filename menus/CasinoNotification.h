#pragma once
// CasinoNotification: the badge on the wheel's entry button. While its object is active it
// lights exactly when a free spin is due (checked at once, then every kPollSeconds).
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {
class Image;
}

namespace obol {

class CasinoNotification : public engine::Component {
    OBOL_COMPONENT(CasinoNotification)
  public:
    static constexpr float kPollSeconds = 2.0f;

    void Awake() override;
    void OnEnable() override;
    bool badgeShown() const;
    engine::Routine CRUpdate();

  private:
    engine::Ref<engine::Image> mIcon;
};

}  // namespace obol
