// Building the comparison of connected pairs: general data and layer tables on fresh loads of
// both objects, keeping only what differs.
#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/model/ClassIds.h"
#include "core/model/ValueLists.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "database/model/Database.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableDescription.h"
#include "model/tables/Tables.h"
#include "model/tables/TableStructure.h"
#include "objects/compare/CompareProcessing.h"
#include "objects/compare/CompareTree.h"
#include "objects/grounddesc/GroundDescBorehole.h"
#include "objects/location/VarnikObject.h"
#include "objects/records/DBDataObject.h"

namespace varnik {

std::vector<TGClass_Record*> TableRecords(const TGClass_Table* ATable) {
  std::vector<TGClass_Record*> records;
  if (ATable == nullptr) return records;
  for (std::int32_t i = 0; i < ATable->GetRecordCount(); ++i) records.push_back(ATable->FindRecord(i));
  return records;
}

TCompareTableLayout TableCompareLayout(const TGClass_Table& ATable) {
  const TGClass_TableStructure& structure = *ATable.GetTableStructure();
  const TGClass_TableDescription& description = *structure.GetDescription();
  return CompareTableLayout(structure, description.Tab_Type(), description.LayerHasComponents(), false);
}

std::unique_ptr<TGClass_Table> GeneralDataTable(TGClass_VarnikObject& ADestination, TGClass_VarnikObject& ASource) {
  auto table = TG_Varnik::CreateRoot<TGClass_Table>();
  ADestination.GENDATA_BuildTableStructure(*table->GetTableStructure());
  ADestination.GENDATA_BuildRecord(*table, *table->AppendRecord());
  ASource.GENDATA_BuildRecord(*table, *table->AppendRecord());
  return table;
}

TGClass_VarnikCompareElementRecord* AddRecordElement(TGClass_VarnikCompareElement& AParent,
                                                     const TCollectionSyncItem& AItem,
                                                     const TCompareTableLayout& ALayout) {
  auto* element = AParent.AddChildElement<TGClass_VarnikCompareElementRecord>();
  const auto* destination = static_cast<const TGClass_Record*>(AItem.FDestinationItem);
  const auto* source = static_cast<const TGClass_Record*>(AItem.FSourceItem);
  element->SetElementName(AItem.FDisplayName);
  element->SetElementType(CmpEl_Record);
  element->SetRecordType(CmpRecType_Simple);
  if (destination != nullptr) element->SetDestinationRecordID(destination->RecordID);
  if (source != nullptr) element->SetSourceRecordID(source->RecordID);
  if (destination == nullptr && source == nullptr)
    element->SetCompareStates(ccmpst_SameClass, ccmpst_SameClass);
  else if (destination == nullptr)
    element->SetCompareStates(ccmpst_MissingClass, ccmpst_NewClass);
  else if (source == nullptr)
    element->SetCompareStates(ccmpst_NewClass, ccmpst_MissingClass);
  else if (RecordsEqual(*destination, *source, ALayout))
    element->SetCompareStates(ccmpst_SameClass, ccmpst_SameClass);
  else
    element->SetCompareStates(ccmpst_SameClassPropsDifferent, ccmpst_SameClassPropsDifferent);
  return element;
}

TLayerSplit SplitLayers(const TGClass_Table* ATable) {
  TLayerSplit split;
  if (ATable == nullptr) return split;
  const TGClass_TableStructure& structure = *ATable->GetTableStructure();
  const std::int32_t idField = structure.GetDepthLayerIDFld();
  const std::int32_t counterField = structure.GetDepthLayerCntFld();
  std::unordered_map<std::string, TGClass_Record*> mainOf;
  const std::vector<TGClass_Record*> records = TableRecords(ATable);
  for (TGClass_Record* record : records)
    if (record->GetValueInt(counterField) == 0) {
      split.Mains.push_back(record);
      mainOf.try_emplace(record->GetValue(idField), record);
    }
  for (TGClass_Record* record : records) {
    if (record->GetValueInt(counterField) == 0) continue;
    const auto main = mainOf.find(record->GetValue(idField));
    // A component without its main layer belongs to no layer the comparison can show.
    if (main != mainOf.end()) split.Subs[main->second].push_back(record);
  }
  return split;
}

std::vector<TGClass_Record*> TLayerSplit::SubsOf(TG_Varnik* AMain) const {
  const auto found = Subs.find(static_cast<TGClass_Record*>(AMain));
  return found != Subs.end() ? found->second : std::vector<TGClass_Record*>();
}

bool LayerTablesEqual(const TGClass_Table& ADestination, const TGClass_Table& ASource) {
  const TGClass_TableStructure& structure = *ADestination.GetTableStructure();
  const std::int32_t type = structure.GetDescription()->Tab_Type();
  const TLayerSplit destination = SplitLayers(&ADestination);
  const TLayerSplit source = SplitLayers(&ASource);
  TCollectionSyncItems mains;
  if (!RecordListsEqual(destination.Mains, source.Mains, CompareTableLayout(structure, type, true, false), &mains))
    return false;
  const TCompareTableLayout subLayout = CompareTableLayout(structure, type, true, true);
  for (std::int32_t i = 0; i < mains.Count(); ++i) {
    if (!RecordListsEqual(destination.SubsOf(mains[i].FDestinationItem), source.SubsOf(mains[i].FSourceItem),
                          subLayout, nullptr))
      return false;
  }
  return true;
}

void SetDisplayTexts(TCollectionSyncItems& AItems, const TGClass_Table& ATable, TGClass_VarnikObject& ADestination,
                     TGClass_VarnikObject& ASource, bool ASubLayer) {
  TGClass_TableStructure* structure = ATable.GetTableStructure();
  const std::int32_t type = structure->GetDescription()->Tab_Type();
  if (type != 2 && type != 19) return;
  const TCompareTableLayout layout = TableCompareLayout(ATable);
  std::string macro;
  if (ASubLayer) {
    macro = GetResourceText(kMsgSubLayer) + ": $LAYERCNTR$";
  } else if (layout.DepthField >= 0) {
    const TGClass_FieldDef* depth = ATable.GetFieldDefs()->FieldDef(layout.DepthField);
    macro = depth->Field_LongPlain() + ": $" + depth->Field_Name() + "$$" + depth->Field_Name() + "~US$";
  }
  if (macro.empty()) return;
  for (std::int32_t i = 0; i < AItems.Count(); ++i) {
    TCollectionSyncItem& item = AItems[i];
    const bool fromDestination = item.FDestinationItem != nullptr;
    auto* record = static_cast<TGClass_Record*>(fromDestination ? item.FDestinationItem : item.FSourceItem);
    if (record == nullptr) continue;
    TGClass_VarnikObject& object = fromDestination ? ADestination : ASource;
    const std::string text = object.TRANSLATE_RecordData(macro, 0, "", record, structure, TSVO_TransOpts{});
    if (!text.empty()) item.FDisplayName = text;
  }
}

namespace {

void LoadForComparison(TGClass_DBData_Object& AReader, TGClass_Database& ADatabase, TGClass_VarnikObject& AObject,
                       const TGClass_VarnikObject& AListed) {
  TLTO_TabSet loadTabs{1, 2, 18, 19};
  TLTO_TabSet skipTabs;
  AReader.OBJECT_LoadData(ADatabase, AObject, AListed.ProjectID(), AListed.ObjectID(), loadTabs, skipTabs);
  AObject.TTABS_CreateTempTableSet(CatT_LayerDescription);
}

// A table element when the two tables differ (either may be missing); ADescriptor names both.
void CompareTablePair(TGClass_VarnikCompareElement& AParent, const TGClass_Table* ADestination,
                      const TGClass_Table* ASource, std::int16_t ATableType, std::string_view ADescriptor,
                      std::string_view AName) {
  if (ADestination == nullptr && ASource == nullptr) return;
  TClassCompareState destinationState = ccmpst_SameClassPropsDifferent;
  TClassCompareState sourceState = ccmpst_SameClassPropsDifferent;
  std::string name(AName);
  if (ASource == nullptr) {
    destinationState = ccmpst_NewClass;
    sourceState = ccmpst_MissingClass;
    if (name.empty()) name = ADestination->DisplayName();
  } else if (ADestination == nullptr) {
    destinationState = ccmpst_MissingClass;
    sourceState = ccmpst_NewClass;
    if (name.empty()) name = ASource->DisplayName();
  } else {
    const bool equal = ADestination->GetTableStructure()->GetDescription()->LayerHasComponents()
                           ? LayerTablesEqual(*ADestination, *ASource)
                           : RecordListsEqual(TableRecords(ADestination), TableRecords(ASource),
                                              TableCompareLayout(*ADestination), nullptr);
    if (equal) return;
    if (name.empty()) name = ADestination->DisplayName();
  }
  auto* element = AParent.AddChildElement<TGClass_VarnikCompareElementTable>();
  element->SetElementName(name);
  element->SetElementType(CmpEl_DataTable);
  element->SetTableType(ATableType);
  element->SetDestinationDescriptor(ADescriptor);
  element->SetSourceDescriptor(ADescriptor);
  element->SetCompareStates(destinationState, sourceState);
}

// One table element per type-2 structure (not class data) whose two tables differ.
void CompareLayerTables(TGClass_VarnikCompareElement& AGroup, TGClass_VarnikObject& ADestination,
                        TGClass_VarnikObject& ASource) {
  for (TGClass_TableStructure* structure :
       ADestination.VarnikObjectDefinitions()->ObjectTypeDataStructures(ADestination.ObjectDescriptor(), 2)) {
    if (structure->GetDescription()->IsClassData()) continue;
    const std::string descriptor = structure->GetDescription()->Tab_Desc();
    CompareTablePair(AGroup, ADestination.TABLES_FindTable(descriptor), ASource.TABLES_FindTable(descriptor), 2,
                     descriptor, "");
  }
}

// The layer-description versions: the destination's, then the source's new ones; each keeps
// its master record when it differs and its layers when they differ.
void CompareLayerVersions(TGClass_VarnikCompareElement& AGroup, TGClass_VarnikObject& ADestination,
                          TGClass_VarnikObject& ASource) {
  const TGClass_TableStructure* master = ADestination.TABLES_FindDataStructure(18, false);
  const TGClass_TableStructure* layers = ADestination.TABLES_FindDataStructure(19, false);
  if (master == nullptr || layers == nullptr) return;
  const std::string masterDescriptor = master->StructureDescriptor();
  std::vector<std::pair<std::string, std::string>> versions;
  for (TGClass_VarnikObject* object : {&ADestination, &ASource}) {
    const TGClass_Tables* list = object->CategoryTables(CatT_LayerDescription);
    for (std::int32_t i = 0; list != nullptr && i < list->Count(); ++i) {
      const TGClass_Table* table = list->Table(i);
      const std::string descriptor = table->TableDescriptor();
      const bool listed = std::any_of(versions.begin(), versions.end(),
                                      [&descriptor](const auto& version) { return version.first == descriptor; });
      // A version table without its master row is no version.
      if (!listed && object->LAYERS_FindLayerVersionMasterRecord(descriptor) != nullptr)
        versions.emplace_back(descriptor, table->DisplayName());
    }
  }
  const TCompareTableLayout masterLayout = CompareTableLayout(*master, 18, false, false);
  for (const auto& [descriptor, name] : versions) {
    auto* version = AGroup.AddChildElement<TGClass_VarnikCompareElementTable>();
    version->SetElementName(name);
    version->SetElementType(CmpEl_LayerVersion);
    version->SetTableType(18);
    version->SetDestinationDescriptor(masterDescriptor);
    version->SetSourceDescriptor(masterDescriptor);
    version->SetDestinationLayerVersionDesc(descriptor);
    version->SetSourceLayerVersionDesc(descriptor);
    TCollectionSyncItem masters;
    masters.FDestinationItem = ADestination.LAYERS_FindLayerVersionMasterRecord(descriptor);
    masters.FSourceItem = ASource.LAYERS_FindLayerVersionMasterRecord(descriptor);
    masters.FDisplayName = ADestination.TABLES_GetLongTabNameIPLocalized(masterDescriptor);
    TGClass_VarnikCompareElementRecord* record = AddRecordElement(*version, masters, masterLayout);
    record->SetRecordType(CmpRecType_Master);
    if (record->SameClassState()) version->RemoveChildElement(record);
    CompareTablePair(*version, ADestination.TTABS_FindTempTable(CatT_LayerDescription, descriptor),
                     ASource.TTABS_FindTempTable(CatT_LayerDescription, descriptor), 19, descriptor,
                     ADestination.TABLES_GetLongTabNameIPLocalized(layers->StructureDescriptor()));
    version->CheckCompareState();
    if (version->ChildElements().empty()) AGroup.RemoveChildElement(version);
  }
}

// The ground descriptions borehole by borehole, keyed by their description type. Only the first
// type-2 structure with class data lists them: every such structure reads the one ground
// description, and a second listing would be synchronised twice.
void CompareGroundDescriptions(TGClass_VarnikCompareElement& AGroup, TGClass_VarnikObject& ADestination,
                               TGClass_VarnikObject& ASource) {
  for (TGClass_TableStructure* structure :
       ADestination.VarnikObjectDefinitions()->ObjectTypeDataStructures(ADestination.ObjectDescriptor(), 2)) {
    if (!structure->GetDescription()->IsClassData()) continue;
    const std::string descriptor = structure->GetDescription()->Tab_Desc();
    TGClass_UGL_Boreholes* destination = GroundDescriptionBoreholes(ADestination);
    TGClass_UGL_Boreholes* source = GroundDescriptionBoreholes(ASource);
    std::vector<std::pair<TGClass_UGL_Borehole*, TGClass_UGL_Borehole*>> pairs;
    std::vector<std::string> macros;
    // Layer GUIDs are cleared on both sides of these throw-away loads: a new GUID on one side
    // only would make every borehole differ, identical ones too.
    for (TGClass_UGL_Boreholes* boreholes : {destination, source})
      for (std::int32_t i = 0; boreholes != nullptr && i < boreholes->Count(); ++i) boreholes->Borehole(i)->BuildGUIDS(true);
    for (std::int32_t i = 0; destination != nullptr && i < destination->Count(); ++i) {
      TGClass_UGL_Borehole* borehole = destination->Borehole(i);
      macros.push_back(borehole->DescriptionTypeMacro());
      pairs.emplace_back(borehole, source != nullptr ? source->FindByDescriptionTypeMacro(macros.back()) : nullptr);
    }
    for (std::int32_t i = 0; source != nullptr && i < source->Count(); ++i) {
      TGClass_UGL_Borehole* borehole = source->Borehole(i);
      if (std::find(macros.begin(), macros.end(), borehole->DescriptionTypeMacro()) == macros.end())
        pairs.emplace_back(nullptr, borehole);
    }
    for (auto [destinationBorehole, sourceBorehole] : pairs) {
      TClassCompareState destinationState = ccmpst_SameClassPropsDifferent;
      TClassCompareState sourceState = ccmpst_SameClassPropsDifferent;
      if (sourceBorehole == nullptr) {
        destinationState = ccmpst_NewClass;
        sourceState = ccmpst_MissingClass;
      } else if (destinationBorehole == nullptr) {
        destinationState = ccmpst_MissingClass;
        sourceState = ccmpst_NewClass;
      } else if (destinationBorehole->Compare_ClassIdenticalWith(sourceBorehole)) {
        continue;
      }
      const TGClass_UGL_Borehole& shown = destinationBorehole != nullptr ? *destinationBorehole : *sourceBorehole;
      auto* element = AGroup.AddChildElement<TGClass_VarnikCompareElementClass>();
      element->SetElementName(shown.GetUserClassName());
      element->SetElementType(CmpEl_Class);
      element->SetTableType(2);
      element->SetDescriptor(descriptor);
      element->SetVarnikClassID(kUGL_BoreholeClassID);
      element->SetSearchID(shown.DescriptionTypeMacro());
      element->SetCompareStates(destinationState, sourceState);
    }
    return;
  }
}

}  // namespace

TGClass_UGL_Boreholes* GroundDescriptionBoreholes(const TGClass_VarnikObject& AObject) {
  auto* ground = dynamic_cast<TGClass_UGL_ObjectGroundDescription*>(
      AObject.TABLES_FindTableClassData(kUGL_ObjectGroundDescriptionClassID));
  return ground != nullptr ? ground->UGL_Boreholes() : nullptr;
}

void TGClass_VarnikCompareProcessing::AddCompareObjects() {
  TGClass_VarnikCompareObjects* compareObjects = CompareObjects();
  while (TGClass_VarnikCompareObject* old = compareObjects->CompareObject(0)) compareObjects->FreeI(old);
  for (std::int32_t i = 0; i < FSyncObjects->Count(); ++i) {
    const TCollectionSyncItem& item = (*FSyncObjects)[i];
    const auto* destinationListed = static_cast<const TGClass_VarnikObject*>(item.FDestinationItem);
    const auto* sourceListed = static_cast<const TGClass_VarnikObject*>(item.FSourceItem);
    if (destinationListed == nullptr || sourceListed == nullptr) continue;
    std::unique_ptr<TGClass_VarnikObject> destination = TGClass_VarnikObject::Database_Create(FDestinationDatabase);
    std::unique_ptr<TGClass_VarnikObject> source = TGClass_VarnikObject::Database_Create(FSourceDatabase);
    LoadForComparison(*FDestinationDBData_Object, *FDestinationDatabase, *destination, *destinationListed);
    LoadForComparison(*FSourceDBData_Object, *FSourceDatabase, *source, *sourceListed);
    AddCompareObject(destinationListed->VOMClassName, *destination, sourceListed->VOMClassName, *source);
  }
}

void TGClass_VarnikCompareProcessing::AddCompareObject(std::string_view ADestinationObjectName,
                                                       TGClass_VarnikObject& ADestinationObject,
                                                       std::string_view ASourceObjectName,
                                                       TGClass_VarnikObject& ASourceObject) {
  TGClass_VarnikCompareObject* compareObject = CompareObjects()->AddCompareObject();
  compareObject->SetDestObjectName(ADestinationObjectName);
  compareObject->SetSourceObjectName(ASourceObjectName);
  compareObject->SetDestProjectID(ADestinationObject.ProjectID());
  compareObject->SetSourceProjectID(ASourceObject.ProjectID());
  compareObject->SetDestObjectID(static_cast<std::int32_t>(ADestinationObject.ObjectID()));
  compareObject->SetSourceObjectID(static_cast<std::int32_t>(ASourceObject.ObjectID()));

  std::unique_ptr<TGClass_Table> general = GeneralDataTable(ADestinationObject, ASourceObject);
  if (!RecordsEqual(*general->FindRecord(0), *general->FindRecord(1), TableCompareLayout(*general))) {
    auto* element = compareObject->AddElement<TGClass_VarnikCompareElementRecord>();
    element->SetElementName(GetResourceText(kMsgGeneralData));
    element->SetElementType(CmpEl_Record);
    element->SetRecordType(CmpRecType_GeneralData);
    element->SetCompareStates(ccmpst_SameClassPropsDifferent, ccmpst_SameClassPropsDifferent);
  }

  auto* group = compareObject->AddElement<TGClass_VarnikCompareElement>();
  group->SetElementName(GetResourceText(kMsgLayerData));
  group->SetElementType(CmpEl_LayerDataGroup);
  CompareLayerTables(*group, ADestinationObject, ASourceObject);
  CompareLayerVersions(*group, ADestinationObject, ASourceObject);
  CompareGroundDescriptions(*group, ADestinationObject, ASourceObject);
  if (group->ChildElements().empty()) compareObject->CompareElements()->FreeI(group);

  if (compareObject->Elements().empty()) CompareObjects()->FreeI(compareObject);
}

}  // namespace varnik
