/*
 * Puts this object's null render, audio and device backends in the global slots, resets input
 * state and registers the three systems; the destructor undoes the installing and registering.
 */
#include "engine/null/NullPlatform.h"

#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/TouchControls.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void InstallPlatformSystems() {
    Engine::AddSystem(&InputSystem::I(), -1000);
    Engine::AddSystem(&AudioSystem::I(), -900);
    Engine::AddSystem(&RenderSystem::I(), 1000);
}

void RemovePlatformSystems() {
    Engine::RemoveSystem(&InputSystem::I());
    Engine::RemoveSystem(&AudioSystem::I());
    Engine::RemoveSystem(&RenderSystem::I());
}

NullPlatform::NullPlatform() {
    Graphics::SetDevice(&mRender);
    AudioDevice::SetCurrent(&mAudio);
    Device::SetBackend(&mDevice);
    Input::Reset();
    TouchControls::Reset();
    InstallPlatformSystems();
}

NullPlatform::~NullPlatform() {
    // Each slot is emptied only if it still holds this object's member, so a backend set since
    // then stays and none points at a destroyed member.
    if (&Graphics::device() == &mRender) Graphics::SetDevice(nullptr);
    if (&AudioDevice::Current() == &mAudio) AudioDevice::SetCurrent(nullptr);
    if (&Device::backend() == &mDevice) Device::SetBackend(nullptr);
    RemovePlatformSystems();
}

}  // namespace engine
