#pragma once
// Easing curves: progress 0..1 in, eased progress out (Back and Elastic overshoot 0..1).
#include <string>

namespace engine {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

/// The ease a tween gets when none is set.
constexpr Ease kDefaultEase = Ease::OutQuad;

/// Eased value of t (clamped to 0..1). Every curve maps 0 to 0 and 1 to 1.
float EvaluateEase(Ease ease, float t);

/// "OutCubic" -> Ease::OutCubic. Unknown names give false and leave out unchanged.
bool ParseEase(const std::string& name, Ease& out);

}  // namespace engine
