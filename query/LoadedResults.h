// The result tables a frame query loaded, one per frame object: kept in the single query so that
// the same object is not read from the database twice until the frame clears its data.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "query/QueryTypes.h"

namespace varnik {

class TGClass_Table;

struct TLoadedSingleQueryResult {
  TLoadedSingleQueryResult(TGQResultObjectType objectType, std::string_view invID,
                           std::unique_ptr<TGClass_Table> table);
  ~TLoadedSingleQueryResult();

  TGQResultObjectType ResultObjectType;
  std::string ResultINVID;
  std::unique_ptr<TGClass_Table> ResultTable;
};

class TLoadedSingleQueryResults {
 public:
  TLoadedSingleQueryResults();
  ~TLoadedSingleQueryResults();

  std::int32_t Count() const { return static_cast<std::int32_t>(FResults.size()); }
  TLoadedSingleQueryResult& Add(TGQResultObjectType objectType, std::string_view invID,
                                std::unique_ptr<TGClass_Table> table);
  // The first result of that object type with exactly that ID; null when there is none.
  TLoadedSingleQueryResult* FindResult(TGQResultObjectType objectType, std::string_view invID) const;
  // Frees every result whose ID is empty.
  void ClearEmptyINVIDResults();
  void Clear() { FResults.clear(); }

 private:
  std::vector<std::unique_ptr<TLoadedSingleQueryResult>> FResults;
};

}  // namespace varnik
