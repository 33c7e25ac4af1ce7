// What the variable elements' tests stand on: a test frame with one data-source query of the
// test's, whose database answers every frame query with the test's result.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/util/VarnikError.h"
#include "graphics/tests/ElementTestFrame.h"
#include "graphics/tests/FrameDatabaseFake.h"
#include "query/LoadedResults.h"

namespace varnik {

// Every frame query gives Result (not owned); with Fails an error instead.
struct TFrameQueryTestServices {
  explicit TFrameQueryTestServices(TLoadedSingleQueryResult* AResult) : Result(AResult) {}
  TLoadedSingleQueryResult* Result;
  bool Fails = false;
};

// The test frame's database, answering its frame queries from the test's services.
class TFrameQueryTestDatabase final : public TFrameDatabaseFake {
 public:
  TFrameQueryTestDatabase(TG_Varnik& ADatabase, const TFrameQueryTestServices* AServices)
      : TFrameDatabaseFake(ADatabase), FServices(AServices) {}
  TLoadedSingleQueryResult* FrameQueryResult(const IFrameQueries&, const TG_Varnik&, TGQResultObjectType,
                                             std::string_view, const TStringList*, bool,
                                             std::string_view) const override {
    if (FServices == nullptr) return nullptr;
    if (FServices->Fails) throw EVarnikError(1662, "The query failed.");
    return FServices->Result;
  }

 private:
  const TFrameQueryTestServices* FServices;
};

// The data source QueryName is Query; every look-up is recorded. With a Database the frame's
// database view answers the frame queries from Services.
class TFrameQueryTestFrame : public TTestElementFrame {
 public:
  std::string QueryName;
  TG_Varnik* Query = nullptr;                         // not owned
  const TFrameQueryTestServices* Services = nullptr;  // not owned
  TG_Varnik* DATA_GetSourceQuery(std::string_view SourceName) override {
    Calls.push_back("DATA_GetSourceQuery " + std::string(SourceName));
    return SourceName == QueryName ? Query : nullptr;
  }
  IFrameDatabase* GetDATA_FrameDatabase() override {
    if (Database == nullptr) return nullptr;
    return &FView.emplace(*Database, Services);
  }

 private:
  std::optional<TFrameQueryTestDatabase> FView;
};

}  // namespace varnik
