/*
 * Forwards the HUD's lookup and registration to the RegisteredSeam slot for this interface, so no
 * pointer is kept here.
 */
#include "battle/IBattleHud.h"

#include "fighters/RegisteredSeam.h"

namespace obol {

IBattleHud* IBattleHud::Current() {
    return RegisteredSeam<IBattleHud>::Current();
}

void IBattleHud::Register(engine::Component* c) {
    RegisteredSeam<IBattleHud>::Register(c, "battle HUD");
}

void IBattleHud::Unregister(engine::Component* c) {
    RegisteredSeam<IBattleHud>::Unregister(c);
}

}  // namespace obol
