// A report column from a data table: cells per record or per layer text, the title translated
// with the first record, conditional designs, picture references.
#include "charts/reports/ReportColumn.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "catalogues/evaluation/FormelTree.h"
#include "charts/reports/ReportClasses.h"
#include "drawings/logs/LayerTexts.h"
#include "graphics/elements/ElementRecords.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/styles/TextBundle.h"
#include "core/text/NumberText.h"
#include "core/text/StringList.h"
#include "model/definitions/ObjectTypeVars.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "objects/location/VarnikObject.h"

namespace varnik {

namespace {

// The picture type of a document picture (the pictures' enumeration).
constexpr std::int32_t gpt_adc = 1;

// A table of these types is filled through FillFromLayers, one cell per layer text. A statistic
// report takes the same tables record by record instead.
bool IsLayerTableType(std::int32_t ATabType) { return ATabType == 2 || ATabType == 19 || ATabType == 40; }

// The report the column belongs to, for its cell designs and kind.
const TGClass_Report* OwningReport(const TG_Varnik& AColumn) {
  // The nearest enclosing report wins. A column outside a report yields null: it then gets no
  // conditional designs and counts as not statistic.
  for (const TG_Varnik* parent = AColumn.ParentVarnik; parent != nullptr; parent = parent->ParentVarnik)
    if (const auto* report = dynamic_cast<const TGClass_Report*>(parent)) return report;
  return nullptr;
}

// NaN stands for a missing field as well as for text that is no number, so an unknown depth is
// never taken for 0.
double FieldNumber(const TGClass_Record& ARecord, std::int32_t AFieldIndex) {
  if (AFieldIndex < 0) return std::nan("");
  bool ok = false;
  const double value = TextToFloatNaNOk(ARecord.GetValue(AFieldIndex), ok);
  return ok ? value : std::nan("");
}

// Mind the names: CellOptions serve the title pass that AddCell makes with each cell, while the
// cell texts, document names and closing title pass all use TitleOptions.
struct TColumnTranslation {
  std::uint8_t Language = 0;
  TSVO_TransOpts TitleOptions;
  TSVO_TransOpts CellOptions;
};

TColumnTranslation PrepareColumnTranslation(const TGClass_ReportCol& ReportCol, std::uint8_t DefaultTrc) {
  TColumnTranslation result;
  if (const TGClass_TextParams* params = ReportCol.TextParams())
    params->PrepareTranslationParams(DefaultTrc, result.Language, result.TitleOptions);
  result.TitleOptions.Include(to_GKtoSymbol).Include(to_SymboltoGK);
  // Copied only after the shared options are in, so the two sets differ in to_KeepEmptyFieldMacro
  // alone. The RTF option further down has to be added to both.
  result.CellOptions = result.TitleOptions;
  result.CellOptions.Include(to_KeepEmptyFieldMacro);
  const TGClass_ReportColParams* colParams = ReportCol.ColParams();
  // The flag is named for the title, but through TitleOptions it also switches the cell texts to
  // RTF.
  if (colParams != nullptr && colParams->UseRTFColumnTitle()) {
    result.CellOptions.Include(to_AsRTF);
    result.TitleOptions.Include(to_AsRTF);
  }
  return result;
}

// What one column's fill needs, held for the length of a CalcGReportColumn call. Apart from the
// unit system and the translation these are references, so the object, table and columns must
// outlive it.
class TColumnFill {
 public:
  TColumnFill(TGClass_VarnikObject& AObject, TGClass_Table& ATable, TGClass_ReportCol& AReportCol,
              std::string_view AUnitSystem, TColumnTranslation ATranslation, TGClass_GReportColumn& AResult)
      : Object(AObject), Table(ATable), ReportCol(AReportCol), UnitSystem(AUnitSystem),
        Translation(std::move(ATranslation)), Result(AResult) {}

  // A cell with its text, finished with its record: design, title, picture reference.
  void AddCell(const std::string& AText, TGClass_Record* ARecord) {
    TGClass_GReportCell* cell = Result.GetCells().AddCell(AText);
    TGClass_TableStructure* structure = Table.GetTableStructure();
    // Comes before the check for column parameters, so a column without them still gets its
    // conditional design.
    CalculateCellDesignAndURL(Object, ARecord, structure, ReportCol, *cell);
    TGClass_ReportColParams* colParams = ReportCol.ColParams();
    if (colParams == nullptr) return;
    // The title is both source and target: what one record has replaced is plain text for the
    // next, so the earliest record wins. Macros that survive a pass are tried again with the
    // following record.
    colParams->TranslatedTitle =
        Object.TRANSLATE_RecordData(colParams->TranslatedTitle, Translation.Language, UnitSystem, ARecord, structure,
                                    Translation.CellOptions);
    colParams->TitleTranslated = true;
    if (colParams->ReportColumnType() == rct_BarCode) cell->SetCellType(rct_BarCode);
    if (colParams->ReportColumnType() != rct_Picture) return;
    cell->SetCellType(rct_Picture);
    // For picture type 1 the document name is a macro text of the column, translated with this
    // record. For the other types the cell's own text is the name.
    cell->SetCellDocumentName(colParams->PictureType() == gpt_adc
                                  ? Object.TRANSLATE_RecordData(colParams->DocumentName(), Translation.Language,
                                                                UnitSystem, ARecord, structure,
                                                                Translation.TitleOptions)
                                  : cell->CellText());
  }

  // The closing title pass, run after the last cell. It uses TitleOptions, which lack
  // to_KeepEmptyFieldMacro, on whatever the passes in AddCell left over.
  void TranslateTitle(TGClass_Record* ARecord) {
    TGClass_ReportColParams* colParams = ReportCol.ColParams();
    if (colParams == nullptr) return;
    colParams->TranslatedTitle =
        Object.TRANSLATE_RecordData(colParams->TranslatedTitle, Translation.Language, UnitSystem, ARecord,
                                    Table.GetTableStructure(), Translation.TitleOptions);
  }

  TGClass_VarnikObject& Object;
  TGClass_Table& Table;
  TGClass_ReportCol& ReportCol;
  std::string UnitSystem;
  TColumnTranslation Translation;
  TGClass_GReportColumn& Result;
};

void FillFromLayers(TColumnFill& AFill, double AngleFactor) {
  TSVO_LayerTexts texts;
  // The structure is used unchecked here: CalcGReportColumn has already returned for a table
  // without one.
  const std::string descriptor = AFill.Table.GetTableStructure()->StructureDescriptor();
  LAYERS_CalculateMacro(AFill.Object, &AFill.Table, descriptor, AFill.Translation.Language, AFill.UnitSystem, 0, 0,
                        true, AFill.Translation.TitleOptions, AFill.ReportCol.Text(), AngleFactor, texts, nullptr);
  TGClass_Record* first = nullptr;
  for (std::int32_t i = 0; i < texts.Count(); ++i) {
    const TSVO_LayerText& text = *texts[i];
    // Null when the layer text carries no record or one of another class; the cell is then
    // finished with a null record.
    auto* record = dynamic_cast<TGClass_Record*>(text.LayerRecord);
    if (i == 0) first = record;
    AFill.AddCell(text.TheText, record);
  }
  if (texts.Count() > 0) AFill.TranslateTitle(first);
}

void FillFromRecords(TColumnFill& AFill, const TStringList* INVIDList, double AngleFactor,
                     const TReportRowFilter& ARowFilter) {
  TGClass_Table& table = AFill.Table;
  const double elevation = AFill.Object.GENDATA_GetElevation();
  // Handed over with each record but filled only for table types 8 and 9; for other types it stays
  // as constructed.
  TLTO_CalculatedLocTypeVars vars;
  const std::int32_t invidField = table.FindFieldIndex("INVID");
  const std::int32_t begField = table.FindFieldIndex("INVZBEG");
  const std::int32_t endField = table.FindFieldIndex("INVZEND");
  // Two decimals unless the INVZBEG field says otherwise. The clamp comes before the narrowing to
  // a byte: 300 becomes 15, where a bare cast would give 44.
  std::uint8_t decimals = 2;
  if (begField >= 0) {
    if (const TGClass_FieldDef* field = table.GetFieldDefs()->FieldDef(begField))
      decimals = static_cast<std::uint8_t>(std::clamp(field->GetLayoutUnitSystemDisplayDecimals(), 0, 15));
  }
  const std::int32_t tabType = ReportTableType(table);
  const std::string locationINVID = AFill.Object.INVID_GetLocationINVID();
  for (std::int32_t i = 0; i < table.RecordCount(); ++i) {
    TGClass_Record* record = table.GetRecord(i);
    // The filter is tested before it is called, because calling an empty std::function throws.
    if (record == nullptr || (ARowFilter && !ARowFilter(*record))) continue;
    // For type 1 the list is compared with the object's own location, not with the record, so it
    // lets through either all rows or none.
    if (tabType == 1 && INVIDList != nullptr && INVIDList->IndexOf(locationINVID) < 0) continue;
    if (tabType == 8 || tabType == 9) {
      // Here the record's own INVID counts. A null list lets each record pass; with a list, a
      // table lacking the INVID field gives no rows.
      if (INVIDList != nullptr && (invidField < 0 || INVIDList->IndexOf(record->GetValue(invidField)) < 0)) continue;
      const double hg = FieldNumber(*record, begField);
      const double lg = FieldNumber(*record, endField);
      if (tabType == 8)
        vars.SetFILInfo(hg, lg, elevation, AngleFactor, decimals);
      else
        vars.SetPRBInfo(hg, lg, elevation, AngleFactor, decimals);
    }
    const std::string text =
        AFill.Object.TRANSLATE_RecordData(AFill.ReportCol.Text(), AFill.Translation.Language, AFill.UnitSystem, record,
                                          table.GetTableStructure(), &vars, AFill.Translation.TitleOptions);
    AFill.AddCell(text, record);
  }
  // Record 0 is taken even if the filters skipped it, so a column left without rows still has its
  // title translated. With an empty table the title stays as entered.
  if (table.RecordCount() > 0) AFill.TranslateTitle(table.GetRecord(0));
}

}  // namespace

// The 0 for a missing structure or description matches none of the types tested here, so such a
// table counts as a plain record table without INVID filtering.
std::int32_t ReportTableType(const TGClass_Table& ATable) {
  const TGClass_TableStructure* structure = ATable.GetTableStructure();
  const TGClass_TableDescription* description = structure != nullptr ? structure->GetDescription() : nullptr;
  return description != nullptr ? description->Tab_Type() : 0;
}

void CalcGReportColumn(TGClass_VarnikObject& VarnikObject, TGClass_Table& DataTable, const TStringList* INVIDList,
                       TGClass_ReportCol& ReportCol, std::uint8_t DefaultTrc, std::string_view AUnitSystem,
                       double AngleFactor, TGClass_GReportColumn& ResultColumn,
                       const TReportRowFilter& ARowFilter) {
  TGClass_TableStructure* structure = DataTable.GetTableStructure();
  if (structure == nullptr) return;
  TColumnFill fill(VarnikObject, DataTable, ReportCol, AUnitSystem, PrepareColumnTranslation(ReportCol, DefaultTrc),
                   ResultColumn);
  // Each calculation restarts from the stored title. Otherwise a second run would begin with text
  // already translated with the records of the first.
  if (TGClass_ReportColParams* colParams = ReportCol.ColParams()) {
    colParams->TranslatedTitle = colParams->UseRTFColumnTitle() ? colParams->ColumnTitleRTF() : colParams->ColumnTitle();
    colParams->TitleTranslated = false;
  }
  structure->SetSEPDIN4022Report();
  const TGClass_Report* report = OwningReport(ReportCol);
  const bool statistic = report != nullptr && report->IsReportStatistic();
  if (IsLayerTableType(ReportTableType(DataTable)) && !statistic)
    FillFromLayers(fill, AngleFactor);
  else
    FillFromRecords(fill, INVIDList, AngleFactor, ARowFilter);
  // Has to come last, since the fill keeps rewriting TranslatedTitle up to its closing pass.
  if (const TGClass_ReportColParams* colParams = ReportCol.ColParams()) ResultColumn.SetTitle(colParams->TranslatedTitle);
}

void CalculateCellDesignAndURL(TGClass_VarnikObject& VarnikObject, TGClass_Record* ARecord,
                               TGClass_TableStructure* AStructure, const TGClass_ReportCol& ReportCol,
                               TGClass_GReportCell& ACell) {
  const TGClass_Report* report = OwningReport(ReportCol);
  const TGClass_GReportCellDesigns* designs = report != nullptr ? report->CellDesigns() : nullptr;
  if (designs == nullptr) return;
  // Order is priority: the loop stops at the first design that holds, and one with an empty
  // condition is skipped rather than taken as true.
  for (const TGClass_GReportCellDesign* design : designs->Designs()) {
    const std::string condition = design->Condition();
    if (condition.empty()) continue;
    bool holds = false;
    try {
      const std::string translated = VarnikObject.TRANSLATE_RecordData(condition, 0, "", ARecord, AStructure, {});
      holds = EvaluateConditionText(translated);
    } catch (const std::exception&) {
      holds = false;  // a broken condition colours no cell
    }
    if (!holds) continue;
    // The design child is appended only on a match, so a cell without one has no design and is
    // drawn with the column font on no background.
    if (TGClass_GraphicCellDesign* cellDesign = ACell.NeedCellDesign()) AssignFromConditionCellDesign(*cellDesign, *design);
    return;
  }
}

// A part missing on either side is left alone, so a source with only a background does not touch
// the target's font.
void AssignFromConditionCellDesign(TGClass_GraphicCellDesign& ADesign, const TGClass_GReportCellDesign& ASource) {
  if (const TGClass_Font* font = ASource.GetFont(); font != nullptr && ADesign.Font() != nullptr)
    ADesign.Font()->AssignClass(font);
  if (const TGClass_SignOutLine* back = ASource.GetBackGround(); back != nullptr && ADesign.BackGround() != nullptr)
    ADesign.BackGround()->AssignClass(back);
}

}  // namespace varnik
