// The companion sign table of an ungenerate line file, an Access database read through the SQL
// layer (its Access connection over ODBC), which the drawing branch does not reach.
#pragma once

namespace varnik {

class IUngenerateSignTableReader;

// The polyline import's sign-table reader (a concern of the frame data source).
IUngenerateSignTableReader& AccessSignTableReader();

}  // namespace varnik
