// Start-up of the SQL layer: its persistent classes for the class-ID table.
#pragma once

namespace varnik {

void ProvideSqlClasses();

}  // namespace varnik
