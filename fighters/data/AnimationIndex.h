#pragma once
// AnimationIndex: the animation ids shared by every fighter state. Each id is the animator
// layer's id of the name (CVBaseAnimator::NameToId); every fighter skeleton contains these names.
#include <array>

namespace obol {

struct AnimationIndex {
    static const int INTRO, IDLE, PREPARE;  // "idle_fly"
    static const int IDLE_STAND;            // "idle_stand"
    static const int BLOCK;                 // "guard"
    static const int COUNTER;               // "counter"
    static const int COUNTER_PREPARE;       // "counter_prepare"
    static const int CHARGE, CHARGE_YELLOW; // "charge_yellow"
    static const int CHARGE_RED, CHARGE_BLUE, CHARGE_GREEN, CHARGE_PINK, CHARGE_ORANGE, CHARGE_PURPLE;
    static const int TRANSFORM;                 // "idle"
    static const int MOVE_UP, MOVE_FORWARD;     // "move_foward"
    static const int MOVE_DOWN, MOVE_BACK;      // "move_backward"
    static const int ATK_COMBO_0, ATK_COMBO_1, ATK_COMBO_2;  // "basic_attack_punch_01".."03"
    static const int ATK_COMBO_3;                            // "basic_attack_kick_04"
    static const int SUPER_ATK;                              // "basic_attack_05"
    static const int SUPER_ATK_DASH, DASH_BLUE;              // "fast_move_foward_blue"
    static const int NORMAL_SKILL_0, NORMAL_SKILL_1;  // "skill_multi_fireball", "skill_multi_fireball3"
    static const std::array<int, 4> HIT_NORMAL_0;     // "hit_01".."hit_04"
    static const std::array<int, 1> HIT_HARD;         // "hit_knock"
    static const int DEAD;                            // "die"
    static const int STUN;                            // "stun"
    static const int TELEPORT_HIDE;                   // "teleport_in"
    static const int TELEPORT_PAIN;                   // "skill_ultimate_pain_phase_01"
    static const int TELEPORT_SHOW;                   // "teleport_out"
    static const int TELEPORT_ATK_FORWARD, TELEPORT_ATK_BACK;  // "basic_attack_01", "basic_attack_02"
    static const int DASH_RED, DASH_GREEN, DASH_YELLOW, DASH_PURPLE, DASH_ORANGE, DASH_PINK;
};

}  // namespace obol
