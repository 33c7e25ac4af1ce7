// The SEP to SEP3 conversion of layer descriptions: the layer blocks per key, the version masters,
// the rows with their coded fields, errata and sub-layers, and the customers' extra outputs.
#include <memory>
#include <string>

#include "catalogues/dictionaries/DictCodeTransformer.h"
#include "catalogues/sep3/LayerStatistic.h"
#include "catalogues/sep3/SEP1Converter.h"
#include "catalogues/sep3/SEP3Tree.h"
#include "core/app/CustomerSwitches.h"
#include "core/text/NumberText.h"
#include "core/text/TextCase.h"
#include "core/text/TextLists.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/RequestCancel.h"
#include "exchange/conversion/SEP3ConversionRun.h"
#include "model/tables/TableData.h"
#include "model/tables/TableStructure.h"

namespace varnik {

namespace {

// Used for the destination table and, when a source is converted in place, for the table of the
// same name inside the source.
constexpr std::string_view kLayerTable = "S3SCHDAT";
constexpr std::string_view kCrLf = "\r\n";

bool HasRecords(const TGClass_Table* ATable) { return ATable != nullptr && ATable->RecordCount() > 0; }

// An erratum's prefix with the field it adds to: the source position (from the layer offset) for
// the main layer, the destination position for a sub-layer.
struct TErratumField {
  // Apart from "I:", the two positions differ by 5, the shift between a source field without
  // offset and its destination field: "P:" is 4 in the source and 9 in the destination.
  // SEP3_ConvertLayerRows uses the same shift, so a change here must be made there too.
  std::string_view Prefix;
  std::int32_t SourcePosition;  // -1: the destination's interpretation codes
  std::int32_t SubLayerPosition;
};
constexpr TErratumField kErratumFields[] = {
    {"P:", 4, 9},  {"G:", 5, 10},  {"F:", 6, 11},  {"S:", 3, 8},  {"K:", 12, 17}, {"Z:", 7, 12},
    {"B:", 9, 14}, {"V:", 10, 15}, {"R:", 11, 16}, {"E:", 8, 13}, {"I:", -1, -1},
};

// Compares the prefix with its case. Null means that no code field belongs to the erratum, as with
// the depth prefixes "DF:" and "DT:", which the sub-layer loop handles itself.
const TErratumField* ErratumFieldOf(std::string_view AErratum) {
  for (const TErratumField& field : kErratumFields)
    if (AErratum.starts_with(field.Prefix)) return &field;
  return nullptr;
}

// The codes after the first ":" added to AField, each once (ignoring case).
std::string AddCodes(std::string_view AField, std::string_view AErratum) {
  // For the field "fS,gS" and the erratum "P:gs,U" the result is "fS,gS,U". An erratum without a
  // colon adds nothing.
  const std::size_t colon = AErratum.find(':');
  const std::string codes(colon == std::string_view::npos ? std::string_view() : AErratum.substr(colon + 1));
  // An empty field takes the text behind the colon as it stands, without splitting. The depth
  // errata rely on this.
  if (AField.empty()) return codes;
  TStringList held;
  TStringList added;
  SplitAtChar(AField, U',', held, true, true);
  SplitAtChar(codes, U',', added, true, true);
  std::string result(AField);
  for (const std::string& code : added) {
    bool known = false;
    for (const std::string& old : held) known = known || SameTextAscii(old, code);
    if (known) continue;
    result += "," + code;
    // Remembered as held, so a code that the erratum names twice is added once.
    held.Add(code);
  }
  return result;
}

std::string Depth4(double ADepth) { return FloatToStrFixedPoint(ADepth, 4); }

double RowDepth(const TGClass_Record& ARecord, std::int32_t ADepthField) {
  const double depth = ARecord.GetValueReal(ADepthField);
  // NaN is the one value unequal to itself; such a depth counts as 0.
  return depth == depth ? depth : 0.0;
}

// The layer group of a version.
std::string VersionGroup(std::int32_t AVersion, bool AInterpretation) {
  // Version 0 is "ERST", version 1 "SV02" and version 4 "SV05"; an interpreting pass is "HSM_"
  // whatever its number. Master records and layer rows must carry matching groups.
  if (AInterpretation) return "HSM_";
  return AVersion == 0 ? "ERST" : "SV0" + std::to_string(AVersion + 1);
}

}  // namespace

// ---- The blocks ----

void TGClass_VarnikObjectConverter::SEP3_LayerDescriptions(TSEP3ConversionRun& ARun) {
  TGClass_VarnikObject& source = ARun.Source;
  const TSEP3SourceKey key = ARun.Key;
  const bool gsaWithTitle = key == TSEP3SourceKey::GSA && ARun.LayerTitle;
  // These keys share one layout without offset and differ only in the name of the layer table.
  if (key == TSEP3SourceKey::SepStandard || key == TSEP3SourceKey::MVP || key == TSEP3SourceKey::Senbl ||
      gsaWithTitle) {
    std::string table = "SSGSVGEO";
    if (SameTextAscii(source.ObjectDescriptor(), "BWSTDLOC")) table = "BWSVZGEO";
    if (key == TSEP3SourceKey::MVP) table = "MVPSVGEO";
    if (key == TSEP3SourceKey::GSA) table = "GSASCHGE";
    TGClass_Table* rows = source.TABLES_FindTable(table);
    TGClass_Table* layers = HasRecords(rows) ? TABLES_TableNeeded(kLayerTable) : nullptr;
    if (layers != nullptr) {
      std::int32_t version = 0;
      // The version goes in by value here, while SEP3_ConvertLayerRows takes it by reference and
      // raises it after a complete table. The second call below therefore sees 1 and appends a new
      // master record.
      SEP3_PrepareLayerVersionMaster(ARun, version, false, 0);
      SEP3_ConvertLayerRows(ARun, *rows, *layers, version, false, 0);
      // A second pass over the same rows writes the interpreted version. It runs only when a row's
      // stratigraphy contains one of the codes collected at the start of the run.
      if (SEP3_HasInterpretationCodes(ARun, *rows)) {
        SEP3_PrepareLayerVersionMaster(ARun, version, false, 0);
        SEP3_ConvertLayerRows(ARun, *rows, *layers, version, true, 0);
      }
      if (ARun.ErrorList.Count() > 0) SEP3_Report(ARun);
    }
  }
  // The SH and LGRB2 blocks report what they collected also when an error ends them.
  const auto reportingBlock = [&](auto&& ABlock) {
    // The error goes on to the caller after the report, so the later steps of the run do not take
    // place. A return inside the block ends just the block, and the report still follows.
    try {
      ABlock();
    } catch (...) {
      // One reported layer adds at least four lines, so a limit of 2 does not hold back a real
      // message.
      if (ARun.ErrorList.Count() > 2) SEP3_Report(ARun);
      throw;
    }
    if (ARun.ErrorList.Count() > 2) SEP3_Report(ARun);
  };
  if (key == TSEP3SourceKey::SH)
    reportingBlock([&] {
      std::int32_t version = 0;
      // The table number and the version run apart: the version rises only for tables with rows.
      // If "SHSVZV01" is empty and "SHSVZV02" is filled, the latter becomes version 0, but its
      // editor fields are still those with suffix 2.
      for (std::int32_t n = 1; n <= 5; ++n) {
        TGClass_Table* rows = source.TABLES_FindTable("SHSVZV0" + std::to_string(n));
        if (!HasRecords(rows)) continue;
        TGClass_Table* layers = TABLES_TableNeeded(kLayerTable);
        if (layers == nullptr) return;
        SEP3_PrepareLayerVersionMaster(ARun, version, false, n);
        SEP3_ConvertLayerRows(ARun, *rows, *layers, version, false, 0);
      }
    });
  if (key == TSEP3SourceKey::LGRB2)
    reportingBlock([&] {
      TGClass_Table* rows = source.TABLES_FindTable("LGR2SVDA");
      TGClass_Table* layers = HasRecords(rows) ? TABLES_TableNeeded(kLayerTable) : nullptr;
      if (layers == nullptr) return;
      std::int32_t version = 0;
      SEP3_PrepareLayerVersionMaster(ARun, version, false, 0);
      // The layer fields of this table sit one position further on, hence the offset 1: field 4 of
      // the common layout is read at position 5.
      SEP3_ConvertLayerRows(ARun, *rows, *layers, version, false, 1);
    });
  // Here source and destination tables both belong to the source object, so the conversion adds a
  // table to the object it reads.
  if ((key == TSEP3SourceKey::GSA && !ARun.LayerTitle) || key == TSEP3SourceKey::SEP3) {
    TGClass_Table* rows = source.TABLES_TableNeeded("GSASCHGE");
    TGClass_Table* layers = source.TABLES_TableNeeded(kLayerTable);
    // Layers that are already present are kept, and the conversion is not repeated on them.
    if (!HasRecords(rows) || layers == nullptr || layers->RecordCount() > 0) return;
    std::int32_t version = 0;
    SEP3_PrepareLayerVersionMaster(ARun, version, true, 0);
    // No master data step has set the names on this route, and the report needs them.
    FSep3LocName = source.GENDATA_GetFieldContent("LONGNAME");
    FSep3ShortName = source.GENDATA_GetFieldContent("SHORTNAME");
    SEP3_ConvertLayerRows(ARun, *rows, *layers, version, false, 0);
    if (ARun.ErrorList.Count() > 0) SEP3_Report(ARun);
    TGClass_TableData* data = layers->GetTableData();
    // The new rows belong to the source object, so they are renumbered and marked as inserted, and
    // the table is flagged as changed.
    data->RecordIDs_RecountIDs();
    data->RecordIDs_SetAllRecordsAsNewInserted();
    data->WasUpdateC = true;
  }
}

// ---- Version masters ----

TGClass_Record* TGClass_VarnikObjectConverter::SEP3_PrepareLayerVersionMaster(TSEP3ConversionRun& ARun,
                                                                              std::int32_t AVersion, bool AInSource,
                                                                              std::int32_t AShSuffix) {
  // The master record must be created in the object that receives the layers, which is the source
  // when it is converted in place.
  TGClass_VarnikObject& owner = AInSource ? ARun.Source : *this;
  TGClass_Table* master = owner.CATTABS_MasterTableNeeded(CatT_LayerDescription);
  if (master == nullptr) return nullptr;
  if (AInSource) master->GetTableData()->WasUpdateC = true;
  // Version 0 reuses a master record that already exists; later versions append one, so earlier
  // versions are not overwritten.
  TGClass_Record* record =
      AVersion > 0 || master->RecordCount() == 0 ? master->AppendObjectRecord(false) : master->FindRecord(0);
  const auto set = [&](TGClass_Record& ARecord, std::int32_t APosition, std::string_view AValue) {
    SetFieldAt(*master, ARecord, APosition, AValue);
  };
  // Defaults of a first version. The key-specific parts below run afterwards and overwrite single
  // fields.
  if (SameTextAscii(master->StructureDescriptor(), "S3SCHTIT")) {
    set(*record, 2, std::to_string(AVersion));
    set(*record, 11, "ERST");
    set(*record, 13, "1");
    set(*record, 12, "0");
  }
  // Version 1 of this key is the interpreting pass, so the master gets the same group "HSM_" as
  // its rows.
  if (ARun.Key == TSEP3SourceKey::SepStandard && AVersion == 1) {
    set(*record, 11, "HSM_");
    set(*record, 13, "2");
  }
  if (ARun.Key == TSEP3SourceKey::SH) {
    if (AVersion > 0) set(*record, 11, VersionGroup(AVersion, false));
    const TGClass_Table* editors = ARun.Source.TABLES_FindTable("SHSTMSVZ");
    if (HasRecords(editors)) {
      const TGClass_Record& first = *editors->FindRecord(0);
      const std::string n = std::to_string(AShSuffix);
      // The editor fields exist once per layer table, told apart by a number at the end: "BEARB"
      // with suffix 2 is "BEARB2". Only the first record is read.
      const auto get = [&](std::string_view AName) { return FieldNamed(*editors, first, std::string(AName) + n); };
      const std::string institute = get("BEARB_INS");
      const std::string editor = get("BEARB");
      set(*record, 4, !institute.empty() && !editor.empty() ? institute + ";" + editor : institute + editor);
      set(*record, 5, get("BEDAT"));
      TStringList remarks;
      for (std::string_view name : {"BEARB_PLZ", "BEARB_ORT", "BEMERK"})
        if (std::string value = get(name); !value.empty()) remarks.Add(std::move(value));
      set(*record, 14, JoinNonEmptyLines(remarks, ","));
      const std::string kind = get("VERZ_ART");
      const TGClass_DictCodeTransformDictionary* rule =
          FDictTransformer != nullptr ? FDictTransformer->GetDictionary("VERZ_ART", "SVART", "S3SCHTIT") : nullptr;
      if (!kind.empty() && rule != nullptr) {
        // The code itself is the fallback when no item matches. The first matching item wins, and
        // without a rule the field is not written.
        std::string output = kind;
        const TGClass_DictCodeTransformItems* items = rule->GetDictCodeTransformItems();
        for (std::int32_t i = 0; items != nullptr && i < items->Count(); ++i)
          if (const TGClass_DictCodeTransformItem* item = items->Item(i);
              item != nullptr && item->InputCode() == kind) {
            output = item->OutputCode();
            break;
          }
        set(*record, 15, output);
      }
    }
  }
  if (ARun.Key == TSEP3SourceKey::LGRB2) {
    const TGClass_Table* versions = ARun.Source.TABLES_FindTable("LGR2SVST");
    // One master record per source version: the first uses the record prepared above, further ones
    // are appended as "SV02", "SV03" and so on. The number comes from the source, and the layer
    // rows take theirs from the source too, so that both can be matched.
    for (std::int32_t k = 0; versions != nullptr && k < versions->RecordCount(); ++k) {
      TGClass_Record* current = record;
      if (k > 0) {
        current = master->AppendRecord();
        set(*current, 11, VersionGroup(k, false));
        set(*current, 13, "1");
        set(*current, 12, "0");
      }
      set(*current, 2, std::to_string(versions->FindRecord(k)->GetValueInt(versions->FindFieldIndex("INTV"))));
    }
  }
  // For several versions this is the record of the first one.
  return record;
}

// Searches field 3 for each code as plain text, without splitting the field, so a code inside a
// longer entry counts as well. An empty list of codes gives false.
bool TGClass_VarnikObjectConverter::SEP3_HasInterpretationCodes(const TSEP3ConversionRun& ARun,
                                                                const TGClass_Table& S) const {
  for (std::int32_t i = 0; i < S.RecordCount(); ++i) {
    const std::string content = FieldAt(S, *S.FindRecord(i), 3);
    if (content.empty()) continue;
    for (const std::string& code : ARun.Interpretation)
      if (!code.empty() && content.find(code) != std::string::npos) return true;
  }
  return false;
}

// ---- Rows ----

namespace {

// One source row in work: its converter, error text and the records written for it.
struct TLayerRowWork {
  // All references point at data of the current loop step. R is still read after sub-layer records
  // have been appended to D, so records must keep their address when the table grows.
  TGClass_Table& S;
  TGClass_Table& D;
  TGClass_Record& Row;
  TGClass_Record& R;
  TSEP3TreeConverter& Converter;
  TLayerStatistic& Statistic;
  // Added to every source position but not to destination positions; the callers pass 0 or 1.
  std::int32_t Offset;
  // Counted from 0; error texts show it plus 1.
  std::int32_t Index;
  // The depth range handed to the converter; the top is the bottom of the row before.
  double Top;
  double Bottom;
  std::string ErrorText;
  bool Error = false;

  std::string Source(std::int32_t n) const { return FieldAt(S, Row, Offset + n); }
  void SetSource(std::int32_t n, std::string_view AValue) { SetFieldAt(S, Row, Offset + n, AValue); }

  // Moves codes found in the wrong field to the field they belong to. They go into the source row,
  // so a later preparation or modification of that field picks them up; interpretation codes go
  // straight to destination field 19.
  void DistributeMainErrata(const TStringList& AErrata) {
    for (const std::string& erratum : AErrata) {
      const TErratumField* field = ErratumFieldOf(erratum);
      if (field == nullptr) continue;
      if (field->SourcePosition < 0)
        SetFieldAt(D, R, 19, AddCodes(FieldAt(D, R, 19), erratum));
      else
        SetSource(field->SourcePosition, AddCodes(Source(field->SourcePosition), erratum));
    }
  }

  // Replaces a source field by its main-layer part. An empty field is skipped, so its dictionary
  // is not asked.
  void Prepare(std::int32_t n, std::string_view ADictionary) {
    const std::string text = Source(n);
    if (text.empty()) return;
    Converter.CreateTreeSEP1SEP3Prepare(ADictionary, text, Top, Bottom);
    // Written before the errata are distributed, because an erratum may add to this very field and
    // would otherwise be overwritten.
    SetSource(n, Converter.Hauptschicht().Schicht);
    DistributeMainErrata(Converter.Hauptschicht().Errata);
  }

  // A failing modification marks the row and goes on with the next field.
  void Modify(std::int32_t n, std::string_view ADictionary, std::string_view ALetter, std::int32_t AQ) {
    const std::string text = Source(n);
    if (text.empty()) return;
    try {
      Converter.CreateTreeSEP1SEP3Modify(ADictionary, text, Top, Bottom);
    } catch (const std::exception&) {
      // The text names the layer counted from 1, the field content and the bottom depth, so the
      // layer can be found in the source.
      ErrorText += std::string(ALetter) + "-Fehler!!! Schicht: " + std::to_string(Index + 1) + " Inhalt: " + text +
                   " Unterkante: " + FloatToStrLocal(Bottom);
      Error = true;
    }
    // Reached after a failure as well; the field then gets what the converter holds as main layer.
    SetFieldAt(D, R, AQ, Converter.Hauptschicht().Schicht);
    // Errors that the converter records without throwing also mark the row, and their number joins
    // the message.
    if (Statistic.HasHauptError()) {
      ErrorText += std::string(ALetter) + "-Fehler: " + std::to_string(Statistic.FHSErrCode) + " ";
      Error = true;
    }
  }
};

// The same destination positions as for the main layer. Any other dictionary gives -1, for which
// SetFieldAt writes nothing.
std::int32_t SubLayerTarget(std::string_view ADictionary) {
  if (ADictionary == "S3PETRO") return 9;
  if (ADictionary == "S3GENES") return 10;
  if (ADictionary == "S3STRAT") return 8;
  if (ADictionary == "S3ZUSAT") return 12;
  return -1;
}

}  // namespace

// Writes one main record per source row plus its sub-layers. Each row is first cleaned in the
// source, then modified field by field into the destination, then reported and split. AOffset
// shifts the source fields, and AVersion is raised at the end for the next table.
void TGClass_VarnikObjectConverter::SEP3_ConvertLayerRows(TSEP3ConversionRun& ARun, TGClass_Table& S, TGClass_Table& D,
                                                          std::int32_t& AVersion, bool AInterpretation,
                                                          std::int32_t AOffset) {
  const TGClass_TableStructure* sourceStructure = S.TableStructure();
  const TGClass_TableStructure* layerStructure = D.TableStructure();
  // Without both structures the depth fields are unknown, so no row is written and the version
  // stays.
  if (sourceStructure == nullptr || layerStructure == nullptr) return;
  const std::int32_t depthField = sourceStructure->GetDepthToFldNr();
  const std::int32_t layerDepthTo = layerStructure->GetDepthToFldNr();
  const std::int32_t layerDepthFrom = layerStructure->GetDepthFromFldNr();
  const std::int32_t layerID = layerStructure->GetDepthLayerIDFld();
  const std::int32_t layerCounter = layerStructure->GetDepthLayerCntFld();
  const bool memoRemark = IsMemoFieldAt(D, 20);
  const bool lgrb = ARun.Key == TSEP3SourceKey::LGRB2;
  const bool firstOutputs = CustomerSwitch(kBorePointMapSwitch);
  const bool secondOutputs = CustomerSwitch(kMvpSwitch);
  TLayerStatistic& statistic = ARun.Statistic;
  // One tree serves all rows, while the converter is made anew for each row, so messages and
  // sub-layers do not carry over.
  auto tree = TG_Varnik::CreateRoot<TVarnikTreeSEP3>();
  // Local to the call, so the heading appears once per layer table.
  bool shHeading = false;
  // Rows carry only their bottom depth. Bottoms of 1.2 and 3.5 give the layers 0 to 1.2 and 1.2 to
  // 3.5, which requires rows in depth order.
  double top = 0;
  std::int32_t layerNumber = 0;

  for (std::int32_t i = 0; i < S.RecordCount(); ++i) {
    TGClass_Record& row = *S.FindRecord(i);
    const double bottom = RowDepth(row, depthField);
    // An interpreting pass reads the same rows again and must not count them twice.
    if (!AInterpretation) ++statistic.FLayerCnt;
    statistic.FPetCodes.Clear();
    // An LGRB2 table can hold several versions, so the number is read from the field just before
    // the depth; other sources use the running version.
    const std::string version = lgrb ? std::to_string(row.GetValueInt(depthField - 1)) : std::to_string(AVersion);
    TGClass_Record& R = *D.AppendObjectRecord(false);
    SetFieldAt(D, R, 2, version);
    SetFieldAt(D, R, 18, VersionGroup(AVersion, AInterpretation));
    SetFieldAt(D, R, layerDepthTo, Depth4(bottom));

    TSEP3TreeConverter converter(*tree, &statistic, ARun.Options, ARun.Svz, AInterpretation);
    TLayerRowWork work{S, D, row, R, converter, statistic, AOffset, i, top, bottom, {}, false};
    // Must come before the first change to the row: the steps below overwrite source fields, and
    // the kept texts are needed later. GetOriginal at the end of the loop body is its counterpart.
    converter.SetOriginal(row, AOffset);
    {
      std::string petro = work.Source(4);
      std::string genes = work.Source(5);
      // Both texts can be changed by the call and go back into the row only when it reports a
      // change.
      if (converter.ExtractPetroFromGenese(petro, genes)) {
        work.SetSource(4, petro);
        work.SetSource(5, genes);
      }
    }
    // The fields are prepared from the back to the stratigraphy and then forward again. An erratum
    // found on the way may add a code to a field that is already done: a "G:" code found in field
    // 3 lands in field 5, which the second half prepares once more.
    static constexpr std::pair<std::int32_t, std::string_view> kPreparation[] = {
        {9, "S3BSBG"},  {7, "S3ZUSAT"}, {6, "S3FARBE"}, {5, "S3GENES"}, {4, "S3PETRO"},
        {3, "S3STRAT"}, {4, "S3PETRO"}, {5, "S3GENES"}, {6, "S3FARBE"}, {7, "S3ZUSAT"}};
    for (const auto& [n, dictionary] : kPreparation) work.Prepare(n, dictionary);

    ++layerNumber;
    // Main layer and sub-layers share the layer number and differ in the counter. The third layer
    // with two sub-layers gets 3/0, 3/1 and 3/2.
    SetFieldAt(D, R, layerID, std::to_string(layerNumber));
    SetFieldAt(D, R, layerCounter, "0");

    // A field flagged as kept takes its original text and skips the modification, so it cannot
    // raise an error. Colour and additions have no such flag.
    const TOriginalLayer& kept = converter.Original();
    if (kept.KeepPetro)
      SetFieldAt(D, R, 9, kept.Petro);
    else
      work.Modify(4, "S3PETRO", "P", 9);
    if (kept.KeepGenes)
      SetFieldAt(D, R, 10, kept.Genes);
    else
      work.Modify(5, "S3GENES", "G", 10);
    if (kept.KeepStrat)
      SetFieldAt(D, R, 8, kept.Strat);
    else
      work.Modify(3, "S3STRAT", "S", 8);
    work.Modify(6, "S3FARBE", "F", 11);
    work.Modify(7, "S3ZUSAT", "Z", 12);

    // Source fields 8 to 12 go unconverted to 13 to 17. They are read now, after the preparation,
    // so they include codes added by errata.
    for (std::int32_t n = 8; n <= 12; ++n) SetFieldAt(D, R, 13 + (n - 8), work.Source(n));
    SetFieldAt(D, R, 20, work.Source(13));

    if (firstOutputs) {
      SetFieldAt(D, R, 21, converter.KlarList().Text());
      SetFieldAt(D, R, 22, converter.ActList().Text());
      SetFieldAt(D, R, 23, converter.ErrList().Text());
      // The first semicolon splits the original petrography: "fS;gS" puts "fS" in 24 and "gS" in
      // 25. Without one, the whole text goes to 24.
      const std::size_t semicolon = kept.Petro.find(';');
      SetFieldAt(D, R, 24, kept.Petro.substr(0, semicolon));
      if (semicolon != std::string::npos) SetFieldAt(D, R, 25, kept.Petro.substr(semicolon + 1));
      SetFieldAt(D, R, 26, converter.OrgSchichtText());
      SetFieldAt(D, R, 27, work.Source(13));
    }
    if (secondOutputs) {
      SetFieldAt(D, R, 21, converter.OrgSchichtText());
      const std::string keptTexts[] = {kept.Strat, kept.Petro, kept.Genes, kept.Farb, kept.Zusatz};
      for (std::int32_t k = 0; k < 5; ++k) SetFieldAt(D, R, 22 + k, keptTexts[k]);
      SetFieldAt(D, R, 27, converter.KlarList().Text());
      SetFieldAt(D, R, 28, converter.ActList().Text());
      SetFieldAt(D, R, 29, converter.ErrList().Text());
    }

    const std::string message = converter.GetMessageText(work.ErrorText);
    // With a memo field the original remark and the messages replace what was copied to 20 above,
    // on separate lines. Otherwise 20 keeps the copied text and the messages are appended to field
    // 13.
    if (memoRemark)
      SetFieldAt(D, R, 20, kept.Bemerk.empty() ? message : kept.Bemerk + std::string(kCrLf) + message);
    else
      SetFieldAt(D, R, 13, AppendBehind(FieldAt(D, R, 13), ", ", message));

    // The interpreting pass reads the same rows, so their errors are not listed again. The
    // converter's list is emptied once it has been taken over.
    if (!AInterpretation && !converter.ErrList().Empty()) {
      if (ARun.Key == TSEP3SourceKey::SH && !shHeading) {
        ARun.ErrorList.Add(std::to_string(AVersion + 1) + ". " + GetResourceTextWithColon(kMsgLayerDirectory));
        ARun.ErrorList.Add("");
        shHeading = true;
      }
      ARun.ErrorList.Add("");
      ARun.ErrorList.Add(GetResourceTextFmtWithColon(kMsgLayerWithBottom, {FloatToStrLocal(bottom)}) + " (" +
                         converter.OrgSchichtText() + ")");
      ARun.ErrorList.Add("");
      ARun.ErrorList.AddStrings(converter.ErrList());
      converter.ErrList().Clear();
    }

    if (converter.SubLayerCount() > 0) {
      // The sub-layers are completed with the depth range of the row before the loop reads them.
      converter.MakeSublayers(top, bottom);
      for (std::int32_t j = 0; j < converter.SubLayerCount(); ++j) {
        const TSubSchicht& sub = *converter.GetSubLayer(j);
        TGClass_Record& Q = *D.AppendObjectRecord(false);
        SetFieldAt(D, Q, 2, version);
        SetFieldAt(D, Q, 18, VersionGroup(AVersion, AInterpretation));
        // Interpretation codes are found for the main layer and hold for its sub-layers too.
        if (AInterpretation) SetFieldAt(D, Q, 19, FieldAt(D, R, 19));
        SetFieldAt(D, Q, layerID, std::to_string(layerNumber));
        SetFieldAt(D, Q, layerCounter, std::to_string(j + 1));
        SetFieldAt(D, Q, 7, sub.SARTKey);
        const std::string subMessage = sub.GetMessageText();
        if (memoRemark)
          SetFieldAt(D, Q, 20, subMessage);
        else
          SetFieldAt(D, Q, 13, sub.Original);
        // A faulty sub-layer gets its error number in field 20 and no code. A correct one goes to
        // the field of the dictionary it came from.
        if (sub.Fehler != 0)
          SetFieldAt(D, Q, 20, subMessage + std::string(kCrLf) + "-Fehler: " + std::to_string(sub.Fehler));
        else
          SetFieldAt(D, Q, SubLayerTarget(sub.SrcFieldDictionary), sub.Schicht);
        for (const std::string& erratum : sub.Errata) {
          const TErratumField* field = ErratumFieldOf(erratum);
          if (field != nullptr && field->SubLayerPosition >= 0) {
            SetFieldAt(D, Q, field->SubLayerPosition, AddCodes(FieldAt(D, Q, field->SubLayerPosition), erratum));
            continue;
          }
          const std::int32_t depth = erratum.starts_with("DF:")   ? layerDepthFrom
                                     : erratum.starts_with("DT:") ? layerDepthTo
                                                                  : -1;
          // A depth from an erratum fills only an empty field, so the first one counts: "DF:1.5"
          // writes 1.5 as the upper depth.
          if (depth >= 0 && FieldAt(D, Q, depth).empty()) SetFieldAt(D, Q, depth, AddCodes("", erratum));
        }
        // Comes after the errata, since a "P:" erratum may still supply the petrography. Only then
        // is the gap filled with "KA".
        if (FieldAt(D, Q, 9).empty()) SetFieldAt(D, Q, 9, "KA");
        if (firstOutputs) SetFieldAt(D, Q, 27, work.Source(13));
      }
    }

    // A row counts once as faulty or successful, however many of its fields failed.
    if (!AInterpretation) {
      if (work.Error)
        ++statistic.FErrLayerCnt;
      else
        ++statistic.FsuccLayerCnt;
    }
    converter.GetOriginal(row, AOffset);
    // Checked between rows, so the row in work is finished first. A cancelled table is left
    // without renumbering, and its version is not raised.
    if (RequestCancelled()) return;
    top = bottom;
  }
  // Done once for the whole table, after main layers and sub-layers have been appended.
  D.GetTableData()->RecordIDs_RecountIDs();
  ++AVersion;
}

}  // namespace varnik
