// Applying one DABO line (parts separated by "|", items of a part by ";") to a DABO layer
// record: each part to its slots, the whole line dropped when one part does not fit.
#pragma once

#include <string_view>

namespace varnik {

class TGClass_Record;
class TGClass_Table;

// False when a part did not fit: the record then keeps its values from before the line.
bool ApplyDABOLine(const TGClass_Table& ATable, TGClass_Record& ARecord, std::string_view ALine);

}  // namespace varnik
