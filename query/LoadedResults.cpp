// The result tables a frame query loaded per frame object.
#include "query/LoadedResults.h"

#include <algorithm>

#include "model/tables/Table.h"

namespace varnik {

TLoadedSingleQueryResult::TLoadedSingleQueryResult(TGQResultObjectType objectType, std::string_view invID,
                                                   std::unique_ptr<TGClass_Table> table)
    : ResultObjectType(objectType), ResultINVID(invID), ResultTable(std::move(table)) {}

TLoadedSingleQueryResult::~TLoadedSingleQueryResult() = default;

TLoadedSingleQueryResults::TLoadedSingleQueryResults() = default;

TLoadedSingleQueryResults::~TLoadedSingleQueryResults() = default;

TLoadedSingleQueryResult& TLoadedSingleQueryResults::Add(TGQResultObjectType objectType, std::string_view invID,
                                                         std::unique_ptr<TGClass_Table> table) {
  FResults.push_back(std::make_unique<TLoadedSingleQueryResult>(objectType, invID, std::move(table)));
  return *FResults.back();
}

TLoadedSingleQueryResult* TLoadedSingleQueryResults::FindResult(TGQResultObjectType objectType,
                                                                std::string_view invID) const {
  for (const auto& result : FResults)
    if (result->ResultObjectType == objectType && result->ResultINVID == invID) return result.get();
  return nullptr;
}

void TLoadedSingleQueryResults::ClearEmptyINVIDResults() {
  std::erase_if(FResults, [](const auto& result) { return result->ResultINVID.empty(); });
}

}  // namespace varnik
