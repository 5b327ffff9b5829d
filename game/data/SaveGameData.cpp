/*
 * Converts the player record to and from the JSON object kept in the save file. ToJson writes the
 * fields in a fixed order, while ParseSaveGameData looks them up by name through a small Reader,
 * starting from a default-built record and overwriting what it can read. Damage is handled per
 * field: a bad value is logged and replaced while the rest survives, and just text that is not a
 * JSON object gives up the whole record. IsIntactSaveGameData goes by member names, so its list,
 * the writer and the parser have to change together when a field is added.
 */
#include "game/data/SaveGameData.h"

#include <limits>

#include "engine/core/Log.h"
#include "framework/save/SaveRecordJson.h"

namespace obol {

namespace {

using json = nlohmann::json;
using ojson = nlohmann::ordered_json;
using Corvid::SaveRecordJson;

template <typename T>
ojson OptionalToJson(const std::optional<T>& v) {
    // Parentheses matter here: with braces, nlohmann::json may take the value as an initializer
    // list and wrap the vector in a further array. Both branches are spelled as ojson so that the
    // conditional has one type.
    return v ? ojson(*v) : ojson(nullptr);
}

// Logs a short excerpt instead of the full value, so a large damaged array cannot flood the log.
// The caller does the replacing; `asRead` just names the result for the message.
void Bad(const char* field, const json& value, const char* asRead) {
    engine::Log::Error("[GameData] stored {} is invalid ({}); read as {}", field,
                       SaveRecordJson::Excerpt(value), asRead);
}

// Each reader leaves `out` unchanged when the field is absent or null.
class Reader {
public:
    explicit Reader(const json& j) : mJ(j) {}

    // Folds "missing" and "null" into one nullptr answer, which is what lets the null that ToJson
    // writes for an empty optional come back as an empty optional.
    const json* Field(const char* name) const {
        auto it = mJ.find(name);
        if (it == mJ.end() || it->is_null()) return nullptr;
        return &*it;
    }

    // An integer in [lo, hi]; anything else becomes `def` with a log line.
    void Int(const char* name, int& out, long long lo, long long hi, int def) const {
        const json* v = Field(name);
        if (!v) return;
        // The range is checked on the wide value before the cast to int, so a stored 3000000000 is
        // rejected here rather than wrapped into a negative number.
        if (auto x = SaveRecordJson::IntegerIn(*v, lo, hi)) {
            out = static_cast<int>(*x);
            return;
        }
        // The temporary string lives until the end of this full expression, so the pointer stays
        // valid for the whole call to Bad.
        Bad(name, *v, std::to_string(def).c_str());
        out = def;
    }
    // For balances and tallies that cannot be negative: a stored -5 is logged and becomes 0, while
    // 0 and the largest int are both accepted.
    void Count(const char* name, int& out) const { Int(name, out, 0, std::numeric_limits<int>::max(), 0); }
    // Accepts a JSON true or false and nothing else; a stored 1 or "true" counts as damage and
    // gives `def`.
    void Bool(const char* name, bool& out, bool def) const {
        const json* v = Field(name);
        if (!v) return;
        if (v->is_boolean()) {
            out = v->get<bool>();
            return;
        }
        Bad(name, *v, def ? "true" : "false");
        out = def;
    }
    void String(const char* name, std::optional<std::string>& out) const {
        const json* v = Field(name);
        if (!v) return;
        if (v->is_string()) {
            out = v->get<std::string>();
            return;
        }
        // An unreadable date-time is repaired by the load like an absent one.
        Bad(name, *v, "absent");
    }
    // An array of integers; elements outside [lo, hi] become elementDef with one log line for
    // the field. A non-array leaves the field absent (the load then fills its default).
    template <typename T>
    void IntArray(const char* name, std::optional<std::vector<T>>& out, long long lo, long long hi,
                  T elementDef) const {
        const json* v = Field(name);
        if (!v) return;
        if (!v->is_array()) {
            Bad(name, *v, "absent");
            return;
        }
        // Elements are gathered in a local vector and moved to `out` at the end. A bad element is
        // replaced in place rather than dropped, because these arrays are read by index: with
        // limits 0 to 3 and default 0, [3, 9, 1] becomes [3, 0, 1] and the last entry keeps its
        // position.
        std::vector<T> values;
        bool bad = false;
        for (auto& e : *v) {
            if (auto x = SaveRecordJson::IntegerIn(e, lo, hi)) {
                values.push_back(static_cast<T>(*x));
            } else {
                values.push_back(elementDef);
                bad = true;
            }
        }
        if (bad)
            engine::Log::Error("[GameData] stored {} has invalid elements ({}); they read as {}", name,
                               SaveRecordJson::Excerpt(*v), static_cast<long long>(elementDef));
        out = std::move(values);
    }

private:
    // Held by reference, so the parsed object has to outlive the Reader.
    const json& mJ;
};

}  // namespace

// ordered_json keeps members in insertion order, so the order of these assignments is the order in
// the file. Empty optionals are written as null instead of being left out, which keeps the set of
// members the same for every record.
ojson ToJson(const SaveGameData& d) {
    ojson j = ojson::object();
    j["SAVE_VERSION"] = d.SAVE_VERSION;
    j["SoftCurrency"] = d.SoftCurrency;
    j["HardCurrency"] = d.HardCurrency;
    j["WinRecord"] = d.WinRecord;
    j["LostRecord"] = d.LostRecord;
    j["BoosterNum"] = OptionalToJson(d.BoosterNum);
    // Created as an array up front; a default-built ojson is null, so an empty list would
    // otherwise be stored as null instead of [].
    ojson progress = ojson::array();
    for (auto& c : d.CharacterProgress) progress.push_back(c);
    j["CharacterProgress"] = std::move(progress);
    j["FreeChests"] = OptionalToJson(d.FreeChests);
    j["NextFreeChestTime"] = OptionalToJson(d.NextFreeChestTime);
    j["MatchCount"] = d.MatchCount;
    // The pairs are split into two parallel arrays matched by index: (3, 2) and (7, 1) become
    // _keys [3, 7] and _values [2, 1]. Both are filled in the same loop, which keeps their lengths
    // equal.
    ojson keys = ojson::array(), values = ojson::array();
    for (auto& [id, count] : d.AdsUnlockProgress) {
        keys.push_back(id);
        values.push_back(count);
    }
    ojson ads = ojson::object();
    ads["_keys"] = std::move(keys);
    ads["_values"] = std::move(values);
    j["AdsUnlockProgress"] = std::move(ads);
    j["StoryModeProgress"] = d.StoryModeProgress;
    j["StoryModeCompleteRank"] = OptionalToJson(d.StoryModeCompleteRank);
    j["StoryModePlayTime"] = OptionalToJson(d.StoryModePlayTime);
    j["StoryBonusClaimed"] = d.StoryBonusClaimed;
    j["UnlockedFighter"] = d.UnlockedFighter;
    j["RateStatus"] = d.RateStatus;
    j["SoundStatus"] = d.SoundStatus;
    j["MusicStatus"] = d.MusicStatus;
    j["VibrationStatus"] = d.VibrationStatus;
    j["CurrentGameMode"] = static_cast<int>(d.CurrentGameMode);
    // Enum values are converted to int one by one, so the stored form is the plain number the
    // parser range-checks. An unset list stays distinct from an empty one: null against [].
    if (d.ModeDifficult) {
        ojson modes = ojson::array();
        for (auto m : *d.ModeDifficult) modes.push_back(static_cast<int>(m));
        j["ModeDifficult"] = std::move(modes);
    } else {
        j["ModeDifficult"] = nullptr;
    }
    j["LastSelectFighters"] = OptionalToJson(d.LastSelectFighters);
    j["IsDoneTutorial"] = d.IsDoneTutorial;
    j["TutorialStep"] = d.TutorialStep;
    j["SessionNumber"] = d.SessionNumber;
    j["NextFreeObolTime"] = OptionalToJson(d.NextFreeObolTime);
    j["NextFreeDiamondTime"] = OptionalToJson(d.NextFreeDiamondTime);
    j["AdsGiftClaimed"] = d.AdsGiftClaimed;
    j["NextCasinoTime"] = OptionalToJson(d.NextCasinoTime);
    j["CasinoSpinTime"] = d.CasinoSpinTime;
    j["LocalPushHeroClaimed"] = d.LocalPushHeroClaimed;
    return j;
}

// Looks at names alone, so a record with a damaged value can still pass here and have that value
// repaired by ParseSaveGameData. A member written by ToJson but missing from this list would make
// the game's own fresh records fail.
bool IsIntactSaveGameData(const json& record) {
    // Every version of the record carried its version number; anything else is damage.
    return SaveRecordJson::HasOnlyMembers(record,
                                          {"SAVE_VERSION",
                                           "SoftCurrency",
                                           "HardCurrency",
                                           "WinRecord",
                                           "LostRecord",
                                           "BoosterNum",
                                           "CharacterProgress",
                                           "FreeChests",
                                           "NextFreeChestTime",
                                           "MatchCount",
                                           "AdsUnlockProgress",
                                           "StoryModeProgress",
                                           "StoryModeCompleteRank",
                                           "StoryModePlayTime",
                                           "StoryBonusClaimed",
                                           "UnlockedFighter",
                                           "RateStatus",
                                           "SoundStatus",
                                           "MusicStatus",
                                           "VibrationStatus",
                                           "CurrentGameMode",
                                           "ModeDifficult",
                                           "LastSelectFighters",
                                           "IsDoneTutorial",
                                           "TutorialStep",
                                           "SessionNumber",
                                           "NextFreeObolTime",
                                           "NextFreeDiamondTime",
                                           "AdsGiftClaimed",
                                           "NextCasinoTime",
                                           "CasinoSpinTime",
                                           "LocalPushHeroClaimed"},
                                          {"SAVE_VERSION"});
}

std::optional<SaveGameData> ParseSaveGameData(const std::string& text) {
    std::string why;
    auto parsed = SaveRecordJson::ParseObject(text, &why);
    if (!parsed) {
        engine::Log::Error("[GameData] the stored record is not a JSON object ({}); starting from defaults",
                           why);
        return std::nullopt;
    }
    // `j` and the Reader both refer into `parsed`, which stays alive until the function returns.
    const json& j = *parsed;
    constexpr long long kIntMin = std::numeric_limits<int>::min(), kIntMax = std::numeric_limits<int>::max();
    SaveGameData d;
    Reader r(j);
    // The stored number is handed on as it is: a record holding 2 comes out with 2, and nothing
    // here converts older data. An absent or unreadable version reads as the current one.
    r.Int("SAVE_VERSION", d.SAVE_VERSION, kIntMin, kIntMax, SaveGameData::CURRENT_SAVE_VERSION);
    r.Count("SoftCurrency", d.SoftCurrency);
    r.Count("HardCurrency", d.HardCurrency);
    r.Count("WinRecord", d.WinRecord);
    r.Count("LostRecord", d.LostRecord);
    r.IntArray<int>("BoosterNum", d.BoosterNum, 0, kIntMax, 0);
    if (const json* v = r.Field("CharacterProgress")) {
        bool bad = !v->is_array();
        if (v->is_array())
            for (auto& e : *v) {
                // A new object per element, so nothing read from one entry can carry over into the
                // next. An entry that cannot be read is skipped and the others are kept in their
                // stored order.
                CharacterSaveInfo c;
                if (ReadCharacterSaveInfo(e, c))
                    d.CharacterProgress.push_back(c);
                else
                    bad = true;
            }
        if (bad)
            engine::Log::Error(
                "[GameData] stored CharacterProgress has unreadable entries ({}); they are left out",
                SaveRecordJson::Excerpt(*v));
    }
    r.IntArray<int>("FreeChests", d.FreeChests, kIntMin, kIntMax, 0);
    r.String("NextFreeChestTime", d.NextFreeChestTime);
    r.Count("MatchCount", d.MatchCount);
    if (const json* v = r.Field("AdsUnlockProgress")) {
        // Both arrays must be present, as one without the other cannot be paired. If either is
        // missing or is not an array, the progress stays empty.
        const json* keys = v->is_object() && v->contains("_keys") ? &(*v)["_keys"] : nullptr;
        const json* values = v->is_object() && v->contains("_values") ? &(*v)["_values"] : nullptr;
        bool bad = !keys || !values || !keys->is_array() || !values->is_array();
        if (!bad) {
            // Stops at the shorter array, so an index is valid in both. A pair with an unreadable
            // half is skipped whole, which keeps the later keys matched with their own counts.
            for (size_t i = 0; i < keys->size() && i < values->size(); ++i) {
                auto k = SaveRecordJson::IntegerIn((*keys)[i], kIntMin, kIntMax);
                auto c = SaveRecordJson::IntegerIn((*values)[i], 0, kIntMax);
                if (!k || !c) {
                    bad = true;
                    continue;
                }
                const int id = static_cast<int>(*k);
                const int count = static_cast<int>(*c);
                // Keeps ids unique when a record repeats one: the last count wins but the first
                // position stays. Keys [3, 7, 3] with values [1, 2, 5] give (3, 5), (7, 2).
                bool found = false;
                for (auto& p : d.AdsUnlockProgress)
                    if (p.first == id) {
                        p.second = count;
                        found = true;
                    }
                if (!found) d.AdsUnlockProgress.emplace_back(id, count);
            }
        }
        if (bad)
            engine::Log::Error(
                "[GameData] stored AdsUnlockProgress has unreadable entries ({}); they are left out",
                SaveRecordJson::Excerpt(*v));
    }
    r.Count("StoryModeProgress", d.StoryModeProgress);
    r.IntArray<uint8_t>("StoryModeCompleteRank", d.StoryModeCompleteRank, 0, 3, 0);
    // The upper limit is that of the 16-bit element type, so a stored 40000 reads as 0 instead of
    // being narrowed to a negative number.
    r.IntArray<int16_t>("StoryModePlayTime", d.StoryModePlayTime, 0, std::numeric_limits<int16_t>::max(), 0);
    r.Int("StoryBonusClaimed", d.StoryBonusClaimed, kIntMin, kIntMax, 0);
    {
        // The record holds this list as a plain vector while IntArray fills an optional, hence the
        // detour. Absent or not an array leaves the list empty.
        std::optional<std::vector<int>> unlocked;
        r.IntArray<int>("UnlockedFighter", unlocked, kIntMin, kIntMax, 0);
        if (unlocked) d.UnlockedFighter = std::move(*unlocked);
    }
    // The fallbacks passed here repeat the initializers in SaveGameData, so a damaged switch ends
    // up the same as a missing one. Change both together.
    r.Bool("RateStatus", d.RateStatus, false);
    r.Bool("SoundStatus", d.SoundStatus, true);
    r.Bool("MusicStatus", d.MusicStatus, true);
    r.Bool("VibrationStatus", d.VibrationStatus, true);
    {
        // Read as an int and cast after the range check, so the enum cannot hold a value outside
        // its list: a stored 7 becomes STORY. The starting value covers an absent field.
        int mode = static_cast<int>(GameMode::STORY);
        r.Int("CurrentGameMode", mode, 0, kGameModeCount - 1, static_cast<int>(GameMode::STORY));
        d.CurrentGameMode = static_cast<GameMode>(mode);
    }
    {
        // Elements pass the range check as ints first: [0, 2, 3] becomes EASY, HARD, EASY, since 3
        // is NUM and not a real difficulty.
        std::optional<std::vector<int>> modes;
        r.IntArray<int>("ModeDifficult", modes, 0, kGameDifficultCount - 1, 0);
        if (modes) {
            d.ModeDifficult.emplace();
            for (int m : *modes) d.ModeDifficult->push_back(static_cast<GameDifficult>(m));
        }
    }
    // The element default is -1 rather than 0, so an unreadable id means "none yet" instead of
    // pointing at fighter 0.
    r.IntArray<int>("LastSelectFighters", d.LastSelectFighters, kIntMin, kIntMax, -1);
    r.Bool("IsDoneTutorial", d.IsDoneTutorial, false);
    r.Int("TutorialStep", d.TutorialStep, kIntMin, kIntMax, 0);
    r.Count("SessionNumber", d.SessionNumber);
    r.String("NextFreeObolTime", d.NextFreeObolTime);
    r.String("NextFreeDiamondTime", d.NextFreeDiamondTime);
    r.Count("AdsGiftClaimed", d.AdsGiftClaimed);
    r.String("NextCasinoTime", d.NextCasinoTime);
    r.Count("CasinoSpinTime", d.CasinoSpinTime);
    r.Bool("LocalPushHeroClaimed", d.LocalPushHeroClaimed, false);
    return d;
}

}  // namespace obol
