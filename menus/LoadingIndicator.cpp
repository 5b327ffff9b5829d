/*
 * Turns the spinner every frame until the config tables report that they are loaded, then switches
 * its own object off, which ends the updates too.
 */
#include "menus/LoadingIndicator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/config/ConfigDataManager.h"

namespace obol {

OBOL_REGISTER_COMPONENT(LoadingIndicator)
void LoadingIndicator::DescribeFields(engine::ComponentType<LoadingIndicator>& t) {
    t.Ref("spinner", &LoadingIndicator::spinner)
        .Ref("label", &LoadingIndicator::label)
        .Field("degreesPerSecond", &LoadingIndicator::degreesPerSecond);
}

void LoadingIndicator::Update() {
    if (ConfigDataManager::I().InitDone()) {
        gameObject()->SetActive(false);  // the tables are in: nothing left to wait for
        return;
    }
    // Unscaled time keeps it turning at a time scale of 0; at -240 degrees per second, half a
    // second adds -120.
    if (spinner) spinner->SetLocalRotation(spinner->localRotation() + degreesPerSecond * engine::Time::unscaledDeltaTime);
}

}  // namespace obol
