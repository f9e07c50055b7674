#pragma once
// The desktop's stand-in for the MediaBrix SDK ("com.adnetwork.mediabrix"): "initialize"
// raises the started notice, each "load" of a zone reports it ready (or unavailable, when a
// test says so), and "show" puts a plain test advert with the network's name over the stage;
// its close button confirms the reward (unless a test says the video was left early) and
// closes the zone. Tests script it and read back the calls it was given.
#include <string>
#include <vector>

#include "runtime/core/Value.h"

namespace ads::desktop {

void installDesktopMediaBrix();

struct MediaBrixScript {
    bool unavailable = false;  // loads report the zone unavailable
    bool rewards = true;       // a shown video confirms its reward before it closes
};
void setMediaBrixScript(MediaBrixScript script);

// The calls received, as "<function>" or "<function> <zone>", in order; cleared by a new
// script.
const std::vector<std::string>& mediaBrixCalls();
// The variable record of the last load of a zone (empty before one).
runtime::ValueMap mediaBrixVars(const std::string& zone);

}  // namespace ads::desktop
