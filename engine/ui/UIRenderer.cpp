#include "engine/ui/UIRenderer.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/render/Typesetter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

UIRenderer& UIRenderer::I() {
    static UIRenderer* inst = new UIRenderer();  // lives for the whole run by design
    return *inst;
}

namespace {

float ScreenHeight() { return Canvas::screenSize().y; }

/// UI world (y up) -> window pixels (y down).
Vec2 ToWindow(Vec3 p) { return {p.x, ScreenHeight() - p.y}; }

Rect WindowRect(const RectTransform* rt, const Rect& local) {
    Vec3 a = rt->TransformPoint({local.xMin(), local.yMin(), 0});
    Vec3 b = rt->TransformPoint({local.xMax(), local.yMax(), 0});
    Vec2 wa = ToWindow(a), wb = ToWindow(b);
    return Rect::MinMax(glm::min(wa, wb), glm::max(wa, wb));
}

Color Luminance(Color c) {
    float l = c.r * 0.299f + c.g * 0.587f + c.b * 0.114f;
    return {l, l, l, c.a};
}

const std::shared_ptr<Material>& GreyMaterial() {
    static std::shared_ptr<Material> m = Material::Default()->GreyVariant();
    return m;
}

void DrawTree(UIRenderer& r, GameObject* go, std::vector<const Graphic*>& out) {
    (void)r;
    if (!go->activeInHierarchy()) return;
    for (auto* g : go->GetComponents<Graphic>())
        if (g->enabled()) out.push_back(g);
    for (Transform* c : go->transform()->children()) DrawTree(r, c->gameObject(), out);
}

}  // namespace

void UIRenderer::DrawGraphic(const Graphic* g) {
    RectTransform* rt = g->rectTransform();
    if (!rt) return;
    Color dc = g->DrawColor();
    if (dc.a <= 0.001f) return;
    // Masks above clip the graphic to their window rectangles.
    int clips = 0;
    for (Transform* t = rt->parent(); t; t = t->parent()) {
        auto* m = t->gameObject()->GetComponent<RectMask>();
        auto* mrt = dynamic_cast<RectTransform*>(t);
        if (m && m->enabled() && mrt) {
            Graphics::PushClipRect(WindowRect(mrt, mrt->rect()));
            ++clips;
        }
    }
    if (auto* text = dynamic_cast<const Text*>(g)) {
        float scale = std::fabs(rt->lossyScale().y);
        float groupAlpha = CanvasGroup::EffectiveAlpha(g->gameObject());
        for (const auto& run : text->Layout().runs) {
            if (run.text.find_first_not_of(' ') == std::string::npos) continue;
            TextSettings ts;
            if (!text->font.empty()) ts.font = Resources::Load<Font>(text->font);
            ts.fontSize = run.size * scale;
            // Tagged runs keep their colour; the label's alpha and the groups' still fade them.
            Color c = (run.colorTag ? run.color : text->color) * text->tint;
            c.a *= groupAlpha * (run.colorTag ? text->color.a : 1.0f);
            ts.color = g->isGrey() ? Luminance(c) : c;
            ts.bold = run.bold;
            ts.richText = false;
            ts.alignment = TextAlign::UpperLeft;
            Rect box = WindowRect(rt, run.rect);
            box.width += 4 * scale;  // room for rounding: a run never wraps inside itself
            Typesetter::Draw(run.text, box, ts);
        }
        ++mDrawn;
    } else {
        UIMesh mesh;
        g->Populate(mesh);
        if (!mesh.indices.empty()) {
            std::vector<Vertex> verts;
            verts.reserve(mesh.vertices.size());
            for (auto& v : mesh.vertices) {
                Vertex out;
                out.position = ToWindow(rt->TransformPoint({v.position.x, v.position.y, 0}));
                out.color = v.color;
                out.uv = {v.uv.x, 1.0f - v.uv.y};
                verts.push_back(out);
            }
            std::shared_ptr<const Texture> tex;
            if (auto* img = dynamic_cast<const Image*>(g); img && !img->sprite.empty())
                tex = Resources::Load<Texture>(img->sprite);
            if (g->isGrey())
                Graphics::DrawGeometry(verts, mesh.indices, tex.get(), *GreyMaterial());
            else
                Graphics::DrawGeometry(verts, mesh.indices, tex.get(), BlendMode::Alpha);
            ++mDrawn;
        }
    }
    for (int i = 0; i < clips; ++i) Graphics::PopClipRect();
}

void UIRenderer::DrawScreen() {
    mDrawn = 0;
    Canvas::ForceUpdateCanvases();
    std::vector<const Graphic*> order;
    for (Canvas* c : Canvas::AllCanvases())
        if (c->isRootCanvas()) DrawTree(*this, c->gameObject(), order);
    for (const Graphic* g : order) DrawGraphic(g);
}

}  // namespace engine
