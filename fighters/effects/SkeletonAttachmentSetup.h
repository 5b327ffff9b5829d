#pragma once
// SkeletonAttachmentSetup: dresses the skeleton on its object when it starts: every slot is
// emptied, then each "skin/slot/attachment" entry shows that attachment (entries of fewer than
// three parts are skipped).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/resources/ComponentRegistry.h"

namespace obol {

class SkeletonAttachmentSetup : public engine::Component {
    OBOL_COMPONENT(SkeletonAttachmentSetup)
  public:
    std::vector<std::string> AttachmentConfigs;

    void Start() override;
};

}  // namespace obol
