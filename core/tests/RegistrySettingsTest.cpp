// The per-user settings functions and the settings file beneath them.
#include "core/util/RegistrySettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <thread>

#include "core/util/VarnikError.h"
#include "core/util/ClassStream.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/StringList.h"
#include "core/util/UserSettings.h"

using namespace varnik;
namespace fs = std::filesystem;

namespace {

// Permission bits only: a set-group-ID bit the folder inherits from above does not count.
unsigned ModeOf(const fs::path& path) { return FileMode(path, 0777); }

// The settings file in a temporary folder, in the folder the store makes for it.
class RegistrySettingsTest : public ::testing::Test {
 protected:
  // The qualified name is needed: inside the class the member hides the free function of the same
  // name, and an unqualified call would find the member. PutFileText does the same.
  std::string FileText() const { return varnik::FileText(FFile); }
  void PutFileText(std::string_view text) const { varnik::PutFileText(FFile, text); }

  // The order of these three members matters. FFile is built from the folder and the guard from
  // FFile, and destruction runs in reverse, so the guard is gone before the folder it relies on.
  const TTempFolder FTempFolder{"varnik-settings"};
  // The fixture does not create "Varnik-System". The store has to do so on the first write, and
  // tests that place a file by hand or block the folder depend on starting without it.
  const fs::path FFile = FTempFolder.Path() / "Varnik-System" / "settings.ini";
  const TSettingsFileGuard FSettings{FFile};
};

TStringList ReadList(std::string_view key, std::string_view section, std::string_view prefix,
                     std::uint8_t maxCount) {
  // The list starts with an old entry, so an empty result shows that RegReadStringList clears the
  // list even when it finds nothing.
  TStringList list{"alt"};
  RegReadStringList(key, section, prefix, list, maxCount);
  return list;
}

}  // namespace

// --- Values and their kinds ---

TEST_F(RegistrySettingsTest, TextsRoundTripWhateverTheyHold) {
  struct Case {
    std::string name;
    std::string value;
  };
  // The names and values use characters that carry meaning in the file: "=", brackets, comment
  // signs, backslashes and line breaks. The empty name stands for the section's default value, and
  // outer spaces must survive because nothing is trimmed.
  const std::vector<Case> cases = {
      {"Wert", "Müller"},
      {"Leer", ""},
      {"Zeilen", "Zeile 1\r\nZeile 2\n"},
      {"Schräg", "C:\\Daten\\n\\"},
      {"", "Standardwert"},
      {"=Gleich=", "=s:x"},
      {"[Klammer]", "[SOFTWARE\\Varnik-System\\Fremd]"},
      {"; Strichpunkt", "; kein Kommentar"},
      {"#Raute", "# auch keiner"},
      {"Name\\mit\\Strich", "\\"},
      {" Leerzeichen ", "  außen  "},
      {"Zeile\nUmbruch", "ÄÖÜ äöü ß €"},
  };
  // All values are written before the first is read, so each must also survive the later writes to
  // the same section.
  for (const auto& c : cases) RegWriteString("Test", "Texte", c.name, c.value);
  for (const auto& c : cases) {
    EXPECT_EQ(RegReadString("Test", "Texte", c.name, "fehlt"), c.value) << c.name;
  }
}

TEST_F(RegistrySettingsTest, IntegersBooleansAndBytesRoundTrip) {
  const std::vector<std::int32_t> integers = {0, 1, -1, 4711, std::numeric_limits<std::int32_t>::min(),
                                              std::numeric_limits<std::int32_t>::max()};
  for (const std::int32_t value : integers) {
    RegWriteInteger("Test", "Zahlen", "Zahl", value);
    // 99 is not among the tested integers, so a read that falls back to its default cannot pass.
    EXPECT_EQ(RegReadInteger("Test", "Zahlen", "Zahl", 99), value);
  }
  for (const bool value : {true, false}) {
    RegWriteBool("Test", "Zahlen", "Schalter", value);
    // The default is the opposite of the stored value, so the right answer cannot come from the
    // default.
    EXPECT_EQ(RegReadBool("Test", "Zahlen", "Schalter", !value), value);
    // A boolean has no kind of its own in the store: it is the integer 1 or 0 and can be read as
    // such.
    EXPECT_EQ(RegReadInteger("Test", "Zahlen", "Schalter", 99), value ? 1 : 0);
  }
  // 0 and 255 are the ends of the byte range; 10, 13, the backslash and "=" would break a line of
  // the file if they were stored raw.
  const std::vector<std::vector<std::uint8_t>> blobs = {{}, {0}, {0, 255, 10, 13, '\\', '='}};
  for (const auto& bytes : blobs) {
    RegWriteBinaryStream("Test", "Daten", "Strom", TVarnikStream(bytes));
    TVarnikStream read;
    // The result is the number of bytes read. For the empty block it is 0, the same as for a
    // missing value.
    EXPECT_EQ(RegReadBinaryStream("Test", "Daten", "Strom", read), static_cast<std::int64_t>(bytes.size()));
    EXPECT_EQ(read.Bytes(), bytes);
  }
}

TEST_F(RegistrySettingsTest, StoredFormIsOneTypedLinePerValue) {
  RegWriteStringFixedRoot("", "System\\", "ActiveDSUserName", "Jörg");
  RegWriteInteger("Abc", "Def\\Ghi", "Zahl", -5);
  RegWriteBool("Abc", "Def\\Ghi", "An", true);
  RegWriteBinaryStream("Abc", "Def\\Ghi", "Daten", TVarnikStream({0x00, 0xff, 0x0a}));
  // The text is "a", CR, LF, "b" and one backslash. It stays on one line because the file escapes
  // CR, LF and the backslash.
  RegWriteString("Abc", "Def\\Ghi", "Text", "a\r\nb\\");
  // The leading "=" of the name is escaped in the file; otherwise the line would seem to have an
  // empty name.
  RegWriteString("Abc", "Def\\Ghi", "=Name", "x");
  // Each line is name, "=", a kind letter, ":" and the value: s for text, d for decimal integers
  // including booleans, b for bytes in lower-case hex. Sections and values stand in the order they
  // were first written, with an empty line between sections.
  EXPECT_EQ(FileText(),
            "[SOFTWARE\\Varnik-System\\System]\n"
            "ActiveDSUserName=s:Jörg\n"
            "\n"
            "[SOFTWARE\\Varnik-System\\Abc\\Def\\Ghi]\n"
            "Zahl=d:-5\n"
            "An=d:1\n"
            "Daten=b:00ff0a\n"
            "Text=s:a\\r\\nb\\\\\n"
            "\\=Name=s:x\n");
  EXPECT_EQ(GetActiveDSUserName(), "Jörg");
}

TEST_F(RegistrySettingsTest, HandWrittenFileIsReadLeniently) {
  // A byte order mark, comments and CRLF ends are accepted. A bad line costs just its own value:
  // an unknown kind, an odd or non-hex digit string, a number beyond 32 bits, or a backslash at
  // the end with nothing to escape. A header without "]" ends the section before it, so "Verirrt"
  // belongs nowhere and not to A. Lines before the first header or under "[]" are dropped too.
  PutFileText(
      "\xEF\xBB\xBF; Kommentar\r\n"
      "# auch ein Kommentar\r\n"
      "Vorher=s:ohne Abschnitt\r\n"
      "[SOFTWARE\\Varnik-System\\A]\r\n"
      "Gut=s:Straße\r\n"
      "OhneGleich\r\n"
      "Typ=x:1\r\n"
      "OhneDoppelpunkt=s\r\n"
      "Hex=b:0\r\n"
      "HexFalsch=b:zz\r\n"
      "Zahl=d:12a\r\n"
      "GrosseZahl=d:99999999999\r\n"
      "Dword=d:4294967295\r\n"
      "Rest=s:abc\\\r\n"
      "Doppelt=s:erst\r\n"
      "doppelt=s:dann\r\n"
      "[SOFTWARE\\Varnik-System\\Kaputt\r\n"
      "Verirrt=s:nicht in A\r\n"
      "[software\\varnik-system\\a]\r\n"
      "Später=s:zusammengeführt\r\n"
      "[]\r\n"
      "Leer=s:kein Abschnitt\r\n");
  struct Case {
    std::string name;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"Gut", "Straße"},       {"OhneGleich", "-"}, {"Typ", "-"},       {"OhneDoppelpunkt", "-"},
      {"Hex", "-"},            {"HexFalsch", "-"},  {"Zahl", "-"},      {"GrosseZahl", "-"},
      {"Rest", "-"},           {"DOPPELT", "dann"}, {"Verirrt", "-"},   {"Später", "zusammengeführt"},
      {"Vorher", "-"},         {"Leer", "-"},
  };
  // The default "-" occurs as no value in the file, so it marks the entries that were not read.
  for (const auto& c : cases) EXPECT_EQ(RegReadString("", "A", c.name, "-"), c.expected) << c.name;
  EXPECT_EQ(RegReadString("", "", "Leer", "-"), "-");
  // 4294967295 fits in 32 bits unsigned and is taken over bit by bit, which gives -1 as a signed
  // integer.
  EXPECT_EQ(RegReadInteger("", "A", "Dword", 0), -1);
  EXPECT_FALSE(RegSectionExists("", "Kaputt"));

  // A write keeps every valid value and drops what could not be read.
  RegWriteString("", "A", "Neu", "1");
  // The two spellings of section A are merged under the first header. "Doppelt" keeps its first
  // spelling and place but takes the last value, "Dword" is now written signed, and the byte order
  // mark, comments and CRLF ends are gone.
  EXPECT_EQ(FileText(),
            "[SOFTWARE\\Varnik-System\\A]\n"
            "Gut=s:Straße\n"
            "Dword=d:-1\n"
            "Doppelt=s:dann\n"
            "Später=s:zusammengeführt\n"
            "Neu=s:1\n");
}

// --- Reads of missing values and of other kinds ---

TEST_F(RegistrySettingsTest, ReadsOfAMissingOrUnreadableFileGiveDefaults) {
  // The same checks run twice, because a file that is missing and one that cannot be read must
  // look alike to callers.
  auto expectDefaults = [] {
    EXPECT_EQ(RegReadString("K", "S", "N", "vorgabe"), "vorgabe");
    EXPECT_EQ(RegReadStringFixedRoot("K", "S", "N", "vorgabe"), "vorgabe");
    EXPECT_EQ(RegReadInteger("K", "S", "N", -3), -3);
    EXPECT_TRUE(RegReadBool("K", "S", "N", true));
    TVarnikStream stream({7});
    EXPECT_EQ(RegReadBinaryStream("K", "S", "N", stream), 0);
    // When nothing is read the stream keeps its old content, whereas the list read in the next
    // check is emptied.
    EXPECT_EQ(stream.Bytes(), std::vector<std::uint8_t>{7});
    EXPECT_TRUE(ReadList("K", "S", "N", 10).Empty());
    EXPECT_FALSE(RegSectionExists("K", "S"));
    EXPECT_EQ(GetActiveDSUserName(), "ActiveDS not available");
  };
  expectDefaults();
  fs::create_directories(FFile);  // a folder in the file's place
  expectDefaults();
}

TEST_F(RegistrySettingsTest, IntegerReadConvertsDecimalTextsOnly) {
  struct Case {
    std::string text;
    std::int32_t expected;  // default is 99
  };
  // One sign is allowed, but no spaces, no hexadecimal forms and no fractions. 2147483647 is the
  // largest 32-bit integer; one more gives the default instead of wrapping round.
  const std::vector<Case> cases = {
      {"42", 42},  {"-7", -7},        {"+8", 8},   {"2147483647", 2147483647}, {"2147483648", 99},
      {"0x10", 99}, {"$10", 99},      {" 5", 99},  {"5 ", 99},                 {"", 99},
      {"4,5", 99}, {"-", 99},         {"+-1", 99}, {"zwölf", 99},
  };
  for (const auto& c : cases) {
    RegWriteString("K", "S", "N", c.text);
    EXPECT_EQ(RegReadInteger("K", "S", "N", 99), c.expected) << c.text;
  }
  // These four bytes would be 1 if read as a little-endian integer, but binary values are never
  // converted.
  RegWriteBinaryStream("K", "S", "N", TVarnikStream({1, 0, 0, 0}));
  EXPECT_EQ(RegReadInteger("K", "S", "N", 99), 99);
}

TEST_F(RegistrySettingsTest, BoolReadsOnlyIntegerZeroOrOne) {
  struct Case {
    // Without an integer the case writes its text instead, which checks that a boolean read
    // ignores texts, even "1" and "0".
    std::optional<std::int32_t> integer;  // else the text
    std::string text;
    bool expectedWithTrue;
    bool expectedWithFalse;
  };
  const std::vector<Case> cases = {
      {0, "", false, false}, {1, "", true, true},   {2, "", true, false},
      {-1, "", true, false}, {{}, "1", true, false}, {{}, "0", true, false},
  };
  for (const auto& c : cases) {
    if (c.integer) RegWriteInteger("K", "S", "B", *c.integer);
    else RegWriteString("K", "S", "B", c.text);
    const std::string label = c.integer ? std::to_string(*c.integer) : "text " + c.text;
    // Reading with both defaults tells a stored answer from a fallback: 0 and 1 give the same
    // result twice, while 2, -1 and the texts follow the default.
    EXPECT_EQ(RegReadBool("K", "S", "B", true), c.expectedWithTrue) << label;
    EXPECT_EQ(RegReadBool("K", "S", "B", false), c.expectedWithFalse) << label;
  }
}

TEST_F(RegistrySettingsTest, TextAndStreamReadsOfOtherKindsGiveDefaults) {
  RegWriteInteger("K", "S", "Zahl", 5);
  RegWriteBinaryStream("K", "S", "Daten", TVarnikStream({1, 2}));
  RegWriteString("K", "S", "Text", "ab");
  EXPECT_EQ(RegReadString("K", "S", "Zahl", "vorgabe"), "vorgabe");
  EXPECT_EQ(RegReadString("K", "S", "Daten", "vorgabe"), "vorgabe");
  TVarnikStream stream;
  EXPECT_EQ(RegReadBinaryStream("K", "S", "Text", stream), 0);
  EXPECT_EQ(RegReadBinaryStream("K", "S", "Zahl", stream), 0);
  // Neither failed read may have added bytes to the stream.
  EXPECT_EQ(stream.Size(), 0);
}

// --- Key paths ---

TEST_F(RegistrySettingsTest, KeyPathsAndNamesIgnoreAsciiCaseOnly) {
  RegWriteString("Abc", "Def", "Wert", "1");
  RegWriteString("ABC", "dEF", "WERT", "2");
  RegWriteString("Abc\\", "\\Def\\", "wert", "3");  // empty path parts do not count
  // All three writes reached one value. The first spelling of the section and name stays in the
  // file and the last text wins.
  EXPECT_EQ(RegReadString("abc", "DEF", "Wert", "-"), "3");
  // Key and section are joined into one path, so it does not matter where the split between them
  // lies.
  EXPECT_EQ(RegReadString("", "abc\\def", "wErT", "-"), "3");
  EXPECT_EQ(FileText(), "[SOFTWARE\\Varnik-System\\Abc\\Def]\nWert=s:3\n");

  // Umlauts are outside the ASCII rule.
  RegWriteString("Äbc", "Öl", "Übung", "x");
  EXPECT_EQ(RegReadString("äbc", "Öl", "Übung", "-"), "-");
  EXPECT_EQ(RegReadString("Äbc", "Öl", "übung", "-"), "-");
  // "Ä" and "Ö" are the same characters as when written; only the ASCII letters after them differ
  // in case, so this read succeeds where "äbc" failed.
  EXPECT_EQ(RegReadString("ÄBC", "ÖL", "Übung", "-"), "x");
}

TEST_F(RegistrySettingsTest, SectionExistsCountsSubKeysButNotSiblings) {
  // "Def" never gets a value of its own. It exists because "Ghi" lies beneath it.
  RegWriteString("Abc", "Def\\Ghi", "N", "1");
  RegWriteString("Abc", "DefX", "N", "2");
  struct Case {
    std::string key;
    std::string section;
    bool exists;
  };
  // The negative cases are beginnings of real names: "De" and "Def\\Gh" must not count, so paths
  // have to be compared by whole parts and not by characters.
  const std::vector<Case> cases = {
      {"Abc", "Def\\Ghi", true}, {"abc", "def", true}, {"", "Abc", true}, {"Abc", "", true},
      {"Ab", "", false},         {"Abc", "De", false}, {"Abc", "Def\\Gh", false},
      {"Abc", "Def\\Ghi\\Jkl", false},
  };
  for (const auto& c : cases) EXPECT_EQ(RegSectionExists(c.key, c.section), c.exists) << c.key << "|" << c.section;

  RegWriteStringList("Abc", "Def", "Item", TStringList{});  // erases Def with Ghi
  EXPECT_FALSE(RegSectionExists("Abc", "Def"));
  EXPECT_FALSE(RegSectionExists("Abc", "Def\\Ghi"));
  // Erasing "Def" has to stop at the path separator; "DefX" begins with the same letters but is a
  // neighbour.
  EXPECT_EQ(RegReadString("Abc", "DefX", "N", "-"), "2");
}

// --- Streams ---

TEST_F(RegistrySettingsTest, StreamsAreWrittenWholeAndReadAtThePosition) {
  TVarnikStream source({1, 2, 3, 4});
  // The position is moved to show that the write ignores it and stores all four bytes, not just
  // the last two.
  source.SetPosition(2);
  RegWriteBinaryStream("K", "S", "Daten", source);

  TVarnikStream target({9, 9});
  // Reading starts at index 1, so the first 9 stays, the second is overwritten and the stream
  // grows to five bytes, with the position left behind the last one.
  target.SetPosition(1);
  EXPECT_EQ(RegReadBinaryStream("K", "S", "Daten", target), 4);
  EXPECT_EQ(target.Bytes(), (std::vector<std::uint8_t>{9, 1, 2, 3, 4}));
  EXPECT_EQ(target.Position(), 5);

  EXPECT_EQ(RegReadBinaryStream("K", "S", "Fehlt", target), 0);
  EXPECT_EQ(target.Size(), 5);
}

// --- Numbered lists and sections ---

TEST_F(RegistrySettingsTest, StringListReadStopsAtTheFirstGapOrMaxCount) {
  struct Case {
    std::string label;
    std::vector<std::pair<std::string, std::string>> values;
    std::uint8_t maxCount;
    std::vector<std::string> expected;
  };
  // Reading counts up from 0 and ends at the first name without a text. In "gap" Item2 is missing,
  // so Item3 is never reached; an empty text ends the list in the same way. "Item01" is not
  // "Item1", since the number is matched without leading zeros.
  const std::vector<Case> cases = {
      {"gap", {{"Item0", "a"}, {"Item1", "b"}, {"Item3", "d"}}, 10, {"a", "b"}},
      {"max", {{"Item0", "a"}, {"Item1", "b"}, {"Item2", "c"}}, 2, {"a", "b"}},
      {"zero", {{"Item0", "a"}}, 0, {}},
      {"empty value", {{"Item0", "ä"}, {"Item1", ""}, {"Item2", "c"}}, 10, {"ä"}},
      {"no first", {{"Item1", "b"}}, 10, {}},
      {"case", {{"ITEM0", "a"}, {"item1", "b"}}, 10, {"a", "b"}},
      {"leading zero", {{"Item0", "a"}, {"Item01", "b"}}, 10, {"a"}},
  };
  for (const auto& c : cases) {
    // Entries left from the previous case would otherwise fill gaps in the next one.
    RegClearSection("K", "Liste");
    for (const auto& [name, value] : c.values) RegWriteString("K", "Liste", name, value);
    EXPECT_EQ(ReadList("K", "Liste", "Item", c.maxCount).Lines(), c.expected) << c.label;
  }

  RegClearSection("K", "Liste");
  RegWriteInteger("K", "Liste", "Item0", 1);
  EXPECT_TRUE(ReadList("K", "Liste", "Item", 10).Empty()) << "an integer value is not a text";
}

TEST_F(RegistrySettingsTest, StringListWriteReplacesTheSectionWithItsSubKeys) {
  TStringList longList;
  // 300 entries are more than a read can return: maxCount has eight bits, so 255 is its highest
  // value and the last entry read is number 254.
  for (int i = 0; i < 300; ++i) longList.Add("Eintrag " + std::to_string(i) + " äöü");
  RegWriteStringList("K", "Liste", "Item", longList);
  const TStringList all = ReadList("K", "Liste", "Item", 255);
  ASSERT_EQ(all.Count(), 255);
  EXPECT_EQ(all[254], "Eintrag 254 äöü");

  RegWriteString("K", "Liste\\Unter", "N", "weg");
  RegWriteString("K", "Liste2", "N", "bleibt");
  // The old entries must go before the new ones are written. If Item2 were left over, the read
  // below would carry on past "zwei" into the old list.
  RegWriteStringList("K", "Liste", "Item", TStringList{"eins", "zwei"});
  EXPECT_EQ(ReadList("K", "Liste", "Item", 255).Lines(), (std::vector<std::string>{"eins", "zwei"}));
  EXPECT_EQ(RegReadString("K", "Liste", "Item2", "-"), "-");
  EXPECT_FALSE(RegSectionExists("K", "Liste\\Unter"));
  // "Liste2" shares its first letters with the replaced section but is not part of it.
  EXPECT_EQ(RegReadString("K", "Liste2", "N", "-"), "bleibt");

  // Writing an empty list removes the section itself, unlike RegClearSection, which leaves it
  // existing but without entries.
  RegWriteStringList("K", "Liste", "Item", TStringList{});
  EXPECT_FALSE(RegSectionExists("K", "Liste"));
}

TEST_F(RegistrySettingsTest, ClearedSectionExistsAndHoldsNoList) {
  RegWriteStringList("K", "Liste", "Item", TStringList{"a", "b"});
  RegWriteString("K", "Liste\\Unter", "N", "weg");
  RegClearSection("K", "Liste");
  EXPECT_TRUE(RegSectionExists("K", "Liste"));
  EXPECT_FALSE(RegSectionExists("K", "Liste\\Unter"));
  // A cleared section keeps one value called "Empty" so that it still exists. These prefixes check
  // that neither this value nor the default value is mistaken for a list entry.
  for (const std::string prefix : {"Item", "", "Empty", "N"}) {
    EXPECT_TRUE(ReadList("K", "Liste", prefix, 255).Empty()) << prefix;
  }
  // The empty text instead of the default "-" shows that the value is really there.
  EXPECT_EQ(RegReadString("K", "Liste", "Empty", "-"), "");
}

// --- The file ---

TEST_F(RegistrySettingsTest, DefaultFileNameFollowsTheConfigFolders) {
  // A field without a value means the variable is not set; an empty string means it is set but
  // empty. The function has to treat both as no answer.
  struct Case {
    std::optional<std::string> override, xdg, home;
    std::string expected;
  };
  // A non-empty override wins and is used as it is. Next comes XDG_CONFIG_HOME if it is an
  // absolute path; empty, relative or unset, it gives way to ".config" under the home folder.
  const std::vector<Case> cases = {
      {"/x/eigen.ini", "/cfg", "/home/u", "/x/eigen.ini"},
      {"", "/cfg", "/home/u", "/cfg/Varnik-System/settings.ini"},
      {{}, "/cfg", "/home/u", "/cfg/Varnik-System/settings.ini"},
      {{}, "", "/home/u", "/home/u/.config/Varnik-System/settings.ini"},
      {{}, "relativ", "/home/u", "/home/u/.config/Varnik-System/settings.ini"},
      {{}, {}, "/home/Jürgen", "/home/Jürgen/.config/Varnik-System/settings.ini"},
  };
  for (const auto& c : cases) {
    TScopedEnv file("VARNIK_SETTINGS_FILE", c.override);
    TScopedEnv xdg("XDG_CONFIG_HOME", c.xdg);
    TScopedEnv home("HOME", c.home);
    EXPECT_EQ(UserSettingsFileName(), c.expected);
  }
}

TEST_F(RegistrySettingsTest, FileIsPrivateToTheUser) {
  RegWriteString("K", "S", "Passwort", "geheim");
  EXPECT_EQ(ModeOf(FFile), 0600u);
  // The folder was made by the write above, so its mode is the store's own choice and not the
  // fixture's.
  EXPECT_EQ(ModeOf(FFile.parent_path()), 0700u);

  // A file made readable by others becomes private again with the next write.
  fs::permissions(FFile, fs::perms(0644));
  RegWriteString("K", "S", "Passwort", "neu");
  EXPECT_EQ(ModeOf(FFile), 0600u);
}

TEST_F(RegistrySettingsTest, ConcurrentWritersLoseNothing) {
  constexpr int kWrites = 200;
  // Each write changes the whole file. Two writers that both start from the same old content would
  // lose one value, so all 400 values survive only if reading, changing and saving happen as one
  // step.
  auto writer = [](const std::string& prefix) {
    for (int i = 0; i < kWrites; ++i) RegWriteInteger("K", "Parallel", prefix + std::to_string(i), i);
  };
  std::thread first(writer, "A");
  std::thread second(writer, "B");
  // Both threads must have ended before the values are checked, or a read could come before its
  // write.
  first.join();
  second.join();
  for (const std::string prefix : {"A", "B"}) {
    for (int i = 0; i < kWrites; ++i) {
      EXPECT_EQ(RegReadInteger("K", "Parallel", prefix + std::to_string(i), -1), i) << prefix << i;
    }
  }
  // No temporary file is left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(FFile.parent_path()), fs::directory_iterator()), 2);
}

// --- Failing writes ---

TEST_F(RegistrySettingsTest, WriteThatCannotBeDoneRaisesNamingTheFileNotTheValue) {
  struct Case {
    std::string label;
    std::function<void()> prepare;
  };
  // The first case prevents the store from making its folder, the second from putting a file under
  // the final name.
  const std::vector<Case> cases = {
      {"folder is a file", [this] { std::ofstream(FFile.parent_path()) << "x"; }},
      {"file is a folder", [this] { fs::create_directories(FFile); }},
  };
  for (const auto& c : cases) {
    // Removes what an earlier case left, whether file or folder, so that the next obstacle can be
    // set up in its place.
    fs::remove_all(FFile.parent_path());
    c.prepare();
    // The exception is caught here, not just expected, because its category and text are checked
    // as well.
    try {
      RegWriteString("K", "S", "Passwort", "Geheimnis");
      ADD_FAILURE() << c.label << ": no error";
    } catch (const EVarnikError& e) {
      EXPECT_EQ(e.ErrorCategorie(), EC_IOError) << c.label;
      EXPECT_NE(e.Message().find(FFile.string()), std::string::npos) << c.label << ": " << e.Message();
      // The error text may end up in a log or on the screen, so the value being written must not
      // appear in it.
      EXPECT_EQ(e.Message().find("Geheimnis"), std::string::npos) << c.label;
    }
  }
  EXPECT_TRUE(fs::is_directory(FFile)) << "the folder in the file's place is left alone";
}

TEST_F(RegistrySettingsTest, FailedSaveLeavesTheOldFile) {
  RegWriteString("K", "S", "Alt", "bleibt");
  const std::string before = FileText();

  // A file size limit makes the save fail while writing, even for root.
  {
    // The limit leaves room for the old content and 16 bytes more, so a text of 4096 characters
    // cannot fit and the write breaks off part of the way. It ends with this block, before the
    // files are checked.
    const TScopedFileSizeLimit limit(before.size() + 16);
    // Without a working limit the save would succeed and the rest of the test would say nothing,
    // so it stops here.
    ASSERT_TRUE(limit.Installed());
    EXPECT_THROW(RegWriteString("K", "S", "Neu", std::string(4096, 'x')), EVarnikError);
  }

  // The old content can survive because a save writes to a temporary file first and does not touch
  // the real one until that is complete.
  EXPECT_EQ(FileText(), before);
  EXPECT_EQ(std::distance(fs::directory_iterator(FFile.parent_path()), fs::directory_iterator()), 2)
      << "the temporary file is removed";

  // A key path the file cannot carry is refused before anything is saved.
  EXPECT_THROW(RegWriteString("K", "S\nT", "N", "1"), EVarnikError);
  // A section header takes one line and, unlike value names, a path with CR or LF has no escaped
  // form, so it is refused in the key as well as in the section.
  EXPECT_THROW(RegWriteString("K\r", "S", "N", "1"), EVarnikError);
  EXPECT_EQ(FileText(), before);
}
