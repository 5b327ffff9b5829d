#pragma once
// RegisteredSeam<I>: the one registered implementation of a seam interface I, held weakly, so a
// destroyed implementation reads as none. Register refuses (with a log line naming `what`) a
// component that does not implement I; Unregister(c) clears it only if c is the current one.
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace obol {

template <typename I>
class RegisteredSeam {
  public:
    static I* Current() { return dynamic_cast<I*>(Slot().get()); }
    static void Register(engine::Component* c, const char* what) {
        if (c && !dynamic_cast<I*>(c)) {
            engine::Log::Error("[{}] '{}' is not a {}", I::kSeamName, c->name(), what);
            return;
        }
        Slot() = c;
    }
    static void Unregister(engine::Component* c) {
        if (Slot().get() == c) Slot() = nullptr;
    }

  private:
    static engine::Ref<engine::Component>& Slot() {
        static engine::Ref<engine::Component> slot;
        return slot;
    }
};

}  // namespace obol
