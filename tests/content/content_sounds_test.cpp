// Every sound the fighter data or the screens name is a committed clip.
#include <gtest/gtest.h>

#include <set>

#include "engine/resources/Resources.h"
#include "fighters/data/CharacterInfo.h"
#include "game/config/ConfigFighter.h"
#include "game/config/GameConfig.h"
#include "tests/support/Harness.h"

using namespace obol;
using engine::Resources;

namespace {

// Takes the path without its extension. A clip must be readable, longer than 100 bytes and start
// with "OggS", the marker that opens an Ogg page, so an empty file or another format under the
// same name fails. The audio itself is not decoded.
bool IsOggClip(const std::string& path) {
    auto text = Resources::ReadText(path + ".ogg", false);
    return text && text->size() > 100 && text->compare(0, 4, "OggS") == 0;
}

TEST(ContentSounds, EveryFighterSoundEntryHasItsClip) {
    testsupport::Harness h;
    auto fighters = Resources::Load<ConfigFighter>("DataTable/ConfigFighter");
    ASSERT_TRUE(fighters);
    // Levels may share clips, so the set has each file read once.
    std::set<std::string> clips;
    for (const auto& r : fighters->records)
        for (const auto& level : r.GetLevelData()) {
            auto info = Resources::Load<CharacterInfo>(GameConfig::FighterConfigPath(level));
            ASSERT_TRUE(info) << level;
            for (const auto& s : info->soundData) clips.insert(s.clip);
        }
    // Counts different clip names over all fighters together, not per level.
    EXPECT_GE(clips.size(), 22u);
    for (const auto& c : clips) EXPECT_TRUE(IsOggClip(c)) << c;
}

TEST(ContentSounds, InterfaceSoundsVoiceLinesAndMusicExist) {
    // This list is kept by hand: a new interface sound, voice line or track is checked only once
    // its path is added here.
    testsupport::Harness h;
    // One clip per interface sound (MenuSoundIndex BACK .. LONG_BEEP), the announcer, the music.
    for (const char* c : {"Sounds/Menu/back", "Sounds/Menu/fight", "Sounds/Menu/ready", "Sounds/Menu/ko",
                          "Sounds/Menu/click", "Sounds/Menu/choose", "Sounds/Menu/beep", "Sounds/Menu/long_beep",
                          "Sounds/Voice/fight", "Sounds/Voice/ko", "Sounds/Voice/you_win", "Sounds/Voice/you_lose",
                          "Sounds/Music/menu", "Sounds/Music/battle"})
        EXPECT_TRUE(IsOggClip(c)) << c;
}

}  // namespace
