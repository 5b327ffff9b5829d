/*
 * Builds tweens from a pair of accessors: one reads the start value when the tween starts, the
 * other writes a blend of start and end on each Render. Simple properties go through Make, while
 * Rotate and ShakePosition build their own Tweener because they have more to work out at the
 * start. Each tween gets its target and is then handed to the TweenManager, so the caller can
 * still chain settings before the first advance.
 */
#include "engine/tween/Tweens.h"

#include <cmath>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine::Tweens {

namespace {

// e is not clamped, so an ease that overshoots carries the value past b: from 2 to 6, e 0.25 gives
// 3 and e 1.1 gives 6.4.
template <typename V>
V LerpValue(const V& a, const V& b, float e) {
    return a + (b - a) * e;
}
// Blends channel by channel. The engine:: prefix is needed because the function Tweens::Color
// hides the type in this namespace.
template <>
engine::Color LerpValue(const engine::Color& a, const engine::Color& b, float e) {
    return {a.r + (b.r - a.r) * e, a.g + (b.g - a.g) * e, a.b + (b.b - a.b) * e, a.a + (b.a - a.a) * e};
}

// The setter of a tween runs only while the target lives (the tween checks it first).
template <typename V>
TweenPtr Make(const Object* target, std::function<V()> get, std::function<void(V)> set, V to, float duration) {
    // Shared by both lambdas: the first fills it once the delay has passed, the second reads it on
    // each Render. Changes made to the property during the delay are thus picked up.
    auto start = std::make_shared<V>();
    auto tw = std::make_shared<Tweener>(
        duration, [get, start] { *start = get(); }, [set, start, to](float e) { set(LerpValue(*start, to, e)); });
    tw->SetTarget(target);
    TweenManager::I().Add(tw);
    return tw;
}

}  // namespace

TweenPtr Float(const Object* target, std::function<float()> get, std::function<void(float)> set, float to,
               float duration) {
    return Make<float>(target, std::move(get), std::move(set), to, duration);
}

TweenPtr Vector3(const Object* target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to,
                 float duration) {
    return Make<Vec3>(target, std::move(get), std::move(set), to, duration);
}

TweenPtr Move(Transform* t, Vec3 to, float duration) {
    return Make<Vec3>(t, [t] { return t->position(); }, [t](Vec3 v) { t->SetPosition(v); }, to, duration);
}

TweenPtr LocalMove(Transform* t, Vec3 to, float duration) {
    return Make<Vec3>(t, [t] { return t->localPosition(); }, [t](Vec3 v) { t->SetLocalPosition(v); }, to, duration);
}

TweenPtr LocalMoveX(Transform* t, float x, float duration) {
    return Make<float>(
        t, [t] { return t->localPosition().x; },
        [t](float v) {
            // Read afresh on each call so that only x is replaced; a LocalMoveY can run on the
            // same transform meanwhile.
            Vec3 p = t->localPosition();
            p.x = v;
            t->SetLocalPosition(p);
        },
        x, duration);
}

TweenPtr LocalMoveY(Transform* t, float y, float duration) {
    return Make<float>(
        t, [t] { return t->localPosition().y; },
        [t](float v) {
            Vec3 p = t->localPosition();
            p.y = v;
            t->SetLocalPosition(p);
        },
        y, duration);
}

TweenPtr Scale(Transform* t, Vec3 to, float duration) {
    return Make<Vec3>(t, [t] { return t->localScale(); }, [t](Vec3 v) { t->SetLocalScale(v); }, to, duration);
}

TweenPtr Scale(Transform* t, float to, float duration) { return Scale(t, Vec3(to, to, to), duration); }

TweenPtr Rotate(Transform* t, float toDegrees, float duration, RotateMode mode) {
    auto start = std::make_shared<float>(0.0f);
    // The end can depend on the start angle, so it is settled when the tween starts. From 350 to
    // 10, Shortest turns +20 and ends at 370, while Full turns back by 340 to 10.
    auto end = std::make_shared<float>(toDegrees);
    auto tw = std::make_shared<Tweener>(
        duration,
        [t, start, end, toDegrees, mode] {
            *start = t->localRotation();
            *end = mode == RotateMode::Shortest ? *start + Mathf::DeltaAngle(*start, toDegrees) : toDegrees;
        },
        [t, start, end](float e) { t->SetLocalRotation(*start + (*end - *start) * e); });
    tw->SetTarget(t);
    TweenManager::I().Add(tw);
    return tw;
}

TweenPtr Fade(Graphic* g, float toAlpha, float duration) {
    return Make<float>(
        g, [g] { return g->color.a; }, [g](float a) { g->color.a = a; }, toAlpha, duration);
}

// Writes all four channels, so it competes with a Fade on the same graphic over alpha. Button
// writes Graphic::tint, a separate field.
TweenPtr Color(Graphic* g, engine::Color to, float duration) {
    return Make<engine::Color>(
        g, [g] { return g->color; }, [g](engine::Color c) { g->color = c; }, to, duration);
}

TweenPtr Fade(CanvasGroup* g, float toAlpha, float duration) {
    return Make<float>(
        g, [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, toAlpha, duration);
}

TweenPtr Fade(AudioSource* source, float toVolume, float duration) {
    return Make<float>(
        source, [source] { return source->volume(); }, [source](float v) { source->SetVolume(v); }, toVolume,
        duration);
}

TweenPtr FillAmount(Image* image, float to, float duration) {
    return Make<float>(
        image, [image] { return image->fillAmount(); }, [image](float v) { image->SetFillAmount(v); }, to,
        duration);
}

TweenPtr ShakePosition(Transform* t, float duration, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
    struct State {
        Vec3 origin{0};
        std::vector<Vec3> points;  // offsets at the end of each segment; the last is 0
    };
    auto st = std::make_shared<State>();
    // Vibrato 10 over 0.5 seconds gives 5 segments. The minimum of 2 keeps the divisor segments -
    // 1 above zero and leaves at least one offset before the return to the origin.
    int segments = std::max(2, static_cast<int>(std::lround(static_cast<float>(std::max(vibrato, 1)) * duration)));
    randomness = Mathf::Clamp(randomness, 0.0f, 180.0f);
    auto tw = std::make_shared<Tweener>(
        duration,
        [t, st, segments, strength, randomness, fadeOut] {
            // Runs once per tween, so later loops repeat the same points around the same origin.
            st->origin = t->localPosition();
            st->points.clear();
            float angle = Random::Range(0.0f, 360.0f);
            for (int i = 0; i < segments - 1; ++i) {
                // With fadeOut, 5 segments get the factors 1, 0.75, 0.5 and 0.25; the zero point
                // added after the loop is the fifth.
                float k = fadeOut ? static_cast<float>(segments - 1 - i) / static_cast<float>(segments - 1) : 1.0f;
                float rad = angle * Mathf::Deg2Rad;
                st->points.push_back(Vec3(std::cos(rad) * strength.x, std::sin(rad) * strength.y, 0) * k);
                // Half a turn throws the next point to the opposite side; randomness 90 spreads
                // that turn over 90 to 270 degrees.
                angle += 180.0f + Random::Range(-randomness, randomness);
            }
            st->points.push_back(Vec3(0));
        },
        [t, st](float e) {
            if (st->points.empty()) return;
            float f = Mathf::Clamp01(e) * static_cast<float>(st->points.size());
            // With 5 points, e 0.5 gives f 2.5, halfway from points[1] to points[2]. At e 1, f is
            // 5, so the index has to be held at 4.
            int i = std::min(static_cast<int>(f), static_cast<int>(st->points.size()) - 1);
            float frac = f - static_cast<float>(i);
            if (e >= 1.0f) {
                i = static_cast<int>(st->points.size()) - 1;
                frac = 1.0f;
            }
            Vec3 from = i == 0 ? Vec3(0) : st->points[i - 1];
            t->SetLocalPosition(st->origin + from + (st->points[i] - from) * frac);
        });
    tw->SetEase(Ease::Linear);
    tw->SetTarget(t);
    TweenManager::I().Add(tw);
    return tw;
}

std::shared_ptr<Sequence> NewSequence() {
    // No target is set here, so Kill(target) finds the sequence only after a SetTarget call.
    auto s = std::make_shared<Sequence>();
    TweenManager::I().Add(s);
    return s;
}

int Kill(const Object* target, bool complete) { return TweenManager::I().KillTarget(target, complete); }
void KillAll(bool complete) { TweenManager::I().KillAll(complete); }
// Paused tweens count as well; those nested in a sequence do not.
bool IsTweening(const Object* target) { return TweenManager::I().CountTarget(target) > 0; }

}  // namespace engine::Tweens
