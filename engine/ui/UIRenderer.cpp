#include "engine/ui/UIRenderer.h"

namespace engine {

void UIRenderer::DrawAll() {}

}  // namespace engine
