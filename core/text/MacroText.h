// The syntax layer of the macros embedded between dollar signs in layout, report, legend and
// formula texts ("$PRJ_ID$", "$%SYSDATE$", "$LOC:DEPTH<#0.2>$"): finding them, taking one
// apart, collecting names and table prefixes, and filling them from a Name=Value list.
#pragma once

#include <string>
#include <string_view>

namespace varnik {

class TStringList;

// Exactly two "$", one at the start and one at the end.
bool IsDollarMacro(std::string_view s);
// A macro body is [%COND[condition]] [[qualifier]] [%]name [format] [[suffix]]; inside the
// condition "#" stands for "$". All outputs are emptied first; true when the name is not
// empty.
bool ParseMacroToken(std::string_view macro, std::string& name, std::string& qualifier,
                     std::string& suffix, std::string& format, std::string& condition,
                     bool& isPercent);
// Takes the format off name: after "@", a "<#...>" tag, or after the last "~" that starts a
// format (see IsFormatTilde).
void SplitMacroFormat(std::string& format, std::string& name);
// Whether the "~" at text[at] starts a format: it is not the first character and is no row
// offset of a variable like "DEPTH(~)", "DEPTH(+~)" or "DEPTH(-~)".
bool IsFormatTilde(std::string_view text, size_t at);
// Every macro of text in order of appearance into macros (cleared first). Table-qualified
// names ("T.F") give "F" unless keepQualified, the table "T" going to tables when given;
// percent names keep their "%". An unmatched "$" ends the scan.
void ExtractMacros(std::string_view text, TStringList& macros, TStringList* tables, bool parseParts,
                   bool withDollars, bool keepQualified);
void ExtractDollarMacros(std::string_view text, TStringList& macros);
void AddMacroNames(std::string_view text, TStringList& list, bool parseParts);
// Names of the ASCII-upper-cased text with ":" made ".", each added once.
void CollectMacroNamesUpper(std::string_view text, TStringList& list);
// The three-character prefixes of names like "LOC:DEPTH", each added once.
void CollectMacroTablePrefixes(std::string_view text, TStringList& list);
// Each macro with a non-empty value in values (name looked up without regard to case)
// replaced by it; then every line feed removed.
std::string FillMacrosFromList(std::string_view text, const TStringList& values);

}  // namespace varnik
