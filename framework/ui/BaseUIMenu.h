#pragma once
// BaseUIMenu: the base of every screen and popup. A screen is a template under the screen folder
// ("UI/" + identifier) whose root carries a BaseUIMenu (or a subclass); CanvasManager::Push
// creates it once, shows it on its layer and keeps it for reuse when it closes.
#include <any>
#include <string>
#include <vector>

#include "engine/resources/ComponentRegistry.h"
#include "framework/ui/BaseUIComp.h"
#include "framework/ui/eUILayer.h"

namespace Corvid {

/// The untyped parameter array of a push.
using UIParams = std::vector<std::any>;

class CanvasManager;

class BaseUIMenu : public BaseUIComp {
    OBOL_COMPONENT(BaseUIMenu)
public:
    /// The layer the screen is shown on; set on the screen's template.
    eUILayer _UILayer = eUILayer::Menu;

    /// The identifier the screen was loaded under (set before its first enable).
    const std::string& UIIdentifier() const { return mUIIdentifier; }

    /// Receives the parameters of the push that opened the screen, after the screen was
    /// activated. Default: nothing.
    virtual void Init(const UIParams& initParams);
    /// Closes the screen. Overrides do their leaving work, then call this.
    virtual void Pop();
    /// What the device back key does on this screen (press the least committal button).
    /// Default: nothing.
    virtual void HandleSafeChoice();

    /// Screens call this first in their own DescribeFields so templates can set "_UILayer"
    /// (a layer name or number):
    ///   void WinPopup::DescribeFields(engine::ComponentType<WinPopup>& t) {
    ///       BaseUIMenu::DescribeMenuFields(t);
    ///       t.Ref("closeButton", &WinPopup::closeButton);
    ///   }
    template <typename T>
    static void DescribeMenuFields(engine::ComponentType<T>& t) {
        t.Custom("_UILayer", [](T& m, const engine::json& j, engine::BuildContext&) { m.ReadLayer(j); });
    }
    /// Reads a "_UILayer" value; throws (the template reader logs it) on a bad one.
    void ReadLayer(const engine::json& j);

private:
    friend class CanvasManager;
    std::string mUIIdentifier;
};

}  // namespace Corvid
