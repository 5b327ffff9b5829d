#pragma once
// BattleHooks: the few battle services that fighter code calls but that live above it (the HUD's
// hit counter, the tutorial's progress notices, the battle's global damage factor). The battle
// installs them while a battle exists and clears them when it ends; an unset hook means "no such
// service" and the fighter does without it (no count, no notice, a factor of 1).
#include <functional>

#include "framework/Hook.h"

namespace obol {

struct BattleHooks {
    /// The HUD counts a hit that got through or was blocked; left is true for a hit that counts
    /// for the human side (the defender is the computer's fighter).
    static inline std::function<void(bool left)> OnHitCount;
    /// The tutorial hears that a hit met the guard while it runs.
    static inline std::function<void()> TutorialBlockSuccess;
    /// The tutorial hears that the ultimate was played while it runs.
    static inline std::function<void()> TutorialPlaySuperKI;
    /// The battle's damage factor (1 unless the fight clock runs).
    static inline std::function<float()> GlobalDamageModifier;

    static float DamageModifier() { return Corvid::CallHookOr(GlobalDamageModifier, 1.0f); }
    static void Clear() {
        OnHitCount = nullptr;
        TutorialBlockSuccess = nullptr;
        TutorialPlaySuperKI = nullptr;
        GlobalDamageModifier = nullptr;
    }
};

}  // namespace obol
