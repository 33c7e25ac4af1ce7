// Start-up of the database model: its persistent classes for the class-ID table.
#pragma once

namespace varnik {

// Provides the SQL layer's classes too: the database model's classes hold them.
void ProvideDatabaseClasses();

}  // namespace varnik
