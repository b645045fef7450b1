// The last guard of every handler that the window system and the clock run
// for the client. A fault that no handler of the client caught stops here
// instead of unwinding into Qt's event loop, which would abort the process
// and leave the lobby window hidden; the client's action for it gives the
// lobby its window back and ends the client.
#pragma once

#include <exception>
#include <functional>

#include "platform/services.h"

class QWidget;

namespace lanyu {

using LastGuardAction = std::function<void(const std::exception& fault)>;

// Runs body; a fault escaping it goes to the guard when one is set. The end
// of the client (ClientEnded, thrown only by the tests' ending service) is no
// fault and passes on.
template <class F>
void RunGuarded(const LastGuardAction* guard, F&& body) {
    if (!guard || !*guard) {
        body();
        return;
    }
    try {
        body();
    } catch (const ClientEnded&) {
        throw;
    } catch (const std::exception& e) {
        (*guard)(e);
    }
}

// The guard for events of widget w: that of the form holding it or of a form
// above that one; else that of the first top-level form that has one. Null
// when no form has a guard.
const LastGuardAction* LastGuardOf(const QWidget* w);

}  // namespace lanyu
