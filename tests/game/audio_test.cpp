/*
 * Tests the three sound players of the game, for menus, fighters and background music, against a
 * device that records playback in place of making sound. Each test acts on a component, steps
 * frames where the work is spread over time, then reads the device's history of started plays or
 * its current voices. The difference matters: history shows what was started and how often, voices
 * show what is still sounding and at what volume, pitch and pause state. The sound and music
 * switches live in the shared GameData, and the players read them at different moments, which
 * several tests pin down.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioDevice.h"
#include "engine/core/GameObject.h"
#include "game/audio/AudioHandle.h"
#include "game/audio/AudioManager.h"
#include "game/audio/BGMusic.h"
#include "game/config/GlobalInfo.h"
#include "game/data/GameData.h"
#include "tests/support/Harness.h"

using namespace obol;

namespace {

// Builds a clip in memory. Its name is what the device reports back, so the tests identify sounds
// by it.
std::shared_ptr<const engine::AudioClip> Clip(const std::string& name) {
    return std::make_shared<engine::AudioClip>(name, std::string(), 30.0f, 44100, 2);
}

SoundData Entry(SoundIndex index, const std::string& clip, float volume = 0.7f, bool loop = false) {
    SoundData s;
    s.soundIndex = index;
    s.clip = clip;
    s.volume = volume;
    s.isLoop = loop;
    return s;
}

// Common base that installs the recording device. GlobalInfo has to be placed before the player
// data is set, because setting the data reads from it.
struct AudioTest : ::testing::Test {
    testsupport::Harness h;
    engine::NullAudioDevice device;
    GameData& gd = GameData::I();

    void SetUp() override {
        engine::AudioDevice::SetCurrent(&device);
        testsupport::Place<GlobalInfo>("GlobalInfo");  // the story the player data reads
        gd.SetData("");
    }
    // The device is a member and is destroyed after TearDown, so the global pointer is cleared
    // first; otherwise it would be left pointing at a dead object.
    void TearDown() override { engine::AudioDevice::SetCurrent(nullptr); }

    // Gives null when no voice is playing the clip. Tests ask again after stepping frames and do
    // not hold on to an old pointer, since the device may have dropped or replaced the voice by
    // then.
    const engine::NullAudioDevice::Voice* Voice(const std::string& clip) const { return device.FindVoice(clip); }
};

// ---- interface sounds ----

struct MenuSoundTest : AudioTest {
    AudioManager* manager = nullptr;
    void SetUp() override {
        AudioTest::SetUp();
        auto* go = engine::GameObject::Create("AudioManager");
        manager = go->AddComponent<AudioManager>();
        manager->sounds.resize(3);
        manager->sounds[0].soundIndex = MenuSoundIndex::CLICK;
        manager->sounds[0].clip = Clip("Sounds/Menu/click");
        manager->sounds[0].volume = 0.5f;
        manager->sounds[1].soundIndex = MenuSoundIndex::BACK;
        manager->sounds[1].clip = Clip("Sounds/Menu/back");
        manager->sounds[2].soundIndex = MenuSoundIndex::CLICK;  // a second entry of the same index
        manager->sounds[2].clip = Clip("Sounds/Menu/choose");
        // The sources are created in the first frame, not when the component is added, so the list
        // has to be filled before this step.
        h.Step();
    }
};

// Children are named by list position, so entries that share a sound index still get separate
// objects.
TEST_F(MenuSoundTest, EachEntryGetsItsOwnSourceOnAChild) {
    for (int i = 0; i < 3; ++i) {
        auto* child = manager->transform()->Find("sound_" + std::to_string(i));
        ASSERT_NE(child, nullptr) << i;
    }
    EXPECT_TRUE(manager->sounds[1].source);
    EXPECT_EQ(manager->sounds[1].source->clip, manager->sounds[1].clip);
}

// Of the two CLICK entries the one at position 0 plays, with its own volume of 0.5, and "choose"
// is never reached. The pitch comes from the call, not from the entry.
TEST_F(MenuSoundTest, PlaysTheFirstMatchingEntryWithItsVolumeAndTheGivenPitch) {
    manager->PlaySound(MenuSoundIndex::CLICK, 1.5f);
    ASSERT_EQ(device.history().size(), 1u);
    EXPECT_EQ(device.history()[0].clip, "Sounds/Menu/click");
    EXPECT_FLOAT_EQ(device.history()[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(device.history()[0].pitch, 1.5f);
    EXPECT_FALSE(device.history()[0].loop);
    EXPECT_EQ(device.PlayCount("Sounds/Menu/choose"), 0);
    // Playing again starts from the beginning on the same source.
    manager->PlaySound(MenuSoundIndex::CLICK);
    EXPECT_EQ(device.PlayCount("Sounds/Menu/click"), 2);
}

// The setting is checked at the moment of each play, so the same manager falls silent and comes
// back without being rebuilt. Fighter sounds behave differently.
TEST_F(MenuSoundTest, NothingWithoutAnEntryOrWithSoundOff) {
    manager->PlaySound(MenuSoundIndex::KO);
    EXPECT_TRUE(device.history().empty());
    gd.SetSoundStatus(false);
    manager->PlaySound(MenuSoundIndex::BACK);
    EXPECT_TRUE(device.history().empty());
    gd.SetSoundStatus(true);  // read on every call
    manager->PlaySound(MenuSoundIndex::BACK);
    EXPECT_EQ(device.PlayCount("Sounds/Menu/back"), 1);
}

// ---- fighter sounds ----

struct FighterSoundTest : AudioTest {
    // Creates a fighter and builds its sources at once through InitAudio; no frame is needed. The
    // object's name becomes the prefix of its source objects, as in "Hero_sound_0".
    AudioHandle* MakeFighter(const std::string& name, const std::vector<SoundData>& list) {
        auto* go = engine::GameObject::Create(name);
        auto* handle = go->AddComponent<AudioHandle>();
        handle->InitAudio(list);
        return handle;
    }
};

// Two entries share HIT_1, and the volume of 0.9 confirms that the first was used. The history
// ends at 2 because DASH has no entry and is ignored.
TEST_F(FighterSoundTest, BuildsOneSourceObjectPerEntryAndPlaysTheFirstMatch) {
    auto* hero = MakeFighter("Hero", {Entry(SoundIndex::HIT_1, "Sounds/Fighter/hit_1", 0.9f),
                                      Entry(SoundIndex::HIT_1, "Sounds/Fighter/hit_2"),
                                      Entry(SoundIndex::KI_CHARGE_LOOP, "Sounds/Fighter/ki_charge_loop", 0.7f, true)});
    EXPECT_NE(engine::GameObject::Find("Hero_sound_0"), nullptr);
    EXPECT_NE(engine::GameObject::Find("Hero_sound_2"), nullptr);
    hero->PlaySound(SoundIndex::HIT_1);
    ASSERT_EQ(device.history().size(), 1u);
    EXPECT_EQ(device.history()[0].clip, "Sounds/Fighter/hit_1");
    EXPECT_FLOAT_EQ(device.history()[0].volume, 0.9f);
    hero->PlaySound(SoundIndex::KI_CHARGE_LOOP);
    EXPECT_TRUE(device.history().back().loop);
    hero->PlaySound(SoundIndex::DASH);  // no entry
    EXPECT_EQ(device.history().size(), 2u);
}

// Unlike the menu sounds, a fighter reads the setting once. "Quiet" is made with sound off and
// never builds its sources, while "Loud" is made with sound on and still plays after it is
// switched off. A change of the setting therefore reaches only fighters created later.
TEST_F(FighterSoundTest, MuteStateIsFixedWhenTheFighterIsCreated) {
    gd.SetSoundStatus(false);
    auto* quiet = MakeFighter("Quiet", {Entry(SoundIndex::HIT_1, "Sounds/Fighter/hit_1")});
    gd.SetSoundStatus(true);
    auto* loud = MakeFighter("Loud", {Entry(SoundIndex::HIT_1, "Sounds/Fighter/hit_1")});
    gd.SetSoundStatus(false);
    EXPECT_TRUE(quiet->isMute);
    EXPECT_TRUE(quiet->sounds.empty());
    EXPECT_EQ(engine::GameObject::Find("Quiet_sound_0"), nullptr);
    quiet->PlaySound(SoundIndex::HIT_1);
    EXPECT_TRUE(device.history().empty());
    loud->PlaySound(SoundIndex::HIT_1);  // switching sound off does not silence it
    EXPECT_EQ(device.history().size(), 1u);
}

// A new level's list is laid over the existing sources by position. Slot 0 changes from HIT_1 to
// TRANSFORM, slot 1 keeps DASH with another clip, and the third entry has no slot and is dropped,
// so the set stays at the size InitAudio gave it.
TEST_F(FighterSoundTest, NextLevelReplacesEntriesByPosition) {
    auto* hero = MakeFighter("Hero", {Entry(SoundIndex::HIT_1, "Sounds/Fighter/hit_1"),
                                      Entry(SoundIndex::DASH, "Sounds/Fighter/dash")});
    hero->LoadAudio({Entry(SoundIndex::TRANSFORM, "Sounds/Fighter/transform"),
                     Entry(SoundIndex::DASH, "Sounds/Fighter/teleport"),
                     Entry(SoundIndex::JUMP, "Sounds/Fighter/hit_3")});  // beyond the set: left out
    ASSERT_EQ(hero->sounds.size(), 2u);
    hero->PlaySound(SoundIndex::TRANSFORM);
    EXPECT_EQ(device.history().back().clip, "Sounds/Fighter/transform");
    hero->PlaySound(SoundIndex::HIT_1);  // no longer in the set
    hero->PlaySound(SoundIndex::JUMP);
    // Neither HIT_1, which was replaced, nor JUMP, which was dropped, started anything, so the
    // TRANSFORM play is still the only one.
    EXPECT_EQ(device.history().size(), 1u);
    hero->PlaySound(SoundIndex::DASH);
    EXPECT_EQ(device.history().back().clip, "Sounds/Fighter/teleport");
}

// The fade from 0.8 takes 0.4 s. After 9 frames, half the time, the volume should be near 0.4, and
// the bounds of 0.2 and 0.6 leave room for the exact curve. After 19 frames, about 0.42 s, the
// voice is gone.
TEST_F(FighterSoundTest, SmoothStopFadesOutThenTheNextPlayRestoresTheVolume) {
    auto* hero = MakeFighter("Hero", {Entry(SoundIndex::KI_CHARGE_LOOP, "Sounds/Fighter/ki_charge_loop", 0.8f, true)});
    h.Step();
    hero->PlaySound(SoundIndex::KI_CHARGE_LOOP);
    hero->StopSoundSmooth(SoundIndex::KI_CHARGE_LOOP);
    h.Step(9);  // 0.2 s
    const auto* v = Voice("Sounds/Fighter/ki_charge_loop");
    ASSERT_NE(v, nullptr);
    EXPECT_GT(v->volume, 0.2f);
    EXPECT_LT(v->volume, 0.6f);
    h.Step(10);  // past 0.4 s
    EXPECT_EQ(Voice("Sounds/Fighter/ki_charge_loop"), nullptr);
    // The fade changed the source's volume, so a play has to set it back to the entry's 0.8 or the
    // sound would return silent.
    hero->PlaySound(SoundIndex::KI_CHARGE_LOOP);
    ASSERT_NE(Voice("Sounds/Fighter/ki_charge_loop"), nullptr);
    EXPECT_FLOAT_EQ(Voice("Sounds/Fighter/ki_charge_loop")->volume, 0.8f);
    // A play during a fade stops the fade.
    hero->StopSoundSmooth(SoundIndex::KI_CHARGE_LOOP);
    h.Step(3);
    hero->PlaySound(SoundIndex::KI_CHARGE_LOOP);
    // 30 frames are about 0.67 s, longer than a whole fade, so a fade that was still running would
    // have stopped the new play by now.
    h.Step(30);
    ASSERT_NE(Voice("Sounds/Fighter/ki_charge_loop"), nullptr);
    EXPECT_FLOAT_EQ(Voice("Sounds/Fighter/ki_charge_loop")->volume, 0.8f);
}

// ---- music ----

struct MusicTest : AudioTest {
    BGMusic* music = nullptr;
    engine::GameObject* hud = nullptr;
    void SetUp() override {
        AudioTest::SetUp();
        auto* go = engine::GameObject::Create("BGMusic");
        music = go->AddComponent<BGMusic>();
        music->menuMusic = Clip("Sounds/Music/menu");
        music->battleMusic = Clip("Sounds/Music/battle");
        hud = engine::GameObject::Create("BattleMenu");
        hud->SetActive(false);
        h.Step();
    }
};

TEST_F(MusicTest, MenuMusicStartsOnceAndBecomesTheInstance) {
    EXPECT_EQ(BGMusic::I(), music);
    // The player keeps checking what should be playing; a count of 1 after these frames shows that
    // it does not start the clip again each time.
    h.Step(5);
    EXPECT_EQ(device.PlayCount("Sounds/Music/menu"), 1);
    EXPECT_TRUE(device.IsPlaying("Sounds/Music/menu"));
    EXPECT_TRUE(music->isPlayingMenuMusic);
    // A second player does not take over.
    auto* second = engine::GameObject::Create("BGMusic2")->AddComponent<BGMusic>();
    h.Step();
    EXPECT_EQ(BGMusic::I(), music);
    (void)second;
}

// Switching music off sets the volume to 0 and leaves the voice running, so the track goes on from
// where it has got to. The same voice id and a play count of 1 rule out a stop and restart, which
// a volume check alone would miss.
TEST_F(MusicTest, MusicOffMutesInPlaceAndOnResumesWithoutRestart) {
    h.Step(20);
    const auto* v = Voice("Sounds/Music/menu");
    ASSERT_NE(v, nullptr);
    // Copied out because the voice behind the pointer may not survive the following steps.
    const int voiceId = v->id;
    gd.SetMusicStatus(false);
    h.Step();
    ASSERT_NE(Voice("Sounds/Music/menu"), nullptr);
    EXPECT_EQ(Voice("Sounds/Music/menu")->volume, 0.0f);
    gd.SetMusicStatus(true);
    h.Step();
    ASSERT_NE(Voice("Sounds/Music/menu"), nullptr);
    EXPECT_EQ(Voice("Sounds/Music/menu")->id, voiceId);
    EXPECT_GT(Voice("Sounds/Music/menu")->volume, 0.0f);
    EXPECT_EQ(device.PlayCount("Sounds/Music/menu"), 1);
}

// The HUD's active state alone selects the track. Each change starts the new clip once, even
// though several frames pass in each state.
TEST_F(MusicTest, BattleHudSwitchesTheClipOnceEachWay) {
    music->battle = hud;
    hud->SetActive(true);
    h.Step(5);
    EXPECT_EQ(device.PlayCount("Sounds/Music/battle"), 1);
    EXPECT_TRUE(device.IsPlaying("Sounds/Music/battle"));
    EXPECT_FALSE(device.IsPlaying("Sounds/Music/menu"));
    music->audioSource->SetPitch(1.25f);  // the double-damage phase
    h.Step(5);
    // A pitch set from outside must survive the frames of a battle; the player may not write its
    // own value every frame.
    EXPECT_FLOAT_EQ(Voice("Sounds/Music/battle")->pitch, 1.25f);
    hud->SetActive(false);
    h.Step(5);
    // The first menu play came from the fixture, the second from leaving the battle. It starts at
    // pitch 1, so the faster battle pitch does not carry over.
    EXPECT_EQ(device.PlayCount("Sounds/Music/menu"), 2);
    EXPECT_FLOAT_EQ(device.history().back().pitch, 1.0f);
    EXPECT_TRUE(device.IsPlaying("Sounds/Music/menu"));
    EXPECT_EQ(device.PlayCount("Sounds/Music/battle"), 1);
}

// Three voices are active, the menu track and one loop for each fighter, and all three must pause
// and resume. Pausing with SoundIndex::None reaches the KI_CHARGE_LOOP entry although the index
// differs, so None addresses a fighter's sounds without naming one.
TEST_F(MusicTest, PausingABattlePausesMusicAndBothFightersSounds) {
    std::vector<AudioHandle*> fighters;
    for (const char* name : {"P1", "P2"}) {
        auto* handle = engine::GameObject::Create(name)->AddComponent<AudioHandle>();
        handle->InitAudio({Entry(SoundIndex::KI_CHARGE_LOOP, std::string("Sounds/Fighter/ki_charge_loop"), 0.7f, true)});
        handle->PlaySound(SoundIndex::KI_CHARGE_LOOP);
        fighters.push_back(handle);
    }
    h.Step(3);
    music->PauseMusic(true);
    for (auto* f : fighters) f->PauseSound(SoundIndex::None);
    int paused = 0;
    for (auto& v : device.voices()) paused += v.paused;
    EXPECT_EQ(paused, 3);
    music->PauseMusic(false);
    for (auto* f : fighters) f->ResumeSound(SoundIndex::None);
    for (auto& v : device.voices()) EXPECT_FALSE(v.paused) << v.clip;
    EXPECT_EQ(device.PlayCount("Sounds/Music/menu"), 1);  // continued, not restarted
    // One play for each of the two fighters: resuming continued the loops and did not start them
    // again.
    EXPECT_EQ(device.PlayCount("Sounds/Fighter/ki_charge_loop"), 2);
}

}  // namespace
