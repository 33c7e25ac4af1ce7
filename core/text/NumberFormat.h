// Number format texts ("1.2", "0.3cutdec", "2sig3", "0.1*100", "0.2DS,") of field definitions,
// report and log columns: their reader, and the formatter that applies one to a number stored
// as text. Output is in locale form unless a decimal character is named.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/text/NumberFormatOptions.h"

namespace varnik {

struct LocaleSettings;

// The options are cut out of a working copy of formatText one after another (so letters of an
// earlier option are gone before a later one is sought), without regard to case. Outputs
// whose option the format text lacks keep what the caller put in them; flags are added to.
void ParseNumberFormatSpec(std::string_view formatText, std::int32_t& intDigits,
                           std::int32_t& decimals, TFormatNumberOptions& flags, double& factor,
                           char32_t& decimalChar, std::uint8_t& sigDigits);
void ParseNumberFormatDecimals(std::string_view formatText, std::int32_t& decimals,
                               TFormatNumberOptions& flags, double& factor, char32_t& decimalChar,
                               std::uint8_t& sigDigits);
// Starts from IntDigits 0, Decimals 0, no flags and Factor 1 (field definitions).
void ParseNumberFormat(std::string_view formatText, std::int32_t& intDigits, std::int32_t& decimals,
                       TFormatNumberOptions& flags, double& factor);

// s unchanged when it is empty or holds a character outside "0123456789+-<>.,eE"; a text
// after "<" or ">" that is no number comes back without that prefix. decimalChar 0 keeps
// the locale decimal separator: that of settings when given (a run with a number format of its
// own), else the settings in force.
std::string FormatNumberText(std::string_view s, std::int32_t decimals, TFormatNumberOptions flags,
                             double reference, double factor, char32_t decimalChar,
                             std::uint8_t sigDigits, const LocaleSettings* settings = nullptr);
// Defaults: 2 decimals, no flags, factor 1, the locale separator, no significant digits.
std::string FormatNumberTextBySpec(std::string_view s, std::string_view formatText,
                                  double reference, const LocaleSettings* settings = nullptr);
std::string FormatNumberTextIfSpec(std::string_view s, std::string_view formatText,
                                  double reference, const LocaleSettings* settings = nullptr);
std::string FormatNumberTextDecimals(std::string_view s, std::int32_t decimals);
std::string FormatNumberTextWithFlags(std::string_view s, std::int32_t decimals,
                                      TFormatNumberOptions flags);

}  // namespace varnik
