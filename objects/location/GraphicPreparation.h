// What an object loaded for a graphic gains before the log columns read it: the project fields
// of its general data, the prepared class data of its tables and the project-details table.
// The objects cache calls both, in this order; the object graphics of the log columns (class
// 1041) answer them by calling these.
#pragma once

#include <string_view>

namespace varnik {

class TGClass_Database;
class TGClass_VarnikObject;

// Adds the "%Project_" text fields of the object's project to its general-data structure when
// missing and writes their values; nothing when the project is not in the database's projects
// cache or the object has no general data.
void GENDATA_AddProjectInfo(TGClass_VarnikObject& AObject, TGClass_Database& ADatabase);
// Lets the class data of every table prepare for drawing, then appends one record to the
// project-details table ("PRJMGR", or "PRJMGR_OstraE" with the extended project manager).
// Errors of either propagate.
void CLASSDATA_PrepareForGraphic(TGClass_VarnikObject& AObject, TGClass_Database& ADatabase,
                                 std::string_view AUnitSystem);

}  // namespace varnik
