// Start-up of the database layer: its persistent classes for the class-ID table.
#pragma once

namespace varnik {

void ProvideDatabaseClasses();

}  // namespace varnik
