// Fuzz target for text files: whole text files with and without byte-order marks, the 8-bit
// code pages, ini texts and files, and the per-user settings file. The first byte picks the
// reader, the rest is its input. Each reader's output must be valid UTF-8 and survive being
// written and read back.
// Built with VARNIK_FUZZ_SEED_WRITER it is instead the program that writes the seed corpus.
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "core/text/CodePage.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/text/TextLists.h"
#include "core/text/Utf8.h"
#include "core/util/ExtIniFile.h"
#include "core/util/FileFunctions.h"
#include "core/util/UserSettings.h"
#include "fuzz/FuzzSupport.h"

namespace varnik {
namespace {

enum TReader : std::uint8_t { TextFile, CodePages, IniText, IniFileOnDisk, UserSettingsFile, ReaderCount };

std::string ScratchFile(const char* extension) {
  return GetTempFolder() + "textfiles-fuzz-" + std::to_string(::getpid()) + extension;
}

void WriteScratch(const std::string& name, const std::string& bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Written in the code page, text that begins like a byte-order mark reads back as that mark.
bool LooksLikeByteOrderMark(const std::string& text) {
  return text.starts_with("\xC3\xAF\xC2\xBB\xC2\xBF") || text.starts_with("\xC3\xBF\xC3\xBE") ||
         text.starts_with("\xC3\xBE\xC3\xBF");
}

void CheckTextFile(const std::string& bytes) {
  const std::string file = ScratchFile(".txt");
  WriteScratch(file, bytes);
  const std::string text = LoadTextFromFile(file);
  const std::string utf8 = LoadTextFromFileUTF8(file);
  TStringList lines;
  const TTextEncoding encoding = LoadListDetectEncoding(file, lines);
  if (lines.Text() != text) FuzzFail("the lines of a file differ from its text");
  if (!IsValidUtf8(utf8)) FuzzFail("a text loaded as UTF-8 is not valid UTF-8");
  // A UTF-16 file keeps its unpaired surrogates, so that it is written back as read; such a
  // text is no valid UTF-8 and need not survive a save as UTF-8.
  const bool utf16 = encoding == teUtf16LE || encoding == teUtf16BE;
  if (!IsValidUtf8(text)) {
    if (!utf16) FuzzFail("a loaded text is not valid UTF-8");
    std::remove(file.c_str());
    return;
  }
  SaveTextToFileUTF8(file, text);
  if (LoadTextFromFile(file) != text) FuzzFail("a text saved as UTF-8 reads back otherwise");
  if (encoding == teAnsi && !LooksLikeByteOrderMark(text)) {
    SaveTextToFile(file, text);
    if (LoadTextFromFile(file) != text) FuzzFail("a code-page text saved again reads back otherwise");
  }
  std::remove(file.c_str());
}

// Every byte of an 8-bit code page comes back as it was, the undefined ones too. Not so in the
// Hebrew and Vietnamese pages (1255, 1258): a letter with a combining mark decodes to one
// composed character, which encodes to another byte sequence of the same text.
void CheckCodePages(const std::string& bytes) {
  static constexpr int kCodePages[] = {874, 1250, 1251, 1252, 1253, 1254, 1256, 1257};
  if (bytes.empty()) return;
  const int codePage = kCodePages[static_cast<unsigned char>(bytes[0]) % std::size(kCodePages)];
  const std::string raw = bytes.substr(1);
  const std::string wide = AnsiToWide(raw, codePage);
  if (!IsValidUtf8(wide)) FuzzFail("a code-page text decodes to broken UTF-8");
  if (!wide.empty() && WideToAnsi(wide, codePage) != raw) FuzzFail("a code-page text does not encode back");
  const std::string back = AnsiToWide(WideToAnsi(raw, codePage), codePage);
  if (!IsValidUtf8(back)) FuzzFail("an encoded text decodes to broken UTF-8");
}

// Each section's lines, as the reader sees them.
std::vector<std::string> SectionContents(const TCustomIniFile& ini) {
  TStringList sections;
  ini.ReadSections(sections);
  std::vector<std::string> contents;
  for (int index = 0; index < sections.Count(); ++index) {
    TStringList values;
    ini.ReadSectionValues(sections[index], values);
    contents.push_back(sections[index] + "\n" + values.Text());
  }
  return contents;
}

void CheckIniText(const std::string& bytes) {
  TIniEncoding encoding = TIniEncoding::Utf8;
  const std::string text = DecodeIniBytes(bytes, encoding);
  if (!IsValidUtf8(text)) FuzzFail("an ini text decodes to broken UTF-8");
  // Broken UTF-8 behind a byte-order mark comes back as U+FFFD; all else byte for byte.
  const bool brokenBehindMark = encoding == TIniEncoding::Utf8WithBom && !IsValidUtf8(bytes.substr(3));
  if (!brokenBehindMark && EncodeIniText(text, encoding) != bytes) FuzzFail("an ini text does not encode back");
  TExtMemIniFile ini;
  ini.SetStringsFromString(text);
  const std::string written = ini.Text();
  TExtMemIniFile again;
  again.SetStringsFromString(written);
  if (again.Text() != written || SectionContents(again) != SectionContents(ini)) {
    FuzzFail("an ini text written out reads back otherwise");
  }
  TStringList sections;
  ini.ReadSections(sections);
  for (int index = 0; index < sections.Count(); ++index) {
    TStringList found;
    ini.CheckSectionParams(sections[index], "A", found);
    ini.ReadListOfStrings(sections[index], "Item", found, 4);
    (void)ini.GetSectionString(sections[index]);
  }
}

// A value written to a file of its own section leaves every other section as it read before.
void CheckIniFile(const std::string& bytes) {
  if (UpperCaseAscii(bytes).find("FUZZCHECK") != std::string::npos) return;
  const std::string file = ScratchFile(".ini");
  WriteScratch(file, bytes);
  TExtIniFile ini(file);
  const std::vector<std::string> before = SectionContents(ini);
  ini.WriteString("FuzzCheck", "Key", "Value 1");
  if (ini.ReadString("FuzzCheck", "Key", "") != "Value 1") FuzzFail("a value written to an ini file is lost");
  std::vector<std::string> after = SectionContents(ini);
  if (after.empty() || after.back() != "FuzzCheck\nKey=Value 1\r\n") FuzzFail("the written section reads otherwise");
  after.pop_back();
  if (after != before) FuzzFail("writing a value changed other sections of an ini file");
  std::remove(file.c_str());
}

void CheckUserSettings(const std::string& bytes) {
  TUserSettings store = TUserSettings::Parse(bytes);
  const std::string written = store.Serialize();
  if (store.PathsStorable() && TUserSettings::Parse(written).Serialize() != written) {
    FuzzFail("settings written out read back otherwise");
  }
  // Any name and text, from the input's two halves, are stored and read back as they are.
  const std::string name = bytes.substr(0, bytes.size() / 2);
  const std::string text = bytes.substr(bytes.size() / 2);
  if (name.empty()) return;
  store = {};
  store.SetValue("Software\\Fuzz", name, TSettingValue::OfText(text));
  store.SetValue("Software\\Fuzz", name + "#bytes", TSettingValue::OfBytes({text.begin(), text.end()}));
  const TUserSettings read = TUserSettings::Parse(store.Serialize());
  const TSettingValue* value = read.Find("SOFTWARE\\fuzz", name);
  const TSettingValue* binary = read.Find("software\\FUZZ", name + "#bytes");
  if (value == nullptr || *value != TSettingValue::OfText(text) || binary == nullptr ||
      binary->Bytes != std::vector<std::uint8_t>(text.begin(), text.end())) {
    FuzzFail("a stored setting reads back otherwise");
  }
}

void CheckInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return;
  const std::string body(reinterpret_cast<const char*>(data + 1), size - 1);
  switch (static_cast<TReader>(data[0] % ReaderCount)) {
    case TextFile: CheckTextFile(body); break;
    case CodePages: CheckCodePages(body); break;
    case IniText: CheckIniText(body); break;
    case IniFileOnDisk: CheckIniFile(body); break;
    case UserSettingsFile: CheckUserSettings(body); break;
    case ReaderCount: break;
  }
}

std::string FileBytes(const std::string& fileName) {
  std::ifstream in(fileName, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

int WriteSeeds(const std::string& folder) {
  const std::string scratch = folder + "/text.tmp";
  const std::string sample = "Bohrung K\xC3\xBChlung\r\nTiefe: 12,5 m \xE2\x82\xAC\n\nEnde";
  std::vector<std::string> seeds;
  SaveTextToFileUTF8(scratch, sample);
  seeds.push_back(std::string(1, TextFile) + FileBytes(scratch));
  SaveTextToFile(scratch, sample);
  seeds.push_back(std::string(1, TextFile) + FileBytes(scratch));
  seeds.push_back(std::string(1, TextFile) + "\xFF\xFE" + std::string("a\0b\0\r\0\n\0\x3D\xD8\x00\xDE", 12));
  seeds.push_back(std::string(1, TextFile) + "\xFE\xFF" + std::string("\0a\0\xE4\xD8\x3D", 6));
  seeds.push_back(std::string(1, CodePages) + "\x01" + WideToAnsi("\xC4\x8C" "esk\xC3\xA1 \x81\x8D", 1250));
  seeds.push_back(std::string(1, CodePages) + "\x02" + WideToAnsi("\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0", 1251));

  TExtMemIniFile ini;
  ini.WriteString("Database", "ADOConnection", "Provider=SQLOLEDB.1;Data Source=srv");
  ini.WriteString("Gr\xC3\xB6\xC3\x9F" "e", "Item0", " erster ");
  ini.WriteString("Gr\xC3\xB6\xC3\x9F" "e", "A1", "x=y");
  const std::string iniText = "; comment\r\n" + ini.Text() + "[Database]\r\nMore=1\r\n";
  seeds.push_back(std::string(1, IniText) + iniText);
  seeds.push_back(std::string(1, IniText) + "\xEF\xBB\xBF" + iniText);
  seeds.push_back(std::string(1, IniText) + EncodeIniText(iniText, TIniEncoding::Windows1252));
  seeds.push_back(std::string(1, IniFileOnDisk) + iniText);
  seeds.push_back(std::string(1, IniFileOnDisk) + "[A]\nx=1");

  TUserSettings settings;
  settings.SetValue("SOFTWARE\\Varnik-System\\System", "Root", TSettingValue::OfText("C:\\Daten\\x=y;\n"));
  settings.SetValue("SOFTWARE\\Varnik-System\\System", "Count", TSettingValue::OfInteger(-7));
  settings.SetValue("SOFTWARE\\Varnik-System\\Window", "Place", TSettingValue::OfBytes({0, 1, 0xFE}));
  seeds.push_back(std::string(1, UserSettingsFile) + settings.Serialize());
  std::remove(scratch.c_str());
  return WriteSeedFiles(folder, seeds, CheckInput);
}

}  // namespace varnik

VARNIK_FUZZ_TARGET(varnik::CheckInput)
