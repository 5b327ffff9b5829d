// Every template under assets/ builds and wakes without a template error, and every screen under
// UI/ opens on the real game's layer stack. A template error is any line the template reader or
// the resource loader logs (unknown component, field the component does not have, bad value,
// reference to a missing object or asset); pictures and fonts named by images and labels must be
// committed too, since nothing else notices a missing one before it draws blank.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/CanvasManager.h"
#include "game/config/ScreenIds.h"
#include "tests/support/GameBoot.h"

namespace fs = std::filesystem;
using namespace testsupport;
using engine::GameObject;
using engine::Resources;

namespace {

/// A template is one object node (name, components, children, template) or a scene
/// {"objects": [...]}; data assets (tables, fighter data, skeleton data) have none of these.
bool IsTemplate(const engine::json& j) {
    if (!j.is_object()) return false;
    if (j.contains("objects")) return j["objects"].is_array();
    return j.contains("components") || j.contains("children") || j.contains("template");
}

/// Every template under the asset root, as resource paths ("UI/Popup/MessagePopup"), sorted.
std::vector<std::string> TemplatePaths() {
    const fs::path root = fs::path(Harness::SourceDir()) / "assets";
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (!e.is_regular_file() || e.path().extension() != ".json") continue;
        std::string rel = fs::relative(e.path(), root).replace_extension().generic_string();
#if !OBOL_DEBUG_TOOLS
        // Without the development aids their screens' components do not exist.
        if (rel.rfind("UI/Debug/", 0) == 0) continue;
#endif
        auto j = Resources::LoadJson(rel);
        if (j && IsTemplate(*j)) out.push_back(rel);
    }
    std::sort(out.begin(), out.end());
    return out;
}

bool IsScreen(const std::string& path) {
    // Overlays (UI/Overlay/) are scene objects with canvases of their own, and the development
    // aids (UI/Debug/) have their own tests: neither is a layer screen of the game.
    return path.rfind(obol::ScreenIds::UIDefaultPath, 0) == 0 && path.rfind("UI/Overlay/", 0) != 0 &&
           path.rfind("UI/Debug/", 0) != 0;
}

/// The template reader's and resource loader's lines since the capture began.
std::vector<std::string> TemplateErrors(const LogCapture& log) {
    std::vector<std::string> out;
    for (const auto& line : log.Lines())
        if (line.find("[Template]") != std::string::npos || line.find("[Resources]") != std::string::npos ||
            line.find("[Sprite]") != std::string::npos)
            out.push_back(line);
    return out;
}

/// Images whose picture and labels whose font is not committed, as "template: object -> path".
void CollectMissingArt(GameObject* root, const std::string& tmpl, std::vector<std::string>& out) {
    for (auto* img : root->GetComponentsInChildren<engine::Image>(true))
        if (!img->sprite.empty() && !Resources::Exists(img->sprite + ".png"))
            out.push_back(tmpl + ": " + img->gameObject()->name() + " -> " + img->sprite);
    for (auto* text : root->GetComponentsInChildren<engine::Text>(true))
        if (!text->font.empty() && !Resources::Exists(text->font + ".ttf"))
            out.push_back(tmpl + ": " + text->gameObject()->name() + " -> " + text->font);
}

std::string Join(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += "\n  " + l;
    return s;
}

struct EveryTemplate : ::testing::Test {
    Harness h;
    void TearDown() override { ResetGameProcessState(); }
};

TEST_F(EveryTemplate, FindsTheTemplatesOfEveryKind) {
    const auto paths = TemplatePaths();
    for (const char* expected : {"Scenes/Menu", "Scenes/Battle", "UI/FlashScreen", "UI/MainMenu",
                                 "UI/Popup/MessagePopup", "Characters/PLAYER", "Characters/NPC"})
        EXPECT_NE(std::find(paths.begin(), paths.end(), expected), paths.end()) << expected;
    auto count = [&](const char* prefix) {
        return std::count_if(paths.begin(), paths.end(),
                             [&](const std::string& p) { return p.rfind(prefix, 0) == 0; });
    };
    EXPECT_GE(count("Map/"), 6);         // the stages
    EXPECT_GE(count("Skeletons/"), 40);  // the fighters' skeleton models
    // Data assets are not taken for templates.
    EXPECT_EQ(count("DataTable/"), 0);
    EXPECT_EQ(count("CharacterInfo/"), 0);
    EXPECT_EQ(std::find(paths.begin(), paths.end(), "Scenes/SceneList"), paths.end());
}

TEST_F(EveryTemplate, EveryTemplateBuildsAndWakesWithoutTemplateErrors) {
    std::vector<std::string> missingArt;
    int built = 0;
    for (const auto& path : TemplatePaths()) {
        if (IsScreen(path)) continue;  // screens open on the layer stack, below
        auto tmpl = Resources::Load<engine::Template>(path);
        ASSERT_TRUE(tmpl) << path;
        for (size_t i = 0; i < tmpl->rootCount(); ++i) {
            GameObject* go = tmpl->BuildRoot(i);
            if (!go) continue;  // logged by the reader
            go->Build(nullptr, nullptr);
            if (!engine::IsValid(go)) continue;
            CollectMissingArt(go, path, missingArt);
            GameObject::DestroyImmediate(go);
            ++built;
        }
    }
    h.Step();
    EXPECT_GT(built, 50);
    EXPECT_TRUE(engine::ComponentRegistry::RefusedNames().empty())
        << "component types registered under a name already taken:"
        << Join(engine::ComponentRegistry::RefusedNames());
    EXPECT_TRUE(TemplateErrors(h.log()).empty()) << Join(TemplateErrors(h.log()));
    EXPECT_TRUE(missingArt.empty()) << "pictures or fonts that are not committed:" << Join(missingArt);
}

TEST_F(EveryTemplate, EveryScreenOpensOnTheLayerStackWithoutTemplateErrors) {
    ASSERT_TRUE(BootGame(h));  // builds the menu scene, the splash and the main menu
    ASSERT_TRUE(h.StepUntil(
        [] { return Corvid::CanvasManager::IsSpecificUIShown(obol::ScreenIds::UIMenuMain) != nullptr; }, 60));
    std::vector<std::string> missingArt;
    int screens = 0;
    for (const auto& path : TemplatePaths()) {
        if (!IsScreen(path)) continue;
        const std::string id = path.substr(std::string(obol::ScreenIds::UIDefaultPath).size());
        Corvid::BaseUIMenu* screen = Corvid::CanvasManager::Push(id);
        ASSERT_NE(screen, nullptr) << id;
        h.Step(2);
        if (!engine::IsValid(screen)) continue;  // a screen may close itself (the splash does)
        CollectMissingArt(screen->gameObject(), path, missingArt);
        Corvid::CanvasManager::PopSelf(screen);
        ++screens;
    }
    EXPECT_GE(screens, 7);
    EXPECT_TRUE(TemplateErrors(h.log()).empty()) << Join(TemplateErrors(h.log()));
    EXPECT_TRUE(missingArt.empty()) << "pictures or fonts that are not committed:" << Join(missingArt);
}

}  // namespace
