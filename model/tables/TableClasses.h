// Start-up of the table model: its persistent classes for the class-ID table and the
// process-wide objects it adds to the core start.
#pragma once

namespace varnik {

void ProvideTableClasses();
// The system table structures are made with the core objects (their long names come from the
// message tables, loaded before).
void RegisterTableServices();

}  // namespace varnik
