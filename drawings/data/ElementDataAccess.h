// What the elements of a graphic (graphics) read of their frames' objects, databases, documents
// and frame queries, through the data road that the drawing branch does not reach.
#pragma once

namespace varnik {

class IElementDataServices;

// The elements' objects, databases, documents and frame query results.
IElementDataServices& ElementDataAccess();
// The picture elements' document roots, document preparation and class data.

}  // namespace varnik
