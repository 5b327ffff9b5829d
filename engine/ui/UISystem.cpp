#include "engine/ui/UISystem.h"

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
    Engine::AddSystem(&s, -50);
}

void UISystem::FrameStart() {
    Canvas::ForceUpdateCanvases();
    EventSystem::I().Process();
}

void UISystem::Render() {
    Canvas::ForceUpdateCanvases();
    UIRenderer::DrawAll();
}

void UISystem::Shutdown() { EventSystem::I().Reset(); }

}  // namespace engine
