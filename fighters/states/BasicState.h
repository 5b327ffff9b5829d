#pragma once
// BasicState: the interface of every fighter action state, and NullState, the inert one.
//
// A fighter makes its state objects once and reuses them: entering a state again reuses the
// same object, so EnterState must reset everything the state uses. States are plain objects
// owned by their fighter; each concrete state keeps a pointer to its fighter, which outlives it.
// EnterState, ExitState and ExcuseState may change the state of their own fighter or of the
// opponent (BaseCharacter::ChangeState); such nested changes are normal.
#include "fighters/states/ReloadStateParam.h"
#include "fighters/states/StateID.h"

namespace obol {

class BasicState {
  public:
    explicit BasicState(StateID id) : _stateID(id) {}
    virtual ~BasicState() = default;
    BasicState(const BasicState&) = delete;
    BasicState& operator=(const BasicState&) = delete;

    StateID ID() const { return _stateID; }

    /// Takes the move records of the fighter's current power level.
    virtual void LoadData() {}
    /// Decides whether to leave this state (by calling the fighter's ChangeState).
    virtual void CheckNextState() {}
    /// A notice about an outcome while this state runs; reloadData may be null ("no notice").
    virtual void ReloadState(const ReloadStateParam* reloadData) { (void)reloadData; }
    /// The state's per-frame work.
    virtual void ExcuseState() {}
    virtual void EnterState() {}
    virtual void ExitState() {}
    /// Whether this state may start now.
    virtual bool CanEnterState() { return true; }

  protected:
    StateID _stateID;
};

/// A fighter in the null state does nothing each frame and never leaves it by itself: skills
/// freeze an opponent this way, and a fighter waits in it until the fight starts.
class NullState : public BasicState {
  public:
    NullState() : BasicState(StateID::NullStateID) {}
};

}  // namespace obol
