// Procedures of the custom controls that other subsystems call.
#pragma once

namespace lanyu {

class Client;

// AniObj.Play False, 1000, False: stops the start countdown animation and
// hides its images.
void StopCountdownAnimation(Client& c);

}  // namespace lanyu
