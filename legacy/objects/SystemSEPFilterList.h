// The SEP filter list of the core start: "IMEXFLTR.SYS" of the system folder, read once and kept
// while the core runs, answering the object queries whether an object type has a filter.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace varnik {

class TSVO_SEPFltrs;

inline constexpr std::string_view kSEPFiltersFile = "IMEXFLTR.SYS";

// The filter list of the file ("Varnik20-IXFLTS", 8-bit texts). Errors as
// LoadLegacyStreamObjectFromFile raises them: 1626 for a missing file or the reader's lines,
// then 1686 naming the file; a file holding another object is a bad block (1630).
std::unique_ptr<TSVO_SEPFltrs> LoadSEPFilters(const std::string& AFileName);

// Step 21 of the core start: SYS + "IMEXFLTR.SYS", registered as the process's SEP filter list.
// The error reaches the start, which stops: the file is required.
void LoadSystemSEPFilterList();
// Puts the neutral list ("no filter") back and frees the filters.
void FreeSystemSEPFilterList();

// Writes the empty list into ASystemFolder where no "IMEXFLTR.SYS" exists; true when written.
bool CreateEmptySEPFiltersFile(std::string_view ASystemFolder);

}  // namespace varnik
