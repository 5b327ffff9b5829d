#pragma once
// UIScaleToFit: one frame after it starts, scales its element to the height of its parent and
// can then keep the element's on-screen width. The width fit and keeping the height are not
// supported: they log "TODO" and change nothing.
#include "engine/core/Routine.h"
#include "engine/resources/ComponentRegistry.h"

namespace obol {

enum class eRectOption : int { None = 0, Height = 1, Width = 2 };
/// A number or "None", "Height", "Width"; anything else throws (the template reader logs it).
void from_json(const engine::json& j, eRectOption& o);

class UIScaleToFit : public engine::Component {
    OBOL_COMPONENT(UIScaleToFit)
  public:
    eRectOption ScaleMode = eRectOption::None;
    eRectOption KeepSize = eRectOption::None;

    void Start() override;
    /// The fit itself (what the frame after Start runs).
    void Fit();

  private:
    engine::Routine CRFit();
};

}  // namespace obol
