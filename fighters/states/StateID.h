#pragma once
// StateID: the identifier a fighter state carries. Several classes share one: the dead, win and
// stun states read as NullStateID and the teleport state as DashStateID, so code that asks
// "is this fighter doing anything" compares against NullStateID. The spellings of the jump ids
// are the game's own.
namespace obol {

enum class StateID : int {
    NullStateID = 0,
    IdleStateID = 1,
    MoveStateID = 2,
    BlockStateID = 3,
    ChargeEnergyStateID = 4,
    DashStateID = 5,
    AtkComboStateID = 6,
    SuperSkillStateID = 7,
    NormalSkillStateID = 8,
    CounterStateID = 9,
    UltimateSkillStateID = 10,
    HitNormalStateID = 11,
    HitHardStateID = 12,
    AssitJumpInID = 13,
    AssitJumpOutID = 14,
};

/// "IdleStateID", ... ("?" for a value outside the list).
const char* ToString(StateID id);

}  // namespace obol
