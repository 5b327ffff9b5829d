#include "framework/ui/BaseUIMenu.h"

#include "framework/ui/CanvasManager.h"

namespace Corvid {

OBOL_REGISTER_COMPONENT(BaseUIMenu)
void BaseUIMenu::DescribeFields(engine::ComponentType<BaseUIMenu>& t) { DescribeMenuFields(t); }

void BaseUIMenu::ReadLayer(const engine::json& j) {
    eUILayer layer = _UILayer;
    std::string text = j.is_number_integer() ? std::to_string(j.get<int>()) : j.get<std::string>();
    if (!ParseUILayer(text, layer)) throw std::invalid_argument("unknown UI layer " + text);
    _UILayer = layer;
}

void BaseUIMenu::Init(const UIParams&) {}
void BaseUIMenu::Pop() { CanvasManager::PopSelf(this, false); }
void BaseUIMenu::HandleSafeChoice() {}

}  // namespace Corvid
