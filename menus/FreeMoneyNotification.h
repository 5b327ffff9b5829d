#pragma once
// FreeMoneyNotification: the badge image on its own object, visible while free coins or free
// diamonds can be collected. It polls the two timers (device clock, UTC) at once and then every
// 2 seconds while its object is active; the object stays active, only the image is switched.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {
class Image;
}

namespace obol {

class FreeMoneyNotification : public engine::Component {
    OBOL_COMPONENT(FreeMoneyNotification)
  public:
    static constexpr float kPollSeconds = 2.0f;

    void Awake() override;
    void OnEnable() override;

    engine::Routine CRUpdate();
    /// Whether a free gift is due now.
    static bool FreeMoneyDue();
    bool badgeShown() const;

  private:
    engine::Ref<engine::Image> mIcon;
};

}  // namespace obol
