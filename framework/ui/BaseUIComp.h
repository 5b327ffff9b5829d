#pragma once
// BaseUIComp: the empty base of the game's UI components (screens, list items, bars).
#include "engine/core/Component.h"

namespace Corvid {

class BaseUIComp : public engine::Component {};

}  // namespace Corvid
