#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

OBOL_REGISTER_COMPONENT(Canvas)

void Canvas::DescribeFields(ComponentType<Canvas>& t) {
    t.Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("overTouchControls", &Canvas::overTouchControls);
}

namespace {
Vec2 gScreen{0, 0};  // 0: ask the device
std::vector<Ref<Canvas>>& Registry() {
    static std::vector<Ref<Canvas>> r;
    return r;
}
}  // namespace

Vec2 Canvas::screenSize() {
    if (gScreen.x > 0) return gScreen;
    Vec2i s = Device::ScreenSize();
    if (s.x <= 0 || s.y <= 0) return {1920, 1080};
    return {static_cast<float>(s.x), static_cast<float>(s.y)};
}
void Canvas::ClearScreenSize() { gScreen = {0, 0}; }
void Canvas::SetScreenSize(Vec2 pixels) {
    if (pixels.x <= 0 || pixels.y <= 0) {
        Log::Warning("[Canvas] ignored screen size {}x{}", pixels.x, pixels.y);
        return;
    }
    gScreen = pixels;
}

float Canvas::scaleFactor() const {
    if (!isRootCanvas()) {
        Transform* p = transform()->parent();
        Canvas* above = p ? p->gameObject()->GetComponentInParent<Canvas>() : nullptr;
        return above ? above->scaleFactor() : 1.0f;
    }
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
    Vec2 screen = screenSize();
    float lw = std::log2(screen.x / referenceResolution.x);
    float lh = std::log2(screen.y / referenceResolution.y);
    float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::pow(2.0f, lw + (lh - lw) * m);
}

RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

bool Canvas::isRootCanvas() const {
    Transform* p = transform()->parent();
    return !p || !p->gameObject()->GetComponentInParent<Canvas>();
}

void Canvas::Awake() {
    if (!rectTransform()) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    auto& r = Registry();
    std::erase_if(r, [](const Ref<Canvas>& c) { return !c; });
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(Ref<Canvas>(this));
    UISystem::EnsureRegistered();
    UpdateLayout();
}

void Canvas::OnDisable() {
    std::erase_if(Registry(), [this](const Ref<Canvas>& c) { return !c || c.get() == this; });
}

std::vector<Canvas*> Canvas::AllCanvases() {
    std::vector<Canvas*> out;
    CollectCanvases(out);
    return out;
}

void Canvas::CollectCanvases(std::vector<Canvas*>& out) {
    out.clear();
    for (auto& c : Registry())
        if (c && c->isActiveAndEnabled()) out.push_back(c.get());
    // Insertion sort: stable, and unlike std::stable_sort it needs no buffer. There are few.
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && out[j]->sortingOrder < out[j - 1]->sortingOrder; --j)
            std::swap(out[j], out[j - 1]);
}

void Canvas::UpdateLayout() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    if (isRootCanvas()) {
        // Every frame: one layout pass over the tree, and the root's transform is only touched
        // when the screen changed it, so a still screen marks nothing under it as moved.
        float s = scaleFactor();
        Vec2 screen = screenSize();
        const Vec2 centre2(0.5f, 0.5f), size = screen / s;
        // The pass below places the whole tree, inactive parts included; a changed rectangle is
        // also passed on at once.
        if (rt->anchorMin() != centre2 || rt->anchorMax() != centre2 || rt->pivot() != centre2 ||
            rt->sizeDelta() != size)
            rt->SetRect(centre2, centre2, centre2, size);
        if (rt->localScale() != Vec3(s, s, 1)) rt->SetLocalScale({s, s, 1});
        if (rt->localRotation() != 0) rt->SetLocalRotation(0);
        Vec3 centre(screen.x * 0.5f, screen.y * 0.5f, 0);
        if (rt->parent() ? rt->position() != centre : rt->localPosition() != centre) {
            rt->SetAnchoredPosition({0, 0});
            if (rt->parent()) rt->SetPosition(centre);
            else rt->SetLocalPosition(centre);
        }
    }
    LayoutGroup::LayoutTree(rt);
}

void Canvas::ForceUpdateCanvases() {
    // The list is reused frame after frame (main thread only); a layout that asks for another
    // update of every canvas meanwhile gets a list of its own.
    static std::vector<Canvas*> reused;
    static int depth = 0;
    std::vector<Canvas*> nested;
    std::vector<Canvas*>& canvases = depth == 0 ? reused : nested;
    CollectCanvases(canvases);
    ++depth;
    for (Canvas* c : canvases)
        if (c->isRootCanvas()) c->UpdateLayout();
    --depth;
}

}  // namespace engine
