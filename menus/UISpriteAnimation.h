#pragma once
// UISpriteAnimation: a sprite flip-book on a UI image. Each frame it shows sprite
// (round-half-even(game time / SwapDelay) + a random start offset) modulo the sprite count.
#include <string>
#include <vector>

#include "engine/resources/ComponentRegistry.h"

namespace engine {
class Image;
}

namespace obol {

class UISpriteAnimation : public engine::Component {
    OBOL_COMPONENT(UISpriteAnimation)
public:
    /// Sprite resource paths, in flip order.
    std::vector<std::string> SpriteList;
    /// Seconds per sprite; at most 0.01 is taken as 0.1.
    float SwapDelay = 0.1f;

    int offset() const { return mOffset; }
    /// The index shown at a game time (-1 with an empty list).
    int IndexAt(double time) const;

    void OnEnable() override;
    void Update() override;

private:
    int mOffset = 0;
};

}  // namespace obol
