// A layout collection file made by a test: references by (relative file name, ID) and reports.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "drawings/layouts/LayoutLists.h"

namespace varnik {

using TLayoutReferenceRows = std::vector<std::pair<std::string, std::uint16_t>>;
using TLayoutReportRows = std::vector<std::pair<std::string, std::vector<std::uint32_t>>>;

inline void SaveLayoutCollectionFile(const std::string& AFileName, const TLayoutReferenceRows& AReferences,
                                     const TLayoutReportRows& AReports) {
  auto collection = TG_Varnik::CreateRoot<TGClass_LayoutReferenceList>();
  for (const auto& [name, id] : AReferences) collection->GetLayoutReferences()->AddLayoutReference(name, id);
  for (const auto& [name, ids] : AReports) collection->GetLayoutReports()->AddReport(name, ids);
  collection->SaveVarnikClassToFile(AFileName);
}

}  // namespace varnik
