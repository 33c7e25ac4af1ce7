// Start-up of the database layer: its persistent classes for the class-ID table.
#pragma once

namespace varnik {

void ProvideDatabaseClasses();
// Lends the database list to the service core (the names of "GET_DatabaseList"); called at
// start-up with the other layers' services, before the core starts.
void RegisterDatabaseServices();

}  // namespace varnik
