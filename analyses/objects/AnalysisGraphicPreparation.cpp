// What an analysis object publishes for logs, reports and lists: the fields and tables of its
// analysis, ground model and foundation on the loaded object, and the relation table of a
// post-processing analysis.
//
// The general-data structure and the added structures belong to the object-type definitions that
// every object drawn from the database shares, and a request draws many objects: a field or
// structure is added only when missing (field names ignoring case), so the definitions stay the
// same size however often results are drawn; the contents are written per object. A ground model
// with 1,000 units or a foundation with 120 sections adds one record each, nothing quadratic.
#include <algorithm>
#include <memory>
#include <string>

#include "analyses/config/KorvelCatalogue.h"
#include "analyses/objects/KorvelAnalyse.h"
#include "analyses/objects/KorvelAnalyseExecute.h"
#include "analyses/objects/KorvelExeResults.h"
#include "analyses/objects/KorvelFoundation.h"
#include "analyses/objects/KorvelGroundMass.h"
#include "analyses/objects/KorvelModelNorm.h"
#include "analyses/config/InputProperty.h"
#include "analyses/values/InputPropertiesValues.h"
#include "analyses/values/InputPropertyValue.h"
#include "core/text/DateText.h"
#include "core/text/NumberText.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "database/model/Database.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "objects/location/GraphicPreparation.h"
#include "objects/location/VarnikObject.h"
#include "objects/records/DBDataObject.h"

namespace varnik {

namespace {

// Publishes an analysis on its loaded object as named general-data fields and as tables.
// GObjectClassData_PrepareForGraphic leads: it writes the analysis's own fields, loads the first
// ground model and the first foundation into temporary objects, passes each to its Prepare method,
// adds the kernel fields and finally copies the general structure into its table. The field
// helpers first make sure a definition exists and then write the content on the object.
// Separately, CheckExistingPostProcExeResults drops results whose object is gone and has
// RefreshPostProcsOnSVObject rebuild the relation table.
constexpr std::uint8_t kNameFieldLength = 254;
constexpr std::uint16_t kGraphicTableLanguage = 9;
constexpr std::string_view kGroundModelDescriptor = "%GROUNDMODEL";
constexpr std::string_view kFoundationDescriptor = "%FOUNDATION";
// Unlike the two descriptors above, this one names a structure that is looked up in the
// object-type definitions; the preparation makes a copy of it but does not invent it.
constexpr std::string_view kFoundationCoreDescriptor = "G1GRACTN";
constexpr std::uint16_t kGroundModelTableType = 2;
constexpr std::uint16_t kFoundationTableType = 16;
constexpr std::uint16_t kFoundationCopyTableType = 35;
constexpr std::uint32_t kFoundationCopyTableOptions = 1025;
// Limits the general-data fields alone; the foundation table is not cut off at this count.
constexpr std::int32_t kMaxNumberedSections = 10;
// Positions in a "%GROUNDMODEL" record after "LOCID" and "RECID".
constexpr std::int32_t kDepthPosition = 2;
constexpr std::int32_t kDepthUnitPosition = 3;
constexpr std::int32_t kGroundUnitPosition = 4;
constexpr std::int32_t kGroundBehaviourPosition = 5;

// An existing field is returned as it stands: its length and long name are not brought in line
// with the arguments.
TGClass_FieldDef* TextFieldWhenMissing(TGClass_FieldDefs& AFields, std::string_view AName, std::uint8_t ALength,
                                       std::string_view ALongName) {
  if (TGClass_FieldDef* existing = AFields.FindFieldDef(AName)) return existing;
  return AFields.AddTextFieldDef(AName, ALength, ALongName);
}

// The bottom value's own field definition: format and unit of the depths.
const TGClass_FieldDef* BottomFieldDef(const TGClass_KorvelO_GroundUnit& AUnit) {
  // Any missing link, be it the bottom value, its property definition or the field definition,
  // gives null. Callers then use an empty unit and zero decimals.
  const TGClass_InputPropertyValue* bottom = AUnit.BottomVariant();
  const TGClass_InputProperty* definition = bottom != nullptr ? bottom->PropertyDefinitions() : nullptr;
  return definition != nullptr ? definition->FieldDef() : nullptr;
}

// The order of the additions matters. Records are filled by position, so in a new structure DEPTH,
// DEPTH_UNIT, GROUNDUNIT and GROUNDBEHAV must follow "LOCID" and "RECID" as positions 2, 3, 4 and
// 5. A field inserted between them would shift the values into the wrong columns.
void AddGroundModelFields(TGClass_FieldDefs& AFields, const TGClass_KorvelO_GroundUnit* AFirstUnit) {
  if (!AFields.HasField("DEPTH")) {
    // The depth column takes unit and format from the first unit's bottom value. As the definition
    // is shared and is not changed once it exists, a later model may measure in another unit,
    // which is why each record also carries its own DEPTH_UNIT.
    if (AFirstUnit != nullptr) {
      TGClass_FieldDef* depth = AFields.AddDoubleFieldDef("DEPTH", "Depth to");
      if (const TGClass_FieldDef* bottom = BottomFieldDef(*AFirstUnit)) {
        depth->SetField_Unit(bottom->Field_Unit());
        depth->SetField_FmtText(bottom->Field_Fmt());
      }
    } else {
      // Without units there is no bottom value to copy from, so the column gets a fixed format.
      AFields.AddField("DEPTH", "N", 20, 4, 3, 0, "Depth to")->SetField_FmtText("20.2");
    }
  }
  TextFieldWhenMissing(AFields, "DEPTH_UNIT", 60, "Depth to " + GetResourceText(kMsgMeasurementUnit));
  TextFieldWhenMissing(AFields, "GROUNDUNIT", 40, "Ground unit");
  if (!AFields.HasField("GROUNDBEHAV"))
    AFields.AddField("GROUNDBEHAV", "C", 40, 0, 5, 4, "Ground behaviour")->SetField_Dic("$GEGBEHA");
}

// A table filled by the preparation starts over: preparing an object again must not repeat its
// units or sections.
TGClass_Table* EmptiedTable(TGClass_VarnikObject& AObject, std::string_view ADescriptor) {
  // May be null when the object supplies no table for the descriptor; callers test for that.
  TGClass_Table* table = AObject.TABLES_TableNeeded(ADescriptor);
  if (table != nullptr) table->ClearRecords();
  return table;
}

}  // namespace

// Writes one text field of the general data. Without an owning object or a general-data structure
// it does nothing, so callers need no check of their own.
void TGClass_KorvelO_AnalyseExecute::AddNameField(std::string_view AFieldName, std::string_view ALongName,
                                                  std::string_view AContent) {
  TGClass_VarnikObject* object = OwningObject();
  TGClass_TableStructure* structure = object != nullptr ? object->TABLES_FindGenDataStructure() : nullptr;
  if (structure == nullptr) return;
  // The definition has to exist before content can be set under its name.
  TextFieldWhenMissing(*structure->GetFieldDefs(), AFieldName, kNameFieldLength, ALongName);
  object->GENDATA_SetFieldContent(AFieldName, AContent, true, false);
}

// Derives five fields from one pair of prefixes: "%ANALYSIS" and "Analysis" give "%ANALYSIS_NAME"
// with the long name "Analysis name", then the variation, full name, tree name and comment in the
// same way.
void TGClass_KorvelO_AnalyseExecute::AddNameFields(std::string_view AFieldPrefix, std::string_view ALongPrefix,
                                                   std::string_view AName, std::string_view AVariation,
                                                   std::string_view AFullName, std::string_view ATreeName,
                                                   std::string_view AComment) {
  const std::string prefix(AFieldPrefix);
  const std::string longPrefix(ALongPrefix);
  AddNameField(prefix + "_NAME", longPrefix + " name", AName);
  AddNameField(prefix + "_VARIATION", longPrefix + " variation", AVariation);
  AddNameField(prefix + "_FULL_NAME", longPrefix + " full name", AFullName);
  AddNameField(prefix + "_TREE_NAME", longPrefix + " tree name", ATreeName);
  AddNameField(prefix + "_COMMENT", longPrefix + " comment", AComment);
}

void TGClass_KorvelO_AnalyseExecute::AddValuesToGeneralData(const TGClass_InputPropertiesValues& AValues,
                                                            std::string_view AFieldPrefix,
                                                            std::string_view ALongPrefix) {
  TGClass_VarnikObject* object = OwningObject();
  TGClass_TableStructure* structure = object != nullptr ? object->TABLES_FindGenDataStructure() : nullptr;
  if (structure == nullptr) return;
  // Defines the fields for the whole set first; the loop below only writes contents into them.
  AValues.AddToStructure(*structure, AFieldPrefix, ALongPrefix);
  std::string name;
  for (std::int32_t i = 0; i < AValues.Count(); ++i) {
    const TGClass_InputPropertyValue* value = AValues.Value(i);
    // CanAddToStructure does two jobs: it decides whether the value gets a field and leaves the
    // field's name, prefix included, in the variable that the next lines use.
    if (value == nullptr || !value->CanAddToStructure(AFieldPrefix, name)) continue;
    object->GENDATA_SetFieldContent(name, value->DisplayValue(), true, false);
    const TGClass_FieldDef* field = value->PropertyDefinitions()->FieldDef();
    // The unit sits beside the value under the same name plus "_UNIT". It is written even when
    // there is no field definition, as an empty text, so a unit from an earlier preparation does
    // not linger.
    object->GENDATA_SetFieldContent(name + "_UNIT", field != nullptr ? field->Field_Unit() : std::string(), true,
                                    false);
  }
}

void TGClass_KorvelO_AnalyseExecute::PrepareGroundModelForGraphic(TGClass_KorvelO_GroundMass& AGroundMass,
                                                                  std::string_view AUnitSystem) {
  TGClass_VarnikObject* object = OwningObject();
  if (object == nullptr) return;
  // Converts the passed object itself, and does so before anything is read, so that values, depths
  // and unit texts below belong to the same unit system. The caller passes a temporary object
  // loaded for this purpose.
  AGroundMass.UNITS_GRAPHIC_UnitSystemConvert(AUnitSystem);
  // Names go under "%GROUNDMODEL" with the percent sign and property values under "GROUNDMODEL_"
  // without it, so a property called NAME cannot collide with the model's own name field.
  AddNameFields("%GROUNDMODEL", "Ground model", AGroundMass.Name(), AGroundMass.VariationName(),
                AGroundMass.FullName(), AGroundMass.TreeName(), AGroundMass.Comment());
  if (const TGClass_InputPropertiesValues* values = AGroundMass.GroundModelPropertiesValues())
    AddValuesToGeneralData(*values, "GROUNDMODEL_", "Ground model ");

  const TGClass_KorvelO_GroundUnits* units = AGroundMass.KorvelO_GroundUnits();
  const std::int32_t unitCount = units != nullptr ? units->Count() : 0;
  TGClass_TableStructure* structure = FindOrAddStructure_PrepareForGraphic(
      *object, kGroundModelDescriptor, "Ground model", kGroundModelTableType, kGraphicTableLanguage, 0);
  if (structure == nullptr) return;
  // The fixed columns come before the property columns added below; the position constants depend
  // on that.
  AddGroundModelFields(*structure->GetFieldDefs(), unitCount > 0 ? units->Unit(0) : nullptr);
  // Units may carry different properties, so each unit contributes its fields before the first
  // record is written. A property found only in the last unit then already has its column when the
  // records are filled.
  for (std::int32_t i = 0; i < unitCount; ++i)
    if (const TGClass_InputPropertiesValues* values = units->Unit(i)->InputPropertiesValues())
      values->AddToStructure(*structure, "GROUNDMODEL_", "Ground model ");

  TGClass_Table* table = EmptiedTable(*object, kGroundModelDescriptor);
  const TGClass_TableStructure* tableStructure = table != nullptr ? table->GetTableStructure() : nullptr;
  if (tableStructure == nullptr) return;
  for (std::int32_t i = 0; i < unitCount; ++i) {
    const TGClass_KorvelO_GroundUnit& unit = *units->Unit(i);
    // One record per unit, in the order of the units; the position constants address its fixed
    // columns, the prefix its property columns.
    TGClass_Record* record = table->AppendRecord();
    const TGClass_FieldDef* bottom = BottomFieldDef(unit);
    // The number of decimals comes from the format of this unit's own bottom value, not from the
    // shared DEPTH column.
    record->SetValueReal(kDepthPosition, unit.Bottom(), bottom != nullptr ? bottom->GetFieldDecFromFmt() : 0);
    record->SetValue(kDepthUnitPosition, bottom != nullptr ? bottom->Field_Unit() : std::string());
    record->SetValue(kGroundUnitPosition, unit.GroundType());
    record->SetValue(kGroundBehaviourPosition, unit.GroundBehaviour());
    if (const TGClass_InputPropertiesValues* values = unit.InputPropertiesValues())
      values->AddToRecord(*record, *tableStructure, "GROUNDMODEL_");
  }
}

void TGClass_KorvelO_AnalyseExecute::PrepareFoundationForGraphic(TGClass_KorvelO_Foundation& AFoundation,
                                                                 std::string_view AUnitSystem) {
  TGClass_VarnikObject* object = OwningObject();
  TGClass_TableStructure* general = object != nullptr ? object->TABLES_FindGenDataStructure() : nullptr;
  if (general == nullptr) return;
  // Has to precede the reads below and also the copy made at the end, which thereby holds
  // converted values too.
  AFoundation.UNITS_GRAPHIC_UnitSystemConvert(AUnitSystem);
  AddNameFields("%FOUNDATION", "Foundation", AFoundation.Name(), AFoundation.VariationName(), AFoundation.FullName(),
                AFoundation.TreeName(), AFoundation.Comment());
  // The field is defined even when the foundation has no type; just its content is then left
  // unwritten.
  TextFieldWhenMissing(*general->GetFieldDefs(), "%FOUNDATIONTYPENAME", kNameFieldLength, "Foundation type name");
  if (const TGClass_Korvel_FoundationType* type = AFoundation.GetFoundationType())
    object->GENDATA_SetFieldContent("%FOUNDATIONTYPENAME", type->Name(), true, false);
  if (const TGClass_InputPropertiesValues* values = AFoundation.InputPropertiesValues())
    AddValuesToGeneralData(*values, "FOUNDATION_", "Foundation ");

  const TGClass_InputPropertiesValuesCollection* sections = AFoundation.SubInputPropertyValues();
  const std::int32_t sectionCount = sections != nullptr ? sections->Count() : 0;
  // Field names count from 1 with two digits, the collection from 0. Three sections give
  // "FOUNDATION_SEC01_" to "FOUNDATION_SEC03_"; twelve stop at "FOUNDATION_SEC10_", and the
  // eleventh gets no numbered fields.
  for (std::int32_t i = 1; i <= std::min(sectionCount, kMaxNumberedSections); ++i) {
    const std::string number = IntToStrZeroPad(i, 2);
    AddValuesToGeneralData(*sections->Values(i - 1), "FOUNDATION_SEC" + number + "_",
                           "Foundation Section " + number + " ");
  }
  // The last section is also published under a fixed prefix, so a report can name it without
  // knowing the count. With three sections it repeats the third; with twelve it is the twelfth,
  // which has no numbered fields.
  if (sectionCount > 0)
    AddValuesToGeneralData(*sections->Values(sectionCount - 1), "FOUNDATION_SECLAST_", "Foundation Section Last ");

  TGClass_TableStructure* structure = FindOrAddStructure_PrepareForGraphic(
      *object, kFoundationDescriptor, "Foundation", kFoundationTableType, kGraphicTableLanguage, 0);
  if (structure != nullptr && sectionCount > 0) {
    // The first section supplies the columns, and AddToTable then writes the sections into the
    // emptied table. Both use the same prefix, as the field names must match.
    sections->Values(0)->AddToStructure(*structure, "FOUNDATION_", "Foundation ");
    if (TGClass_Table* table = EmptiedTable(*object, kFoundationDescriptor)) sections->AddToTable(*table, "FOUNDATION_");
  }

  // The copy a graphic element draws, in a table of the foundation's own structure.
  const TGClass_ObjectTypeDefinitions* definitions = object->VarnikObjectDefinitions();
  const TGClass_TableStructure* core =
      ParentDatabase() != nullptr && definitions != nullptr
          ? definitions->FindDefinitionsCoreStructure(kFoundationCoreDescriptor)
          : nullptr;
  // Without the core structure the fields and the table above still stand; only the copy for
  // drawing is left out.
  if (core == nullptr) return;
  const std::string descriptor = core->GetDescription()->Tab_Desc();
  // Added only if the object has no structure with this descriptor yet, so preparing again does
  // not add a second one. The field definitions are taken over from the core structure.
  if (object->TABLES_FindDataStructure(descriptor) == nullptr) {
    TGClass_TableStructure* copy = object->OBJECTTYPECHANGE_AddStructure_PrepareForGraphic(
        descriptor, core->GetDescription()->DisplayNameCLDefault(), kFoundationCopyTableType, kGraphicTableLanguage,
        kFoundationCopyTableOptions);
    copy->GetFieldDefs()->AssignClass(core->GetFieldDefs());
  }
  if (TGClass_Table* table = object->TABLES_TableNeeded(descriptor)) {
    // AFoundation belongs to the caller, which lets go of it when its own work ends, while the
    // table keeps its data longer. The table therefore gets a separate copy and takes ownership of
    // it through the move; the local pointer is empty afterwards.
    auto runtime = TG_Varnik::CreateRoot<TGClass_KorvelO_Foundation>();
    runtime->AssignClass(&AFoundation);
    table->SetTableClassData(std::move(runtime));
  }
}

// The entry point of the preparation. Without a general-data structure it stops before loading
// anything from the database.
void TGClass_KorvelO_AnalyseExecute::GObjectClassData_PrepareForGraphic(TG_Varnik& ADatabase,
                                                                        std::string_view AUnitSystem) {
  TGClass_VarnikObject* object = OwningObject();
  TGClass_TableStructure* general = object != nullptr ? object->TABLES_FindGenDataStructure() : nullptr;
  if (general == nullptr) return;
  AddNameFields("%ANALYSIS", "Analysis", Name(), VariationName(), FullName(), TreeName(),
                GetPVString(CommentIdent));
  // Empty prefixes: the analysis's own properties appear under their bare names, apart from those
  // starting with "GROUNDMODEL_" or "FOUNDATION_".
  if (const TGClass_InputPropertiesValues* values = InputPropertiesValues()) AddValuesToGeneralData(*values, "", "");

  // With several analyses the fields are shared; read by name they give the last one's values.
  const TGClass_KorvelO_Analyses* analyses = KorvelO_Analyses();
  for (std::int32_t i = 0; analyses != nullptr && i < analyses->Count(); ++i) {
    const TGClass_KorvelO_Analyse* analysis = analyses->Analyse(i);
    if (analysis == nullptr) continue;
    AddNameField("%ANALYSISTYPENAME", "Analysis type name", analysis->GetUserClassName());
    const TGClass_KorvelO_ModelNorms* norms = analysis->ModelNorms();
    for (std::int32_t j = 0; norms != nullptr && j < norms->Count(); ++j) {
      const TGClass_KorvelO_ModelNorm* norm = norms->ModelNorm(j);
      if (norm == nullptr) continue;
      const std::string model = norm->ModelName();
      // The model name becomes part of the field name: a model called ABC gives the field "%ABC",
      // holding the names of its norms. Two norms entries with the same model name share one
      // field, and the later one is what remains.
      AddNameField("%" + model, model, norm->NormNames());
    }
  }

  // An empty GUID would read every ground model (foundation) of the project to find none.
  auto* database = dynamic_cast<TGClass_Database*>(&ADatabase);
  // Only the first ground model and, below, the first foundation are published, even when the
  // analysis lists several GUIDs.
  const std::string groundMassGUID = FirstGroundMassGUID();
  auto groundMass = TG_Varnik::CreateRoot<TGClass_KorvelO_GroundMass>();
  // The tests run from left to right, so nothing is loaded without a database or a GUID, and a
  // failed load skips the preparation without stopping the fields that follow.
  if (database != nullptr && !groundMassGUID.empty() && LoadGroundMassByGUID(database, groundMassGUID, *groundMass))
    PrepareGroundModelForGraphic(*groundMass, AUnitSystem);
  const std::string actionGUID = FirstActionGUID();
  auto foundation = TG_Varnik::CreateRoot<TGClass_KorvelO_Foundation>();
  if (database != nullptr && !actionGUID.empty() && LoadFoundationByGUID(database, actionGUID, *foundation))
    PrepareFoundationForGraphic(*foundation, AUnitSystem);

  AddNameField("%EXECUTEMESSAGE", "Execute Message", GetPVString(ExecuteMessageIdent));
  AddNameField("%KERNELNAME", "Kernel name", GetPVString(KernelNameIdent));
  AddNameField("%KERNELVERSION", "Kernel version", GetPVString(KernelVersionIdent));
  TGClass_FieldDefs& fields = *general->GetFieldDefs();
  // Added directly rather than through AddNameField, which would create a text field instead of a
  // time stamp.
  if (!fields.HasField("%KERNELRUN")) fields.AddTimeStampFieldDef("%KERNELRUN", "Kernel run time stamp");
  object->GENDATA_SetFieldContent("%KERNELRUN", DateTimeToDottedTextMs(KernelRun()), true, false);

  // Must stay last: the structure is copied as it is now, so a field added after this call would
  // not be part of the copy.
  CopyStructureIntoTable(*object, *general);
}

// Rebuilds the relation table from the current results, one record per result with the GUID of its
// analysis and of its analysis type.
void TGClass_KorvelO_AnalyseExecute::RefreshPostProcsOnSVObject() {
  TGClass_VarnikObject* object = OwningObject();
  TGClass_Table* table = object != nullptr ? object->TABLES_TableNeeded("G1PCAREL") : nullptr;
  const TGClass_TableStructure* structure = table != nullptr ? table->GetTableStructure() : nullptr;
  // Both columns are required. If either is missing the method leaves before the table is cleared,
  // so existing records survive.
  if (structure == nullptr || !structure->GetFieldDefs()->HasField("CONSANGUID") ||
      !structure->GetFieldDefs()->HasField("ANTYPEGUID"))
    return;
  // Cleared before the results are looked at: with no results the table ends up empty, which is
  // the right picture of the relations.
  table->ClearRecords();
  const TGClass_KorvelO_Analyse_ExeResults* results = PostProcExeResults();
  for (std::int32_t i = 0; results != nullptr && i < results->Count(); ++i) {
    const TGClass_KorvelO_Analyse_ExeResult* result = results->Result(i);
    if (result == nullptr) continue;
    TGClass_Record* record = table->AppendObjectRecord(true);
    record->SetValue("CONSANGUID", result->ResultAnalysisGUID());
    record->SetValue("ANTYPEGUID", result->ResultAnalysisTypeGUID());
  }
}

// Removes results whose object can no longer be found in the database. Without a database or a
// data object existence cannot be tested, so nothing is removed.
void TGClass_KorvelO_AnalyseExecute::CheckExistingPostProcExeResults() {
  TGClass_Database* database = ParentDatabase();
  TGClass_KorvelO_Analyse_ExeResults* results = PostProcExeResults();
  if (database == nullptr || results == nullptr || FDBData_Object == nullptr) return;
  bool removed = false;
  // Runs backwards because removal closes the gap: of three results, removing index 1 moves the
  // last one from 2 to 1, and that one has already been tested. Counting upwards would skip it.
  for (std::int32_t i = results->Count() - 1; i >= 0; --i) {
    const TGClass_KorvelO_Analyse_ExeResult* result = results->Result(i);
    if (result == nullptr || FDBData_Object->KORVEL_HasResultObject(*database, result->ResultAnalysisGUID())) continue;
    // The result must not be used after this call.
    results->FreeCollectionItem(result);
    removed = true;
  }
  // One rebuild after the loop covers any number of removals; if none took place, the table is not
  // touched.
  if (removed) RefreshPostProcsOnSVObject();
}

}  // namespace varnik
