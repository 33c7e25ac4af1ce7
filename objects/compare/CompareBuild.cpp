// Building the comparison of connected pairs: general data and layer tables on fresh loads of
// both objects, keeping only what differs.
#include <memory>
#include <string>
#include <vector>

#include "core/model/ValueLists.h"
#include "core/util/Messages.h"
#include "database/model/Database.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "objects/compare/CompareProcessing.h"
#include "objects/compare/CompareTree.h"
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

void SetDisplayTexts(TCollectionSyncItems& AItems, const TGClass_Table& ATable, TGClass_VarnikObject& ADestination,
                     TGClass_VarnikObject& ASource, bool ASubLayer) {
  TGClass_TableStructure* structure = ATable.GetTableStructure();
  const std::int32_t type = structure->GetDescription()->Tab_Type();
  if (type != 2 && type != 19) return;
  const TCompareTableLayout layout = TableCompareLayout(ATable);
  std::string macro;
  if (ASubLayer) {
    macro = GetResourceText(2660) + ": $LAYERCNTR$";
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
}

// One table element per type-2 structure (not class data) whose two tables differ.
void CompareLayerTables(TGClass_VarnikCompareElement& AGroup, TGClass_VarnikObject& ADestination,
                        TGClass_VarnikObject& ASource) {
  for (TGClass_TableStructure* structure :
       ADestination.VarnikObjectDefinitions()->ObjectTypeDataStructures(ADestination.ObjectDescriptor(), 2)) {
    if (structure->GetDescription()->IsClassData()) continue;
    const std::string descriptor = structure->GetDescription()->Tab_Desc();
    TGClass_Table* destination = ADestination.TABLES_FindTable(descriptor);
    TGClass_Table* source = ASource.TABLES_FindTable(descriptor);
    if (destination == nullptr && source == nullptr) continue;
    TClassCompareState destinationState = ccmpst_SameClassPropsDifferent;
    TClassCompareState sourceState = ccmpst_SameClassPropsDifferent;
    std::string name;
    if (source == nullptr) {
      destinationState = ccmpst_NewClass;
      sourceState = ccmpst_MissingClass;
      name = destination->DisplayName();
    } else if (destination == nullptr) {
      destinationState = ccmpst_MissingClass;
      sourceState = ccmpst_NewClass;
      name = source->DisplayName();
    } else {
      if (RecordListsEqual(TableRecords(destination), TableRecords(source), TableCompareLayout(*destination), nullptr))
        continue;
      name = destination->DisplayName();
    }
    auto* element = AGroup.AddChildElement<TGClass_VarnikCompareElementTable>();
    element->SetElementName(name);
    element->SetElementType(CmpEl_DataTable);
    element->SetTableType(2);
    element->SetDestinationDescriptor(descriptor);
    element->SetSourceDescriptor(descriptor);
    element->SetCompareStates(destinationState, sourceState);
  }
}

}  // namespace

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
    element->SetElementName(GetResourceText(2142));
    element->SetElementType(CmpEl_Record);
    element->SetRecordType(CmpRecType_GeneralData);
    element->SetCompareStates(ccmpst_SameClassPropsDifferent, ccmpst_SameClassPropsDifferent);
  }

  auto* group = compareObject->AddElement<TGClass_VarnikCompareElement>();
  group->SetElementName(GetResourceText(1158));
  group->SetElementType(CmpEl_LayerDataGroup);
  CompareLayerTables(*group, ADestinationObject, ASourceObject);
  if (group->ChildElements().empty()) compareObject->CompareElements()->FreeI(group);

  if (compareObject->Elements().empty()) CompareObjects()->FreeI(compareObject);
}

}  // namespace varnik
