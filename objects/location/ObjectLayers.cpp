// The layer tables of a location object: finding them, depth questions over their main layers
// and components, rows on demand, selection lines, ground units and the one-layer preview.
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/ClassIds.h"
#include "core/text/NumberText.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableCatalogues.h"
#include "model/tables/TableData.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "model/tables/Tables.h"
#include "objects/location/VarnikObject.h"

namespace varnik {
namespace {

// Answers questions about the layer tables of a location object and creates, deletes, lists and
// previews their rows. Much of the code splits on whether a table has components: if so, a layer
// is a main row with counter 0 plus rows that share its layer number and have another counter,
// otherwise each row is a layer of its own. Tables are found by descriptor through the object, and
// their structure then tells which fields hold layer number, counter and depths. Ground
// descriptions keep their layers in class data instead of rows, so those questions are passed on
// to that class.
constexpr std::int32_t kLayerKind = 2;
constexpr std::int32_t kVersionLayerKind = 19;
constexpr std::int32_t kLayerSelectionKind = 40;
// Selection lines of the list views carry this image number before a tab.
constexpr std::string_view kLayerListImage = "23";

bool HasComponents(const TGClass_Table& table) {
  return table.GetTableStructure()->GetDescription()->LayerHasComponents();
}

// The main layers in table order: every row without components, else the rows with counter 0.
std::vector<TGClass_Record*> MainLayers(const TGClass_Table& table) {
  std::vector<TGClass_Record*> rows;
  // The -1 asks for main layers; a layer number in its place asks for that layer's components, as
  // the preview does further down.
  const std::int32_t count = table.GetTypeDependedRecordCount(-1);
  for (std::int32_t i = 0; i < count; ++i)
    if (TGClass_Record* row = table.FindTypeDependedRecord(i)) rows.push_back(row);
  return rows;
}

// A ground description counts as filled when its boreholes have layers, any other table with a row.
bool LayerTableFilled(const TGClass_Table& table) {
  if (table.GetTableStructure()->GetDescription()->IsObjectGroundDescription()) {
    // Rows alone say nothing here, since the layers belong to the class data; a table without
    // class data counts as empty.
    const TG_Varnik* classData = table.GetTableClassData();
    return classData != nullptr && classData->GObjectClassData_HasLayerData();
  }
  return table.GetRecordCount() > 0;
}

// (v - top) scaled from the layer's height onto AHeight; a layer without height keeps the offset.
double RescaleIntoLayer(double AValue, double ATop, double ABottom, double AHeight) {
  // This test keeps the division below from running with a height of zero. For a layer from 2 to 4
  // drawn with height 1, a value of 3 becomes (3 - 2) * 1 / (4 - 2) = 0.5.
  if (ABottom == ATop) return (AValue - ATop) * AHeight;
  return (AValue - ATop) * AHeight / (ABottom - ATop);
}

// AMetres in the field's unit when it names one that converts, else unchanged.
double MetresInFieldUnit(const TGClass_FieldDef* AField, double AMetres) {
  if (AField == nullptr) return AMetres;
  const std::string unit = AField->Field_Unit();
  // The conversion writes into a separate variable, so a failed one cannot disturb the metres
  // returned below.
  double converted = AMetres;
  if (!unit.empty() && UnitCatalogue().Convert("m", unit, AMetres, converted)) return converted;
  return AMetres;
}

}  // namespace

// ---- Finding layer tables ----

std::string TGClass_VarnikObject::LAYERS_FindTableDesc(std::string_view APreviousTable) const {
  // A previously used table is kept as long as the object's type still defines it. Otherwise the
  // plain layer kind is tried first and the version kind second, and the result is empty when
  // neither exists.
  if (!APreviousTable.empty() &&
      VarnikObjectDefinitions()->FindObjectTypeDataStructure(ObjectDescriptor(), APreviousTable) != nullptr)
    return std::string(APreviousTable);
  std::string descriptor = TABLES_FindDataStructureDesc(kLayerKind, true);
  if (descriptor.empty()) descriptor = TABLES_FindDataStructureDesc(kVersionLayerKind, true);
  return descriptor;
}

// Returns the first structure that is both a layer data table and printable as a DIN 4022 form, so
// the order of the object type's structures decides between several.
std::string TGClass_VarnikObject::LAYERS_GetDINFormDesc() const {
  for (const TGClass_TableStructure* structure : ObjectTypeDataStructures(TGClass_ObjectTypeDefinitions::kAnyKind)) {
    const TGClass_TableDescription* description = structure->GetDescription();
    if (description->IsLayerDataTable() && description->CanPrintDIN4022()) return structure->GetStructureDescriptor();
  }
  return {};
}

// Tests the print ability alone, without the layer-table condition that LAYERS_GetDINFormDesc
// adds. An unknown descriptor answers false.
bool TGClass_VarnikObject::LAYERS_IsDINFormularTabDesc(std::string_view ADesc) const {
  const TGClass_TableStructure* structure = TABLES_FindDataStructure(ADesc);
  return structure != nullptr && structure->GetDescription()->CanPrintDIN4022();
}

std::string TGClass_VarnikObject::LAYERS_GetSEPTabDesc() const {
  for (const TGClass_TableStructure* structure : ObjectTypeDataStructures(TGClass_ObjectTypeDefinitions::kAnyKind))
    if (structure->IsSEPCompatible(-1)) return structure->GetStructureDescriptor();
  return {};
}

// Picks a table that really holds layers, in contrast to LAYERS_FindTableDesc, which goes by
// definitions. It gathers the filled tables in structure order, then prefers the first one flagged
// as main table and falls back to the first filled one. With filled tables A (not main) and B
// (main) the answer is B.
std::string TGClass_VarnikObject::LAYERS_AutoFindTable() const {
  struct TCandidate {
    std::string Descriptor;
    bool MainTable;
  };
  std::vector<TCandidate> filled;
  for (const TGClass_TableStructure* structure : ObjectTypeDataStructures(TGClass_ObjectTypeDefinitions::kAnyKind)) {
    const TGClass_TableDescription* description = structure->GetDescription();
    std::vector<const TGClass_Table*> candidates;
    if (description->Tab_Type() == kLayerKind) {
      candidates.push_back(TABLES_FindTable(structure->GetStructureDescriptor()));
    } else if (description->Tab_Type() == kVersionLayerKind) {
      // One version structure stands for several tables, so each table of the category becomes a
      // candidate. They all take the main-table flag from this structure's description.
      if (const TGClass_Tables* versions = CategoryTables(CatT_LayerDescription))
        for (std::int32_t i = 0; i < versions->Count(); ++i) candidates.push_back(versions->Table(i));
    }
    for (const TGClass_Table* table : candidates)
      if (table != nullptr && LayerTableFilled(*table))
        filled.push_back({table->GetTableDescriptor(), description->IsMainTab()});
  }
  for (const TCandidate& candidate : filled)
    if (candidate.MainTable) return candidate.Descriptor;
  return filled.empty() ? std::string() : filled.front().Descriptor;
}

// ---- Depths ----

void TGClass_VarnikObject::LAYERS_GetLayerBegEnd(std::string_view ATableDescriptor, const TGClass_Record* ALayerRecord,
                                                 double& ADepthFrom, double& ADepthTo) const {
  // Both depths are zeroed first, so an unknown table or a null record yields 0 to 0 and not the
  // caller's old values.
  ADepthFrom = 0;
  ADepthTo = 0;
  const TGClass_Table* table = TABLES_FindTable(ATableDescriptor);
  if (table != nullptr && ALayerRecord != nullptr) table->GetLayerTopBottom(ALayerRecord, ADepthFrom, ADepthTo);
}

// Finds the main row of a layer number and derives its range from end depths: its own gives the
// bottom, that of the main row before it the top. With main rows ending at 2 and 5, the second
// layer runs from 2 to 5. The returned text is the main row's value in AExtFld, or empty if no
// field is named or no row is found.
std::string TGClass_VarnikObject::LAYERS_GetMainFromTo(const TGClass_Table* ATable, std::int32_t AActLayerId,
                                                       std::string_view AExtFld, double& ADepthFrom,
                                                       double& ADepthTo) const {
  ADepthFrom = 0;
  ADepthTo = 0;
  if (ATable == nullptr) return {};
  const TGClass_TableStructure* structure = ATable->GetTableStructure();
  const std::int32_t layerIDFld = structure->GetDepthLayerIDFld();
  const std::int32_t layerCntFld = structure->GetDepthLayerCntFld();
  if (layerIDFld < 0 || layerCntFld < 0) return {};
  std::int32_t mainIndex = -1;
  const TGClass_Record* main = ATable->FindMainRecord(AActLayerId, layerIDFld, layerCntFld, mainIndex);
  if (main == nullptr) return {};
  const std::int32_t depthToFld = structure->GetDepthToFldNr();
  ADepthTo = main->GetValueReal(depthToFld);
  // The -1 restricts the search to main rows, so a component's end depth cannot become the top. If
  // there is no earlier main row, ADepthFrom keeps its 0.
  if (const TGClass_Record* previous = ATable->FindRecord(mainIndex - 1, -1, layerIDFld, layerCntFld))
    ADepthFrom = previous->GetValueReal(depthToFld);
  if (AExtFld.empty()) return {};
  return main->GetValue(ATable->FindFieldIndex(AExtFld));
}

std::string TGClass_VarnikObject::LAYERS_GetMainFromTo(std::string_view ATableDesc, std::int32_t AActLayerId,
                                                       std::string_view AExtFld, double& ADepthFrom,
                                                       double& ADepthTo) const {
  return LAYERS_GetMainFromTo(TABLES_FindTable(ATableDesc), AActLayerId, AExtFld, ADepthFrom, ADepthTo);
}

// Searches the main layers and leaves components out. A boundary belongs to the layer above it:
// with layers 0 to 2 and 2 to 5, depth 2 gives the first and 2.1 the second. Depths in a gap or
// below the last layer give null.
TGClass_Record* TGClass_VarnikObject::LAYERS_GetRecordByDepth(std::string_view ATabDesc, double ADepth) const {
  const TGClass_Table* table = TABLES_FindTable(ATabDesc);
  if (table == nullptr || table->GetRecordCount() == 0) return nullptr;
  for (TGClass_Record* row : MainLayers(*table)) {
    double top = 0;
    double bottom = 0;
    table->GetLayerTopBottom(row, top, bottom);
    // The surface belongs to the first layer, whose top is 0.
    const bool belowTop = top < ADepth || (ADepth == 0 && top == 0);
    if (belowTop && ADepth <= bottom) return row;
  }
  return nullptr;
}

// Collects the smallest and largest depth among the components of one layer, looking at both the
// from and the to field. Components at 1 to 2 and 1.5 to 3 give 1 and 3.
bool TGClass_VarnikObject::LAYERS_GetSubMinMax(std::string_view ATabDesc, std::int32_t AActLayerId, double& AMinDepth,
                                               double& AMaxDepth) const {
  // The start values are reversed so that the first depth met replaces both. They remain in place
  // when the result is false, so callers must test it before using the depths.
  AMinDepth = 1.7e38;
  AMaxDepth = -1.7e38;
  const TGClass_Table* table = TABLES_FindTable(ATabDesc);
  if (table == nullptr) return false;
  const TGClass_TableStructure* structure = table->GetTableStructure();
  const std::int32_t layerIDFld = structure->GetDepthLayerIDFld();
  const std::int32_t layerCntFld = structure->GetDepthLayerCntFld();
  const std::int32_t depthFields[] = {structure->GetDepthFromFldNr(), structure->GetDepthToFldNr()};
  bool found = false;
  for (std::int32_t i = 0; i < table->GetRecordCount(); ++i) {
    const TGClass_Record* row = table->FindRecord(i);
    if (row->GetValueEmpty(layerIDFld) || row->GetValueInt(layerIDFld) != AActLayerId) continue;
    // Counter 0 marks the main row, whose range would otherwise hide that of its components.
    if (row->GetValueInt(layerCntFld) == 0) continue;
    for (const std::int32_t field : depthFields) {
      // Some structures lack one of the two depth fields, which shows as a negative index, and an
      // empty field must not count as depth 0.
      if (field < 0 || row->GetValueEmpty(field)) continue;
      const double depth = row->GetValueReal(field);
      if (depth < AMinDepth) AMinDepth = depth;
      if (depth > AMaxDepth) AMaxDepth = depth;
      found = true;
    }
  }
  return found;
}

// The caller's values are overwritten only when a ground description reports a range, so they can
// hold defaults beforehand.
void TGClass_VarnikObject::LAYERS_UGL_GetMinMaxDepth(double& ATop, double& ABottom) const {
  const TG_Varnik* groundDescription = TABLES_FindTableClassData(kUGL_ObjectGroundDescriptionClassID);
  double top = 0;
  double bottom = 0;
  if (groundDescription == nullptr || !groundDescription->GObjectClassData_GetLayerDepthRange(top, bottom)) return;
  ATop = top;
  ABottom = bottom;
}

// Tells whether the layers reach the end depth of the object. Layers down to 12 with an end depth
// of 15 give false, layers down to 15 or more give true. It also passes once LastLayerDepthChecked
// is set, or when the table has no depth to compare.
bool TGClass_VarnikObject::LAYERS_CheckLastDepth(std::string_view ATabDesc) {
  if (LastLayerDepthChecked) return true;
  const double deepest = TABLES_GetMaxTableDepth(ATabDesc);
  if (deepest == 0) return true;
  // A missing end depth (NaN) is never above the layers.
  return !(deepest < GENDATA_GetEndDepth());
}

// ---- Rows ----

std::int32_t TGClass_VarnikObject::LAYERS_GetLayerComponents(const TGClass_Table& ALayerTab, std::int32_t ALayerIDFld,
                                                             std::int32_t ALayerID, std::int32_t ALayerCntFld,
                                                             std::vector<TGClass_Record*>& AComps) {
  // The list is emptied first, unlike in LAYERS_GetLayerRecordPointers, so the returned count
  // covers this layer's components alone.
  AComps.clear();
  for (std::int32_t i = 0; i < ALayerTab.GetRecordCount(); ++i) {
    TGClass_Record* row = ALayerTab.FindRecord(i);
    if (row->GetValueInt(ALayerIDFld) == ALayerID && row->GetValueInt(ALayerCntFld) != 0) AComps.push_back(row);
  }
  return static_cast<std::int32_t>(AComps.size());
}

// Appends to AResultRecords without clearing it, and for a known table returns the size of the
// whole list, so a list that starts with 2 entries and gains 3 returns 5. With AWithSubs each main
// row is followed directly by its components, wherever those stand in the table.
std::int32_t TGClass_VarnikObject::LAYERS_GetLayerRecordPointers(std::string_view ATabDesc, bool AWithSubs,
                                                                 std::vector<TGClass_Record*>& AResultRecords) const {
  const TGClass_Table* table = TABLES_FindTable(ATabDesc);
  if (table == nullptr) return 0;
  if (!HasComponents(*table)) {
    for (std::int32_t i = 0; i < table->GetRecordCount(); ++i) AResultRecords.push_back(table->FindRecord(i));
    return static_cast<std::int32_t>(AResultRecords.size());
  }
  const TGClass_TableStructure* structure = table->GetTableStructure();
  const std::int32_t layerIDFld = structure->GetDepthLayerIDFld();
  const std::int32_t layerCntFld = structure->GetDepthLayerCntFld();
  for (TGClass_Record* main : MainLayers(*table)) {
    AResultRecords.push_back(main);
    // A main row without a layer number has no components to collect.
    if (!AWithSubs || main->GetValueEmpty(layerIDFld)) continue;
    const std::int32_t layerID = main->GetValueInt(layerIDFld);
    // The whole table is scanned for each main row, because components need not stand next to it.
    for (std::int32_t i = 0; i < table->GetRecordCount(); ++i) {
      TGClass_Record* row = table->FindRecord(i);
      if (!row->GetValueEmpty(layerIDFld) && row->GetValueInt(layerIDFld) == layerID &&
          row->GetValueInt(layerCntFld) != 0)
        AResultRecords.push_back(row);
    }
  }
  return static_cast<std::int32_t>(AResultRecords.size());
}

// Makes sure a row exists at ARecordIndex, counted within the rows of ALayerID and not within the
// whole table. For a table with components, true means that rows were created; an existing row
// without ADoInsert gives false, as does a negative index.
bool TGClass_VarnikObject::LAYERS_RecordNeeded(std::string_view ATabDesc, std::int32_t ARecordIndex,
                                               std::int32_t ALayerID, bool ADoInsert, bool AUseDefs) {
  TGClass_Table* table = TABLES_TableNeeded(ATabDesc);
  if (table == nullptr) return false;
  if (!HasComponents(*table)) return table->ObjectRecordNeeded(ARecordIndex, ADoInsert, AUseDefs);

  // New rows of a version table belong to the interpretation group of its version.
  std::string group;
  // Kept apart from the text because an empty group in the master row is still written, whereas a
  // missing master row leaves the new row's group as it was created.
  bool giveGroup = false;
  const std::int32_t groupField = table->FindFieldIndex("INTGRUPPE");
  if (groupField >= 0) {
    const TGClass_Table* master = CATTABS_FindMasterTable(CatT_LayerDescription);
    const TGClass_Record* masterRow =
        CATTABS_GetMasterRecordByVersion(CatT_LayerDescription, CATTABS_GetTableVersion(table->GetTableDescriptor()));
    if (master != nullptr && master->FindFieldIndex("INTGRUPPE") >= 0 && masterRow != nullptr) {
      group = masterRow->GetValue("INTGRUPPE");
      giveGroup = true;
    }
  }
  auto newRow = [&](std::int32_t APosition) {
    TGClass_Record* row = table->CreateLayerRecord(ALayerID, AUseDefs, APosition);
    if (giveGroup) row->SetValue(groupField, group);
  };

  const std::int32_t count = table->GetTypeDependedRecordCount(ALayerID);
  // Fills up to the wanted index: with 2 rows present and index 4, rows 2, 3 and 4 are created.
  // The position -1 stands for no particular place in the table.
  if (ARecordIndex >= count) {
    for (std::int32_t i = count; i <= ARecordIndex; ++i) newRow(-1);
    return true;
  }
  if (!ADoInsert || ARecordIndex < 0) return false;
  const TGClass_TableStructure* structure = table->GetTableStructure();
  const TGClass_Record* current =
      table->FindRecord(ARecordIndex, ALayerID, structure->GetDepthLayerIDFld(), structure->GetDepthLayerCntFld());
  // CreateLayerRecord takes a position in the whole table, so the row found by its index within
  // the layer is first converted with IndexOf.
  newRow(current != nullptr ? table->GetTableData()->IndexOf(current) : -1);
  return true;
}

void TGClass_VarnikObject::LAYERS_DeleteRecord(std::string_view ATabDesc, std::int32_t ARecordIndex,
                                               std::int32_t ALayerID) {
  TGClass_Table* table = TABLES_FindTable(ATabDesc);
  if (table == nullptr) return;
  // With components the index counts within the layer, so the record has to be looked up first; a
  // plain table can delete by its own index once that is in range.
  if (HasComponents(*table)) {
    table->DeleteObjectRecord(TABLES_GetRecord(ATabDesc, ARecordIndex, ALayerID));
    return;
  }
  if (ARecordIndex >= 0 && ARecordIndex < table->GetRecordCount()) table->DeleteRecord(ARecordIndex);
}

// ---- Selection lines ----

void TGClass_VarnikObject::LAYERS_AddTableNames(TStringList& AList, bool AAddUGLDescriptionTypes) const {
  // Builds the selection from three sources in turn: the tables defined for the object type, the
  // description types of a ground description on request, and the version tables that exist in
  // this object.
  TLTO_TabSet kinds;
  kinds.Include(kLayerKind);
  kinds.Include(kLayerSelectionKind);
  VarnikObjectDefinitions()->AddTableNames(ObjectDescriptor(), AList, kinds, TLTO_BuildTableListOptions());
  if (AAddUGLDescriptionTypes) {
    std::string descriptor;
    if (const TG_Varnik* groundDescription = TABLES_FindTableClassData(kUGL_ObjectGroundDescriptionClassID, descriptor))
      groundDescription->GObjectClassData_AddDescriptionTypes(descriptor, AList);
  }
  const TGClass_Tables* versions = CategoryTables(CatT_LayerDescription);
  if (versions == nullptr) return;
  for (std::int32_t i = 0; i < versions->Count(); ++i) {
    std::string dataSource;
    const std::string name = TABLES_GetDisplayName(*versions->Table(i), false, dataSource);
    // The data source in brackets keeps versions with the same display name apart, as in "Name
    // [source]".
    AList.Add(name + " [" + dataSource + "]");
  }
}

// Gathers the lines in a sorted list before the image number and tab are put in front. The
// caller's list is appended to and its earlier lines stay where they are.
void TGClass_VarnikObject::LAYERS_AddTableNamesLV(TStringList& AList, bool AAddUGLDescriptionTypes) const {
  TStringList sorted;
  sorted.SetSorted(true);
  LAYERS_AddTableNames(sorted, AAddUGLDescriptionTypes);
  for (const std::string& line : sorted) AList.Add(std::string(kLayerListImage) + "\t" + line);
}

// ---- Ground units and the preview ----

void TGClass_VarnikObject::LAYERS_AddGroundUnitData(TGClass_Table& ADataTable, TGClass_Table& ADepthTable,
                                                    std::string_view AGroundUnitField) const {
  // Reduces the field macro to its table part: "$BH.UNIT$" becomes "BH.UNIT" and then "BH". The
  // dollar signs are optional, and text without a dot is used whole.
  std::string_view macro = AGroundUnitField;
  if (macro.starts_with('$')) macro.remove_prefix(1);
  if (macro.ends_with('$')) macro.remove_suffix(1);
  const std::string_view tableDescriptor = macro.substr(0, macro.find('.'));
  const TG_Varnik* borehole = TABLES_FindTableClassData(tableDescriptor, kUGL_BoreholeClassID);
  if (borehole == nullptr) return;
  TStringList unitsMet;
  // Units that differ only in case are separate units, so each gets its own depths in ADepthTable.
  unitsMet.SetCaseSensitive(true);
  for (std::int32_t i = 0; i < ADataTable.GetRecordCount(); ++i) {
    TGClass_Record* row = ADataTable.FindRecord(i);
    std::string unit;
    // Field 0 of the row supplies the depth and field 2 receives the unit. Rows at a depth without
    // a unit keep what field 2 held.
    if (!borehole->GObjectClassData_FindGroundUnitByDepth(row->GetValueReal(0), unit)) continue;
    row->SetValue(2, unit);
    // Several rows can lie in the same unit; its depths are added for the first of them, which
    // avoids repeated entries.
    if (unitsMet.IndexOf(unit) >= 0) continue;
    unitsMet.Add(unit);
    borehole->GObjectClassData_AddGroundUnitDepths(unit, ADepthTable);
  }
}

// Rebuilds this object as a preview of one layer of ASourceObject, stretched or shrunk to
// ALayerHeight. Class data hands the layer over itself; for row tables the main row is copied
// first and its components follow with rescaled depths.
void TGClass_VarnikObject::LAYERS_LayerPreview_Change(const TGClass_VarnikObject& ASourceObject,
                                                      std::string_view ADataTableDescriptor,
                                                      std::string_view ADrawTableDescriptor,
                                                      const TG_Varnik* AUGLLayers, std::int32_t ARecordIndex,
                                                      double ALayerHeight) {
  // The old preview goes before anything is looked up, so an early return leaves an empty preview
  // and not the layer shown before.
  DataTables()->FreeAll();
  const TGClass_Table* source = ASourceObject.TABLES_FindTable(ADataTableDescriptor);
  const TGClass_TableStructure* structure = TABLES_FindDataStructure(ADataTableDescriptor);
  if (source == nullptr || structure == nullptr) return;
  TGClass_Table* draw = TABLES_TableNeeded(ADrawTableDescriptor);
  if (draw == nullptr) return;
  draw->GetTableData()->ClearRecords();

  // Class data has no rows to copy, so the draw table's class takes the layer from AUGLLayers; if
  // either is missing, the preview stays empty.
  if (structure->GetDescription()->IsClassData()) {
    TG_Varnik* drawClassData = draw->GetTableClassData();
    if (AUGLLayers != nullptr && drawClassData != nullptr)
      drawClassData->GObjectClassData_TakePreviewLayer(*AUGLLayers, ARecordIndex, ALayerHeight);
    return;
  }

  const TGClass_Record* layer = source->FindTypeDependedRecord(ARecordIndex);
  if (layer == nullptr) return;
  const TGClass_TableStructure* sourceStructure = source->GetTableStructure();
  const std::int32_t depthToFld = sourceStructure->GetDepthToFldNr();
  TGClass_Record* copy = draw->AddRecord(layer);
  // The end depth becomes the layer height, since the previewed layer starts at 0. The height
  // arrives in metres and is converted where the field names another unit: 1.5 is written as 150
  // for a field in cm if the unit catalogue converts it.
  copy->SetValueReal(depthToFld, MetresInFieldUnit(sourceStructure->GetDepthToFld(), ALayerHeight), 2);
  if (!HasComponents(*source)) return;

  const std::int32_t layerID = layer->GetValueInt(sourceStructure->GetDepthLayerIDFld());
  const std::int32_t components = source->GetTypeDependedRecordCount(layerID);
  double top = 0;
  double bottom = 0;
  // The range is read from the source row, not the copy, whose end depth has already been replaced
  // by the preview height.
  source->GetLayerTopBottom(layer, top, bottom);
  // Written as a negated comparison so that a NaN depth ends here too, along with layers of zero
  // or negative height. The main row remains in the preview in these cases.
  if (components == 0 || !(bottom - top > 0)) return;
  const std::int32_t depthFields[] = {sourceStructure->GetDepthFromFldNr(), depthToFld};
  for (std::int32_t i = 0; i < components; ++i) {
    // The index counts within the components of layerID, and the lookup runs on the source object
    // because this object's tables were freed above.
    const TGClass_Record* component = ASourceObject.TABLES_GetRecord(ADataTableDescriptor, i, layerID);
    if (component == nullptr) continue;
    TGClass_Record* componentCopy = draw->AddRecord(component);
    // Empty depths stay empty in the copy; rescaling them would turn a missing value into a drawn
    // position.
    for (const std::int32_t field : depthFields)
      if (field >= 0 && !component->GetValueEmpty(field))
        componentCopy->SetValueReal(field, RescaleIntoLayer(component->GetValueReal(field), top, bottom, ALayerHeight), 2);
  }
}

}  // namespace varnik
