#pragma once
// DailyTaskNotification: a badge object that is active while at least one daily mission can be
// claimed. It listens to the missions event for its whole life (also while hidden, so it shows
// itself again) and lets go of it when destroyed.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/resources/ComponentRegistry.h"

namespace obol {

class DailyTaskNotification : public engine::Component {
    OBOL_COMPONENT(DailyTaskNotification)
  public:
    void Awake() override;
    void OnDestroy() override;
    void UpdateStatus();

  private:
    engine::Subscription mSub;
};

}  // namespace obol
