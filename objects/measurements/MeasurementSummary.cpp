// Summary tables of a measurement list: linking one INVID's records and the table over an INVID
// list. Records are never deleted one by one while linking: each part keeps a cursor and "taken"
// marks over a snapshot of its records, so a series of n records links in O(n) instead of the
// O(n^2) that deleting from the front of a record list and scanning for partners would cost.
// A row of 20 data types holds a hundred values and more: it is written once into values reserved
// for it, appending instead of searching the row per value, and the parts' values are taken in one
// pass; a record of a 10,000-record series links as fast as one of 1,000 (SummaryTableBench).
#include "objects/measurements/MeasurementSummary.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "catalogues/measurements/MeasurementDataType.h"
#include "objects/grounddesc/GroundLayerInfo.h"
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
    // An empty value leaves no entry, and so nothing to carry an extension.
    if (AWithExtensions && value.MesValExt)
      if (TMEMClass_MesValueExtension* target = ADest.GetValueExtWrite(column)) *target = *value.MesValExt;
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

// A record's values as linking reads them: the span stays valid while the part data is unchanged,
// which linking guarantees (it marks what it took instead of deleting).
using TValueSpan = std::span<const TMEMClass_RecordValue>;

TValueSpan ValuesOf(const TGClass_Record& ARecord) { return ARecord.MEMValues().Items(); }

// As TGClass_Record::GetValueView: the first value of that field, empty when none.
std::string_view ValueAt(TValueSpan AValues, std::int32_t AField) {
  for (const TMEMClass_RecordValue& value : AValues)
    if (value.FieldIndex == AField) return value.Value;
  return {};
}

// The records of one part in table order, with what linking has taken of them.
class TPartRecords {
 public:
  TPartRecords(TIDO_LinkPart& APart, TIDO_LinkType ALinkType) : Part(APart) {
    if (APart.PartData == nullptr) return;
    const TGClass_TableData* data = APart.PartData->GetTableData();
    const auto count = static_cast<std::size_t>(data->RecordCount());
    FRecords.reserve(count);
    FValues.reserve(count);
    // One pass that reaches every record independently of the next, so that their reads overlap.
    for (std::int32_t i = 0; i < data->RecordCount(); ++i) {
      TGClass_Record* record = data->Record(i);
      FRecords.push_back(record);
      FValues.push_back(ValuesOf(*record));
    }
    FTaken.assign(FRecords.size(), false);
    if (APart.StateIndex == kLinkPartStateIndex && ALinkType == tidolt_smpdate) IndexByDate();
  }

  bool IsState() const { return Part.StateIndex == kLinkPartStateIndex; }
  bool HasRecords() const { return FNext < FRecords.size(); }

  // The first record not taken yet, now taken.
  TValueSpan TakeFirst() {
    const TValueSpan values = FValues[FNext];
    Take(FNext);
    return values;
  }

  // The first record not taken whose link value is exactly AValue, now taken; empty when none.
  std::optional<TValueSpan> TakeFirstEqual(std::string_view AValue) {
    // Series of different data types usually run in the same order: when the first record not
    // taken matches, it is the first match, and no index is needed.
    if (HasRecords() && ValueAt(FValues[FNext], Part.LinkField) == AValue) return TakeFirst();
    IndexByValue();
    auto found = FByValue.find(AValue);
    if (found == FByValue.end()) return std::nullopt;
    TPositions& positions = found->second;
    while (positions.Next < positions.Items.size() && FTaken[positions.Items[positions.Next]]) ++positions.Next;
    if (positions.Next == positions.Items.size()) return std::nullopt;
    const std::size_t index = positions.Items[positions.Next++];
    Take(index);
    return FValues[index];
  }

  // A state record: the first with that link value; it stays for further rows.
  std::optional<TValueSpan> FindFirstEqual(std::string_view AValue) {
    IndexByValue();
    auto found = FByValue.find(AValue);
    if (found == FByValue.end()) return std::nullopt;
    return FValues[found->second.Items.front()];
  }

  // A state record by date: the last one in table order dated on or before ADate.
  std::optional<TValueSpan> FindLastOnOrBefore(double ADate) const {
    auto end = std::upper_bound(FByDate.begin(), FByDate.end(), ADate,
                                [](double date, const std::pair<double, std::size_t>& entry) { return date < entry.first; });
    if (end == FByDate.begin()) return std::nullopt;
    return FValues[FLastUpTo[static_cast<std::size_t>(end - FByDate.begin()) - 1]];
  }

  TIDO_LinkPart& Part;

 private:
  struct TPositions {
    std::vector<std::size_t> Items;
    std::size_t Next = 0;
  };

  struct TTextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view AText) const { return std::hash<std::string_view>{}(AText); }
  };

  void Take(std::size_t AIndex) {
    FTaken[AIndex] = true;
    while (FNext < FRecords.size() && FTaken[FNext]) ++FNext;
  }

  // Built on first need, over all records: taken ones are skipped when looked up.
  void IndexByValue() {
    if (FIndexed) return;
    FIndexed = true;
    FByValue.reserve(FRecords.size());
    for (std::size_t i = 0; i < FRecords.size(); ++i)
      FByValue[std::string(ValueAt(FValues[i], Part.LinkField))].Items.push_back(i);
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
  std::vector<TValueSpan> FValues;
  std::vector<bool> FTaken;
  std::size_t FNext = 0;
  bool FIndexed = false;
  std::unordered_map<std::string, TPositions, TTextHash, std::equal_to<>> FByValue;
  std::vector<std::pair<double, std::size_t>> FByDate;
  std::vector<std::size_t> FLastUpTo;
};

// Writes the values of one fresh result row. A row of 20 parts holds a hundred values and more:
// a flag per column says which already hold one, so a copy appends where SetValue would search
// the row for each value (quadratic per row), and the row's values are reserved once.
class TRowWriter {
 public:
  void Start(TGClass_Record& ARow, std::size_t AExpectedValues) {
    for (std::int32_t column : FMarked) FPresent[static_cast<std::size_t>(column)] = false;
    FMarked.clear();
    FRow = &ARow;
    std::vector<TMEMClass_RecordValue>& items = ARow.MEMValues().Items();
    items.reserve(items.size() + AExpectedValues);
    for (const TMEMClass_RecordValue& item : items) Mark(item.FieldIndex);
  }

  // As CopyValues into the row.
  void Copy(TValueSpan ASource, std::int32_t ACount, std::int32_t AStart, bool AWithExtensions) {
    for (const TMEMClass_RecordValue& value : ASource) {
      if (value.FieldIndex >= ACount) continue;
      Set(AStart + value.FieldIndex, value.Value, AWithExtensions ? value.MesValExt.get() : nullptr);
    }
  }

  // As SetValue (and the extension's copy) on the row.
  void Set(std::int32_t AColumn, std::string_view AValue, const TMEMClass_MesValueExtension* AExtension = nullptr) {
    if (AColumn < 0) return;
    if (IsPresent(AColumn)) {
      FRow->SetValue(AColumn, AValue);
      // An empty value removed the entry: its extension has nothing to sit on.
      if (AExtension != nullptr)
        if (TMEMClass_MesValueExtension* target = FRow->GetValueExtWrite(AColumn)) *target = *AExtension;
      if (FRow->MEMValues().GetRecordValue(AColumn) == nullptr) FPresent[static_cast<std::size_t>(AColumn)] = false;
      return;
    }
    // A row keeps no empty values, and so no extension without a value.
    if (AValue.empty()) return;
    TMEMClass_RecordValue& entry =
        FRow->MEMValues().Items().emplace_back(static_cast<std::uint16_t>(AColumn), std::string(AValue));
    if (AExtension != nullptr) *entry.MesValueExtensionNeed() = *AExtension;
    Mark(AColumn);
  }

 private:
  bool IsPresent(std::int32_t AColumn) const {
    return static_cast<std::size_t>(AColumn) < FPresent.size() && FPresent[static_cast<std::size_t>(AColumn)];
  }

  void Mark(std::int32_t AColumn) {
    const auto index = static_cast<std::size_t>(AColumn);
    if (index >= FPresent.size()) FPresent.resize(index + 1, false);
    FPresent[index] = true;
    FMarked.push_back(AColumn);
  }

  TGClass_Record* FRow = nullptr;
  std::vector<bool> FPresent;
  std::vector<std::int32_t> FMarked;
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
  // Linking never changes the part data (it marks what it took), so only a pre-selection needs
  // a copy to filter; without one the loaded records are read in place.
  if (APreSelection == nullptr || !APreSelection->HasRelatedSelection(APart.DatTypeDesc)) {
    APart.PartData = entry->LoadedDataTypeTable();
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
  FilterPartData(*APreSelection, APart.DatTypeDesc, AFieldLists.Of(*APart.RootDatType), *table);
}

// The values of one row's partner records, in part order.
struct TPartnerValues {
  const TIDO_LinkPart* Part;
  TValueSpan Values;
};

// Finds (and takes) the partners of one row: every part but the driver, in order.
void FindPartners(std::vector<TPartRecords>& AParts, const TPartRecords& ADriver, const TIDO_Linker& Linker,
                  std::string_view ALinkValue, std::vector<TPartnerValues>& APartners) {
  for (TPartRecords& partner : AParts) {
    if (&partner == &ADriver) continue;
    const TIDO_LinkPart& part = partner.Part;
    if (Linker.LinkOffsets && part.OffsetField == -1) continue;
    std::optional<TValueSpan> values;
    if (!partner.IsState())
      values = partner.TakeFirstEqual(ALinkValue);
    else if (Linker.LinkType == tidolt_smpdate)
      values = partner.FindLastOnOrBefore(DottedTextToDate(ALinkValue));
    else
      values = partner.FindFirstEqual(ALinkValue);
    if (values) APartners.push_back({&part, *values});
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
  TRowWriter writer;
  std::vector<TPartnerValues> partners;
  for (;;) {
    auto driver = std::find_if(parts.begin(), parts.end(),
                               [](const TPartRecords& p) { return !p.IsState() && p.HasRecords(); });
    if (driver == parts.end()) break;
    const TIDO_LinkPart& part = driver->Part;
    const TValueSpan first = driver->TakeFirst();
    const std::string_view linkValue = ValueAt(first, part.LinkField);
    // Partners first, so that the row is written once into values reserved for all of them.
    partners.clear();
    if (linksPartners && !linkValue.empty()) FindPartners(parts, *driver, Linker, linkValue, partners);
    std::size_t expected = first.size() + 1;
    for (const TPartnerValues& partner : partners) expected += partner.Values.size();
    writer.Start(*ResultTable.AppendRecord(), expected);
    writer.Copy(first, part.PartFieldCnt, part.SumStrStart, withExtensions);
    if (part.OffsetField != -1 && Linker.MESCBEGPOFF != -1) writer.Set(Linker.MESCBEGPOFF, linkValue);
    for (const TPartnerValues& partner : partners)
      writer.Copy(partner.Values, partner.Part->PartFieldCnt, partner.Part->SumStrStart, withExtensions);
  }
  // Every record of a non-state part went into a row; a complex table is left as the linking
  // leaves it, without them. Loaded records read in place stay.
  for (const TPartRecords& p : parts)
    if (!p.IsState() && p.Part.PartData != nullptr && !p.Part.FreePartData &&
        p.Part.RootDatType->ComplexDataTypeJoin.HasSelectedSubs)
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
