// The statistic and unit macros of graphic texts: "$...$" macros naming a data type and field of
// the measurements (or of an optional data table) replaced by a statistic, a unit name or a
// translation; macros it does not understand stay for the element's later steps.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace varnik {

class TGClass_MesdataInvidList;
class TGClass_Table;
class TGClass_VarnikObject;

void MakeGrfText(TGClass_MesdataInvidList& AList, TGClass_VarnikObject* VarnikObject,
                 const TGClass_Table* OptionalDataTable, std::string_view DatabaseName, std::string_view AINVID,
                 bool AsRTF, std::int32_t TranslateLanguage, std::string& AMacro);

}  // namespace varnik
