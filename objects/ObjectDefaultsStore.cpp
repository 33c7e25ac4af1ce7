// Type defaults in the database: the "DEF_" rows read, made current and stored, and project data
// written into defaults and into the general data of objects.
#include <string>
#include <string_view>

#include "core/text/StringList.h"
#include "core/util/VarnikError.h"
#include "objects/DBDataObject.h"

namespace varnik {

// Answers the operations on type defaults and general data in two ways. Loading or setting
// defaults and replacing general data throw EVarnikError with message 1094 before any argument is
// used, so the database and the objects passed in stay as they were. The get, need and prepare
// operations return at once and change nothing.
bool TGClass_DBData_Object::LOCDEF_LoadDefaults(TGClass_Database&, std::string_view, std::string_view,
                                                TGClass_VarnikObject&) {
  throw EVarnikError::CreateRes(1094);
}

void TGClass_DBData_Object::LOCDEF_SetDefaults(TGClass_Database&, std::string_view, TGClass_VarnikObject&, bool) {
  throw EVarnikError::CreateRes(1094);
}

// Returns normally where LOCDEF_LoadDefaults throws, so a caller needs no handler here, but a
// normal return does not show that defaults exist.
void TGClass_DBData_Object::LOCDEF_GetDefaults(TGClass_Database&, std::string_view, std::string_view) {}

void TGClass_DBData_Object::LOCDEF_NeedDefaults(TGClass_Database&, std::string_view, std::string_view) {}

void TGClass_DBData_Object::LOCDEF_PrepareFirstG1BORLOGDefaults(TGClass_Database&, const TGClass_ProjectParams&) {}

void TGClass_DBData_Object::LOCDEF_PrepareProjectParamDefaults(TGClass_Database&, const TGClass_ProjectParams&,
                                                               std::string_view) {}

void TGClass_DBData_Object::OBJECT_ReplaceObjectGeneralData(TGClass_Database&, std::string_view, std::uint32_t,
                                                            const TStringList&) {
  throw EVarnikError::CreateRes(1094);
}

void TGClass_DBData_Object::OBJECT_ReplaceOSTRAEGeneralData(TGClass_Database&, const TGClass_ProjectParams&) {
  throw EVarnikError::CreateRes(1094);
}

}  // namespace varnik
