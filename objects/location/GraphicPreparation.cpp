// The project fields and project-details table of an object loaded for a graphic.
#include "objects/location/GraphicPreparation.h"

#include <cstdint>
#include <exception>
#include <string>

#include "core/app/LocalizeStrings.h"
#include "core/model/ProjectDefinitions.h"
#include "core/model/ValueLists.h"
#include "core/text/DateText.h"
#include "core/util/LanguageTypes.h"
#include "core/util/Messages.h"
#include "database/model/Database.h"
#include "database/model/DatabaseProjects.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/SystemStructures.h"
#include "model/tables/Table.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "objects/location/StructureLookupScope.h"
#include "objects/location/VarnikObject.h"

namespace varnik {

namespace {

// Put before the project key, so that PRJ_ID becomes the general-data field "%Project_PRJ_ID" and
// cannot collide with a field of the object that is plainly called PRJ_ID.
constexpr std::string_view kProjectFieldPrefix = "%Project_";
constexpr std::uint8_t kProjectFieldWidth = 254;
constexpr std::uint16_t kProjectLabel = 2084;
constexpr std::uint16_t kProjectDetailsName = 10097;
constexpr std::uint16_t kProjectDetailsTableType = 16;
constexpr std::string_view kProjectManagerDescriptor = "PRJMGR";
// Used for the project-details table only; GENDATA_AddProjectInfo looks for the table "PRJMGR" in
// either case.
constexpr std::string_view kExtendedProjectManagerDescriptor = "PRJMGR_OstraE";

// An entry of the project's extended parameter list; empty beyond its end.
std::string EnhancedParam(const TGClass_ProjectParams& AParams, std::int32_t AIndex) {
  // A null list and a negative index give empty text as well, so callers can ask for fixed
  // positions without knowing how long the project's list is.
  const TGClass_StringList* list = AParams.EnhancedProjectParams();
  return list != nullptr && AIndex >= 0 && AIndex < list->Count() ? list->GetString(AIndex) : std::string();
}

// The project fields go into one structure shared by the objects of the same definitions: a
// field is added once and its value written into this object's general data.
class TProjectFields {
 public:
  // Both arguments are kept as references, so the object and the structure must outlive this
  // helper. The structure has to be the general-data structure of the same object, because values
  // are written through the object by field name.
  TProjectFields(TGClass_VarnikObject& AObject, TGClass_TableStructure& AStructure)
      : FObject(AObject), FFields(*AStructure.GetFieldDefs()) {}

  void Add(std::string_view AKey, std::uint16_t ALabel, std::string_view AValue) {
    // The label is passed twice: as text for the display name, and as a message number from which
    // AddField fetches the other languages.
    AddField(AKey, ALabel, GetResourceText(ALabel), AValue);
  }
  // A field of the project table: its name is key and label, without a message.
  void AddPlain(std::string_view AName, std::string_view AValue) { AddField(AName, 0, AName, AValue); }

 private:
  void AddField(std::string_view AKey, std::uint16_t ALabel, std::string_view ALabelText, std::string_view AValue) {
    const std::string name = std::string(kProjectFieldPrefix) + std::string(AKey);
    // When another object of the same definitions has already brought the field in, its names and
    // dictionary stay as they are. Adding it again for each object would fill the shared structure
    // with duplicates.
    if (!FFields.HasField(name)) {
      const std::string displayName = GetResourceTextWithColonSpace(kProjectLabel) + std::string(ALabelText);
      TGClass_FieldDef* field = FFields.AddTextFieldDef(name, kProjectFieldWidth, displayName);
      // A label of 0 comes from AddPlain and means there is no message to translate; such a field
      // keeps the display name alone.
      if (ALabel != 0) SetLocalizedNames(*field, ALabel);
      if (AKey == "PRJ_GEOPOS") field->SetField_Dic("G1GEOZON");
    }
    // Written for new and existing fields alike, and with an empty AValue too. The field must
    // exist by now, which is why the check above comes first.
    FObject.GENDATA_SetFieldContent(name, AValue, true, false);
  }

  static void SetLocalizedNames(TGClass_FieldDef& AField, std::uint16_t ALabel) {
    // The loop counts through the enumeration values, so a language is covered only if it lies
    // between these two. One without a text for ALabel is left unset rather than given the leading
    // project label alone.
    for (std::uint8_t language = gstr_german; language <= gstr_swedish; ++language) {
      const auto id = static_cast<TResourceLanguage>(language);
      const std::string label = GetResourceTextInLanguage(ALabel, id);
      if (!label.empty())
        AField.Field_LongLocalizeStrings()->SetString(id, GetResourceTextInLanguage(kProjectLabel, id) + " " + label);
    }
  }

  TGClass_VarnikObject& FObject;
  TGClass_FieldDefs& FFields;
};

// The extended fields: the four of the extended project manager, or every field of the project
// table after "PRJ_PATH", each paired with the extended parameter at its position.
void AddExtendedProjectFields(TProjectFields& AFields, const IVarnikFieldDefs& AProjectTable,
                              const TGClass_ProjectParams& AParams) {
  // The field "PRJ_GEOPOS" marks the project table of the extended project manager, whose first
  // four parameters have fixed meanings and labels of their own.
  if (AProjectTable.HasField("PRJ_GEOPOS")) {
    AFields.Add("PRJ_REPORT", 3362, EnhancedParam(AParams, 0));
    AFields.Add("PRJ_TITLE", 7742, EnhancedParam(AParams, 1));
    AFields.Add("PRJ_CLIENT", 7743, EnhancedParam(AParams, 2));
    AFields.Add("PRJ_GEOPOS", 7744, EnhancedParam(AParams, 3));
    return;
  }
  // The position after "PRJ_PATH" becomes parameter 0. With the fields PRJ_ID, PRJ_PATH, A and B,
  // first is 2, so A takes parameter 0 and B parameter 1. Without "PRJ_PATH" it stays 0 and the
  // pairing starts at the first field. Fields beyond the end of the list get empty text.
  std::int32_t first = 0;
  for (std::int32_t i = 0; i < AProjectTable.GetFieldCount(); ++i)
    if (AProjectTable.GetFieldDef_Intf(i)->GetFieldName() == "PRJ_PATH") first = i + 1;
  for (std::int32_t i = first; i < AProjectTable.GetFieldCount(); ++i)
    AFields.AddPlain(AProjectTable.GetFieldDef_Intf(i)->GetFieldName(), EnhancedParam(AParams, i - first));
}

}  // namespace

void GENDATA_AddProjectInfo(TGClass_VarnikObject& AObject, TGClass_Database& ADatabase) {
  // Each field's write walks the general-data structures: fields are added to one of them, but
  // no structure comes or goes, so the walk and the look-ups are kept for all of them.
  const TStructureLookupScope lookups(AObject);
  const TGClass_DatabaseProject* project = ADatabase.DatabaseProjectsCache()->FindProject(AObject.ProjectID());
  if (project == nullptr) return;
  TGClass_TableStructure* structure = AObject.TABLES_FindGenDataStructure();
  if (structure == nullptr) return;
  const TGClass_ProjectParams& params = *project->ProjectParams();
  TProjectFields fields(AObject, *structure);
  fields.Add("PRJ_ID", 2050, project->ProjectID());
  fields.Add("PRJ_NAME", 2051, params.PrjName());
  fields.Add("PRJ_ALIAS", 2052, params.PrjAlias());
  fields.Add("PRJ_USER", 2048, params.PrjAuthor());
  // The general-data field is a text field, so the date is stored as text here, unlike in the
  // project-details record, where it is set as a date.
  fields.Add("PRJ_DATE", 2053, DateToDottedText(params.PrjCreateDate()));
  if (const TDatabaseStructure* projectTable =
          ADatabase.DatabaseStructures.TableStructureByDescriptor(kProjectManagerDescriptor)) {
    // Only the extended fields are covered: an error while adding the five basic ones above leaves
    // the function.
    try {
      AddExtendedProjectFields(fields, projectTable->FieldDefs, params);
    } catch (const std::exception&) {
      // The extended fields are a courtesy: those added before the error stay.
    }
  }
  // Comes after all additions, including those that survived an error, because a table with its
  // own structure would otherwise not know the fields just added.
  CopyStructureIntoTable(AObject, *structure);
}

void CopyStructureIntoTable(TGClass_VarnikObject& AObject, const TGClass_TableStructure& AStructure) {
  TGClass_Table* table = AObject.TABLES_FindTable(AStructure.StructureDescriptor());
  if (table == nullptr) return;
  // A table without a structure object of its own has nothing to update. The comparison below
  // keeps a structure from being assigned to itself.
  if (auto* own = dynamic_cast<TGClass_TableStructure*>(table->GetObject(TGClass_Table::TableStructureIdent)))
    if (own != &AStructure) own->AssignClass(&AStructure);
}

TGClass_TableStructure* FindOrAddStructure_PrepareForGraphic(TGClass_VarnikObject& AObject,
                                                             std::string_view ATableDescriptor,
                                                             std::string_view ATableDisplayName,
                                                             std::uint16_t ATableType, std::uint16_t ATableLanguage,
                                                             std::uint32_t ATableOptions) {
  // An existing structure is returned as it is; the display name, type, language and options
  // passed in then have no effect.
  if (TGClass_TableStructure* existing = AObject.TABLES_FindDataStructure(ATableDescriptor)) return existing;
  return AObject.OBJECTTYPECHANGE_AddStructure_PrepareForGraphic(ATableDescriptor, ATableDisplayName, ATableType,
                                                                 ATableLanguage, ATableOptions);
}

void CLASSDATA_PrepareForGraphic(TGClass_VarnikObject& AObject, TGClass_Database& ADatabase,
                                 std::string_view AUnitSystem) {
  // Class data is prepared before the project is looked up, so it is ready even when the project
  // turns out to be missing and no details table is made.
  for (TGClass_Table* table : AObject.ObjectDataTables()) {
    TG_Varnik* classData = table->TableClassData();
    if (classData != nullptr && !table->EmptyTableClassData())
      classData->GObjectClassData_PrepareForGraphic(ADatabase, AUnitSystem);
  }

  const std::string projectID = AObject.Params()->ProjectID();
  TGClass_DatabaseProject* project = ADatabase.PROJECT_Needed(projectID);
  if (project == nullptr) return;
  const TGClass_ProjectParams& params = *project->ProjectParams();
  const bool extended = ADatabase.GetHasOSTRAEProjectManager();
  const std::string_view descriptor = extended ? kExtendedProjectManagerDescriptor : kProjectManagerDescriptor;
  TGClass_TableStructure* structure = AObject.OBJECTTYPECHANGE_AddStructure_PrepareForGraphic(
      descriptor, GetResourceText(kProjectDetailsName), kProjectDetailsTableType,
      static_cast<std::uint16_t>(AObject.GetLanguageID()), 0);
  // The columns have to be in the structure before the record below is filled, since its values
  // are set by field name.
  if (const TGClass_TableStructure* system = GetSystemStructure(descriptor))
    structure->GetFieldDefs()->AppendFields(*system->GetFieldDefs(), {}, "");

  TGClass_Record* record = AObject.TABLES_TableNeeded(descriptor)->AppendRecord();
  record->SetValue("PRJ_ID", projectID);
  record->SetValue("PRJ_NAME", params.PrjName());
  record->SetValue("PRJ_ALIAS", params.PrjAlias());
  record->SetValueInt("PRJ_OPT", static_cast<std::int32_t>(params.PrjOptions()));
  record->SetValue("PRJ_USER", params.PrjAuthor());
  record->SetValueDate("PRJ_DATE", params.PrjCreateDate());
  if (!extended) return;
  const TGClass_StringList* enhanced = params.EnhancedProjectParams();
  // Parameters and columns are paired by position up to the shorter of the two. Four parameters
  // fill PRJ_REPORT to PRJ_GEOPOS and leave the other three columns untouched; with nine, the last
  // two are ignored.
  const std::int32_t count = enhanced != nullptr ? enhanced->Count() : 0;
  // The extended columns as the project table and its system structure name them.
  constexpr std::string_view kExtendedFields[] = {"PRJ_REPORT", "PRJ_TITLE",  "PRJ_CLIENT", "PRJ_GEOPOS",
                                                  "PRJ_ODCLNT", "PRJ_ODCONT", "PRJ_ODLTP"};
  for (std::int32_t i = 0; i < count && i < static_cast<std::int32_t>(std::size(kExtendedFields)); ++i)
    record->SetValue(kExtendedFields[i], enhanced->GetString(i));
}

}  // namespace varnik
