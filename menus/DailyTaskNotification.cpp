/*
 * Works out the badge from the mission table once in Awake and again on each missions event. One
 * claimable mission is enough to show it, so the scan stops at the first hit.
 */
#include "menus/DailyTaskNotification.h"

#include "engine/core/GameObject.h"
#include "game/config/ConfigDailyMission.h"
#include "game/config/ConfigDataManager.h"
#include "game/daily/DailyTaskManager.h"

namespace obol {

OBOL_REGISTER_COMPONENT(DailyTaskNotification)
void DailyTaskNotification::DescribeFields(engine::ComponentType<DailyTaskNotification>&) {}

void DailyTaskNotification::Awake() {
    UpdateStatus();
    mSub = DailyTaskManager::EventOnDailyMissionUpdated.Subscribe([this] { UpdateStatus(); });
}

void DailyTaskNotification::OnDestroy() {
    mSub.Reset();
}

// A missing or empty table leaves the result false, which hides the badge.
void DailyTaskNotification::UpdateStatus() {
    bool any = false;
    if (const ConfigDailyMission* table = ConfigDataManager::configDailyMission.get())
        for (const auto& r : table->records)
            if (DailyTaskManager::I().CanClaimMission(r.id)) {
                any = true;
                break;
            }
    gameObject()->SetActive(any);
}

}  // namespace obol
