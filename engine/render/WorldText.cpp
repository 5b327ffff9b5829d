/*
 * Fills a text label's settings from template JSON and draws it in the world. The field readers
 * only store values in text, settings and pixelsPerUnit. Render reads those members afresh on
 * every call, so a change made at run time shows at the next draw.
 */
#include "engine/render/WorldText.h"

#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"

namespace engine {

OBOL_REGISTER_COMPONENT(WorldText)

void WorldText::DescribeFields(ComponentType<WorldText>& t) {
    t.Field("text", &WorldText::text).Field("pixelsPerUnit", &WorldText::pixelsPerUnit);
    t.Custom("fontSize", [](WorldText& w, const json& j, BuildContext&) { w.settings.fontSize = j.get<float>(); });
    t.Custom("color", [](WorldText& w, const json& j, BuildContext&) { w.settings.color = j.get<Color>(); });
    t.Custom("bold", [](WorldText& w, const json& j, BuildContext&) { w.settings.bold = j.get<bool>(); });
    t.Custom("font", [](WorldText& w, const json& j, BuildContext&) {
        w.settings.font = Resources::Load<Font>(j.get<std::string>());
    });
    t.Custom("alignment", [](WorldText& w, const json& j, BuildContext& ctx) {
        // The order must match TextAlign, because the index is cast straight to it: "middleCenter"
        // is found at i = 4, the value of TextAlign::MiddleCenter.
        static const char* names[] = {"upperLeft", "upperCenter", "upperRight", "middleLeft", "middleCenter",
                                      "middleRight", "lowerLeft", "lowerCenter", "lowerRight"};
        std::string s = j.get<std::string>();
        for (int i = 0; i < 9; ++i)
            if (s == names[i]) {
                w.settings.alignment = static_cast<TextAlign>(i);
                return;
            }
        ctx.Error("WorldText", "alignment", "unknown alignment '" + s + "'");
    });
    DescribeRendererFields(t);
}

void WorldText::Render() {
    Transform* t = transform();
    Vec3 p = t->position();
    Vec3 s = t->lossyScale();
    // The matrix already carries the position, so the text is drawn at {0, 0}; passing p again
    // would move it twice.
    Graphics::SetMatrix(Affine2D::TRS({p.x, p.y}, t->rotation(), {s.x, s.y}));
    Typesetter::DrawWorld(text, {0, 0}, settings, pixelsPerUnit);
}

}  // namespace engine
