/*
 * Each enable starts an endless routine that copies FreeMoneyDue's answer to the image found in
 * Awake. badgeShown reads that image back, so no separate flag can drift from it.
 */
#include "menus/FreeMoneyNotification.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "framework/Utility.h"
#include "game/data/GameData.h"

namespace obol {

OBOL_REGISTER_COMPONENT(FreeMoneyNotification)
void FreeMoneyNotification::DescribeFields(engine::ComponentType<FreeMoneyNotification>&) {}

void FreeMoneyNotification::Awake() {
    mIcon = engine::Ref<engine::Image>(gameObject()->GetComponent<engine::Image>());
}

void FreeMoneyNotification::OnEnable() {
    StartRoutine(CRUpdate());
}

bool FreeMoneyNotification::FreeMoneyDue() {
    Corvid::DateTime now = Corvid::Utility::GetCurrentTime();
    GameData& d = GameData::I();
    // One due timer is enough, and the exact tick counts: a gift set for tick 1000 is due at 1000.
    return d.NextFreeObolTime().ticks <= now.ticks || d.NextFreeDiamondTime().ticks <= now.ticks;
}

bool FreeMoneyNotification::badgeShown() const {
    return mIcon && mIcon->enabled();
}

engine::Routine FreeMoneyNotification::CRUpdate() {
    while (true) {
        if (mIcon) mIcon->SetEnabled(FreeMoneyDue());
        co_await engine::WaitForSeconds(kPollSeconds);
    }
}

}  // namespace obol
