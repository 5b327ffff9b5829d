#include "engine/ui/UISystem.h"

#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIRenderer.h"

namespace engine {

UISystem& UISystem::I() {
    static UISystem* inst = new UISystem();  // lives for the whole run by design
    return *inst;
}

void UISystem::EnsureRegistered() {
    UISystem& s = I();
    if (s.mRegistered) return;
    s.mRegistered = true;
    // After the input system and the main-thread dispatcher, before any Update.
    Engine::AddSystem(&s, -50);
    RenderSystem::I().AddScreenPass(&UIRenderer::I(), 0);
    // After the touch controls (100), before the debug overlays (1000).
    RenderSystem::I().AddScreenPass(&UIRenderer::OverTouchControls(), 150);
}

void UISystem::FeedPointersFromInput() {
    EventSystem& es = EventSystem::I();
    float h = Canvas::screenSize().y;
    for (const Pointer& p : Input::pointers()) {
        Vec2 pos(p.position.x, h - p.position.y);
        switch (p.phase) {
            case PointerPhase::Began: es.PointerDown(p.id, pos); break;
            case PointerPhase::Moved: es.PointerMove(p.id, pos); break;
            case PointerPhase::Stationary: break;
            case PointerPhase::Ended:
                // A tap that began and ended between two frames still presses first.
                if (!es.IsPointerPressed(p.id)) es.PointerDown(p.id, pos);
                es.PointerUp(p.id, pos);
                if (!p.isMouse) es.PointerLeave(p.id);
                break;
            case PointerPhase::Canceled:
                if (es.IsPointerPressed(p.id)) es.PointerCancel(p.id, pos);
                break;
        }
    }
}

void UISystem::FrameStart() {
    Canvas::ForceUpdateCanvases();
    FeedPointersFromInput();
    EventSystem::I().Process();
}

void UISystem::Shutdown() { EventSystem::I().Reset(); }

}  // namespace engine
