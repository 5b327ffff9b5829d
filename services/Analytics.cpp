// The two analytics back ends and the value helpers they share.
#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/sdk/Sdk.h"
#include "framework/Utility.h"
#include "services/AdsTypes.h"
#include "services/AttributionAnalytics.h"
#include "services/HostedAnalytics.h"
#include "services/HostedInstance.h"
#include "services/HostedMessaging.h"

namespace obol {

// The visitor needs a fitting overload for each alternative of AnalyticsValue, so a type added to
// the variant needs one here too. Floats go through fmt, which gives the shortest text that reads
// back as the same value: 0.1f becomes "0.1", where std::to_string would give "0.100000".
std::string AnalyticsValueText(const AnalyticsValue& value) {
    struct V {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(bool b) const { return b ? "True" : "False"; }
        std::string operator()(int32_t i) const { return std::to_string(i); }
        std::string operator()(int64_t i) const { return std::to_string(i); }
        std::string operator()(float f) const { return fmt::format("{}", f); }
        std::string operator()(double d) const { return fmt::format("{}", d); }
    };
    return std::visit(V{}, value);
}

std::string AdsTypeName(AdsType type) {
    switch (type) {
        case AdsType::Banner: return "Banner";
        case AdsType::Interstitial: return "Interstitial";
        case AdsType::RewardedVideo: return "RewardedVideo";
        case AdsType::NUM: return "NUM";
    }
    // Reached only by a value cast from outside the enum; 7, for example, comes back as "7".
    return std::to_string(static_cast<int>(type));
}

// Center is not in the list and so counts as a bottom position.
bool IsTopBannerPosition(BannerPosition position) {
    return position == BannerPosition::Top || position == BannerPosition::TopLeft || position == BannerPosition::TopRight;
}

// ---- hosted ----

void HostedAnalytics::Init(const std::vector<std::string>&) {
    mUDID = Corvid::Utility::GetUDID();
    std::string udid = mUDID;
    auto flag = mInitSuccess;
    // The callback takes copies of the id and the flag pointer instead of this, so it reaches no
    // other member of the back end. The user id is set before the login event is logged, so that
    // the event already belongs to that user.
    HostedInstance::ChecAndTryInit([udid, flag] {
        auto sdk = engine::sdk::Sdk::Hosted();
        sdk->SetUserId(udid);
        sdk->SetAnalyticsCollectionEnabled(true);
        sdk->LogEvent(engine::sdk::hosted_names::kEventLogin, {});
        flag->store(true);  // the only back-end state touched here
    });
}

void HostedAnalytics::TrackEvent(const std::string& eventName) {
    // The test is for the SDK instance, not for mInitSuccess. An event that arrives before the
    // instance exists is dropped, not queued.
    if (!HostedInstance::HasInstance()) return;
    engine::sdk::Sdk::Hosted()->LogEvent(eventName, {});
}

void HostedAnalytics::TrackEvent(const std::string& eventName, const EventParams& parameters) {
    if (!HostedInstance::HasInstance()) return;
    std::vector<engine::sdk::HostedParam> params;
    params.reserve(parameters.size());
    for (const auto& [name, value] : parameters) {
        engine::sdk::HostedParam p{name, std::string()};
        // std::get_if matches only the exact type held, so the order of the tests does not matter.
        // The SDK value is text, a double or a 64-bit integer: an int32_t 7 is widened to int64_t
        // 7 and a float to double, while true is sent as "True".
        if (auto* s = std::get_if<std::string>(&value)) p.value = *s;
        else if (auto* f = std::get_if<float>(&value)) p.value = static_cast<double>(*f);
        else if (auto* d = std::get_if<double>(&value)) p.value = *d;
        else if (auto* i = std::get_if<int32_t>(&value)) p.value = static_cast<int64_t>(*i);
        else if (auto* l = std::get_if<int64_t>(&value)) p.value = *l;
        else p.value = AnalyticsValueText(value);  // bools and nulls go as text
        params.push_back(std::move(p));
    }
    engine::sdk::Sdk::Hosted()->LogEvent(eventName, params);
}

// ---- attribution ----

void AttributionAnalytics::Init(const std::vector<std::string>& args) {
    // Both the key and the app id are needed. Otherwise the SDK is left untouched and mInitSuccess
    // stays as it was, which makes the TrackEvent methods drop their events.
    if (args.size() < 2 || args[0].empty() || args[1].empty()) return;
    auto sdk = engine::sdk::Sdk::Attribution();
    // The key and the app id are handed over before Start, so the SDK has both when it begins.
    sdk->SetDeveloperKey(args[0]);
    sdk->SetAppId(args[1]);
    sdk->Start(args[0]);
    mInitSuccess = true;

    auto token = HostedMessaging::HostedMessagingToken();
    // The messaging token may be known already or may come later. In the second case the
    // subscription is kept in a member, and its handler captures nothing, so it touches no state
    // of this object.
    if (token && !token->empty()) {
        sdk->UpdateUninstallToken(*token);
    } else {
        // May run on the hosted SDK's thread: only the hand-over to the attribution SDK.
        mTokenSub = HostedMessaging::EventOnTokenReceived.Subscribe(
            [](std::string t) { engine::sdk::Sdk::Attribution()->UpdateUninstallToken(t); });
    }
}

std::optional<std::string> AttributionAnalytics::UDID() const {
    if (!mInitSuccess) return std::nullopt;
    return engine::sdk::Sdk::Attribution()->DeviceId();
}

void AttributionAnalytics::TrackEvent(const std::string& eventName) {
    if (!mInitSuccess) return;
    engine::sdk::Sdk::Attribution()->TrackRichEvent(eventName, {});
}

void AttributionAnalytics::TrackEvent(const std::string& eventName, const EventParams& parameters) {
    if (!mInitSuccess) return;
    std::map<std::string, std::string> values;
    // A null value keeps its key and is sent with empty text; a stage of 3 is sent as "3".
    for (const auto& [k, v] : parameters) values[k] = AnalyticsValueText(v);
    engine::sdk::Sdk::Attribution()->TrackRichEvent(eventName, values);
}

}  // namespace obol
