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

// A selector offered for quick settings under its name; the element that offers it owns it.
struct TQVSelectorEntry {
  std::string Name;
  TG_Varnik* Selector = nullptr;
};
using TQVSelectorList = std::vector<TQVSelectorEntry>;

// The selector offered under AName (letter case ignored by the locale rule), or none.
TG_Varnik* FindQVSelector(const TQVSelectorList& ASelectors, std::string_view AName);

// Neutral: no selector has a parameter or a dictionary, so each shows its expression macro.
class IGraphicSelectorTexts {
 public:
  virtual ~IGraphicSelectorTexts() = default;
  virtual bool HasParam(const TG_Varnik& /*ASelector*/) const { return false; }
  // `GetParamFrameText`: the parameter as users see it.
  virtual std::string ParamFrameText(const TG_Varnik& /*ASelector*/) const { return {}; }
  virtual bool HasDictionary(const TG_Varnik& /*ASelector*/) const { return false; }
  // `TRANSLATE_Content` of the dictionary registration with language 0 and to_AppendBlanks.
  virtual std::string TranslateContent(std::string_view AContent, std::string_view /*ADictionary*/,
                                       TWB_WhatText /*AType*/) const {
    return std::string(AContent);
  }
};

// The text a macro is replaced by: the selector's parameter, translated by its dictionary unless
// AOption is "C" ("R": the DIN form, else the plain text); without a parameter its expression.
std::string SelectorContentText(const TG_Varnik& ASelector, std::string_view AOption);

// Every macro of Source replaced in turn, the search going on behind each replacement (a
// replacement may hold the macro again); it ends at a macro without its closing "$" or naming no
// offered selector. With IsRTF the macros are sought in the RTF's text and the RTF comes back.
std::string ExpandSelectorMacros(std::string_view Source, bool IsRTF, const TQVSelectorList& Selectors,
                                 bool& Changed);

}  // namespace varnik
