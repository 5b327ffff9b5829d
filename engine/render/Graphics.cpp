/*
 * Gathers triangles into one pending batch and passes it to the device when something that holds
 * for the whole batch changes. The static methods share one State. Positions are mapped to window
 * pixels as a draw is appended, so changing the matrix, space or camera needs no flush, while a
 * new texture, blend mode or clip must send the pending triangles first. Draws are accepted
 * between BeginFrame and EndFrame and dropped otherwise. The null device at the end counts what it
 * receives instead of drawing.
 */
#include "engine/render/Graphics.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
struct State {
    NullRenderDevice fallback;
    RenderDevice* device = nullptr;
    bool inFrame = false;
    DrawSpace space = DrawSpace::World;
    const Camera* camera = nullptr;
    Affine2D model;
    Affine2D view;
    Affine2D full;  // view * model
    // pending batch
    std::vector<Vertex> verts;
    std::vector<int> idx;
    const Texture* texture = nullptr;
    BlendMode blend = BlendMode::Alpha;
    std::vector<Rect> clips;
    int badIndexLogs = 0;
};
State& G() {
    static State s;
    return s;
}

// Must run after a change to space, camera or model, because Append reads only the combined
// matrix. The camera is sampled here: if it moves later in the frame, draws keep the old view
// until the next SetSpace, SetCamera or SetMatrix.
void Recompute() {
    auto& g = G();
    if (g.space == DrawSpace::Screen || !g.camera) g.view = Affine2D::Identity();
    else g.view = g.camera->WorldToScreenMatrix();
    g.full = g.view * g.model;
}

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Rectangles that do not overlap give size 0, not a negative one: x ranges 0..10 and 20..30
    // yield x0 = 20, x1 = 10 and width 0. Append tests for this and skips the draw.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void ApplyClip() {
    auto& g = G();
    // The pointer leads into the clip stack, so it is good only until the stack next changes. Null
    // means no clipping.
    Graphics::device().SetClipRect(g.clips.empty() ? nullptr : &g.clips.back());
}
}  // namespace

RenderDevice& Graphics::device() {
    auto& g = G();
    return g.device ? *g.device : g.fallback;
}

void Graphics::SetDevice(RenderDevice* device) {
    auto& g = G();
    // Flushed before the pointer changes, so triangles already queued reach the device they were
    // drawn for. Clearing inFrame then drops further draws until the next BeginFrame.
    if (g.inFrame) Flush();
    g.device = device;
    g.inFrame = false;
    g.verts.clear();
    g.idx.clear();
    g.clips.clear();
}

void Graphics::BeginFrame(Color clear) {
    auto& g = G();
    g.verts.clear();
    g.idx.clear();
    g.clips.clear();
    g.texture = nullptr;
    g.camera = nullptr;  // the render system selects this frame's camera
    device().BeginFrame(clear);
    device().SetClipRect(nullptr);
    g.inFrame = true;
    SetSpace(DrawSpace::World);
}

void Graphics::EndFrame() {
    auto& g = G();
    if (!g.inFrame) return;
    // The last batch has to go out before the clip is reset and the device's frame ends, or it
    // would be drawn unclipped or too late.
    Flush();
    if (!g.clips.empty()) {
        Log::Warning("[Graphics] {} clip rectangle(s) still pushed at the end of the frame", g.clips.size());
        g.clips.clear();
        device().SetClipRect(nullptr);
    }
    device().EndFrame();
    g.inFrame = false;
    g.camera = nullptr;  // cameras may be destroyed before the next frame
}

bool Graphics::inFrame() { return G().inFrame; }

void Graphics::SetSpace(DrawSpace space) {
    auto& g = G();
    g.space = space;
    g.model = Affine2D::Identity();
    Recompute();
}

DrawSpace Graphics::space() { return G().space; }

void Graphics::SetCamera(const Camera* camera) {
    G().camera = camera;
    Recompute();
}

void Graphics::SetMatrix(const Affine2D& m) {
    G().model = m;
    Recompute();
}

const Affine2D& Graphics::matrix() { return G().model; }
Affine2D Graphics::ViewMatrix() { return G().view; }
Vec2i Graphics::screenSize() { return device().OutputSize(); }

void Graphics::Flush() {
    auto& g = G();
    // With nothing pending this costs nothing, so callers flush before a state change without
    // checking first.
    if (g.idx.empty()) return;
    DrawBatch b;
    b.vertices = g.verts;
    b.indices = g.idx;
    b.texture = g.texture;
    b.blend = g.blend;
    device().Draw(b);
    g.verts.clear();
    g.idx.clear();
}

static void Append(std::span<const Vertex> vertices, std::span<const int> indices, const Texture* texture,
                   BlendMode blend, const Color* tint, bool grey) {
    auto& g = G();
    if (!g.inFrame || vertices.empty()) return;
    if (!g.clips.empty() && (g.clips.back().width <= 0 || g.clips.back().height <= 0)) return;  // clipped away
    // Rounds down to whole triangles: 8 indices give a count of 6, and the last two are neither
    // checked nor drawn.
    size_t count = indices.empty() ? vertices.size() / 3 * 3 : indices.size() / 3 * 3;
    if (count == 0) return;
    // All used indices are checked before anything is appended, so a bad call leaves the pending
    // batch as it was.
    if (!indices.empty())
        for (size_t i = 0; i < count; ++i)
            if (indices[i] < 0 || static_cast<size_t>(indices[i]) >= vertices.size()) {
                // The counter is not reset between frames, so a renderer that fails every frame
                // cannot flood the log.
                if (g.badIndexLogs++ < 5)
                    Log::Error("[Graphics] DrawGeometry: index {} out of range (vertices: {}); draw skipped", indices[i],
                               vertices.size());
                return;
            }
    // Flush sends the batch with the old texture and blend, so the new ones are stored only
    // afterwards. The limit splits between draws, not inside one: 59990 pending plus 20 new
    // vertices flushes first, but a single draw of 70000 still goes out whole.
    if (texture != g.texture || blend != g.blend || g.verts.size() + vertices.size() > 60000) {
        Graphics::Flush();
        g.texture = texture;
        g.blend = blend;
    }
    // Indices count from the start of the caller's own vertices. With 8 vertices pending, its 0,
    // 1, 2 become 8, 9, 10.
    int base = static_cast<int>(g.verts.size());
    const Affine2D& m = g.full;
    for (const Vertex& v : vertices) {
        Vertex o = v;
        o.position = m.Apply(v.position);
        if (tint) o.color = o.color * *tint;
        // Grey comes after the tint, so the luminance is that of the tinted colour. Alpha is kept.
        if (grey) {
            float l = o.color.r * 0.299f + o.color.g * 0.587f + o.color.b * 0.114f;
            o.color = {l, l, l, o.color.a};
        }
        g.verts.push_back(o);
    }
    if (indices.empty())
        for (size_t i = 0; i < count; ++i) g.idx.push_back(base + static_cast<int>(i));
    else
        for (size_t i = 0; i < count; ++i) g.idx.push_back(base + indices[i]);
}

void Graphics::DrawGeometry(std::span<const Vertex> vertices, std::span<const int> indices, const Texture* texture,
                            BlendMode blend) {
    Append(vertices, indices, texture, blend, nullptr, false);
}

void Graphics::DrawGeometry(std::span<const Vertex> vertices, std::span<const int> indices, const Texture* texture,
                            const Material& material) {
    const Texture* tex = texture ? texture : material.texture.get();
    // Grey needs both halves: the greyscale texture here and the greyed vertex colours in Append.
    // With either one missing, colour would show through.
    if (material.grey && tex) tex = tex->Grey().get();
    Color tint = material.Tint();
    Append(vertices, indices, tex, material.blend, &tint, material.grey);
}

void Graphics::DrawQuad(const Rect& r, Color color, const Texture* texture, const Rect& uv, BlendMode blend) {
    // In screen space r.y is the top edge (y down); in world space it is the bottom edge (y up).
    // Either way the texture's top row goes to the visually upper edge.
    bool screen = G().space == DrawSpace::Screen;
    float top = screen ? r.y : r.yMax(), bottom = screen ? r.yMax() : r.y;
    Vertex v[4] = {{{r.x, top}, color, {uv.x, uv.y}},
                   {{r.xMax(), top}, color, {uv.xMax(), uv.y}},
                   {{r.xMax(), bottom}, color, {uv.xMax(), uv.yMax()}},
                   {{r.x, bottom}, color, {uv.x, uv.yMax()}}};
    // The corners run top left, top right, bottom right, bottom left; both triangles share the
    // diagonal from 0 to 2.
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    DrawGeometry(v, idx, texture, blend);
}

void Graphics::PushClipRect(const Rect& pixels) {
    auto& g = G();
    // Pending triangles belong to the old clip, so they go out before it changes. The stored
    // rectangle is already cut to its parent, so nesting can only shrink it: {150, 50, 200, 200}
    // inside {10, 10, 200, 100} becomes {150, 50, 60, 60}.
    Flush();
    Rect r = g.clips.empty() ? Intersect(pixels, {0, 0, static_cast<float>(screenSize().x),
                                                  static_cast<float>(screenSize().y)})
                             : Intersect(pixels, g.clips.back());
    g.clips.push_back(r);
    ApplyClip();
}

void Graphics::PopClipRect() {
    auto& g = G();
    if (g.clips.empty()) {
        Log::Warning("[Graphics] PopClipRect without a matching PushClipRect");
        return;
    }
    Flush();
    g.clips.pop_back();
    ApplyClip();
}

Rect Graphics::clipRect() {
    auto& g = G();
    if (!g.clips.empty()) return g.clips.back();
    return {0, 0, static_cast<float>(screenSize().x), static_cast<float>(screenSize().y)};
}

void NullRenderDevice::BeginFrame(Color) {
    ++mStats.frames;
    // The frame count keeps growing while the other counters restart each frame. They count
    // batches, so several merged DrawGeometry calls show up as one draw.
    mStats.drawCalls = mStats.triangles = mStats.texturedDraws = mStats.additiveDraws = 0;
}

void NullRenderDevice::Draw(const DrawBatch& b) {
    ++mStats.drawCalls;
    mStats.triangles += static_cast<int>(b.indices.size() / 3);
    if (b.texture) ++mStats.texturedDraws;
    if (b.blend == BlendMode::Additive) ++mStats.additiveDraws;
}

}  // namespace engine
