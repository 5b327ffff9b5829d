#pragma once
// Interface sounds. BACK: back, close and cancel buttons; CLICK: forward actions (confirm,
// claim, fight, buy with in-game currency, use a booster); CHOOSE: picking a fighter, a mode or
// a difficulty; FIGHT: the fight starts; KO: the knock-out banner. READY, BEEP and LONG_BEEP may
// be provided by the data; no code plays them.
#include <utility>

#include <nlohmann/json.hpp>

namespace obol {

enum class MenuSoundIndex : int {
    None = -1,
    BACK = 0,
    FIGHT = 1,
    READY = 2,
    KO = 3,
    CLICK = 4,
    CHOOSE = 5,
    BEEP = 6,
    LONG_BEEP = 7,
};

inline constexpr std::pair<MenuSoundIndex, const char*> MenuSoundIndexNames[] = {
    {MenuSoundIndex::None, "None"},   {MenuSoundIndex::BACK, "BACK"},     {MenuSoundIndex::FIGHT, "FIGHT"},
    {MenuSoundIndex::READY, "READY"}, {MenuSoundIndex::KO, "KO"},         {MenuSoundIndex::CLICK, "CLICK"},
    {MenuSoundIndex::CHOOSE, "CHOOSE"}, {MenuSoundIndex::BEEP, "BEEP"}, {MenuSoundIndex::LONG_BEEP, "LONG_BEEP"},
};

/// Written by name; read from a name or a number. An unknown one throws (the reader logs it).
void to_json(nlohmann::json& j, MenuSoundIndex v);
void from_json(const nlohmann::json& j, MenuSoundIndex& v);

}  // namespace obol
