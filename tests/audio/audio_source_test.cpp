// AudioSource and Music on the recording null device.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/Music.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Template.h"
#include "engine/sdl/SdlAudioDevice.h"
#include "tests/support/Harness.h"

using namespace engine;

namespace {
// A mono 8 kHz 16-bit WAV of the given length.
std::shared_ptr<const AudioClip> Wav(const std::string& name, float seconds) {
    // Half a second gives 4000 samples and so 8000 data bytes, two for each sample.
    int samples = static_cast<int>(8000 * seconds);
    uint32_t data = samples * 2;
    std::string b = "RIFF";
    // RIFF numbers are little-endian, so they go in byte by byte, lowest first, whatever order the
    // machine uses.
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) b += static_cast<char>((v >> (8 * i)) & 0xFF); };
    auto u16 = [&](uint16_t v) { b += static_cast<char>(v & 0xFF); b += static_cast<char>(v >> 8); };
    // The RIFF size leaves out its own 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for the
    // data header make 36, plus the samples.
    u32(36 + data);
    b += "WAVEfmt ";
    u32(16);
    // PCM with one channel. The later fields must agree: 8000 samples of 2 bytes are 16000 bytes a
    // second.
    u16(1);
    u16(1);
    u32(8000);
    u32(16000);
    u16(2);
    u16(16);
    b += "data";
    u32(data);
    b.append(data, '\0');
    return AudioClip::FromBytes(name, b);
}

// The new object owns the source, so callers only borrow the pointer. The clip is set after the
// component is added and may be null; nothing sounds until the test calls Play.
AudioSource* MakeSource(std::shared_ptr<const AudioClip> clip) {
    auto* s = GameObject::Create("Sound")->AddComponent<AudioSource>();
    s->clip = std::move(clip);
    return s;
}
}  // namespace

TEST(AudioClipTest, LengthIsReadFromWavAndOggHeaders) {
    testsupport::Harness h;
    auto wav = Wav("beep", 0.5f);
    ASSERT_NE(wav, nullptr);
    EXPECT_NEAR(wav->length(), 0.5f, 1e-4f);
    EXPECT_EQ(wav->frequency(), 8000);
    // A shipped sound gets loose bounds, so it can be replaced without changing the test.
    auto ogg = Resources::Load<AudioClip>("Sounds/Menu/click");
    ASSERT_NE(ogg, nullptr);
    EXPECT_GT(ogg->length(), 0.01f);
    EXPECT_LT(ogg->length(), 5.0f);
    EXPECT_GT(ogg->frequency(), 0);
    // Bytes that are no known format give null and a log line naming the clip.
    EXPECT_EQ(AudioClip::FromBytes("junk", "not audio"), nullptr);
    EXPECT_TRUE(h.log().Contains("junk"));
    EXPECT_EQ(Resources::Load<AudioClip>("Sounds/none"), nullptr);
}

TEST(AudioSourceTest, PlayRecordsClipAndVolumeAndEndsAfterTheClip) {
    testsupport::Harness h;
    auto* s = MakeSource(Wav("hit", 0.2f));
    s->SetVolume(0.7f);
    s->Play();
    auto& dev = h.platform().audio();
    ASSERT_EQ(dev.history().size(), 1u);
    EXPECT_EQ(dev.history()[0].clip, "hit");
    EXPECT_FLOAT_EQ(dev.history()[0].volume, 0.7f);
    EXPECT_TRUE(s->isPlaying());
    // A frame is 1/45 s, so the 0.2 s clip runs out at about the ninth; checking after 5 and 10
    // stays clear of that edge.
    h.Step(5);  // 0.11 s
    EXPECT_TRUE(s->isPlaying());
    h.Step(5);  // 0.22 s
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FALSE(dev.IsPlaying("hit"));
}

TEST(AudioSourceTest, LoopingKeepsPlayingAndStopEndsIt) {
    testsupport::Harness h;
    auto* s = MakeSource(Wav("loop", 0.1f));
    s->loop = true;
    s->Play();
    // About 0.67 s, more than six passes of the clip, so a time below 0.1 shows that the position
    // wraps.
    h.Step(30);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_LT(s->time(), 0.1f);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(h.platform().audio().voices().size(), 0u);
}

TEST(AudioSourceTest, PauseKeepsThePlaceAndUnPauseGoesOn) {
    testsupport::Harness h;
    auto* s = MakeSource(Wav("music", 2.0f));
    s->Play();
    h.Step(9);
    float at = s->time();
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    // A whole second passes while paused; the 2 s clip still has room to go on afterwards.
    h.Step(45);
    EXPECT_FLOAT_EQ(s->time(), at);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    h.Step(9);
    EXPECT_GT(s->time(), at);
}

TEST(AudioSourceTest, MuteSilencesWithoutStoppingAndVolumeChangesAtOnce) {
    testsupport::Harness h;
    auto* s = MakeSource(Wav("bgm", 5.0f));
    s->SetVolume(0.8f);
    s->Play();
    auto& dev = h.platform().audio();
    s->SetMute(true);
    // Mute acts on the device's voice only, which stays alive at zero volume while the source
    // keeps its own value.
    EXPECT_FLOAT_EQ(dev.FindVoice("bgm")->volume, 0.0f);
    EXPECT_TRUE(s->isPlaying());
    s->SetVolume(0.3f);  // remembered while muted
    EXPECT_FLOAT_EQ(dev.FindVoice("bgm")->volume, 0.0f);
    s->SetMute(false);
    EXPECT_FLOAT_EQ(dev.FindVoice("bgm")->volume, 0.3f);
    s->SetVolume(3.0f);  // clamped
    EXPECT_FLOAT_EQ(s->volume(), 1.0f);
    s->SetPitch(1.25f);
    EXPECT_FLOAT_EQ(dev.FindVoice("bgm")->pitch, 1.25f);
}

TEST(AudioSourceTest, PlayRestartsAndOneShotsOverlap) {
    testsupport::Harness h;
    auto clip = Wav("click", 1.0f);
    auto* s = MakeSource(clip);
    s->Play();
    h.Step(10);
    // The second Play replaces the first voice: the three counted below are this one and the two
    // one-shots.
    s->Play();
    EXPECT_LT(s->time(), 0.01f);
    s->PlayOneShot(Wav("ko", 1.0f), 0.5f);
    s->PlayOneShot(Wav("ko", 1.0f), 0.5f);
    auto& dev = h.platform().audio();
    EXPECT_EQ(dev.voices().size(), 3u);
    EXPECT_EQ(dev.PlayCount("ko"), 2);
    EXPECT_FLOAT_EQ(dev.history().back().volume, 0.5f);
    // Stop ends the one-shots along with the source's main voice.
    s->Stop();
    EXPECT_EQ(dev.voices().size(), 0u);
}

TEST(AudioSourceTest, NoClipPlaysNothingAndDestroyingTheSourceStopsIt) {
    testsupport::Harness h;
    auto* silent = MakeSource(nullptr);
    silent->Play();
    EXPECT_FALSE(silent->isPlaying());
    auto* s = MakeSource(Wav("aura", 3.0f));
    // A looping clip can't end by itself, so the silence below must come from the destruction.
    s->loop = true;
    s->Play();
    GameObject::Destroy(s->gameObject());
    h.Step(1);
    EXPECT_FALSE(h.platform().audio().IsPlaying("aura"));
}

TEST(AudioSourceTest, TemplateFieldsAndPlayOnAwake) {
    testsupport::Harness h;
    json node = json::parse(R"([{ "name": "Menu", "components": [ { "type": "AudioSource",
        "clip": "Sounds/Menu/click", "volume": 0.4, "loop": true, "playOnAwake": true } ] }])");
    Template t("Test/AudioTemplate", node);
    // No Play call and no frame follow, so the sound must have started within Instantiate, with
    // the template's fields already applied.
    GameObject* go = Instantiate(t);
    ASSERT_NE(go, nullptr);
    auto* s = go->GetComponent<AudioSource>();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->loop);
    EXPECT_FLOAT_EQ(s->volume(), 0.4f);
    EXPECT_TRUE(s->isPlaying());
    auto& dev = h.platform().audio();
    ASSERT_EQ(dev.history().size(), 1u);
    EXPECT_EQ(dev.history()[0].clip, "Sounds/Menu/click");
    EXPECT_TRUE(dev.history()[0].loop);
}

TEST(SdlAudioDeviceTest, MixerVoicesPlayAndStop) {
    testsupport::Harness h;
    SdlAudioDevice dev;  // SDL_AUDIODRIVER=dummy under CTest
    if (!dev.ready()) GTEST_SKIP() << "no audio driver";
    auto clip = Resources::Load<AudioClip>("Sounds/Music/menu");
    ASSERT_NE(clip, nullptr);
    int v = dev.Play(*clip, 0.5f, 1.25f, true, true);
    ASSERT_GT(v, 0);
    EXPECT_TRUE(dev.IsAlive(v));
    dev.Pause(v);
    EXPECT_TRUE(dev.IsAlive(v));  // paused voices keep their place
    dev.Resume(v);
    // The position counts the seconds given to Update, unscaled by pitch: 0.1, not 0.125.
    dev.Update(0.1f);
    EXPECT_NEAR(dev.Position(v), 0.1f, 1e-5f);
    dev.Stop(v);
    EXPECT_FALSE(dev.IsAlive(v));
    EXPECT_EQ(dev.Play(*Wav("short", 0.01f), 1, 1, false, false) > 0, true);
}

TEST(MusicTest, OneTrackAtATime) {
    testsupport::Harness h;
    auto& dev = h.platform().audio();
    Music::Play(Wav("menu", 10.0f), true, 0.6f);
    EXPECT_TRUE(Music::isPlaying());
    // Starting a track ends the one before it, even a looping one.
    Music::Play(Wav("battle", 10.0f));
    EXPECT_FALSE(dev.IsPlaying("menu"));
    EXPECT_TRUE(dev.IsPlaying("battle"));
    EXPECT_TRUE(dev.FindVoice("battle")->music);
    Music::Pause();
    EXPECT_FALSE(Music::isPlaying());
    Music::Resume();
    EXPECT_TRUE(Music::isPlaying());
    Music::SetVolume(0.25f);
    EXPECT_FLOAT_EQ(dev.FindVoice("battle")->volume, 0.25f);
    // Unlike Pause, which lets Resume carry on, Stop also forgets the current track.
    Music::Stop();
    EXPECT_FALSE(Music::isPlaying());
    EXPECT_EQ(Music::current(), nullptr);
}
