// contact_sheet: renders every fighter level of the roster in one pose, with its name, into a
// single PNG, offscreen. A quick look at the whole cast after changing the rig or the roster.
//
//   SDL_VIDEODRIVER=offscreen build/debug/contact_sheet [--out sheet.png] [--animation idle_fly]
//                                                       [--time 0.3] [--columns 9] [--assets DIR]
//
// Each cell shows one level ("Name 2" for a fighter's second level) on its card colour. The
// fighters are drawn by the game's own skeleton renderer, at the game's fighter scale.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/sdl/SdlPlatform.h"
#include "fighters/data/CharacterInfo.h"
#include "game/config/ConfigFighter.h"
#include "game/config/GameConfig.h"
#include "game/config/GlobalInfo.h"

using namespace engine;

namespace {

struct Options {
    std::string out = "contact_sheet.png";
    std::string animation = "idle_fly";
    float time = 0.0f;
    int columns = 9;
    std::string assets;
};

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (a == "--out" && (v = next())) o.out = v;
        else if (a == "--animation" && (v = next())) o.animation = v;
        else if (a == "--time" && (v = next())) o.time = std::strtof(v, nullptr);
        else if (a == "--columns" && (v = next())) o.columns = std::max(1, std::atoi(v));
        else if (a == "--assets" && (v = next())) o.assets = v;
        else {
            std::fprintf(stderr,
                         "usage: contact_sheet [--out FILE] [--animation NAME] [--time SECONDS] [--columns N] "
                         "[--assets DIR]\n");
            return false;
        }
    }
    return true;
}

struct Cell {
    std::string label;
    std::string skeleton;  // the level's skeleton template
    Color card;
};

// World units of one cell: a fighter is about 52 units tall at the game's scale, its battle
// skeleton's feet 18.5 units below the skeleton object (the fighter's holder drop of 9 below
// a body 55 tall).
constexpr float kCellW = 80.0f, kCellH = 100.0f;
constexpr int kPixelsPerUnit = 2;
constexpr float kFeetDrop = 18.5f, kFeetAboveCell = 22.5f, kLabelAboveCell = 10.0f;

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    if (!Parse(argc, argv, opt)) return 2;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);  // no display needed; an explicit choice wins
    if (!opt.assets.empty()) Resources::SetRoot(opt.assets);

    auto fighters = Resources::Load<obol::ConfigFighter>("DataTable/ConfigFighter");
    if (!fighters) {
        Log::Error("[contact_sheet] the fighter table could not be loaded");
        return 1;
    }
    // Card colours by price type, as the menus show them.
    auto table = std::make_shared<obol::ConfigFighter>(*fighters);
    table->UpdateGlobalStat(obol::GlobalInfo::DefaultHeroBackgroundColors());
    std::vector<Cell> cells;
    for (const auto& r : table->records) {
        auto levels = r.GetLevelData();
        for (size_t i = 0; i < levels.size(); ++i) {
            auto info = Resources::Load<obol::CharacterInfo>(obol::GameConfig::FighterConfigPath(levels[i]));
            if (!info) continue;  // logged by the loader
            Color card = r.BackgroundColor();
            if (card.a == 0) card = {0.45f, 0.45f, 0.5f, 1};  // fighters won by victories have no card colour
            cells.push_back({r.name + " " + std::to_string(i + 1), info->animatorController, card});
        }
    }
    if (cells.empty()) {
        Log::Error("[contact_sheet] no fighter level could be loaded");
        return 1;
    }

    const int cols = std::min<int>(opt.columns, static_cast<int>(cells.size()));
    const int rows = (static_cast<int>(cells.size()) + cols - 1) / cols;
    SdlPlatformOptions po;
    po.width = static_cast<int>(cols * kCellW * kPixelsPerUnit);
    po.height = static_cast<int>(rows * kCellH * kPixelsPerUnit);
    po.software = true;
    po.audio = false;
    po.title = "contact sheet";
    auto platform = std::make_unique<SdlPlatform>(po);
    if (!platform->ok()) return 1;
    Engine::SetPlatform(platform.get());

    auto* camGo = GameObject::Create("Camera");
    const float worldW = cols * kCellW, worldH = rows * kCellH;
    camGo->transform()->SetPosition({worldW / 2, -worldH / 2, -10});
    auto* cam = camGo->AddComponent<Camera>();
    cam->orthographicSize = worldH / 2;
    cam->backgroundColor = {0.12f, 0.13f, 0.17f, 1};

    std::vector<SkeletonAnimation*> skeletons;
    for (size_t i = 0; i < cells.size(); ++i) {
        const float cx = (static_cast<float>(i % cols) + 0.5f) * kCellW;
        const float top = -static_cast<float>(i / cols) * kCellH;
        auto* card = GameObject::Create("Card");
        card->transform()->SetPosition({cx, top - kCellH / 2, 0});
        auto* shape = card->AddComponent<ShapeRenderer>();
        shape->shape = ShapeRenderer::Shape::RoundedRectangle;
        shape->size = {kCellW - 4.0f, kCellH - 4.0f};
        shape->radius = 5.0f;
        shape->color = {cells[i].card.r * 0.55f, cells[i].card.g * 0.55f, cells[i].card.b * 0.55f, 1};
        shape->sortingLayerName = "Background";

        GameObject* model = Instantiate(cells[i].skeleton);
        if (!model) continue;
        model->transform()->SetPosition({cx, top - kCellH + kFeetAboveCell + kFeetDrop, 0});
        model->transform()->SetLocalScale({obol::GlobalInfo::CharacterScale, obol::GlobalInfo::CharacterScale, 1});
        if (auto* anim = model->GetComponent<SkeletonAnimation>()) skeletons.push_back(anim);

        auto* label = GameObject::Create("Label");
        label->transform()->SetPosition({cx, top - kCellH + kLabelAboveCell, 0});
        auto* text = label->AddComponent<WorldText>();
        text->text = cells[i].label;
        text->settings.fontSize = 22;
        text->settings.color = Color::White();
        text->settings.alignment = TextAlign::MiddleCenter;
        text->pixelsPerUnit = static_cast<float>(kPixelsPerUnit) * 1.0f;
        text->sortingLayerName = "Foreground";
    }

    // One frame wakes everything; then every skeleton is posed at the asked time.
    Engine::Frame(1.0 / 45.0);
    for (auto* a : skeletons) {
        if (auto* state = a->state()) state->SetAnimation(0, opt.animation, true);
        a->Step(opt.time);
    }
    if (!platform->SaveScreenshot(opt.out)) {
        Log::Error("[contact_sheet] could not write {}", opt.out);
        return 1;
    }
    std::printf("%s: %zu fighter levels\n", opt.out.c_str(), cells.size());
    Engine::Reset();
    return 0;
}
