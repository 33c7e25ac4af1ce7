// What an object loaded for a graphic gains before the log columns read it: the project fields
// of its general data, the prepared class data of its tables and the project-details table.
// The objects cache calls both, in this order; the object graphics of the log columns (class
// 1041) answer them by calling these.
#pragma once

#include <cstdint>
#include <string_view>

namespace varnik {

class TGClass_Database;
class TGClass_TableStructure;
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
// A table of the structure's descriptor that holds a structure object of its own gets the
// prepared structure, so that it knows the added fields.
void CopyStructureIntoTable(TGClass_VarnikObject& AObject, const TGClass_TableStructure& AStructure);
// The structure the object's type already resolves for the descriptor (ignoring case), else a
// new one added for the graphic: the definitions are shared by every object drawn, so a
// structure added per preparation would grow them with every drawing.
TGClass_TableStructure* FindOrAddStructure_PrepareForGraphic(TGClass_VarnikObject& AObject,
                                                             std::string_view ATableDescriptor,
                                                             std::string_view ATableDisplayName,
                                                             std::uint16_t ATableType, std::uint16_t ATableLanguage,
                                                             std::uint32_t ATableOptions);

}  // namespace varnik
