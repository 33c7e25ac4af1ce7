// Measuring-point names read from the database: the registry rows of an object's filters or
// samples, listed with display lines.
#include <string>
#include <string_view>

#include "core/text/StringList.h"
#include "core/util/VarnikError.h"
#include "objects/DBDataObject.h"

namespace varnik {

void TGClass_DBData_Object::OBJECT_ReadMesPointNames(TGClass_Database&, std::string_view, std::uint32_t,
                                                     TMesPointRegType, std::int32_t, TStringList&, TStringList&,
                                                     TMesPointNameListType) {
  throw EVarnikError::CreateRes(1094);
}

std::int32_t TGClass_DBData_Object::OBJECT_ReadREGTable(TGClass_Database&, std::string_view, TGClass_Table&,
                                                        std::string_view, std::int32_t, TReadTableContentOptions,
                                                        std::string_view) {
  throw EVarnikError::CreateRes(1094);
}

}  // namespace varnik
