// Fixtures the core tests share.
#include "core/tests/support/TestSupport.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "core/app/CoreStart.h"
#include "core/util/Messages.h"
#include "core/app/SolutionDesign.h"
#include "core/app/StringResources.h"
#include "core/model/ClassIdTable.h"
#include "core/model/NamedTree.h"
#include "core/text/DateNames.h"
#include "core/text/DateText.h"

namespace varnik {

namespace fs = std::filesystem;

// ---- Temporary folders and files ----

TTempFolder::TTempFolder(std::string_view prefix) {
  // mkdtemp writes the generated name over the six X characters, so the pattern has to be a
  // mutable string.
  std::string pattern = (fs::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr)
    throw std::system_error(errno, std::generic_category(), "Cannot make folder " + pattern);
  // The folder must exist before canonical can resolve it. Resolving links in the temporary path
  // lets tests compare FPath with paths that other code has resolved.
  FPath = fs::canonical(pattern);
}

TTempFolder::~TTempFolder() {
  std::error_code ignored;
  // The overload with an error code keeps a failed removal from throwing out of the destructor.
  fs::remove_all(FPath, ignored);
}

// Bytes come back unconverted. A file that cannot be opened gives an empty string, just as an
// empty file does.
std::string FileText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

namespace {

// GetNext ends with a root-level node's subtree: every level is walked by siblings instead.
void AppendNodeTexts(const TGClass_VarnikTreeNode* first, std::size_t depth, std::string& text) {
  for (const TGClass_VarnikTreeNode* node = first; node != nullptr; node = node->GetNextSibling()) {
    // Two spaces per level: a root "A" with a child "B" gives "A\n  B\n".
    text += std::string(2 * depth, ' ') + node->Text() + "\n";
    AppendNodeTexts(node->GetFirstChild(), depth + 1, text);
  }
}

}  // namespace

// An action that raises nothing marks the test failed and returns a default result, so the
// caller's own comparisons still run. Exceptions of other types pass through to the caller.
TRaisedVarnikError ExpectVarnikError(const std::function<void()>& action) {
  TRaisedVarnikError raised;
  try {
    action();
    ADD_FAILURE() << "no error raised";
  } catch (const EVarnikError& error) {
    raised.ID = error.GDError();
    for (int i = 0; i < error.Errors().Count(); ++i) raised.Lines += error.Errors()[i] + "\n";
    raised.Category = error.ErrorCategorie();
  }
  return raised;
}

std::string TreeText(const TGClass_VarnikTree& tree) {
  std::string text;
  AppendNodeTexts(tree.RootNode(), 0, text);
  return text;
}

double TestDateTime(int year, int month, int day, int hour, int minute, int second, int ms) {
  TDateTimeParts parts;
  parts.Year = year;
  parts.Month = month;
  parts.Day = day;
  parts.Hour = hour;
  parts.Minute = minute;
  parts.Second = second;
  parts.Millisecond = ms;
  double value = 0;
  // Parts that cannot be encoded mark the test failed without stopping it; the caller still gets a
  // value back.
  EXPECT_TRUE(TryEncodeDateTime(parts, value));
  return value;
}

std::vector<std::uint8_t> FileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in),
                                   std::istreambuf_iterator<char>());
}

void PutFileText(const fs::path& file, std::string_view bytes) {
  // A bare file name has an empty parent path, which create_directories must not be given.
  if (file.has_parent_path()) fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void PutFileBytes(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
  PutFileText(file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// Builds the type code, the identifier's length, the identifier, two version bytes and the body,
// with both 16-bit numbers low byte first. Type 0x1234, identifier "AB" and version 1.2 give 34 12
// 02 00 41 42 01 02. The length field holds identifiers of up to 65535 bytes.
std::string LegacyFileBytes(std::uint16_t typeCode, std::string_view identifier, std::uint8_t major,
                            std::uint8_t minor, std::string_view body) {
  std::string bytes{static_cast<char>(typeCode & 0xFF), static_cast<char>(typeCode >> 8),
                    static_cast<char>(identifier.size() & 0xFF), static_cast<char>(identifier.size() >> 8)};
  bytes += identifier;
  bytes += {static_cast<char>(major), static_cast<char>(minor)};
  bytes += body;
  return bytes;
}

// No type code is consumed here, so the reader must already stand at the identifier. Afterwards it
// stands at the first byte behind the version.
std::string ReadEmbeddedHeader(TSReader& reader) {
  std::string identifier = reader.ReadAnsiString();
  reader.Skip(2);  // the version bytes
  return identifier;
}

// Subfolders are listed by name but not entered. The set makes the result independent of the order
// in which the file system returns entries.
std::set<std::string> FolderContent(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

// The mask drops the file type bits: a regular file with mode 0100644 and mask 0777 gives 0644.
// stat follows links, so a link reports its target's mode.
unsigned FileMode(const fs::path& file, unsigned mask) {
  struct stat info {};
  EXPECT_EQ(::stat(file.c_str(), &info), 0) << file;
  return info.st_mode & mask;
}

// ---- Process state ----

TScopedEnv::TScopedEnv(const char* name, std::optional<std::string> value) : FName(name) {
  // The old value is copied before Set, because changing the environment may invalidate the
  // pointer getenv returned. A variable that was not set leaves FOld empty, and the destructor
  // then unsets it again instead of leaving an empty string.
  if (const char* old = std::getenv(name)) FOld = old;
  Set(value);
}

TScopedEnv::~TScopedEnv() { Set(FOld); }

void TScopedEnv::Set(const std::optional<std::string>& value) const {
  if (value)
    ::setenv(FName, value->c_str(), 1);
  else
    ::unsetenv(FName);
}

TSettingsFileGuard::TSettingsFileGuard(const fs::path& file)
    : FEnv("VARNIK_SETTINGS_FILE", file.string()) {}

TScopedFileSizeLimit::TScopedFileSizeLimit(rlim_t limit) {
  if (::getrlimit(RLIMIT_FSIZE, &FOld) != 0) return;
  // Writing past the limit sends SIGXFSZ, which ends the process by default. With the signal
  // ignored, the write fails with EFBIG and the code under test can handle it.
  FOldHandler = std::signal(SIGXFSZ, SIG_IGN);
  FChanged = true;
  // The hard limit stays as it was, since an unprivileged process could not raise it again and the
  // destructor could not restore the old soft limit.
  rlimit small = FOld;
  small.rlim_cur = limit;
  // FInstalled tells whether the small limit is in force. FChanged is separate, so the signal
  // handler is put back even when setrlimit fails.
  FInstalled = ::setrlimit(RLIMIT_FSIZE, &small) == 0;
}

// The limit goes back before the handler, so no write meets the small limit while the signal can
// end the process again.
TScopedFileSizeLimit::~TScopedFileSizeLimit() {
  if (!FChanged) return;
  ::setrlimit(RLIMIT_FSIZE, &FOld);
  std::signal(SIGXFSZ, FOldHandler);
}

// ---- Message tables and languages ----

namespace {

// furtherLines count for the data file alone; the embedded table is loaded without them.
void LoadTestMessageTable(TMessageSource source, std::string_view furtherLines) {
  if (source == TMessageSource::Embedded) {
    LoadEmbeddedMessageTable();
    return;
  }
  const std::string fileName = VARNIK_SOURCE_DIR "/core/resources/messages.tsv";
  std::ifstream in(fileName, std::ios::binary);
  if (!in) throw std::runtime_error("Cannot read " + fileName);
  std::stringstream text;
  text << in.rdbuf();
  // The line break keeps the first further line from joining the file's last row when the file
  // does not end with one.
  if (!furtherLines.empty()) text << "\n" << furtherLines;
  LoadMessageTable(text.str());
}

}  // namespace

// The three languages are saved in the initializers, before the body loads a table or changes one.
// Without uiLanguage the current language stays.
TMessageTableGuard::TMessageTableGuard(TMessageSource source,
                                       std::optional<TResourceLanguage> uiLanguage,
                                       std::string_view furtherLines)
    : FUILanguage(CurrentUILanguage),
      FInputLanguage(UserDataInputLanguage),
      FPreviewLanguage(UserDataPreviewLanguage) {
  LoadTestMessageTable(source, furtherLines);
  if (uiLanguage) CurrentUILanguage = *uiLanguage;
}

// Restores the languages, but tables loaded before the guard are freed and not reloaded, so a test
// that needs them afterwards must load them again.
TMessageTableGuard::~TMessageTableGuard() {
  FreeMessageTables();
  CurrentUILanguage = FUILanguage;
  UserDataInputLanguage = FInputLanguage;
  UserDataPreviewLanguage = FPreviewLanguage;
}

// The first successful call decides: later calls load nothing and ignore their uiLanguage. If
// loading throws, the static stays uninitialized and the next call tries again.
void LoadDataFileMessagesOnce(std::optional<TResourceLanguage> uiLanguage) {
  [[maybe_unused]] static const bool loaded = [uiLanguage] {
    LoadTestMessageTable(TMessageSource::DataFile, {});
    if (uiLanguage) CurrentUILanguage = *uiLanguage;
    return true;
  }();
}

// Sets fixed starting values instead of restoring saved ones, so the outcome does not depend on
// what earlier tests left behind.
void TFreshMessageState::Reset() {
  FreeMessageTables();
  CurrentUILanguage = gstr_german;
  UserDataInputLanguage = gstr_automatic;
  UserDataPreviewLanguage = gstr_automatic;
  HelpShortCutKey = 112;
  CurrentSolutionDesign = nullptr;
  SetDateNames(DefaultDateNames());
}

// ---- Locale settings ----

TLocaleGuard::TLocaleGuard() : FSaved(CurrentLocaleSettings()) {}

// FSaved is initialized before the body installs the new settings; otherwise the destructor would
// restore the test's own.
TLocaleGuard::TLocaleGuard(const LocaleSettings& settings) : FSaved(CurrentLocaleSettings()) {
  InstallLocaleSettings(settings);
}

TLocaleGuard::~TLocaleGuard() { InstallLocaleSettings(FSaved); }

// Builds the settings without installing them; a TLocaleGuard can do that. The list separator is a
// semicolon because the comma already marks decimals, as in 1.234,5.
LocaleSettings CommaLocale() {
  LocaleSettings settings;
  settings.DecimalSeparator = U',';
  settings.ThousandSeparator = U'.';
  settings.ListSeparator = U';';
  return settings;
}

// ---- Classes ----

namespace {

// ProvideClasses must be set, while the two test steps may be null and are then skipped. Equality
// compares function addresses, so two different functions that register the same classes count as
// different steps.
struct TRegistrationSteps {
  void (*ProvideClasses)() = nullptr;
  void (*ProvideTestClasses)() = nullptr;
  void (*RegisterTestClasses)() = nullptr;
  bool operator==(const TRegistrationSteps&) const = default;
};

void RegisterOnce(const TRegistrationSteps& steps) {
  // The static runs the steps once per process and keeps them for comparison. Classes are provided
  // before RegisterVarnikClasses and the test classes registered after it, so this order must
  // stay.
  static const TRegistrationSteps first = [&] {
    steps.ProvideClasses();
    if (steps.ProvideTestClasses != nullptr) steps.ProvideTestClasses();
    RegisterVarnikClasses();
    if (steps.RegisterTestClasses != nullptr) steps.RegisterTestClasses();
    return steps;
  }();
  // Repeating the same steps does nothing. Different ones throw, because the registry already
  // built would not match what the caller expects.
  if (steps != first)
    throw std::logic_error("The class registry was built with other classes in this process");
}

}  // namespace

void RegisterCoreClassesOnce(void (*provideTestClasses)(), void (*registerTestClasses)()) {
  RegisterOnce({ProvideCoreClasses, provideTestClasses, registerTestClasses});
}

void RegisterClassesOnce(void (*provideClasses)(), void (*registerTestClasses)()) {
  RegisterOnce({provideClasses, nullptr, registerTestClasses});
}

void TStandInNamedColor::InitProperties() {
  InitProperty<TG_PropertyString>(1);
  InitProperty<TG_PropertyInt32>(2);
}
VARNIK_CLASS_DEFINE(TStandInNamedColor, TG_Varnik, "TGClass_NamedColor")

void InitPropertiesOfEveryKind(TG_Varnik& object, std::optional<std::uint64_t> uint64Default) {
  // Idents 1 to 12 follow the order of kinds in TRecordWriter::AllKinds, so AllKinds(1) writes a
  // matching record for each item. Change both together.
  object.InitProperty<TG_PropertyString>(1);
  object.InitProperty<TG_PropertyByte>(2);
  object.InitProperty<TG_PropertyInt16>(3);
  object.InitProperty<TG_PropertyInt32>(4);
  object.InitProperty<TG_PropertyWord16>(5);
  object.InitProperty<TG_PropertyWord32>(6);
  object.InitProperty<TG_PropertyReal>(7);
  object.InitProperty<TG_PropertyDateTime>(8);
  object.InitProperty<TG_PropertyStream>(9);
  object.InitProperty<TG_PropertyMemo>(10);
  object.InitProperty<TG_PropertyTime>(11);
  if (object.InitProperty<TG_PropertyUInt64>(12) && uint64Default)
    object.SetPVUInt64(12, *uint64Default);
}

// Writes what StreamHeaderSize counts: for "ABC", 2 bytes of old class ID, 2 of length, 3 of text
// and 2 of version make 9.
TRecordWriter& TRecordWriter::Header(std::string_view id, std::uint8_t hi, std::uint8_t lo,
                                     std::int16_t oldClassID) {
  W.WriteInt16(oldClassID);
  W.WriteSTM_ID(id);
  W.WriteByte(hi);
  W.WriteByte(lo);
  return *this;
}

TRecordWriter& TRecordWriter::Header(const TSTMIdf& idf, std::int16_t oldClassID) {
  return Header(idf.STM_ID, idf.STM_SVHi, idf.STM_SVLo, oldClassID);
}

// The record takes 8 bytes, with the ident at offset 1, where ExpectStoredBytesKept patches it.
// count is not checked against what follows, so the caller must append that many items.
TRecordWriter& TRecordWriter::Object(std::uint8_t ident, std::uint16_t classID,
                                     std::int32_t count) {
  W.WriteByte(1);
  W.WriteByte(ident);
  W.WriteWord16(classID);
  W.WriteInt32(count);
  return *this;
}

// Writes no value: the caller has to append one that fits the type byte. Byte(2, 0xAB), for
// example, gives 03 02 AB.
TRecordWriter& TRecordWriter::Head(std::uint8_t type, std::uint8_t ident) {
  W.WriteByte(type);
  W.WriteByte(ident);
  return *this;
}

TRecordWriter& TRecordWriter::Text(std::uint8_t ident, std::string_view value) {
  Head(2, ident).W.WriteString(value);
  return *this;
}

TRecordWriter& TRecordWriter::Byte(std::uint8_t ident, std::uint8_t value) {
  Head(3, ident).W.WriteByte(value);
  return *this;
}

TRecordWriter& TRecordWriter::Int16(std::uint8_t ident, std::int16_t value) {
  Head(4, ident).W.WriteInt16(value);
  return *this;
}

TRecordWriter& TRecordWriter::Int32(std::uint8_t ident, std::int32_t value) {
  Head(5, ident).W.WriteInt32(value);
  return *this;
}

TRecordWriter& TRecordWriter::Real(std::uint8_t ident, double value) {
  Head(8, ident).W.WriteDouble(value);
  return *this;
}

TRecordWriter& TRecordWriter::AllKinds(std::uint8_t firstIdent) {
  // Twelve records take consecutive idents, so firstIdent may be at most 244 before the byte
  // wraps.
  std::uint8_t i = firstIdent;
  Head(2, i++).W.WriteString("Grüße, Ätna");
  Head(3, i++).W.WriteByte(0xAB);
  Head(4, i++).W.WriteInt16(-2);
  Head(5, i++).W.WriteInt32(-100000);
  Head(6, i++).W.WriteWord16(0xBEEF);
  Head(7, i++).W.WriteWord32(0xDEADBEEF);
  // NaN is unequal to itself, so a round trip of this item has to be compared by its bytes.
  Head(8, i++).W.WriteDouble(std::numeric_limits<double>::quiet_NaN());
  Head(9, i++).W.WriteDouble(45000.125);
  Head(10, i++).W.WriteInt32(3);
  // The length is passed explicitly because the data contains a zero byte; it must equal the 3
  // written before it.
  W.WriteBuffer("\x01\x00\xFF", 3);
  Head(11, i++).W.WriteMemo("Zeile\r\nzwei");
  // Negative zero compares equal to 0.0, so a lost sign shows in the stored bytes alone.
  Head(12, i++).W.WriteDouble(-0.0);
  // The type byte jumps from 12 to 14 while the ident goes on without a gap. The largest value
  // would not survive a detour through a double or a signed integer.
  Head(14, i++).W.WriteUInt64(0xFFFFFFFFFFFFFFFFull);
  return *this;
}

// Adds a byte with no type or ident, for content the typed methods cannot form.
TRecordWriter& TRecordWriter::Raw(std::uint8_t byte) {
  W.WriteByte(byte);
  return *this;
}

}  // namespace varnik
