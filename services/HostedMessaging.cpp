/*
 * Waits for the hosted SDK through HostedInstance, then subscribes to its messaging notices. Each
 * new token replaces the stored one and is then announced, while messages are passed on without
 * being kept.
 */
#include "services/HostedMessaging.h"

#include <mutex>

#include "engine/sdk/Sdk.h"
#include "framework/Singleton.h"
#include "services/HostedInstance.h"

namespace obol {

OBOL_REGISTER_COMPONENT(HostedMessaging)
void HostedMessaging::DescribeFields(engine::ComponentType<HostedMessaging>&) {}

namespace {
std::mutex sTokenMutex;
std::optional<std::string> sToken;
}  // namespace

std::optional<std::string> HostedMessaging::HostedMessagingToken() {
    std::lock_guard lock(sTokenMutex);
    return sToken;
}

void HostedMessaging::Start() { HostedInstance::ChecAndTryInit(&HostedMessaging::Init); }

void HostedMessaging::Init() {
    engine::sdk::Sdk::Hosted()->SetMessagingHandlers(
        [](const std::string& token) {
            {
                // The lock ends before the event is invoked: a listener may then call
                // HostedMessagingToken without blocking on itself, and it already reads the new
                // token.
                std::lock_guard lock(sTokenMutex);
                sToken = token;
            }
            EventOnTokenReceived.Invoke(token);
        },
        [](const std::string& message) { EventOnMessageReceived.Invoke(message); });
}

void HostedMessaging::ResetForTests() {
    std::lock_guard lock(sTokenMutex);
    sToken.reset();
}

CORVID_RUN_STATE("HostedMessaging token", &HostedMessaging::ResetForTests);

}  // namespace obol
