// The SEP1 export: objects chosen and numbered, their lines collected, files written in the
// system's ANSI code page with CR LF after every line.
#include "exchange/exports/SEPExport.h"

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "core/text/CodePage.h"
#include "core/text/NumberText.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/util/FileFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/SafeFile.h"
#include "core/util/Messages.h"
#include "database/model/Database.h"
#include "exchange/exports/ExportRules.h"
#include "exchange/publications/PublicationNode.h"
#include "objects/location/VarnikObject.h"
#include "objects/records/DBDataObject.h"
#include "query/ObjectQuery.h"
#include "query/QueryResults.h"

namespace varnik {

namespace {

// SEP3 descriptions have an exchange format of their own.
constexpr std::string_view kSEP3ObjectType = "ABDBSEP3";
constexpr int kFileNumberDigits = 5;

std::string FileBytes(const TStringList& ALines) { return WideToAnsi(ALines.Text(), kSystemAnsiCodePage); }

// The single files all lie in the destination's folder: it is resolved and confined once. The
// resolver would read the whole folder for every new name (a case-insensitive match), which
// grows with the square of the objects; an older file whose name differs only in letter case
// stays beside the new one.
class TSingleFileTarget {
 public:
  explicit TSingleFileTarget(const std::string& ADestination) {
    const std::size_t delimiter = ADestination.find_last_of("/\\");
    FNamePrefix = delimiter == std::string::npos ? ADestination : ADestination.substr(delimiter + 1);
    const std::string first = ConfineExportTarget(TGClass_PublicationMethodExportSEP::SingleFileName(ADestination, 1));
    FFolder = std::filesystem::path(first).parent_path();
  }

  void Save(std::int32_t AIndex, const TStringList& ALines) const {
    const std::string target = (FFolder / TGClass_PublicationMethodExportSEP::SingleFileName(FNamePrefix, AIndex)).string();
    try {
      WriteFileAtomically(target, FileBytes(ALines));
    } catch (const std::system_error& error) {
      RaiseExportFileNotWritten(target, error);
    }
  }

 private:
  std::filesystem::path FFolder;
  std::string FNamePrefix;
};

}  // namespace

VARNIK_CLASS_DEFINE(TGClass_PublicationMethodExportSEP, TGClass_PublicationMethod, "TGClass_PublicationMethodExportSEP")

void TGClass_PublicationMethodExportSEP::InitProperties() {
  TGClass_PublicationMethod::InitProperties();
  InitProperty<TG_PropertyByte>(ExportTypeIdent);
}

std::string TGClass_PublicationMethodExportSEP::GetUserClassName() const { return GetResourceText(kMsgSEP1Export); }

std::string TGClass_PublicationMethodExportSEP::SingleFileName(std::string_view ADestination, std::int32_t AIndex) {
  return std::string(ADestination) + IntToStrZeroPad(AIndex, kFileNumberDigits) + ".HY";
}

void TGClass_PublicationMethodExportSEP::Execute() {
  if (VOMClass == nullptr || Database == nullptr) return;
  const TGClass_GQQuery* query = VOMClass->ExecutedObjectQueryNeeded();
  if (query == nullptr || !query->Executed) return;
  TGClass_Database& database = *Database;
  auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
  ExportObjects(*query, [&](const TGClass_GQResultObject& AResult) {
    auto object = TGClass_VarnikObject::Database_Create(&database);
    records->OBJECT_LoadData(database, *object, AResult.PRJID(), static_cast<std::uint32_t>(AResult.LocationID()));
    return object;
  });
}

void TGClass_PublicationMethodExportSEP::ExportObjects(const TGClass_GQQuery& AQuery, const TObjectLoader& ALoadObject) {
  const bool catalog = ExportType() == texpst_Catalog;
  const std::string indexFileName = ChangeFileExtension(FOutputDestination, ".NHY");
  std::optional<TSingleFileTarget> singleFiles;
  if (catalog) {
    ConfineExportTarget(FOutputDestination);
    ConfineExportTarget(indexFileName);
  } else {
    singleFiles.emplace(FOutputDestination);
  }
  const std::int32_t count = AQuery.ObjectCount();
  if (OnExportProgressBegin) OnExportProgressBegin(count);
  TStringList output;
  TStringList index;
  for (std::int32_t i = 1; i <= count && !ExportCancelled(this); ++i) {
    const TGClass_GQResultObject& result = *AQuery.ObjectAt(i - 1);
    if (OnExportProgress) OnExportProgress(i, count, result.VisName());
    std::unique_ptr<TGClass_VarnikObject> object = ALoadObject(result);
    if (object == nullptr) continue;
    const std::string descriptor = object->ObjectDescriptor();
    if (SameTextAscii(descriptor, kSEP3ObjectType) || !SEPFilterList().HasFilter(descriptor)) continue;
    TStringList lines;
    if (object->EXPORT_WriteSEPToStrings(lines) == sepw_ColumnsOverflow) {
      ShowExportMessage(GetResourceTextFmt(kMsgSEPColumnsOverflow, {result.VisName()}));
      continue;
    }
    if (catalog) {
      output.AddStrings(lines);
      index.Add(IntToStrZeroPad(i, kFileNumberDigits) + ".HY");
    } else {
      singleFiles->Save(i, lines);
    }
  }
  if (catalog) {
    WriteExportFile(FOutputDestination, FileBytes(output));
    WriteExportFile(indexFileName, FileBytes(index));
  }
  if (OnExportProgressEnd) OnExportProgressEnd(*this);
}

}  // namespace varnik
