#pragma once

namespace qb {

// Windows of the rewarded videos: nothing to play, a video that failed, and the coins a video
// has paid.
class AdDialogTemplates {
public:
    static void Register();
};

}  // namespace qb
