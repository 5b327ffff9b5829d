#pragma once
// BaseUIMenu: the base of every screen and popup. A screen is a template under the screen folder
// ("UI/" + identifier) whose root carries a BaseUIMenu (or a subclass); CanvasManager::Push
// creates it once, shows it on its layer and keeps it for reuse when it closes.
#include <string>

#include "engine/resources/ComponentRegistry.h"
#include "framework/ui/BaseUIComp.h"
#include "framework/ui/UIParams.h"
#include "framework/ui/eUILayer.h"

namespace Corvid {

class CanvasManager;

class BaseUIMenu : public BaseUIComp {
    OBOL_COMPONENT(BaseUIMenu)
public:
    /// The layer the screen is shown on; set on the screen's template.
    eUILayer _UILayer = eUILayer::Menu;

    /// The identifier the screen was loaded under (set before its first enable).
    const std::string& UIIdentifier() const { return mUIIdentifier; }

    /// Receives the parameters of the push that opened the screen, after the screen was
    /// activated. Default: nothing. Screens with parameters derive from BaseUIMenuWith<P>.
    virtual void Init(const UIParams& initParams);
    /// Closes the screen. Overrides do their leaving work, then call this.
    virtual void Pop();
    /// Leads on to another screen: pushes it and, only when it opened, closes this one with
    /// Pop(). Returns the new screen, or null when there is none (this screen stays open, so a
    /// missing screen never leaves the player on an empty stack).
    BaseUIMenu* ReplaceWith(const std::string& identifier, const UIParams& params = {});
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

protected:
    /// Logs a push that did not bring this screen's parameters: "[<screen>] Not enough params",
    /// and an error first when it brought parameters of another type.
    void LogMissingParams(const UIParams& given) const;

private:
    friend class CanvasManager;
    std::string mUIIdentifier;
};

/// Base of a screen that takes parameters: the push's UIParams arrive at Init(const P&). A push
/// without parameters logs "[<screen>] Not enough params", one with parameters of another type
/// logs an error as well; both then run Init with a default P, so the screen still shows.
template <typename P>
class BaseUIMenuWith : public BaseUIMenu {
public:
    using Params = P;

    void Init(const UIParams& initParams) final {
        if (const P* params = initParams.Get<P>()) {
            Init(*params);
            return;
        }
        LogMissingParams(initParams);
        Init(P{});
    }
    /// Sets the whole visible state from the push's parameters (runs on every push).
    virtual void Init(const P& params) = 0;
};

}  // namespace Corvid
