// Class files: saving and loading files, settings values and texts, the header check and the
// error lines of file loads, the stored versions decided on one header read, the abstract load
// by class ID.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "core/model/VarnikLoaded.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "core/model/ClassRegistry.h"
#include "core/model/LegacyStream.h"
#include "core/util/ClassStream.h"
#include "core/util/StreamIdentifiers.h"
#include "core/model/Varnik.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/CodePage.h"
#include "core/util/RegistrySettings.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// ---- Test classes ----

// No file kind: its class stream has no header. Keeps its class file name.
class TNote : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override {
    InitProperty<TG_PropertyString>(1);
    // The default 7 depends on InitProperty's answer. The tests store other numbers, such as 4711
    // or 5, so a load that left the default in place would be noticed.
    if (InitProperty<TG_PropertyInt32>(2)) SetPVInt32(2, 7);
  }
  // The name is kept in a plain member so that the tests can read back through ClassFileName()
  // what a file load has set, also after a load that failed.
  std::string GetClassFileName() const override { return FileName; }
  void SetClassFileName(const std::string& value) override { FileName = value; }
  std::string FileName;
};
VARNIK_CLASS_DEFINE(TNote, TG_Varnik, "TNote")

constexpr std::int16_t kPaletteOldClassID = 1616;

// A file kind (identifier "Varnik-USRPAL", version 3.2) with a child note at ident 5.
class TPaletteFile : public TNote {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override {
    // The base call comes first, which puts items 1 and 2 ahead of the child.
    // AbstractLoadCopiesTheStoredTree relies on this order when it finds the child at position 2.
    TNote::InitProperties();
    InitVarnikClass<TNote>(5);
  }
  void GetStmIdf(TSTMIdf& idf, std::int16_t& oldStreamClassID) const override {
    idf = TSTMIdf{"Varnik-USRPAL", 3, 3, 2, 2};
    // The old class ID is the start of the header, low byte first: 1616 is 0x0650, so a palette
    // file begins with 0x50. FilesRoundTripWithAndWithoutHeader checks that byte.
    oldStreamClassID = kPaletteOldClassID;
  }
};
VARNIK_CLASS_DEFINE(TPaletteFile, TNote, "TPaletteFile")

// Another file kind.
class TMaskFile : public TNote {
  VARNIK_CLASS_DECLARE()

 public:
  void GetStmIdf(TSTMIdf& idf, std::int16_t& oldStreamClassID) const override {
    idf = TSTMIdf{"Varnik20-MASK", 6, 6, 0, 0};
    oldStreamClassID = 2022;
  }
};
VARNIK_CLASS_DEFINE(TMaskFile, TNote, "TMaskFile")

// Checks the header in its own stream load, as classes with their own version handling do.
class TSelfCheckingPalette : public TPaletteFile {
  VARNIK_CLASS_DECLARE()

 public:
  void LoadVarnikClassFromStream(TVarnikStream& stream) override {
    TSTMIdf idf;
    std::int16_t oldStreamClassID = 0;
    GetStmIdf(idf, oldStreamClassID);
    // The check has to precede the base load. A different identifier or a newer version then
    // raises 1633 or 1627 from within the stream load itself, before the object record is read.
    stream.CheckStream(idf);
    TPaletteFile::LoadVarnikClassFromStream(stream);
  }
};
VARNIK_CLASS_DEFINE(TSelfCheckingPalette, TPaletteFile, "TSelfCheckingPalette")

// An older palette as the legacy stream holds it: its embedded header, then one 8-bit text.
class TTestLegacyPalette : public TSObject {
 public:
  void Load(TSReader& reader) override {
    // The header must be read first, as the text follows it directly. Reading the string before it
    // would take header bytes for the text.
    Identifier = ReadEmbeddedHeader(reader);
    StringMode = reader.StreamStringMode;
    Text = reader.ReadString();
  }
  std::string Identifier;
  std::string Text;
  // Starts at -1 so that the "mode 0" expected in the converted text can only come from Load.
  int StringMode = -1;
};
constexpr std::uint16_t kLegacyPaletteTypeCode = 7101;

// Versions 0 and 1 hold the legacy palette, converted into item 1. Counts the stream's header
// reads of every load.
class TOlderFormsPalette : public TPaletteFile {
  VARNIK_CLASS_DECLARE()

 public:
  TStreamVersions StreamVersions() const override { return {.LastLegacyMajor = 1, .FirstUnicodeMajor = 3}; }
  void ConvertLegacyObject(TSObject& legacy) override {
    // The cast to a reference throws std::bad_cast if the legacy object is of another class.
    // Identifier, text and string mode are joined into one string, so a single comparison with
    // "Varnik-USRPAL Wärme mode 0" covers all three.
    const auto& older = dynamic_cast<const TTestLegacyPalette&>(legacy);
    SetPVString(1, older.Identifier + " " + older.Text + " mode " + std::to_string(older.StringMode));
  }
  void LoadVarnikClassFromStream(TVarnikStream& stream) override {
    TPaletteFile::LoadVarnikClassFromStream(stream);
    // Copied after the base load, because a file load gives the test no access to its stream. If
    // the load raises, this line is not reached and the member stays at -1.
    HeaderReads = stream.HeaderReads();
  }
  std::int32_t HeaderReads = -1;
};
VARNIK_CLASS_DEFINE(TOlderFormsPalette, TPaletteFile, "TOlderFormsPalette")

// Never registered: writing it raises 3208 after the first bytes.
class TUnregisteredNote : public TNote {
  VARNIK_CLASS_DECLARE()
};
VARNIK_CLASS_DEFINE(TUnregisteredNote, TNote, "TUnregisteredNote")

// Stream metadata in the record itself, never registered: the identifier holds from the
// record's construction on, as the system's files are written before their classes register.
class TRecordPalette : public TNote {
  VARNIK_CLASS_DECLARE()
};
VARNIK_CLASS_DEFINE_STREAM(TRecordPalette, TNote, "TRecordPalette",
                           TVarnikStreamMetadata{.StreamIdentifier = TSTMIdf{"Varnik-USRPAL", 3, 3, 2, 2},
                                                 .OldStreamClassID = kPaletteOldClassID,
                                                 .LastLegacyMajor = 1,
                                                 .FirstUnicodeMajor = 3})

// Names nothing: both answers are its base's.
class TRecordPaletteCopy : public TRecordPalette {
  VARNIK_CLASS_DECLARE()
};
VARNIK_CLASS_DEFINE(TRecordPaletteCopy, TRecordPalette, "TRecordPaletteCopy")

// Names its versions only: the identifier stays its base's.
class TRecordPaletteUnicode : public TRecordPalette {
  VARNIK_CLASS_DECLARE()
};
// Naming one version replaces the whole set of versions: LastLegacyMajor goes back to -1 and does
// not keep the base's 1. Identifier and old class ID are still taken from the base.
VARNIK_CLASS_DEFINE_STREAM(TRecordPaletteUnicode, TRecordPalette, "TRecordPaletteUnicode",
                           TVarnikStreamMetadata{.FirstUnicodeMajor = 2})

constexpr std::uint16_t kNoteID = 62001;

// SetUp calls this before every test, but the registration lasts for the whole process. The static
// local runs the lambda on the first call only. TUnregisteredNote and the TRecordPalette classes
// must stay out of this list, since tests expect error 3208 for them or check that they are
// unregistered.
void RegisterTestClasses() {
  static const bool done = [] {
    RegisterVarnikClass<TNote>(kNoteID);
    RegisterVarnikClass<TPaletteFile>(62002);
    RegisterVarnikClass<TMaskFile>(62003);
    RegisterVarnikClass<TSelfCheckingPalette>(62004);
    RegisterVarnikClass<TOlderFormsPalette>(62005);
    // The type code ties the stored bytes to this factory. Code 7102 is left unregistered on
    // purpose of the test row that expects an unknown legacy class.
    RegisterStreamClass({"TTestLegacyPalette", [] { return std::unique_ptr<TSObject>(new TTestLegacyPalette); }},
                        kLegacyPaletteTypeCode);
    return true;
  }();
  (void)done;
}

// A temporary folder (also holding the settings file), the real message table in German.
class VarnikFilesTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterTestClasses(); }
  void TearDown() override {
    // A test's read-only folder would keep its files from being removed.
    std::error_code ignored;
    // The error_code overload is needed because most tests never create this folder, and the
    // throwing form would raise for them. TearDown runs before the fixture's members are
    // destroyed, so the rights are back before FTempFolder goes.
    fs::permissions(FFolder / "readonly", fs::perms::owner_all, ignored);
  }

  std::string PathOf(const std::string& name) const { return FTempFolder.PathOf(name); }

  // Must stay the first member: FFolder refers into it and FSettings builds its path from it.
  // Members are destroyed in reverse order, so the settings guard is finished while the folder
  // object still exists.
  const TTempFolder FTempFolder{"varnik-files"};
  const fs::path& FFolder = FTempFolder.Path();
  const TSettingsFileGuard FSettings{FFolder / "settings" / "settings.ini"};
  const TMessageTableGuard FMessages{TMessageSource::Embedded, gstr_german};
};

// ---- Helpers ----

Bytes Save(TG_Varnik& object) {
  // Gives the bytes the tests compare files with and cut or alter for bad input. In calls such as
  // Save(*MakeNote<TNote>(...)) the temporary object lives until the whole expression is done.
  TVarnikStream stream;
  object.SaveVarnikClassToStream(stream);
  return stream.Bytes();
}

template <class T>
std::unique_ptr<T> MakeNote(std::string_view text, std::int32_t number) {
  auto object = TG_Varnik::CreateRoot<T>();
  object->SetPVString(1, text);
  object->SetPVInt32(2, number);
  return object;
}

struct TCaught {
  bool Raised = false;
  // Stays 0 when nothing is raised. Tables that use 0 for "loads" compare with this value
  // directly.
  std::uint16_t ID = 0;
  std::vector<std::string> Lines;
  TVarnikErrorCategorie Category = EC_Unknown;
};

// Only EVarnikError is caught. Exceptions of unrelated types, such as std::system_error, pass
// through and make the calling test fail.
TCaught CatchVarnikError(const std::function<void()>& action) {
  TCaught caught;
  try {
    action();
  } catch (const EVarnikError& error) {
    caught.Raised = true;
    caught.ID = error.GDError();
    for (int i = 0; i < error.Errors().Count(); ++i) caught.Lines.push_back(error.Errors()[i]);
    caught.Category = error.ErrorCategorie();
  }
  return caught;
}

// The what() of the read error that loading these bytes raises.
std::string ReadErrorText(TG_Varnik& object, const Bytes& bytes) {
  // The text is taken from a real failed load, so the expected lines below need not repeat the
  // wording of the read error.
  TVarnikStream stream(bytes);
  try {
    object.LoadVarnikClassFromStream(stream);
  } catch (const EReadError& error) {
    return error.what();
  }
  // ADD_FAILURE notes the failure and goes on. The fatal ASSERT macros cannot be used in a
  // function that returns a value.
  ADD_FAILURE() << "no read error";
  return {};
}

// Offset of the major version byte in a "Varnik-USRPAL" header.
constexpr std::size_t kPaletteMajorOffset = 4 + 13;

// ---- Saving and loading files ----

TEST_F(VarnikFilesTest, FilesRoundTripWithAndWithoutHeader) {
  struct Case {
    const char* name;
    std::function<std::unique_ptr<TNote>()> makeSaved;
    std::function<std::unique_ptr<TNote>()> makeLoaded;
    bool checkHeader;
    std::uint8_t firstByte;  // 1: the object record at once; else the old class ID's low byte
  };
  const std::vector<Case> cases = {
      {"no file kind, header check on", [] { return TG_Varnik::CreateRoot<TNote>(); },
       [] { return TG_Varnik::CreateRoot<TNote>(); }, true, 1},
      {"no file kind, header check off", [] { return TG_Varnik::CreateRoot<TNote>(); },
       [] { return TG_Varnik::CreateRoot<TNote>(); }, false, 1},
      {"file kind, header check on", [] { return TG_Varnik::CreateRoot<TPaletteFile>(); },
       [] { return TG_Varnik::CreateRoot<TPaletteFile>(); }, true, 0x50},
      {"other file kind, header check off: skipped",
       [] { return TG_Varnik::CreateRoot<TMaskFile>(); },
       [] { return TG_Varnik::CreateRoot<TPaletteFile>(); }, false, 2022 & 0xFF},
  };
  const std::string file = PathOf("Grüße.dat");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto saved = c.makeSaved();
    saved->SetPVString(1, "Grüße aus Köln");
    saved->SetPVInt32(2, 4711);
    saved->SaveVarnikClassToFile(file);
    // Saving again replaces the file.
    saved->SetPVInt32(2, 4712);
    // The number changes from 4711 to 4712 between the two saves, so the 4712 expected after
    // loading proves that the second save took effect.
    saved->SaveVarnikClassToFile(file);
    // A file holds exactly the bytes of the stream form, with nothing added before or after them.
    EXPECT_EQ(FileBytes(file), Save(*saved));
    EXPECT_EQ(FileBytes(file).front(), c.firstByte);
    // The one entry shows that two saves in a row leave no helper file beside the target.
    EXPECT_EQ(FolderContent(FFolder), std::set<std::string>{"Grüße.dat"});

    auto loaded = c.makeLoaded();
    loaded->LoadVarnikClassFromFile(file, c.checkHeader);
    EXPECT_EQ(loaded->GetPVString(1), "Grüße aus Köln");
    EXPECT_EQ(loaded->GetPVInt32(2), 4712);
    EXPECT_EQ(loaded->ClassFileName(), file);
  }
}

TEST_F(VarnikFilesTest, FailedLoadsNameTheFileInTheirLines) {
  const std::string file = PathOf("Übersicht größe.pal");
  const std::string notExists = "Die Datei " + file + " existiert nicht.";
  const std::string unableToOpen = "Die Datei " + file + " kann nicht geöffnet werden.";
  const std::string checkFailed = "Beim Prüfen der Datei " + file + " wurde ein Fehler gefunden.";
  const std::string badBlock = "Die Datei hat einen internen Fehler (fehlerhafter Block).";
  const std::string notPalette = "Der Objekttyp ist nicht Varnik-USRPAL.";
  const std::string tooNew = GetResourceTextFmt(1627, {3, 2});
  // With an empty text the expected line would say nothing about the message, so the test stops
  // here if 1627 is not in the table.
  ASSERT_NE(tooNew, "");

  auto palette = MakeNote<TPaletteFile>("Palette", 1);
  const Bytes paletteBytes = Save(*palette);
  const Bytes maskBytes = Save(*MakeNote<TMaskFile>("Maske", 2));
  Bytes newer = paletteBytes;
  // In a palette the major version is at offset 4 + 13 = 17 and the minor one at 18. Raising the
  // minor from 2 to 3 is enough to count as newer.
  newer[kPaletteMajorOffset + 1] = 3;  // 3.3 > 3.2
  Bytes corrupt = paletteBytes;
  // Offset 19 is the first byte after the header and the start of the object record, whose type
  // byte is normally 1.
  corrupt[kPaletteMajorOffset + 2] = 2;  // record type 2
  // 30 bytes keep the 19-byte header whole and cut the record after 11 bytes, so the header check
  // passes and the read error comes from the record.
  const Bytes truncated(paletteBytes.begin(), paletteBytes.begin() + 30);
  auto probe = TG_Varnik::CreateRoot<TPaletteFile>();
  // The full stop is added because wrapping an exception that is no EVarnikError closes its text
  // with one.
  const std::string truncatedLine = ReadErrorText(*probe, truncated) + ".";

  using Make = std::function<std::unique_ptr<TNote>()>;
  const Make makePalette = [] { return TG_Varnik::CreateRoot<TPaletteFile>(); };
  const Make makeNote = [] { return TG_Varnik::CreateRoot<TNote>(); };
  const Make makeSelfChecking = [] { return TG_Varnik::CreateRoot<TSelfCheckingPalette>(); };
  struct Case {
    const char* name;
    std::optional<Bytes> content;  // none: no file
    Make makeTarget;
    bool checkHeader;
    // The number of the first cause. The later steps add their lines but leave it alone, so a
    // missing file reports 3692 although the last line says it could not be opened.
    std::uint16_t id;
    std::vector<std::string> lines;
  };
  // Lines run from the cause to the outermost step. Header check failures get the checkFailed
  // line, failures in the record get badBlock. A corrupt record shows badBlock twice: once as the
  // cause, once from the step around it.
  const std::vector<Case> cases = {
      {"missing file", std::nullopt, makePalette, true, 3692, {notExists, unableToOpen}},
      {"other identifier",
       maskBytes,
       makePalette,
       true,
       1633,
       {notPalette, checkFailed, unableToOpen}},
      {"empty file, header check",
       Bytes{},
       makePalette,
       true,
       1633,
       {notPalette, checkFailed, unableToOpen}},
      {"newer version", newer, makePalette, true, 1627, {tooNew, checkFailed, unableToOpen}},
      {"corrupt record", corrupt, makePalette, true, 1631, {badBlock, badBlock, unableToOpen}},
      {"header where the class has none",
       paletteBytes,
       makeNote,
       true,
       1631,
       {badBlock, badBlock, unableToOpen}},
      {"truncated record",
       truncated,
       makePalette,
       true,
       kForeignErrorID,
       {truncatedLine, badBlock, unableToOpen}},
      {"empty file, no header check",
       Bytes{},
       makePalette,
       false,
       kForeignErrorID,
       {ReadErrorText(*probe, {}) + ".", badBlock, unableToOpen}},
      // Raised by the stream load itself: 1633 and 1627 pass the bad-block step unchanged.
      {"stream load finds another identifier",
       maskBytes,
       makeSelfChecking,
       false,
       1633,
       {notPalette, unableToOpen}},
      {"stream load finds a newer version",
       newer,
       makeSelfChecking,
       false,
       1627,
       {tooNew, unableToOpen}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::error_code ignored;
    // The previous row's file has to go, otherwise the "missing file" row would find one. The
    // error_code form accepts that there may be nothing to remove.
    fs::remove(file, ignored);
    if (c.content) PutFileBytes(file, *c.content);
    auto target = c.makeTarget();
    const TCaught caught =
        CatchVarnikError([&] { target->LoadVarnikClassFromFile(file, c.checkHeader); });
    ASSERT_TRUE(caught.Raised);
    EXPECT_EQ(caught.ID, c.id);
    EXPECT_EQ(caught.Lines, c.lines);
    EXPECT_EQ(caught.Category, EC_IOError);
    EXPECT_EQ(target->ClassFileName(), file) << "set before anything is read";
  }

  // A folder is no file.
  const std::string folder = PathOf("Ordner");
  fs::create_directory(folder);
  auto target = TG_Varnik::CreateRoot<TNote>();
  // The folder exists, yet the load answers as for a missing file, with the same two lines.
  const TCaught caught = CatchVarnikError([&] { target->LoadVarnikClassFromFile(folder, false); });
  EXPECT_EQ(caught.Lines,
            (std::vector<std::string>{"Die Datei " + folder + " existiert nicht.",
                                      "Die Datei " + folder + " kann nicht geöffnet werden."}));
}

TEST_F(VarnikFilesTest, FailedSaveLeavesTheOldFile) {
  const std::string file = PathOf("Bestand.dat");
  MakeNote<TNote>("alter Stand", 1)->SaveVarnikClassToFile(file);
  const Bytes before = FileBytes(file);
  // Checks both halves of the promise after each failed save: the old bytes are still there, and
  // the folder holds nothing but the old file.
  auto expectUnchanged = [&] {
    EXPECT_EQ(FileBytes(file), before);
    EXPECT_EQ(FolderContent(FFolder), std::set<std::string>{"Bestand.dat"})
        << "no temporary file is left";
  };

  // The write fails midway: the class is not registered. The error reaches the caller as it is.
  auto unregistered = MakeNote<TUnregisteredNote>("neuer Stand", 2);
  const TCaught caught = CatchVarnikError([&] { unregistered->SaveVarnikClassToFile(file); });
  EXPECT_EQ(caught.ID, 3208);
  // A single line means that saving adds no file context, whereas a failed load appends lines that
  // name the file.
  EXPECT_EQ(caught.Lines.size(), 1u);
  expectUnchanged();

  // A file size limit makes the write fail while the file is written, even for root.
  auto large = MakeNote<TNote>(std::string(4096, 'x'), 2);
  {
    // The limit leaves room for the old size plus 16 bytes, far less than the 4096 characters of
    // the large note, so the write breaks off partway. The block ends the limit before the files
    // are checked and before later saves run.
    const TScopedFileSizeLimit limit(before.size() + 16);
    ASSERT_TRUE(limit.Installed());
    EXPECT_THROW(large->SaveVarnikClassToFile(file), std::system_error);
  }
  expectUnchanged();

  // The file cannot be created at all.
  EXPECT_THROW(large->SaveVarnikClassToFile(PathOf("fehlt/Neu.dat")), std::system_error);
  expectUnchanged();

  // For root the permission bits do not stop writing, so the save would succeed and the
  // expectation would not hold.
  if (::geteuid() != 0) {
    const fs::path readOnly = FFolder / "readonly";
    fs::create_directory(readOnly);
    const std::string inside = (readOnly / "Bestand.dat").string();
    MakeNote<TNote>("alter Stand", 1)->SaveVarnikClassToFile(inside);
    // Without the write right no file can be created or replaced in the folder. Read and execute
    // stay, because the checks below still list the folder and read the file.
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_THROW(large->SaveVarnikClassToFile(inside), std::system_error);
    EXPECT_EQ(FileBytes(inside), before);
    EXPECT_EQ(FolderContent(readOnly), std::set<std::string>{"Bestand.dat"});
    // The write right must return before remove_all, which could not delete the file inside
    // otherwise.
    fs::permissions(readOnly, fs::perms::owner_all);
    fs::remove_all(readOnly);
  }
}

TEST_F(VarnikFilesTest, StreamMetadataOfAnUnregisteredRecordAndItsSubclasses) {
  struct TCase {
    const TVarnikClass& Class;
    std::string Identifier;
    std::int16_t OldClassID;
    std::int16_t LastLegacyMajor;
    std::uint8_t FirstUnicodeMajor;
  };
  // The last row is the counterpart: a class without stream metadata answers with an empty
  // identifier, class ID 0, no legacy versions (-1) and first Unicode major 0.
  const TCase cases[] = {
      {TRecordPalette::StaticVarnikClass(), "Varnik-USRPAL", kPaletteOldClassID, 1, 3},
      {TRecordPaletteCopy::StaticVarnikClass(), "Varnik-USRPAL", kPaletteOldClassID, 1, 3},
      {TRecordPaletteUnicode::StaticVarnikClass(), "Varnik-USRPAL", kPaletteOldClassID, -1, 2},
      {TNote::StaticVarnikClass(), "", 0, -1, 0},
  };
  // The test is about records that answer before registration. If the class were registered, the
  // checks below would prove nothing about that.
  ASSERT_FALSE(TRecordPalette::StaticVarnikClass().IsRegistered());
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Class.Name());
    const std::unique_ptr<TG_Varnik> object = c.Class.CreateRoot();
    TSTMIdf idf;
    // Starts at -1, so the 0 expected for TNote shows that GetStmIdf writes the value even when
    // there is no file kind.
    std::int16_t oldClassID = -1;
    object->GetStmIdf(idf, oldClassID);
    EXPECT_EQ(idf, c.Identifier.empty() ? TSTMIdf{} : (TSTMIdf{c.Identifier, 3, 3, 2, 2}));
    EXPECT_EQ(oldClassID, c.OldClassID);
    const TG_Varnik::TStreamVersions versions = object->StreamVersions();
    EXPECT_EQ(versions.LastLegacyMajor, c.LastLegacyMajor);
    EXPECT_EQ(versions.FirstUnicodeMajor, c.FirstUnicodeMajor);
    EXPECT_EQ(versions.LegacyStringMode, 0);
  }

  // The header goes out before the object record, which then refuses the unregistered class:
  // byte for byte the header of the registered file kind with the same identifier.
  const Bytes registered = Save(*MakeNote<TPaletteFile>("Palette", 1));
  // Declared outside the lambda so that the bytes written before the exception can still be
  // examined.
  TVarnikStream stream;
  const TCaught caught =
      CatchVarnikError([&] { MakeNote<TRecordPalette>("Palette", 1)->SaveVarnikClassToStream(stream); });
  EXPECT_EQ(caught.ID, 3208);
  // 17 + 2 = 19 bytes: everything up to the major version, then the major and minor bytes.
  const std::size_t headerSize = kPaletteMajorOffset + 2;
  // Must be fatal: with fewer bytes, the iterator range below would reach past the end of the
  // buffer.
  ASSERT_GE(stream.Bytes().size(), headerSize);
  EXPECT_EQ(Bytes(stream.Bytes().begin(), stream.Bytes().begin() + headerSize),
            Bytes(registered.begin(), registered.begin() + headerSize));
}

// ---- Settings values and texts ----

TEST_F(VarnikFilesTest, SettingsValuesRoundTripAndMissingOnesLoadNothing) {
  auto saved = MakeNote<TPaletteFile>("Grüße", 4711);
  saved->SaveVarnikClassToStreamRegistry("Test", "Paletten", "Standard");
  auto loaded = TG_Varnik::CreateRoot<TPaletteFile>();
  EXPECT_TRUE(loaded->LoadVarnikClassFromStreamRegistry("Test", "Paletten", "Standard"));
  EXPECT_EQ(loaded->GetPVString(1), "Grüße");
  EXPECT_EQ(loaded->GetPVInt32(2), 4711);

  // Together with "Fehlt", which is never written, these give three ways to have no stream: no
  // value, an empty binary value and a value of string type. Each makes the load return false
  // without raising, and the object keeps its items.
  RegWriteBinaryStream("Test", "Paletten", "Leer", TVarnikStream());
  RegWriteString("Test", "Paletten", "Text", "kein Datenstrom");
  for (const char* name : {"Fehlt", "Leer", "Text"}) {
    SCOPED_TRACE(name);
    auto untouched = MakeNote<TPaletteFile>("unverändert", 5);
    EXPECT_FALSE(untouched->LoadVarnikClassFromStreamRegistry("Test", "Paletten", name));
    EXPECT_EQ(untouched->GetPVString(1), "unverändert");
    EXPECT_EQ(untouched->GetPVInt32(2), 5);
  }
}

TEST_F(VarnikFilesTest, TextsAreLoadedAsOneBytePerCharacter) {
  // Bytes 0x81 0x8D 0x8F 0x9D are undefined in code page 1252: they must come back as well.
  auto saved = MakeNote<TPaletteFile>("Grüße € ß", static_cast<std::int32_t>(0x9D8F8D81));
  const Bytes bytes = Save(*saved);
  // Each byte becomes one character, and LoadVarnikClassFromString turns the characters back into
  // bytes. A byte lost in either direction would change the number or shift the record.
  const std::string text = AnsiToWide(std::string(bytes.begin(), bytes.end()), kSystemAnsiCodePage);

  auto loaded = TG_Varnik::CreateRoot<TPaletteFile>();
  EXPECT_TRUE(loaded->LoadVarnikClassFromString(text));
  EXPECT_EQ(loaded->GetPVString(1), "Grüße € ß");
  EXPECT_EQ(loaded->GetPVInt32(2), static_cast<std::int32_t>(0x9D8F8D81));

  auto untouched = MakeNote<TPaletteFile>("unverändert", 5);
  // An empty text holds no object: the answer is false and the items stay as they were.
  EXPECT_FALSE(untouched->LoadVarnikClassFromString(""));
  EXPECT_EQ(untouched->GetPVString(1), "unverändert");
}

// ---- Stored versions ----

TEST_F(VarnikFilesTest, StoredVersionsAreDecidedOnOneHeaderRead) {
  const Bytes current = Save(*MakeNote<TOlderFormsPalette>("Grüße", 1));
  const auto older = [](std::uint8_t major, std::uint16_t typeCode) {
    // One 8-bit text "Wärme" (code page 1252) after the object's embedded header.
    const std::string bytes = LegacyFileBytes(typeCode, "Varnik-USRPAL", major, 0, std::string("\x05\x00W\xE4rme", 7));
    return Bytes(bytes.begin(), bytes.end());
  };
  struct Case {
    const char* name;
    Bytes content;
    std::uint16_t error;  // 0: loads
    const char* text;     // item 1 after the load
  };
  // The stored major decides the way: 0 and 1 go to the legacy object, 3 is read as the current
  // form, and 4 is refused with 1627 because the class is at 3.2. An unregistered type code in the
  // legacy form ends in 3208.
  const std::vector<Case> cases = {
      {"current version", current, 0, "Grüße"},
      {"version 1: the legacy object from the first byte", older(1, kLegacyPaletteTypeCode), 0,
       "Varnik-USRPAL Wärme mode 0"},
      {"version 0", older(0, kLegacyPaletteTypeCode), 0, "Varnik-USRPAL Wärme mode 0"},
      {"version 1 of an unknown legacy class", older(1, 7102), 3208, ""},
      {"newer version", older(4, kLegacyPaletteTypeCode), 1627, ""},
  };
  const std::string file = PathOf("palette.pal");
  for (const Case& c : cases) {
    // The file load runs with the header check on, so check and version decision both need the
    // header. They have to share one read, as HeaderReads shows below.
    for (const bool fromFile : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (fromFile ? ", file" : ", stream"));
      PutFileBytes(file, c.content);
      auto loaded = TG_Varnik::CreateRoot<TOlderFormsPalette>();
      // Used by the stream run only. The file run opens its own stream, which is why its count is
      // read from the loaded object.
      TVarnikStream stream(c.content);
      const TCaught caught = CatchVarnikError([&] {
        if (fromFile) {
          loaded->LoadVarnikClassFromFile(file, true);
        } else {
          loaded->LoadVarnikClassFromStream(stream);
        }
      });
      EXPECT_EQ(caught.ID, c.error);
      if (!fromFile) {
        EXPECT_EQ(stream.HeaderReads(), 1);
      }
      // After a failed load the object's own count and item 1 were never set, so there is nothing
      // further to compare.
      if (c.error != 0) continue;
      EXPECT_EQ(loaded->HeaderReads, 1);
      EXPECT_EQ(loaded->GetPVString(1), c.text);
    }
  }
  // A class without older forms passes over the header, once; one without a file kind has none.
  auto plain = TG_Varnik::CreateRoot<TPaletteFile>();
  // The bytes were saved by TOlderFormsPalette, which inherits identifier and version from
  // TPaletteFile, so the plain class accepts them.
  TVarnikStream paletteStream(current);
  plain->LoadVarnikClassFromStream(paletteStream);
  EXPECT_EQ(paletteStream.HeaderReads(), 1);
  auto note = TG_Varnik::CreateRoot<TNote>();
  TVarnikStream noteStream(Save(*MakeNote<TNote>("Notiz", 2)));
  note->LoadVarnikClassFromStream(noteStream);
  EXPECT_EQ(noteStream.HeaderReads(), 0);
}

// ---- Abstract loading ----

TEST_F(VarnikFilesTest, AbstractLoadCopiesTheStoredTree) {
  auto palette = MakeNote<TPaletteFile>("Grüße", 4711);
  // The cast fits because InitProperties declares ident 5 as a TNote. The different text "Kind"
  // tells the child's item 1 from the parent's.
  static_cast<TNote*>(palette->GetObject(5)->AsVarnik())->SetPVString(1, "Kind");
  TVarnikStream stream(Save(*palette));

  // A bare TG_Varnik declares no items, so whatever the tree holds after the load must have come
  // from the stream.
  auto tree = TG_Varnik::CreateRoot<TG_Varnik>();
  tree->LoadAbstractVarnikClassFromStream(stream, kPaletteOldClassID, 3, 2);
  // The load has to end exactly behind the record, so nothing is left unread.
  EXPECT_EQ(stream.Position(), stream.Size());
  ASSERT_EQ(tree->Count(), 3);
  EXPECT_EQ(tree->GetPVString(1), "Grüße");
  EXPECT_EQ(tree->GetPVInt32(2), 4711);
  // At counts positions and not idents: position 2 is the third item, whose ident is 5.
  const TG_VarnikLoaded* child = tree->At(2)->AsVarnik()->AsLoadedNode();
  ASSERT_NE(child, nullptr) << "children stay loaded nodes";
  EXPECT_EQ(child->Ident(), 5);
  EXPECT_EQ(child->LoadedVarnikClassID, kNoteID);
  EXPECT_EQ(child->GetPVString(1), "Kind");

  // Without a header and without the class's declarations: item 2 is not made up.
  TVarnikStream partial;
  TSWriter writer(partial);
  writer.WriteByte(1);
  writer.WriteByte(0);
  writer.WriteWord16(kNoteID);
  writer.WriteInt32(1);
  writer.WriteByte(2);
  writer.WriteByte(1);
  writer.WriteString("nur Text");
  // Writing left the position at the end. The load reads from the current position, so it must be
  // set back.
  partial.SetPosition(0);
  auto note = MakeNote<TNote>("alt", 3);
  // Class ID 0 says that no header is expected. The minimum version 9.9 then has nothing to be
  // compared with and does not stop the load.
  note->LoadAbstractVarnikClassFromStream(partial, 0, 9, 9);
  // The note had two items before. A count of 1 shows that the load replaces the content, so
  // neither the old 3 nor the default 7 remains in item 2.
  ASSERT_EQ(note->Count(), 1);
  EXPECT_EQ(note->GetPVString(1), "nur Text");
}

TEST_F(VarnikFilesTest, AbstractLoadChecksClassIDAndVersion) {
  const Bytes paletteBytes = Save(*MakeNote<TPaletteFile>("Palette", 1));  // version 3.2
  const Bytes noteBytes = Save(*MakeNote<TNote>("Notiz", 2));
  Bytes badRecord = paletteBytes;
  // Offset 19 again, the type byte of the record right behind the header.
  badRecord[kPaletteMajorOffset + 2] = 2;
  enum Outcome { Loads, BadBlock, ReadError };
  struct Case {
    const char* name;
    Bytes bytes;
    std::uint16_t streamClassID;
    std::uint8_t minVHi;
    std::uint8_t minVLo;
    Outcome outcome;
  };
  // The major decides first and the minor counts only when the majors are equal. For the stored
  // 3.2, a minimum of 3.3 fails on 2 < 3 and 4.0 fails on the major. The cut at 25 bytes lies 6
  // bytes into the record, so the header is still complete.
  const std::vector<Case> cases = {
      {"same version", paletteBytes, 1616, 3, 2, Loads},
      {"older minimum", paletteBytes, 1616, 1, 0, Loads},
      // The versions are compared as numbers: 3.2 is newer than 2.5.
      {"newer major, lower minor", paletteBytes, 1616, 2, 5, Loads},
      {"no header wanted", noteBytes, 0, 0, 0, Loads},
      {"other class ID", paletteBytes, 1617, 0, 0, BadBlock},
      {"major below the minimum", paletteBytes, 1616, 4, 0, BadBlock},
      {"minor below the minimum", paletteBytes, 1616, 3, 3, BadBlock},
      {"header wanted, none there", noteBytes, 1616, 0, 0, BadBlock},
      {"header not wanted, but there", paletteBytes, 0, 0, 0, BadBlock},
      {"record type other than 1", badRecord, 1616, 0, 0, BadBlock},
      {"truncated", Bytes(paletteBytes.begin(), paletteBytes.begin() + 25), 1616, 0, 0, ReadError},
      {"empty", {}, 1616, 0, 0, ReadError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto tree = MakeNote<TNote>("unverändert", 5);
    TVarnikStream stream(c.bytes);
    auto load = [&] {
      tree->LoadAbstractVarnikClassFromStream(stream, c.streamClassID, c.minVHi, c.minVLo);
    };
    if (c.outcome == Loads) {
      EXPECT_NO_THROW(load());
      // The stored texts are "Palette" and "Notiz", so any successful load must change item 1.
      EXPECT_NE(tree->GetPVString(1), "unverändert");
      continue;
    }
    if (c.outcome == ReadError) {
      // Loading from a stream lets the read error through as it is. Only the file loads wrap it
      // and give it kForeignErrorID.
      EXPECT_THROW(load(), EReadError);
    } else {
      EXPECT_EQ(CatchVarnikError(load).ID, 1631);
    }
    // Holds for both kinds of failure: a load that breaks off partway, like the truncated one,
    // must not leave half-read items in the target.
    EXPECT_EQ(tree->GetPVString(1), "unverändert");
  }
}

TEST_F(VarnikFilesTest, AbstractFileLoadKeepsTheFileNameAndWrapsErrors) {
  const std::string file = PathOf("Übersicht.pal");
  MakeNote<TPaletteFile>("Grüße", 4711)->SaveVarnikClassToFile(file);
  auto tree = TG_Varnik::CreateRoot<TNote>();
  // The minimum 3.0 lies below the stored 3.2. A TNote can take the palette's content because the
  // abstract load does not ask for a matching class.
  tree->LoadAbstractVarnikClassFromFile(file, kPaletteOldClassID, 3, 0);
  EXPECT_EQ(tree->GetPVString(1), "Grüße");
  EXPECT_EQ(tree->ClassFileName(), file);

  const std::string unableToOpen = "Die Datei " + file + " kann nicht geöffnet werden.";
  const std::string badBlock = "Die Datei hat einen internen Fehler (fehlerhafter Block).";
  struct Case {
    const char* name;
    bool removeFile;
    std::uint16_t streamClassID;
    std::vector<std::string> lines;
  };
  // Compared with the normal file load there is no checkFailed line: a wrong class ID is reported
  // as a bad block, once as the cause and once by the step around it.
  const std::vector<Case> cases = {
      {"other class ID", false, 1617, {badBlock, badBlock, unableToOpen}},
      {"missing file", true, 1616, {"Die Datei " + file + " existiert nicht.", unableToOpen}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Nothing writes the file again, so the row that removes it has to stay last.
    if (c.removeFile) fs::remove(file);
    auto target = TG_Varnik::CreateRoot<TNote>();
    const TCaught caught = CatchVarnikError(
        [&] { target->LoadAbstractVarnikClassFromFile(file, c.streamClassID, 0, 0); });
    EXPECT_EQ(caught.Lines, c.lines);
    EXPECT_EQ(caught.Category, EC_IOError);
    // The name is set on the target even though nothing could be loaded, as with the normal file
    // load.
    EXPECT_EQ(target->ClassFileName(), file);
  }
}

}  // namespace
}  // namespace varnik
