// A field's stored value formatted for output (the location object's text macros): codes
// translated through the dictionaries, numbers and dates by the format string.
#include <cmath>

#include "core/text/ConvertError.h"
#include "core/text/DateFormats.h"
#include "core/text/DateText.h"
#include "core/text/LocaleSettings.h"
#include "core/text/NumberFormat.h"
#include "core/text/NumberText.h"
#include "core/text/StringBuild.h"
#include "core/text/TextCase.h"
#include "core/text/Utf8.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/TableCatalogues.h"
#include "model/tables/TableStructure.h"

namespace varnik {

namespace {

// Turns one field's stored text into output text, choosing the path by the field's type letter.
// FormatFieldData looks the field up, packs the call's arguments into a context and hands coded
// text to FormatCodedText and numbers to FormatNumber, which passes values below the detection
// limit on to FormatDetectionLimit. Dates and time stamps are converted in FormatFieldData itself.
// The context holds references and a view into the caller's arguments, so it must not outlive the
// call.
struct TFieldFormatContext {
  const TGClass_TableStructure& Structure;
  const TGClass_FieldDef& Def;
  std::int32_t Index;
  std::string_view Format;
  std::uint8_t Language;
  double Elevation;
  TSVO_TransOpts Options;
  const LocaleSettings* Settings;  // null: the settings in force
};

// The first letter of the format picks the output, in either case: C keeps the codes, K gives
// Klartext with the caller's options plus two more, R gives DIN, and anything else, an empty
// format included, gives Klartext with to_AppendBlanks alone.
std::string FormatCodedText(const TFieldFormatContext& c, std::string text) {
  const char first = c.Format.empty() ? '\0' : c.Format.front();
  const auto translate = [&c, &text](TWB_WhatText type, TSVO_TransOpts options) {
    return DictionaryCatalogue().TranslateContent(text, c.Def.Field_Dic(), c.Language, type, options,
                                                  c.Structure.IsSEPCompatible(c.Index), c.Structure.GetSEPDefWB(c.Index));
  };
  if (first == 'C' || first == 'c') {
    // Blanks go in while the separators are still there; the removal at the end may take out the
    // very characters they follow.
    text = InsertBlankAfterSeparators(text);
  } else if (first == 'K' || first == 'k') {
    TSVO_TransOpts options = c.Options;
    options.Include(to_AppendBlanks);
    options.Include(to_OnlyKlarTexte);
    text = translate(Klartext, options);
  } else if (first == 'R' || first == 'r') {
    text = translate(DIN, TSVO_TransOpts{to_AppendBlanks});
  } else {
    text = translate(Klartext, TSVO_TransOpts{to_AppendBlanks});
  }
  // Only the separators the format string itself names go: "T" keeps a SEP3 text's brackets.
  return RemoveListedSeparators(text, Utf8ToU32(c.Format));
}

// A value below the detection limit ("-0.5" or "<0.5") times the factor between the format's
// parentheses; unchanged when either does not read as a number.
std::string FormatDetectionLimit(std::string_view text, std::string_view format, std::int32_t decimals,
                                 const LocaleSettings* settings) {
  const std::size_t open = format.find('(');
  const std::size_t close = format.find(')', open == std::string_view::npos ? 0 : open);
  if (open == std::string_view::npos || close == std::string_view::npos) return std::string(text);
  double value = 0;
  double factor = 0;
  // The first character is the '-' or '<' mark and is skipped. The text must not be empty, as
  // substr(1) would throw; FormatNumber checks that before calling. "<0.5" with format "8.2(2)"
  // and 2 decimals multiplies 0.5 by 2 and gives "1.00".
  if (!TryTextToFloat(text.substr(1), value) || !TryTextToFloat(format.substr(open + 1, close - open - 1), factor))
    return std::string(text);
  if (settings == nullptr) return FloatToStrFixedLocal(value * factor, decimals);
  return ReplaceChar(FloatToStrFixedPoint(value * factor, decimals), U'.', settings->DecimalSeparator);
}

std::string FormatNumber(const TFieldFormatContext& c, std::string text) {
  const std::int32_t decimals = c.Def.GetDatabaseUnitDisplayDecimals();
  if (c.Format.empty()) return FormatNumberText(text, decimals, TFormatNumberOptions{}, 0, 1, 0, 0, c.Settings);
  if (c.Def.EditExponent()) {
    double number = 0;
    if (TryTextToFloat(text, number)) text = FloatToStrExponentPoint(number);
  }
  // This test comes before the detection limit, so under a "B(" format a value such as "-0.5" is
  // passed on with its sign.
  if (SameTextAscii(c.Format.substr(0, 2), "B("))
    return FormatNumberTextIfSpec(text, c.Format, c.Elevation, c.Settings);
  // A leading '-' has two meanings: where the field allows negative values, "-0.5" is an ordinary
  // number and takes the normal path below.
  const bool belowLimit = !text.empty() && (text.front() == '-' || text.front() == '<');
  if (belowLimit && !c.Def.MesParamNegativeAllowed()) return FormatDetectionLimit(text, c.Format, decimals, c.Settings);
  std::int32_t intDigits = 0;
  std::int32_t formatDecimals = decimals;
  TFormatNumberOptions flags;
  double factor = 1;
  char32_t decimalChar = 0;
  std::uint8_t significant = 0;
  ParseNumberFormatSpec(c.Format, intDigits, formatDecimals, flags, factor, decimalChar, significant);
  return FormatNumberText(text, formatDecimals, flags, c.Elevation, factor, decimalChar, significant, c.Settings);
}

std::string DateNumberText(double dateTime) { return FloatToStrPoint(dateTime); }

}  // namespace

std::string TGClass_TableStructure::FormatFieldData(std::string_view AFieldName, std::string_view AFieldData,
                                                    std::string_view AFormatString, std::uint8_t ATRCDrv,
                                                    double AAbsDatum, TSVO_TransOpts ATransOpts,
                                                    const LocaleSettings* ASettings) const {
  std::string result(AFieldData);
  const TGClass_FieldDefs* fields = GetFieldDefs();
  std::int32_t index = -1;
  const TGClass_FieldDef* def = fields != nullptr ? fields->FindFieldDef(AFieldName, index) : nullptr;
  // Empty data and unknown fields leave before any quoting, so with to_StringInApostroph an empty
  // value stays empty and does not become a pair of apostrophes.
  if (result.empty() || def == nullptr) return result;
  const TFieldFormatContext context{*this, *def, index, AFormatString, ATRCDrv, AAbsDatum, ATransOpts, ASettings};
  const bool reformat = !ATransOpts.Contains(to_WithOutReformat);
  switch (def->Field_TypeC()) {
    case U'C':
    case U'M':
      // The dictionary takes precedence over number formatting, and to_WithOutReformat holds back
      // the number branch only: codes are translated either way.
      if (!def->Field_Dic().empty())
        result = FormatCodedText(context, result);
      else if (reformat && !AFormatString.empty())
        result = FormatNumberTextIfSpec(result, AFormatString, AAbsDatum, ASettings);
      // An inner apostrophe is doubled: a single one would end the literal of the condition.
      if (ATransOpts.Contains(to_StringInApostroph)) result = "'" + ReplaceAll(result, "'", "''") + "'";
      return result;
    case U'D':
      // to_WithOutReformat wins over to_DateToFloat: with both set, the stored date text comes
      // back unchanged.
      if (!reformat) return result;
      if (ATransOpts.Contains(to_DateToFloat)) return DateNumberText(DottedTextToDate(result));
      return FormatDateTextBySpec(result, AFormatString);
    case U'N': return reformat ? FormatNumber(context, result) : result;
    case U'S':
      if (!reformat) return result;
      try {
        if (ATransOpts.Contains(to_DateToFloat)) return DateNumberText(DottedTextToDateTime(result));
        return AFormatString.empty() ? result : FormatDottedDateTime(result, AFormatString);
      } catch (const EConvertError&) {
        return result;  // a damaged stamp is shown as stored
      }
    default: return result;
  }
}

}  // namespace varnik
