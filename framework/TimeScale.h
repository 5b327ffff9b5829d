#pragma once
// TimeScale: the one owner of the engine's time scale during the game.
//
// Two kinds of request meet here:
//  - holds: whatever must stop the game (the pause popup, an interstitial) holds the scale at 0
//    while it lasts, keyed by its own object. A hold whose object is destroyed counts no more.
//  - the running rate: slow motion lowers it, and the focus effect, skill clean-ups and leaving a
//    battle restore it to 1 (Restore). The rate only reaches the engine while nothing holds.
// So a clean-up that restores 1 under an open pause popup leaves the game paused, and the rate
// it asked for applies the moment the last hold goes.
//
// Code that writes engine::Time::timeScale directly bypasses the arbiter; the game does not.
namespace engine {
class Object;
}

namespace Corvid {

class TimeScale {
  public:
    /// Holds the scale at 0 on behalf of holder (a second hold by the same holder is one hold).
    static void Hold(const engine::Object* holder);
    /// Drops holder's hold (null: only the holds of destroyed holders go); when no live hold is
    /// left, the running rate applies again.
    static void Release(const engine::Object* holder);
    /// Whether any live hold keeps the scale at 0.
    static bool IsHeld();

    /// Sets the running rate (a negative rate is taken as 0); applied at once unless held.
    static void SetRate(float rate);
    /// The running rate back to 1, applied unless something holds the scale at 0.
    static void Restore() { SetRate(1.0f); }
    static float Rate();
};

}  // namespace Corvid
