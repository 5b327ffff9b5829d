#pragma once
// RewardData: one reward as config assets and the save file hold it, JSON {"_Type": int,
// "_Amount": int}.
#include <nlohmann/json.hpp>

#include "game/config/GameEnums.h"

namespace obol {

class RewardData {
public:
    RewardType _Type = RewardType::OBOL;
    int _Amount = 0;

    RewardData() = default;
    RewardData(RewardType type, int amount) : _Type(type), _Amount(amount) {}

    /// Both read and write the one stored amount.
    int CurrentAmount() const { return _Amount; }
    void SetCurrentAmount(int v) { _Amount = v; }
    int OriginAmount() const { return _Amount; }
    void SetOriginAmount(int v) { _Amount = v; }

    RewardData DuplicateData() const { return RewardData(_Type, _Amount); }

    bool operator==(const RewardData& o) const { return _Type == o._Type && _Amount == o._Amount; }
};

/// Unknown type values read from data become OBOL with a log line, so a bad row never grants a
/// reward kind the code cannot hand out.
void to_json(nlohmann::json& j, const RewardData& r);
void from_json(const nlohmann::json& j, RewardData& r);
void to_json(nlohmann::ordered_json& j, const RewardData& r);
void from_json(const nlohmann::ordered_json& j, RewardData& r);

}  // namespace obol
