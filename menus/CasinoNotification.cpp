/*
 * Compares the next casino time with the clock and switches this object's Image to match; Awake
 * finds the Image and OnEnable starts the polling.
 */
#include "menus/CasinoNotification.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "framework/Utility.h"
#include "game/data/GameData.h"

namespace obol {

OBOL_REGISTER_COMPONENT(CasinoNotification)
void CasinoNotification::DescribeFields(engine::ComponentType<CasinoNotification>&) {}

void CasinoNotification::Awake() {
    mIcon = engine::Ref<engine::Image>(gameObject()->GetComponent<engine::Image>());
}

void CasinoNotification::OnEnable() {
    StartRoutine(CRUpdate());
}

bool CasinoNotification::badgeShown() const {
    return mIcon && mIcon->enabled();
}

engine::Routine CasinoNotification::CRUpdate() {
    while (true) {
        // Equality counts as due: with a next time of 500 ticks the badge is off at 499 and on at
        // 500.
        if (mIcon)
            mIcon->SetEnabled(GameData::I().NextCasinoTime().ticks <=
                              Corvid::Utility::GetCurrentTime().ticks);
        co_await engine::WaitForSeconds(kPollSeconds);
    }
}

}  // namespace obol
