// The conversions to the LGRB2 key: from a SEP object with the recode list "SEPTOLGRB2.INI"
// and the layer description converted to SEP3 codes, and from an LGRB1 object as it is.
#include <string>

#include "catalogues/dictionaries/DictCodeTransformer.h"
#include "catalogues/sep3/ObjectConversion.h"
#include "core/net/GaussKrueger.h"
#include "core/text/DateText.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/text/Utf8.h"
#include "exchange/conversion/LGRB2RecodeList.h"
#include "exchange/conversion/SEP3ConversionRun.h"
#include "model/tables/TableData.h"
#include "model/tables/TableStructure.h"

namespace varnik {

namespace {

// The main general-data table of the LGRB2 key.
constexpr std::string_view kLGRB2GeneralData = "LGR2STAM";

// Clears AField, then writes the translation of the source value; the untranslated code, with
// its prefix, goes to ARemark. An empty source value changes nothing more.
void Recode(const TLGRB2RecodeList& AList, const TGClass_Table& S, const TGClass_Record& from, const TGClass_Table& D,
            TGClass_Record& to, std::string_view ASourceField, std::string_view AField, std::string_view APrefix,
            std::string& ARemark, bool AAppendRemark) {
  // The copy by field name may have brought the source code into this field; cleared first, it
  // cannot stay there untranslated.
  SetFieldNamed(D, to, AField, "");
  const std::string code = FieldNamed(S, from, ASourceField);
  if (code.empty()) return;
  std::string translation;
  if (AList.Translate(code, translation)) {
    SetFieldNamed(D, to, AField, translation);
    return;
  }
  const std::string remark = std::string(APrefix) + code;
  // Without AAppendRemark an untranslated code replaces the text in ARemark; a translated or empty
  // code leaves that text as it is.
  ARemark = AAppendRemark ? AppendBehind(ARemark, " ", remark) : remark;
}

void DrillingFixUp(const TLGRB2RecodeList& AList, const TGClass_Table* S, TGClass_Table* D) {
  ForCopiedRecords(S, D, [&](const TGClass_Record& from, TGClass_Record& to) {
    // The remark starts empty and collects both codes: an unknown method "abc" and an unknown tool
    // "xyz" give "V:abc W:xyz". BLBEM is then written even if nothing was collected, which
    // replaces a copied remark.
    std::string remark;
    Recode(AList, *S, from, *D, to, "BLVERF", "BLVERF", "V:", remark, false);
    Recode(AList, *S, from, *D, to, "BLWERK", "BLWERK", "W:", remark, true);
    SetFieldNamed(*D, to, "BLBEM", remark);
  });
}

void PipeFixUp(const TLGRB2RecodeList& AList, const TGClass_Table* S, TGClass_Table* D) {
  ForCopiedRecords(S, D, [&](const TGClass_Record& from, TGClass_Record& to) {
    // Starts from the copied remark, so this text is written back unchanged when the material was
    // translated or is empty.
    std::string remark = FieldNamed(*D, to, "AB_BEM");
    Recode(AList, *S, from, *D, to, "ELMAT", "ELMAT", "M:", remark, false);
    SetFieldNamed(*D, to, "AB_BEM", remark);
  });
}

void FilterFixUp(const TLGRB2RecodeList& AList, const TGClass_Table* S, TGClass_Table* D) {
  ForCopiedRecords(S, D, [&](const TGClass_Record& from, TGClass_Record& to) {
    std::string remark = FieldNamed(*D, to, "BEMERK");
    // Source and target fields differ in name here, as they do for GWLNR and GWL, so the copy by
    // name does not connect them and they are written from the source record.
    Recode(AList, *S, from, *D, to, "MESART", "M_ART", "A:", remark, false);
    SetFieldNamed(*D, to, "BEMERK", remark);
    SetFieldNamed(*D, to, "GWL", FieldNamed(*S, from, "GWLNR"));
    SetFieldNamed(*D, to, "SCHLITZW", FieldNamed(*S, from, "SCHLITZW"));
  });
}

void SampleFixUp(TGClass_Table* D) {
  // Works on the destination records alone, setting the same two values in all of them; the caller
  // checks that the source had a sample table.
  if (D == nullptr) return;
  for (std::int32_t d = 0; d < D->RecordCount(); ++d) {
    SetFieldNamed(*D, *D->FindRecord(d), "UEBERVON", "FR");
    SetFieldNamed(*D, *D->FindRecord(d), "PMAT", "");
  }
}

// The general-data table a SEP source's codes are transformed from.
std::string_view SepGeneralDataTable(std::string_view AType) {
  // The type name is compared without regard to case. A type that is neither a well nor one of the
  // four listed below falls through to SSGSTDT1.
  if (SameTextAscii(AType, "WWKBRUNN")) return "WWBRUSTM";
  for (std::string_view type : {"SSGKRZV1", "SSGBENV1", "SSGD4022", "SSGALTLA"})
    if (SameTextAscii(AType, type)) return "SSGKRZT1";
  return "SSGSTDT1";
}

// Characters 1-2, 4-5 and 7-10 of a date written DD.MM.YYYY; a shorter text gives shorter parts.
struct TDateParts {
  explicit TDateParts(std::string_view AText)
      : Day(CharSubstr(AText, 0, 2)), Month(CharSubstr(AText, 3, 2)), Year(CharSubstr(AText, 6, 4)) {}
  // Digits alone are not enough: "31.02.1990" parses into three numbers and still fails as a date.
  // The namespace in the call is needed because this member's own name hides the function.
  bool IsValidDate() const {
    std::int32_t day = 0, month = 0, year = 0;
    return TryParseInt32(Day, day) && TryParseInt32(Month, month) && TryParseInt32(Year, year) &&
           varnik::IsValidDate(year, month, day);
  }
  std::string Day, Month, Year;
};

}  // namespace

// Has to follow TABLES_AssignGENDATA, as it does in both callers, so that the copied general data
// cannot overwrite these fields. The date parts are written without a validity check, so
// "00.05.1998" still passes on its month and year.
void TGClass_VarnikObjectConverter::LGRB2_DrillingDate(TGClass_VarnikObject& ASource) {
  GENDATA_SetFieldContent("ORIGNAME", ASource.GENDATA_GetFieldContent("LONGNAME"), true, false);
  const TDateParts parts(ASource.GENDATA_GetFieldContent("BOHRZ_VON"));
  GENDATA_SetFieldContent("BZEITA_T", parts.Day, true, false);
  GENDATA_SetFieldContent("BZEITA_M", parts.Month, true, false);
  GENDATA_SetFieldContent("BZEITA_J", parts.Year, true, false);
}

void TGClass_VarnikObjectConverter::LGRB2_TransformTable(TGClass_VarnikObject& ASource, std::string_view ASourceTable,
                                                         std::string_view ADestination,
                                                         const TGClass_ObjectConversion* AObjConversion) {
  // Both are needed: the object's own transformer to do the work, and the conversion to supply the
  // one that belongs to the destination table.
  if (FDictTransformer == nullptr || AObjConversion == nullptr) return;
  const TGClass_DictCodeTransformers* perTable = AObjConversion->GetDictTransformers();
  const TGClass_DictCodeTransformer* transformer =
      perTable != nullptr ? perTable->GetDictTransformer(ADestination) : nullptr;
  // Without one the previous transformer stays current.
  if (transformer == nullptr) return;
  // Makes the table's transformer the current one, which TransformTableCodes then uses; the
  // destination table must have been copied before.
  CONVERT_InitTransformer(transformer);
  TransformTableCodes(ASource.TABLES_FindTable(ASourceTable), TABLES_FindTable(ADestination), false);
}

void TGClass_VarnikObjectConverter::CONVERT_SEPToLGRB2(TGClass_VarnikObject& SourceObject,
                                                       const TGClass_ObjectConversion* AObjConversion) {
  TLGRB2RecodeList recodes;
  recodes.LoadFromSystemLibrary();
  const std::string sourceType = SourceObject.ObjectDescriptor();
  const bool well = SameTextAscii(sourceType, "WWKBRUNN");

  // Comes first because the lines below replace individual fields of this copy.
  TABLES_AssignGENDATA(SourceObject);
  LGRB2_DrillingDate(SourceObject);
  GENDATA_SetFieldContent("BRGZWECK", "", true, false);
  // "F" is a default for a source without a value, whereas HFIND below is set to "F" regardless of
  // the source.
  if (SourceObject.GENDATA_GetFieldContent("KOORDFIN").empty()) GENDATA_SetFieldContent("KOORDFIN", "F", true, false);
  GENDATA_SetFieldContent("HFIND", "F", true, false);
  for (std::string_view field : {"ERFNAME", "ERFDAT", "AUTOR", "AUFDAT"}) GENDATA_SetFieldContent(field, "", true, false);
  GENDATA_SetFieldContent("VERTR", "2", true, false);
  GENDATA_SetFieldContent("UEBERVON", "FR", true, false);
  // Computed from this object's own coordinates, so the general data must already have been
  // assigned.
  GENDATA_SetFieldContent(
      "TK25", MapSheetNumberInRange(GENDATA_GetFieldContentReal("XCOORD"), GENDATA_GetFieldContentReal("YCOORD")),
      true, false);
  // The object's stratigraphy is that of the last layer record, which is the deepest layer when
  // the records are in depth order.
  if (const TGClass_Table* layers = SourceObject.TABLES_FindTable("SSGSVGEO"); layers != nullptr &&
                                                                              layers->RecordCount() > 0)
    GENDATA_SetFieldContent("STRAT", FieldNamed(*layers, *layers->FindRecord(layers->RecordCount() - 1), "STRAT"),
                            true, false);
  // Uses the transformer that is current on entry; the table steps below switch to others through
  // LGRB2_TransformTable, so this has to run before them.
  if (FDictTransformer != nullptr)
    TransformTableCodes(SourceObject.TABLES_FindTable(SepGeneralDataTable(sourceType)),
                        TABLES_FindTable(kLGRB2GeneralData), false);

  std::int32_t version = 1;
  // The editor, the date and the origin mark go into the version's master record, so they are
  // written just when the copy returned one.
  if (TGClass_Record* master = CopyLayerDescriptionVersion(SourceObject, "SSGSVGEO", 0, version, AObjConversion)) {
    const TGClass_Table& masterTable = *CATTABS_FindMasterTable(CatT_LayerDescription);
    SetFieldAt(masterTable, *master, 3, SourceObject.GENDATA_GetFieldContent("BEARBEITER"));
    SetFieldAt(masterTable, *master, 4, SourceObject.GENDATA_GetFieldContent("BEARB_DAT"));
    SetFieldAt(masterTable, *master, 5, "FR");
  }
  // Runs after the layer copy, so that the summary takes in the new version.
  TTABS_UpdateSummaryTable(CatT_LayerDescription);

  const auto copy = [&](std::string_view from, std::string_view to) {
    TABLES_AssignDataByFieldName(SourceObject, from, to, nullptr);
    return std::pair{SourceObject.TABLES_FindTable(from), TABLES_FindTable(to)};
  };
  const auto transform = [&](std::string_view from, std::string_view to) {
    LGRB2_TransformTable(SourceObject, from, to, AObjConversion);
  };
  // The steps for a table keep this order: copy by field name, correct single fields through the
  // recode list, then transform the dictionary codes of the result.
  auto [drillingFrom, drillingTo] = copy("ASBBOHRL", "LGR2BOHR");
  DrillingFixUp(recodes, drillingFrom, drillingTo);
  transform("ASBBOHRL", "LGR2BOHR");
  copy("ASBVERFL", "LGR2VERF");
  transform("ASBVERFL", "LGR2VERF");
  auto [pipeFrom, pipeTo] = copy("ASBROHRE", "LGR2ROHR");
  PipeFixUp(recodes, pipeFrom, pipeTo);
  transform("ASBROHRE", "LGR2ROHR");
  copy("ASBSEINB", "LGR2SEIN");
  transform("ASBSEINB", "LGR2SEIN");
  // Wells keep their filters in another source table; the same name has to go to the copy and to
  // the transformation.
  const std::string_view filters = well ? "WWKFILTR" : "ASBFILTR";
  auto [filterFrom, filterTo] = copy(filters, "LGR2FILT");
  FilterFixUp(recodes, filterFrom, filterTo);
  transform(filters, "LGR2FILT");
  auto [sampleFrom, sampleTo] = copy("SSGPROBE", "LGR2PROB");
  // Without a source sample table, sample records already in the destination keep their values.
  if (sampleFrom != nullptr) SampleFixUp(sampleTo);
  transform("SSGPROBE", "LGR2PROB");
  copy("SONDDATA", "LGR2SNDD");
  transform("SONDDATA", "LGR2SNDD");
  copy("SONDREG", "LGR2SNDR");
  transform("SONDREG", "LGR2SNDR");
}

void TGClass_VarnikObjectConverter::CONVERT_LGRB1ToLGRB2(TGClass_VarnikObject& SourceObject) {
  // The two keys are close enough for copies by field name, so no recode list or dictionary
  // transformer is used in this conversion.
  TABLES_AssignGENDATA(SourceObject);
  LGRB2_DrillingDate(SourceObject);

  const std::string arrival = SourceObject.GENDATA_GetFieldContent("GWM_AN");
  const std::string rest = SourceObject.GENDATA_GetFieldContent("GWM_RU");
  const std::string restDate = SourceObject.GENDATA_GetFieldContent("GWM_RUDAT");
  // One filled value is enough for a record; with all three empty, no empty groundwater record is
  // created.
  if ((!arrival.empty() || !rest.empty() || !restDate.empty()) && TABLES_FindDataStructure("LGR2GRDW") != nullptr) {
    if (TGClass_Table* water = TABLES_TableNeeded("LGR2GRDW")) {
      TGClass_Record& record = *water->AppendObjectRecord(false);
      water->GetTableData()->WasUpdateC = true;
      SetFieldAt(*water, record, 2, arrival);
      SetFieldAt(*water, record, 3, rest);
      if (!restDate.empty()) {
        // A real date goes whole into slot 4. A partial one such as "00.05.1998" fails the check
        // and is kept as text, "00", "05" and "1998" in slots 9 to 11.
        const TDateParts parts(restDate);
        if (parts.IsValidDate()) {
          SetFieldAt(*water, record, 4, restDate);
        } else {
          SetFieldAt(*water, record, 9, parts.Day);
          SetFieldAt(*water, record, 10, parts.Month);
          SetFieldAt(*water, record, 11, parts.Year);
        }
      }
    }
  }

  // Declared outside the loop so that the three source tables work with the same version variable.
  std::int32_t version = 1;
  for (std::string_view table : {"LGRBSVV1", "LGRBSVV2", "LGRBSVV3"})
    CopyLayerDescriptionVersion(SourceObject, table, 1, version, nullptr);
  TTABS_UpdateSummaryTable(CatT_LayerDescription);

  // The fields of these tables are matched by name alone; the sample table below needs a mapping
  // and is therefore copied separately.
  static constexpr std::string_view kPairs[][2] = {{"LGRBBOHR", "LGR2BOHR"}, {"LGRBVERF", "LGR2VERF"},
                                                   {"LGRBROHR", "LGR2ROHR"}, {"LGRBSEIN", "LGR2SEIN"},
                                                   {"LGRBSPUE", "LGR2SPUE"}, {"LGRBFILT", "LGR2FILT"}};
  for (const auto& [from, to] : kPairs) TABLES_AssignDataByFieldName(SourceObject, from, to, nullptr);
  // The source "PART" values land in "PENTA". Mapped by the copy, not by renaming the field in
  // the source's definitions: those are shared with every object of the type through the
  // objects cache, and a table holding its own structure would not see the rename.
  TStringList renamed;
  renamed.Add("PART|PENTA");
  TABLES_AssignDataByFieldName(SourceObject, "LGRBPROB", "LGR2PROB", &renamed);
  TABLES_AssignDataByFieldName(SourceObject, "SONDREG", "LGR2SNDR", nullptr);
  TABLES_AssignDataByFieldName(SourceObject, "SONDDATA", "LGR2SNDD", nullptr);
}

}  // namespace varnik
