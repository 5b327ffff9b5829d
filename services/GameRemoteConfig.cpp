/*
 * Holds the game's remotely tunable values and applies them. SetupDefaultConfig gives the
 * properties and the SDK the same starting values; UpdateGameParams later copies the SDK's current
 * values into the properties. The wheel chances are not kept here: they are checked as a whole and
 * passed on to GamePorts. A minimum version above the running one starts a coroutine that shows an
 * update message.
 */
#include "services/GameRemoteConfig.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/sdk/Sdk.h"
#include "framework/Utility.h"
#include "framework/ui/CanvasManager.h"
#include "game/GamePorts.h"
#include "game/config/GlobalInfo.h"
#include "game/config/ScreenParams.h"
#include "game/data/BattleSelection.h"

namespace obol {

OBOL_REGISTER_COMPONENT(GameRemoteConfig)
void GameRemoteConfig::DescribeFields(engine::ComponentType<GameRemoteConfig>&) {}

void GameRemoteConfig::OnBeforeAwake() {
    HostedRemoteConfig::OnBeforeAwake();
    Corvid::SceneInstance<GameRemoteConfig>::Register(this);
}

// Starting from the running version keeps the update check in UpdateGameParams false until a
// higher number arrives.
void GameRemoteConfig::Awake() { MinVersion = Corvid::Utility::GetVersionNumber(); }

void GameRemoteConfig::SetupDefaultConfig() {
    PreBattleAdsFeature = true;
    MaxTrialPerDay = 1;
    MinVersion = Corvid::Utility::GetVersionNumber();
    ShowCharacterInMainMenu = true;
    // MinVersion is read here, so it has to be assigned first.
    SetSdkDefaults({{PREBATTLE_ADS, true},
                    {MAX_TRIAL_PER_DAY, int64_t{1}},
                    {MIN_VERSION, int64_t{MinVersion}},
                    {SHOW_CHARACTER_IN_MAINMENU, true},
                    {CASINO_RATE, std::string()}});
}

std::optional<std::vector<int>> GameRemoteConfig::ParseCasinoRate(const std::string& text) {
    // Eight numbers and seven separators need at least 15 characters, so this early exit never
    // refuses a valid list. An empty text is skipped without a log line.
    if (text.size() <= 10) {
        if (!text.empty()) engine::Log::Warning("[GameRemoteConfig] casino_rate ignored: too short");
        return std::nullopt;
    }
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t semi = text.find(';', start);
        // Empty parts are kept, so a semicolon after the eighth number makes nine parts and the
        // list is refused.
        parts.push_back(text.substr(start, semi == std::string::npos ? std::string::npos : semi - start));
        if (semi == std::string::npos) break;
        start = semi + 1;
    }
    if (parts.size() != 8) {
        engine::Log::Warning("[GameRemoteConfig] casino_rate ignored: {} parts instead of 8", parts.size());
        return std::nullopt;
    }
    std::vector<int> rates;
    int64_t sum = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        std::string p = parts[i];
        size_t b = p.find_first_not_of(" \t"), e = p.find_last_not_of(" \t");
        p = b == std::string::npos ? std::string() : p.substr(b, e - b + 1);
        // std::from_chars does not accept a leading plus sign, so one is removed first.
        if (!p.empty() && p[0] == '+') p.erase(0, 1);
        int value = 0;
        auto [ptr, ec] = std::from_chars(p.data(), p.data() + p.size(), value);
        // The parse must use up the whole part: "12x" stops early and is refused, as is a number
        // too large for int.
        if (p.empty() || ec != std::errc() || ptr != p.data() + p.size()) {
            engine::Log::Warning("[GameRemoteConfig] casino_rate ignored: part {} is not a number", i);
            return std::nullopt;
        }
        if (value < 0 || value > 100000) {
            engine::Log::Warning("[GameRemoteConfig] casino_rate ignored: part {} ({}) is outside 0..100000", i, value);
            return std::nullopt;
        }
        sum += value;
        rates.push_back(value);
    }
    // Eight parts of 12500 add up to 100000 and pass; changing one of them to 12501 refuses the
    // whole list.
    if (sum != 100000) {
        engine::Log::Warning("[GameRemoteConfig] casino_rate ignored: the parts sum to {} instead of 100000", sum);
        return std::nullopt;
    }
    return rates;
}

void GameRemoteConfig::UpdateGameParams() {
    auto sdk = engine::sdk::Sdk::Hosted();
    PreBattleAdsFeature = sdk->GetBool(PREBATTLE_ADS);
    MaxTrialPerDay = sdk->GetLong(MAX_TRIAL_PER_DAY);
    ShowCharacterInMainMenu = sdk->GetBool(SHOW_CHARACTER_IN_MAINMENU);
    MinVersion = sdk->GetLong(MIN_VERSION);

    std::string casino = sdk->GetString(CASINO_RATE);
    if (!casino.empty()) {
        // A malformed text applies nothing, so the chances already in use stay.
        if (auto rates = ParseCasinoRate(casino)) {
            GamePorts::I().ApplyCasinoRates(*rates);
        }
    }
    if (Corvid::Utility::GetVersionNumber() < MinVersion) StartRoutine(CRNewVersionPopup());
}

engine::Routine GameRemoteConfig::CRNewVersionPopup() {
    while (!gSession.HasVisitMainMenu) co_await engine::NextFrame();
    co_await engine::WaitForSeconds(1.0f);
    Corvid::CanvasManager::Push(GlobalInfo::UIPopupMessage, MessagePopupParams::Ok(
            "New Version", "There is newer version on the app store. You should update to get the newest features!"));
}

}  // namespace obol
