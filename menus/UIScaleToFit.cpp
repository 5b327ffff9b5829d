/*
 * Scales an element so that its height matches its parent's, and can correct its width afterwards.
 * Start defers the work to a routine, which waits a frame and calls Fit. Fit applies ScaleMode
 * first, because the KeepSize step divides by the scale that results.
 */
#include "menus/UIScaleToFit.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

namespace obol {

void from_json(const engine::json& j, eRectOption& o) {
    if (j.is_number_integer()) {
        const int v = j.get<int>();
        // The range is checked before the cast, which would accept any int.
        if (v < 0 || v > 2) throw std::invalid_argument("eRectOption out of range");
        o = static_cast<eRectOption>(v);
        return;
    }
    const std::string s = j.get<std::string>();
    if (s == "None")
        o = eRectOption::None;
    else if (s == "Height")
        o = eRectOption::Height;
    else if (s == "Width")
        o = eRectOption::Width;
    else
        throw std::invalid_argument("unknown eRectOption '" + s + "'");
}

OBOL_REGISTER_COMPONENT(UIScaleToFit)
void UIScaleToFit::DescribeFields(engine::ComponentType<UIScaleToFit>& t) {
    t.Field("ScaleMode", &UIScaleToFit::ScaleMode).Field("KeepSize", &UIScaleToFit::KeepSize);
}

void UIScaleToFit::Start() {
    StartRoutine(CRFit());
}

engine::Routine UIScaleToFit::CRFit() {
    co_await engine::NextFrame();  // the layout has run once by then
    Fit();
}

void UIScaleToFit::Fit() {
    auto* own = gameObject()->GetComponent<engine::RectTransform>();
    if (!own) return;
    if (ScaleMode == eRectOption::Height) {
        engine::Transform* parent = transform()->parent();
        auto* parentRect = parent ? parent->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
        const float h = own->rect().height;
        if (parentRect && h > 0) {  // a zero-height element cannot be fitted
            engine::Vec3 s = transform()->localScale();
            // A parent of 900 over an own height of 600 gives a factor of 1.5. It multiplies the
            // current scale, so a further call to Fit scales again.
            transform()->SetLocalScale(s * (parentRect->rect().height / h));
        }
    } else if (ScaleMode == eRectOption::Width) {
        engine::Log::Error("TODO");
    }
    if (KeepSize == eRectOption::Width) {
        const float sx = transform()->localScale().x;
        // Axis 0 is the width. At scale 1.5 a width of 300 becomes 200, which is drawn 300 wide
        // again; a zero scale is skipped to avoid the division.
        if (sx != 0) own->SetSizeWithCurrentAnchors(0, own->rect().width / sx);
    } else if (KeepSize == eRectOption::Height) {
        engine::Log::Error("TODO");
    }
}

}  // namespace obol
