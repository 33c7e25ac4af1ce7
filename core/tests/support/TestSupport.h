// Fixtures the core tests share: temporary folders and small file helpers, guards that give back
// the process-wide state a test changes (environment, settings file, message tables, locale
// settings, file size limit), the class-ID table registered once, and test classes.
#pragma once

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/LanguageTypes.h"
#include "core/util/VarnikError.h"
#include "core/util/ClassStream.h"
#include "core/util/StreamIdentifiers.h"
#include "core/model/Varnik.h"
#include "core/text/LocaleSettings.h"
#include "core/text/StringList.h"

namespace varnik {

// ---- Temporary folders and files ----

// A new folder "prefix-XXXXXX" below the system's temporary folder, removed with everything in
// it at the end. Raises std::system_error when it cannot be made, which fails the test.
class TTempFolder {
 public:
  explicit TTempFolder(std::string_view prefix);
  ~TTempFolder();
  TTempFolder(const TTempFolder&) = delete;
  TTempFolder& operator=(const TTempFolder&) = delete;

  // Canonical: no link on the way, so paths built on it compare with resolved ones.
  const std::filesystem::path& Path() const { return FPath; }
  std::string PathOf(std::string_view name) const { return (FPath / name).string(); }

 private:
  std::filesystem::path FPath;
};

// The bytes of a file as text; empty when it cannot be read.
std::string FileText(const std::filesystem::path& file);

// What an action raised as EVarnikError: its message ID, its error lines each ended by "\n" and
// its category; a failing test when the action raised nothing.
struct TRaisedVarnikError {
  std::uint16_t ID = 0;
  std::string Lines;
  TVarnikErrorCategorie Category = EC_Unknown;
};
TRaisedVarnikError ExpectVarnikError(const std::function<void()>& action);

class TGClass_VarnikTree;
// Node texts depth first, one a line, children indented by two blanks per level.
std::string TreeText(const TGClass_VarnikTree& tree);

// The date-time of these parts (days since 30.12.1899); a failing test when they are no date.
double TestDateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int ms = 0);
std::vector<std::uint8_t> FileBytes(const std::filesystem::path& file);
// Replaces the file with the bytes, making its missing folders first.
void PutFileText(const std::filesystem::path& file, std::string_view bytes);
void PutFileBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes);
// An older file as the legacy stream holds it: the top-level object's 16-bit type code, its
// embedded header (16-bit length, identifier, version high byte, version low byte), then body.
// The first elements form the file's header, so a header check finds the identifier.
std::string LegacyFileBytes(std::uint16_t typeCode, std::string_view identifier, std::uint8_t major,
                            std::uint8_t minor, std::string_view body = {});
// Reads the embedded header that a top-level legacy object begins with (as a test class's
// Load does first); the identifier.
std::string ReadEmbeddedHeader(TSReader& reader);

// The names of the entries directly in the folder.
std::set<std::string> FolderContent(const std::filesystem::path& folder);
// The mode bits of the file's stat, masked; a failing stat fails the test.
unsigned FileMode(const std::filesystem::path& file, unsigned mask = 07777);

// A test with its own temporary folder; file names are relative to it.
class TTempFolderTest : public ::testing::Test {
 protected:
  explicit TTempFolderTest(std::string_view prefix) : FTempFolder(prefix) {}

  const std::filesystem::path& Folder() const { return FTempFolder.Path(); }
  std::string PathOf(std::string_view name) const { return FTempFolder.PathOf(name); }
  void WriteBytes(std::string_view name, std::string_view bytes) const {
    PutFileText(PathOf(name), bytes);
  }
  std::string ReadBytes(std::string_view name) const { return FileText(PathOf(name)); }
  std::set<std::string> Names() const { return FolderContent(Folder()); }
  std::size_t FileCount() const { return Names().size(); }

 private:
  TTempFolder FTempFolder;
};

// ---- Process state ----

// Sets an environment variable (unsets it for nullopt) and gives the old state back at the end.
class TScopedEnv {
 public:
  TScopedEnv(const char* name, std::optional<std::string> value);
  ~TScopedEnv();
  TScopedEnv(const TScopedEnv&) = delete;
  TScopedEnv& operator=(const TScopedEnv&) = delete;

 private:
  void Set(const std::optional<std::string>& value) const;
  const char* FName;
  std::optional<std::string> FOld;
};

// Points the per-user settings store at file (VARNIK_SETTINGS_FILE) for the scope.
class TSettingsFileGuard {
 public:
  explicit TSettingsFileGuard(const std::filesystem::path& file);

 private:
  TScopedEnv FEnv;
};

// Writes beyond the limit fail with EFBIG, even for root; SIGXFSZ, which would otherwise end the
// test, is ignored meanwhile. The test checks Installed() before it relies on the limit.
class TScopedFileSizeLimit {
 public:
  explicit TScopedFileSizeLimit(rlim_t limit);
  ~TScopedFileSizeLimit();
  TScopedFileSizeLimit(const TScopedFileSizeLimit&) = delete;
  TScopedFileSizeLimit& operator=(const TScopedFileSizeLimit&) = delete;

  bool Installed() const { return FInstalled; }

 private:
  rlimit FOld{};
  void (*FOldHandler)(int) = SIG_DFL;
  bool FChanged = false;  // the handler and perhaps the limit
  bool FInstalled = false;
};

// ---- Message tables and languages ----

enum class TMessageSource {
  Embedded,  // the compiled tables, as the executable loads them
  DataFile,  // the texts of core/resources/messages.tsv, so that quoted IDs are checked there
};

// Loads a message table and sets the UI language (when given) for the scope; at the end frees
// the tables and gives back the UI, data input and data preview languages it found. The lines
// furtherLines (in the data file's form) are read behind the data file. A data file that cannot
// be read raises std::runtime_error, which fails the test.
class TMessageTableGuard {
 public:
  explicit TMessageTableGuard(TMessageSource source,
                              std::optional<TResourceLanguage> uiLanguage = std::nullopt,
                              std::string_view furtherLines = {});
  ~TMessageTableGuard();
  TMessageTableGuard(const TMessageTableGuard&) = delete;
  TMessageTableGuard& operator=(const TMessageTableGuard&) = delete;

 private:
  TResourceLanguage FUILanguage;
  TResourceLanguage FInputLanguage;
  TResourceLanguage FPreviewLanguage;
};

// For a test program whose tests all want the texts of core/resources/messages.tsv: the first
// call loads them and sets the UI language (when given); later calls leave everything as it is.
// Nothing is given back: the texts stay for the rest of the process.
void LoadDataFileMessagesOnce(std::optional<TResourceLanguage> uiLanguage = std::nullopt);

// The process-wide message state of a fresh process, at the start and again at the end: no
// tables, German UI, automatic data languages, F1 as help key, no solution design, the default
// date names.
class TFreshMessageState {
 public:
  TFreshMessageState() { Reset(); }
  ~TFreshMessageState() { Reset(); }
  TFreshMessageState(const TFreshMessageState&) = delete;
  TFreshMessageState& operator=(const TFreshMessageState&) = delete;

  static void Reset();
};

// ---- Locale settings ----

// Installs locale settings for the scope and gives back the ones it found at the end; the
// default constructor only gives back what the scope installs meanwhile.
class TLocaleGuard {
 public:
  TLocaleGuard();
  explicit TLocaleGuard(const LocaleSettings& settings);
  ~TLocaleGuard();
  TLocaleGuard(const TLocaleGuard&) = delete;
  TLocaleGuard& operator=(const TLocaleGuard&) = delete;

 private:
  LocaleSettings FSaved;
};

// "," as decimal, "." as thousands and ";" as list separator.
LocaleSettings CommaLocale();

// Each test runs under CommaLocale().
class TCommaLocaleTest : public ::testing::Test {
 private:
  TLocaleGuard FLocale{CommaLocale()};
};

// ---- Classes ----

// The class-ID table as the start-up builds it: the core classes provided (ProvideCoreClasses),
// then the test's own (provideTestClasses), the table registered, then the test's classes
// outside the table (registerTestClasses). The registry is process-wide, so only the first call
// of these two functions does this; a later call with other steps raises std::logic_error.
void RegisterCoreClassesOnce(void (*provideTestClasses)() = nullptr,
                             void (*registerTestClasses)() = nullptr);
// The same with only the classes provideClasses offers: a test of one folder that relies on the
// classes of the others staying placeholders.
void RegisterClassesOnce(void (*provideClasses)(), void (*registerTestClasses)() = nullptr);

// A test on the class-ID table; it is registered before the fixture's members are made. A test
// of one folder may offer only that folder's classes, so that the others stay placeholders.
class TCoreClassesTest : public ::testing::Test {
 protected:
  TCoreClassesTest() { RegisterCoreClassesOnce(); }
  explicit TCoreClassesTest(void (*provideClasses)()) { RegisterClassesOnce(provideClasses); }
};

// Stands in for the class of ID 286 (not built yet): 1 entry name, 2 colour.
class TStandInNamedColor : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  std::string EntryName() const { return GetPVString(1); }
  void SetEntryName(std::string_view value) { SetPVString(1, value); }
  std::int32_t Color() const { return GetPVInt32(2); }
  void SetColor(std::int32_t value) { SetPVInt32(2, value); }
};

// Declares one item of every kind, idents 1 to 12 in the order of the kinds: String, Byte,
// Int16, Int32, Word16, Word32, Real, DateTime, Stream, Memo, Time, UInt64 (given its default
// when one is given). For InitProperties of test classes.
void InitPropertiesOfEveryKind(TG_Varnik& object,
                               std::optional<std::uint64_t> uint64Default = std::nullopt);

// Writes hand-made class streams record by record: the header of a file kind, object records
// (record type 1, ident, class ID, item count) and items (type byte and ident, then the value,
// written through W for the kinds without their own function).
class TRecordWriter {
 public:
  TRecordWriter& Header(std::string_view id, std::uint8_t hi, std::uint8_t lo,
                        std::int16_t oldClassID);
  TRecordWriter& Header(const TSTMIdf& idf, std::int16_t oldClassID);
  TRecordWriter& Object(std::uint8_t ident, std::uint16_t classID, std::int32_t count);
  TRecordWriter& Head(std::uint8_t type, std::uint8_t ident);
  TRecordWriter& Text(std::uint8_t ident, std::string_view value);
  TRecordWriter& Byte(std::uint8_t ident, std::uint8_t value);
  TRecordWriter& Int16(std::uint8_t ident, std::int16_t value);
  TRecordWriter& Int32(std::uint8_t ident, std::int32_t value);
  TRecordWriter& Real(std::uint8_t ident, double value);
  // One item of each of the twelve kinds, idents from firstIdent on.
  TRecordWriter& AllKinds(std::uint8_t firstIdent);
  TRecordWriter& Raw(std::uint8_t byte);
  std::vector<std::uint8_t> Result() const { return Stream.Bytes(); }

  TVarnikStream Stream;
  TSWriter W{Stream};
};

// The object saved to a class stream and loaded into a new root object of its class; stored,
// when given, receives the bytes.
template <class T>
std::unique_ptr<T> StreamRoundTrip(T& object, std::vector<std::uint8_t>* stored = nullptr) {
  TVarnikStream out;
  object.SaveVarnikClassToStream(out);
  if (stored != nullptr) *stored = out.Bytes();
  auto loaded = TG_Varnik::CreateRoot<T>();
  TVarnikStream in(out.Bytes());
  loaded->LoadVarnikClassFromStream(in);
  return loaded;
}

// The EVarnikError the action raises; a failing test when it raises none.
template <typename F>
EVarnikError RaisedError(F action) {
  try {
    action();
  } catch (const EVarnikError& e) {
    return e;
  }
  ADD_FAILURE() << "no EVarnikError";
  return EVarnikError::CreateStr("");
}

// A text list of the given lines.
inline TStringList TestLines(std::initializer_list<const char*> lines) {
  TStringList list;
  for (const char* line : lines) list.Add(line);
  return list;
}

// The lines of a text list, to compare with an expected vector (gtest prints a vector's lines).
inline std::vector<std::string> LinesOf(const TStringList& list) { return list.Lines(); }

}  // namespace varnik
