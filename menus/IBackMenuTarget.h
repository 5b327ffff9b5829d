#pragma once
// What the screens that open the shop need of it before the shop screen itself is there: the
// back-menu call made on the pushed screen (its parameters are ShopMenuParams).
#include <string>

namespace obol {

/// Implemented by the shop screen: the identifier its back button returns to.
class IBackMenuTarget {
  public:
    virtual ~IBackMenuTarget() = default;
    virtual void SetBackMenu(const std::string& menuName) = 0;
};

}  // namespace obol
