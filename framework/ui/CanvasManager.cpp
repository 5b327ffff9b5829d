/*
 * Opens, stacks and reuses screens on a fixed set of layers under one canvas. An open screen sits
 * in its layer's list in sOpenedUIStack; closing it normally deactivates it and moves it to
 * sUICached under its identifier, where the next Push picks it up. Awake must have built the layer
 * rectangles before a new screen can be shown. All of this state is static and holds Refs, which
 * turn null when a screen is destroyed elsewhere, so the public calls that walk the lists run
 * Purge first.
 */
#include "framework/ui/CanvasManager.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/resources/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Corvid {

using engine::GameObject;
using engine::Ref;
using engine::RectTransform;

OBOL_REGISTER_COMPONENT(CanvasManager)
void CanvasManager::DescribeFields(engine::ComponentType<CanvasManager>&) {}

// The stack follows its canvas: a new launch has no screens, cached or open.
const bool CanvasManager::sRunStateRegistered = RunState::Register("CanvasManager stack", [] {
    ForgetStack();
    // Reset here and not in ForgetStack, which also runs when the canvas is destroyed and leaves
    // the path alone.
    sDefaultDataPath = "UI/";
});

namespace {

RectTransform* MakeFullScreen(const std::string& name, engine::Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->Stretch();
    return rt;
}

// Clamping keeps a layer number outside the enum from indexing past the lists: -1 becomes 0, and a
// too large one becomes the last layer.
int LayerIndex(eUILayer layer) { return std::clamp(static_cast<int>(layer), 0, kUILayerCount - 1); }

}  // namespace

void CanvasManager::Awake() {
    // A second manager would rebuild the stack over the first one's screens.
    if (sUIRectTrans && sUICanvas && sUICanvas->gameObject() != gameObject()) {
        engine::Log::Error("[CanvasManager] a second canvas manager on '{}' is ignored", gameObject()->name());
        return;
    }
    engine::Canvas* canvas = GetComponent<engine::Canvas>();
    if (!canvas) {
        engine::Log::Warning("[CanvasManager] '{}' has no canvas; adding one", gameObject()->name());
        canvas = gameObject()->AddComponent<engine::Canvas>();
    }
    sUICanvas = canvas;
    sUICached.clear();
    sMissing.clear();
    sOpenedUIStack.assign(kUILayerCount, {});
    sLayerRects.clear();
    RectTransform* ui = MakeFullScreen("UI", transform());
    sUIRectTrans = ui;
    sAdsRectTrans = MakeFullScreen("Ads", transform());
    // Created in enum order, so a layer's number is also its index in sLayerRects. The Ads
    // rectangle is a sibling of UI, so resizing a layer does not move it.
    for (int i = 0; i < kUILayerCount; ++i)
        sLayerRects.emplace_back(MakeFullScreen(UILayerName(static_cast<eUILayer>(i)), ui));
    canvas->UpdateLayout();
}

void CanvasManager::OnDestroy() {
    // A second manager that Awake ignored must not wipe the first one's stack when it goes away.
    if (sUICanvas && sUICanvas->gameObject() != gameObject()) return;
    ForgetStack();
}

void CanvasManager::ForgetStack() {
    sUICanvas.Reset();
    sUIRectTrans.Reset();
    sAdsRectTrans.Reset();
    sLayerRects.clear();
    sUICached.clear();
    sMissing.clear();
    sOpenedUIStack.clear();
}

RectTransform* CanvasManager::LayerRect(eUILayer layer) {
    // The list is empty before Awake and after ForgetStack; callers get null then and must handle
    // it.
    int i = LayerIndex(layer);
    return i < static_cast<int>(sLayerRects.size()) ? sLayerRects[i].get() : nullptr;
}

void CanvasManager::Purge() {
    // Restores one list per layer after ForgetStack emptied the stack, so indexing by layer is
    // valid even without a canvas.
    if (sOpenedUIStack.size() != kUILayerCount) sOpenedUIStack.resize(kUILayerCount);
    for (auto& list : sOpenedUIStack) std::erase_if(list, [](const Ref<BaseUIMenu>& m) { return !m; });
    for (auto& [id, stack] : sUICached) std::erase_if(stack, [](const Ref<BaseUIMenu>& m) { return !m; });
}

BaseUIMenu* CanvasManager::Init(const std::string& dataPath, const std::string& defaultMenuIdentifier) {
    // Missing screens are remembered by identifier alone, and another folder may well hold them.
    if (dataPath != sDefaultDataPath) sMissing.clear();
    sDefaultDataPath = dataPath;
    return Push(defaultMenuIdentifier, {});
}

BaseUIMenu* CanvasManager::Push(const std::string& identifier, const UIParams& initParams) {
    Purge();
    // A screen that is not there is reported on its first push only; every push of it changes
    // nothing on the stack, so the screen the player is on stays usable.
    if (sMissing.contains(identifier)) return nullptr;
    auto& stack = sUICached[identifier];
    // Only closed screens wait in this list. Pushing an identifier whose sole instance is still
    // open therefore builds a second instance.
    if (stack.empty()) {
        std::string path = sDefaultDataPath + identifier;
        // Checked first so that a missing screen gives this one line, not the loader's too.
        if (!engine::Resources::IsSafePath(path) || !engine::Resources::Exists(path + ".json")) {
            engine::Log::Error("[CanvasManager] no screen template for '{}' ({}.json)", identifier, path);
            sMissing.insert(identifier);
            return nullptr;
        }
        auto tmpl = engine::Resources::Load<engine::Template>(path);
        // Unlike an absent template, this failure is not remembered, so each further push tries
        // again and logs again.
        if (!tmpl || tmpl->rootCount() == 0) {
            engine::Log::Error("[CanvasManager] screen template '{}' could not be read", path);
            return nullptr;
        }
        GameObject* root = tmpl->BuildRoot(0);
        BaseUIMenu* made = root ? root->GetComponent<BaseUIMenu>() : nullptr;
        if (!made) {
            engine::Log::Error("[CanvasManager] screen template '{}' has no BaseUIMenu on its root", path);
            if (root) GameObject::DestroyImmediate(root);
            return nullptr;
        }
        RectTransform* layerRect = LayerRect(made->_UILayer);
        if (!layerRect) {
            engine::Log::Error("[CanvasManager] no layer rectangles to show '{}' on", identifier);
            GameObject::DestroyImmediate(root);
            return nullptr;
        }
        // Set before the build wakes it, so enable-time code of an active template sees it.
        made->mUIIdentifier = identifier;
        root->Build(layerRect, nullptr);
        // Waking runs the screen's own code, which may destroy it; made is a raw pointer and must
        // be checked before it is stored.
        if (!engine::IsValid(made)) {
            engine::Log::Error("[CanvasManager] screen '{}' destroyed itself while waking", identifier);
            return nullptr;
        }
        // A new screen goes into the cache only to be taken out again just below, so new and
        // reused screens share one path.
        stack.emplace_back(made);
    }
    BaseUIMenu* menu = stack.back().get();
    stack.pop_back();

    // A Menu screen closes all popups before it appears; pushes to other layers leave them open.
    if (menu->_UILayer == eUILayer::Menu && !sOpenedUIStack[LayerIndex(eUILayer::Popup)].empty())
        PopAllLayer(eUILayer::Popup);

    // Enable code and Init may destroy the screen, so it is tested through this Ref after each of
    // them and the raw pointer is not used blindly.
    Ref<BaseUIMenu> keep(menu);
    menu->gameObject()->SetActive(true);
    if (!keep) return nullptr;  // destroyed by its own enable code
    // Listed before Init runs, so Init code can already find the screen as open or close it. One
    // that closes itself there without being destroyed is still returned.
    sOpenedUIStack[LayerIndex(menu->_UILayer)].push_back(keep);
    menu->Init(initParams);
    if (!keep) return nullptr;
    // Moves a reused screen in front of its siblings, since it kept its old place in the layer
    // while closed.
    menu->transform()->SetAsLastSibling();
    if (auto* rt = dynamic_cast<RectTransform*>(menu->transform())) rt->RefreshLayout();
    return menu;
}

bool CanvasManager::PopSelf(BaseUIMenu* menu, bool destroy) {
    if (!engine::IsValid(menu)) return false;
    Purge();
    auto& list = sOpenedUIStack[LayerIndex(menu->_UILayer)];
    auto it = std::find_if(list.begin(), list.end(), [menu](const Ref<BaseUIMenu>& m) { return m.get() == menu; });
    // A screen that is not open is refused, so closing it twice cannot put it into the cache
    // twice.
    if (it == list.end()) return false;
    // Taken off the list before it is deactivated, so disable code that calls Pop again finds
    // nothing to close.
    list.erase(it);
    if (destroy) {
        GameObject::Destroy(menu->gameObject());
    } else {
        menu->gameObject()->SetActive(false);
        // Disable code may have destroyed the screen; only a surviving one is cached.
        if (engine::IsValid(menu)) sUICached[menu->UIIdentifier()].emplace_back(menu);
    }
    return true;
}

void CanvasManager::PopAllLayer(eUILayer layer) {
    Purge();
    auto& list = sOpenedUIStack[LayerIndex(layer)];
    while (!list.empty()) {
        // A copy, because pop_back destroys the list's own entry. The loop rechecks the list each
        // round, so a screen that disable code opens on this layer is closed too. Pop() is not
        // called, so leaving work in its overrides does not run.
        Ref<BaseUIMenu> top = list.back();
        list.pop_back();
        if (!top) continue;
        top->gameObject()->SetActive(false);
        if (top) sUICached[top->UIIdentifier()].push_back(top);
    }
}

BaseUIMenu* CanvasManager::GetCurrentMenu(eUILayer topLayer) {
    Purge();
    // Layers above topLayer are ignored; from there down, the newest screen of the first non-empty
    // layer wins.
    for (int i = LayerIndex(topLayer); i >= 0; --i)
        if (!sOpenedUIStack[i].empty()) return sOpenedUIStack[i].back().get();
    return nullptr;
}

BaseUIMenu* CanvasManager::IsSpecificUIShown(const std::string& identifier) {
    Purge();
    // With several open instances, the lowest layer's oldest one is returned. Purge has removed
    // null entries, so m can be dereferenced.
    for (auto& list : sOpenedUIStack)
        for (auto& m : list)
            if (m->UIIdentifier() == identifier) return m.get();
    return nullptr;
}

std::vector<BaseUIMenu*> CanvasManager::OpenedScreens(eUILayer layer) {
    Purge();
    std::vector<BaseUIMenu*> out;
    for (auto& m : sOpenedUIStack[LayerIndex(layer)]) out.push_back(m.get());
    return out;
}

int CanvasManager::CachedCount(const std::string& identifier) {
    Purge();
    // find is used so that asking about an unknown identifier does not add an empty entry.
    auto it = sUICached.find(identifier);
    return it == sUICached.end() ? 0 : static_cast<int>(it->second.size());
}

engine::Canvas* CanvasManager::UICanvas() { return sUICanvas.get(); }

void CanvasManager::SetRenderCamera(engine::Component* newCamera) {
    if (engine::Canvas* c = sUICanvas.get()) c->worldCamera = Ref<engine::Component>(newCamera);
}

void CanvasManager::SetAdsBannerSize(bool top, int height, eUILayer layer) {
    RectTransform* rt = LayerRect(layer);
    RectTransform* ads = sAdsRectTrans.get();
    if (!rt || !ads) {
        engine::Log::Warning("[CanvasManager] banner size set before the layers exist");
        return;
    }
    float h = static_cast<float>(std::max(height, 0));
    if (height < 0) engine::Log::Warning("[CanvasManager] negative banner height {} taken as 0", height);
    // Both offsets are written each time, so moving the banner from top to bottom clears the old
    // inset. A height of 100 at the bottom gives a lower offset of 100; at the top, an upper
    // offset of -100. Height 0 restores the full layer.
    rt->SetOffsetMin({0, top ? 0 : h});
    rt->SetOffsetMax({0, top ? -h : 0});
    if (top) {
        ads->SetAnchors({0, 1}, {1, 1});
        ads->SetOffsetMin({0, -h});
        ads->SetOffsetMax({0, 0});
    } else {
        ads->SetAnchors({0, 0}, {1, 0});
        ads->SetOffsetMin({0, 0});
        ads->SetOffsetMax({0, h});
    }
}

void CanvasManager::Update() {
    if (!engine::Application::isFocused) return;
    if (!engine::Input::BackKey()) return;
    float now = static_cast<float>(engine::Time::unscaledTime);
    // Despite its name, the field holds the moment after which the next press counts, not the time
    // of the last one. Unscaled time keeps the key working while game time is paused.
    if (mLastBackeyTime < now) {
        mLastBackeyTime = now + kBackKeyRepeat;
        if (BaseUIMenu* menu = GetCurrentMenu()) menu->HandleSafeChoice();
    }
}

}  // namespace Corvid
