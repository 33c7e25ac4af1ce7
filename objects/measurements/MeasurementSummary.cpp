// Summary tables of a measurement list: linking one INVID's records and the table over an INVID
// list. Records are never deleted one by one while linking: each part keeps a cursor and "taken"
// marks over a snapshot of its records, so a series of n records links in O(n) instead of the
// O(n^2) that deleting from the front of a record list and scanning for partners would cost.
#include "objects/measurements/MeasurementSummary.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "catalogues/measurements/MeasurementDataType.h"
#include "core/model/GroundLayerInfo.h"
#include "core/text/DateText.h"
#include "core/text/NumberText.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/util/RequestCancel.h"
#include "core/util/VarnikError.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/MesValueExtension.h"
#include "model/tables/Record.h"
#include "model/tables/Selection.h"
#include "model/tables/Selectors.h"
#include "model/tables/Table.h"
#include "model/tables/TableData.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableSelection.h"
#include "model/tables/TableStructure.h"
#include "objects/location/VarnikObject.h"
#include "objects/measurements/ComplexMeasurements.h"
#include "objects/measurements/DBDataMeasurements.h"
#include "objects/measurements/LoadedDataTypes.h"
#include "objects/measurements/MeasurementList.h"

namespace varnik {

namespace {

constexpr char32_t kMultiJoker = U'%';
constexpr char32_t kSingleJoker = U'_';
constexpr std::int32_t kAllValues = std::numeric_limits<std::int32_t>::max();
constexpr std::string_view kSampleReportPrefix = "->SMPREP:";

// ASource's values at fields 0 .. ACount - 1 into ADest from column AStart; value extensions
// only when asked (tsvo_AppendExtMesData).
void CopyValues(const TGClass_Record& ASource, std::int32_t ACount, TGClass_Record& ADest, std::int32_t AStart,
                bool AWithExtensions) {
  for (const TMEMClass_RecordValue& value : ASource.MEMValues().Items()) {
    if (value.FieldIndex >= ACount) continue;
    const std::int32_t column = AStart + value.FieldIndex;
    ADest.SetValue(column, value.Value);
    if (AWithExtensions && value.MesValExt) *ADest.GetValueExtWrite(column) = *value.MesValExt;
  }
}

TGClass_DBData_DataType* FindEntry(const TGClass_DBData_Measurements& AMeasurements, std::string_view ADescriptor) {
  const TGClass_DBData_DataTypes* dataTypes = AMeasurements.GetDBData_DataTypes();
  return dataTypes != nullptr ? dataTypes->FindMesdataDataType(ADescriptor) : nullptr;
}

// The complete field lists of the data types one call visits, each built once.
class TCompleteFieldLists {
 public:
  const TGClass_FieldDefs& Of(const TGClass_MeasurementDataType& ADataType) {
    std::unique_ptr<TGClass_FieldDefs>& defs = FLists[&ADataType];
    if (!defs) {
      defs = TG_Varnik::CreateRoot<TGClass_FieldDefs>();
      ADataType.FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(*defs, dtfltp_CompleteTable);
    }
    return *defs;
  }

 private:
  std::unordered_map<const TGClass_MeasurementDataType*, std::unique_ptr<TGClass_FieldDefs>> FLists;
};

// The records of one part in table order, with what linking has taken of them.
class TPartRecords {
 public:
  TPartRecords(TIDO_LinkPart& APart, TIDO_LinkType ALinkType) : Part(APart) {
    if (APart.PartData == nullptr) return;
    const TGClass_TableData* data = APart.PartData->GetTableData();
    FRecords.reserve(static_cast<std::size_t>(data->RecordCount()));
    for (std::int32_t i = 0; i < data->RecordCount(); ++i) FRecords.push_back(data->Record(i));
    FTaken.assign(FRecords.size(), false);
    if (APart.StateIndex == kLinkPartStateIndex && ALinkType == tidolt_smpdate)
      IndexByDate();
    else
      IndexByValue();
  }

  bool IsState() const { return Part.StateIndex == kLinkPartStateIndex; }
  bool HasRecords() const { return FNext < FRecords.size(); }

  // The first record not taken yet, now taken.
  TGClass_Record* TakeFirst() {
    TGClass_Record* record = FRecords[FNext];
    Take(FNext);
    return record;
  }

  // The first record not taken whose link value is exactly AValue, now taken; null when none.
  TGClass_Record* TakeFirstEqual(const std::string& AValue) {
    auto found = FByValue.find(AValue);
    if (found == FByValue.end()) return nullptr;
    TPositions& positions = found->second;
    while (positions.Next < positions.Items.size() && FTaken[positions.Items[positions.Next]]) ++positions.Next;
    if (positions.Next == positions.Items.size()) return nullptr;
    const std::size_t index = positions.Items[positions.Next++];
    Take(index);
    return FRecords[index];
  }

  // A state record: the first with that link value; it stays for further rows.
  TGClass_Record* FindFirstEqual(const std::string& AValue) const {
    auto found = FByValue.find(AValue);
    return found != FByValue.end() ? FRecords[found->second.Items.front()] : nullptr;
  }

  // A state record by date: the last one in table order dated on or before ADate.
  TGClass_Record* FindLastOnOrBefore(double ADate) const {
    auto end = std::upper_bound(FByDate.begin(), FByDate.end(), ADate,
                                [](double date, const std::pair<double, std::size_t>& entry) { return date < entry.first; });
    if (end == FByDate.begin()) return nullptr;
    return FRecords[FLastUpTo[static_cast<std::size_t>(end - FByDate.begin()) - 1]];
  }

  TIDO_LinkPart& Part;

 private:
  struct TPositions {
    std::vector<std::size_t> Items;
    std::size_t Next = 0;
  };

  void Take(std::size_t AIndex) {
    FTaken[AIndex] = true;
    while (FNext < FRecords.size() && FTaken[FNext]) ++FNext;
  }

  void IndexByValue() {
    for (std::size_t i = 0; i < FRecords.size(); ++i)
      FByValue[FRecords[i]->GetValue(Part.LinkField)].Items.push_back(i);
  }

  // Sorted by date with the highest table position up to each entry, so that "last in table
  // order on or before" is one binary search. A value that reads as no date (NaN) never matches.
  void IndexByDate() {
    for (std::size_t i = 0; i < FRecords.size(); ++i) {
      const double date = FRecords[i]->GetValueDate(Part.LinkField);
      if (date == date) FByDate.emplace_back(date, i);
    }
    std::stable_sort(FByDate.begin(), FByDate.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    FLastUpTo.reserve(FByDate.size());
    for (const auto& entry : FByDate)
      FLastUpTo.push_back(FLastUpTo.empty() ? entry.second : std::max(FLastUpTo.back(), entry.second));
  }

  std::vector<TGClass_Record*> FRecords;
  std::vector<bool> FTaken;
  std::size_t FNext = 0;
  std::unordered_map<std::string, TPositions> FByValue;
  std::vector<std::pair<double, std::size_t>> FByDate;
  std::vector<std::size_t> FLastUpTo;
};

// Applies every selector relating to ADescriptor to ATable in order; the first one that raises
// ends the filtering, the records kept so far stay.
void FilterPartData(const TGClass_PreSelection& APreSelection, std::string_view ADescriptor,
                    const TGClass_FieldDefs& AFieldDefs, TGClass_Table& ATable) {
  const TGClass_Selectors* selectors = APreSelection.GetSelectors();
  for (std::int32_t i = 0; i < selectors->Count(); ++i) {
    const TGClass_Selector* selector = selectors->Selector(i);
    if (selector == nullptr || !selector->RelatesTo(ADescriptor)) continue;
    try {
      ATable.GetTableData()->MakeSelection(AFieldDefs, selector->Expression(), kMultiJoker, kSingleJoker);
    } catch (const EVarnikError&) {
      return;
    }
  }
}

void PreparePartData(const TGClass_DBData_Measurements& AMeasurements, TIDO_LinkPart& APart,
                     const TGClass_PreSelection* APreSelection, TSVO_InterpretationTypes Options,
                     TCompleteFieldLists& AFieldLists) {
  // A borrowed table of the previous INVID is let go as well.
  APart.ClearPartData();
  APart.PartData = nullptr;
  APart.FreePartData = true;
  const TGClass_DBData_DataType* entry = FindEntry(AMeasurements, APart.DatTypeDesc);
  if (entry == nullptr || APart.RootDatType == nullptr) return;
  if (APart.RootDatType->ComplexDataTypeJoin.HasSelectedSubs) {
    BuildComplexTable(*APart.RootDatType, AMeasurements, APreSelection, Options);
    APart.PartData = entry->CalculatedComplexTable();
    APart.FreePartData = false;
    return;
  }
  std::unique_ptr<TG_Varnik> copy = entry->LoadedDataTypeTable()->CreateCopy();
  auto* table = dynamic_cast<TGClass_Table*>(copy.get());
  if (table == nullptr) return;
  copy.release();
  // Owned by the part: ClearPartData frees it.
  APart.PartData = table;
  APart.FreePartData = true;
  if (APreSelection != nullptr && APreSelection->HasRelatedSelection(APart.DatTypeDesc))
    FilterPartData(*APreSelection, APart.DatTypeDesc, AFieldLists.Of(*APart.RootDatType), *table);
}

// Copies the partners of one row: every part but the driver, in order.
void LinkPartners(std::vector<TPartRecords>& AParts, const TPartRecords& ADriver, const TIDO_Linker& Linker,
                  const std::string& ALinkValue, bool AWithExtensions, TGClass_Record& ARow) {
  for (TPartRecords& partner : AParts) {
    if (&partner == &ADriver) continue;
    const TIDO_LinkPart& part = partner.Part;
    if (Linker.LinkOffsets && part.OffsetField == -1) continue;
    TGClass_Record* record = nullptr;
    if (!partner.IsState())
      record = partner.TakeFirstEqual(ALinkValue);
    else if (Linker.LinkType == tidolt_smpdate)
      record = partner.FindLastOnOrBefore(DottedTextToDate(ALinkValue));
    else
      record = partner.FindFirstEqual(ALinkValue);
    if (record != nullptr) CopyValues(*record, part.PartFieldCnt, ARow, part.SumStrStart, AWithExtensions);
  }
}

// Step 6: the first non-empty depth of each row into "___:%BEG+OFF".
void TakeFirstDepthIntoBegOff(const TIDO_Linker& Linker, TGClass_Table& ResultTable) {
  TGClass_TableData* data = ResultTable.GetTableData();
  for (std::int32_t r = 0; r < data->RecordCount(); ++r) {
    TGClass_Record* row = data->Record(r);
    for (std::int32_t column : Linker.DepthFields) {
      const std::string_view depth = row->GetValueView(column);
      if (depth.empty()) continue;
      row->SetValue(Linker.MESCBEGPOFF, std::string(depth));
      break;
    }
  }
}

class TComplexExpansion {
 public:
  TComplexExpansion(const TGClass_DBData_Measurements& AMeasurements, const TGClass_PreSelection* APreSelection,
                    bool AWithExtensions, TGClass_Table& AComplexTable)
      : FMeasurements(AMeasurements),
        FPreSelection(APreSelection),
        FWithExtensions(AWithExtensions),
        FComplexTable(AComplexTable) {}

  bool Passes(const TGClass_MeasurementDataType& ADataType, const TGClass_Record& ARecord) {
    return FPreSelection == nullptr ||
           RecordPassesPreSelection(FPreSelection, ADataType.Descriptor(), FFieldLists.Of(ADataType), ARecord);
  }

  void Expand(const TGClass_MeasurementDataType& D, const TGClass_Record& R, TGClass_Record& C) {
    const TComplexDataTypeJoin& join = D.ComplexDataTypeJoin;
    CopyValues(R, join.DataTypeEnd - join.DataTypeStart + 1, C, join.DataTypeStart, FWithExtensions);
    bool found = false;
    if (join.DataTypeSMPID != -1) {
      const std::int32_t parentID = C.GetValueInt(join.DataTypeSMPID);
      for (const TGClass_MeasurementDataType* S : ComplexDirectSubDataTypes(D)) {
        const TComplexDataTypeJoin& subJoin = S->ComplexDataTypeJoin;
        if (!subJoin.Selected || subJoin.DataTypeParentSMPID == -1) continue;
        const TGClass_DBData_DataType* entry = FindEntry(FMeasurements, S->Descriptor());
        if (entry == nullptr) continue;
        for (const TGClass_Record* SR : Children(*S, *entry, parentID)) {
          if (!Passes(*S, *SR)) continue;
          CutAfter(C, join.DataTypeEnd);
          Expand(*S, *SR, C);
          found = true;
        }
      }
    }
    if (!found) FComplexTable.AddRecord(&C);
  }

 private:
  using TChildren = std::unordered_map<std::int32_t, std::vector<const TGClass_Record*>>;

  // The records of a sub data type by their parent sample ID, in table order, built once.
  const std::vector<const TGClass_Record*>& Children(const TGClass_MeasurementDataType& S,
                                                     const TGClass_DBData_DataType& AEntry, std::int32_t AParentID) {
    auto [found, inserted] = FChildren.try_emplace(&S);
    if (inserted) {
      const TGClass_TableData* data = AEntry.LoadedDataTypeTable()->GetTableData();
      for (std::int32_t i = 0; i < data->RecordCount(); ++i) {
        const TGClass_Record* record = data->Record(i);
        found->second[record->GetValueInt(S.ComplexDataTypeJoin.DataTypeParentSMPID)].push_back(record);
      }
    }
    static const std::vector<const TGClass_Record*> kNone;
    auto children = found->second.find(AParentID);
    return children != found->second.end() ? children->second : kNone;
  }

  static void CutAfter(TGClass_Record& C, std::int32_t AColumn) {
    std::vector<TMEMClass_RecordValue>& values = C.MEMValues().Items();
    values.erase(std::remove_if(values.begin(), values.end(),
                                [AColumn](const TMEMClass_RecordValue& value) { return value.FieldIndex > AColumn; }),
                 values.end());
  }

  const TGClass_DBData_Measurements& FMeasurements;
  const TGClass_PreSelection* FPreSelection;
  bool FWithExtensions;
  TGClass_Table& FComplexTable;
  TCompleteFieldLists FFieldLists;
  std::unordered_map<const TGClass_MeasurementDataType*, TChildren> FChildren;
};

}  // namespace

bool RecordPassesPreSelection(const TGClass_PreSelection* APreSelection, std::string_view ADataTypeDesc,
                              const TGClass_FieldDefs& AFieldDefs, const TGClass_Record& ARecord) {
  if (APreSelection == nullptr) return true;
  const TGClass_Selectors* selectors = APreSelection->GetSelectors();
  for (std::int32_t i = 0; i < selectors->Count(); ++i) {
    const TGClass_Selector* selector = selectors->Selector(i);
    if (selector == nullptr || !selector->RelatesTo(ADataTypeDesc)) continue;
    const std::string expression = selector->Expression();
    // An empty expression selects nothing away (a pre-selection lists only non-empty ones).
    if (expression.empty()) continue;
    try {
      TSelectionParams params;
      const std::string prepared = BuildSelectionParameters(&AFieldDefs, varnft_Text, expression, params);
      std::string reduced;
      bool valueMissing = false;
      const bool holds = EvaluateSelectionParameters(prepared, params, &ARecord, {}, reduced, false, true,
                                                     valueMissing, kMultiJoker, kSingleJoker);
      if (!holds || valueMissing) return false;
    } catch (const std::exception&) {
      return true;
    }
  }
  return true;
}

void BuildComplexTable(const TGClass_MeasurementDataType& ADataType, const TGClass_DBData_Measurements& AMeasurements,
                       const TGClass_PreSelection* APreSelection, TSVO_InterpretationTypes Options) {
  const TGClass_DBData_DataType* entry = FindEntry(AMeasurements, ADataType.Descriptor());
  if (entry == nullptr) return;
  TGClass_Table& complexTable = *entry->CalculatedComplexTable();
  complexTable.GetTableData()->ClearRecords();
  // The join structure exists once the join is prepared; its accessor makes one on first use, so
  // it is only read here when it is there.
  if (ADataType.ComplexDataTypeJoin.HasComplexStructure())
    complexTable.GetTableStructure()->AssignClass(
        &const_cast<TComplexDataTypeJoin&>(ADataType.ComplexDataTypeJoin).ComplexStructure());
  TComplexExpansion expansion(AMeasurements, APreSelection, Options.Contains(tsvo_AppendExtMesData), complexTable);
  const TGClass_TableData* loaded = entry->LoadedDataTypeTable()->GetTableData();
  for (std::int32_t i = 0; i < loaded->RecordCount(); ++i) {
    const TGClass_Record& record = *loaded->Record(i);
    if (!expansion.Passes(ADataType, record)) continue;
    auto combined = TG_Varnik::CreateRoot<TGClass_Record>();
    expansion.Expand(ADataType, record, *combined);
  }
}

bool LinkMeasurements(const TGClass_DBData_Measurements* AMeasurements, TIDO_Linker& Linker,
                      const TGClass_PreSelection* APreSelection, TSVO_InterpretationTypes Options,
                      TGClass_Table& ResultTable) {
  if (Linker.Count() == 0 || AMeasurements == nullptr) return false;
  TCompleteFieldLists fieldLists;
  std::vector<TPartRecords> parts;
  parts.reserve(static_cast<std::size_t>(Linker.Count()));
  for (std::int32_t i = 0; i < Linker.Count(); ++i) {
    TIDO_LinkPart& part = *Linker.At(i);
    PreparePartData(*AMeasurements, part, APreSelection, Options, fieldLists);
    parts.emplace_back(part, Linker.LinkType);
  }
  const bool withExtensions = Options.Contains(tsvo_AppendExtMesData);
  const bool linksPartners = Linker.Count() > 1;
  for (;;) {
    auto driver = std::find_if(parts.begin(), parts.end(),
                               [](const TPartRecords& p) { return !p.IsState() && p.HasRecords(); });
    if (driver == parts.end()) break;
    const TIDO_LinkPart& part = driver->Part;
    TGClass_Record& row = *ResultTable.AppendRecord();
    TGClass_Record* first = driver->TakeFirst();
    CopyValues(*first, part.PartFieldCnt, row, part.SumStrStart, withExtensions);
    const std::string linkValue = first->GetValue(part.LinkField);
    if (part.OffsetField != -1) row.SetValue(Linker.MESCBEGPOFF, linkValue);
    if (linksPartners && !linkValue.empty()) LinkPartners(parts, *driver, Linker, linkValue, withExtensions, row);
  }
  // Every record of a non-state part went into a row; a borrowed complex table is left as the
  // linking leaves it, without them.
  for (const TPartRecords& p : parts)
    if (!p.IsState() && p.Part.PartData != nullptr && !p.Part.FreePartData)
      p.Part.PartData->GetTableData()->ClearRecords();
  Linker.ClearPartData();
  if (Linker.MESCBEGPOFF != -1) TakeFirstDepthIntoBegOff(Linker, ResultTable);
  return true;
}

bool LinkInvidMeasurements(const TGClass_MesdataInvidList& AList, TIDO_Linker& Linker, std::string_view AInvid,
                           const TGClass_PreSelection* APreSelection, TSVO_InterpretationTypes Options,
                           TGClass_Table& ResultTable) {
  if (Linker.Count() == 0) return false;
  return LinkMeasurements(AList.GetInvidMesdataData(AInvid), Linker, APreSelection, Options, ResultTable);
}

// ---- Summary table ----

namespace {

// The first record of each INVID of the object's table, built once per summary table.
class TMasterRows {
 public:
  TMasterRows(const TGClass_VarnikObject* AObject, std::int32_t AINVIDType) : FINVIDType(AINVIDType) {
    if (AObject == nullptr) return;
    FTable = AObject->TABLES_FindTableByType(AINVIDType);
    if (FTable == nullptr || FTable->RecordCount() == 0 || AINVIDType == 1) return;
    const std::int32_t field = FTable->FindFieldIndex("INVID");
    if (field < 0) return;
    for (std::int32_t i = 0; i < FTable->RecordCount(); ++i) {
      TGClass_Record* record = FTable->GetTableData()->Record(i);
      FByInvid.try_emplace(record->GetValue(field), record);
    }
  }

  TGClass_Record* Find(std::string_view AInvid) const {
    if (FTable == nullptr || FTable->RecordCount() == 0) return nullptr;
    if (FINVIDType == 1) return FTable->GetTableData()->Record(0);
    auto found = FByInvid.find(std::string(AInvid));
    return found != FByInvid.end() ? found->second : nullptr;
  }

 private:
  std::int32_t FINVIDType;
  const TGClass_Table* FTable = nullptr;
  std::unordered_map<std::string, TGClass_Record*> FByInvid;
};

void CopyIntoEveryRow(const TGClass_Record& ASource, std::int32_t AStart, TGClass_Table& ATable) {
  TGClass_TableData* data = ATable.GetTableData();
  for (std::int32_t r = 0; r < data->RecordCount(); ++r) CopyValues(ASource, kAllValues, *data->Record(r), AStart, false);
}

// Table type 1: the first record of each general-data table, the column running on past a
// table the object lacks.
void CopyGeneralData(const TGClass_VarnikObject& AObject, std::int32_t AStart, TGClass_Table& ATable) {
  std::int32_t column = AStart;
  for (const TGClass_TableStructure* structure :
       AObject.VarnikObjectDefinitions()->ObjectTypeDataStructures(AObject.ObjectDescriptor(), 1)) {
    const TGClass_Table* table = AObject.TABLES_FindTable(structure->GetDescription()->Tab_Desc());
    if (table != nullptr && table->RecordCount() > 0) CopyIntoEveryRow(*table->GetTableData()->Record(0), column, ATable);
    column += structure->GetFieldDefs()->FieldCount();
  }
}

void FillLayerFields(const TIDO_Linker& Linker, const TSampleLayerInfo& ALayer, TGClass_Record& ARow) {
  ARow.SetValue(Linker.MESCGEOLDESC, ALayer.Description);
  if (Linker.SMPGEOLDESC_FROM != -1) ARow.SetValue(Linker.SMPGEOLDESC_FROM, FloatToStrFixedPoint(ALayer.Top, 2));
  if (Linker.SMPGEOLDESC_TO != -1) ARow.SetValue(Linker.SMPGEOLDESC_TO, FloatToStrFixedPoint(ALayer.Bottom, 2));
}

void DescribeLayer(TG_Varnik& ABorehole, const TIDO_Linker& Linker, const TSampleLayerInfo& ALayer,
                   TSVO_InterpretationTypes Options, TGClass_Table& ATable, TGClass_Record& ARow) {
  FillLayerFields(Linker, ALayer, ARow);
  if (Options.Contains(tsvo_TranslateSpecialStyleSheets))
    ABorehole.GObjectClassData_TranslateSpecialStyles(ALayer, ATable, ARow);
}

bool FillInvidRowsWith(const TGClass_MesdataInvidList& AList, const TGClass_VarnikObject* VarnikObject,
                       TIDO_Linker& Linker, std::string_view AInvid, const TGClass_PreSelection* APreSelection,
                       TSVO_InterpretationTypes Options, TGClass_Table& ATable, std::string_view ADatasourceDesc,
                       const TMasterRows& AMasterRows);

}  // namespace

void AddLayerDescriptions(TG_Varnik& ABorehole, const TIDO_Linker& Linker, std::string_view AInvid,
                          const TGClass_Record& AMasterRow, TSVO_InterpretationTypes Options, TGClass_Table& ATable) {
  ABorehole.GObjectClassData_ClearSampleLayersAddedToReport();
  const bool atTop = Options.Contains(tsvo_SampleGroundDescriptionAtTop);
  TGClass_TableData* data = ATable.GetTableData();
  for (std::int32_t r = 0; r < data->RecordCount(); ++r) {
    TGClass_Record& row = *data->Record(r);
    bool depthOK = false;
    const double depth = TextToFloatNaNOk(row.GetValueView(Linker.MESCBEGPOFF), depthOK);
    // A row without a depth lies in no layer.
    if (!depthOK) continue;
    if (Linker.ZBegField != -1) {
      bool beginOK = false;
      const double begin = TextToFloatNaNOk(row.GetValueView(Linker.ZBegField), beginOK);
      // A sample starting on a boundary belongs to the layer below it.
      const double unitDepth = beginOK && begin == depth ? depth + 0.01 : depth;
      std::string groundUnit;
      if (Linker.SMPGROUNDUNIT != -1 && ABorehole.GObjectClassData_FindGroundUnitByDepth(unitDepth, groundUnit))
        row.SetValue(Linker.SMPGROUNDUNIT, groundUnit);
    }
    TSampleLayerInfo layer;
    if (!ABorehole.GObjectClassData_FindSampleLayerByFromDepth(AInvid, depth, atTop, layer)) continue;
    DescribeLayer(ABorehole, Linker, layer, Options, ATable, row);
    ABorehole.GObjectClassData_MarkSampleLayerAddedToReport(layer);
  }
  if (!Options.Contains(tsvo_AddEmptyMesDS)) return;
  std::vector<TSampleLayerInfo> unmarked;
  ABorehole.GObjectClassData_GetUnmarkedSampleLayers(AInvid, unmarked);
  for (const TSampleLayerInfo& layer : unmarked) {
    TGClass_Record& row = *ATable.AppendRecord();
    CopyValues(AMasterRow, kAllValues, row, Linker.GenDataStart, false);
    DescribeLayer(ABorehole, Linker, layer, Options, ATable, row);
    row.SetValue(Linker.MESCBEGPOFF, FloatToStrPoint(layer.Top));
  }
}

namespace {

void AddObjectLayerDescriptions(const TGClass_VarnikObject& AObject, const TIDO_Linker& Linker,
                                std::string_view AInvid, const TGClass_Record& AMasterRow,
                                TSVO_InterpretationTypes Options, TGClass_Table& ATable,
                                std::string_view ADatasourceDesc) {
  if (Linker.INVIDType != 9 || Linker.MESCBEGPOFF == -1 || Linker.MESCGEOLDESC == -1) return;
  std::string descriptor = AObject.VarnikObjectDefinitions()->GroundDescription_GetObjectStructureDescriptor();
  if (ADatasourceDesc.starts_with(kSampleReportPrefix))
    descriptor += ":" + std::string(ADatasourceDesc.substr(ADatasourceDesc.find(':') + 1));
  TG_Varnik* layerData = AObject.TABLES_FindLayerDataClass(descriptor);
  if (layerData == nullptr || !layerData->GObjectClassData_IsBorehole()) return;
  AddLayerDescriptions(*layerData, Linker, AInvid, AMasterRow, Options, ATable);
}

bool FillInvidRowsWith(const TGClass_MesdataInvidList& AList, const TGClass_VarnikObject* VarnikObject,
                       TIDO_Linker& Linker, std::string_view AInvid, const TGClass_PreSelection* APreSelection,
                       TSVO_InterpretationTypes Options, TGClass_Table& ATable, std::string_view ADatasourceDesc,
                       const TMasterRows& AMasterRows) {
  if (VarnikObject == nullptr) return LinkInvidMeasurements(AList, Linker, AInvid, APreSelection, Options, ATable);
  if (Linker.INVIDType != 1 && Linker.INVIDType != 8 && Linker.INVIDType != 9) return false;
  const TGClass_Record* master = AMasterRows.Find(AInvid);
  if (master == nullptr) return false;
  if (!LinkInvidMeasurements(AList, Linker, AInvid, APreSelection, Options, ATable)) return false;
  if (ATable.RecordCount() == 0 && !Options.Contains(tsvo_AddEmptyMesDS)) return true;
  TGClass_Record* empty = ATable.RecordCount() == 0 ? ATable.AppendRecord() : nullptr;
  if (Linker.INVIDType == 1)
    CopyGeneralData(*VarnikObject, Linker.GenDataStart, ATable);
  else
    CopyIntoEveryRow(*master, Linker.GenDataStart, ATable);
  // A sample or filter table without "INVZBEG" has no begin depth: the row keeps none.
  if (empty != nullptr && Linker.MESCBEGPOFF != -1 && Linker.ZBegField != -1)
    empty->SetValue(Linker.MESCBEGPOFF, empty->GetValue(Linker.ZBegField));
  AddObjectLayerDescriptions(*VarnikObject, Linker, AInvid, *master, Options, ATable, ADatasourceDesc);
  if (Linker.LinkOffsets && Linker.MESCBEGPOFF != -1)
    ATable.SortByField(Linker.MESCBEGPOFF, Linker.AddSortFieldIndex, false, !Linker.AddSortFieldSortUp);
  return true;
}

void RemoveAllRecordsAndFields(TGClass_Table& ATable) {
  ATable.GetTableData()->ClearRecords();
  ATable.GetFieldDefs()->FreeAll();
}

}  // namespace

void ApplySummaryTableSelection(std::string_view ASelection, TGClass_Table& ATable) {
  TGClass_TableData* data = ATable.GetTableData();
  if (ASelection.empty() || data->RecordCount() == 0) return;
  if (StartsTextAscii(ASelection, "%FIRST") || StartsTextAscii(ASelection, "%LAST")) {
    ATable.TryMakeSelection(ASelection, kMultiJoker, kSingleJoker);
    return;
  }
  std::vector<bool> keep(static_cast<std::size_t>(data->RecordCount()));
  try {
    TSelectionParams params;
    const std::string prepared = BuildSelectionParameters(ATable.GetFieldDefs(), varnft_Text, ASelection, params);
    for (std::int32_t i = 0; i < data->RecordCount(); ++i) {
      if (RequestCancelled()) return;
      std::string reduced;
      bool valueMissing = false;
      keep[static_cast<std::size_t>(i)] = EvaluateSelectionParameters(
          prepared, params, data->Record(i), {}, reduced, false, false, valueMissing, kMultiJoker, kSingleJoker);
    }
  } catch (const std::exception&) {
    return;
  }
  std::vector<std::unique_ptr<TG_Object>> rows = data->DeleteAll();
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (keep[i]) data->Insert(std::move(rows[i]));
}

bool FillInvidRows(const TGClass_MesdataInvidList& AList, const TGClass_VarnikObject* VarnikObject,
                   TIDO_Linker& Linker, std::string_view AInvid, const TGClass_PreSelection* APreSelection,
                   TSVO_InterpretationTypes Options, TGClass_Table& ATable, std::string_view ADatasourceDesc) {
  const TMasterRows masterRows(VarnikObject, Linker.INVIDType);
  return FillInvidRowsWith(AList, VarnikObject, Linker, AInvid, APreSelection, Options, ATable, ADatasourceDesc,
                           masterRows);
}

void CheckDepthSelection(std::int32_t ADepthToField, const TGClass_PreSelection* APreSelection,
                         const TGClass_VarnikObject* AVarnikObject, TGClass_Table& AResultTable) {
  if (ADepthToField == -1 || AVarnikObject == nullptr || !AVarnikObject->LAYERS_HasDepthSelection(APreSelection))
    return;
  TGClass_TableData* data = AResultTable.GetTableData();
  std::vector<std::unique_ptr<TG_Object>> rows = data->DeleteAll();
  for (std::unique_ptr<TG_Object>& row : rows) {
    const double depth = dynamic_cast<const TGClass_Record&>(*row).GetValueReal(ADepthToField);
    if (AVarnikObject->LAYERS_CheckDepthSelection(APreSelection, depth)) data->Insert(std::move(row));
  }
}

void MakeSummaryTable(TGClass_MesdataInvidList& AList, const TGClass_VarnikObject* VarnikObject,
                      std::uint8_t INVIDType, const TStringList& INVIDList, const TStringList& DATTYPESList,
                      const TGClass_PreSelection* PreSelection, std::string_view TableSelectionString,
                      TSVO_InterpretationTypes Options, TGClass_Table& ResultTable, std::string_view ADatasourceDesc,
                      std::string_view AAddSortField, bool ASortFieldSortUp) {
  RemoveAllRecordsAndFields(ResultTable);
  if (INVIDList.Count() == 0) return;
  TIDO_Linker linker;
  if (!AList.PrepareLinkStructure(VarnikObject, INVIDType, DATTYPESList, Options, linker, ResultTable)) return;
  linker.AddSortFieldIndex = AAddSortField.empty() ? -1 : ResultTable.FindFieldIndex(AAddSortField);
  linker.AddSortFieldSortUp = ASortFieldSortUp;
  const TMasterRows masterRows(VarnikObject, linker.INVIDType);
  TGClass_TableData* resultData = ResultTable.GetTableData();
  for (std::int32_t i = 0; i < INVIDList.Count(); ++i) {
    auto rows = TG_Varnik::CreateRoot<TGClass_Table>();
    rows->GetTableStructure()->AssignClass(ResultTable.GetTableStructure());
    FillInvidRowsWith(AList, VarnikObject, linker, INVIDList[i], PreSelection, Options, *rows, ADatasourceDesc,
                      masterRows);
    for (std::unique_ptr<TG_Object>& row : rows->GetTableData()->DeleteAll()) resultData->Insert(std::move(row));
  }
  if (Options.Contains(tsvo_MakeLayerSelection))
    CheckDepthSelection(ResultTable.GetFieldDefs()->SAMPLES_GetBestZEndField(linker.LinkOffsets), PreSelection,
                        VarnikObject, ResultTable);
  ApplySummaryTableSelection(TableSelectionString, ResultTable);
  if (Options.Contains(tsvo_DoInterpret)) ResultTable.MakeInterpretation(Options);
}

void MakeSummaryTableForInvid(TGClass_MesdataInvidList& AList, const TGClass_VarnikObject* VarnikObject,
                              std::uint8_t INVIDType, std::string_view AInvid, const TStringList& DATTYPESList,
                              const TGClass_PreSelection* PreSelection, std::string_view TableSelectionString,
                              TSVO_InterpretationTypes Options, TGClass_Table& ResultTable) {
  TStringList invids;
  invids.Add(std::string(AInvid));
  MakeSummaryTable(AList, VarnikObject, INVIDType, invids, DATTYPESList, PreSelection, TableSelectionString, Options,
                   ResultTable, {}, {}, true);
}

}  // namespace varnik
