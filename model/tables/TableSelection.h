// Selecting the records of a table into another table as shared references, and the guard that
// empties such a table again without freeing records that still belong to their source.
#pragma once

#include <string>
#include <string_view>

namespace varnik {

class TGClass_Table;

// ADstTable's record list is emptied without freeing (its records belong elsewhere), then
// receives the very records of ASource the selection holds for; each keeps its parent, so the
// source keeps owning it. "%FIRST"/"%LAST" pick one record. The loop stops early when the
// calling thread's request is cancelled. EVarnikError 3291 when the selection cannot be
// evaluated; ADstTable then holds the records selected so far.
void GetSelection(const TGClass_Table& ASource, std::string_view ASelection, TGClass_Table& ADstTable,
                  char32_t AMultiJoker = U'%', char32_t ASingleJoker = U'_');

// The same, but a selection that does not build or evaluate gives false with the error text in
// AErrorText (and ADstTable emptied) instead of raising: callers tell "did not build" from "no
// record matched".
bool TryGetSelection(const TGClass_Table& ASource, std::string_view ASelection, TGClass_Table& ADstTable,
                     std::string& AErrorText, char32_t AMultiJoker = U'%', char32_t ASingleJoker = U'_');

// Empties ATable's record list without freeing the records (shared references of a selection).
void ReleaseSharedRecords(TGClass_Table& ATable) noexcept;

// Holds a caller's temporary selection table and empties it without freeing at the end of the
// scope, also when the selection raises, so the shared records are never freed twice.
class TSharedSelectionGuard {
 public:
  explicit TSharedSelectionGuard(TGClass_Table& ATable) : FTable(ATable) {}
  ~TSharedSelectionGuard() { ReleaseSharedRecords(FTable); }
  TSharedSelectionGuard(const TSharedSelectionGuard&) = delete;
  TSharedSelectionGuard& operator=(const TSharedSelectionGuard&) = delete;

 private:
  TGClass_Table& FTable;
};

}  // namespace varnik
