// The graphic document's definitions cache (item 16, class 1174 of the object-type definitions)
// worked on for the graphic, which lies on the drawing branch and holds the cache by the
// kernel's interface of its sets.
#pragma once

namespace varnik {

class IGraphicDefinitionsCache;

// The graphic's definitions cache operations (a concern of the frame data source).
IGraphicDefinitionsCache& DefinitionsCacheServices();

}  // namespace varnik
