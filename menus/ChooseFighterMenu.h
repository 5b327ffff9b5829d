#pragma once
// ChooseFighterMenu: the fighter selection screen. The VS screen reads and clears its free-trial
// flag.
namespace obol {

class ChooseFighterMenu {
public:
    /// Set when the player watched the free-trial video for a locked fighter; memory only.
    static inline bool FreeTryAdsActivated = false;
};

}  // namespace obol
