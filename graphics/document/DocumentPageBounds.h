// The pages a graphic gives one answer (a PDF, a report, a page count), checked before each page
// is recorded: an element's own paging bound holds for its whole document, and so does the
// answer's "MaxAnswerPages".
#pragma once

#include <cstdint>

namespace varnik {

class TGClass_Graphic;

// The element paging bound as message 20310 names it: "pages of one log = 1000".
inline constexpr const char* kElementPagesBoundName = "pages of one log";

// AGraphic's page count once checked. Raises 20310 naming the element bound when an element
// failed its paging for too many pages or the count passes that bound (a master whose paging
// failed leaves one page beyond it); then CheckAnswerPages(APagesBefore + count), APagesBefore
// being the pages the answer already holds (a report's earlier layouts).
std::int32_t CheckedDocumentPageCount(const TGClass_Graphic& AGraphic, std::int32_t APagesBefore = 0);

}  // namespace varnik
