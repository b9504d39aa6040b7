#include "navigation/FishPooler.h"

namespace qb {

GameObject* FishPooler::GetPooledObject() {
    if (!filled()) Fill();
    notActivedGameobjects = Copies(true);
    if (GameObject* free = Pick(notActivedGameobjects)) return free;
    return Grow();
}

}  // namespace qb
