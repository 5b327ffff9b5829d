#pragma once
// EdgeState: held / pressed-this-frame / released-this-frame of one button, latched once per
// frame. A press and release that both happen between two frames still count: the button
// reads pressed (and held) for one frame and released the next, so no tap is lost.
namespace engine {

class EdgeState {
public:
    /// Feeds the raw state; may be called any number of times between latches.
    void Set(bool down) {
        if (down && !mRaw) mTapped = true;
        mRaw = down;
    }
    /// Once per frame, before anything reads.
    void Latch() {
        bool now = mRaw || mTapped;
        mTapped = false;
        mDown = now && !mHeld;
        mUp = !now && mHeld;
        mHeld = now;
    }
    bool held() const { return mHeld; }
    bool down() const { return mDown; }
    bool up() const { return mUp; }
    bool raw() const { return mRaw; }
    void Reset() { *this = EdgeState(); }

private:
    bool mRaw = false, mTapped = false, mHeld = false, mDown = false, mUp = false;
};

}  // namespace engine
