#include "battle/BattleManager.h"

namespace obol {

OBOL_REGISTER_COMPONENT(BattleManager)
void BattleManager::DescribeFields(engine::ComponentType<BattleManager>&) {}

}  // namespace obol
