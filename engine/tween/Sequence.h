#pragma once
// Sequence: tweens and callbacks placed on one time line and played as one tween.
//   auto s = Tweens::NewSequence();
//   s->Append(Tweens::Scale(t, to, 0.8f))->Append(Tweens::Scale(t, from, 0.8f));
//   s->SetLoops(-1);
// Append puts a tween at the current end, Join at the start of the last appended one, Insert
// at a given time. A tween placed in a sequence stops running on its own; its start value is
// read when the sequence first reaches it. Build a sequence before it starts playing.
#include <functional>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence : public Tween {
public:
    Sequence() = default;

    Sequence* Append(const TweenPtr& tween);
    Sequence* Join(const TweenPtr& tween);
    Sequence* Insert(float atSeconds, const TweenPtr& tween);
    Sequence* AppendInterval(float seconds);
    Sequence* PrependInterval(float seconds);
    Sequence* AppendCallback(std::function<void()> callback);
    Sequence* InsertCallback(float atSeconds, std::function<void()> callback);

    size_t ItemCount() const { return mItems.size(); }
    /// Dies when its own target died, or when it holds targeted tweens and every one died.
    bool DiedWithTarget() const override;

protected:
    void Render(float pos, float prevPos, bool fire) override;
    void Rewind() override;

private:
    struct Item {
        TweenPtr tween;                  // or
        std::function<void()> callback;  // at `start`
        float start = 0;
        float lastTime = -1;  // child time last shown, -1 = never touched
        int order = 0;
    };
    bool Place(float at, const TweenPtr& tween);
    void Sort();

    std::vector<Item> mItems;
    float mLastAppendStart = 0;
    bool mSorted = true;
    int mNextOrder = 0;
};

}  // namespace engine
