// Ini files on disk and in memory, and the extended ini operations.
#include "core/util/ExtIniFile.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "core/text/StringList.h"

using namespace varnik;

namespace {

// Derives from TTempFolderTest, whose WriteBytes, ReadBytes and PathOf the tests share: a file is
// written as raw bytes, opened by path through an ini class and read back as raw bytes.
class IniFileTest : public TTempFolderTest {
 protected:
  IniFileTest() : TTempFolderTest("inifile") {}
};

// Two tests depend on this text: one reads it, the other compares the whole file after writes, so
// a line changed here must be changed in both expectations.
constexpr const char* kSample =
    "; Einstellungen\r\n"
    "[Allgemein]\r\n"
    "  Name = Müller  \r\n"
    "Zahl=42\r\n"
    "Hex=$1F\r\n"
    "Hex2=0x10\r\n"
    "Negativ=-7\r\n"
    "Kaputt=12a\r\n"
    "; Kommentar\r\n"
    "\r\n"
    "[Größe]\r\n"
    "Breite=10\r\n";

TEST_F(IniFileTest, ReadsIgnoringCaseAndBlanksOnDiskAndInMemory) {
  WriteBytes("a.ini", kSample);
  const TIniFile disk(PathOf("a.ini"));
  const TMemIniFile memory(PathOf("a.ini"));
  // Both forms are checked through the base class, so a read that differs between disk and memory
  // fails here.
  const std::vector<const TCustomIniFile*> files = {&disk, &memory};
  for (const TCustomIniFile* ini : files) {
    EXPECT_EQ(ini->ReadString("ALLGEMEIN", "name", "-"), "Müller");
    EXPECT_EQ(ini->ReadString("GRÖSSE", "Breite", "-"), "-");  // ß has no single upper case
    EXPECT_EQ(ini->ReadString("GRÖßE", "BREITE", "-"), "10");
    EXPECT_EQ(ini->ReadString("Allgemein", "Kommentar", "-"), "-");
    EXPECT_EQ(ini->ReadString("Fehlt", "Name", "vorgabe"), "vorgabe");
    struct TIntCase {
      const char* Ident;
      std::int32_t Expected;
    };
    // A number must be readable as a whole: $1F gives 16 + 15 = 31, but 12a gives the default 5
    // and not 12, just as a missing key does.
    for (const TIntCase& c : std::vector<TIntCase>{{"Zahl", 42}, {"Hex", 31}, {"Hex2", 16}, {"Negativ", -7},
                                                   {"Kaputt", 5}, {"Fehlt", 5}})
      EXPECT_EQ(ini->ReadInteger("Allgemein", c.Ident, 5), c.Expected) << c.Ident;
    // The same list goes through three reads without being cleared; each expectation holds only
    // the latest result, so the reads must replace the contents.
    TStringList list;
    ini->ReadSections(list);
    EXPECT_EQ(LinesOf(list), (std::vector<std::string>{"Allgemein", "Größe"}));
    ini->ReadSection("allgemein", list);
    // Names come in file order with the file's own spelling, trimmed of blanks and without the
    // comment line.
    EXPECT_EQ(LinesOf(list), (std::vector<std::string>{"Name", "Zahl", "Hex", "Hex2", "Negativ", "Kaputt"}));
    ini->ReadSectionValues("Größe", list);
    EXPECT_EQ(LinesOf(list), std::vector<std::string>{"Breite=10"});
    EXPECT_TRUE(ini->SectionExists("größe"));
    EXPECT_TRUE(ini->ValueExists("Allgemein", "ZAHL"));
    EXPECT_FALSE(ini->ValueExists("Allgemein", "Kommentar"));
  }
}

TEST_F(IniFileTest, DiskWritesChangeOnlyTheirLines) {
  WriteBytes("a.ini", kSample);
  TIniFile ini(PathOf("a.ini"));
  // The existing line is replaced in place, and the header keeps its spelling although the call
  // uses another case.
  ini.WriteString("allgemein", "Zahl", "43");
  // A new key goes behind the last line of its section, and a new section goes to the end of the
  // file.
  ini.WriteString("Größe", "Höhe", "20");
  ini.WriteString("Neu", "Schlüssel", "Wert");
  ini.DeleteKey("Allgemein", "Hex2");
  // No update call comes before this: the disk form has written each change by the time its call
  // returns. The padding around Name, the comments and the blank line survive.
  EXPECT_EQ(ReadBytes("a.ini"),
            "; Einstellungen\r\n"
            "[Allgemein]\r\n"
            "  Name = Müller  \r\n"
            "Zahl=43\r\n"
            "Hex=$1F\r\n"
            "Negativ=-7\r\n"
            "Kaputt=12a\r\n"
            "; Kommentar\r\n"
            "\r\n"
            "[Größe]\r\n"
            "Breite=10\r\n"
            "Höhe=20\r\n"
            "[Neu]\r\n"
            "Schlüssel=Wert\r\n");
  ini.EraseSection("GRÖßE");
  EXPECT_FALSE(ini.SectionExists("Größe"));
  EXPECT_EQ(ini.ReadString("Neu", "Schlüssel", ""), "Wert");
}

TEST_F(IniFileTest, DiskWritesKeepEncodingAndLineBreaks) {
  struct TCase {
    std::string Before;
    std::string After;
  };
  const std::vector<TCase> cases = {
      // Windows-1252: ü is byte FC, and stays so.
      {"[S]\nName=M\xFCller\n", "[S]\nName=M\xFCller\nNeu=\xE4\n"},
      // UTF-8 with a byte-order mark keeps it.
      {"\xEF\xBB\xBF[S]\r\nName=Müller\r\n", "\xEF\xBB\xBF[S]\r\nName=Müller\r\nNeu=ä\r\n"},
      // Broken UTF-8 behind the mark reads and writes back as U+FFFD.
      {"\xEF\xBB\xBF[S]\r\nName=Müller\r\nAlt=a\xFF\r\n",
       "\xEF\xBB\xBF[S]\r\nName=Müller\r\nAlt=a\uFFFD\r\nNeu=ä\r\n"},
      {"", "[S]\r\nNeu=ä\r\n"},
  };
  for (const TCase& c : cases) {
    WriteBytes("enc.ini", c.Before);
    TIniFile ini(PathOf("enc.ini"));
    // The empty file has no Name to read. In the other cases the read returns UTF-8, whatever
    // encoding the file has.
    if (!c.Before.empty()) {
      EXPECT_EQ(ini.ReadString("S", "Name", ""), "Müller");
    }
    ini.WriteString("S", "Neu", "ä");
    // The added line takes over the file's encoding and line break: ä becomes the byte E4 in the
    // first case, behind a bare \n. An empty file gets UTF-8 without a mark and \r\n.
    EXPECT_EQ(ReadBytes("enc.ini"), c.After);
  }
}

TEST_F(IniFileTest, DiskWriteCreatesTheFileAndReportsAFailure) {
  TIniFile ini(PathOf("neu.ini"));
  EXPECT_EQ(ini.ReadString("S", "A", "x"), "x");
  ini.WriteInteger("S", "A", 5);
  ini.WriteBool("S", "B", true);
  EXPECT_EQ(ReadBytes("neu.ini"), "[S]\r\nA=5\r\nB=1\r\n");
  EXPECT_TRUE(ini.ReadBool("S", "B", false));
  // Constructing the object on a missing folder must not throw; the write reports the failure, and
  // the folder is not created for it.
  TIniFile missingFolder(PathOf("fehlt/neu.ini"));
  EXPECT_THROW(missingFolder.WriteString("S", "A", "1"), std::system_error);
}

TEST_F(IniFileTest, ConcurrentDiskWritersLoseNoKeys) {
  TIniFile ini(PathOf("parallel.ini"));
  std::vector<std::thread> writers;
  // The four threads share one object and write 4 * 10 = 40 different names, K0_0 to K3_9, so no
  // write replaces another and a lower count means a lost key. The counter t is captured by value
  // because it changes while the threads run.
  for (int t = 0; t < 4; ++t)
    writers.emplace_back([&ini, t] {
      for (int k = 0; k < 10; ++k) ini.WriteInteger("S", "K" + std::to_string(t) + "_" + std::to_string(k), k);
    });
  // Joining comes before the read so that the count is final, and a std::thread destroyed while
  // still joinable would end the program.
  for (std::thread& writer : writers) writer.join();
  TStringList names;
  ini.ReadSection("S", names);
  EXPECT_EQ(names.Count(), 40);
}

TEST_F(IniFileTest, MemoryFormMergesSectionsAndSavesOnUpdate) {
  WriteBytes("m.ini", "[A]\r\nx = 1\r\n; weg\r\n[B]\r\ny=2\r\n[a]\r\nz=3\r\n");
  TMemIniFile ini(PathOf("m.ini"));
  // Z stands under the second header [a], which is merged into [A].
  EXPECT_EQ(ini.ReadString("A", "Z", ""), "3");
  ini.WriteString("B", "Ä", "ö");
  TStringList lines;
  ini.GetStrings(lines);
  // The memory form keeps names and values but not the layout: blanks around "=" and the comment
  // are gone, and an empty line follows each section.
  EXPECT_EQ(LinesOf(lines), (std::vector<std::string>{"[A]", "x=1", "z=3", "", "[B]", "y=2", "Ä=ö", ""}));
  EXPECT_EQ(ReadBytes("m.ini"), "[A]\r\nx = 1\r\n; weg\r\n[B]\r\ny=2\r\n[a]\r\nz=3\r\n");  // not saved yet
  ini.UpdateFile();
  EXPECT_EQ(ReadBytes("m.ini"), "[A]\r\nx=1\r\nz=3\r\n\r\n[B]\r\ny=2\r\nÄ=ö\r\n\r\n");
  TMemIniFile nameless;
  nameless.WriteString("S", "A", "1");
  nameless.UpdateFile();  // nothing to save to
  EXPECT_EQ(nameless.ReadString("s", "a", ""), "1");
}

// ---- Extended operations ----

TEST_F(IniFileTest, ExtReadBoolIsTolerant) {
  WriteBytes("b.ini", "[S]\r\nT1=TRUE\r\nT2=1\r\nF1=False\r\nF2=0\r\nY=yes\r\nE=\r\nN=2\r\n");
  const TExtIniFile ini(PathOf("b.ini"));
  // The two flags are the results for the defaults true and false. Equal flags mean that the file
  // decides, different flags that the default came through, as for yes, 2, an empty value and a
  // missing key.
  struct TCase {
    const char* Ident;
    bool WithTrue;
    bool WithFalse;
  };
  const std::vector<TCase> cases = {
      {"T1", true, true},  {"T2", true, true},   {"F1", false, false}, {"F2", false, false},
      {"Y", true, false},  {"E", true, false},   {"N", true, false},   {"Fehlt", true, false},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(ini.ReadBool("S", c.Ident, true), c.WithTrue) << c.Ident;
    EXPECT_EQ(ini.ReadBool("S", c.Ident, false), c.WithFalse) << c.Ident;
  }
  // Through the base class the override is used.
  const TCustomIniFile& base = ini;
  EXPECT_FALSE(base.ReadBool("S", "Y", false));
}

TEST_F(IniFileTest, ExtWriteSectionValuesReplacesTheSection) {
  WriteBytes("w.ini", "[Andere]\r\nQ=1\r\n[Ziel]\r\nAlt=weg\r\n");
  TExtIniFile ini(PathOf("w.ini"));
  // The old key Alt must vanish, and the header takes the spelling of the call. A line without "="
  // is written as "B=", and the first "=" separates, so C has the value x=y. The blank before "="
  // is dropped while the one behind it is written and trimmed on reading.
  ini.WriteSectionValues("ziel", TStringList{"A=1", "B", "C=x=y", "Größe = groß"});
  EXPECT_EQ(ReadBytes("w.ini"), "[Andere]\r\nQ=1\r\n[ziel]\r\nA=1\r\nB=\r\nC=x=y\r\nGröße= groß\r\n");
  EXPECT_EQ(ini.ReadString("Ziel", "Größe", ""), "groß");
  EXPECT_EQ(ini.ReadString("Ziel", "C", ""), "x=y");

  TStringList values;
  ini.ReadSectionValuesReduced("Ziel", values);
  // The reduced form returns the values without names and keeps the empty one of B.
  EXPECT_EQ(LinesOf(values), (std::vector<std::string>{"1", "", "x=y", "groß"}));
  EXPECT_EQ(ini.ReadSectionFirstLine("ZIEL"), "A=1");
  EXPECT_EQ(ini.ReadSectionFirstLine("Fehlt"), "");

  ini.WriteSectionValues("Ziel", "Einzeln=ja");
  ini.ReadSectionValues("Ziel", values);
  EXPECT_EQ(LinesOf(values), std::vector<std::string>{"Einzeln=ja"});
}

TEST(ExtMemIniFileTest, TextOperations) {
  TExtMemIniFile ini;
  // A lone \r, a lone \n and \r\n are mixed on purpose; each must end a line.
  ini.SetStringsFromString("[Spalten]\rCol1=a\nCOL2 = b\r\nRow1=c\r\n[Liste]\nItem0=a\nItem1=\nItem2=c\n[Leer]\n");
  TStringList list;
  // The values of keys that begin with the given text are collected, ignoring case, so Row1 stays
  // out.
  ini.CheckSectionParams("spalten", "col", list);
  EXPECT_EQ(LinesOf(list), (std::vector<std::string>{"a", "b"}));
  // The empty Item1 is skipped, so the list can be shorter than the limit and positions do not
  // match item numbers. With the limit 1 the look-up ends before Item2.
  ini.ReadListOfStrings("Liste", "Item", list, 3);
  EXPECT_EQ(LinesOf(list), (std::vector<std::string>{"a", "c"}));
  ini.ReadListOfStrings("Liste", "Item", list, 1);
  EXPECT_EQ(LinesOf(list), std::vector<std::string>{"a"});
  EXPECT_EQ(ini.GetSectionString("Leer"), "[Leer]\r\n");
  // A missing section looks the same as an empty one: the header alone, in the spelling of the
  // call.
  EXPECT_EQ(ini.GetSectionString("Fehlt"), "[Fehlt]\r\n");
  EXPECT_EQ(ini.GetSectionString("Liste"), "[Liste]\r\nItem0=a\r\nItem1=\r\nItem2=c\r\n");
  EXPECT_EQ(ini.Text(),
            "[Spalten]\r\nCol1=a\r\nCOL2=b\r\nRow1=c\r\n\r\n"
            "[Liste]\r\nItem0=a\r\nItem1=\r\nItem2=c\r\n\r\n"
            "[Leer]\r\n\r\n");

  ini.SetStringsFromString("[Übung]\r\nübung1=x\r\nÜBUNG2=y\r\nUebung3=z\r\n");
  // Case folding must cover Ü as well, in the section name and in the key prefix; Ue is not taken
  // as Ü.
  ini.CheckSectionParams("ÜBUNG", "Übung", list);
  EXPECT_EQ(LinesOf(list), (std::vector<std::string>{"x", "y"}));
}

}  // namespace
