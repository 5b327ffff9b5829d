#pragma once
// FlashScreen ("FlashScreen"): the splash. Its close destroys it instead of caching it.
#include "framework/ui/BaseUIMenu.h"

namespace obol {

class FlashScreen : public Corvid::BaseUIMenu {
    OBOL_COMPONENT(FlashScreen)
public:
    void Pop() override;
};

}  // namespace obol
