// The object frames' road to the query model, the databases and the location objects.
#pragma once

#include <memory>

namespace varnik {

class IFrameQueries;
class IObjectFrameData;
class TGClass_GQFrameQuery;
class TGClass_GQSingleQueries;
class TGClass_GQSingleQuery;

IObjectFrameData& ObjectFrameDataServices();
// The view an object frame hands out over its frame queries, query helper and its copy of the
// query it was connected with (both may be null); null without frame queries.
std::unique_ptr<IFrameQueries> FrameQueriesView(TGClass_GQSingleQueries* AQueries, TGClass_GQFrameQuery* AHelper,
                                                TGClass_GQSingleQuery* AConnectedQuery = nullptr);

}  // namespace varnik
