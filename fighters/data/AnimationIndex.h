/*
 * Gives fighter code fixed names for animation ids, so that states need not spell out skeleton
 * strings. Each id is computed from its string at compile time, which makes the constants usable
 * in constant expressions and independent of start-up order. Several constants are aliases of one
 * animation, such as INTRO, IDLE and PREPARE, so an id alone does not tell which role is being
 * played.
 */
#pragma once
// AnimationIndex: the animation ids shared by every fighter state. Each id is the animator
// layer's id of the name (CVBaseAnimator::NameToId); every fighter skeleton contains these names.
#include <array>

#include "framework/anim/CVBaseAnimator.h"

namespace obol {

namespace detail {
// Being constexpr, this works for the members below only as long as NameToId can itself be
// evaluated at compile time. A misspelt name still compiles and simply yields the id of that other
// string.
constexpr int AnimId(const char* name) {
    return Corvid::CVBaseAnimator::NameToId(name);
}
}  // namespace detail

struct AnimationIndex {
    static constexpr int INTRO = detail::AnimId("idle_fly");
    static constexpr int IDLE = detail::AnimId("idle_fly");
    static constexpr int PREPARE = detail::AnimId("idle_fly");
    static constexpr int IDLE_STAND = detail::AnimId("idle_stand");
    static constexpr int BLOCK = detail::AnimId("guard");
    static constexpr int COUNTER = detail::AnimId("counter");
    static constexpr int COUNTER_PREPARE = detail::AnimId("counter_prepare");
    static constexpr int CHARGE = detail::AnimId("charge_yellow");
    static constexpr int CHARGE_YELLOW = detail::AnimId("charge_yellow");
    static constexpr int CHARGE_RED = detail::AnimId("charge_red");
    static constexpr int CHARGE_BLUE = detail::AnimId("charge_blue");
    static constexpr int CHARGE_GREEN = detail::AnimId("charge_green");
    static constexpr int CHARGE_PINK = detail::AnimId("charge_pink");
    static constexpr int CHARGE_ORANGE = detail::AnimId("charge_orange");
    static constexpr int CHARGE_PURPLE = detail::AnimId("charge_purple");
    // The string is "idle", a different name from the "idle_fly" of IDLE and the "idle_stand" of
    // IDLE_STAND.
    static constexpr int TRANSFORM = detail::AnimId("idle");
    static constexpr int MOVE_UP = detail::AnimId("move_foward");
    static constexpr int MOVE_FORWARD = detail::AnimId("move_foward");
    static constexpr int MOVE_DOWN = detail::AnimId("move_backward");
    static constexpr int MOVE_BACK = detail::AnimId("move_backward");
    // The four combo steps count from 0 while the names count from 01: three punches, then a kick
    // as step 3.
    static constexpr int ATK_COMBO_0 = detail::AnimId("basic_attack_punch_01");
    static constexpr int ATK_COMBO_1 = detail::AnimId("basic_attack_punch_02");
    static constexpr int ATK_COMBO_2 = detail::AnimId("basic_attack_punch_03");
    static constexpr int ATK_COMBO_3 = detail::AnimId("basic_attack_kick_04");
    static constexpr int SUPER_ATK = detail::AnimId("basic_attack_05");
    static constexpr int SUPER_ATK_DASH = detail::AnimId("fast_move_foward_blue");
    static constexpr int DASH_BLUE = detail::AnimId("fast_move_foward_blue");
    static constexpr int NORMAL_SKILL_0 = detail::AnimId("skill_multi_fireball");
    static constexpr int NORMAL_SKILL_1 = detail::AnimId("skill_multi_fireball3");
    // Valid indices are 0 to 3, one below the number in each name. Code that picks a variant
    // should take its bound from size(), which follows the list when entries are added.
    static constexpr std::array<int, 4> HIT_NORMAL_0 = {detail::AnimId("hit_01"), detail::AnimId("hit_02"),
                                                        detail::AnimId("hit_03"), detail::AnimId("hit_04")};
    // An array of one, so it can be handled like HIT_NORMAL_0; index 0 is the only valid one.
    static constexpr std::array<int, 1> HIT_HARD = {detail::AnimId("hit_knock")};
    static constexpr int DEAD = detail::AnimId("die");
    static constexpr int STUN = detail::AnimId("stun");
    // The words run opposite to what one might expect: hiding plays "teleport_in" and showing
    // plays "teleport_out".
    static constexpr int TELEPORT_HIDE = detail::AnimId("teleport_in");
    static constexpr int TELEPORT_PAIN = detail::AnimId("skill_ultimate_pain_phase_01");
    static constexpr int TELEPORT_SHOW = detail::AnimId("teleport_out");
    static constexpr int TELEPORT_ATK_FORWARD = detail::AnimId("basic_attack_01");
    static constexpr int TELEPORT_ATK_BACK = detail::AnimId("basic_attack_02");
    // Together with DASH_BLUE these cover the same seven colours as the CHARGE_ constants, so a
    // new colour needs an entry in both groups.
    static constexpr int DASH_RED = detail::AnimId("fast_move_foward_red");
    static constexpr int DASH_GREEN = detail::AnimId("fast_move_foward_green");
    static constexpr int DASH_YELLOW = detail::AnimId("fast_move_foward_yellow");
    static constexpr int DASH_PURPLE = detail::AnimId("fast_move_foward_purple");
    static constexpr int DASH_ORANGE = detail::AnimId("fast_move_foward_orange");
    static constexpr int DASH_PINK = detail::AnimId("fast_move_foward_pink");
};

}  // namespace obol
