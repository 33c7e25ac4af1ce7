// What the variable elements' tests stand on: a test frame with one data-source query of the
// test's, and element data services that answer every frame query with the test's result.
#pragma once

#include <string>
#include <string_view>

#include "core/util/VarnikError.h"
#include "graphics/elements/ElementDataServices.h"
#include "graphics/tests/ElementTestFrame.h"
#include "query/LoadedResults.h"

namespace varnik {

// The data source QueryName is Query; every look-up is recorded.
class TFrameQueryTestFrame : public TTestElementFrame {
 public:
  std::string QueryName;
  TG_Varnik* Query = nullptr;  // not owned
  TG_Varnik* DATA_GetSourceQuery(std::string_view SourceName) override {
    Calls.push_back("DATA_GetSourceQuery " + std::string(SourceName));
    return SourceName == QueryName ? Query : nullptr;
  }
};

// Every frame query gives Result (not owned); with Fails an error instead.
class TFrameQueryTestServices final : public IElementDataServices {
 public:
  explicit TFrameQueryTestServices(TLoadedSingleQueryResult* AResult) : Result(AResult) {}
  TLoadedSingleQueryResult* FrameQueryResult(TG_Varnik&, TG_Varnik&, TG_Varnik&, TGQResultObjectType, std::string_view,
                                             const TStringList*, bool, std::string_view) const override {
    if (Fails) throw EVarnikError(1662, "The query failed.");
    return Result;
  }

  TLoadedSingleQueryResult* Result;
  bool Fails = false;
};

}  // namespace varnik
