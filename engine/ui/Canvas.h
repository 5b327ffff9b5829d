#pragma once
// Canvas: the root of a UI tree, drawn over the world in screen space. Its rectangle covers the
// screen in canvas units: a reference resolution (1920x1080) scaled to the window, matching the
// width, the height or a blend of both (matchWidthOrHeight 0 = width, 1 = height). UI world
// coordinates are screen pixels with the origin at the lower-left corner and y up; pointer
// positions given to the EventSystem use the same space.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

class RectTransform;

class Canvas : public Component {
    OBOL_COMPONENT(Canvas)
public:
    Vec2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 1.0f;
    /// Canvases are drawn and hit-tested in this order (higher on top).
    int sortingOrder = 0;
    /// Drawn after the touch controls instead of before them (an overlay that must cover the
    /// on-screen controls, such as a tutorial's highlights). Its raycast targets also keep a
    /// touch that starts on them from reaching the controls.
    bool overTouchControls = false;
    /// The camera the canvas is rendered with; null draws it as a screen overlay. Screen-space
    /// layout is the same either way.
    Ref<Component> worldCamera;

    /// Canvas pixels per canvas unit.
    float scaleFactor() const;
    RectTransform* rectTransform() const;
    /// True for a canvas without a canvas above it (nested canvases only sort).
    bool isRootCanvas() const;

    /// The window size in pixels (the device's screen, unless a test set one).
    static Vec2 screenSize();
    /// Overrides the device's screen size (tests); ClearScreenSize goes back to the device.
    static void SetScreenSize(Vec2 pixels);
    static void ClearScreenSize();

    /// Lays out every enabled canvas now (the UI system does it at the start of each frame).
    static void ForceUpdateCanvases();
    /// Enabled canvases in drawing order.
    static std::vector<Canvas*> AllCanvases();
    /// The same into out (emptied first), without allocating once out has grown to fit.
    static void CollectCanvases(std::vector<Canvas*>& out);

    /// Sizes and scales the root rectangle to the screen, then lays out the tree.
    void UpdateLayout();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
