// Depth sequences from the summary tables of an object's INVIDs or from a frame query's rows.
#include "drawings/dataseq/DepthSequences.h"

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "core/text/NumberText.h"
#include "core/text/StringBuild.h"
#include "core/text/StringList.h"
#include "core/util/FloatCompare.h"
#include "core/util/UnitTypes.h"
#include "drawings/legends/LegendMacroFilling.h"
#include "model/tables/Record.h"
#include "model/tables/Selectors.h"
#include "model/tables/Table.h"
#include "objects/location/VarnikObject.h"
#include "objects/measurements/MeasurementList.h"
#include "objects/measurements/MeasurementSummary.h"
#include "query/SingleQuery.h"

namespace varnik {

namespace {

// Turns rows of measured values into a table of depth, value, label and angle that can be drawn as
// points or steps. A step is a row at its upper depth without a value, followed by a row at its
// lower depth with the value. MakeQuerySondi takes its rows from a frame query and MakeMesSondi
// from the measurements of each INVID in turn; both append through one TDepthSequenceWriter and
// finally sort the destination by depth. The writer needs SetSource before rows are appended,
// because labels are read by source row index.
constexpr std::int32_t kDepthColumn = 0, kValueColumn = 1, kLabelColumn = 2, kAngleColumn = 3;
// Below a depth that begins and ends at once, so that the step has a height.
constexpr double kStepHeight = 0.0001;

// Four decimals are just enough to show kStepHeight; with fewer, the two depths of a thin step
// would become the same text.
std::string Depth4(double ADepth) { return FloatToStrFixedPoint(ADepth, 4); }

// A column index below zero means the field was not found. It reads as NaN here and as empty text
// in TextOf, so callers need no separate check for optional columns.
double RealOrNaN(const TGClass_Record& ARow, std::int32_t AColumn) {
  return AColumn < 0 ? std::numeric_limits<double>::quiet_NaN() : ARow.GetValueReal(AColumn);
}

std::string TextOf(const TGClass_Record& ARow, std::int32_t AColumn) {
  return AColumn < 0 ? std::string() : ARow.GetValue(AColumn);
}

// The shared steps of both sequences: depth check, labels, the destination's rows.
class TDepthSequenceWriter {
 public:
  TDepthSequenceWriter(TGClass_VarnikObject* AObject, const TGClass_PreSelection* APreSelection,
                       std::string_view ALabelMacro, TGClass_Table& ADestTable)
      : FObject(AObject), FPreSelection(APreSelection), FLabelMacro(ALabelMacro), FDest(ADestTable) {}

  // Labels read the interpreted form of the source rows: a copy interpreted once.
  void SetSource(const TGClass_Table& ASource) {
    // The old copy is dropped before the check, so labels can't be read from the rows of an
    // earlier source. While labels are off it stays null, which SetLabel takes as its sign to do
    // nothing.
    FLabelSource.reset();
    if (!LabelsOn()) return;
    FLabelSource = TG_Varnik::CreateRoot<TGClass_Table>();
    FLabelSource->AssignClass(&ASource);
    FLabelSource->MakeInterpretation({tsvo_DoInterpret});
  }

  bool DepthSelected(double ADepth) const {
    // Without an object there are no layers to check against, so every depth passes and the
    // preselection has no effect.
    return FObject == nullptr || FObject->LAYERS_CheckDepthSelection(FPreSelection, ADepth);
  }

  // Looks at the last appended row only, not at the whole table. It lets adjoining steps share a
  // row: after 0 to 2, a step from 2 to 5 finds 2 already there and adds just the row at 5. An
  // empty destination gives false.
  bool LastRowAt(double ADepth) const {
    const std::int32_t count = FDest.GetRecordCount();
    return count > 0 && CompareFloatNaN(FDest.GetRecord(count - 1)->GetValueReal(kDepthColumn), ADepth, 0) == 0;
  }

  // Used alone, this makes the row that opens a step: it has a depth but no value, label or angle.
  TGClass_Record& Append(std::string_view ADepth) {
    TGClass_Record* row = FDest.AppendRecord();
    row->SetValue(kDepthColumn, ADepth);
    return *row;
  }

  // A row with depth, value, label of source row ASourceIndex and (when given) the angle.
  void AppendValue(std::string_view ADepth, std::string_view AValue, std::int32_t ASourceIndex,
                   const std::string* AAngle) {
    TGClass_Record& row = Append(ADepth);
    row.SetValue(kValueColumn, AValue);
    if (AAngle != nullptr) row.SetValue(kAngleColumn, *AAngle);
    SetLabel(row, ASourceIndex);
  }

 private:
  // Translating the macro is a call on the object, so labels need both an object and a macro.
  bool LabelsOn() const { return FObject != nullptr && !FLabelMacro.empty(); }

  void SetLabel(TGClass_Record& ARow, std::int32_t ASourceIndex) const {
    if (!FLabelSource) return;
    // The index must refer to the table as it was when passed to SetSource. Sorting that table
    // afterwards would put labels on the wrong rows.
    ARow.SetValue(kLabelColumn, FObject->TRANSLATE_RecordData(FLabelMacro, 0, GlobalDefaultUnitSystem,
                                                              FLabelSource->GetRecord(ASourceIndex),
                                                              FLabelSource->GetTableStructure(), {}));
  }

  TGClass_VarnikObject* FObject;
  const TGClass_PreSelection* FPreSelection;
  // A view, not a copy: the macro text must outlive the writer. The object, the preselection and
  // the destination are likewise borrowed.
  std::string_view FLabelMacro;
  TGClass_Table& FDest;
  std::unique_ptr<TGClass_Table> FLabelSource;
};

// ---- Query rows ----

void AddQueryStep(TDepthSequenceWriter& AWriter, std::string_view AValue, double B, double E, std::int32_t ARow) {
  // With B = 1 and E = 3 this gives 1.0000 without a value and 3.0000 with it. The opening row is
  // left out when the previous step ended at 1.
  if (CompareFloatNaN(B, E, 0) != 0) {
    if (!AWriter.LastRowAt(B)) AWriter.Append(Depth4(B));
    AWriter.AppendValue(Depth4(E), AValue, ARow, nullptr);
  } else if (E == 0) {
    // A step of no height at depth 0 can't be opened above it, as that would give -0.0001. A
    // single row at 0.0001 carries the value instead.
    AWriter.AppendValue(Depth4(kStepHeight), AValue, ARow, nullptr);
  } else {
    // The test is on B itself, not on the raised depth. At 5, the rows are 4.9999 and 5.0000, or
    // just 5.0000 when the last row already lies at 5.
    if (!AWriter.LastRowAt(B)) AWriter.Append(Depth4(B - kStepHeight));
    AWriter.AppendValue(Depth4(E), AValue, ARow, nullptr);
  }
}

}  // namespace

void MakeQuerySondi(TGClass_MesdataInvidList& AList, TGClass_VarnikObject* AVarnikObject,
                    const TGClass_GQSingleQuery& ASourceSingleQuery, TGQResultObjectType AActFrameObjectType,
                    std::string_view AActFrameObjectID, std::string_view AMesParamName,
                    std::string_view ADepthFieldName, std::string_view AOptionalZBegFieldName,
                    std::string_view AOptionalLabelMacro, TSV_DataSequenceSource /*ADataSequenceSource*/,
                    const TGClass_PreSelection* APreSelection, TGClass_LegendMacros* ALegendMacros,
                    TGClass_Table& ADestTable) {
  TStringList selectors;
  if (APreSelection != nullptr) APreSelection->AddSelectorsToList(selectors);
  const auto rows = TG_Varnik::CreateRoot<TGClass_Table>();
  ASourceSingleQuery.GetActFrameResult(AActFrameObjectType, AActFrameObjectID, &selectors, "", {tsvo_DoInterpret},
                                       *rows);
  const std::int32_t depthColumn = rows->FindFieldIndex(ADepthFieldName);
  const std::int32_t valueColumn = rows->FindFieldIndex(AMesParamName);
  // Without rows, or without the depth or value field, the destination stays as it was and the
  // legend macros are not filled.
  if (rows->GetRecordCount() == 0 || depthColumn < 0 || valueColumn < 0) return;
  // A begin field that is not named and one that is not found both give -1, and the rows are then
  // drawn as points.
  const std::int32_t begColumn = AOptionalZBegFieldName.empty() ? -1 : rows->FindFieldIndex(AOptionalZBegFieldName);
  // Sorting comes before SetSource so that row i of the label copy is row i here. It also brings
  // adjoining intervals together, which LastRowAt relies on.
  rows->SortBySingleField(depthColumn, 'N');
  TDepthSequenceWriter writer(AVarnikObject, APreSelection, AOptionalLabelMacro, ADestTable);
  writer.SetSource(*rows);
  for (std::int32_t i = 0; i < rows->GetRecordCount(); ++i) {
    const TGClass_Record& row = *rows->GetRecord(i);
    const double depth = row.GetValueReal(depthColumn);
    // The check uses the depth field alone; for an interval that is its end, so its begin may lie
    // outside the selection.
    if (!writer.DepthSelected(depth)) continue;
    if (begColumn < 0) {
      writer.AppendValue(row.GetValue(depthColumn), row.GetValue(valueColumn), i, nullptr);
      continue;
    }
    const double begin = row.GetValueReal(begColumn);
    // Once a begin column exists, a row without a begin is dropped and not drawn as a point.
    if (std::isnan(begin)) continue;
    AddQueryStep(writer, row.GetValue(valueColumn), begin, depth, i);
  }
  ADestTable.SortBySingleField(kDepthColumn, 'N');
  // The legend reads its X parameter as a field macro; passed as the bare field name it would name
  // no field there and leave the parameter macros unresolved.
  FillLegendMacros(AList, AVarnikObject, GlobalDefaultUnitSystem, &ASourceSingleQuery, 0, "", nullptr, APreSelection,
                   EncloseWithChar(AMesParamName, U'$'), "", ALegendMacros, nullptr, *rows);
}

// ---- Measurements ----

namespace {

class TMesSequence {
 public:
  TMesSequence(TDepthSequenceWriter& AWriter, std::uint8_t APunktDarstellung)
      : FWriter(AWriter), FDisplay(APunktDarstellung) {}

  // Column indexes in the work table, filled by MakeMesSondi once the table structure is known; -1
  // marks a column that is missing.
  std::int32_t Zb = -1, Ze = -1, Zv = -1, Za = -1, Zd = -1;

  // AAngle: the angle kept by the last-value rule, null otherwise (the angle stays empty).
  void AddMesStep(const TGClass_Table& ATable, std::int32_t ARow, const std::string* AAngle) const {
    const TGClass_Record& row = *ATable.GetRecord(ARow);
    const double B = RealOrNaN(row, Zb);
    const double E = RealOrNaN(row, Ze);
    // The end depth is the one depth a row can't do without, since the comparison and the rows
    // below rest on it.
    if (std::isnan(E)) return;
    const std::string value = TextOf(row, Zv);
    if (CompareFloatNaN(B, E, 0) != 0) {
      // Display 1 puts one point in the middle: 2 to 5 gives 2 + 3 / 2 = 3.5. Display 2 puts it at
      // the begin, and other values draw a step. The depth checked is the one that is drawn, so
      // the same interval may be selected in one display and not in another.
      if (FDisplay == 1) {
        const double middle = B + (E - B) / 2;
        if (FWriter.DepthSelected(middle)) FWriter.AppendValue(Depth4(middle), value, ARow, AAngle);
      } else if (FDisplay == 2) {
        if (FWriter.DepthSelected(B)) FWriter.AppendValue(Depth4(B), value, ARow, AAngle);
      } else if (FWriter.DepthSelected(E)) {
        if (!FWriter.LastRowAt(B)) FWriter.Append(TextOf(row, Zb));
        FWriter.AppendValue(TextOf(row, Ze), value, ARow, AAngle);
      }
      return;
    }
    // An interval without height ignores the display setting and becomes a thin step, following
    // the same rules as AddQueryStep, including the single row at 0.0001 for depth 0.
    if (!FWriter.DepthSelected(E)) return;
    if (E != 0) {
      if (!FWriter.LastRowAt(B)) FWriter.Append(Depth4(B - kStepHeight));
      FWriter.AppendValue(TextOf(row, Ze), value, ARow, AAngle);
    } else {
      FWriter.AppendValue(Depth4(kStepHeight), value, ARow, AAngle);
    }
  }

 private:
  TDepthSequenceWriter& FWriter;
  std::uint8_t FDisplay;
};

// Only samples and filters have a table type of their own here; the other sources share type 1.
std::int32_t SourceTableType(TSV_DataSequenceSource ASource) {
  if (ASource == dsqsource_MESSamples) return 9;
  if (ASource == dsqsource_MESFilters) return 8;
  return 1;
}

}  // namespace

void MakeMesSondi(TGClass_MesdataInvidList& AList, TGClass_VarnikObject* AVarnikObject,
                  std::string_view AMesParamName, std::string_view AOptionalZEndFieldName,
                  std::string_view AOptionalZBegFieldName, std::string_view AAngleParam,
                  std::string_view AOptionalLabelMacro, TSV_DataSequenceSource ADataSequenceSource,
                  const TStringList& AINVIDList, const TStringList& ADATTYPESList,
                  const TGClass_PreSelection* APreSelection, std::uint8_t APunktDarstellung, TGClass_Table& ADestTable) {
  if (AINVIDList.Empty()) return;
  // The depth field is qualified by the first data type alone: a list starting with "A" gives
  // "A:DEPTH".
  const std::string depthName = ADATTYPESList.Empty() ? "DEPTH" : ADATTYPESList[0] + ":DEPTH";
  TIDO_Linker linker;
  const auto work = TG_Varnik::CreateRoot<TGClass_Table>();
  if (!AList.PrepareLinkStructure(AVarnikObject, SourceTableType(ADataSequenceSource), ADATTYPESList, {}, linker,
                                  *work))
    return;
  const bool samplesOrFilters = ADataSequenceSource == dsqsource_MESSamples || ADataSequenceSource == dsqsource_MESFilters;
  TDepthSequenceWriter writer(AVarnikObject, APreSelection, AOptionalLabelMacro, ADestTable);
  TMesSequence sequence(writer, APunktDarstellung);
  // An empty name gives -1 without a search, so an angle parameter that is not given just leaves
  // the angle empty.
  const auto column = [&work](std::string_view name) { return name.empty() ? -1 : work->FindFieldIndex(name); };
  sequence.Zb = column(AOptionalZBegFieldName.empty() ? std::string_view("INVZBEG") : AOptionalZBegFieldName);
  sequence.Ze = column(AOptionalZEndFieldName.empty() ? std::string_view("INVZEND") : AOptionalZEndFieldName);
  sequence.Zv = column(AMesParamName);
  sequence.Za = column(AAngleParam);
  if (samplesOrFilters) {
    sequence.Zd = column("___:%BEG+OFF");
  } else {
    sequence.Zd = column(depthName);
    // Second try under the other depth name, so "A:DEPTH" becomes "A:GDEPTH". If this fails too,
    // only intervals can still be drawn.
    if (sequence.Zd < 0) sequence.Zd = column(ReplaceAll(depthName, "DEPTH", "GDEPTH"));
  }
  // Only an end field named by the caller switches to intervals; finding the default INVZEND is
  // not enough.
  const bool useInterval = !AOptionalZEndFieldName.empty() && sequence.Ze >= 0;
  // Samples and filters need begin, end and value, and a depth only when offsets are linked and no
  // interval is used. Other sources need the value and either a depth or an interval.
  const bool fieldsFound =
      samplesOrFilters
          ? sequence.Zb >= 0 && sequence.Ze >= 0 && sequence.Zv >= 0 &&
                (!linker.LinkOffsets || sequence.Zd >= 0 || useInterval)
          : sequence.Zv >= 0 && (sequence.Zd >= 0 || useInterval);
  if (!fieldsFound) return;
  // Decides, where no interval is used, between a point for each selected row and one step for
  // each INVID.
  const bool pointRule = linker.LinkOffsets || ADataSequenceSource == dsqsource_MESObject;
  const std::int32_t sortColumn = !AOptionalZEndFieldName.empty() || samplesOrFilters ? sequence.Ze : sequence.Zd;
  for (const std::string& invid : AINVIDList) {
    // One work table serves all INVIDs. Its rows are replaced for each, while the column indexes
    // found above stay in use.
    work->ClearRecords();
    FillInvidRows(AList, AVarnikObject, linker, invid, APreSelection, {}, *work, "");
    const std::int32_t count = work->GetRecordCount();
    if (count == 0) continue;
    // The sort column can be missing even though the fields passed the check: a named end field
    // that was not found gives -1 while the depth column exists. The rows then keep the order they
    // were filled in.
    if (sortColumn >= 0) work->SortBySingleField(sortColumn, 'N');
    writer.SetSource(*work);
    if (useInterval) {
      for (std::int32_t i = 0; i < count; ++i)
        if (writer.DepthSelected(work->GetRecord(i)->GetValueReal(sequence.Ze))) sequence.AddMesStep(*work, i, nullptr);
    } else if (pointRule) {
      for (std::int32_t i = 0; i < count; ++i) {
        const TGClass_Record& row = *work->GetRecord(i);
        if (!writer.DepthSelected(row.GetValueReal(sequence.Zd))) continue;
        const std::string angle = TextOf(row, sequence.Za);
        writer.AppendValue(row.GetValue(sequence.Zd), TextOf(row, sequence.Zv), i, &angle);
      }
    } else {
      // Searches from the bottom for the last row with a value: "3", "7", "" gives row 1. If all
      // values are empty, row 0 is used and its step carries an empty value. The depth selection
      // is left to AddMesStep.
      std::int32_t last = 0;
      for (std::int32_t i = count - 1; i >= 0; --i)
        if (!TextOf(*work->GetRecord(i), sequence.Zv).empty()) {
          last = i;
          break;
        }
      const std::string angle = TextOf(*work->GetRecord(last), sequence.Za);
      sequence.AddMesStep(*work, last, &angle);
    }
  }
  // Rows were appended one INVID after another, in list order, so depths of different INVIDs come
  // into order only here.
  ADestTable.SortBySingleField(kDepthColumn, 'N');
}

}  // namespace varnik
