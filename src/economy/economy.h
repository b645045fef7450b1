// Procedures of the economy that other subsystems call.
#pragma once

namespace lanyu {

class Client;

// Hides the jade task panel and drops the pending jade awards.
void HideJadeTask(Client& c);

}  // namespace lanyu
