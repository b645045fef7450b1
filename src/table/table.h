// Procedures of the table set-up and turn play that other subsystems call.
#pragma once

namespace lanyu {

class Client;

void SetInit(Client& c);
void InitDesk(Client& c);
void OperInit(Client& c);
void OperInit2(Client& c);

}  // namespace lanyu
