#pragma once
// Shortcuts that create a running tween of a common property. Each tween's target is the
// animated component, so it dies with it; Tweens::Kill(component) stops them.
#include <functional>
#include <memory>

#include "engine/math/Vector.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;
class Image;
class Text;
class CanvasGroup;
class Graphic;
class AudioSource;

enum class RotateMode {
    Shortest,  ///< turns the short way to the end angle (at most 180 degrees)
    Full,      ///< turns by the difference as given: 720 from 0 is two full turns
};

namespace Tweens {

TweenPtr Move(Transform* t, Vec3 to, float duration);
TweenPtr LocalMove(Transform* t, Vec3 to, float duration);
TweenPtr LocalMoveX(Transform* t, float x, float duration);
TweenPtr LocalMoveY(Transform* t, float y, float duration);
TweenPtr Scale(Transform* t, Vec3 to, float duration);
TweenPtr Scale(Transform* t, float to, float duration);
/// Local rotation about Z in degrees.
TweenPtr Rotate(Transform* t, float toDegrees, float duration, RotateMode mode = RotateMode::Shortest);
/// Alpha of an image or text colour.
TweenPtr Fade(Graphic* g, float toAlpha, float duration);
TweenPtr Color(Graphic* g, engine::Color to, float duration);
TweenPtr Fade(CanvasGroup* g, float toAlpha, float duration);
/// An audio source's volume (music fades).
TweenPtr Fade(AudioSource* source, float toVolume, float duration);
/// Image fill amount.
TweenPtr FillAmount(Image* image, float to, float duration);
/// Shakes the local position around where it was at the start and ends there. vibrato: shakes
/// per second; randomness: 0..180 degrees of turn between two shakes; fadeOut: weakens to 0.
TweenPtr ShakePosition(Transform* t, float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                       bool fadeOut = true);
/// Any float property: get reads the start, set applies. target (may be null) owns the value.
TweenPtr Float(const Object* target, std::function<float()> get, std::function<void(float)> set, float to,
               float duration);
TweenPtr Vector3(const Object* target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to,
                 float duration);
/// A volume-style fade: any float between 0 and 1 owned by target (audio sources use this).
inline TweenPtr Volume(const Object* target, std::function<float()> get, std::function<void(float)> set,
                       float to, float duration) {
    return Float(target, std::move(get), std::move(set), to, duration);
}

/// A new empty sequence, already running (it plays once it has content).
std::shared_ptr<Sequence> NewSequence();

/// Kills every top-level tween whose target is target. Returns how many.
int Kill(const Object* target, bool complete = false);
void KillAll(bool complete = false);
bool IsTweening(const Object* target);

}  // namespace Tweens
}  // namespace engine
