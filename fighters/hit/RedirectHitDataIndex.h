#pragma once
// RedirectHitDataIndex: on the main skeleton object. Animation events that name a hit of their
// own (for example DASH_ATK) call SetHitDataIndex by name; it forwards the index to the fighter.
#include <functional>

#include "engine/core/Component.h"
#include "engine/resources/ComponentRegistry.h"
#include "fighters/data/HitData.h"

namespace obol {

class RedirectHitDataIndex : public engine::Component {
    OBOL_COMPONENT(RedirectHitDataIndex)
  public:
    void Init(std::function<void(HitDataIndexName)> callback) { mCallback = std::move(callback); }
    void SetHitDataIndex(HitDataIndexName index) {
        if (mCallback) mCallback(index);
    }

  private:
    std::function<void(HitDataIndexName)> mCallback;
};

}  // namespace obol
