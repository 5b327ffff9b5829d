/*
 * Keeps the current battle camera in one weak slot, held as a plain component and cast back to the
 * interface on each lookup.
 */
#include "fighters/IBattleCamera.h"

#include "fighters/RegisteredSeam.h"

namespace obol {

IBattleCamera* IBattleCamera::Current() {
    return RegisteredSeam<IBattleCamera>::Current();
}

void IBattleCamera::Register(engine::Component* c) {
    RegisteredSeam<IBattleCamera>::Register(c, "battle camera");
}

void IBattleCamera::Unregister(engine::Component* c) {
    RegisteredSeam<IBattleCamera>::Unregister(c);
}

}  // namespace obol
