// Text lists and delimited texts, whole text files, the string hash and the link scrambler.
#include "core/text/TextLists.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cctype>
#include <filesystem>
#include <system_error>

#include "core/tests/support/TestSupport.h"

using namespace varnik;

// --- Splitting and joining ---

TEST(SplitAtChars, KeepsEmptyPartsAndAddsTheFinalOne) {
  struct Case {
    std::string text;
    std::u32string delims;
    bool ignoreEmpty;
    bool trimItems;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"a,,b", U",", false, false, {"a", "", "b"}},
      {"a,b,", U",", false, false, {"a", "b", ""}},
      {",a", U",", false, false, {"", "a"}},
      {",", U",", false, false, {"", ""}},
      {" a , ,b ", U",", true, true, {"a", "b"}},
      {" a , ,b ", U",", false, true, {"a", "", "b"}},
      {" a , ,b ", U",", true, false, {" a ", " ", "b "}},
      {"", U",", false, false, {}},
      {"Müll;Größe,Öl", U";,", false, false, {"Müll", "Größe", "Öl"}},
      {"Ä§Ö§§Ü§", U"§", false, false, {"Ä", "Ö", "", "Ü", ""}},
      {"x\r\ny", U"\r\n", false, false, {"x", "", "y"}},
  };
  for (const auto& c : cases) {
    TStringList list{"old"};
    const int count = SplitAtChars(c.text, c.delims, list, c.ignoreEmpty, c.trimItems);
    EXPECT_EQ(LinesOf(list), c.expected) << c.text;
    EXPECT_EQ(count, list.Count()) << c.text;
  }
}

TEST(SplitAtChar, FinalDelimiterGivesThreeLines) {
  TStringList list;
  EXPECT_EQ(SplitAtChar("a;b;", U';', list, false, false), 3);
  EXPECT_EQ(LinesOf(list), (std::vector<std::string>{"a", "b", ""}));
}

TEST(SplitAtChar, AddSplitPartsAppendsWithoutClearing) {
  TStringList list{"x"};
  AddSplitParts(list, " ä ; ;ö", U';', true, true);
  EXPECT_EQ(LinesOf(list), (std::vector<std::string>{"x", "ä", "ö"}));
  AddSplitParts(list, "", U';', false, false);
  EXPECT_EQ(list.Count(), 3);
  AddSplitParts(list, "a;", U';', false, false);
  EXPECT_EQ(LinesOf(list), (std::vector<std::string>{"x", "ä", "ö", "a", ""}));
}

TEST(SplitLines, KeepsOnlyNonBlankTrimmedLines) {
  TStringList list;
  EXPECT_TRUE(SplitLines("  Grüße \r\n\r\n \t \r\nzwei\rdrei\n\n", &list));
  EXPECT_EQ(LinesOf(list), (std::vector<std::string>{"Grüße", "zwei", "drei"}));
  EXPECT_FALSE(SplitLines(" \r\n \r\n", &list));
  EXPECT_EQ(list.Count(), 0);
  EXPECT_TRUE(SplitLines("x"));
  EXPECT_FALSE(SplitLines(""));
}

TEST(SplitToPrefixes, HoldsTheGrowingPrefixes) {
  TStringList list;
  SplitToPrefixes("a b c", U' ', list);
  EXPECT_EQ(LinesOf(list), (std::vector<std::string>{"a", "a b", "a b c"}));
  SplitToPrefixes("ä  ö ", U' ', list);
  EXPECT_EQ(LinesOf(list), (std::vector<std::string>{"ä", "ä ", "ä  ö", "ä  ö "}));
  SplitToPrefixes("", U' ', list);
  EXPECT_EQ(list.Count(), 0);
}

TEST(JoinNonEmptyLines, SkipsEmptyLines) {
  EXPECT_EQ(JoinNonEmptyLines(TStringList{"", "ä", "", "b", ""}, ", "), "ä, b");
  EXPECT_EQ(JoinNonEmptyLines(TStringList{"", ""}, ";"), "");
  EXPECT_EQ(JoinNonEmptyLines(TStringList{" "}, ";"), " ");
}

TEST(DelimitedItem, GetUsesThePlatformSplit) {
  struct Case {
    std::string text;
    int index;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"a;b;c", 0, "a"}, {"a;b;c", 2, "c"}, {"a;;c", 1, ""},   {"a;b;", 2, ""}, {"a;b;", 1, "b"},
      {"", 0, ""},       {"a;b", 5, ""},    {"a;b", -1, ""},   {"Öl;Müll", 1, "Müll"},
  };
  for (const auto& c : cases) EXPECT_EQ(GetDelimitedItem(c.text, U';', c.index), c.expected) << c.text << " " << c.index;
}

TEST(DelimitedItem, SetReplacesOrExtends) {
  struct Case {
    std::string text;
    int index;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"a;b;c", 1, "a;X;c"}, {"a", 2, "a;;X"}, {"", 0, "X"},     {"", 2, ";;X"},
      {"a;b;", 0, "X;b"},    {"a;b", 2, "a;b;X"}, {"ä;ö", 0, "X;ö"},
      {"a;b", 65536, "X;b"},  // the index counts as an unsigned 16-bit number
  };
  for (const auto& c : cases) EXPECT_EQ(SetDelimitedItem(c.text, "X", U';', c.index), c.expected) << c.text;
  EXPECT_EQ(SetDelimitedItem("a§b", "Ü", U'§', 1), "a§Ü");
}

TEST(WrapTextLines, BreaksAtTheLastBreakCharOutsideQuotes) {
  struct Case {
    std::string text;
    int maxCol;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"aaa bbb ccc", 6, "aaa \r\nbbb \r\nccc"},
      {"aaa bbb ccc", 20, "aaa bbb ccc"},
      {"äää ööö üüü", 6, "äää \r\nööö \r\nüüü"},  // characters, not bytes
      {"aaa bb", 6, "aaa \r\nbb"},               // a line is cut once it reaches maxCol
      {"aaa b", 6, "aaa b"},
      {"Nord-Süd-Achse", 6, "Nord-\r\nSüd-\r\nAchse"},
      {"ab\tcd\tef", 4, "ab\t\r\ncd\t\r\nef"},
      {"averyverylongword and more", 6, "averyverylongword \r\nand \r\nmore"},
      {"a 'b c d e f' g", 4, "a \r\n'b c d e f' \r\ng"},
      {"a \"b c\" d e", 4, "a \r\n\"b c\" \r\nd e"},
      {"aaaaa     ", 5, "aaaaa     "},  // trailing blanks start no empty line
      {" aaaa", 2, " aaaa"},             // no cut at the line's first character
      {"eins zwei\r\ndrei vier\rfünf", 7, "eins \r\nzwei\r\ndrei \r\nvier\r\nfünf"},
      {"", 5, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(WrapTextLines(c.text, c.maxCol), c.expected) << c.text;
}

// --- Names and values ---

TEST(ListValues, SetListValueAppendsReplacesAndDeletes) {
  TStringList list{"A=1", "B=2"};
  SetListValue(list, "b", "");
  EXPECT_EQ(LinesOf(list), (std::vector<std::string>{"A=1"}));
  SetListValue(list, "B", "");
  EXPECT_EQ(LinesOf(list), (std::vector<std::string>{"A=1", "B="}));
  SetListValue(list, "a", "Größe");
  EXPECT_EQ(LinesOf(list), (std::vector<std::string>{"a=Größe", "B="}));
  SetListValue(list, "Ä", "x=y");
  EXPECT_EQ(list.Values("ä"), "x=y");

  TStringList caseSensitive{"A=1"};
  caseSensitive.SetCaseSensitive(true);
  SetListValue(caseSensitive, "a", "2");
  EXPECT_EQ(LinesOf(caseSensitive), (std::vector<std::string>{"A=1", "a=2"}));
}

TEST(ListValues, AddDeleteAndReduce) {
  TStringList list{"A=1"};
  AddListValue(list, "a", "2");
  AddListValue(list, "Ö", "");
  EXPECT_EQ(LinesOf(list), (std::vector<std::string>{"A=1", "a=2", "Ö="}));
  list.Add("plain");
  list.Add("B=3");
  DeleteListName(list, "A");
  EXPECT_EQ(LinesOf(list), (std::vector<std::string>{"Ö=", "plain", "B=3"}));
  DeleteListName(list, "ö");
  DeleteListName(list, "plain");  // a line without "=" has no name
  EXPECT_EQ(LinesOf(list), (std::vector<std::string>{"plain", "B=3"}));

  TStringList values{"A=1=2", "plain", "=x", "B="};
  ReduceListToValues(values);
  EXPECT_EQ(LinesOf(values), (std::vector<std::string>{"1=2", "", "x", ""}));
}

TEST(ListValues, Switches) {
  struct Case {
    std::string value;  // empty: name absent
    bool boolFalseDefault;
    bool boolTrueDefault;
    bool notFalseFalseDefault;
    bool isFalse;
  };
  const std::vector<Case> cases = {
      {"", false, true, false, false},        {"TRUE", true, true, true, false},
      {"true", true, true, true, false},      {"1", true, true, true, false},
      {"yes", false, false, true, false},     {"no", false, false, true, false},
      {"False", false, false, false, true},   {"0", false, false, false, true},
      {" 1", false, false, true, false},      {"wahr", false, false, true, false},
  };
  for (const auto& c : cases) {
    TStringList list{"Other=1"};
    if (!c.value.empty()) list.Add("Switch=" + c.value);
    EXPECT_EQ(GetListBool(list, "switch", false), c.boolFalseDefault) << c.value;
    EXPECT_EQ(GetListBool(list, "switch", true), c.boolTrueDefault) << c.value;
    EXPECT_EQ(GetListBoolNotFalse(list, "switch", false), c.notFalseFalseDefault) << c.value;
    EXPECT_EQ(IsListValueFalse(list, "switch"), c.isFalse) << c.value;
  }
  EXPECT_TRUE(GetListBoolNotFalse(TStringList{}, "x", true));
}

TEST(DelimitedValues, GetAndSet) {
  struct GetCase {
    std::string text;
    std::string name;
    std::string expected;
  };
  const std::vector<GetCase> gets = {
      {"A=1; B=2", "B", "2"}, {"A=1; B=2", "b", "2"}, {"A=1;;B=2;", "B", "2"}, {"A=1", "C", ""},
      {"", "A", ""},          {"Ort=Köln;Straße=Hauptstr. 1", "STRASSE", ""},
      {"Ort=Köln;Straße=Hauptstr. 1", "straße", "Hauptstr. 1"},
  };
  for (const auto& c : gets) {
    EXPECT_EQ(GetDelimitedValue(c.text, c.name, U';'), c.expected) << c.text;
    EXPECT_EQ(GetDelimitedValueOrEmpty(c.text, c.name, U';'), c.expected) << c.text;
  }

  struct SetCase {
    std::string text;
    std::string name;
    std::string value;
    std::string expected;
  };
  const std::vector<SetCase> sets = {
      {"A=1;B=2", "B", "3", "A=1;B=3"}, {"A=1;B=2", "B", "", "A=1"},   {"A=1", "B", "", "A=1;B="},
      {"", "Ä", "ö", "Ä=ö"},            {" A=1 ;; B=2 ;", "C", "3", "A=1;B=2;C=3"},
  };
  for (const auto& c : sets) EXPECT_EQ(SetDelimitedValue(c.text, c.name, c.value, U';'), c.expected) << c.text;
  EXPECT_EQ(SetDelimitedValue("A=1|B=2", "A", "x", U'|'), "A=x|B=2");
}

// --- List positions and lists ---

TEST(ListHelpers, PositionsUniqueReverseAndSorted) {
  const TStringList list{"Straße", "straße", "STRASSE"};
  EXPECT_EQ(IndexOfCaseSensitive(list, "straße"), 1);
  EXPECT_EQ(IndexOfCaseSensitive(list, "STRAßE"), -1);
  EXPECT_EQ(list.IndexOf("STRAßE"), 0);  // the list itself ignores case

  TStringList target{"a.b"};
  AddUniqueColonToDot(TStringList{"a:b", "c:d:e", "A.B", "c.d.e", "ö"}, target);
  EXPECT_EQ(LinesOf(target), (std::vector<std::string>{"a.b", "c.d.e", "ö"}));

  TStringList reversed{"1", "2", "3", "4"};
  ReverseStringList(reversed);
  EXPECT_EQ(LinesOf(reversed), (std::vector<std::string>{"4", "3", "2", "1"}));
  TStringList empty;
  ReverseStringList(empty);
  EXPECT_EQ(empty.Count(), 0);

  TStringList sorted = CreateSortedStringList();
  EXPECT_TRUE(sorted.Sorted());
  EXPECT_TRUE(sorted.CaseSensitive());
  for (const char* line : {"b", "a", "B", "a", "ä"}) sorted.Add(line);
  EXPECT_EQ(LinesOf(sorted), (std::vector<std::string>{"B", "a", "b", "ä"}));
}

// --- Whole files and byte arrays ---

class TextFiles : public TTempFolderTest {
 protected:
  TextFiles() : TTempFolderTest("textlists") {}

  const std::filesystem::path& FDir = Folder();
};

TEST_F(TextFiles, LoadDetectsTheByteOrderMark) {
  struct Case {
    std::string bytes;
    TTextEncoding encoding;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"Gr\xFC\xDF" "e\r\n\x80 5", teAnsi, {"Grüße", "€ 5"}},
      {"\x81", teAnsi, {"\u0081"}},
      {"\xEF\xBB\xBFGr\xC3\xBC\xC3\x9F" "e\nzwei", teUtf8, {"Grüße", "zwei"}},
      {"\xEF\xBB\xBF" "a\xFF", teUtf8, {"a\uFFFD"}},
      {std::string("\xFF\xFE\xE4\x00\r\x00\n\x00=\xD8\x00\xDE", 12), teUtf16LE, {"ä", "\U0001F600"}},
      {std::string("\xFE\xFF\x00\xE4\x00\r\x04\x1F", 8), teUtf16BE, {"ä", "П"}},
      {"", teAnsi, {}},
  };
  for (const auto& c : cases) {
    WriteBytes("in.txt", c.bytes);
    TStringList list{"old"};
    EXPECT_EQ(LoadListDetectEncoding(PathOf("in.txt"), list), c.encoding) << c.bytes;
    EXPECT_EQ(LinesOf(list), c.lines) << c.bytes;
    TStringList expected;
    for (const auto& line : c.lines) expected.Add(line);
    EXPECT_EQ(LoadTextFromFile(PathOf("in.txt")), expected.Text()) << c.bytes;
  }
}

TEST_F(TextFiles, LoadTextEndsEveryLineWithCrLf) {
  WriteBytes("x.txt", "x");
  EXPECT_EQ(LoadTextFromFile(PathOf("x.txt")), "x\r\n");
  WriteBytes("x.txt", "a\nb\rc\r\n\r\n");
  EXPECT_EQ(LoadTextFromFile(PathOf("x.txt")), "a\r\nb\r\nc\r\n\r\n");

  WriteBytes("u.txt", "\xEF\xBB\xBF\xC3\xB6l\n");
  EXPECT_EQ(LoadTextFromFileUTF8(PathOf("u.txt")), "öl\r\n");
  WriteBytes("u.txt", "\xC3\xB6l");
  EXPECT_EQ(LoadTextFromFileUTF8(PathOf("u.txt")), "öl\r\n");
}

TEST_F(TextFiles, MissingFileRaisesNamingIt) {
  const std::string missing = PathOf("fehlt.txt");
  TStringList list;
  for (auto load : {+[](const std::string& f) { LoadTextFromFile(f); },
                    +[](const std::string& f) { LoadTextFromFileUTF8(f); }}) {
    try {
      load(missing);
      ADD_FAILURE() << "no error raised";
    } catch (const std::system_error& error) {
      EXPECT_EQ(error.code(), std::errc::no_such_file_or_directory);
      EXPECT_NE(std::string(error.what()).find(missing), std::string::npos);
    }
  }
  EXPECT_THROW(LoadListDetectEncoding(missing, list), std::system_error);
  EXPECT_THROW(LoadTextFromFile(FDir.string()), std::system_error);  // a folder is not readable as a file
}

TEST_F(TextFiles, SaveWritesCrLfLinesAndReplacesTheFile) {
  const std::string path = PathOf("out.txt");
  SaveTextToFile(path, "Grüße\n€ 5 П");
  EXPECT_EQ(ReadBytes("out.txt"), "Gr\xFC\xDF" "e\r\n\x80 5 ?\r\n");
  SaveTextToFileUTF8(path, "Öl\r\nzwei\r\n");
  EXPECT_EQ(ReadBytes("out.txt"), "\xEF\xBB\xBF\xC3\x96l\r\nzwei\r\n");
  SaveTextToFile(path, "");
  EXPECT_EQ(ReadBytes("out.txt"), "");
  EXPECT_EQ(FileCount(), 1u);  // no temporary file left behind

  // A byte the code page leaves undefined survives loading and saving.
  WriteBytes("raw.txt", "a\x81\x8D\r\n");
  SaveTextToFile(PathOf("raw.txt"), LoadTextFromFile(PathOf("raw.txt")));
  EXPECT_EQ(ReadBytes("raw.txt"), "a\x81\x8D\r\n");
}

TEST_F(TextFiles, SaveKeepsTheOldFilesPermissions) {
  const std::string path = PathOf("mode.txt");
  WriteBytes("mode.txt", "alt");
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  SaveTextToFileUTF8(path, "neu");
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST_F(TextFiles, FailedSaveLeavesTheTargetAndNoTemporaryFile) {
  // A folder in the target's place: the rename fails after the data were written.
  std::filesystem::create_directory(FDir / "ziel");
  WriteBytes("ziel/inhalt.txt", "alt");
  EXPECT_THROW(SaveTextToFile(PathOf("ziel"), "neu"), std::system_error);
  EXPECT_EQ(ReadBytes("ziel/inhalt.txt"), "alt");
  EXPECT_EQ(FileCount(), 1u);

  EXPECT_THROW(SaveTextToFileUTF8(PathOf("fehlt/out.txt"), "x"), std::system_error);
}

TEST(StringListToByteArray, EncodesLinesInTheAnsiCodePage) {
  EXPECT_EQ(StringListToByteArray(TStringList{"Grüße", "€"}),
            (std::vector<std::uint8_t>{'G', 'r', 0xFC, 0xDF, 'e', '\r', '\n', 0x80, '\r', '\n'}));
  EXPECT_TRUE(StringListToByteArray(TStringList{}).empty());
}

// --- Hash ---

TEST(StringHash, RotatesAndXorsUtf16CodeUnits) {
  struct Case {
    std::string text;
    std::int32_t expected;
  };
  const std::vector<Case> cases = {
      {"", 0},
      {"a", 97},
      {"ab", 3138},
      {"aB", 3170},
      {"ä", 228},
      {"\U0001F600", 1825184},  // two code units: 0xD83D rotated, xor 0xDE00
      {"Grüße aus Köln", -111749518},
      {"QUERY=Layer&Format=PNG&Width=800&Height=600", -2041715897},
  };
  for (const auto& c : cases) EXPECT_EQ(StringHash(c.text), c.expected) << c.text;
}

// --- Scrambler ---

TEST(LinkScrambler, RoundTripsAnyTextInUrlSafeCharacters) {
  std::string allBytes;
  for (int i = 0; i < 256; ++i) allBytes.push_back(static_cast<char>(i));
  const std::vector<std::string> texts = {
      "", "a", "ab", "abc", "Layer=Straßen & Wege;Ort=Köln?x=1%2B2#top", "Привет 日本 \U0001F600",
      std::string(1000, 'a'), allBytes,
  };
  for (const auto& text : texts) {
    const std::string block = ScrambleLinkParams(text);
    EXPECT_EQ(UnscrambleLinkParams(block), text) << text;
    for (char ch : block)
      EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(ch)) || ch == '-' || ch == '_') << block;
  }
}

TEST(LinkScrambler, HidesTheTextAndRejectsMalformedBlocks) {
  // Published links carry these blocks: the encoding must never change.
  EXPECT_EQ(ScrambleLinkParams("A=1;B=2"), "gpeZV8Qsqm");
  EXPECT_EQ(UnscrambleLinkParams("yfn2rSw5tHV1"), "Ort=Köln");
  const std::string block = ScrambleLinkParams("aaaaaaaaaaaa");
  EXPECT_EQ(block.find("aaa"), std::string::npos);
  EXPECT_NE(block.substr(0, 4), block.substr(4, 4));  // repeated text does not repeat

  EXPECT_EQ(UnscrambleLinkParams(""), "");
  EXPECT_EQ(UnscrambleLinkParams(block + "+"), "");    // not in the alphabet
  EXPECT_EQ(UnscrambleLinkParams(block + "p"), "");    // a lone final character holds no byte
  EXPECT_EQ(UnscrambleLinkParams(block.substr(0, 3) + "%"), "");
}
