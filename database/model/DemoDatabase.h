// The demonstration database of the run command: a small SQLite product database made by the
// program itself on first start, so a new user can list databases and projects at once.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace varnik {

class TGClass_Database;

inline constexpr std::string_view kDemoDatabaseName = "VarnikDemo";

// When the connection file kDemoDatabaseName + ".CON" exists: only the demonstration documents
// it lacks are added (AddDemoDocuments); false. Otherwise, with an empty AConnectionString, the
// SQLite file in the program-data folder, else the database AConnectionString names (the stored
// form of a connection file's item 1, its password optional), which must hold no table yet
// (EVarnikError kMsgDemoDatabaseNotEmpty, nothing written); then its connection file (mode 0600)
// in the configuration folder, the system tables, two projects and the documents; true. A
// failure removes the files and a server database's new tables again and is raised. Needs the
// started core (the application configuration).
bool CreateDemoDatabase(std::string_view AConnectionString = {});

// The system tables, the two projects and what the filler adds, on an open database of any
// engine: CreateDemoDatabase's content, also for tests that serve it from a server database.
void FillDemoDatabase(TGClass_Database& ADatabase);

// The demonstration documents of the database level, each only when absent: the document roots
// of the connection file (kDemoDocumentFolder in the program-data folder), the document tables,
// the stored compressed document kDemoStoredDocument and the linked one kDemoLinkedDocument
// with its file in the first root. True when anything was added.
inline constexpr std::string_view kDemoDocumentFolder = "VarnikDemoDocuments";
inline constexpr std::string_view kDemoStoredDocument = "DemoReport";
inline constexpr std::string_view kDemoLinkedDocument = "DemoLog";
bool AddDemoDocuments();

// AddDemoDocuments on an open database whose documents lie below ARoot: the linked file in ARoot
// and the document tables and both documents, those missing. True when anything was added.
bool AddDemoDocuments(TGClass_Database& ADatabase, const std::string& ARoot);

// Fills the new demonstration database further while it is open, after its projects are made
// (AProjectID the first one's); lent by a higher layer at start-up, so a failure there removes
// the new database as any other does.
using TDemoDatabaseFiller = void (*)(TGClass_Database& ADatabase, std::string_view AProjectID);
void SetDemoDatabaseFiller(TDemoDatabaseFiller AFiller);
// The same for the demonstration map, after the filler above: it shows that filler's objects.
void SetDemoDatabaseMapFiller(TDemoDatabaseFiller AFiller);

// The project and location ID of the one object of the registry whose short name is AShortName
// (bound, never spliced); false when none or several carry it.
bool FindDemoObject(TGClass_Database& ADatabase, std::string_view AShortName, std::string& AProjectID,
                    std::int32_t& ALocationID);

}  // namespace varnik
