/*
 * Queues injected pointer input and later turns it into handler calls on UI objects. Process takes
 * the inputs in order, looks up the Pointer kept for that id and runs the matching Handle method,
 * which raycasts, updates the hovered chain and calls handlers through Send. HandleDown stores the
 * press, click and drag targets, and the move and up steps that follow use those rather than
 * searching again. Targets are held as Refs because handlers may destroy objects between steps.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UISystem.h"

namespace engine {

EventSystem& EventSystem::I() {
    static EventSystem* inst = new EventSystem();  // lives for the whole run by design
    return *inst;
}

namespace {

/// Every live handler of type H on the first object from go upwards that has one.
template <typename H>
GameObject* FindHandlerObject(GameObject* go) {
    // Disabled handlers are passed over, so the search can go on to a parent.
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        for (auto& c : t->gameObject()->components())
            if (c->IsAlive() && c->enabled() && dynamic_cast<H*>(c.get())) return t->gameObject();
    }
    return nullptr;
}

// Targets are gathered before the first call, since a handler that adds or removes components
// would upset a loop over components(). An inactive object gets nothing.
template <typename H, typename Fn>
void Send(GameObject* go, Fn&& fn) {
    if (!IsValid(go) || !go->activeInHierarchy()) return;
    std::vector<Ref<Component>> targets;
    for (auto& c : go->components())
        if (c->IsAlive() && c->enabled() && dynamic_cast<H*>(c.get())) targets.emplace_back(c.get());
    // Refs: a handler may destroy or disable its neighbours.
    for (auto& r : targets)
        if (Component* c = r.get(); c && c->isActiveAndEnabled()) fn(*dynamic_cast<H*>(c));
}

// A parent's graphics come before its children's and later siblings come last, which is the
// drawing order. A disabled graphic is left out but its children are still visited.
void Collect(GameObject* go, std::vector<Graphic*>& out) {
    if (!go->activeInHierarchy()) return;
    for (auto* g : go->GetComponents<Graphic>())
        if (g->enabled()) out.push_back(g);
    for (Transform* c : go->transform()->children()) Collect(c->gameObject(), out);
}

bool InChain(GameObject* hit, GameObject* target) {
    for (Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent())
        if (t->gameObject() == target) return true;
    return false;
}

}  // namespace

std::vector<Graphic*> EventSystem::GraphicsInDrawOrder() {
    std::vector<Graphic*> all;
    // Nested canvases are skipped here because Collect reaches them through their root; their
    // graphics would otherwise be listed twice.
    for (Canvas* c : Canvas::AllCanvases())
        if (c->isRootCanvas()) Collect(c->gameObject(), all);
    return all;
}

std::vector<Graphic*> EventSystem::RaycastAll(Vec2 screenPos) const {
    std::vector<Graphic*> all = GraphicsInDrawOrder();
    std::vector<Graphic*> hits;
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        Graphic* g = *it;
        if (!g->raycastTarget) continue;
        if (!CanvasGroup::GroupsBlockRaycasts(g->gameObject())) continue;
        if (!RectMask::MasksContain(g->gameObject(), screenPos)) continue;
        if (g->HitTest(screenPos)) hits.push_back(g);
    }
    return hits;
}

GameObject* EventSystem::Raycast(Vec2 screenPos) const {
    auto hits = RaycastAll(screenPos);
    return hits.empty() ? nullptr : hits.front()->gameObject();
}

void EventSystem::PointerDown(int id, Vec2 p) {
    UISystem::EnsureRegistered();
    mQueue.push_back({Kind::Down, id, p});
}
void EventSystem::PointerMove(int id, Vec2 p) {
    UISystem::EnsureRegistered();
    mQueue.push_back({Kind::Move, id, p});
}
void EventSystem::PointerUp(int id, Vec2 p) {
    UISystem::EnsureRegistered();
    mQueue.push_back({Kind::Up, id, p});
}

void EventSystem::PointerCancel(int id, Vec2 p) {
    UISystem::EnsureRegistered();
    mQueue.push_back({Kind::Cancel, id, p});
}
void EventSystem::PointerLeave(int id) {
    UISystem::EnsureRegistered();
    // A leave carries no position: this one only fills the field, and Process does not take it as
    // the last position.
    mQueue.push_back({Kind::Leave, id, mLastPosition});
}

void EventSystem::Reset() {
    mQueue.clear();
    mPointers.clear();
}

bool EventSystem::IsPointerPressed(int pointerId) const {
    auto it = mPointers.find(pointerId);
    return it != mPointers.end() && it->second.down;
}

void EventSystem::Process() {
    while (!mQueue.empty()) {
        // Copied and popped before dispatch, so input that a handler injects joins the queue and
        // is handled in this same call.
        Input in = mQueue.front();
        mQueue.pop_front();
        if (in.kind != Kind::Leave) mLastPosition = in.pos;
        Pointer& p = mPointers[in.id];
        p.data.pointerId = in.id;
        switch (in.kind) {
            case Kind::Down: HandleDown(p, in.pos); break;
            case Kind::Move: HandleMove(p, in.pos); break;
            case Kind::Up: HandleUp(p, in.pos, false); break;
            case Kind::Cancel:
                HandleUp(p, in.pos, true);
                UpdateHover(p, nullptr);
                break;
            case Kind::Leave: UpdateHover(p, nullptr); break;
        }
        // The objects may be gone by the next event: the next one sets them afresh.
        p.data.pointerPress = nullptr;
        p.data.pointerEnter = nullptr;
    }
}

// Compares the old and new chains from hit object to root and notifies only the difference, exits
// from the inside out, then enters from the outside in. Moving from button A to button B in one
// panel exits A and enters B; the panel hears nothing. A null hit exits the whole chain.
void EventSystem::UpdateHover(Pointer& p, GameObject* hit) {
    std::vector<Ref<GameObject>> chain;
    for (Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent()) chain.emplace_back(t->gameObject());
    auto contains = [](const std::vector<Ref<GameObject>>& v, GameObject* g) {
        return std::any_of(v.begin(), v.end(), [g](const Ref<GameObject>& r) { return r.get() == g; });
    };
    p.data.pointerEnter = hit;
    auto old = p.hovered;
    p.hovered = chain;
    for (auto& r : old)
        if (GameObject* g = r.get(); g && !contains(chain, g))
            Send<IPointerExitHandler>(g, [&](IPointerExitHandler& h) { h.OnPointerExit(p.data); });
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (GameObject* g = it->get(); g && !contains(old, g))
            Send<IPointerEnterHandler>(g, [&](IPointerEnterHandler& h) { h.OnPointerEnter(p.data); });
}

void EventSystem::HandleDown(Pointer& p, Vec2 pos) {
    if (p.down) HandleUp(p, pos, true);  // a lost release: close the old press, no click
    p.data.delta = pos - p.data.position;
    p.data.position = pos;
    p.data.pressPosition = pos;
    p.data.dragging = false;
    p.data.eligibleForClick = true;
    p.down = true;
    GameObject* hit = Raycast(pos);
    UpdateHover(p, hit);
    GameObject* press = FindHandlerObject<IPointerDownHandler>(hit);
    GameObject* click = FindHandlerObject<IPointerClickHandler>(hit);
    // An object with only a click handler still counts as pressed, so it can lose the press to a
    // drag.
    if (!press) press = click;
    p.press = press;
    p.click = click;
    p.drag = FindHandlerObject<IDragHandler>(hit);
    p.data.pointerPress = press;
    if (press)
        Send<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(p.data); });
    if (GameObject* d = p.drag.get())
        Send<IInitializePotentialDragHandler>(
            d, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(p.data); });
}

void EventSystem::HandleMove(Pointer& p, Vec2 pos) {
    p.data.delta = pos - p.data.position;
    p.data.position = pos;
    UpdateHover(p, Raycast(pos));
    if (!p.down) return;
    GameObject* drag = p.drag.get();
    if (!drag) return;
    if (!p.data.dragging) {
        // Measured from the press, so slow movement adds up. With the threshold at 10, a press at
        // (100, 100) starts dragging at (106, 108), exactly 10 pixels away, and that move sends
        // both OnBeginDrag and OnDrag.
        if (glm::length(pos - p.data.pressPosition) < pixelDragThreshold) return;
        p.data.dragging = true;
        Send<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(p.data); });
        if (GameObject* press = p.press.get(); press && press != drag) {
            // The drag took over (a list scrolled under a button): the button is released
            // without a click.
            p.data.pointerPress = press;
            Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(p.data); });
            // When press and drag are the same object this is not reached, so a release over it
            // still clicks.
            p.data.eligibleForClick = false;
            p.press.Reset();
        }
    }
    Send<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(p.data); });
}

void EventSystem::HandleUp(Pointer& p, Vec2 pos, bool cancelled) {
    if (cancelled) p.data.eligibleForClick = false;
    p.data.delta = pos - p.data.position;
    p.data.position = pos;
    GameObject* hit = Raycast(pos);
    p.data.pointerEnter = hit;
    GameObject* press = p.press.get();
    p.data.pointerPress = press;
    if (press) Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(p.data); });
    GameObject* click = p.click.get();
    // The release may hit a child of the click target, such as a label inside a button.
    if (p.data.eligibleForClick && click && InChain(hit, click))
        Send<IPointerClickHandler>(click, [&](IPointerClickHandler& h) { h.OnPointerClick(p.data); });
    if (p.data.dragging)
        if (GameObject* d = p.drag.get()) Send<IEndDragHandler>(d, [&](IEndDragHandler& h) { h.OnEndDrag(p.data); });
    // Cleared after the events, so their handlers still see dragging, and IsPointerPressed is
    // still true for them.
    p.down = false;
    p.data.dragging = false;
    p.data.eligibleForClick = false;
    p.press.Reset();
    p.click.Reset();
    p.drag.Reset();
    // Last, so exit and enter events follow the up, click and end-drag ones.
    UpdateHover(p, hit);
}

}  // namespace engine
