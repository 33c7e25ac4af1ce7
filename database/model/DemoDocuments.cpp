// The documents of the demonstration database: a stored and a linked document at the database
// level, with the roots that admit the linked file. Each piece is made only when it is missing,
// so a demonstration database of an earlier version gains them and nothing is made twice.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/app/VarnikConfig.h"
#include "core/text/StringList.h"
#include "core/util/SafeFile.h"
#include "core/util/VarnikError.h"
#include "database/model/Database.h"
#include "database/model/Databases.h"
#include "database/model/DemoDatabase.h"
#include "database/model/DocumentStore.h"
#include "model/documents/DocumentItem.h"
#include "model/documents/DocumentStructure.h"
#include "sql/DatabaseSettings.h"
#include "sql/DocumentSettings.h"

namespace varnik {

namespace {

namespace fs = std::filesystem;

// Brings the demonstration database to the state in which it has one stored and one linked
// document. The entry without arguments first prepares the connection file, then opens the
// database and hands it, with the first root, to the overload that writes the linked file and the
// two rows. The steps report whether they changed something; these results decide on the refresh
// of the configured databases and form the return value. A second run finds the roots, the file
// and both names and adds nothing.
constexpr std::string_view kStoredText =
    "Demonstration report\r\n\r\nThree boreholes of the project \"Demo project North\" reached 8 to 20 m.\r\n";
constexpr std::string_view kLinkedFileName = "Borehole North 1.csv";
constexpr std::string_view kLinkedText = "From;To;Soil\r\n1;1.5;Sand\r\n4;4.5;Clay\r\n9;10;Gravel\r\n";

// The connection file with documents on and its roots; returns the first root. A file that
// already names roots keeps them.
std::string EnsureDocumentRoots(const std::string& AConnectionFile, bool& AChanged) {
  auto settings = TG_Varnik::CreateRoot<TGClass_DatabaseSettings>();
  settings->LoadFromConnectionFile(AConnectionFile);
  auto* documents = dynamic_cast<TGClass_DatabaseSettingsDocuments*>(settings->DocumentSettings());
  if (documents == nullptr) throw EVarnikError::CreateStr("The demonstration database has no document settings.");
  TStringList params;
  params.SetText(settings->CompatibilityString());
  // Roots that are present and switched on leave the file unwritten and AChanged as the caller set
  // it. Roots that are switched off keep their text and are switched on below.
  if (!documents->DocumentRoots.empty() && documents->Enabled()) return documents->DocumentRoots.front();
  std::string root = documents->DocumentRoots.empty()
                         ? (fs::path(VarnikConfig()->ProgramDataFolder()) / kDemoDocumentFolder).string()
                         : documents->DocumentRoots.front();
  if (documents->DocumentRoots.empty()) params.SetValue("DocumentRoots", root);
  settings->SetCompatibilityString(params.Text());
  documents->SetEnabled(true);
  settings->SaveToConnectionFile(AConnectionFile);
  AChanged = true;
  return root;
}

void AddDocument(TGClass_Database& ADatabase, std::string_view AName, std::string_view AType, std::string_view AFile,
                 std::string_view AContent) {
  auto item = TG_Varnik::CreateRoot<TGClass_DocumentItem>();
  item->SetADC_NAME(AName);
  item->SetADC_TYPE(AType);
  item->SetADC_FILE(AFile);
  item->SetADCLink_PRJID(kDocumentDatabasePrjID);
  item->SetADCLink_INVID(kDocumentDatabaseINVID);
  // An empty file name selects a stored document; a linked one gets neither data nor size here, so
  // AContent is ignored for it.
  const bool stored = AFile.empty();
  if (stored) {
    item->SetADC_DATABytes(std::vector<std::uint8_t>(AContent.begin(), AContent.end()));
    // The size is that of the plain text and is taken from AContent before packing: kStoredText
    // gives 96.
    item->SetADC_SIZE(static_cast<std::int32_t>(AContent.size()));
    item->SetDataCompressed(true);
    item->ZipData();
  }
  TDocumentStore(ADatabase).DOCUMENTS_AddDocument(*item, stored);
}

// The tables and the two documents of the database level, those missing.
bool EnsureDocuments(TGClass_Database& ADatabase, const std::string& ALinkedFile) {
  TDocumentStore store(ADatabase);
  store.DOCUMENTS_CheckOrCreateDatabaseTables(tddl_CheckOrCreate);
  TStringList ids;
  store.DOCUMENTS_ReadLinkedADCIDs("PRJ_ID = :P0 AND INVID = :P1",
                                   {std::string(kDocumentDatabasePrjID), std::string(kDocumentDatabaseINVID)}, ids);
  auto owner = TG_Varnik::CreateRoot<TGClass_DocumentsOfObject>();
  store.DOCUMENTS_ReadDocumentItems(ids, *owner->DocumentItems());
  bool added = false;
  // Names decide, so a demonstration document that was renamed counts as missing and is added
  // again.
  if (owner->FindFirstDokumentByName(kDemoStoredDocument) == nullptr) {
    AddDocument(ADatabase, kDemoStoredDocument, "txt", {}, kStoredText);
    added = true;
  }
  if (owner->FindFirstDokumentByName(kDemoLinkedDocument) == nullptr) {
    AddDocument(ADatabase, kDemoLinkedDocument, "csv", ALinkedFile, {});
    added = true;
  }
  return added;
}

}  // namespace

bool AddDemoDocuments(TGClass_Database& ADatabase, const std::string& ARoot) {
  fs::create_directories(ARoot);
  const fs::path linkedFile = fs::path(ARoot) / kLinkedFileName;
  bool added = false;
  if (!fs::exists(linkedFile)) {
    // The file is written before the row that names it; a file already there is left as it is,
    // even with other content.
    WriteFileAtomically(linkedFile.string(), kLinkedText);
    added = true;
  }
  // The call stands left of the operator so that it runs even when the file was just written; the
  // other order would skip the rows.
  return EnsureDocuments(ADatabase, linkedFile.string()) || added;
}

bool AddDemoDocuments() {
  // EnsureDocumentRoots reads the program data folder from the configuration without a check of
  // its own.
  if (VarnikConfig() == nullptr) throw std::logic_error("AddDemoDocuments needs the started core");
  const std::string connectionFile = TGClass_DatabaseSettings::ConnectionFileName(kDemoDatabaseName);
  bool changed = false;
  const std::string root = EnsureDocumentRoots(connectionFile, changed);

  auto database = TG_Varnik::CreateRoot<TGClass_Database>();
  database->INIT_CreatePhysicalLink(FDC_DataBase, kDemoDatabaseName);
  // A failure here comes after the connection file was saved; the next run finds its roots and
  // goes on from there.
  if (!database->INIT_OpenPhysicalLink("", "", true)) throw EVarnikError::CreateResFmt(8797, {kDemoDatabaseName});
  const bool added = AddDemoDocuments(*database, root);
  database->VarnikClose();
  // A list filled before holds the connection file's former settings.
  if (TGClass_Databases* databases = ConfiguredDatabases();
      changed && databases != nullptr && databases->DatabaseCount() > 0)
    databases->RefreshConfigDataBases();
  return changed || added;
}

}  // namespace varnik
