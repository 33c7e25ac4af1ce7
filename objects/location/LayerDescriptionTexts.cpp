// Description texts of layers: the norm text of the sign parts, the special text of one code
// group, the regional ("DABO") texts, the regional stratigraphy line and the default macros.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryParseHelper.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "core/text/StringBuild.h"
#include "core/text/TextCase.h"
#include "core/text/Trim.h"
#include "core/text/Utf8.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/definitions/ObjectTypeVars.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "objects/location/StructureLookupScope.h"
#include "objects/location/VarnikObject.h"

namespace varnik {
namespace {

// Builds the text forms of a layer row and the default macros that describe its table. The norm
// text comes from the sign parts computed for the row, while the special text runs each coded
// field through a dictionary parser and keeps the codes of one group. The regional texts read
// fixed field positions of one table, or split a stratigraphy string into codes. The macro lookup
// tries the layer data class first, then the object type's variables, and finally composes a macro
// from the field list. Dictionaries are reached through one helper that returns null for
// unregistered descriptors, so callers test its result before parsing or translating.
constexpr std::int32_t kDABOSoilKinds = 34;
constexpr int kDABOPairs = 5;
// Default-macro variables of the object type by text kind.
constexpr std::int32_t kNormMacroVar = 6;
constexpr std::int32_t kCodeMacroVar = 14;
constexpr std::int32_t kPlainMacroVar = 5;
constexpr std::int32_t kDepthTextVar = 1;
constexpr std::int32_t kSampleTableType = 9;

constexpr std::string_view kGSASCHS3Macro =
    "$DEPTHTO$  $STRAT[, ]$$PETRO$$[, ]GENESE$$[, ]FARBE$$[, ]ZUSATZ$$[, ]KALKGEH$$[, ]BESCHBG$$[, ]BESCHBV$$[, "
    "]GRUPPE$\u00a7\\ -$[ von ]DEPTHFROM[m]$$[ bis ]DEPTHTO[m]$ $SART$  $STRAT[, ]$$PETRO$$[, ]GENESE$$[, "
    "]FARBE$$[, ]ZUSATZ$$[, ]KALKGEH$$[, ]BESCHBG$$[, ]BESCHBV$$[, ]GRUPPE$\u00a7";
constexpr std::string_view kIBBSGRNDMacro =
    "$DEPTH$ $PARTTYPE[ ]$$DOMFRACT$$[, ]SECFRACT$$[, ]RDENSITY$$[, ]CONSIST$$[, ]CEMENT$$[, ]STRENGTH$$[, "
    "]STRUCPROP$$[, ]COLOUR$$[, ]ADDCOMP$";

// The loaded dictionary of a registered descriptor (loaded on demand); null when not registered.
TGClass_Dictionary* RegisteredDictionary(std::string_view ADescriptor) {
  TGClass_DictionaryRegistration* registration = SystemDictionaryRegistration();
  // The registration is asked before loading, so an empty or unregistered descriptor ends here as
  // null and does not reach the load call.
  if (ADescriptor.empty() || registration == nullptr || !registration->HasRegistrationItem(ADescriptor))
    return nullptr;
  return registration->LoadStreamDictionary(ADescriptor);
}

// Chooses the branch in LAYERS_GetDefaultMacro: these types get a macro that starts at the
// depth-to field, other types one that starts at field 2, or none for the norm text.
bool IsLayerTableType(std::int32_t AType) { return AType == 2 || AType == 19 || AType == 40; }

// The macro letter of a text kind for a coded field.
char KindLetter(TWB_WhatText AWhatText) {
  switch (AWhatText) {
    case DIN:
      return 'R';
    case SEP:
      return 'C';
    default:
      return 'T';
  }
}

// The amount class of a DABO amount text; -1 for none.
std::int32_t DABOAmountClass(std::string_view AAmount) {
  // An empty amount counts as the middle class 3. Otherwise the first character alone decides: "+"
  // gives 4, "-" gives 2, and "15" gives 1. Any other first character gives -1, and the caller
  // then writes no number.
  if (AAmount.empty()) return 3;
  const char first = AAmount.front();
  if (first == '+' || first == '4') return 4;
  if (first == '-' || first == '2') return 2;
  if (first >= '0' && first <= '9') return first - '0';
  return -1;
}

// The special text's walk over the coded fields of a row.
class TSpecialText {
 public:
  TSpecialText(std::uint8_t ATrcDrv, std::uint8_t ASonderCode, TWB_WhatText AWhatText)
      : FTrcDrv(ATrcDrv), FSonderCode(ASonderCode), FWhatText(AWhatText) {}

  // Call this only after the registration and the field's dictionary are known to exist, because
  // the registration is dereferenced without a test. Parts are appended to what earlier fields
  // left in Text, so the order of calls is the order of the text.
  void AddField(const TGClass_TableStructure& AStructure, std::int32_t AFieldNr, std::string_view AValue,
                std::string_view ADictionaryDesc) {
    TDictionaryParseHelper parser(*SystemDictionaryRegistration(), AValue, ADictionaryDesc,
                                  AStructure.IsSEPCompatible(AFieldNr), AStructure.GetSEPDefWB(AFieldNr));
    // Lives outside the loop because the bracket state has to carry over from one cut to the next
    // within the same value.
    bool bracketOpen = false;
    while (NextCutOutsideBrackets(parser, bracketOpen)) {
      // A cut without a resolved dictionary must be skipped here, since AddPart dereferences
      // FinalDictionary.
      if (parser.FinalDictionary == nullptr || parser.SkipExcluseCodes() != 0) continue;
      AddPart(parser);
    }
  }

  // Collects the result over all AddField calls; one instance therefore serves exactly one row.
  std::string Text;

 private:
  void AddPart(TDictionaryParseHelper& AParser) {
    const TGClass_Dictionary& dictionary = *AParser.FinalDictionary;
    const TGClass_DictionaryCode* code = dictionary.SEARCH_CODEExt(AParser.CutTeil, AParser.FZ, nullptr);
    // Codes outside the requested group leave no trace: neither FWritten nor FLastSeparator
    // changes, so the next written part is still joined by the separator that followed the last
    // written one.
    if (code == nullptr || !code->HasCodeGroupOption(FSonderCode)) return;
    if (FWhatText == DIN || FWhatText == SEP) {
      // Norm and code texts keep only the minus as a joiner; a "+" or any other cut character
      // becomes a comma. The long texts use Separator instead, which can translate both signs.
      if (FWritten) Text += FLastSeparator == U'-' ? "-" : ",";
      if (FWhatText == DIN) {
        Text += code->TranslationNorm(FTrcDrv);
      } else {
        Text += AParser.CutTeil;
        // A number of 0 means that the code carries none, so code "X" with 2 becomes "X2" and with
        // 0 stays "X".
        if (AParser.Zahl != 0) Text += std::to_string(AParser.Zahl);
      }
    } else {
      const std::string longText = code->TranslationLong(FTrcDrv, true);
      // Leaving before the separator is written keeps a code without a long text from producing a
      // dangling joiner.
      if (longText.empty()) return;
      if (FWritten) Text += Separator(dictionary);
      const std::string number =
          dictionary.PARAMS_GetNumberTranslation(AParser.Zahl, FTrcDrv, code->TranslateNumberType());
      if (!number.empty()) Text += number + " ";
      Text += longText;
    }
    if (AParser.FZ != U' ' && AParser.FZ != 0) AppendUtf8(Text, AParser.FZ);
    FWritten = true;
    // Stored for the next part, not this one: in "A-B" the minus is the cut character of A and is
    // written only once B is accepted. It also survives the change to the next field.
    FLastSeparator = AParser.CutChar;
  }

  // Falls back to the bare sign when the dictionary has no translation for it, so two parts are
  // never run together.
  std::string Separator(const TGClass_Dictionary& ADictionary) const {
    if (FLastSeparator == U'-') {
      const std::string minus = ADictionary.PARAMS_GetMinusTranslation(FTrcDrv, true);
      return minus.empty() ? "-" : minus;
    }
    if (FLastSeparator == U'+') {
      const std::string plus = ADictionary.PARAMS_GetPlusTranslation(FTrcDrv, true);
      return plus.empty() ? "+" : plus;
    }
    return ",";
  }

  const std::uint8_t FTrcDrv;
  const std::uint8_t FSonderCode;
  const TWB_WhatText FWhatText;
  bool FWritten = false;
  char32_t FLastSeparator = 0;
};

// One "$…$" term per field from AFirst on, except "VARNIKGUID".
std::string FieldMacro(const TGClass_FieldDefs& AFields, std::int32_t AFirst, TWB_WhatText AWhatText,
                       bool ALayerTable) {
  std::string macro;
  // A negative AFirst starts at field 0. For a layer table whose first fields are DEPTHTO and the
  // coded PETRO and FARBE, the plain kind gives "$DEPTHTO[ ]$$[ ]PETRO@T$$[, ]FARBE@T$"; without
  // the layer flag the second term would begin with "[, ]" and the first would have no "[ ]".
  for (std::int32_t i = AFirst < 0 ? 0 : AFirst; i < AFields.FieldCount(); ++i) {
    const TGClass_FieldDef& field = *AFields.FieldDef(i);
    if (SameTextAscii(field.Field_Name(), "VARNIKGUID")) continue;
    macro += '$';
    if (ALayerTable && i == AFirst + 1) {
      macro += "[ ]";
    } else if (i > AFirst) {
      macro += "[, ]";
    }
    macro += field.Field_Name();
    if (field.IsDicField()) {
      macro += '@';
      macro += KindLetter(AWhatText);
    }
    if (ALayerTable && i == AFirst) macro += "[ ]";
    macro += '$';
  }
  return macro;
}

}  // namespace

// Walks the sign parts in the order they were computed and joins the accepted words. LongText
// changes only which word is taken; a part without a short sign is left out in both forms.
std::string TGClass_VarnikObject::LAYERS_CalculateRecordNormText(const TGClass_Record& LayerRecord,
                                                                 const TGClass_TableStructure& LayerStructure,
                                                                 std::int32_t TranslateLanguage,
                                                                 std::int32_t WhatSignUse, bool MainComponentsOnly,
                                                                 bool LongText) const {
  TWBO_GAnteile parts;
  TConsistencyRefs refs{};
  const auto language = static_cast<std::uint8_t>(TranslateLanguage);
  LAYERS_CalulateRecordSignParts(LayerRecord, LayerStructure, language, language,
                                 static_cast<std::uint8_t>(WhatSignUse), parts, refs);
  std::string text;
  std::vector<std::string> written;
  std::string_view mainSeparator = ",";
  for (const TWBO_GA& part : parts.Anteile) {
    // Intensities above 14 are always dropped, and those below 10 only when main components are
    // wanted: 12 passes in both modes, 9 only in the full text.
    if (part.Intensity > 14 || part.SignRepl.empty() || (MainComponentsOnly && part.Intensity < 10)) continue;
    const std::string word = AppendSuffixOrMacron(LongText ? part.SignLong : part.SignRepl, part.SignDExt);
    // Duplicates are judged on the finished word with its suffix, so the same sign with a
    // different suffix is kept. A skipped duplicate does not alter the separator either.
    if (std::find(written.begin(), written.end(), word) != written.end()) continue;
    // A part of intensity 9 or less is always preceded by a comma. A stronger one takes the
    // separator set by the previously written part, so two main parts read "A+B" unless the first
    // asks for a comma.
    if (!written.empty()) text += part.Intensity <= 9 ? std::string_view(",") : mainSeparator;
    text += word;
    written.push_back(word);
    mainSeparator = part.UseCommaSeparator ? "," : "+";
  }
  return InsertBlankAfterSeparators(text);
}

std::string TGClass_VarnikObject::LAYERS_CalculateRecordSpecialText(const TGClass_Record& LayerRecord,
                                                                    const TGClass_TableStructure& LayerStructure,
                                                                    std::uint8_t ATrcDrv, std::uint8_t SonderCode,
                                                                    TWB_WhatText WhatText) const {
  if (WhatText == UserDef) return {};
  const TGClass_FieldDefs& fields = *LayerStructure.GetFieldDefs();
  TSpecialText special(ATrcDrv, SonderCode, WhatText);
  // Starts behind the depth-to field, so the depths and whatever precedes them are not parsed as
  // codes.
  for (std::int32_t i = LayerStructure.GetDepthToFldNr() + 1; i < fields.FieldCount(); ++i) {
    const std::string value = LayerRecord.GetValue(i);
    std::string descriptor;
    if (value.empty() || !fields.FieldDef(i)->DICT_GetDictDesc(descriptor)) continue;
    // Loads the dictionary and also guards AddField, which relies on the registration being
    // present.
    if (RegisteredDictionary(descriptor) == nullptr) continue;
    special.AddField(LayerStructure, i, value, descriptor);
  }
  return special.Text;
}

std::string TGClass_VarnikObject::LAYERS_CalcDABOTextDS(const TGClass_Record& LayerRecord, std::string_view TabDesc,
                                                        std::int32_t What, std::uint8_t ATrcDrv) const {
  if (!SameTextAscii(TabDesc, "DABOSCHV")) return {};
  const bool soilKinds = What == kDABOSoilKinds;
  const TGClass_Dictionary* codes = RegisteredDictionary(soilKinds ? "DANBS" : "DAMERK");
  const TGClass_Dictionary* numbers = RegisteredDictionary(soilKinds ? "DANBSA" : "DAMERKA");
  if (codes == nullptr || numbers == nullptr) return {};
  // Codes and amounts alternate from here: the soil kinds use codes in fields 10, 12, 14, 16 and
  // 18 with amounts in 11 to 19, the other texts codes in 23 to 31 with amounts in 24 to 32. A
  // change to the table's field order breaks these positions.
  const std::int32_t first = soilKinds ? 10 : 23;
  std::string text;
  bool counted = false;
  for (int i = 0; i < kDABOPairs; ++i) {
    const std::int32_t codeField = first + 2 * i;
    // A record keeps only its filled values, so their count says nothing of the fields.
    const std::string codeText = LayerRecord.GetValue(codeField);
    if (codeText.empty()) continue;
    const TGClass_DictionaryCode* code = codes->Codes()->SEARCH_SearchCode(codeText, false);
    if (code == nullptr) continue;
    // The comma depends on a code having been found, not on the pair's index, so empty or unknown
    // pairs at the start or in between leave no stray separators.
    if (counted) text += ", ";
    counted = true;
    const std::int32_t amountClass = DABOAmountClass(LayerRecord.GetValue(codeField + 1));
    if (amountClass >= 0) {
      const std::string number = numbers->PARAMS_GetNumberTranslation(amountClass, ATrcDrv, code->TranslateNumberType());
      if (!number.empty()) text += number + " ";
    }
    text += code->DefaultLong();
  }
  return text;
}

std::string TGClass_VarnikObject::LAYERS_GetDABORegStratClassData(std::string_view ChronoStrat,
                                                                  const TGClass_Dictionary* ChronoDic,
                                                                  std::int32_t& CodeCount, bool& AlterOK) {
  // The order of the two codes in the chronostratigraphic tree is not checked: nothing depends
  // on it, so ChronoDic is not consulted and AlterOK stays true.
  (void)ChronoDic;
  CodeCount = 0;
  AlterOK = true;
  if (ChronoStrat.empty()) return {};
  std::string result = "S\t";
  const std::string quality = GENDATA_GetFieldContentInteger("QUALITAET") == 2 ? "1" : "0";
  std::vector<std::string> codes;
  std::size_t from = 0;
  // Splits at each minus and drops blank parts, so "a--b" yields two codes. The position may equal
  // the length after a trailing minus; that last pass yields an empty part and ends the loop.
  while (from <= ChronoStrat.size()) {
    std::size_t minus = ChronoStrat.find('-', from);
    if (minus == std::string_view::npos) minus = ChronoStrat.size();
    std::string part = Trim(ChronoStrat.substr(from, minus - from));
    if (!part.empty()) codes.push_back(std::move(part));
    from = minus + 1;
  }
  // Counts all codes, although only the first two enter the result. With quality 2, "a-b-c" sets
  // the count to 3 and returns "S\ta,1\tb,1\t".
  CodeCount = static_cast<std::int32_t>(codes.size());
  for (std::size_t i = 0; i < codes.size() && i < 2; ++i) result += codes[i] + "," + quality + "\t";
  return result;
}

std::string TGClass_VarnikObject::LAYERS_GetDefaultMacro(std::string_view TableDesc, std::string_view DataSourceDesc,
                                                         std::int32_t TranslateLanguage,
                                                         TWB_WhatText WhatText) const {
  // Tables, structures and languages are looked up several times over by descriptor.
  const TStructureLookupScope lookups(*this);
  std::string macro;
  // The layer data class, not the table's class data: an object's ground description holds its
  // boreholes in a collection, and only a borehole answers with a macro.
  if (const TG_Varnik* layerData = TABLES_FindLayerDataClass(DataSourceDesc))
    if (layerData->GObjectClassData_GetDefaultMacro(TranslateLanguage, macro)) return macro;
  const TGClass_TableStructure* structure = TABLES_FindDataStructure(TableDesc);
  const TGClass_ObjectTypeVars* vars = VarnikObjectDefinitions()->FindObjectTypeVars(ObjectDescriptor());
  if (structure == nullptr || vars == nullptr) return {};
  // The table's own language is looked up as 0. This follows the question to the layer data class,
  // which thus still receives the language the caller asked for.
  if (TranslateLanguage != 0 && TranslateLanguage == TRC_GetDrvNumb(TableDesc)) TranslateLanguage = 0;
  const TGClass_TableDescription& description = *structure->GetDescription();
  const TGClass_FieldDefs& fields = *structure->GetFieldDefs();
  const std::string descriptor = structure->GetStructureDescriptor();
  // Fills macro on a hit, which is why the callers return that variable directly. It captures the
  // language by reference and so uses the value already reduced to 0.
  const auto variable = [&](std::int32_t type) {
    return vars->FindDefaultMacro(descriptor, description.IsMainTab(), type, TranslateLanguage, macro);
  };
  if (!IsLayerTableType(description.Tab_Type()))
    return WhatText == DIN ? std::string() : FieldMacro(fields, 2, WhatText, false);
  const std::int32_t depthTo = structure->GetDepthToFldNr();
  switch (WhatText) {
    case DIN:
      if (variable(kNormMacroVar)) return macro;
      // Without a configured norm macro, the first variable of this type whose value is "1"
      // supplies the text behind the depth. If there is none, the macro is composed from the
      // fields below.
      if (depthTo >= 0)
        for (std::int32_t i = 0; i < vars->Count(); ++i) {
          const TGClass_ObjectTypeVar* var = vars->Var(i);
          if (var != nullptr && var->VarType() == kDepthTextVar && var->ObjectTypeVarValue() == "1")
            return "$" + fields.GetFieldName(depthTo) + "[ ]$$[ ]%" + var->Descriptor() + "$";
        }
      break;
    case SEP:
      if (variable(kCodeMacroVar)) return macro;
      break;
    default:
      // The two fixed macros are tested before the object type's variables, so a configured plain
      // macro has no effect for these structures.
      if (SameTextAscii(descriptor, "GSASCHS3")) return std::string(kGSASCHS3Macro);
      if (SameTextAscii(descriptor, "IBBSGRND")) return std::string(kIBBSGRNDMacro);
      if (variable(kPlainMacroVar)) return macro;
      break;
  }
  return FieldMacro(fields, depthTo, WhatText, true);
}

namespace {

// The table's language wins; the object's language is used only when no structure was found.
std::uint8_t LanguageOf(const TGClass_TableStructure* AStructure, std::int32_t AObjectLanguage) {
  return static_cast<std::uint8_t>(AStructure != nullptr ? AStructure->GetDescription()->Tab_Language()
                                                         : AObjectLanguage);
}

}  // namespace

std::uint8_t TGClass_VarnikObject::TRC_GetDrvNumb(std::string_view TabDesc) const {
  return LanguageOf(TABLES_FindDataStructure(TabDesc), GetLanguageID());
}

std::uint8_t TGClass_VarnikObject::TRC_GetASBDrvNumb() const { return TRC_GetDrvNumb(WELL_FindWellDesignTableDesc()); }

// Finds the table by its type instead of a descriptor, with the same fallback to the object's
// language.
std::uint8_t TGClass_VarnikObject::TRC_GetPRBDrvNumb() const {
  return LanguageOf(TABLES_FindDataStructure(kSampleTableType, false), GetLanguageID());
}

}  // namespace varnik
