// The message lookup: loading the message data, the language fallback, the formatted and
// decorated lookups, language selection and the localized date names.
#include "core/util/Messages.h"
#include "core/app/StringResources.h"

#include <functional>
#include <vector>

#include "core/app/SolutionDesign.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/ConvertError.h"
#include "core/text/DateNames.h"

#include <gtest/gtest.h>

using namespace varnik;

namespace {

// Every test starts and ends with the process-wide state of a fresh process.
class MessagesTest : public ::testing::Test {
 private:
  // Google Test builds a new fixture object for every TEST_F, so this member is set up before the
  // body and destroyed after it. Tests can therefore change CurrentUILanguage, HelpShortCutKey or
  // the loaded table without putting them back.
  TFreshMessageState FState;
};

// One row per line: the message ID, the language number and the text, separated by tabs. The
// numbers used here are 1 for German, 2 for English, 4 for French and 9 for Spanish. The gaps are
// what the tests rely on: 200 has no English text, 300 no German one, 400 only a Spanish one, and
// 600 has a row whose text is empty.
const char* const kSmallTable =
    "# comment line\n"
    "100\t1\tHallo\n"
    "100\t2\tHello\n"
    "100\t4\tBonjour\n"
    "200\t1\tNur Deutsch\n"
    "300\t2\tOnly English\n"
    "400\t9\tSolo español\n"
    "500\t1\tKlasse %s nicht gefunden.\n"
    "500\t2\tClass %s not found.\n"
    "600\t2\t\n";

}  // namespace

// GetResourceText tries the current language first, then English, then German, and gives an empty
// string when all three have nothing. ID 200 asked for in English has neither an own nor an
// English text and ends at "Nur Deutsch". ID 400 asked for in English stays empty, because Spanish
// is not part of the chain.
TEST_F(MessagesTest, LookupFallsBackToEnglishThenGerman) {
  LoadMessageTable(kSmallTable);
  struct Case {
    TResourceLanguage Language;
    std::uint16_t ID;
    std::string Expected;
  };
  // The last four rows cover the ways to get nothing: a row with an empty text (600), the ID 0, an
  // ID without a row (1000) and the largest 16-bit ID (65535). None of them raises an error.
  const std::vector<Case> cases = {
      {gstr_france, 100, "Bonjour"},       {gstr_english, 100, "Hello"},
      {gstr_russian, 100, "Hello"},        {gstr_german, 100, "Hallo"},
      {gstr_dutch, 100, "Hello"},          {gstr_german, 200, "Nur Deutsch"},
      {gstr_english, 200, "Nur Deutsch"},  {gstr_german, 300, "Only English"},
      {gstr_spanish, 400, "Solo español"}, {gstr_english, 400, ""},
      {gstr_english, 600, ""},             {gstr_english, 0, ""},
      {gstr_english, 1000, ""},            {gstr_german, 65535, ""},
  };
  for (const Case& c : cases) {
    // GetResourceText takes no language argument, so the global has to be set before each lookup.
    CurrentUILanguage = c.Language;
    EXPECT_EQ(GetResourceText(c.ID), c.Expected) << c.ID << " in language " << int(c.Language);
  }
}

// GetResourceTextInLanguage reads exactly the language it is given. ID 100 asked for in Russian is
// empty here, while the lookup with fallback gives "Hello" for the same ID.
TEST_F(MessagesTest, LookupInOneLanguageHasNoFallback) {
  LoadMessageTable(kSmallTable);
  // English is made current to show that it plays no part: ID 100 has an English text, yet Dutch
  // and Russian below still come back empty.
  CurrentUILanguage = gstr_english;
  EXPECT_EQ(GetResourceTextInLanguage(100, gstr_german), "Hallo");
  EXPECT_EQ(GetResourceTextInLanguage(100, gstr_france), "Bonjour");
  EXPECT_EQ(GetResourceTextInLanguage(100, gstr_dutch), "");
  EXPECT_EQ(GetResourceTextInLanguage(100, gstr_russian), "");
  // A language number that no row uses gives an empty text, not an error.
  EXPECT_EQ(GetResourceTextInLanguage(100, static_cast<TResourceLanguage>(40)), "");
  EXPECT_EQ(GetResourceTextInLanguage(200, gstr_english), "");
  EXPECT_EQ(GetResourceTextInLanguage(0, gstr_german), "");
  EXPECT_EQ(GetResourceTextInLanguage(1000, gstr_german), "");
}

// Each line is either skipped and counted, loaded and counted, or passed over without a count, as
// the comment and the blank line are. A bad line does not stop the load, since valid lines follow
// the bad ones and are found afterwards.
TEST_F(MessagesTest, LoadingSkipsAndCountsMalformedLines) {
  // The doubled backslashes put escapes into the data itself, for the loader to decode. The row of
  // ID 10 ends in an escaped carriage return, which stays in the text, while the raw one that ends
  // the row of ID 12 is dropped with the line break. The last row has no line break and is still
  // loaded.
  const std::string data =
      "\xEF\xBB\xBF# byte-order mark before a comment\n"
      "abc\t2\tnot a number\n"
      "0\t2\tID zero\n"
      "-5\t2\tnegative\n"
      "4294967296\t2\ttoo large\n"
      "5\t3\tDutch has no texts\n"
      "5\t12\tno such language\n"
      "5\t2\n"
      "5 2 no tabs\n"
      "6\t2\tbad \\q escape\n"
      "6\t2\ttrailing backslash \\\n"
      "7\t2\tbroken \xC3( UTF-8\n"
      "\n"
      "10\t2\tA\\tB\\nC\\\\D\\r\n"
      "11\t2\tfirst\n"
      "11\t1\tzweite Zeile\n"
      "11\t2\tsecond\n"
      "11\t2\t\n"
      "12\t2\ttext\twith a raw tab\r\n"
      "9\t2\tnine after ten\n"
      "4294967295\t1\tgrößte ID";
  const TMessageTableLoadResult result = LoadMessageTable(data);
  // The eleven are "abc", 0, -5, 4294967296, the languages 3 and 12, the row without a text field,
  // the row without tabs, the two bad escapes and the broken UTF-8.
  EXPECT_EQ(result.SkippedLines, 11);
  // The four rows of ID 11 all count, even the one with an empty text, and so do the single rows
  // of 10, 12, 9 and 4294967295: 4 + 4 = 8.
  EXPECT_EQ(result.TextLines, 8);
  // The table counts IDs, not rows, so the four rows of ID 11 make one entry: 10, 11, 12, 9 and
  // 4294967295.
  EXPECT_EQ(VarnikStringResources().Count(), 5);
  CurrentUILanguage = gstr_english;
  EXPECT_EQ(GetResourceText(10), "A\tB\nC\\D\r");
  EXPECT_EQ(GetResourceText(11), "second");  // the later non-empty text wins
  EXPECT_EQ(GetResourceTextInLanguage(11, gstr_german), "zweite Zeile");
  EXPECT_EQ(GetResourceText(12), "text\twith a raw tab");
  // The row of ID 9 stands after higher IDs in the data, so rows need not be sorted for the lookup
  // to find them.
  EXPECT_EQ(GetResourceText(9), "nine after ten");
  // This ID does not fit the 16-bit parameter of GetResourceText, so the table is asked directly.
  EXPECT_EQ(VarnikStringResources().GetResourceInLanguage(4294967295u, gstr_german), "größte ID");
  // These IDs occur in skipped lines alone, so an empty result shows that a skipped line leaves no
  // part of itself behind.
  for (std::uint16_t id : {5, 6, 7}) EXPECT_EQ(GetResourceText(id), "") << id;
}

// A second load does not merge: ID 100 of the first table is gone once the second one is in. After
// FreeMessageTables a lookup still works and gives an empty text.
TEST_F(MessagesTest, LoadingReplacesTheTableAndFreeEmptiesIt) {
  LoadMessageTable(kSmallTable);
  LoadMessageTable("700\t2\tSeven\n");
  CurrentUILanguage = gstr_english;
  EXPECT_EQ(GetResourceText(100), "");
  EXPECT_EQ(GetResourceText(700), "Seven");
  FreeMessageTables();
  EXPECT_EQ(VarnikStringResources().Count(), 0);
  EXPECT_EQ(GetResourceText(700), "");
}

TEST_F(MessagesTest, EmbeddedTableHoldsTheQuotedTexts) {
  LoadEmbeddedMessageTable();
  // Only a count above zero is required, so the table can grow without touching this test; the
  // texts below are the ones pinned.
  EXPECT_GT(VarnikStringResources().Count(), 0);
  EXPECT_EQ(CurrentUILanguage, gstr_german);  // the table alone: the language is untouched
  CurrentUILanguage = gstr_english;
  EXPECT_EQ(GetResourceText(3208), "Class %s not found.");
  EXPECT_EQ(GetResourceText(1044), "The file %s could not be opened.");
  EXPECT_EQ(GetResourceText(1038), "Automatic");
  EXPECT_EQ(GetResourceTextInLanguage(10543, gstr_german), "So");
  EXPECT_EQ(GetResourceTextInLanguage(1044, gstr_german), "Die Datei %s konnte nicht geöffnet werden.");
}

// The name ID from the language table is looked up in the message table, so a row passes only if
// both tables agree. German gives 4315, and text 4315 is "German".
TEST_F(MessagesTest, LanguageTableGivesNamesImagesAndWindowsIDs) {
  LoadEmbeddedMessageTable();
  CurrentUILanguage = gstr_english;
  struct Case {
    TResourceLanguage Language;
    std::int32_t WinLanguageID;
    std::int32_t NameID;
    std::int32_t ImageIndex;
    std::string Name;
  };
  const std::vector<Case> cases = {
      {gstr_automatic, 0, 1038, 369, "Automatic"}, {gstr_german, 7, 4315, 370, "German"},
      {gstr_english, 9, 4316, 371, "English"},     {gstr_dutch, 19, 1702, 473, "Dutch"},
      {gstr_france, 12, 4317, 372, "French"},      {gstr_russian, 25, 4318, 373, "Russian"},
      {gstr_italian, 16, 4575, 383, "Italian"},    {gstr_portugese, 22, 1703, 475, "Portuguese"},
      {gstr_turkish, 31, 5589, 465, "Turkish"},    {gstr_spanish, 10, 5590, 466, "Spanish"},
      {gstr_polish, 21, 1738, 474, "Polish"},      {gstr_swedish, 29, 2497, 501, "Swedish"},
  };
  for (const Case& c : cases) {
    const int language = c.Language;
    EXPECT_EQ(TGClass_StringResources::GetLanguageNameResourceID(c.Language), c.NameID) << language;
    EXPECT_EQ(TGClass_StringResources::GetLanguageImageIndex(c.Language), c.ImageIndex) << language;
    EXPECT_EQ(GetResourceText(static_cast<std::uint16_t>(c.NameID)), c.Name) << language;
    // The automatic entry carries 0 because it has no Windows language to map back from.
    if (c.WinLanguageID != 0) {
      EXPECT_EQ(TGClass_StringResources::GetVarnikResourceLanguage(c.WinLanguageID), c.Language) << language;
    }
  }
  // A value outside the list gets the name ID 0 but the image of the automatic entry, 369.
  const auto outside = static_cast<TResourceLanguage>(12);
  EXPECT_EQ(TGClass_StringResources::GetLanguageNameResourceID(outside), 0);
  EXPECT_EQ(TGClass_StringResources::GetLanguageImageIndex(outside), 369);
  // 1031 is 0x0407, the full Windows ID for German in Germany. It is not reduced to its primary
  // language 7, so a caller has to pass the primary ID itself.
  for (std::int32_t id : {0, 1, 8, 1031, -7})
    EXPECT_EQ(TGClass_StringResources::GetVarnikResourceLanguage(id), gstr_automatic) << id;
  // Dutch is number 3, and its bit is not set, in line with the loader, which skips Dutch rows.
  EXPECT_EQ(AvailableResourceLanguages.ToUInt(), 0x3F6u);  // bits 1, 2, 4..9
}

// A Windows language has to be both known and available to be selected. Dutch (19), Polish (21)
// and Swedish (29) map to a language of their own in the test above, yet selecting them gives
// English, just as the unknown 1234 does.
TEST_F(MessagesTest, WindowsLanguageSelectsAvailableLanguagesElseEnglish) {
  LoadEmbeddedMessageTable();
  struct Case {
    std::int32_t WinLanguageID;
    TResourceLanguage Expected;
  };
  const std::vector<Case> cases = {
      {7, gstr_german},    {9, gstr_english},  {10, gstr_spanish},    {12, gstr_france},
      {25, gstr_russian},  {16, gstr_italian}, {22, gstr_portugese},  {31, gstr_turkish},
      {19, gstr_english},  {21, gstr_english}, {29, gstr_english},    {0, gstr_english},
      {1234, gstr_english},
  };
  for (const Case& c : cases) {
    // Each case starts from German, so an English result must come from the call and not from the
    // case before.
    CurrentUILanguage = gstr_german;
    TGClass_StringResources::SetWindowsLanguage(c.WinLanguageID);
    EXPECT_EQ(CurrentUILanguage, c.Expected) << c.WinLanguageID;
  }
}

// Selecting the language also switches the process-wide month and day names. Both lists count from
// 1, and the week starts on Sunday, so day 1 is "So" and day 7 "Samstag".
TEST_F(MessagesTest, WindowsLanguageLoadsTheDateNamesOfThatLanguage) {
  LoadEmbeddedMessageTable();
  TGClass_StringResources::SetWindowsLanguage(7);
  EXPECT_EQ(LongMonthName(3), "März");
  EXPECT_EQ(ShortMonthName(3), "Mär");
  EXPECT_EQ(ShortDayName(1), "So");
  EXPECT_EQ(LongDayName(7), "Samstag");

  // The switch to English has to replace all four German lists, which is why each is compared with
  // the defaults as a whole.
  TGClass_StringResources::SetWindowsLanguage(9);
  const TDateNames english = DefaultDateNames();
  EXPECT_EQ(CurrentDateNames().LongMonthNames, english.LongMonthNames);
  EXPECT_EQ(CurrentDateNames().ShortMonthNames, english.ShortMonthNames);
  EXPECT_EQ(CurrentDateNames().LongDayNames, english.LongDayNames);
  EXPECT_EQ(CurrentDateNames().ShortDayNames, english.ShortDayNames);
  // Numbers outside the lists, here month 0 and day 8, give an empty name.
  EXPECT_EQ(LongMonthName(0), "");
  EXPECT_EQ(ShortDayName(8), "");
}

TEST_F(MessagesTest, FormattedLookupFormatsOnlyNonEmptyTexts) {
  LoadMessageTable(kSmallTable);
  CurrentUILanguage = gstr_english;
  EXPECT_EQ(GetResourceTextFmt(500, {"ABC"}), "Class ABC not found.");
  CurrentUILanguage = gstr_german;
  EXPECT_EQ(GetResourceTextFmt(500, {"Größe"}), "Klasse Größe nicht gefunden.");
  // Empty texts come back unformatted, so arguments that would not fit raise nothing.
  EXPECT_EQ(GetResourceTextFmt(600, {1.5}), "");
  // An ID without a row behaves like an empty text here, whatever the arguments are.
  EXPECT_EQ(GetResourceTextFmt(1000, {}), "");
  EXPECT_EQ(GetResourceTextFmt(0, {"x"}), "");
  // A text that is found is formatted strictly: "%s" raises an error without an argument, and it
  // also does so with an integer.
  EXPECT_THROW(GetResourceTextFmt(500, {}), EConvertError);
  EXPECT_THROW(GetResourceTextFmt(500, {42}), EConvertError);
  // The arguments can also come as a vector built at run time. German is still current, hence
  // "Klasse".
  const std::vector<FormatArg> args = {std::string("XYZ")};
  EXPECT_EQ(GetResourceTextFmt(500, args), "Klasse XYZ nicht gefunden.");
}

TEST_F(MessagesTest, DecoratingHelpers) {
  // ID 4 has no row, so it serves as the empty text for the helpers below. All rows are stored as
  // English, even the German words, because English is the language set for the test.
  LoadMessageTable(
      "1\t2\tName\n"
      "2\t2\tWert:\n"
      "3\t2\tändern\n"
      "5\t2\tCount %d\n"
      "6\t2\tTotal:\n"
      "1038\t2\tAutomatic\n");
  CurrentUILanguage = gstr_english;
  struct Case {
    std::string Label;
    std::function<std::string()> Call;
    std::string Expected;
  };
  // A colon is added only when the text does not already end in one, so "Wert:" stays as it is,
  // while an empty text becomes ":". "Total:" has no placeholder and its unused argument raises
  // nothing. Capitalizing works on UTF-8 letters beyond ASCII, as "ändern" shows.
  const std::vector<Case> cases = {
      {"WithColon", [] { return GetResourceTextWithColon(1); }, "Name:"},
      {"WithColon present", [] { return GetResourceTextWithColon(2); }, "Wert:"},
      {"WithColon empty", [] { return GetResourceTextWithColon(4); }, ":"},
      {"WithColonSpace", [] { return GetResourceTextWithColonSpace(1); }, "Name: "},
      {"WithColonSpace present", [] { return GetResourceTextWithColonSpace(2); }, "Wert: "},
      {"FmtWithColon", [] { return GetResourceTextFmtWithColon(5, {3}); }, "Count 3:"},
      {"FmtWithColon present", [] { return GetResourceTextFmtWithColon(6, {3}); }, "Total:"},
      {"Capitalized", [] { return GetResourceTextCapitalized(3); }, "Ändern"},
      {"Capitalized empty", [] { return GetResourceTextCapitalized(4); }, ""},
      {"CapitalizedWithColon", [] { return GetResourceTextCapitalizedWithColon(3); }, "Ändern:"},
      {"WithEllipsis", [] { return GetResourceTextWithEllipsis(1); }, "Name..."},
      {"WithEquals", [] { return GetResourceTextWithEquals(1); }, "Name="},
      {"InParentheses", [] { return GetResourceTextInParentheses(1); }, "(Name)"},
      {"InAngleBrackets", [] { return GetResourceTextInAngleBrackets(1); }, "<Name>"},
      {"Automatic", [] { return GetAutomaticTextInParentheses(); }, "(Automatic)"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.Call(), c.Expected) << c.Label;
}

TEST_F(MessagesTest, InvalidListEntryTextNamesTheConfiguredHelpKey) {
  LoadEmbeddedMessageTable();
  CurrentUILanguage = gstr_english;
  const std::string entry = GetResourceText(1636);
  // Without this check an empty text 1636 would let the comparisons below pass on the added
  // endings alone.
  ASSERT_FALSE(entry.empty());
  EXPECT_EQ(GetInvalidListEntryText(false), entry + ".");
  EXPECT_EQ(GetInvalidListEntryText(true),
            entry + " or use the shortcut Ctrl+F1 for more information on this data field.");
  // The key is a Windows virtual-key code, where F1 is 112. So 116 gives F5 and 123 below gives
  // F12.
  HelpShortCutKey = 116;
  EXPECT_EQ(GetInvalidListEntryText(true),
            entry + " or use the shortcut Ctrl+F5 for more information on this data field.");
  HelpShortCutKey = 123;
  EXPECT_NE(GetInvalidListEntryText(true).find("Ctrl+F12 for"), std::string::npos);
  CurrentUILanguage = gstr_german;
  HelpShortCutKey = 116;
  EXPECT_NE(GetInvalidListEntryText(true).find("Strg+F5"), std::string::npos);
}

// While a solution design is set, its own texts are asked before the global table. ID 100 exists
// in both and the design wins. ID 800 exists only in the design and only in German, and the
// English lookup still reaches it.
TEST_F(MessagesTest, SolutionDesignTextsComeFirst) {
  LoadMessageTable(kSmallTable);
  CurrentUILanguage = gstr_english;
  auto design = TG_Varnik::CreateRoot<TGClass_SolutionDesign>();
  TGClass_StringResources& designTexts = *design->StringResources();
  designTexts.AddResourceEntry(100)->SetResourceString(gstr_english, "Design %d");
  designTexts.AddResourceEntry(300)->SetResourceString(gstr_english, "");
  designTexts.AddResourceEntry(800)->SetResourceString(gstr_german, "Nur im Entwurf");
  designTexts.SortResources();
  // The global is a plain pointer and the design stays owned by this test, so it has to be cleared
  // before the design is destroyed at the end of the body.
  CurrentSolutionDesign = design.get();
  EXPECT_EQ(GetResourceText(100), "Design %d");
  EXPECT_EQ(GetResourceText(300), "Only English");  // an empty design text falls through
  EXPECT_EQ(GetResourceText(800), "Nur im Entwurf");
  EXPECT_EQ(GetResourceTextFmt(100, {7}), "Design 7");
  EXPECT_EQ(GetResourceText(0), "");
  EXPECT_EQ(GetResourceTextInLanguage(100, gstr_english), "Hello");  // the global table only
  // With the pointer cleared, the global text of ID 100 is visible again, so the design's text had
  // only hidden it.
  CurrentSolutionDesign = nullptr;
  EXPECT_EQ(GetResourceText(100), "Hello");
}
