// Results carried between the object model and the checks built on it: the validation info of
// a check, the restriction of a dictionary query, and the spell marks of an edit text.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/util/Geometry.h"

namespace varnik {

class TG_Varnik;

class TDictionaryQueryRestriction {
 public:
  void Clear();
  // Copies everything but InputCategoryWarning, which stays the target's own.
  void Assign(const TDictionaryQueryRestriction& Source);

  std::string ClassNodes;
  std::string CodeStartsWith;
  std::string InputCategory;
  std::string InputCategoryName;
  bool InputCategoryWarning = false;
  bool EmptyClass = false;
};

enum TTG_ValidLayerType : std::uint8_t { rt_standard, rt_sep3, rt_ka4 };

// Whether an object is shown in a tree view. The views layer registers it at start-up; until
// then no object counts as shown.
using TTreeViewShownCheck = std::function<bool(const TG_Varnik&)>;
void SetTreeViewShownCheck(TTreeViewShownCheck check);

class TTG_ValidInfo {
 public:
  // Every field back to its cleared value, except IsWarning.
  void Clear();
  std::string ValidMessageByErrorNumber() const;
  // InvalidClass or its nearest ancestor that a tree view shows; null when none is.
  TG_Varnik* FindVisibleInvalidClass() const;

  std::int32_t InFieldIndex = -1;
  std::string InFieldLongName;
  std::int32_t InFieldMaxLen = 0;
  std::string InFieldDictionary;
  TDictionaryQueryRestriction InFieldDictionaryRestriction;  // owned; cleared, never replaced
  bool InFieldLayerSEP1 = false;
  std::int32_t InFieldLayerSEP1Dict = 2;
  TTG_ValidLayerType InLayerValidType = rt_standard;
  bool InLayerSubLayer = false;
  double InLayerTop = 0;
  double InLayerBottom = 0;
  std::string InLayerFieldData;
  std::int32_t MaskPageIdx = 0;
  std::int32_t MaskEntryIdx = 0;
  bool CheckReadOnlyFields = false;
  bool WithShowMessage = true;
  bool IsWarning = false;
  bool ShowF1Text = false;
  bool IsValid = true;
  bool InvalidEmpty = false;
  TG_Varnik* InvalidClass = nullptr;  // not owned
  std::string ErrorMessage;
  std::int32_t ErrorStart = 0;
  std::int32_t ErrorLength = 0;
  std::int32_t ErrorNumber = 0;
  std::int32_t ErrorNumber2 = 0;
  char32_t ErrorChar = 0;
  std::int32_t ErrorNode = 0;
  const void* ErrorRelNode = nullptr;  // an object of the views; not owned
  std::string ErrorExtInfo;
};

enum TSpellErrorType : std::uint8_t { mispct_Error, mispct_InputCategoryWarning };

class TSpellElement {
 public:
  TSpellElement(std::int32_t AErrorPosition, TSpellErrorType AErrorType, std::string AErrorString)
      : ErrorPosition(AErrorPosition), ErrorType(AErrorType), ErrorString(std::move(AErrorString)) {}

  std::int32_t ErrorPosition;  // characters of the edit text in front of the word
  TSpellErrorType ErrorType;
  std::string ErrorString;
};

// What the spell marks need of a device context; the drawing layer implements it.
class TSpellCanvas {
 public:
  virtual ~TSpellCanvas() = default;
  // Width of the text in the current font, in device units.
  virtual std::int32_t TextWidth(std::string_view text) = 0;
  // A solid line; colour as a Windows colour value (red in the lowest byte).
  virtual void DrawLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                        std::uint32_t colour, std::int32_t width) = 0;
};

inline constexpr std::uint32_t kSpellErrorColour = 0x0000FF;            // RGB 255, 0, 0
inline constexpr std::uint32_t kSpellInputCategoryColour = 0xC6AC4B;    // RGB 75, 172, 198

class TVarnikEditSpellChecker {
 public:
  // Underlines each word along the top of the bounds; words starting at or beyond the right
  // edge are left out, the others are cut at it.
  void DrawSpellElements(TSpellCanvas& DC, const TRect32& TextUnderlineBounds) const;

  std::string Content;
  std::int32_t CursorPos = 0;
  std::vector<TSpellElement> SpellElements;
};

}  // namespace varnik
