// Until the newsletter sign-up defines its offer, the interstitial manager links against this
// weak stand-in, which offers nothing; the sign-up's own definition replaces it.
#include "engagement/RetentionManager.h"

namespace engagement {

[[gnu::weak]] bool RetentionManager::showEmailSignUpAd() {
    return false;
}

}  // namespace engagement
