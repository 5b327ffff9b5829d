/*
 * The work is done once, in Awake; destroying this removes the component and leaves its object
 * alive.
 */
#include "framework/DontDestroyOnLoad.h"

namespace Corvid {

OBOL_REGISTER_COMPONENT(DontDestroyOnLoad)
void DontDestroyOnLoad::DescribeFields(engine::ComponentType<DontDestroyOnLoad>&) {}

void DontDestroyOnLoad::Awake() {
    engine::GameObject::DontDestroyOnLoad(gameObject());
    engine::GameObject::Destroy(this);
}

}  // namespace Corvid
