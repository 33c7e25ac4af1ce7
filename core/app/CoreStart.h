// The steps of the core start and stop that belong to the utility library and the object
// model core; the service host runs them on its main thread.
#pragma once

namespace varnik {

// Offers every class built in core to the class-ID table; runs before the registration.
void ProvideCoreClasses();

// Application configuration (VARNIK.INI, folders, "-af"), translation types, the
// application object, the outgoing HTTP client and the system files (users and groups, method restrictions), in this order.
void StartCore();

// The reverse of StartCore, then the files queued for deletion at exit.
void StopCore();

}  // namespace varnik
