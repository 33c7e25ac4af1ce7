// Sign parts of a layer row: each component of its coded description fields with its sign, bar
// width and percentage, and up to two consistency symbols, for the layer column and the texts.
// A column composes thousands of rows that hold a few distinct codes: TLayerSignFields finds the
// fields once per table and walks each distinct value once: the composition fell from about 60 %
// of the layer pictures of 2,000 layers to 17 %.
#include "objects/location/LayerSignParts.h"

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryParseHelper.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "catalogues/sep3/SEP3Translation.h"
#include "core/text/NumberText.h"
#include "core/text/TextCase.h"
#include "core/text/Trim.h"
#include "core/util/MathFunctions.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "objects/location/VarnikObject.h"

namespace varnik {
namespace {

// Turns the coded fields of a layer row into sign parts and consistency marks. TLayerSignFields
// picks a table's sign fields by level and reads their values from each row; ValueSignParts passes
// a value to the SEP3 translation or to a TFieldSignParts walk. The walk does not touch the row's
// results: it writes TValueSignSteps, which ApplyTo then replays into them, so one walk can serve
// later rows with the same value. Kept walks fit one pair of sign and text languages and are
// dropped when either changes.
constexpr std::uint8_t kLastSignLevel = 3;
// "PERCENT1" to "PERCENT9": nine fields, not ten.
constexpr int kRockNameCount = 9;
// Distinct values of one field whose walks a table keeps; later ones are walked each time.
constexpr std::size_t kMaxKeptWalks = 4096;

// The loaded dictionary of a registered descriptor (loaded on demand); null when not registered.
TGClass_Dictionary* RegisteredDictionary(std::string_view ADescriptor) {
  TGClass_DictionaryRegistration* registration = SystemDictionaryRegistration();
  if (ADescriptor.empty() || registration == nullptr || !registration->HasRegistrationItem(ADescriptor))
    return nullptr;
  return registration->LoadStreamDictionary(ADescriptor);
}

// Empty when the field names no dictionary; RegisteredDictionary turns that into null, and such a
// field then gives no parts.
std::string FieldDictionaryDesc(const TGClass_FieldDef& AField) {
  std::string descriptor;
  return AField.DICT_GetDictDesc(descriptor) ? descriptor : std::string();
}

// The value of the named field as a number; NaN when the field is missing or holds none.
double NumberOfField(const TGClass_Record& ARecord, const TGClass_FieldDefs& AFields, std::string_view AName) {
  const std::int32_t index = AFields.FindFieldIndex(AName);
  return index < 0 ? std::numeric_limits<double>::quiet_NaN() : TextToFloatNaN(ARecord.GetValue(index));
}

// An integer text; false for anything else.
bool ReadInteger(std::string_view AText, std::int32_t& AValue) {
  // AValue is written only on success, so after a false the caller still holds its old number.
  // Blanks around the digits are accepted, a trailing "%" is not.
  const std::string text = Trim(AText);
  if (text.empty() || !IsIntegerText(text)) return false;
  AValue = TextToIntOrZero(text);
  return true;
}

bool IsPercent(std::int32_t AValue) { return AValue >= 0 && AValue <= 100; }

// Clamps because a bare cast would wrap: 300 becomes 255 and not 44, and -5 becomes 0.
std::uint8_t ByteOf(std::int32_t AValue) {
  return static_cast<std::uint8_t>(AValue < 0 ? 0 : (AValue > 255 ? 255 : AValue));
}

// One field's walk over its parsed parts (steps 3 to 6 of the field operation), written down as
// steps for the row's parts and marks.
class TFieldSignParts {
 public:
  // The record, the field definitions and the step list are held by reference and must outlive
  // this object.
  TFieldSignParts(const TGClass_Record& ARecord, const TGClass_FieldDefs& AFields, TValueSignSteps& ASteps,
                  std::uint8_t AnLangDrv, std::uint8_t ATextTRC)
      : FRecord(ARecord), FFields(AFields), FSteps(ASteps), FLangDrv(AnLangDrv), FTextTRC(ATextTRC) {}

  void Walk(const TGClass_Dictionary& AFieldDictionary, std::string_view AValue, std::string_view ADictionaryDesc,
            bool AUseSEP, std::int32_t ASEPDefWB) {
    // Dereferenced without a check: the dictionary passed in came from RegisteredDictionary, which
    // gives null when there is no registration.
    TGClass_DictionaryRegistration& registration = *SystemDictionaryRegistration();
    TDictionaryParseHelper parser(registration, AValue, ADictionaryDesc, AUseSEP, ASEPDefWB);
    const char32_t mainSeparator = AFieldDictionary.Description()->Dic_CutMain();
    bool bracketOpen = false;
    // The flag belongs to one value, so a separator met in an earlier walk must not suppress parts
    // of this one.
    FAfterMainSeparator = false;
    while (NextCutOutsideBrackets(parser, bracketOpen)) {
      if (parser.FinalDictionary != nullptr) {
        // Runs before the exclusion test, so a part for which SkipExcluseCodes returns non-zero
        // can still leave a consistency mark, though no sign.
        ConsistencyStep(parser);
        if (parser.SkipExcluseCodes() == 0) SignStep(parser);
      }
      // Set after the part has been handled, so the part that ends at the separator still counts
      // as standing before it; the stricter test in AddPart starts with the next part.
      if (mainSeparator != 0 && parser.CutChar == mainSeparator) FAfterMainSeparator = true;
    }
  }

 private:
  TGClass_DictionaryCode* FindCode(const TDictionaryParseHelper& AParser) const {
    // The search gets a copy, so the parser's own FZ stays as it was for the second lookup of the
    // same part in SignStep.
    char32_t fz = AParser.FZ;
    return AParser.FinalDictionary->SEARCH_CODEExt(AParser.CutTeil, fz, nullptr);
  }

  // A consistency code's mark; which slot it takes is decided as the steps are applied.
  void ConsistencyStep(const TDictionaryParseHelper& AParser) {
    const TGClass_DictionaryCode* code = FindCode(AParser);
    if (code == nullptr || !code->IsKonsistenz()) return;
    const TGClass_DictionaryCodeDef* definition = code->CodeDefs()->FindCodeDef(FLangDrv);
    if (definition == nullptr) return;
    // The step keeps a pointer into the dictionary, not a copy, so a kept walk is valid only as
    // long as the dictionary's code definitions live.
    TValueSignSteps::TStep& step = FSteps.Steps.emplace_back();
    step.Consistency = definition;
    // With equal languages the definition already found also supplies the legend. If the text
    // language has no definition, HasLegend is not set and ApplyTo leaves the slot's legend text
    // alone.
    if (FTextTRC == FLangDrv) {
      step.HasLegend = true;
      step.Legend = definition->LongWithoutComment();
    } else if (const TGClass_DictionaryCodeDef* text = code->CodeDefs()->FindCodeDef(FTextTRC)) {
      step.HasLegend = true;
      step.Legend = text->LongWithoutComment();
    }
  }

  void SignStep(TDictionaryParseHelper& AParser) {
    const TGClass_DictionaryCode* code = FindCode(AParser);
    if (code == nullptr || code->SymbolLogGroup() != 0) return;
    const TGClass_DictionaryCodeDef* sign = code->CodeDefs()->FindCodeDef(FLangDrv);
    const TGClass_DictionaryCodeDef* text = code->CodeDefs()->FindCodeDef(FTextTRC);
    // A sign needs definitions in both languages, whereas a consistency mark does without the text
    // one.
    if (sign == nullptr || text == nullptr) return;
    const std::uint8_t barWide = sign->Sign()->BarWide();
    const std::string formula = sign->Sign()->GetPVString(TGClass_DictionaryCodeSign::PercentFormulaIdent);
    // The formula picks one of four cases: none, the named soil formula, a bar range, or, for all
    // other text, a list of codes. The order matters, since the list accepts whatever the tests
    // before it let through.
    if (formula.empty()) {
      AddPart(AParser, *code, *sign, *text, barWide, 0);
    } else if (SameTextAscii(formula, "BBAY_GROBBODEN")) {
      // The width comes from other fields of this row, so the walk must not be kept for rows with
      // the same code. This is set before the bounds are read, so it also holds when they are
      // missing.
      FSteps.RowDependent = true;
      const double minimum = NumberOfField(FRecord, FFields, "GRBMIN");
      const double maximum = NumberOfField(FRecord, FFields, "GRBMAX");
      // Bounds of 10 and 25 give 17.5, which rounds to the even 18; bounds of 10 and 15 give 12.5,
      // which rounds to 12.
      const double middle = minimum + (maximum - minimum) / 2;
      // NaN fails both comparisons: a missing bound gives no part.
      if (middle >= 0 && middle <= 100)
        AddPart(AParser, *code, *sign, *text, static_cast<std::uint8_t>(RoundHalfEven(middle)), 0);
    } else if (IsBarRange(formula)) {
      std::uint8_t start = 0;
      std::uint8_t wide = 0;
      // For "20%-50%" the bar starts at 20 and is 50 wide.
      ReadBarRange(formula, barWide, start, wide);
      AddPart(AParser, *code, *sign, *text, wide, start);
    } else {
      AddListedCodes(AParser, *code, formula);
    }
  }

  // Start percent, "-", width percent, each followed by "%".
  static bool IsBarRange(std::string_view AFormula) {
    // Only the signs are counted, not their order or the text between them, so ReadBarRange has to
    // cope with numbers it cannot read.
    std::size_t percents = 0;
    std::size_t minuses = 0;
    for (const char ch : AFormula) {
      if (ch == '%') ++percents;
      if (ch == '-') ++minuses;
    }
    return percents == 2 && minuses == 1;
  }

  static void ReadBarRange(std::string_view AFormula, std::uint8_t ABarWide, std::uint8_t& AStart,
                           std::uint8_t& AWide) {
    std::int32_t number = 0;
    const std::size_t firstPercent = AFormula.find('%');
    // A start that is no integer or lies outside 0 to 100 falls back to 0, the left edge.
    AStart = ReadInteger(AFormula.substr(0, firstPercent), number) && IsPercent(number) ? ByteOf(number) : 0;
    const std::size_t minus = AFormula.find('-');
    const std::size_t nextPercent = AFormula.find('%', minus + 1);
    const std::string_view width = AFormula.substr(
        minus + 1, nextPercent == std::string_view::npos ? std::string_view::npos : nextPercent - minus - 1);
    // The two failures differ: a width that is no integer fills the whole bar with 100, while an
    // integer outside 0 to 100, such as 150, falls back to the sign's own bar width.
    if (!ReadInteger(width, number))
      AWide = 100;
    else
      AWide = IsPercent(number) ? ByteOf(number) : ABarWide;
  }

  // A list of codes, each with an optional "=" and width, drawn in the part's place.
  void AddListedCodes(TDictionaryParseHelper& AParser, const TGClass_DictionaryCode& ACode,
                      std::string_view AFormula) {
    std::size_t from = 0;
    // The last item ends at the text's size, which puts from one past it and ends the loop. In
    // "A=30,,B" the empty item is skipped, A gets width 30 and B its own bar width.
    while (from <= AFormula.size()) {
      std::size_t comma = AFormula.find(',', from);
      if (comma == std::string_view::npos) comma = AFormula.size();
      const std::string item = Trim(AFormula.substr(from, comma - from));
      from = comma + 1;
      if (item.empty()) continue;
      std::string codeText = item;
      // -1 means that no usable width was given. "A=150" and "A=x" leave it so, while "A=0" is a
      // real width of 0.
      std::int32_t width = -1;
      if (const std::size_t equals = item.find('='); equals != std::string::npos) {
        codeText = Trim(std::string_view(item).substr(0, equals));
        std::int32_t number = 0;
        if (ReadInteger(std::string_view(item).substr(equals + 1), number) && IsPercent(number)) width = number;
      }
      // A listed code is searched with a blank here, not with the FZ of the part that the formula
      // belongs to.
      char32_t fz = U' ';
      const TGClass_DictionaryCode* listed = AParser.FinalDictionary->SEARCH_CODEExt(codeText, fz, nullptr);
      // An unknown code or one without both definitions drops out alone; the rest of the list is
      // still drawn.
      if (listed == nullptr) continue;
      const TGClass_DictionaryCodeDef* sign = listed->CodeDefs()->FindCodeDef(FLangDrv);
      const TGClass_DictionaryCodeDef* text = listed->CodeDefs()->FindCodeDef(FTextTRC);
      if (sign == nullptr || text == nullptr) continue;
      AddPart(AParser, ACode, *sign, *text, width >= 0 ? ByteOf(width) : sign->Sign()->BarWide(), 0);
    }
  }

  void AddPart(TDictionaryParseHelper& AParser, const TGClass_DictionaryCode& ACode,
               const TGClass_DictionaryCodeDef& ASign, const TGClass_DictionaryCodeDef& AText, std::uint8_t AWide,
               std::uint8_t AStart) {
    const TGClass_DictionaryCodeSign& sign = *ASign.Sign();
    // The number stays the intensity for the rest of the part.
    if (AParser.Zahl == 0) AParser.Zahl = sign.Intensity();
    const std::int32_t number = AParser.Zahl;
    std::int32_t percent = 0;
    std::string normExtension;
    // Numbers from 10 to 25 are taken as tenths: 12 gives 120 and 25 gives 250, which still fits
    // the byte of SignProz. For other numbers the dictionary supplies the percentage and the norm
    // extension.
    if (number < 10 || number > 25) {
      percent = AParser.FinalDictionary->PARAMS_GetProzent(number);
      normExtension = AParser.FinalDictionary->PARAMS_GetNormExtension(number, FLangDrv);
    } else {
      percent = number * 10;
    }
    // Behind the main separator only small shares are added: a number of 12 is dropped, and so is
    // a number of 5 if the dictionary gives it 100 percent or more. The test comes before
    // emplace_back, so that no empty step is left behind.
    if (FAfterMainSeparator && (number > 9 || percent > 99)) return;
    TWBO_GA& part = FSteps.Steps.emplace_back().Part;
    // The code as cut from the row's value. Parts from a code list therefore share this code and
    // differ in their signs and texts.
    part.SignCode = AParser.CutTeil;
    part.SignRepl = ASign.Norm();
    part.SignDExt = normExtension;
    part.SignLong = AText.LongWithoutComment();
    // The sign's own intensity, while OriZahl holds the number in use. With a number of 5 and a
    // sign intensity of 3 they are 5 and 3; without a number both are 3.
    part.Intensity = sign.Intensity();
    // Taken from the code written in the row, also when the sign comes from a listed code.
    part.UseCommaSeparator = ACode.CodeBaseOption(TGClass_DictionaryCode::TranslateOptionUseCommaSeparatorBit);
    part.OriZahl = ByteOf(number);
    part.SignProz = ByteOf(percent);
    part.RelWide = AWide;
    part.RelStart = AStart;
    part.SignNo1 = sign.Sign1();
    part.SignNo2 = sign.Sign2();
    part.SignC = sign.SignColor();
    part.BackC = sign.BackColor();
  }

  const TGClass_Record& FRecord;
  const TGClass_FieldDefs& FFields;
  TValueSignSteps& FSteps;
  const std::uint8_t FLangDrv;
  const std::uint8_t FTextTRC;
  bool FAfterMainSeparator = false;
};

bool IsSignField(const TGClass_FieldDef& AField, std::uint8_t ALevel) {
  return AField.IsDicField() && AField.UseForSign(ALevel);
}

// The "ROCKNAME" field of the "PERCENT" field with the largest value above 0 (the lower
// number wins a tie); -1 when there is none or it has no dictionary.
std::int32_t RockNameField(const TGClass_Record& ARecord, const TGClass_FieldDefs& AFields) {
  int chosen = 0;
  double largest = 0;
  for (int i = 1; i <= kRockNameCount; ++i) {
    const double value = NumberOfField(ARecord, AFields, "PERCENT" + std::to_string(i));
    // NaN fails the comparison, so a missing or unreadable percentage is passed over. Percentages
    // of 20, 40 and 40 choose field 2.
    if (value > largest) {
      largest = value;
      chosen = i;
    }
  }
  if (chosen == 0) return -1;
  const std::int32_t index = AFields.FindFieldIndex("ROCKNAME" + std::to_string(chosen));
  // There is no second try: if the chosen number has no usable name field, the next largest
  // percentage is not looked at.
  return index >= 0 && AFields.FieldDef(index)->IsDicField() ? index : -1;
}

// The parts of one field's value by its dictionary (steps 2 to 6 of the field operation); with
// AKept the walk of a value met before is replayed.
void ValueSignParts(const TGClass_Record& LayerRecord, const TGClass_FieldDefs& AFields, std::string_view AValue,
                    const TGClass_Dictionary& ADictionary, std::string_view DictionaryDesc, bool AUseSEP,
                    std::int32_t ASEPDefWB, std::uint8_t AnLangDrv, std::uint8_t ATextTRC, TWBO_GAnteile& GAnteile,
                    TConsistencyRefs& Konsistenz, TStringKeyMap<TValueSignSteps>* AKept) {
  // SEP3 values go straight into the results, so they neither use nor fill the kept walks. A value
  // of blanks alone adds nothing.
  if (ADictionary.Description()->IsSEP3()) {
    const std::string content = TrimRight(AValue);
    if (!content.empty())
      SEP3GAnteile(ADictionary.Description()->Descriptor(), content, AnLangDrv, GAnteile, Konsistenz);
    return;
  }
  if (AKept != nullptr) {
    // The value alone is the key. That is enough because each field has its own store, with a
    // fixed dictionary and fixed SEP settings, and because the store is emptied when a language
    // changes.
    if (const auto found = AKept->find(AValue); found != AKept->end()) {
      found->second.ApplyTo(GAnteile, Konsistenz);
      return;
    }
  }
  TValueSignSteps steps;
  TFieldSignParts walk(LayerRecord, AFields, steps, AnLangDrv, ATextTRC);
  walk.Walk(ADictionary, AValue, DictionaryDesc, AUseSEP, ASEPDefWB);
  // Must come before the steps are moved into the store, as their content can't be relied on after
  // that.
  steps.ApplyTo(GAnteile, Konsistenz);
  if (AKept != nullptr && !steps.RowDependent && AKept->size() < kMaxKeptWalks)
    AKept->emplace(std::string(AValue), std::move(steps));
}

}  // namespace

// ---- The sign fields of a structure ----

void TValueSignSteps::ApplyTo(TWBO_GAnteile& GAnteile, TConsistencyRefs& Konsistenz) const {
  // The slots are chosen here and not during the walk, because they are shared by all fields of
  // the row: the same kept walk may find both free in one row and one taken in another.
  for (const TStep& step : Steps) {
    if (step.Consistency == nullptr) {
      GAnteile.AddAnteil(step.Part);
      continue;
    }
    // The first free slot takes the code's symbol while the second one is free.
    if (Konsistenz[1].DrawType != 0) continue;
    TConsistencyRef& ref = Konsistenz[0].DrawType == 0 ? Konsistenz[0] : Konsistenz[1];
    ref.DrawType = step.Consistency->Graphic()->GraphicType();
    ref.SymbolNr = step.Consistency->Graphic()->SymbolNumber();
    step.Consistency->Sign()->DrawSign(ref.FillSign);
    if (step.HasLegend) ref.LegendText = step.Legend;
  }
}

TLayerSignFields::TLayerSignFields(const TGClass_VarnikObject& AObject, const TGClass_TableStructure& LayerStructure,
                                   std::uint8_t WhatSignUse)
    : FObject(AObject), FStructure(LayerStructure), FWhatSignUse(WhatSignUse) {
  const std::int32_t tableType = LayerStructure.GetDescription()->Tab_Type();
  FRockNames = WhatSignUse == 1 && SameTextAscii(AObject.ObjectDescriptor(), "BMLLOCAT") &&
               (tableType == 2 || tableType == 19);
  // FLevels stays empty in this mode, so CalculateRecordSignParts has to return before it reads
  // FLevels[0].
  if (FRockNames) return;
  if (WhatSignUse != 0) {
    // A single level is stored at index 0 whatever its number: with WhatSignUse 3, FLevels[0]
    // holds the fields of level 3.
    FLevels.push_back(FieldsOf(WhatSignUse));
    return;
  }
  for (std::uint8_t level = 1; level <= kLastSignLevel; ++level) FLevels.push_back(FieldsOf(level));
}

std::vector<TLayerSignFields::TSignField> TLayerSignFields::FieldsOf(std::uint8_t ALevel) const {
  std::vector<TSignField> signFields;
  const TGClass_FieldDefs& fields = *FStructure.GetFieldDefs();
  for (std::int32_t i = 0; i < fields.FieldCount(); ++i) {
    const TGClass_FieldDef& field = *fields.FieldDef(i);
    if (IsSignField(field, ALevel))
      signFields.push_back({i, FieldDictionaryDesc(field), FStructure.IsSEPCompatible(i), FStructure.GetSEPDefWB(i)});
  }
  return signFields;
}

void TLayerSignFields::AddFields(const std::vector<TSignField>& AFields, const TGClass_Record& LayerRecord,
                                 std::uint8_t ATrcDrv, std::uint8_t ATextTRC, TWBO_GAnteile& GAnteile,
                                 TConsistencyRefs& Konsistenz) const {
  // The method is const, yet it fills the mutable dictionary and walk stores of the fields, so
  // calls on one object must not overlap between threads.
  for (const TSignField& field : AFields) {
    const std::string value = LayerRecord.GetValue(field.FieldNr);
    if (value.empty()) continue;
    // The lookup waits for the first row with a value, so columns that stay empty load no
    // dictionary. The separate flag also remembers a null result, which would otherwise be looked
    // up again for each row.
    if (!field.DictionaryLooked) {
      field.Dictionary = RegisteredDictionary(field.DictionaryDesc);
      field.DictionaryLooked = true;
    }
    if (field.Dictionary == nullptr) continue;
    ValueSignParts(LayerRecord, *FStructure.GetFieldDefs(), value, *field.Dictionary, field.DictionaryDesc,
                   field.UseSEP, field.SEPDefWB, ATrcDrv, ATextTRC, GAnteile, Konsistenz, &field.Walks);
  }
}

void TLayerSignFields::CalculateRecordSignParts(const TGClass_Record& LayerRecord, std::uint8_t ATrcDrv,
                                                std::uint8_t ATextTRC, TWBO_GAnteile& GAnteile,
                                                TConsistencyRefs& Konsistenz) const {
  // The kept walks hold the codes' texts of their languages.
  if (!FKeptAny || FKeptTrcDrv != ATrcDrv || FKeptTextTRC != ATextTRC) {
    // Only the walks are emptied; the dictionaries found so far do not depend on the language and
    // stay.
    for (const std::vector<TSignField>& level : FLevels)
      for (const TSignField& field : level) field.Walks.clear();
    FKeptAny = true;
    FKeptTrcDrv = ATrcDrv;
    FKeptTextTRC = ATextTRC;
  }
  if (FRockNames) {
    const TGClass_FieldDefs& fields = *FStructure.GetFieldDefs();
    const std::int32_t rockName = RockNameField(LayerRecord, fields);
    // This way keeps no walks, as the field can change from row to row with the largest
    // percentage.
    if (rockName >= 0)
      FObject.LAYERS_CalulateFieldSignParts(LayerRecord, FStructure, rockName, GAnteile, Konsistenz,
                                            FieldDictionaryDesc(*fields.FieldDef(rockName)), ATrcDrv, ATextTRC);
    return;
  }
  if (FWhatSignUse != 0) {
    AddFields(FLevels[0], LayerRecord, ATrcDrv, ATextTRC, GAnteile, Konsistenz);
    return;
  }
  AddFields(FLevels[0], LayerRecord, ATrcDrv, ATextTRC, GAnteile, Konsistenz);
  // Level 2 stands in only while there are no parts yet; level 3 is added in either case. A
  // consistency mark from level 1 does not count as a part, and parts the caller already had in
  // GAnteile do.
  if (GAnteile.Anteile.empty()) AddFields(FLevels[1], LayerRecord, ATrcDrv, ATextTRC, GAnteile, Konsistenz);
  AddFields(FLevels[2], LayerRecord, ATrcDrv, ATextTRC, GAnteile, Konsistenz);
}

// ---- The object's operations ----

void TGClass_VarnikObject::LAYERS_CalulateRecordSignParts(const TGClass_Record& LayerRecord,
                                                          const TGClass_TableStructure& LayerStructure,
                                                          std::uint8_t ATrcDrv, std::uint8_t ATextTRC,
                                                          std::uint8_t WhatSignUse, TWBO_GAnteile& GAnteile,
                                                          TConsistencyRefs& Konsistenz) const {
  // The field list and its walks live for this one call. To go through many rows, hold one
  // TLayerSignFields and call it for each row, or nothing is reused.
  TLayerSignFields(*this, LayerStructure, WhatSignUse)
      .CalculateRecordSignParts(LayerRecord, ATrcDrv, ATextTRC, GAnteile, Konsistenz);
}

void TGClass_VarnikObject::LAYERS_CalulateFieldSignParts(const TGClass_Record& LayerRecord,
                                                         const TGClass_TableStructure& LayerStructure,
                                                         std::int32_t FieldNr, TWBO_GAnteile& GAnteile,
                                                         TConsistencyRefs& Konsistenz, std::string_view DictionaryDesc,
                                                         std::uint8_t AnLangDrv, std::uint8_t ATextTRC) const {
  const std::string value = LayerRecord.GetValue(FieldNr);
  // An empty value, like an unregistered dictionary below, returns with GAnteile and Konsistenz
  // unchanged; neither is cleared here, as results add up over several fields.
  if (value.empty()) return;
  const TGClass_Dictionary* dictionary = RegisteredDictionary(DictionaryDesc);
  if (dictionary == nullptr) return;
  ValueSignParts(LayerRecord, *LayerStructure.GetFieldDefs(), value, *dictionary, DictionaryDesc,
                 LayerStructure.IsSEPCompatible(FieldNr), LayerStructure.GetSEPDefWB(FieldNr), AnLangDrv, ATextTRC,
                 GAnteile, Konsistenz, nullptr);
}

std::string TGClass_VarnikObject::LAYERS_GetSignLevelFieldNames(std::string_view TabDesc,
                                                                std::uint8_t WhatSignUse) const {
  const TGClass_TableStructure* structure = TABLES_FindDataStructure(TabDesc);
  if (structure == nullptr) return {};
  const TGClass_FieldDefs& fields = *structure->GetFieldDefs();
  std::string names;
  const auto addLevel = [&](std::uint8_t level) {
    // Starts behind the depth-to field, so that field and those before it are not named even if
    // they carry a sign level.
    for (std::int32_t i = structure->GetDepthToFldNr() + 1; i < fields.FieldCount(); ++i) {
      const TGClass_FieldDef& field = *fields.FieldDef(i);
      if (!IsSignField(field, level)) continue;
      // The separator goes before each name but the first, so the text has no trailing one and is
      // empty when no field fits.
      if (!names.empty()) names += '\r';
      names += field.Field_Long();
    }
  };
  if (WhatSignUse != 0) {
    addLevel(WhatSignUse);
  } else {
    // Lists all three levels, also level 2, which a row uses only when level 1 gave no parts. A
    // field used in two levels is named twice.
    for (std::uint8_t level = 1; level <= kLastSignLevel; ++level) addLevel(level);
  }
  return names;
}

}  // namespace varnik
