#include "game/GameIdentity.h"

namespace obol {

engine::AppIdentity GameIdentity() {
    engine::AppIdentity id;
    id.productName = "Obol Arena";
    id.identifier = "com.obolarena.game";
    id.version = OBOL_VERSION;
    id.userAgent = "ObolArena/1";
    // Saved games live here: changing either name loses every player's progress.
    id.dataOrganisation = "ObolArena";
    id.dataApplication = "ObolArena";
    return id;
}

}  // namespace obol
