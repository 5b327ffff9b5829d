/*
 * Gives each state identifier its enumerator's spelling as a string literal, which the caller must
 * not free. Since several state classes share an identifier, the text does not always tell the
 * class: a win state reads as NullStateID.
 */
#include "fighters/states/StateID.h"

namespace obol {

const char* ToString(StateID id) {
    // No default label, so a compiler that checks enum switches can warn when a new enumerator has
    // no case.
    switch (id) {
        case StateID::NullStateID:
            return "NullStateID";
        case StateID::IdleStateID:
            return "IdleStateID";
        case StateID::MoveStateID:
            return "MoveStateID";
        case StateID::BlockStateID:
            return "BlockStateID";
        case StateID::ChargeEnergyStateID:
            return "ChargeEnergyStateID";
        case StateID::DashStateID:
            return "DashStateID";
        case StateID::AtkComboStateID:
            return "AtkComboStateID";
        case StateID::SuperSkillStateID:
            return "SuperSkillStateID";
        case StateID::NormalSkillStateID:
            return "NormalSkillStateID";
        case StateID::CounterStateID:
            return "CounterStateID";
        case StateID::UltimateSkillStateID:
            return "UltimateSkillStateID";
        case StateID::HitNormalStateID:
            return "HitNormalStateID";
        case StateID::HitHardStateID:
            return "HitHardStateID";
        case StateID::AssitJumpInID:
            return "AssitJumpInID";
        case StateID::AssitJumpOutID:
            return "AssitJumpOutID";
    }
    // Reached only by a number cast to StateID, such as 15.
    return "?";
}

}  // namespace obol
