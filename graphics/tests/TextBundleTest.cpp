// The text bundle: per-language texts with their fallbacks and migration, RTF plain texts,
// edited texts, translation options, frame lines, paste rules, legacy Cyrillic texts and the
// class streams.
#include "core/model/Clipboard.h"
#include "graphics/styles/TextBundle.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/app/LocalizeStrings.h"
#include "core/tests/support/TestSupport.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/StyleClasses.h"
#include "graphics/tests/StyleTestSupport.h"

namespace varnik {
namespace {

// Runs each test with the English message table. The guard is declared before FParams, so the
// table is in place when the text parameters are created and take their default text, and it is
// released after them.
class TextBundleTest : public ::testing::Test {
 protected:
  TextBundleTest() { RegisterCoreClassesOnce(&ProvideStyleClasses); }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  std::unique_ptr<TGClass_TextParams> FParams = TG_Varnik::CreateRoot<TGClass_TextParams>();
};

TEST_F(TextBundleTest, NewTextHasOneEntryOfTheUILanguage) {
  EXPECT_EQ(FParams->GetPVString(TGClass_TextParams::TextIdent), "Text");
  // The count is asserted first: the default text must be stored as a real entry of the UI
  // language and not merely be returned by a fallback.
  ASSERT_EQ(FParams->TextLocalizeStrings()->Count(), 1);
  EXPECT_EQ(FParams->TextLocalizeStrings()->GetString(gstr_english), "Text");
  EXPECT_EQ(FParams->WordBreakBy(), 500);
  EXPECT_EQ(FParams->GetUserClassName(), "Text");
  EXPECT_EQ(FParams->GetImageIndex(), 34);
}

TEST_F(TextBundleTest, StoredWithoutEntriesMigratesIntoTheUILanguage) {
  // A text parameter object of an older version: item 1 only.
  const auto stored = TRecordWriter().Object(0, 165, 1).Text(1, "Bohrung\rB1").Result();
  TVarnikStream stream(stored);
  auto loaded = TG_Varnik::CreateRoot<TGClass_TextParams>();
  // A newly created object already holds "Text" as its English entry. Loading has to replace that
  // with the stored text, so finding "Bohrung\rB1" under English proves the migration and not just
  // the reading of item 1.
  loaded->LoadVarnikClassFromStream(stream);
  EXPECT_EQ(loaded->TextLocalizeStrings()->GetString(gstr_english), "Bohrung\rB1");
  EXPECT_EQ(loaded->Text(), "Bohrung\rB1");
}

TEST_F(TextBundleTest, EmptyTextRemovesTheEntryAndFallsBack) {
  FParams->TextLocalizeStrings()->SetString(gstr_german, "Deutsch");
  FParams->TextLocalizeStrings()->SetString(gstr_dutch, "Nederlands");
  // SetText writes the entry of the UI language, here English, beside the German and Dutch ones.
  FParams->SetText("English");
  EXPECT_EQ(FParams->Text(), "English");
  // An empty text does not stay as an empty entry that hides the others: the English lookup gives
  // "", while Text() falls back to the German text.
  FParams->SetText("");
  EXPECT_EQ(FParams->TextLocalizeStrings()->GetString(gstr_english), "");
  EXPECT_EQ(FParams->Text(), "Deutsch");
}

TEST_F(TextBundleTest, EditedTextsAndPlainTexts) {
  const struct {
    const char* Edited;
    const char* Stored;
  } cases[] = {
      {"one\r\ntwo\r\n", "one\rtwo"},
      {"one  \t\r\n", "one"},
      {"a\r\n\r\nb", "a\r\rb"},
  };
  // Stored texts separate lines with a single \r, and the editor uses \r\n. Blanks, tabs and line
  // ends at the end are cut, but an empty line inside the text stays: "a\r\n\r\nb" becomes
  // "a\r\rb".
  for (const auto& c : cases) {
    FParams->SetUIEditText(c.Edited);
    EXPECT_EQ(FParams->Text(), c.Stored) << c.Edited;
  }
  FParams->SetText("x\ry");
  EXPECT_EQ(FParams->UIEditText(), "x\r\ny");
  EXPECT_EQ(FParams->PlainText(), "x\ry");

  // With RTF on, setting the plain text exchanges the words and keeps the formatting, so \fs20
  // must survive. Only the first three characters are compared, which leaves open what the
  // paragraph end adds after them.
  FParams->SetAsRTF(true);
  FParams->SetText("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Alt\\par}");
  FParams->SetPlainText("Neu");
  EXPECT_NE(FParams->Text().find("\\fs20"), std::string::npos);
  EXPECT_EQ(FParams->PlainText().substr(0, 3), "Neu");
}

TEST_F(TextBundleTest, TranslationParams) {
  const struct {
    std::uint8_t Translation;
    bool IgnoreBackSlash, ReplaceBackSlash, IgnoreUnknown;
    std::uint8_t Language;
    TSVO_TransOpts Options;
  } cases[] = {
      {0, false, false, true, 5, {to_UseChar13, to_IgnoreUnknownFields}},
      {3, true, false, false, 3, {to_UseChar13, to_DBBackSlashTag}},
      {0, true, true, false, 5, {to_UseChar13, to_DBBackSlashTag, to_DBFieldCharSpace}},
  };
  // Translation 0 hands on the language passed in, 5, and translation 3 replaces it by 3. Ignoring
  // the database backslash adds to_DBBackSlashTag, and replacing it as well adds
  // to_DBFieldCharSpace.
  for (const auto& c : cases) {
    FParams->SetTranslation(c.Translation);
    FParams->SetIgnoreDBBackSlash(c.IgnoreBackSlash);
    FParams->SetReplaceDBBackSlash(c.ReplaceBackSlash);
    FParams->SetIgnoreUnknownFields(c.IgnoreUnknown);
    // Starts at 0, which no case expects, so the language must really be written by the call.
    std::uint8_t language = 0;
    TSVO_TransOpts options;
    FParams->PrepareTranslationParams(5, language, options);
    EXPECT_EQ(language, c.Language);
    EXPECT_EQ(options, c.Options);
  }
}

TEST_F(TextBundleTest, FrameLinesDrawNothingWhenMade) {
  auto frame = TG_Varnik::CreateRoot<TGClass_TextFrame>();
  EXPECT_EQ(frame->TextLine()->Style(), 0);
  EXPECT_EQ(frame->TextBorder()->Style(), 0);
  // A stored frame without its lines gets them, also with Style 0.
  const auto stored = TRecordWriter().Object(0, 727, 1).Int16(3, 7).Result();
  TVarnikStream stream(stored);
  auto loaded = TG_Varnik::CreateRoot<TGClass_TextFrame>();
  loaded->LoadVarnikClassFromStream(stream);
  // Asserted because the next line goes through the pointer: the stored frame holds a single item
  // and neither of its lines, so loading has to leave usable line objects behind.
  ASSERT_NE(loaded->TextLine(), nullptr);
  EXPECT_EQ(loaded->TextLine()->Style(), 0);
  EXPECT_EQ(loaded->TextBorder()->Style(), 0);
  // Four different values, so that a swapped pair of sides would be noticed.
  frame->SetMargins(1, 2, 3, 4);
  EXPECT_EQ(frame->LeftMargin(), 1);
  EXPECT_EQ(frame->TopMargin(), 2);
  EXPECT_EQ(frame->RightMargin(), 3);
  EXPECT_EQ(frame->BottomMargin(), 4);
}

TEST_F(TextBundleTest, PasteOutsideATextElementDoesNothing) {
  // Both bundles are roots of their own, with no text element around them. Copying then offers no
  // class, and pasting leaves the default "Text" untouched.
  auto bundle = TG_Varnik::CreateRoot<TGClass_TextOut>();
  EXPECT_EQ(bundle->CopyToClipboardClass(), nullptr);
  auto clip = TG_Varnik::CreateRoot<TGClass_TextOut>();
  clip->TextParams()->SetText("pasted");
  bundle->ExecutePasteFromClipboard(clip.get(), TG_Varnik::tclpo_PasteClass);
  EXPECT_EQ(bundle->TextParams()->Text(), "Text");
}

// "При" in code page 1251 under a charset-204 font, from an 8-bit stream of an older file.
std::vector<std::uint8_t> LegacyCyrillicBundle(std::uint8_t CharSet) {
  // The text object is written before the font object, so a reader meets the character set that
  // decides the meaning of the text bytes only after the bytes themselves. The lengths written by
  // hand must fit what follows: 3 for the three letters, 5 for "Arial".
  TRecordWriter writer;
  writer.Object(0, 191, 3);
  writer.Object(1, 165, 1).Raw(2).Raw(1).Raw(3).Raw(0).Raw(0xCF).Raw(0xF0).Raw(0xE8);
  writer.Object(2, 107, 2).Raw(2).Raw(1).Raw(5).Raw(0);
  for (const char c : std::string("Arial")) writer.Raw(static_cast<std::uint8_t>(c));
  writer.Byte(12, CharSet);
  writer.Object(3, 727, 0);
  return writer.Result();
}

TEST_F(TextBundleTest, LegacyCyrillicTextUnderACyrillicFont) {
  const struct {
    std::uint8_t CharSet;
    const char* Text;
  } cases[] = {{204, "При"}, {0, "Ïðè"}};
  for (const auto& c : cases) {
    const auto stored = LegacyCyrillicBundle(c.CharSet);
    TVarnikStream stream(stored);
    TSReader reader(stream);
    // Must be set before loading, as it makes the reader take the strings as 8-bit text.
    reader.StreamStringMode = 0;
    auto bundle = TG_Varnik::CreateRoot<TGClass_TextOut>();
    bundle->LoadFromReader(reader);
    EXPECT_EQ(bundle->TextParams()->Text(), c.Text) << int(c.CharSet);
    // The character set is 1 after loading in both cases, so it no longer tells the two apart;
    // LegacyCyrillic keeps the knowledge that the font was stored with 204. The same three bytes
    // read as "При" there and as "Ïðè" under character set 0.
    EXPECT_EQ(bundle->Font()->FontCharSet(), 1);
    EXPECT_EQ(bundle->Font()->LegacyCyrillic(), c.CharSet == 204);
  }
}

TEST_F(TextBundleTest, ClassStreamRoundTrips) {
  auto bundle = TG_Varnik::CreateRoot<TGClass_TextOut>();
  bundle->TextParams()->SetText("Zeile 1\rZeile 2");
  bundle->TextParams()->SetAsRTF(false);
  bundle->Font()->SetFontBold(true);
  bundle->TextFrame()->SetMargins(5, 6, 7, 8);
  // The bundle is checked as a whole and then its text and frame separately, each with values that
  // differ from the defaults.
  ExpectByteExactRoundTrips(*bundle);
  ExpectByteExactRoundTrips(*bundle->TextParams());
  ExpectByteExactRoundTrips(*bundle->TextFrame());
  EXPECT_EQ(bundle->GetUserClassName(), "Properties");
  EXPECT_EQ(bundle->Font()->GetUserClassName(), "Font");
  // The font's display name depends on the text beside it: switching the text to RTF turns "Font"
  // into "Options" without touching the font. This comes after the round trips, which are made
  // with RTF off.
  bundle->TextParams()->SetAsRTF(true);
  EXPECT_EQ(bundle->Font()->GetUserClassName(), "Options");
}

}  // namespace
}  // namespace varnik
