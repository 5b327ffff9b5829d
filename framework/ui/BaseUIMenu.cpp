/*
 * Supplies the default behaviour of screens, which open and close through CanvasManager, and reads
 * their layer from a template.
 */
#include "framework/ui/BaseUIMenu.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Log.h"
#include "framework/ui/CanvasManager.h"

namespace Corvid {

OBOL_REGISTER_COMPONENT(BaseUIMenu)
void BaseUIMenu::DescribeFields(engine::ComponentType<BaseUIMenu>& t) { DescribeMenuFields(t); }

void BaseUIMenu::ReadLayer(const engine::json& j) {
    eUILayer layer = _UILayer;
    std::string text = j.is_number_integer() ? std::to_string(j.get<int>()) : j.get<std::string>();
    // Numbers and names both go through ParseUILayer as text. Throwing before the assignment
    // leaves the old layer in place on a bad value.
    if (!ParseUILayer(text, layer)) throw std::invalid_argument("unknown UI layer " + text);
    _UILayer = layer;
}

void BaseUIMenu::Init(const UIParams&) {}
void BaseUIMenu::Pop() { CanvasManager::PopSelf(this, false); }
void BaseUIMenu::HandleSafeChoice() {}

BaseUIMenu* BaseUIMenu::ReplaceWith(const std::string& identifier, const UIParams& params) {
    BaseUIMenu* next = CanvasManager::Push(identifier, params);
    // Pushing a Menu-layer screen already closes open popups; if this screen was one, the base Pop
    // then finds it off the stack and does nothing.
    if (next) Pop();
    return next;
}

void BaseUIMenu::LogMissingParams(const UIParams& given) const {
    if (!given.empty()) {
        const char* held = given.type().name();
        int status = 0;
        // __cxa_demangle returns malloc memory, hence std::free. If it fails, the raw type name is
        // logged.
        std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(held, nullptr, nullptr, &status),
                                                        std::free);
        engine::Log::Error("[{}] was pushed with parameters of another type ({}); they are ignored",
                           TypeName(), status == 0 && readable ? readable.get() : held);
    }
    engine::Log::Info("[{}] Not enough params", TypeName());
}

}  // namespace Corvid
