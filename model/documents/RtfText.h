// The RTF text holder: our own reader and writer of RTF that finds, reads and replaces text while
// every byte it does not touch (tables, pictures, control words it does not interpret) stays as loaded.
// Also the new-document templates (class IDs 741 and 1004) of the document store.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/Varnik.h"
#include "core/util/Geometry.h"

namespace varnik {

class TCollectionOptions;

// The search options of FindText and ReplaceText.
struct TRtfSearchOptions {
  bool WholeWord = false;
  bool MatchCase = false;
};

// Replacements ReplaceAll makes at most when a replacement can form new hits with its neighbours.
constexpr std::int32_t kMaxRtfReplacements = 65536;
// Groups nested deeper are read as hidden text: a damaged or hostile RTF must not recurse without bound.
constexpr std::int32_t kMaxRtfGroupDepth = 256;

class TVarnikRTF {
 public:
  TVarnikRTF();
  ~TVarnikRTF();
  TVarnikRTF(const TVarnikRTF&) = delete;
  TVarnikRTF& operator=(const TVarnikRTF&) = delete;

  // The loaded RTF with only the replaced text changed. A text that is not RTF is taken as plain text.
  std::string RTFString() const { return FSource; }
  void SetRTFString(std::string_view AValue);

  // Paragraph ends as CR LF.
  std::string PlainText() const;
  // The whole text replaced, taking the formatting of its first character.
  void SetPlainText(std::string_view AValue);

  // Positions count characters; a paragraph end is one CR. -1 when there is no hit.
  std::int32_t FindText(std::string_view ASearchStr, std::int32_t AStartPos, std::int32_t ALength,
                        TRtfSearchOptions AOptions = {}) const;
  std::int32_t FindText(std::string_view ASearchStr, std::int32_t AStartPos, TRtfSearchOptions AOptions = {}) const;
  std::int32_t ReplaceText(std::string_view ASearchStr, std::string_view AReplaceStr, std::int32_t AStartPos,
                           std::int32_t ALength, TRtfSearchOptions AOptions = {});
  // Ignores case. Returns the number of replacements.
  std::int32_t ReplaceAll(std::string_view ASearchStr, std::string_view AReplaceStr);
  std::string GetTextRange(std::int32_t AStartPos, std::int32_t AEndPos) const;
  // Characters of the text, a paragraph end counted once.
  std::int32_t TextLength() const { return static_cast<std::int32_t>(FChars.size()); }
  // Where the caret stands after the last replacement.
  std::int32_t CaretPos() const { return FCaret; }

  // Replaces the characters [AStart, AStart + ACount) by AText (CR LF, CR or LF: a paragraph break),
  // which takes the formatting of the first replaced character.
  void ReplaceRange(std::int32_t AStart, std::int32_t ACount, std::string_view AText);

  // Measures (and with ARenderTarget draws) ARTFString at the width AExtRect.right, in tenths of a
  // millimetre; AExtRect.bottom becomes the height the text needs. ADevice and ARenderTarget belong
  // to the registered renderer.
  void PerformRender(void* ADevice, std::string_view ARTFString, bool ARenderTransparent, void* ARenderTarget,
                     bool AToScreen, TRect32& AExtRect);

  // One character of the text as read: where its bytes stand in the source.
  struct TTextChar {
    char32_t Char = 0;
    std::uint32_t Begin = 0;
    std::uint32_t End = 0;
    std::uint16_t UnicodeSkip = 1;  // the \uc value in force, for text written here
    // It ended what a \uN before it left pending: a fallback count or a high surrogate.
    bool EndsPendingUnicode = false;
  };

 private:
  void Parse();
  std::u32string Text() const;

  std::string FSource;
  std::vector<TTextChar> FChars;
  std::uint32_t FEmptyInsertAt = 0;  // where text goes when there is none
  std::uint16_t FEmptyUnicodeSkip = 1;  // the \uc value in force there
  std::int32_t FCaret = 0;
};

// Lays out and draws RTF texts with the fonts of the display list; the issue that builds the display
// list registers it. Rectangles are in twips.
class IRtfRenderer {
 public:
  virtual ~IRtfRenderer() = default;
  // The layout rectangle the text fills at the width of ALayout (its bottom the height it needs).
  virtual TRect32 Measure(const TVarnikRTF& AText, void* ADevice, const TRect32& ALayout) = 0;
  virtual void PixelsPerInch(void* ADevice, std::int32_t& AHorizontal, std::int32_t& AVertical) = 0;
  // Draws into ARenderTarget, sized AWidth x AHeight device units, with ADevice as reference.
  virtual void Draw(const TVarnikRTF& AText, void* ADevice, void* ARenderTarget, const TRect32& APage,
                    std::int32_t AWidth, std::int32_t AHeight, bool ATransparent) = 0;
};
// Not owned; null removes it.
void RegisterRtfRenderer(IRtfRenderer* ARenderer);

// The plain text of an RTF text; with ARemoveLineFeeds paragraphs end in CR only.
std::string RTFToPlainText(std::string_view AValue, bool ARemoveLineFeeds);
// AValue with its whole text replaced by AText in the formatting of its start.
std::string RTFSetPlainText(std::string_view AValue, std::string_view AText);

// Class 741: the kinds of new documents the document store offers.
class TGClass_ADC_NewDocument : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;
  std::int32_t GetImageIndex() const override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
  // Message 1661 "Create document".
  std::string ListViewUI_SelectNewClass() const override;
  // Appends a new map (684), graphic (135) and RTF document (1004), in that order.
  std::string ListViewUI_SelectNewClass(std::vector<std::unique_ptr<TG_Varnik>>& ANewClasses) const;
};

// Class 1004: a new RTF document with its initial content.
class TGClass_ADC_NewRTFTemplate : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void AfterInitProperties() override;
  std::string GetUserClassName() const override;
  std::int32_t GetImageIndex() const override;
  std::string GetDocumentType() const override { return "RTF"; }

  TVarnikStream* RTFTemplateData() const;
  void SetRTFTemplateData(std::unique_ptr<TVarnikStream> AValue);
  void PrepareRTFTemplateData();
};

// The default content of a new RTF document: an empty paragraph in Verdana 10 pt.
inline constexpr std::string_view kNewRtfDocumentText =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f0\\fswiss\\fcharset0 "
    "Verdana;}}\\viewkind4\\uc1\\pard\\f0\\fs20\\par}";

void ProvideRtfDocumentClasses();

}  // namespace varnik
