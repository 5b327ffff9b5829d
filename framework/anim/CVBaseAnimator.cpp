/*
 * Hashes an animation or state name into its int id.
 */
#include "framework/anim/CVBaseAnimator.h"

#include "engine/math/Mathf.h"

namespace Corvid {

int CVBaseAnimator::NameToId(const std::string& name) {
    return static_cast<int>(engine::Mathf::NameHash(name.c_str()));
}

}  // namespace Corvid
