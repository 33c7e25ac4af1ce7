// Showing documents: the "/ShowDocument" look-up and its answer, the copy of a stored document,
// linked files through the gate, preparation through the registered preparer, portal maps.
#include "database/model/DocumentShow.h"

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/util/ClassStream.h"
#include "core/util/FileFunctions.h"
#include "core/util/Messages.h"
#include "database/model/DocumentStore.h"
#include "database/tests/support/ModelTestDatabase.h"
#include "model/documents/DocumentItem.h"
#include "model/documents/DocumentStructure.h"
#include "model/tables/Record.h"
#include "sql/DocumentSettings.h"

namespace varnik {
namespace {

// Copies the bytes without a terminator. A letter outside ASCII counts with all its UTF-8 bytes,
// so sizes can exceed the number of letters.
std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// Splits at "\r\n" only, so a lone CR or LF stays inside its line and can be noticed by the tests.
// The rest after the last break is always added: an answer with four breaks gives five lines, an
// empty one gives a single empty line.
std::vector<std::string> AnswerLines(const std::string& answer) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Moving on by 2 skips both characters of the break; with 1, each following line would begin
  // with the LF.
  for (std::size_t end; (end = answer.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(answer.substr(start, end - start));
  lines.push_back(answer.substr(start));
  return lines;
}

std::string AnswerValue(const std::string& answer, const std::string& key) {
  for (const std::string& line : AnswerLines(answer))
    if (line.starts_with(key + "=")) return line.substr(key.size() + 1);
  return "<none>";
}

// Fixture for showing documents. A test prepares the store, adds rows with Add, asks TDocumentShow
// for a document by name or ID, and then checks either the answer text or the message of the
// error. On disk there is one file inside the document root and one outside, so that the tests can
// tell a linked file that is admitted from one that is refused though it exists.
class DocumentShowTest : public TModelDatabaseTest {
 protected:
  DocumentShowTest() : TModelDatabaseTest("documentshow") {
    std::filesystem::create_directories(PathOf("Ablage"));
    // The blank and the umlaut in the name have to survive storage, path resolution and the answer
    // text.
    WriteBytes("Ablage/Plan ä.pdf", "%PDF-verknüpft");
    WriteBytes("geheim.ini", "[Geheim]\r\nPasswort=x");
  }
  ~DocumentShowTest() override {
    // These registrations live outside the fixture. They are taken back here as well as in the
    // tests, because a fatal assertion can leave a test early, and the next one would then meet a
    // pointer to a destroyed object or a foreign size limit.
    RegisterDocumentContentPreparer(nullptr);
    RegisterPortalMapProducer(nullptr);
    RegisterDocumentSizeLimit(nullptr);
  }

  // Document tables on the database, documents enabled, "Ablage" the only document root.
  void PrepareStore(TGClass_Database& database) const {
    TDocumentStore store(database);
    TGClass_DatabaseSettingsDocuments* settings = store.DOCUMENTS_GetObjectTypeDefs();
    ASSERT_NE(settings, nullptr);
    settings->SetEnabled(true);
    settings->DocumentRoots = {PathOf("Ablage")};
    store.DOCUMENTS_CheckOrCreateDatabaseTables(tddl_CheckOrCreate);
    // The look-ups need the tables, and creating them also has to set this flag on the database.
    ASSERT_TRUE(database.HasDocumentTables);
  }

  // A document of the owner; stored compressed when AFile is empty.
  static std::int32_t Add(TGClass_Database& database, std::string_view APrjID, std::string_view AINVID,
                          std::string_view AName, std::string_view AType, std::string_view AFile = {},
                          std::string_view AContent = {}) {
    auto item = TG_Varnik::CreateRoot<TGClass_DocumentItem>();
    item->SetADC_NAME(AName);
    item->SetADC_TYPE(AType);
    item->SetADC_FILE(AFile);
    item->SetADCLink_PRJID(APrjID);
    item->SetADCLink_INVID(AINVID);
    // A document is stored with its data only if it has no file and its type is not one that
    // IsUANFileType reports. For the others AContent is ignored and just the row is written.
    const bool stored = AFile.empty() && !IsUANFileType(AType);
    if (stored) {
      item->SetADC_DATABytes(Bytes(AContent));
      // The size is that of the text before packing and is set from AContent for that reason.
      // ZipData comes last, as it works on the bytes and the flag set above.
      item->SetADC_SIZE(static_cast<std::int32_t>(AContent.size()));
      item->SetDataCompressed(true);
      item->ZipData();
    }
    TDocumentStore(database).DOCUMENTS_AddDocument(*item, stored);
    return item->ADC_ID();
  }

  // Looks for the message anywhere in the joined error lines, so it is found even when other lines
  // surround it. The arguments are part of the comparison, which lets a test check which document
  // or file the error speaks of.
  static void ExpectError(const std::function<void()>& action, std::uint16_t id,
                          std::initializer_list<FormatArg> args) {
    try {
      action();
      ADD_FAILURE() << "no error, expected " << id;
    } catch (const EVarnikError& error) {
      std::string lines;
      // The separator keeps the end of one line from running into the next and forming a match
      // that neither line contains.
      for (std::int32_t i = 0; i < error.Errors().Count(); ++i) lines += error.Errors()[i] + "|";
      EXPECT_NE(lines.find(GetResourceTextFmt(id, args)), std::string::npos) << lines;
    }
  }
};

// A stored document has no file of its own, so its data are unpacked into a temporary copy and the
// answer names that copy.
TEST_F(DocumentShowTest, StoredDocumentIsAnsweredAsAnExclusiveCopy) {
  OnEveryEngine([&](TGClass_Database& database) {
    PrepareStore(database);
    Add(database, "DBDEF", "DATABASE", "Bericht", "doc", "", "Gespeichert");
    // Asked for in lower case, the document is found all the same, and the answer gives the name
    // as it is stored.
    const std::string answer = TDocumentShow(database).DOCUMENTS_ShowDocument("", "bericht", true);
    const std::vector<std::string> lines = AnswerLines(answer);
    ASSERT_EQ(lines.size(), 5u) << answer;
    EXPECT_EQ(lines[0], "[DOCUMENT]");
    // 1 tells the receiver that the file is a copy to be deleted after use. The test is the
    // receiver here and removes it at the end.
    EXPECT_EQ(AnswerValue(answer, "DeleteTempFile"), "1");
    EXPECT_EQ(AnswerValue(answer, "DocumentType"), "doc");
    EXPECT_EQ(AnswerValue(answer, "Name"), "Bericht");
    const std::string copy = AnswerValue(answer, "FileName");
    EXPECT_TRUE(copy.ends_with(" (Varnik-System Document).doc")) << copy;
    struct stat info {};
    ASSERT_EQ(::stat(copy.c_str(), &info), 0);
    // Masked to the permission bits. 0600 lets only the user who runs the process read or write
    // the copy, which matters in a temporary folder shared with others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const std::vector<std::uint8_t> content = FileToByteVariant(copy);
    // The text went in packed by Add and must come out unpacked.
    EXPECT_EQ(std::string(content.begin(), content.end()), "Gespeichert");
    std::filesystem::remove(copy);
  });
}

// The owner levels: object, then project, then database; an empty link ID reads only the
// database's documents; a number that is no ID is a name.
TEST_F(DocumentShowTest, LookUpWalksTheOwnerLevels) {
  OnEveryEngine([&](TGClass_Database& database) {
    PrepareStore(database);
    // The ID begins with the project's "ABC123". Only this link ID is passed to the look-up, yet
    // the documents of the project have to be found with it.
    const std::string object = "ABC123LOC00001";
    Add(database, "ABC123", object, "Foto", "URL", "https://objekt.example/");
    Add(database, "ABC123", "PROJECT", "Foto", "URL", "https://projekt.example/");
    Add(database, "ABC123", "PROJECT", "Lageplan", "URL", "https://lageplan.example/");
    Add(database, "DBDEF", "DATABASE", "Satzung", "URL", "https://satzung.example/");
    Add(database, "DBDEF", "DATABASE", "4711", "URL", "https://nummer.example/");
    struct TCase {
      std::string LinkID;
      std::string Name;
      std::string File;  // a URL answers 1632 with its stored text: the row that was found
    };
    // Traced through the levels: "Foto" exists for object and project, and the nearer one wins.
    // "LAGEPLAN" is missing at the object and is found at the project, regardless of case.
    // "Satzung" is reached at the third level. "4711" matches no ID and is then taken as a name.
    const std::vector<TCase> cases = {
        {object, "Foto", "https://objekt.example/"},
        {object, "LAGEPLAN", "https://lageplan.example/"},
        {object, "Satzung", "https://satzung.example/"},
        {"", "Satzung", "https://satzung.example/"},
        {"", "4711", "https://nummer.example/"},
    };
    TDocumentShow show(database);
    for (const TCase& c : cases)
      ExpectError([&] { show.DOCUMENTS_ShowDocument(c.LinkID, c.Name, true); }, 1632, {c.File});
    // "Foto" exists twice, but not among the database's documents, so without a link ID it is not
    // found.
    ExpectError([&] { show.DOCUMENTS_ShowDocument("", "Foto", true); }, 1370, {"Foto"});
    ExpectError([&] { show.DOCUMENTS_ShowDocument(object, "Unbekannt", true); }, 1370, {"Unbekannt"});
  });
}

TEST_F(DocumentShowTest, DocumentLinksAndPDFNames) {
  OnEveryEngine([&](TGClass_Database& database) {
    PrepareStore(database);
    // The text before the bar names the target document, the text behind it a place within that
    // document.
    Add(database, "ABC123", "PROJECT", "Verweis", "ADCL", "Ziel | Abschnitt 2");
    // Two targets of the same name differ in their content, which shows below which one was
    // opened.
    Add(database, "ABC123", "PROJECT", "Ziel", "doc", "", "Projekt");
    Add(database, "DBDEF", "DATABASE", "Ziel", "doc", "", "Datenbank");
    Add(database, "DBDEF", "DATABASE", "Handbuch", "PDF", "", "%PDF-Handbuch");
    TDocumentShow show(database);
    // Found at project level, the target is looked for among the database's documents only.
    std::string answer = show.DOCUMENTS_ShowDocument("ABC123LOC00001", "Verweis", true);
    // The name in the answer is the whole text of the link, so the place behind the bar reaches
    // the viewer.
    EXPECT_EQ(AnswerValue(answer, "Name"), "Ziel | Abschnitt 2");
    std::vector<std::uint8_t> content = FileToByteVariant(AnswerValue(answer, "FileName"));
    EXPECT_EQ(std::string(content.begin(), content.end()), "Datenbank");
    std::filesystem::remove(AnswerValue(answer, "FileName"));
    // A PDF found by name answers the whole requested name.
    answer = show.DOCUMENTS_ShowDocument("", "Handbuch | Seite 3", true);
    // The part before the bar, "Handbuch", found the document; "Seite 3" is passed on untouched.
    EXPECT_EQ(AnswerValue(answer, "Name"), "Handbuch | Seite 3");
    std::filesystem::remove(AnswerValue(answer, "FileName"));
  });
}

// A linked file is named in the answer itself, without a copy, so it has to lie inside a document
// root first.
TEST_F(DocumentShowTest, LinkedFilesPassTheGate) {
  OnEveryEngine([&](TGClass_Database& database) {
    PrepareStore(database);
    Add(database, "DBDEF", "DATABASE", "Plan", "pdf", PathOf("Ablage/Plan ä.pdf"));
    // This file exists and can be read. When it is reported as missing, that is due to the gate
    // and not to the disk.
    Add(database, "DBDEF", "DATABASE", "Einstellungen", "ini", PathOf("geheim.ini"));
    // For the types NULL and URL the file text is not a file to open, even if a real path is
    // stored there.
    Add(database, "DBDEF", "DATABASE", "Leer", "NULL", PathOf("geheim.ini"));
    Add(database, "DBDEF", "DATABASE", "Netz", "URL", PathOf("geheim.ini"));
    TDocumentShow show(database);
    const std::string answer = show.DOCUMENTS_ShowDocument("", "Plan", true);
    // 0 protects the linked original: the receiver must not delete it after showing it.
    EXPECT_EQ(AnswerValue(answer, "DeleteTempFile"), "0");
    EXPECT_EQ(std::filesystem::path(AnswerValue(answer, "FileName")),
              std::filesystem::canonical(PathOf("Ablage/Plan ä.pdf")));
    // Outside the roots, and the marker rows naming a file: answered as missing, stored name.
    for (const char* name : {"Einstellungen", "Leer", "Netz"})
      ExpectError([&] { show.DOCUMENTS_ShowDocument("", name, true); }, 1632, {PathOf("geheim.ini")});
  });
}

// Only a regular file is read, checked on the resolved path and on the open descriptor: a FIFO
// (whose open would block the request lock) and a folder are refused at once, a link that leads
// out of the roots is missing, a link inside them to a file there is followed. Linked and stored
// documents beyond the size limit are refused before anything is read or copied.
TEST_F(DocumentShowTest, OnlyRegularFilesWithinTheSizeLimitAreShown) {
  // Made once before the engine loop, as a second mkfifo under the same name would fail.
  ASSERT_EQ(::mkfifo(PathOf("Ablage/Rohr.pdf").c_str(), 0600), 0);
  std::filesystem::create_directories(PathOf("Ablage/Ordner.pdf"));
  // The link itself lies inside the root and only its target lies outside, so a check of the
  // stored path alone would let it through.
  std::filesystem::create_symlink(PathOf("geheim.ini"), PathOf("Ablage/Raus.ini"));
  std::filesystem::create_symlink(PathOf("Ablage/Plan ä.pdf"), PathOf("Ablage/Kurz.pdf"));
  OnEveryEngine([&](TGClass_Database& database) {
    PrepareStore(database);
    Add(database, "DBDEF", "DATABASE", "Rohr", "pdf", PathOf("Ablage/Rohr.pdf"));
    Add(database, "DBDEF", "DATABASE", "Ordner", "pdf", PathOf("Ablage/Ordner.pdf"));
    Add(database, "DBDEF", "DATABASE", "Raus", "ini", PathOf("Ablage/Raus.ini"));
    Add(database, "DBDEF", "DATABASE", "Kurz", "pdf", PathOf("Ablage/Kurz.pdf"));
    Add(database, "DBDEF", "DATABASE", "Bericht", "doc", "", "Gespeichert");
    TDocumentShow show(database);
    struct TCase {
      std::string Name;
      std::uint16_t MessageID;
      std::string File;
    };
    // Two different messages are expected: 20320 for something in the root that is not a regular
    // file, 1632 for a path that leads out of it.
    const std::vector<TCase> refused = {
        {"Rohr", 20320, PathOf("Ablage/Rohr.pdf")},
        {"Ordner", 20320, PathOf("Ablage/Ordner.pdf")},
        {"Raus", 1632, PathOf("Ablage/Raus.ini")},
    };
    for (const TCase& c : refused)
      ExpectError([&] { show.DOCUMENTS_ShowDocument("", c.Name, true); }, c.MessageID, {c.File});
    const std::string answer = show.DOCUMENTS_ShowDocument("", "Kurz", true);
    // The answer names the target of the link, not the link.
    EXPECT_EQ(std::filesystem::path(AnswerValue(answer, "FileName")),
              std::filesystem::canonical(PathOf("Ablage/Plan ä.pdf")));
    EXPECT_EQ(AnswerValue(answer, "DeleteTempFile"), "0");

    // "%PDF-verknüpft" has 15 bytes, "Gespeichert" 11.
    RegisterDocumentSizeLimit([] { return std::int64_t{10}; });
    // The message names the path as stored, Kurz.pdf, although the size is that of the file behind
    // it. A stored document has no path and is named by its title.
    ExpectError([&] { show.DOCUMENTS_ShowDocument("", "Kurz", true); }, 20321,
                {PathOf("Ablage/Kurz.pdf"), std::string("10")});
    ExpectError([&] { show.DOCUMENTS_ShowDocument("", "Bericht", true); }, 20321,
                {std::string("Bericht"), std::string("10")});
    // The limit is inclusive: a file of exactly 15 bytes is still shown.
    RegisterDocumentSizeLimit([] { return std::int64_t{15}; });
    EXPECT_NO_THROW(show.DOCUMENTS_ShowDocument("", "Kurz", true));
    // Registering null brings back the default limit.
    RegisterDocumentSizeLimit(nullptr);
    EXPECT_EQ(DocumentSizeLimit(), kDefaultDocumentSizeLimit);
  });
}

// A stored value cannot add a line to the answer, so it cannot name another file.
TEST_F(DocumentShowTest, LineBreaksInValuesBecomeBlanks) {
  OnEveryEngine([&](TGClass_Database& database) {
    PrepareStore(database);
    // The name carries a complete line of the answer format. Written unchanged, it would add a
    // sixth line with a second FileName.
    const std::int32_t id = Add(database, "DBDEF", "DATABASE", "x\r\nFileName=/etc/passwd", "txt", "", "Inhalt");
    // Found by its ID, given as text, which avoids passing the line break in the request.
    const std::string answer = TDocumentShow(database).DOCUMENTS_ShowDocument("", std::to_string(id), true);
    const std::vector<std::string> lines = AnswerLines(answer);
    ASSERT_EQ(lines.size(), 5u) << answer;
    // CR and LF are replaced one by one, hence the two blanks between "x" and "FileName".
    EXPECT_EQ(lines[4], "Name=x  FileName=/etc/passwd");
    EXPECT_NE(AnswerValue(answer, "FileName"), "/etc/passwd");
    std::filesystem::remove(AnswerValue(answer, "FileName"));
  });
}

TEST(DocumentCopyTest, AnswerTextAndCopyNames) {
  // Single CR and LF characters are replaced as well, not just the pair.
  EXPECT_EQ(ShowDocumentAnswerText("/tmp/a b.pdf", false, "pdf", "Plan\r1\n2"),
            "[DOCUMENT]\r\nFileName=/tmp/a b.pdf\r\nDeleteTempFile=0\r\nDocumentType=pdf\r\nName=Plan 1 2");
  // The file name contains a translated text, so the language is fixed to English for the
  // comparison.
  TMessageTableGuard messages{TMessageSource::DataFile, gstr_english};
  // The type becomes the extension of the copy, and both kinds of slash in it turn into
  // underscores: "../x\y" gives ".._x_y", preceded by the dot of the extension. Kept as they are,
  // the slashes would lead to another folder.
  const std::string name = DocumentCopyFileName("../x\\y");
  EXPECT_TRUE(name.ends_with(" (Varnik-System Document)..._x_y")) << name;
  // Control characters of the type would be respelled in the answer text, which would then name
  // another file than the copy.
  EXPECT_TRUE(DocumentCopyFileName("pdf\r\n\x01").ends_with(" (Varnik-System Document).pdf"));
  // In the type, control characters are dropped and not replaced by blanks. Both functions must do
  // the same, or the type in the answer would differ from the extension of the copy.
  EXPECT_EQ(ShowDocumentAnswerText("/tmp/a.pdf", true, "pdf\r\n\x01", "Plan"),
            "[DOCUMENT]\r\nFileName=/tmp/a.pdf\r\nDeleteTempFile=1\r\nDocumentType=pdf\r\nName=Plan");
  EXPECT_EQ(std::filesystem::path(name).parent_path(), std::filesystem::path(CreateTempFileName()).parent_path());
}

// A symbolic link waits under the name of the copy. Opening that name for writing would follow the
// link and overwrite its target, so the link has to be replaced by a new file.
TEST_F(DocumentShowTest, CopyIsNeverWrittenThroughAnExistingLink) {
  WriteBytes("Opfer.txt", "unverändert");
  std::filesystem::create_symlink(PathOf("Opfer.txt"), PathOf("Kopie.pdf"));
  WriteExclusiveDocumentCopy(PathOf("Kopie.pdf"), Bytes("neu"));
  EXPECT_EQ(ReadBytes("Opfer.txt"), "unverändert");
  EXPECT_FALSE(std::filesystem::is_symlink(PathOf("Kopie.pdf")));
  EXPECT_EQ(ReadBytes("Kopie.pdf"), "neu");
  struct stat info {};
  // stat follows links, but the check above has shown that this is a plain file, so the mode
  // belongs to the copy.
  ASSERT_EQ(::stat(PathOf("Kopie.pdf").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// Stands in for the real preparer. It notes each call as type, picture kind and data size, and
// returns a fixed information object, so a test can see what the caller handed over.
class TFakePreparer : public IDocumentContentPreparer {
 public:
  std::unique_ptr<IDocumentPreparedContent> PrepareContent(TGClass_Database&, TGClass_DocumentItem& AItem,
                                                           std::string_view AType, std::int32_t APictureKind,
                                                           TADC_PrepareOptions) override {
    // The size is -1 if the item came without data, which differs from data of length 0.
    Calls.push_back(std::string(AType) + ":" + std::to_string(APictureKind) + ":" +
                    std::to_string(AItem.ADC_DATA() != nullptr ? AItem.ADC_DATA()->Size() : -1));
    auto info = std::make_unique<TADCInfo>();
    info->ADC_Info = "vorbereitet";
    return info;
  }
  std::vector<std::string> Calls;
};

// A document that cannot be prepared does not normally raise an error: the reason is left in the
// item as a TADCInfo for the viewer. The option AdcPo_RaiseException changes that.
TEST_F(DocumentShowTest, PreparationRecordsWhatCannotBePrepared) {
  OnEveryEngine([&](TGClass_Database& database) {
    PrepareStore(database);
    TDocumentStore store(database);
    TDocumentShow show(database);
    struct TCase {
      std::string Type;
      std::string File;
      TADC_PrepareOptions Options;
      std::string Info;  // empty: nothing prepared
    };
    const std::vector<TCase> cases = {
        {"DOC", "", 0, "The document type"},
        {"NULL", "", 0, "Without document"},
        {"ADCL", "Ziel", 0, "Document link"},
        {"VLL", "", 0, "Edit graphic"},
        {"VGM", "", 0, ""},
        // No preparer registered: the failure and the document's line, newest first.
        {"PNG", "", 0, "The document data 'Dokument PNG' with the ID-number"},
        {"PNG", PathOf("geheim.ini"), 0, "does not exist"},
    };
    for (const TCase& c : cases) {
      // "Bild" is stored only in the cases without a file; with a file name, Add writes a link.
      const std::int32_t id = Add(database, "DBDEF", "DATABASE", "Dokument " + c.Type, c.Type, c.File, "Bild");
      // Read from the database again, so the preparation starts from the stored state and not from
      // the item Add filled.
      std::unique_ptr<TGClass_DocumentItem> item = store.DOCUMENTS_ReadDocumentItem(id);
      show.DOCUMENTS_ADCPrepare(*item, c.Options);
      if (c.Info.empty()) {
        EXPECT_EQ(item->ADC_PRDATA(), nullptr) << c.Type;
        continue;
      }
      // The cast gives null both when nothing was prepared and when the result is of another type;
      // either ends the test here.
      const auto* info = dynamic_cast<const TADCInfo*>(item->ADC_PRDATA());
      ASSERT_NE(info, nullptr) << c.Type;
      EXPECT_NE(info->ADC_Info.find(c.Info), std::string::npos) << c.Type << ": " << info->ADC_Info;
    }
    const std::int32_t id = Add(database, "DBDEF", "DATABASE", "Bild", "PNG", "", "Bild");
    std::unique_ptr<TGClass_DocumentItem> item = store.DOCUMENTS_ReadDocumentItem(id);
    // Still without a preparer, the failure that was recorded above is now thrown.
    EXPECT_THROW(show.DOCUMENTS_ADCPrepare(*item, AdcPo_RaiseException), EVarnikError);
    TFakePreparer preparer;
    RegisterDocumentContentPreparer(&preparer);
    // Read once more, as the item from the failed attempt may carry a partial state.
    item = store.DOCUMENTS_ReadDocumentItem(id);
    show.DOCUMENTS_ADCPrepare(*item, 0);
    // Exactly one call is expected. The last 4 is the length of "Bild", so the preparer receives
    // the data unpacked although they are stored packed.
    EXPECT_EQ(preparer.Calls, std::vector<std::string>{"PNG:4:4"});
    // The preparer is local to this function and is registered by its address, so it must be
    // deregistered before it goes out of scope.
    RegisterDocumentContentPreparer(nullptr);
  });
}

// Stands in for the map producer and returns the content it finds in the document, for GetMap
// followed by the layer. The results thus show whether the data were loaded before the call.
// Access is granted to the user "demo" alone.
class TFakeMapProducer : public IPortalMapProducer {
 public:
  std::string GetMap(TGClass_Database&, TGClass_DocumentItem& AMapDoc, std::string_view ALayer, const std::string&,
                     std::string_view, bool&, TG_Varnik&) override {
    return ContentOf(AMapDoc) + "/" + std::string(ALayer);
  }
  std::vector<std::uint8_t> GetMapThumb(TGClass_Database&, TGClass_DocumentItem& AMapDoc) override {
    return Bytes(ContentOf(AMapDoc));
  }
  bool GetMapAllowed(TGClass_DocumentItem&, std::string_view AUserName) override { return AUserName == "demo"; }
  static std::string ContentOf(const TGClass_DocumentItem& AItem) {
    if (AItem.ADC_DATA() == nullptr) return "<none>";
    return std::string(AItem.ADC_DATA()->Bytes().begin(), AItem.ADC_DATA()->Bytes().end());
  }
};

TEST_F(DocumentShowTest, PortalMapsByName) {
  OnEveryEngine([&](TGClass_Database& database) {
    PrepareStore(database);
    const std::int32_t stored = Add(database, "DBDEF", "DATABASE", "Karte", "VGM", "", "Kartendaten");
    // The content of this map lies in the file, so it has to be loaded through the gate before the
    // producer can see it.
    Add(database, "DBDEF", "DATABASE", "Verknüpft", "VGM", PathOf("Ablage/Plan ä.pdf"));
    Add(database, "DBDEF", "DATABASE", "Doppelt", "VGM", "", "1");
    Add(database, "DBDEF", "DATABASE", "Doppelt", "VGM", "", "2");
    // The name exists, but the type is not that of a map, so a search by map name must not return
    // it.
    Add(database, "DBDEF", "DATABASE", "Kein Plan", "pdf", "", "x");
    TDocumentShow show(database);
    EXPECT_EQ(show.DOCUMENTS_GetADCIDByMapName("Karte"), stored);
    ExpectError([&] { show.DOCUMENTS_GetADCIDByMapName("Kein Plan"); }, 1370, {"Kein Plan"});
    // Pasted into a statement, this name would make the condition true for every row. It has to be
    // treated as plain text, which matches nothing and comes back unchanged in the message.
    ExpectError([&] { show.DOCUMENTS_GetADCIDByMapName("x' OR '1'='1"); }, 1370, {"x' OR '1'='1"});
    // Passed through to the producer; the fake one neither reads nor sets them.
    bool caching = false;
    auto cacheConfig = TG_Varnik::CreateRoot<TGClass_Record>();
    EXPECT_THROW(show.DOCUMENTS_ProducePortalMapThumb("Karte", "demo"), EVarnikError);  // nobody registered
    TFakeMapProducer producer;
    RegisterPortalMapProducer(&producer);
    // A private temporary folder: any copy a map left behind would show there.
    std::filesystem::create_directories(PathOf("tmp"));
    TScopedEnv tmpdir("TMPDIR", PathOf("tmp"));
    // The expected text joins the stored content and the requested layer with a slash, as GetMap
    // builds it.
    EXPECT_EQ(show.DOCUMENTS_ProducePortalMap("Karte", "demo", "Ebene", "", "", caching, *cacheConfig),
              "Kartendaten/Ebene");
    const std::vector<std::uint8_t> thumb = show.DOCUMENTS_ProducePortalMapThumb("Verknüpft", "demo");
    EXPECT_EQ(std::string(thumb.begin(), thumb.end()), "%PDF-verknüpft");
    EXPECT_TRUE(std::filesystem::is_empty(PathOf("tmp")));
    EXPECT_TRUE(show.DOCUMENTS_ProducePortalMapAllowed("Karte", "demo"));
    // This call answers a refusal with false, while producing a map or its thumbnail for the same
    // user raises message 10226.
    EXPECT_FALSE(show.DOCUMENTS_ProducePortalMapAllowed("Karte", "gast"));
    ExpectError([&] { show.DOCUMENTS_ProducePortalMap("Karte", "gast", "", "", "", caching, *cacheConfig); },
                10226, {"Karte"});
    ExpectError([&] { show.DOCUMENTS_ProducePortalMapThumb("Karte", "gast"); }, 10226, {"Karte"});
    // With two maps of one name none is chosen; the message gives the number of hits and the name.
    ExpectError([&] { show.DOCUMENTS_ProducePortalMapAllowed("Doppelt", "demo"); }, 10143, {"2", "Doppelt"});
    // The producer ends with this run, so the next engine starts without one, as the check for a
    // missing producer above requires.
    RegisterPortalMapProducer(nullptr);
  });
}

}  // namespace
}  // namespace varnik
