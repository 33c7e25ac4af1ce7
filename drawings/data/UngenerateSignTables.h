// The companion sign table of an ungenerate line file, an Access database read through the SQL
// layer (its Access connection over ODBC), which the drawing branch does not reach.
#pragma once

namespace varnik {

// Fills the polyline import's sign-table slot; at start-up, before the core starts.
void RegisterUngenerateSignTableServices();

}  // namespace varnik
