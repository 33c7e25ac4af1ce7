// Validation info, dictionary query restriction and spell marks.
#include "core/model/ValidInfo.h"

#include <algorithm>
#include <limits>

#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/RegisteredSlot.h"
#include "core/model/Varnik.h"
#include "core/text/Utf8.h"

namespace varnik {

namespace {

// The server shows no tree views: only a test fills it.
VARNIK_VALUE_SLOT(TreeViewShownCheck, TTreeViewShownCheck, "SetTreeViewShownCheck", kTestSeam);

}  // namespace

void TDictionaryQueryRestriction::Clear() { *this = TDictionaryQueryRestriction(); }

void TDictionaryQueryRestriction::Assign(const TDictionaryQueryRestriction& Source) {
  ClassNodes = Source.ClassNodes;
  CodeStartsWith = Source.CodeStartsWith;
  InputCategory = Source.InputCategory;
  InputCategoryName = Source.InputCategoryName;
  EmptyClass = Source.EmptyClass;
}

void SetTreeViewShownCheck(TTreeViewShownCheck check) { TreeViewShownCheck().Replace(std::move(check)); }

void TTG_ValidInfo::Clear() {
  // The member initialisers are the cleared values; the restriction member is assigned in
  // place, so references to it stay valid.
  const bool keepWarning = IsWarning;
  *this = TTG_ValidInfo();
  IsWarning = keepWarning;
}

std::string TTG_ValidInfo::ValidMessageByErrorNumber() const {
  switch (ErrorNumber) {
    case kMsgDividerOnlyOnce:
      return GetResourceTextFmt(kMsgDividerOnlyOnce, {CharToUtf8(ErrorChar)});
    case kMsgFieldTooLong:
      return GetResourceTextFmt(kMsgFieldTooLong, {InFieldMaxLen});
    default:
      // Message IDs are 16-bit: a number outside that range names no message.
      if (ErrorNumber < 0 || ErrorNumber > std::numeric_limits<std::uint16_t>::max()) return {};
      return GetResourceText(static_cast<std::uint16_t>(ErrorNumber));
  }
}

TG_Varnik* TTG_ValidInfo::FindVisibleInvalidClass() const {
  const TTreeViewShownCheck& isShown = TreeViewShownCheck().Get();
  if (!isShown) return nullptr;
  for (TG_Varnik* object = InvalidClass; object != nullptr; object = object->ParentVarnik)
    if (isShown(*object)) return object;
  return nullptr;
}

void TVarnikEditSpellChecker::DrawSpellElements(TSpellCanvas& DC,
                                                const TRect32& TextUnderlineBounds) const {
  const std::int32_t y = TextUnderlineBounds.top + 1;
  for (const TSpellElement& element : SpellElements) {
    // A negative position counts as none: CharSubstr would read -1 as "to the end".
    const std::string before = CharSubstr(Content, 0, std::max(element.ErrorPosition, 0));
    const std::int32_t x1 = TextUnderlineBounds.left + DC.TextWidth(before);
    if (x1 >= TextUnderlineBounds.right) continue;
    const std::int32_t x2 =
        std::min(x1 + DC.TextWidth(element.ErrorString), TextUnderlineBounds.right);
    const std::uint32_t colour = element.ErrorType == mispct_InputCategoryWarning
                                     ? kSpellInputCategoryColour
                                     : kSpellErrorColour;
    DC.DrawLine(x1, y, x2, y, colour, 1);
  }
}

}  // namespace varnik
