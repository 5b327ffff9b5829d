/*
 * Pairs animation constants with the ids of named animations, each obtained through one local
 * helper. The strings are the link to the skeleton data, so each has to match the name there
 * letter for letter. Constants given the same string have equal ids, and code that compares ids
 * cannot tell them apart.
 */
#include "fighters/data/AnimationIndex.h"

#include "framework/anim/CVBaseAnimator.h"

namespace obol {

namespace {
int Id(const char* name) { return Corvid::CVBaseAnimator::NameToId(name); }
}  // namespace

const int AnimationIndex::INTRO = Id("idle_fly");
const int AnimationIndex::IDLE = Id("idle_fly");
const int AnimationIndex::PREPARE = Id("idle_fly");
const int AnimationIndex::IDLE_STAND = Id("idle_stand");
const int AnimationIndex::BLOCK = Id("guard");
const int AnimationIndex::COUNTER = Id("counter");
const int AnimationIndex::COUNTER_PREPARE = Id("counter_prepare");
// CHARGE and CHARGE_YELLOW are equal, so they cannot both be labels in one switch.
const int AnimationIndex::CHARGE = Id("charge_yellow");
const int AnimationIndex::CHARGE_YELLOW = Id("charge_yellow");
const int AnimationIndex::CHARGE_RED = Id("charge_red");
const int AnimationIndex::CHARGE_BLUE = Id("charge_blue");
const int AnimationIndex::CHARGE_GREEN = Id("charge_green");
const int AnimationIndex::CHARGE_PINK = Id("charge_pink");
const int AnimationIndex::CHARGE_ORANGE = Id("charge_orange");
const int AnimationIndex::CHARGE_PURPLE = Id("charge_purple");
const int AnimationIndex::TRANSFORM = Id("idle");
// Two animations serve four directions: up plays the forward one and down the backward one. The
// spelling "foward" is part of the name and has to stay as long as the skeletons use it.
const int AnimationIndex::MOVE_UP = Id("move_foward");
const int AnimationIndex::MOVE_FORWARD = Id("move_foward");
const int AnimationIndex::MOVE_DOWN = Id("move_backward");
const int AnimationIndex::MOVE_BACK = Id("move_backward");
const int AnimationIndex::ATK_COMBO_0 = Id("basic_attack_punch_01");
const int AnimationIndex::ATK_COMBO_1 = Id("basic_attack_punch_02");
const int AnimationIndex::ATK_COMBO_2 = Id("basic_attack_punch_03");
const int AnimationIndex::ATK_COMBO_3 = Id("basic_attack_kick_04");
const int AnimationIndex::SUPER_ATK = Id("basic_attack_05");
// This is the same animation as DASH_BLUE, but the string is given separately, so changing one
// constant leaves the other as it was.
const int AnimationIndex::SUPER_ATK_DASH = Id("fast_move_foward_blue");
const int AnimationIndex::DASH_BLUE = Id("fast_move_foward_blue");
const int AnimationIndex::NORMAL_SKILL_0 = Id("skill_multi_fireball");
const int AnimationIndex::NORMAL_SKILL_1 = Id("skill_multi_fireball3");
const std::array<int, 4> AnimationIndex::HIT_NORMAL_0 = {Id("hit_01"), Id("hit_02"), Id("hit_03"), Id("hit_04")};
const std::array<int, 1> AnimationIndex::HIT_HARD = {Id("hit_knock")};
const int AnimationIndex::DEAD = Id("die");
const int AnimationIndex::STUN = Id("stun");
const int AnimationIndex::TELEPORT_HIDE = Id("teleport_in");
// This id comes from a phase of an ultimate skill's animation, unlike its neighbours, which use
// the teleport pair.
const int AnimationIndex::TELEPORT_PAIN = Id("skill_ultimate_pain_phase_01");
const int AnimationIndex::TELEPORT_SHOW = Id("teleport_out");
const int AnimationIndex::TELEPORT_ATK_FORWARD = Id("basic_attack_01");
const int AnimationIndex::TELEPORT_ATK_BACK = Id("basic_attack_02");
const int AnimationIndex::DASH_RED = Id("fast_move_foward_red");
const int AnimationIndex::DASH_GREEN = Id("fast_move_foward_green");
const int AnimationIndex::DASH_YELLOW = Id("fast_move_foward_yellow");
const int AnimationIndex::DASH_PURPLE = Id("fast_move_foward_purple");
const int AnimationIndex::DASH_ORANGE = Id("fast_move_foward_orange");
const int AnimationIndex::DASH_PINK = Id("fast_move_foward_pink");

}  // namespace obol
