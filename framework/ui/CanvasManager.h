#pragma once
// CanvasManager: the UI layer stack. It lives on the UI canvas of the menu scene and, when it
// wakes, builds under the canvas the full-screen rectangle "UI" with one full-screen child per
// layer ("Background", "Menu", "Popup", "AlwaysOnTop"; child index = layer value) and the
// rectangle "Ads" after it, kept for the banner band.
//
// Screens are opened by identifier, with the screen's own parameter struct (UIParams):
// Push("Popup/WinPopup", params) loads the template
// DefaultDataPath + identifier once, shows it on the layer its BaseUIMenu names and keeps it,
// inactive, for the next push after it closes. Pushing a Menu-layer screen closes every open
// popup (without their Pop()). The device back key goes to the top screen's HandleSafeChoice,
// at once and then every 0.15 s of unscaled time while held, never while the app is unfocused.
// All operations are static and main-thread only; the component carries the back-key timer.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "framework/Singleton.h"
#include "framework/ui/BaseUIMenu.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

namespace Corvid {

class CanvasManager : public SingletonComponent<CanvasManager> {
    OBOL_COMPONENT(CanvasManager)
public:
    /// Seconds between two actions of a held back key.
    static constexpr float kBackKeyRepeat = 0.15f;

    /// Sets DefaultDataPath and pushes the first screen (start-up: "UI/", "FlashScreen").
    static BaseUIMenu* Init(const std::string& dataPath, const std::string& defaultMenuIdentifier);
    /// Opens a screen and returns it; null when the identifier has no screen template or the
    /// template has no BaseUIMenu on its root. A failed push changes nothing (no screen is
    /// closed); a missing template is logged on its first push only.
    static BaseUIMenu* Push(const std::string& identifier, const UIParams& initParams = {});
    /// Closes an open screen: cached for reuse, or destroyed. False, changing nothing, when the
    /// screen is not among its layer's open screens (or is null).
    static bool PopSelf(BaseUIMenu* menu, bool destroy = false);
    /// Closes every open screen of a layer, top first, without calling their Pop().
    static void PopAllLayer(eUILayer layer);
    /// The top screen of the highest non-empty layer not above topLayer, or null.
    static BaseUIMenu* GetCurrentMenu(eUILayer topLayer = eUILayer::AlwaysOnTop);
    /// The first open screen with that identifier (Background first, oldest first), or null.
    static BaseUIMenu* IsSpecificUIShown(const std::string& identifier);
    static engine::Canvas* UICanvas();
    /// The camera the UI canvas is rendered with (null: drawn as an overlay).
    static void SetRenderCamera(engine::Component* newCamera);
    /// Keeps a band of height canvas units free at the top or bottom of one layer and fits the
    /// "Ads" rectangle over it. Height 0 gives the layer the full screen again.
    static void SetAdsBannerSize(bool top, int height, eUILayer layer);

    static const std::string& DefaultDataPath() { return sDefaultDataPath; }
    /// The layer rectangle ("UI" child), or null before the layers are built.
    static engine::RectTransform* LayerRect(eUILayer layer);
    static engine::RectTransform* UIRect() { return sUIRectTrans.get(); }
    static engine::RectTransform* AdsRect() { return sAdsRectTrans.get(); }
    /// Open screens of a layer, oldest first.
    static std::vector<BaseUIMenu*> OpenedScreens(eUILayer layer);
    /// Closed screens kept for an identifier.
    static int CachedCount(const std::string& identifier);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    float mLastBackeyTime = -1;

private:
    static void Purge();

    static void ForgetStack();
    static const bool sRunStateRegistered;
    static inline engine::Ref<engine::Canvas> sUICanvas;
    static inline engine::Ref<engine::RectTransform> sUIRectTrans;
    static inline engine::Ref<engine::RectTransform> sAdsRectTrans;
    static inline std::vector<engine::Ref<engine::RectTransform>> sLayerRects;
    static inline std::string sDefaultDataPath = "UI/";
    static inline std::map<std::string, std::vector<engine::Ref<BaseUIMenu>>> sUICached;
    /// Identifiers already reported as having no screen template.
    static inline std::set<std::string> sMissing;
    static inline std::vector<std::vector<engine::Ref<BaseUIMenu>>> sOpenedUIStack;
};

}  // namespace Corvid
