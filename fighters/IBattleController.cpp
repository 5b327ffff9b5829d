/*
 * Routes the battle controller's registration through a slot of its own, so replacing or clearing
 * it leaves the battle camera's registration alone.
 */
#include "fighters/IBattleController.h"

#include "fighters/RegisteredSeam.h"

namespace obol {

IBattleController* IBattleController::Current() {
    return RegisteredSeam<IBattleController>::Current();
}

void IBattleController::Register(engine::Component* c) {
    RegisteredSeam<IBattleController>::Register(c, "battle controller");
}

void IBattleController::Unregister(engine::Component* c) {
    RegisteredSeam<IBattleController>::Unregister(c);
}

}  // namespace obol
