// Selector macros in texts ("$%SELECTORCONTENT:Name@R$"): the selectors that the frames' elements
// offer for quick settings, and their replacement by the selector's parameter or expression.
// Selectors (class 339) and dictionaries lie beside the drawing branch: what the expansion reads
// of them comes through a slot that the server fills.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/TranslateOptions.h"

namespace varnik {

class TG_Varnik;
class TGClass_Selector;

// A selector offered for quick settings under its name; the element that offers it owns it.
struct TQVSelectorEntry {
  std::string Name;
  TG_Varnik* Selector = nullptr;
  // The same selector as the table model's class, which graphics never looks inside: the
  // elements offering it hand it on for the selector texts. Null for an offer a test makes.
  const TGClass_Selector* ModelSelector = nullptr;
};
using TQVSelectorList = std::vector<TQVSelectorEntry>;

// The offer under AName (letter case ignored by the locale rule), or none.
const TQVSelectorEntry* FindQVSelectorEntry(const TQVSelectorList& ASelectors, std::string_view AName);
// The selector of that offer, or none.
TG_Varnik* FindQVSelector(const TQVSelectorList& ASelectors, std::string_view AName);

// Neutral: no selector has a parameter or a dictionary, so each shows its expression macro.
class IGraphicSelectorTexts {
 public:
  virtual ~IGraphicSelectorTexts() = default;
  virtual bool HasParam(const TQVSelectorEntry& /*ASelector*/) const { return false; }
  // `GetParamFrameText`: the parameter as users see it.
  virtual std::string ParamFrameText(const TQVSelectorEntry& /*ASelector*/) const { return {}; }
  virtual bool HasDictionary(const TQVSelectorEntry& /*ASelector*/) const { return false; }
  // `TRANSLATE_Content` of the dictionary registration with language 0 and to_AppendBlanks.
  virtual std::string TranslateContent(std::string_view AContent, std::string_view /*ADictionary*/,
                                       TWB_WhatText /*AType*/) const {
    return std::string(AContent);
  }
};

// The text a macro is replaced by: the selector's parameter, translated by its dictionary unless
// AOption is "C" ("R": the DIN form, else the plain text); without a parameter its expression.
std::string SelectorContentText(const TQVSelectorEntry& ASelector, std::string_view AOption);

// Every macro of Source replaced in turn, the search going on behind each replacement (a
// replacement may hold the macro again); it ends at a macro without its closing "$" or naming no
// offered selector. With IsRTF the macros are sought in the RTF's text and the RTF comes back.
std::string ExpandSelectorMacros(std::string_view Source, bool IsRTF, const TQVSelectorList& Selectors,
                                 bool& Changed);

}  // namespace varnik
