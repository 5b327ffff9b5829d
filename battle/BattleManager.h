#pragma once
// BattleManager: the battle controller of the battle scene. It exists exactly while a battle
// runs; the autosave and the HUD ask IsInstanceValid().
#include "engine/resources/ComponentRegistry.h"
#include "framework/Singleton.h"

namespace obol {

class BattleManager : public Corvid::ManualSingletonComponent<BattleManager> {
    OBOL_COMPONENT(BattleManager)
};

}  // namespace obol
