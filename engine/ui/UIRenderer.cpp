#include "engine/ui/UIRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>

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

UIRenderer& UIRenderer::OverTouchControls() {
    static UIRenderer* inst = new UIRenderer(true);  // lives for the whole run by design
    return *inst;
}

namespace {

uint64_t gPass = 0;        // the pass running now (0: none)
uint64_t gPassSerial = 0;  // the last pass number handed out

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

}  // namespace

uint64_t UIRenderer::CurrentPass() {
    return gPass;
}

void UIRenderer::Walk(GameObject* go, float alpha, int clip) {
    if (!go->activeInHierarchy()) return;
    // This object's groups (one that ignores its parents' starts the product again) and mask.
    float own = 1.0f;
    bool ignoreParents = false;
    const RectMask* mask = nullptr;
    for (const auto& c : go->components()) {
        if (!c->IsAlive()) continue;
        if (auto* g = dynamic_cast<const CanvasGroup*>(c.get())) {
            if (!g->enabled()) continue;
            own *= std::clamp(g->alpha, 0.0f, 1.0f);
            ignoreParents = ignoreParents || g->ignoreParentGroups;
        } else if (auto* m = dynamic_cast<const RectMask*>(c.get()); m && !mask) {
            mask = m;
        }
    }
    alpha = (ignoreParents ? 1.0f : alpha) * own;
    for (const auto& c : go->components()) {
        auto* g = dynamic_cast<const Graphic*>(c.get());
        if (!g || !g->IsAlive() || !g->enabled()) continue;
        g->mGroupAlpha = alpha;
        g->mGroupAlphaPass = gPass;
        mItems.push_back({g, clip});
    }
    // A mask clips what lies below it, not its own object's graphics.
    if (mask && mask->enabled())
        if (auto* rt = dynamic_cast<const RectTransform*>(go->transform())) {
            mClips.push_back({WindowRect(rt, rt->rect()), clip});
            clip = static_cast<int>(mClips.size()) - 1;
        }
    for (Transform* child : go->transform()->children()) Walk(child->gameObject(), alpha, clip);
}

bool UIRenderer::FillsWindow(const Graphic* g, int clip) const {
    auto* img = dynamic_cast<const Image*>(g);
    if (!img || clip >= 0 || img->preserveAspect) return false;
    if (img->type != Image::Type::Simple && img->type != Image::Type::Sliced) return false;
    if (img->DrawColor().a < 1.0f - 1.0f / 512.0f) return false;  // drawn with alpha 255 or not
    if (const auto& tex = img->texture(); tex && !tex->IsOpaque()) return false;
    const RectTransform* rt = img->rectTransform();
    if (!rt) return false;
    const Rect r = rt->rect();
    const Vec2 a = ToWindow(rt->TransformPoint({r.xMin(), r.yMin(), 0}));
    const Vec2 b = ToWindow(rt->TransformPoint({r.xMax(), r.yMin(), 0}));
    const Vec2 c = ToWindow(rt->TransformPoint({r.xMin(), r.yMax(), 0}));
    if (a.y != b.y || a.x != c.x) return false;  // turned or sheared
    const Vec2 screen = Canvas::screenSize();
    const float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x), y0 = std::min(a.y, c.y),
                y1 = std::max(a.y, c.y);
    return x0 <= 0 && y0 <= 0 && x1 >= screen.x && y1 >= screen.y;
}

void UIRenderer::DrawText(const Text& text, const RectTransform& rt) {
    const float scale = std::fabs(rt.lossyScale().y);
    const float groupAlpha = text.GroupAlpha();
    const TextLayoutResult& layout = text.Layout();
    // The glyphs are laid out again only when the label's layout, font or pixel size, or its
    // box's size, changed (or the glyph cache was emptied); a label that only moved has its
    // glyphs moved. The kept runs keep their lists, so laying out again allocates nothing once
    // they have grown.
    if (text.mDrawnFontPath != text.font) {
        text.mDrawnFont = text.font.empty() ? nullptr : Resources::Load<Font>(text.font);
        text.mDrawnFontPath = text.font;
        text.mDrawnSerial = 0;
    }
    if (text.mDrawnSerial != text.mLayoutSerial || text.mDrawnGeneration != Typesetter::CacheGeneration() ||
        text.mDrawn.size() != layout.runs.size()) {
        text.mDrawn.resize(layout.runs.size());
        for (auto& d : text.mDrawn) d.pixelSize = -1;  // none laid out yet
        text.mDrawnSerial = text.mLayoutSerial;
        text.mDrawnGeneration = Typesetter::CacheGeneration();
    }
    for (size_t i = 0; i < layout.runs.size(); ++i) {
        const auto& run = layout.runs[i];
        if (run.text.find_first_not_of(' ') == std::string::npos) continue;
        Rect box = WindowRect(&rt, run.rect);
        box.width += 4 * scale;  // room for rounding: a run never wraps inside itself
        const float px = run.size * scale;
        Text::DrawnRun& drawn = text.mDrawn[i];
        if (drawn.pixelSize != px || drawn.bold != run.bold || drawn.box.width != box.width ||
            drawn.box.height != box.height) {
            TextSettings ts;
            ts.font = text.mDrawnFont;
            ts.fontSize = px;
            ts.bold = run.bold;
            ts.richText = false;
            ts.alignment = TextAlign::UpperLeft;
            Typesetter::Layout(run.text, box, ts, drawn.glyphs);
            drawn.box = box;
            drawn.pixelSize = px;
            drawn.bold = run.bold;
        } else if (drawn.box.x != box.x || drawn.box.y != box.y) {
            Typesetter::Move(drawn.glyphs, {box.x, box.y});
            drawn.box = box;
        }
        // Tagged runs keep their colour; the label's alpha and the groups' still fade them.
        Color c = (run.colorTag ? run.color : text.color) * text.tint;
        c.a *= groupAlpha * (run.colorTag ? text.color.a : 1.0f);
        Typesetter::DrawLayout(drawn.glyphs, text.isGrey() ? Luminance(c) : c);
    }
}

void UIRenderer::DrawGraphic(const Item& item) {
    const Graphic* g = item.graphic;
    RectTransform* rt = g->rectTransform();
    if (!rt) return;
    Color dc = g->DrawColor();
    if (dc.a <= 0.001f) return;
    // Masks above clip the graphic to their window rectangles, the nearest first.
    int clips = 0;
    for (int c = item.clip; c >= 0; c = mClips[c].parent, ++clips) Graphics::PushClipRect(mClips[c].rect);
    if (auto* text = dynamic_cast<const Text*>(g)) {
        DrawText(*text, *rt);
        ++mDrawn;
    } else {
        g->Populate(mMesh);
        if (!mMesh.indices.empty()) {
            mVerts.clear();
            for (auto& v : mMesh.vertices) {
                Vertex out;
                out.position = ToWindow(rt->TransformPoint({v.position.x, v.position.y, 0}));
                out.color = v.color;
                out.uv = {v.uv.x, 1.0f - v.uv.y};
                mVerts.push_back(out);
            }
            const Texture* tex = nullptr;
            if (auto* img = dynamic_cast<const Image*>(g)) tex = img->texture().get();
            if (g->isGrey())
                Graphics::DrawGeometry(mVerts, mMesh.indices, tex, *GreyMaterial());
            else
                Graphics::DrawGeometry(mVerts, mMesh.indices, tex, BlendMode::Alpha);
            ++mDrawn;
        }
    }
    for (int i = 0; i < clips; ++i) Graphics::PopClipRect();
}

void UIRenderer::Collect() {
    Canvas::ForceUpdateCanvases();
    mWalkPass = gPass = ++gPassSerial;
    mItems.clear();
    mClips.clear();
    Canvas::CollectCanvases(mCanvases);
    for (Canvas* c : mCanvases)
        if (c->isRootCanvas() && c->overTouchControls == mOverControls) Walk(c->gameObject(), 1.0f, -1);
    // Nothing under the last opaque graphic that covers the whole window can be seen.
    mFirst = 0;
    mFilled = false;
    for (size_t i = mItems.size(); i-- > 0;)
        if (FillsWindow(mItems[i].graphic, mItems[i].clip)) {
            mFirst = i;
            mFilled = true;
            break;
        }
    gPass = 0;
    mWalkFrame = RenderSystem::I().framesRendered();
}

bool UIRenderer::CoversWindow() {
    Collect();
    return mFilled;
}

void UIRenderer::DrawScreen() {
    mDrawn = 0;
    // The walk made when the frame asked about the window holds, unless this is another frame.
    if (mWalkFrame != RenderSystem::I().framesRendered()) Collect();
    mWalkFrame = -1;
    mCovered = static_cast<int>(mFirst);
    gPass = mWalkPass;
    for (size_t i = mFirst; i < mItems.size(); ++i) DrawGraphic(mItems[i]);
    gPass = 0;
}

}  // namespace engine
