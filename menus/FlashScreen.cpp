/*
 * Replaces the inherited close with CanvasManager::PopSelf, whose second argument is true here.
 */
#include "menus/FlashScreen.h"

#include "framework/ui/CanvasManager.h"

namespace obol {

OBOL_REGISTER_COMPONENT(FlashScreen)
void FlashScreen::DescribeFields(engine::ComponentType<FlashScreen>& t) { BaseUIMenu::DescribeMenuFields(t); }

void FlashScreen::Pop() { Corvid::CanvasManager::PopSelf(this, true); }

}  // namespace obol
