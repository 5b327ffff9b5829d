#pragma once
// The real game booted headless on a fake ad network whose rewarded videos the test makes
// available and earns, with analytics recorded and menu sounds read back. Start-up is left to
// settle (first launch: policy popup and the first-play push) before each test.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/sdk/Sdk.h"
#include "engine/ui/Text.h"
#include "framework/Utility.h"
#include "framework/ui/CanvasManager.h"
#include "game/daily/DailyTaskManager.h"
#include "game/data/GameData.h"
#include "menus/MessagePopup.h"
#include "services/TrackingManager.h"
#include "tests/services/Fakes.h"
#include "tests/support/GameBoot.h"
#include "tests/support/RecordingAnalytic.h"

namespace menutest {

using testsupport::RecordingAnalytic;

struct MenuTest : ::testing::Test {
    testsupport::Harness h;
    std::shared_ptr<servicetest::FakeAdNetwork> ads = std::make_shared<servicetest::FakeAdNetwork>();
    std::vector<std::pair<std::string, obol::EventParams>> events;
    obol::GameData& gd = obol::GameData::I();

    void SetUp() override {
        engine::sdk::Sdk::SetAds(ads);
        ASSERT_TRUE(testsupport::BootGame(h));
        ASSERT_TRUE(
            h.StepUntil([] { return Corvid::CanvasManager::IsSpecificUIShown("MainMenu") != nullptr; }, 120));
        h.Step(3);
        ASSERT_TRUE(testsupport::StayOnTheMenus(h));
        Corvid::CanvasManager::PopAllLayer(Corvid::eUILayer::Popup);
        auto& tm = obol::TrackingManager::I();
        tm.Analytics.clear();
        tm.Analytics.push_back(std::make_unique<RecordingAnalytic>(&events));
        Sounds();
    }
    void TearDown() override {
        testsupport::ResetGameProcessState();
        obol::DailyTaskManager::SetClock({});
        engine::Engine::Reset();
        engine::sdk::Sdk::SetAds(nullptr);
    }

    /// Menu sounds started since the last call ("click", "back", ...).
    std::vector<std::string> Sounds() { return testsupport::TakeMenuSounds(); }
    static bool Shown(const std::string& id) {
        return Corvid::CanvasManager::IsSpecificUIShown(id) != nullptr;
    }
    static bool Visible(const engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
    template <typename T>
    static T* Push(const std::string& id, const Corvid::UIParams& p = {}) {
        auto* m = dynamic_cast<T*>(Corvid::CanvasManager::Push(id, p));
        EXPECT_NE(m, nullptr) << id;
        return m;
    }
    /// Closes every screen, so a test starts from an empty stack.
    static void ClearScreens() {
        for (int l = Corvid::kUILayerCount - 1; l >= 0; --l)
            Corvid::CanvasManager::PopAllLayer(static_cast<Corvid::eUILayer>(l));
    }
    /// Makes a rewarded video ready (or not).
    void VideoReady(bool ready) { ads->rewardedAvailable = ready; }
    /// Plays the video that was asked for to its end: earned or closed early.
    void FinishVideo(bool earned) {
        ads->Emit(&engine::sdk::AdNetworkListener::rewardedVideoOpened);
        h.Step(2);
        if (earned) ads->Emit(&engine::sdk::AdNetworkListener::rewardedVideoRewarded, std::string("p"));
        h.Step(1);
        ads->Emit(&engine::sdk::AdNetworkListener::rewardedVideoClosed);
        h.Step(2);
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (auto& e : events) n += e.first == name;
        return n;
    }
    /// The text of a parameter of the last event of that name ("" when none).
    std::string Param(const std::string& name, const std::string& key) const {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->first == name) {
                auto p = it->second.find(key);
                return p == it->second.end() ? "" : obol::AnalyticsValueText(p->second);
            }
        return "";
    }
    /// The "No Reward Ads" message is open.
    static bool NoRewardAdsShown() {
        for (auto* s : Corvid::CanvasManager::OpenedScreens(Corvid::eUILayer::Popup))
            if (auto* m = dynamic_cast<obol::MessagePopup*>(s))
                if (m->PopupTitleText && m->PopupTitleText->text == "No Reward Ads") return true;
        return false;
    }
};

}  // namespace menutest
