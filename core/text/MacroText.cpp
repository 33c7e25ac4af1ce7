// Macro texts: the dollar-sign macros of layouts, reports and formulas, found, taken apart and
// filled. What each macro name means is up to the macro parser of the other subsystems.
#include "core/text/MacroText.h"

#include <algorithm>

#include "core/text/StringBuild.h"
#include "core/text/StringList.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/text/TextLists.h"
#include "core/text/Trim.h"
#include "core/text/Utf8.h"

namespace varnik {
namespace {

constexpr std::u32string_view kConditionTag = U"%COND";

bool StartsWithIgnoreAsciiCase(std::u32string_view text, std::u32string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (UpperCharAscii(text[i]) != UpperCharAscii(prefix[i])) return false;
  return true;
}

// "%COND[...]" at the start of body: the condition ("#" standing for "$"), body after it.
void TakeCondition(std::u32string& body, std::string& condition) {
  if (!StartsWithIgnoreAsciiCase(body, kConditionTag)) return;
  std::string content;
  const std::int32_t open = GetFirstBracketContent(U32ToUtf8(body), content, U'[', U']');
  if (open < 0) return;
  condition = ReplaceChar(content, U'#', U'$');
  // open counts from 1: the "]" stands at open + the content's length.
  const size_t after = static_cast<size_t>(open) + static_cast<size_t>(CharLength(content)) + 1;
  body.erase(0, std::min(after, body.size()));
}

// "[qualifier]" at the start and "[suffix]" at the end; names with ">DS:" keep their end.
void TakeQualifierAndSuffix(std::u32string& body, std::string& qualifier, std::string& suffix) {
  if (body.empty()) return;
  if (body.front() == U'[') {
    if (const size_t close = body.find(U']'); close != std::u32string::npos) {
      qualifier = U32ToUtf8(std::u32string_view(body).substr(1, close - 1));
      body.erase(0, close + 1);
    }
  }
  if (body.empty() || body.back() != U']' || body.find(U">DS:") != std::u32string::npos) return;
  if (const size_t open = body.rfind(U'['); open != std::u32string::npos) {
    suffix = U32ToUtf8(std::u32string_view(body).substr(open + 1, body.size() - open - 2));
    body.erase(open);
  }
}

// The value of the first line whose name equals name under the locale case rule, whatever
// the list's own case setting.
std::string ValueIgnoringCase(const TStringList& values, std::string_view name) {
  for (int i = 0; i < values.Count(); ++i)
    if (SameTextLocale(values.Names(i), name)) return values.ValueFromIndex(i);
  return {};
}

}  // namespace

bool IsDollarMacro(std::string_view s) {
  return s.size() >= 2 && s.front() == '$' && s.back() == '$' &&
         std::count(s.begin(), s.end(), '$') == 2;
}

bool ParseMacroToken(std::string_view macro, std::string& name, std::string& qualifier,
                     std::string& suffix, std::string& format, std::string& condition,
                     bool& isPercent) {
  name.clear();
  qualifier.clear();
  suffix.clear();
  format.clear();
  condition.clear();
  isPercent = false;
  const std::u32string text = Utf8ToU32(macro);
  if (text.size() <= 2) return false;
  std::u32string body = text.substr(1, text.size() - 2);
  TakeCondition(body, condition);
  TakeQualifierAndSuffix(body, qualifier, suffix);
  std::string rest = U32ToUtf8(body);
  SplitMacroFormat(format, rest);
  rest = Trim(rest);
  if (!rest.empty() && rest.front() == '%') {
    isPercent = true;
    rest.erase(0, 1);
  }
  name = std::move(rest);
  return !name.empty();
}

void SplitMacroFormat(std::string& format, std::string& name) {
  format.clear();
  // The markers are ASCII, so byte positions are safe here; index 1 and later is after the
  // first character whatever its length.
  if (const size_t at = name.find('@'); at != std::string::npos) {
    format = name.substr(at + 1);
    name = TrimRight(std::string_view(name).substr(0, at));
    return;
  }
  if (const size_t tag = name.find("<#"); tag != std::string::npos) {
    format = ExtractBetweenTags(name, "<#", ">", false, true);
    name = TrimRight(std::string_view(name).substr(0, tag));
    return;
  }
  for (size_t i = name.size(); i-- > 1;) {
    if (IsFormatTilde(name, i)) {
      format = name.substr(i + 1);
      name.erase(i);
      return;
    }
  }
}

bool IsFormatTilde(std::string_view text, size_t at) {
  if (at == 0 || at >= text.size() || text[at] != '~') return false;
  if (text[at - 1] == '(') return false;
  // The first and last row ("-~", "+~") are offsets too; cutting them leaves a variable
  // without its offset.
  return !(at >= 2 && (text[at - 1] == '-' || text[at - 1] == '+') && text[at - 2] == '(');
}

void ExtractMacros(std::string_view text, TStringList& macros, TStringList* tables, bool parseParts,
                   bool withDollars, bool keepQualified) {
  macros.Clear();
  std::string work(text);
  for (;;) {
    const size_t first = work.find('$');
    if (first == std::string::npos) break;
    const size_t second = work.find('$', first + 1);
    if (second == std::string::npos) break;
    const std::string macro = work.substr(first, second - first + 1);
    work.erase(first, second - first + 1);

    std::string name;
    bool isPercent = false;
    if (parseParts) {
      std::string qualifier, suffix, format, condition;
      ParseMacroToken(macro, name, qualifier, suffix, format, condition, isPercent);
    } else {
      name = macro.substr(1, macro.size() - 2);
    }
    if (name.empty()) continue;

    std::string entry;
    const size_t dot = name.find('.');
    if (isPercent) {
      entry = "%" + name;
    } else if (keepQualified || dot == std::string::npos ||
               name.find("%LCVALUE") != std::string::npos) {
      entry = name;
    } else {
      entry = name.substr(dot + 1);
      // A table may carry an argument: "T(1).F" names table "T".
      if (tables) tables->Add(name.substr(0, std::min(dot, name.find('('))));
    }
    macros.Add(withDollars ? "$" + entry + "$" : entry);
  }
}

void ExtractDollarMacros(std::string_view text, TStringList& macros) {
  ExtractMacros(text, macros, nullptr, false, true, false);
}

void AddMacroNames(std::string_view text, TStringList& list, bool parseParts) {
  TStringList names;
  ExtractMacros(text, names, nullptr, parseParts, false, false);
  list.AddStrings(names);
}

void CollectMacroNamesUpper(std::string_view text, TStringList& list) {
  TStringList names;
  ExtractMacros(UpperCaseAscii(text), names, nullptr, true, false, false);
  AddUniqueColonToDot(names, list);
}

void CollectMacroTablePrefixes(std::string_view text, TStringList& list) {
  TStringList names;
  ExtractMacros(text, names, nullptr, true, false, false);
  for (const std::string& name : names) {
    const std::u32string chars = Utf8ToU32(name);
    if (chars.find(U':') != 3) continue;
    std::string prefix = U32ToUtf8(std::u32string_view(chars).substr(0, 3));
    if (list.IndexOf(prefix) < 0) list.Add(std::move(prefix));
  }
}

std::string FillMacrosFromList(std::string_view text, const TStringList& values) {
  std::string result(text);
  TStringList macros;
  ExtractDollarMacros(text, macros);
  for (const std::string& macro : macros) {
    std::string name, qualifier, suffix, format, condition;
    bool isPercent = false;
    if (!ParseMacroToken(macro, name, qualifier, suffix, format, condition, isPercent)) continue;
    const std::string value = ValueIgnoringCase(values, isPercent ? "%" + name : name);
    if (!value.empty()) result = ReplaceAllIgnoreCase(result, macro, value);
  }
  std::erase(result, '\n');
  return result;
}

}  // namespace varnik
