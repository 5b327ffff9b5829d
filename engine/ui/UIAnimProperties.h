#pragma once
// UI properties that named-state animator tracks (engine/anim/StateAnimator) can key on UI
// objects, registered at start-up:
//   "alpha"            the object's CanvasGroup alpha, else its graphic's colour alpha
//   "color"            the graphic's colour (r, g, b, a)
//   "fill"             an Image's fill amount
//   "anchoredPosition" a RectTransform's anchored position (x, y)
//   "sizeDelta"        a RectTransform's size delta (x, y)
// So HUD banners and the tutorial hand are UI objects with a StateAnimator: named states with
// clip lengths, an integer parameter selecting states through transitions.
namespace engine {

/// Registers the properties (idempotent; also done by a static initialiser).
void RegisterUIAnimProperties();

}  // namespace engine
