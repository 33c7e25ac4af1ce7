// The details of one comparison element and the synchronisation of the destination object: both
// always work on fresh loads of the two objects; only the destination is ever saved.
#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/text/Identifiers.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "database/model/Database.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableData.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "objects/compare/CompareProcessing.h"
#include "objects/compare/CompareTree.h"
#include "objects/grounddesc/GroundDescBorehole.h"
#include "objects/location/VarnikObject.h"
#include "objects/records/DBDataObject.h"

namespace varnik {

namespace {

// The two fresh objects of one detail or synchronisation.
struct TComparePair {
  std::unique_ptr<TGClass_VarnikObject> Destination;
  std::unique_ptr<TGClass_VarnikObject> Source;
};

[[noreturn]] void InternalError(std::string_view ACode) { throw std::runtime_error("IERR:" + std::string(ACode)); }

EVarnikError ValuesChangedError(const TGClass_Database& ADatabase) {
  EVarnikError error = EVarnikError::CreateResFmt(kMsgDatabaseValuesChanged, {"\"" + ADatabase.DatabaseName() + "\""});
  error.SetMessage(error.Message() + "\r\n\r\n" + GetResourceText(kMsgUpdateObjectComparison));
  return error;
}

TGClass_Record* FindRecordByID(const TGClass_Table* ATable, std::int32_t ARecordID) {
  if (ATable == nullptr || ARecordID == 0) return nullptr;
  for (TGClass_Record* record : TableRecords(ATable))
    if (record->RecordID == ARecordID) return record;
  return nullptr;
}

bool Stored(const TGClass_Record* ARecord, std::int32_t AIndex) {
  return ARecord != nullptr && ARecord->MEMValues().GetRecordValue(AIndex) != nullptr;
}

// One value element per compared position, ordered by long name and bracketed field name.
void MakeValueElements(TGClass_VarnikCompareElementRecord& AElement, const TGClass_Table& ATable,
                       const TGClass_Record* ADestination, const TGClass_Record* ASource) {
  AElement.RemoveChildCompareElements(TGClass_VarnikCompareElementRecordValue::StaticVarnikClass());
  const TGClass_TableDescription& description = *ATable.GetTableStructure()->GetDescription();
  const TCompareTableLayout layout =
      CompareTableLayout(*ATable.GetTableStructure(), description.Tab_Type(), description.LayerHasComponents(),
                         AElement.RecordType() == CmpRecType_ComponentSubLayer);
  const TGClass_FieldDefs& fields = *ATable.GetFieldDefs();
  std::vector<std::pair<std::string, std::int32_t>> order;
  for (std::int32_t i = 0; i < fields.FieldCount(); ++i) {
    if (i < static_cast<std::int32_t>(layout.Excluded.size()) && layout.Excluded[static_cast<std::size_t>(i)]) continue;
    order.emplace_back(fields.FieldDef(i)->Field_LongPlain() + " [" + fields.FieldDef(i)->Field_Name() + "]", i);
  }
  std::stable_sort(order.begin(), order.end());
  for (const auto& [caption, index] : order) {
    auto* value = AElement.AddChildElement<TGClass_VarnikCompareElementRecordValue>();
    value->SetElementName(caption);
    value->SetFieldIndex(static_cast<std::int16_t>(index));
    value->SetFieldName(fields.FieldDef(index)->Field_Name());
    value->SetFieldLong(fields.FieldDef(index)->Field_LongPlain());
    const bool inDestination = Stored(ADestination, index);
    const bool inSource = Stored(ASource, index);
    if (inDestination) value->SetDestValue(ATable.Edit_ContentToEditControl(*ADestination, index));
    if (inSource) value->SetSourceValue(ATable.Edit_ContentToEditControl(*ASource, index));
    if (inDestination && inSource && ADestination->GetValue(index) != ASource->GetValue(index))
      value->SetCompareStates(ccmpst_SameClassPropsDifferent, ccmpst_SameClassPropsDifferent);
    else if (inSource && !inDestination)
      value->SetCompareStates(ccmpst_MissingClass, ccmpst_NewClass);
    else if (inDestination && !inSource)
      value->SetCompareStates(ccmpst_NewClass, ccmpst_MissingClass);
    else
      value->SetCompareStates(ccmpst_SameClass, ccmpst_SameClass);
  }
}

bool IsVarnikGuidField(const TGClass_Table& ATable, std::int32_t AIndex, bool AWithLayerFields) {
  const std::string name = ATable.GetFieldDefs()->FieldDef(AIndex)->Field_Name();
  return name == "VARNIKGUID" || (AWithLayerFields && (name == "INTV" || name == "LAYERID"));
}

// Every field from position 2 on but "VARNIKGUID", "INTV" and "LAYERID" takes the source's value.
void CopyRecordValues(const TGClass_Table& ATable, TGClass_Record& ADestination, const TGClass_Record& ASource) {
  for (std::int32_t i = 2; i < ATable.GetFieldDefs()->FieldCount(); ++i) {
    if (IsVarnikGuidField(ATable, i, true)) continue;
    ADestination.SetValue(i, ASource.GetValue(i));
  }
  ADestination.SetRecordState(trst_update);
}

// The table element a record element belongs to: its parent, or for a component its main
// layer's parent.
TGClass_VarnikCompareElementTable* EnclosingTable(const TGClass_VarnikCompareElement& AElement) {
  for (TGClass_VarnikCompareElement* parent = AElement.ParentElement(); parent != nullptr; parent = parent->ParentElement())
    if (auto* table = dynamic_cast<TGClass_VarnikCompareElementTable*>(parent)) return table;
  return nullptr;
}

}  // namespace

// ---- Loading ----

namespace {

TComparePair LoadPair(TGClass_VarnikCompareProcessing& AProcessing, const TGClass_VarnikCompareObject& ACompareObject,
                      const TLTO_TabSet& ATables, const TGClass_VarnikCompareElementTable* ATableElement) {
  TComparePair pair{TGClass_VarnikObject::Database_Create(AProcessing.DestinationDatabase()),
                    TGClass_VarnikObject::Database_Create(AProcessing.SourceDatabase())};
  TLTO_TabSet tables = ATables;
  const bool withLayerTables = tables.Contains(19);
  if (withLayerTables) tables.Include(18);
  if (ATableElement != nullptr && !withLayerTables) {
    const auto restrict = [](TGClass_VarnikObject& object, TClassCompareState state, std::string descriptor,
                             std::int32_t recordID) {
      object.LoadSingleTableDescriptor = state == ccmpst_MissingClass ? std::string("$-") : descriptor;
      object.LoadSingleTableRecordID = state == ccmpst_MissingClass ? 0 : recordID;
    };
    restrict(*pair.Destination, ATableElement->DestinationCompareState(), ATableElement->DestinationDescriptor(),
             ATableElement->LoadDestinationRecordID());
    restrict(*pair.Source, ATableElement->SourceCompareState(), ATableElement->SourceDescriptor(),
             ATableElement->LoadSourceRecordID());
  }
  TLTO_TabSet skip;
  TLTO_TabSet destinationTables = tables;
  AProcessing.DestinationDBData_Object()->OBJECT_LoadData(
      *AProcessing.DestinationDatabase(), *pair.Destination, ACompareObject.DestProjectID(),
      static_cast<std::uint32_t>(ACompareObject.DestObjectID()), destinationTables, skip,
      TObjectLoadOptions{oblopt_WithoutGeneralDataDefaults}, "");
  TLTO_TabSet sourceTables = tables;
  AProcessing.SourceDBData_Object()->OBJECT_LoadData(
      *AProcessing.SourceDatabase(), *pair.Source, ACompareObject.SourceProjectID(),
      static_cast<std::uint32_t>(ACompareObject.SourceObjectID()), sourceTables, skip,
      TObjectLoadOptions{oblopt_WithoutGeneralDataDefaults}, "");
  if (withLayerTables) {
    pair.Destination->TTABS_CreateTempTableSet(CatT_LayerDescription);
    pair.Source->TTABS_CreateTempTableSet(CatT_LayerDescription);
  }
  pair.Destination->LoadSingleTableDescriptor.clear();
  pair.Destination->LoadSingleTableRecordID = 0;
  pair.Source->LoadSingleTableDescriptor.clear();
  pair.Source->LoadSingleTableRecordID = 0;
  return pair;
}

// A version's layers live in the object's version tables ("SV_V…"), one per version number.
TGClass_Table* VersionTableNeeded(TGClass_VarnikObject& AObject, const std::string& ADescriptor) {
  if (TGClass_Table* table = AObject.TTABS_FindTempTable(CatT_LayerDescription, ADescriptor)) return table;
  const std::int32_t version = AObject.CATTABS_GetTableVersion(ADescriptor);
  return version > 0 ? AObject.TTABS_AddTempTable(CatT_LayerDescription, version, "") : nullptr;
}

std::pair<TGClass_Table*, TGClass_Table*> TablesNeeded(TComparePair& APair, const TGClass_VarnikCompareElementTable& ATE) {
  const auto tableOf = [&ATE](TGClass_VarnikObject& object, const std::string& descriptor, const char* code) {
    if (ATE.TableType() == 19) {
      TGClass_Table* table = VersionTableNeeded(object, descriptor);
      if (table == nullptr) InternalError(code);
      return table;
    }
    if (TGClass_Table* table = object.TABLES_FindTable(descriptor)) return table;
    TGClass_Table* table = object.TABLES_CreateObjectTable(ATE.StructureDescriptor());
    if (table == nullptr) InternalError(code);
    if (table->TableDescriptor() != descriptor) table->SetDataDescriptor(descriptor);
    return table;
  };
  return {tableOf(*APair.Destination, ATE.DestinationDescriptor(), "2017A"),
          tableOf(*APair.Source, ATE.SourceDescriptor(), "2017B")};
}

}  // namespace

// ---- Details ----

namespace {

// Every main-layer pair (by depth) with, below it, its component pairs (by counter).
void AddLayerElements(TGClass_VarnikCompareElementTable& TE, const TGClass_Table& ADestinationTable,
                      const TGClass_Table& ASourceTable, TGClass_VarnikObject& ADestination,
                      TGClass_VarnikObject& ASource) {
  const TGClass_TableStructure& structure = *ADestinationTable.GetTableStructure();
  const std::int32_t type = structure.GetDescription()->Tab_Type();
  const TCompareTableLayout mainLayout = CompareTableLayout(structure, type, true, false);
  const TCompareTableLayout subLayout = CompareTableLayout(structure, type, true, true);
  const TLayerSplit destination = SplitLayers(&ADestinationTable);
  const TLayerSplit source = SplitLayers(&ASourceTable);
  TCollectionSyncItems mains;
  PairRecords(destination.Mains, source.Mains, mainLayout, mains);
  SetDisplayTexts(mains, ADestinationTable, ADestination, ASource, false);
  mains.ReSort();
  for (std::int32_t i = 0; i < mains.Count(); ++i) {
    TGClass_VarnikCompareElementRecord* main = AddRecordElement(TE, mains[i], mainLayout);
    main->SetRecordType(CmpRecType_ComponentMainLayer);
    TCollectionSyncItems subs;
    PairRecords(destination.SubsOf(mains[i].FDestinationItem), source.SubsOf(mains[i].FSourceItem), subLayout, subs);
    SetDisplayTexts(subs, ADestinationTable, ADestination, ASource, true);
    for (std::int32_t j = 0; j < subs.Count(); ++j)
      AddRecordElement(*main, subs[j], subLayout)->SetRecordType(CmpRecType_ComponentSubLayer);
  }
}

}  // namespace

namespace {
std::pair<TGClass_UGL_Boreholes*, TGClass_UGL_Boreholes*> GroundDescriptionsNeeded(
    TComparePair& APair, const TGClass_VarnikCompareElementClass& CE);
std::unique_ptr<TGClass_VarnikCompareElementTable> ClassTableElement(const TGClass_VarnikCompareElementClass& CE);
}  // namespace

TG_Varnik* TGClass_VarnikCompareProcessing::PrepareClassDetails(TGClass_VarnikCompareObject& ACompareObject,
                                                                TGClass_VarnikCompareElementClass& CE) {
  CloseClassCompareView();
  std::unique_ptr<TGClass_VarnikCompareElementTable> table = ClassTableElement(CE);
  TComparePair pair = LoadPair(*this, ACompareObject, TLTO_TabSet{static_cast<std::uint8_t>(CE.TableType())}, table.get());
  auto [destination, source] = GroundDescriptionsNeeded(pair, CE);
  const auto boreholeOf = [&CE](TGClass_UGL_Boreholes& boreholes) {
    TGClass_UGL_Borehole* borehole = boreholes.FindByDescriptionTypeMacro(CE.SearchID());
    if (borehole == nullptr)
      borehole = static_cast<TGClass_UGL_Borehole*>(boreholes.AddClassToCollection(TGClass_UGL_Borehole::StaticVarnikClass()));
    borehole->BuildGUIDS(true);
    return borehole;
  };
  TGClass_UGL_Borehole* destinationBorehole = boreholeOf(*destination);
  TGClass_UGL_Borehole* sourceBorehole = boreholeOf(*source);
  FDetailDestinationVarnikClass = std::move(pair.Destination);
  FDetailSourceVarnikClass = std::move(pair.Source);
  FCompareDestinationClass = CreateRoot<TGClass_VarnikCompareResult>();
  FCompareSourceClass = CreateRoot<TGClass_VarnikCompareResult>();
  Compare_CompareClasses(*destinationBorehole, *sourceBorehole, *FCompareDestinationClass, *FCompareSourceClass);
  return FCompareDestinationClass->Count() > 0 ? dynamic_cast<TG_Varnik*>(FCompareDestinationClass->At(0)) : nullptr;
}

TG_Varnik* TGClass_VarnikCompareProcessing::PrepareElementDetails(TGClass_VarnikCompareObject& AVarnikCompareObject,
                                                                  TGClass_VarnikCompareElement& AVarnikCompareElement) {
  if (auto* record = dynamic_cast<TGClass_VarnikCompareElementRecord*>(&AVarnikCompareElement)) {
    if (record->RecordType() == CmpRecType_GeneralData) {
      TComparePair pair = LoadPair(*this, AVarnikCompareObject, TLTO_TabSet{1}, nullptr);
      std::unique_ptr<TGClass_Table> general = GeneralDataTable(*pair.Destination, *pair.Source);
      MakeValueElements(*record, *general, general->FindRecord(0), general->FindRecord(1));
      return record;
    }
    TGClass_VarnikCompareElementTable* table = EnclosingTable(*record);
    if (table == nullptr) return nullptr;
    table->SetLoadDestinationRecordID(record->DestinationRecordID());
    table->SetLoadSourceRecordID(record->SourceRecordID());
    TComparePair pair = LoadPair(*this, AVarnikCompareObject, TLTO_TabSet{static_cast<std::uint8_t>(table->TableType())}, table);
    auto [destinationTable, sourceTable] = TablesNeeded(pair, *table);
    TGClass_Record* destination = FindRecordByID(destinationTable, record->DestinationRecordID());
    TGClass_Record* source = FindRecordByID(sourceTable, record->SourceRecordID());
    if (destination == nullptr && record->DestinationCompareState() != ccmpst_MissingClass)
      throw ValuesChangedError(*FDestinationDatabase);
    if (source == nullptr && record->SourceCompareState() != ccmpst_MissingClass)
      throw ValuesChangedError(*FSourceDatabase);
    MakeValueElements(*record, *destinationTable, destination, source);
    return record;
  }
  if (auto* table = dynamic_cast<TGClass_VarnikCompareElementTable*>(&AVarnikCompareElement);
      table != nullptr && table->ElementType() == CmpEl_DataTable) {
    table->SetLoadDestinationRecordID(0);
    table->SetLoadSourceRecordID(0);
    TComparePair pair = LoadPair(*this, AVarnikCompareObject, TLTO_TabSet{static_cast<std::uint8_t>(table->TableType())}, table);
    auto [destinationTable, sourceTable] = TablesNeeded(pair, *table);
    table->RemoveChildCompareElements(TGClass_VarnikCompareElement::StaticVarnikClass());
    if (destinationTable->GetTableStructure()->GetDescription()->LayerHasComponents()) {
      AddLayerElements(*table, *destinationTable, *sourceTable, *pair.Destination, *pair.Source);
      return table;
    }
    const TCompareTableLayout layout = TableCompareLayout(*destinationTable);
    TCollectionSyncItems items;
    PairRecords(TableRecords(destinationTable), TableRecords(sourceTable), layout, items);
    SetDisplayTexts(items, *destinationTable, *pair.Destination, *pair.Source, false);
    if (layout.DepthField >= 0) items.ReSort();
    for (std::int32_t i = 0; i < items.Count(); ++i) AddRecordElement(*table, items[i], layout);
    return table;
  }
  if (auto* classElement = dynamic_cast<TGClass_VarnikCompareElementClass*>(&AVarnikCompareElement))
    return PrepareClassDetails(AVarnikCompareObject, *classElement);
  return nullptr;
}

void TGClass_VarnikCompareProcessing::CloseClassCompareView() {
  FCompareDestinationClass.reset();
  FCompareSourceClass.reset();
  FDetailDestinationVarnikClass.reset();
  FDetailSourceVarnikClass.reset();
}

void TGClass_VarnikCompareProcessing::CloseRecordCompareView(TGClass_VarnikCompareElementRecord& AVarnikCompareRecord) {
  AVarnikCompareRecord.RemoveChildCompareElements(TGClass_VarnikCompareElementRecordValue::StaticVarnikClass());
  if (AVarnikCompareRecord.DestinationCompareState() != ccmpst_MissingClass ||
      AVarnikCompareRecord.SourceCompareState() != ccmpst_MissingClass)
    return;
  if (TGClass_VarnikCompareElement* parent = AVarnikCompareRecord.ParentElement())
    parent->RemoveChildElement(&AVarnikCompareRecord);
}

void TGClass_VarnikCompareProcessing::AfterUpdateRecords(TGClass_VarnikCompareElementTable& AVarnikCompareTable) {
  AVarnikCompareTable.RemoveDeletedDestChilds();
  AVarnikCompareTable.CheckCompareState();
}

// ---- Synchronisation ----

namespace {

void ApplyRecordAction(TGClass_VarnikCompareElementRecord& R, TGClass_Table& ATable, TGClass_Record* D,
                       const TGClass_Record* S) {
  switch (R.ElementAction()) {
    case CmpElAction_UpdateDetails:
      for (TGClass_VarnikCompareElement* child : R.ChildElements()) {
        auto* value = dynamic_cast<TGClass_VarnikCompareElementRecordValue*>(child);
        if (value == nullptr || D == nullptr) continue;
        if (value->ElementAction() == CmpElAction_Source2Dest) {
          const std::string text = S != nullptr ? S->GetValue(value->FieldIndex()) : std::string();
          D->SetValue(value->FieldIndex(), text);
          value->SetDestValue(text);
        } else if (value->ElementAction() == CmpElAction_DeleteDest) {
          D->ClearColumn(value->FieldIndex());
          value->SetDestValue("");
        } else {
          continue;
        }
        D->SetRecordState(trst_update);
        value->SetCompareStates(ccmpst_SameClass, ccmpst_SameClass);
      }
      R.CheckRecordSameClassState();
      break;
    case CmpElAction_Source2Dest:
    case CmpElAction_Assign:
      if (D != nullptr && S != nullptr) CopyRecordValues(ATable, *D, *S);
      R.AfterFullUpdateRecord(ccmpst_SameClass);
      break;
    case CmpElAction_DeleteDest:
      if (D != nullptr) ATable.DeleteObjectRecord(D);
      R.AfterFullUpdateRecord(ccmpst_MissingClass);
      break;
    case CmpElAction_Nothing:
      break;
  }
}

bool CreatesMissing(TCompareElementAction AAction) {
  return AAction == CmpElAction_Source2Dest || AAction == CmpElAction_Assign || AAction == CmpElAction_UpdateDetails;
}

void UpdateGeneralData(TComparePair& APair, TGClass_VarnikCompareElementRecord& R) {
  std::unique_ptr<TGClass_Table> general = GeneralDataTable(*APair.Destination, *APair.Source);
  TGClass_Record* destination = general->FindRecord(0);
  ApplyRecordAction(R, *general, destination, general->FindRecord(1));
  APair.Destination->GENDATA_UpdateRecord(*destination, *general, nullptr);
}

// Above every record of the table and every ID the tree remembers for it: a record deleted in
// the database meanwhile must not lend its ID to a new one, or its element would find that.
std::int32_t NextRecordID(const TGClass_Table& ATable, const TGClass_VarnikCompareElementTable& APT) {
  std::int32_t next = 1;
  for (const TGClass_Record* record : TableRecords(&ATable)) next = std::max(next, record->RecordID + 1);
  const std::function<void(const TGClass_VarnikCompareElement&)> walk = [&](const TGClass_VarnikCompareElement& parent) {
    for (TGClass_VarnikCompareElement* element : parent.ChildElements())
      if (auto* record = dynamic_cast<TGClass_VarnikCompareElementRecord*>(element)) {
        next = std::max(next, record->DestinationRecordID() + 1);
        walk(*record);
      }
  };
  walk(APT);
  return next;
}

// The destination takes over the source's version; the tree names it by its new descriptor.
void AddVersion(TComparePair& APair, TGClass_VarnikCompareElementTable& V) {
  const std::string descriptor = APair.Destination->LAYERS_AddSourceVersion(*APair.Source, V.SourceLayerVersionDesc());
  if (descriptor.empty()) InternalError("2017F");
  V.SetDestinationLayerVersionDesc(descriptor);
  if (TGClass_VarnikCompareElementTable* layers = V.GetLayerVersionTable()) layers->SetDestinationDescriptor(descriptor);
  if (TGClass_VarnikCompareElementRecord* master = V.GetLayerVersionMasterRecord())
    master->AfterFullUpdateRecord(ccmpst_SameClass);
  V.CheckCompareState();
}

bool HasVersionMaster(const TComparePair& APair, const TGClass_VarnikCompareElementTable& V) {
  return !V.DestinationLayerVersionDesc().empty() &&
         APair.Destination->LAYERS_FindLayerVersionMasterRecord(V.DestinationLayerVersionDesc()) != nullptr;
}

void UpdateTable(TComparePair& APair, bool ASameDatabase, TGClass_VarnikCompareElementTable& TE);

// A layer record is made as the table makes layers (a component in its main layer's layer);
// any other is plain.
TGClass_Record* NewDestinationRecord(TGClass_VarnikObject& ADestination, TGClass_Table& ATable,
                                     const TGClass_VarnikCompareElementTable& PT,
                                     const TGClass_VarnikCompareElementRecord& R) {
  const std::int32_t free = NextRecordID(ATable, PT);
  TGClass_Record* record = nullptr;
  if (R.RecordType() == CmpRecType_ComponentSubLayer) {
    auto* main = dynamic_cast<TGClass_VarnikCompareElementRecord*>(R.ParentElement());
    if (main == nullptr) InternalError("2017C");
    const TGClass_Record* mainRecord = FindRecordByID(&ATable, main->DestinationRecordID());
    if (mainRecord == nullptr) InternalError("2017D");
    record = ATable.CreateLayerRecord(mainRecord->GetValueInt(ATable.GetTableStructure()->GetDepthLayerIDFld()), false, -1);
  } else if (R.RecordType() == CmpRecType_ComponentMainLayer || PT.TableType() == 19) {
    record = ATable.CreateLayerRecord(-1, false, -1);
  } else {
    return ATable.GetTableData()->AppendRecord(free, true);
  }
  record->RecordID = std::max(record->RecordID, free);
  if (PT.TableType() == 19) record->SetValue(2, std::to_string(ADestination.CATTABS_GetTableVersion(PT.DestinationDescriptor())));
  return record;
}

void UpdateRecord(TComparePair& APair, const TGClass_Database& ADestinationDatabase,
                  const TGClass_Database& ASourceDatabase, TGClass_VarnikCompareElementRecord& R) {
  TGClass_VarnikCompareElementTable* PT = EnclosingTable(R);
  if (PT == nullptr) return;
  if (CreatesMissing(R.ElementAction())) {
    if (PT->TableType() == 18 && R.DestinationCompareState() == ccmpst_MissingClass) {
      AddVersion(APair, *PT);
      return;
    }
    if (PT->TableType() == 19) {
      auto* V = dynamic_cast<TGClass_VarnikCompareElementTable*>(PT->ParentElement());
      if (V == nullptr) InternalError("2017E");
      if (!HasVersionMaster(APair, *V)) AddVersion(APair, *V);
    }
  } else if (R.ElementAction() == CmpElAction_DeleteDest && PT->TableType() == 18 &&
             R.RecordType() == CmpRecType_Master) {
    if (TGClass_VarnikCompareElementTable* layers = PT->GetLayerVersionTable()) {
      layers->SetElementAction(CmpElAction_DeleteDest);
      UpdateTable(APair, false, *layers);
      layers->SetElementAction(CmpElAction_Nothing);
    }
  }
  auto [destinationTable, sourceTable] = TablesNeeded(APair, *PT);
  TGClass_Record* destination = FindRecordByID(destinationTable, R.DestinationRecordID());
  TGClass_Record* source = FindRecordByID(sourceTable, R.SourceRecordID());
  if (source == nullptr && R.SourceCompareState() != ccmpst_MissingClass) throw ValuesChangedError(ASourceDatabase);
  if (destination == nullptr) {
    if (R.DestinationCompareState() != ccmpst_MissingClass) throw ValuesChangedError(ADestinationDatabase);
    if (CreatesMissing(R.ElementAction())) {
      destination = NewDestinationRecord(*APair.Destination, *destinationTable, *PT, R);
      R.SetDestinationRecordID(destination->RecordID);
    }
  }
  ApplyRecordAction(R, *destinationTable, destination, source);
  if (PT->TableType() == 19 || PT->TableType() == 18) APair.Destination->TTABS_UpdateSummaryTable(CatT_LayerDescription);
  PT->CheckCompareState();
}

// The destination table becomes a copy of the source table; within one database every copy
// takes a new GUID, since a GUID names one record of the database.
void CopyTable(TGClass_Table& ADestination, const TGClass_Table& ASource, bool ASameDatabase,
               std::int32_t AVersion = -1) {
  ADestination.GetTableData()->ClearRecords();
  const std::int32_t guidField = ADestination.FindFieldIndex("VARNIKGUID");
  std::int32_t recordID = 1;
  for (const TGClass_Record* source : TableRecords(&ASource)) {
    TGClass_Record* copy = ADestination.GetTableData()->AppendRecord(recordID++, true);
    for (std::int32_t i = 0; i < ADestination.GetFieldDefs()->FieldCount(); ++i)
      if (Stored(source, i)) copy->SetValue(i, source->GetValue(i));
    if (guidField >= 0 && ASameDatabase) copy->SetValue(guidField, NewGUIDString());
    if (AVersion >= 0) copy->SetValue(2, std::to_string(AVersion));
  }
}

void UpdateTable(TComparePair& APair, bool ASameDatabase, TGClass_VarnikCompareElementTable& TE) {
  if (TE.TableType() == 19) {
    auto* V = dynamic_cast<TGClass_VarnikCompareElementTable*>(TE.ParentElement());
    if (CreatesMissing(TE.ElementAction())) {
      if (V == nullptr) InternalError("2017E");
      if (!HasVersionMaster(APair, *V)) {
        if (V->GetLayerVersionMasterRecord() == nullptr) InternalError("2017F");
        AddVersion(APair, *V);
      }
      const std::int32_t version = APair.Destination->CATTABS_GetTableVersion(V->DestinationLayerVersionDesc());
      auto [destinationTable, sourceTable] = TablesNeeded(APair, TE);
      CopyTable(*destinationTable, *sourceTable, ASameDatabase, version);
    } else if (TE.ElementAction() == CmpElAction_DeleteDest) {
      if (V == nullptr) InternalError("2017G");
      if (TGClass_Table* table =
              APair.Destination->TTABS_FindTempTable(CatT_LayerDescription, V->DestinationLayerVersionDesc()))
        table->GetTableData()->ClearRecords();
    }
    APair.Destination->TTABS_UpdateSummaryTable(CatT_LayerDescription);
  } else {
    auto [destinationTable, sourceTable] = TablesNeeded(APair, TE);
    CopyTable(*destinationTable, *sourceTable, ASameDatabase);
  }
  TE.RemoveChildCompareElements(TGClass_VarnikCompareElement::StaticVarnikClass());
  TE.SetCompareStates(ccmpst_SameClass, ccmpst_SameClass);
  // A version shows as done once its layers are.
  if (TE.TableType() == 19)
    if (auto* V = dynamic_cast<TGClass_VarnikCompareElementTable*>(TE.ParentElement())) V->CheckCompareState();
}

// The stand-in table element of a class element: its structure on both sides.
std::unique_ptr<TGClass_VarnikCompareElementTable> ClassTableElement(const TGClass_VarnikCompareElementClass& CE) {
  auto element = TG_Varnik::CreateRoot<TGClass_VarnikCompareElementTable>();
  element->SetTableType(CE.TableType());
  element->SetDestinationDescriptor(CE.Descriptor());
  element->SetSourceDescriptor(CE.Descriptor());
  return element;
}

std::pair<TGClass_UGL_Boreholes*, TGClass_UGL_Boreholes*> GroundDescriptionsNeeded(
    TComparePair& APair, const TGClass_VarnikCompareElementClass& CE) {
  TablesNeeded(APair, *ClassTableElement(CE));
  TGClass_UGL_Boreholes* destination = GroundDescriptionBoreholes(*APair.Destination);
  if (destination == nullptr) InternalError("2017H");
  TGClass_UGL_Boreholes* source = GroundDescriptionBoreholes(*APair.Source);
  if (source == nullptr) InternalError("2017I");
  return {destination, source};
}

void UpdateClass(TComparePair& APair, bool ASameDatabase, TGClass_VarnikCompareElementClass& CE) {
  auto [destination, source] = GroundDescriptionsNeeded(APair, CE);
  TGClass_UGL_Borehole* existing = destination->FindByDescriptionTypeMacro(CE.SearchID());
  if (CreatesMissing(CE.ElementAction())) {
    if (TGClass_UGL_Borehole* from = source->FindByDescriptionTypeMacro(CE.SearchID())) {
      if (existing == nullptr)
        existing = static_cast<TGClass_UGL_Borehole*>(
            destination->AddClassToCollection(TGClass_UGL_Borehole::StaticVarnikClass()));
      existing->AssignClass(from);
      if (ASameDatabase) existing->BuildGUIDS(false);
    }
  } else if (CE.ElementAction() == CmpElAction_DeleteDest && existing != nullptr) {
    destination->FreeI(existing);
  }
  // The saver writes class data only when its table says it changed.
  if (TGClass_Table* table = APair.Destination->TABLES_FindTable(CE.Descriptor());
      table != nullptr && table->GetTableClassData() != nullptr) {
    table->GetTableData()->WasUpdateC = true;
    table->GetTableClassData()->GObjectClassData_SetVersion();
  }
  CE.SetCompareStates(ccmpst_SameClass, ccmpst_SameClass);
}

}  // namespace

void TGClass_VarnikCompareProcessing::UpdateCompareObject(TGClass_VarnikCompareObject& AVarnikCompareObject,
                                                          const std::vector<TGClass_VarnikCompareElement*>& AUpdateElements) {
  TLTO_TabSet tables{1};
  for (TGClass_VarnikCompareElement* element : AUpdateElements) {
    if (auto* table = dynamic_cast<TGClass_VarnikCompareElementTable*>(element))
      tables.Include(static_cast<std::uint8_t>(table->TableType()));
    else if (auto* classElement = dynamic_cast<TGClass_VarnikCompareElementClass*>(element))
      tables.Include(static_cast<std::uint8_t>(classElement->TableType()));
    else if (TGClass_VarnikCompareElementTable* parent = EnclosingTable(*element))
      tables.Include(static_cast<std::uint8_t>(parent->TableType()));
  }
  TComparePair pair = LoadPair(*this, AVarnikCompareObject, tables, nullptr);
  // The saver does not test it: a read-only destination must stay as it is.
  if (pair.Destination->ObjectReadOnly() || FDestinationDatabase->PROJECT_IsReadOnly(AVarnikCompareObject.DestProjectID()))
    throw EVarnikError::CreateRes(kMsgSyncDestinationReadOnly);
  // The elements change as they are applied; a failure puts the tree back as it was, so that
  // nothing shows as synchronised that was never saved.
  auto saved = CreateRoot<TGClass_VarnikCompareObject>();
  saved->AssignClass(&AVarnikCompareObject);
  try {
    for (TGClass_VarnikCompareElement* element : AUpdateElements) {
      if (auto* record = dynamic_cast<TGClass_VarnikCompareElementRecord*>(element)) {
        if (record->RecordType() == CmpRecType_GeneralData)
          UpdateGeneralData(pair, *record);
        else
          UpdateRecord(pair, *FDestinationDatabase, *FSourceDatabase, *record);
      } else if (auto* table = dynamic_cast<TGClass_VarnikCompareElementTable*>(element)) {
        UpdateTable(pair, SameDatabase(), *table);
      } else if (auto* classElement = dynamic_cast<TGClass_VarnikCompareElementClass*>(element)) {
        UpdateClass(pair, SameDatabase(), *classElement);
      }
    }
    pair.Destination->TABLES_CalculateObjectFormulas(TFormulaCalculationOptions{trecfcopt_ObjectTable});
    FDestinationDBData_Object->OBJECT_SaveData(*FDestinationDatabase, *pair.Destination,
                                               TPJO_SaveLOCOptions{slo_CalcUpdateFlags, slo_History});
  } catch (...) {
    AVarnikCompareObject.AssignClass(saved.get());
    throw;
  }
}

void TGClass_VarnikCompareProcessing::UpdateCompareElement(TGClass_VarnikCompareElement& ACompareElement) {
  TGClass_VarnikCompareObject* compareObject = EnclosingCompareObject(ACompareElement);
  if (compareObject == nullptr) return;
  UpdateCompareObject(*compareObject, {&ACompareElement});
}

}  // namespace varnik
