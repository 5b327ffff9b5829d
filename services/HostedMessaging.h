#pragma once
// HostedMessaging: keeps the push-messaging token and announces it, so that the attribution
// back end can pass it on. Its SDK handlers run on the hosted SDK's thread; they touch only the
// guarded token and the thread-safe events.
#include <optional>
#include <string>

#include "engine/resources/ComponentRegistry.h"
#include "services/SharedEvent.h"

namespace obol {

class HostedMessaging : public engine::Component {
    OBOL_COMPONENT(HostedMessaging)
public:
    /// The last registration token; empty until one arrives. Any thread.
    static std::optional<std::string> HostedMessagingToken();
    static inline SharedEvent<std::string> EventOnTokenReceived;
    static inline SharedEvent<std::string> EventOnMessageReceived;

    void Start() override;
    /// Subscribes the two SDK handlers (on the SDK's thread when it waited for the start).
    static void Init();
    /// Forgets the token (tests).
    static void ResetForTests();
};

}  // namespace obol
