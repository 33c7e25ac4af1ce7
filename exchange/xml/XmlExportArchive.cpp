// The export's zip archive through libzip, entries deflated (method 8).
#include "exchange/xml/XmlExportArchive.h"

#include <zip.h>

#include <filesystem>
#include <fstream>
#include <system_error>

#include "core/util/FileFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/SafeFile.h"
#include "core/util/VarnikError.h"

namespace varnik {

namespace {

// Builds a zip archive in two stages: the constructor opens the libzip handle and makes a
// temporary folder, AddEntry parks each entry's bytes there as a numbered file, and Close lets
// libzip read those files and write the archive. The numbered files must therefore stay in place
// until zip_close returns. A libzip or file failure is turned into an EVarnikError that names the
// archive and carries the detail as an extra line. FArchive is null once the handle is closed or
// discarded, which keeps the destructor from releasing it twice.
[[noreturn]] void RaiseArchiveError(const std::string& AFileName, std::string_view ADetail) {
  EVarnikError error = EVarnikError::CreateResFmt(kMsgFileNotCreated, EC_IOError, {AFileName});
  if (!ADetail.empty()) error.Errors().Add(std::string(ADetail));
  throw error;
}

}  // namespace

TXmlExportArchive::TXmlExportArchive(const std::string& AFileName) : FFileName(AFileName) {
  int errorCode = 0;
  FArchive = zip_open(AFileName.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &errorCode);
  if (FArchive == nullptr) {
    zip_error_t error;
    zip_error_init_with_code(&error, errorCode);
    // Copied before zip_error_fini, which releases the text the error object holds.
    const std::string detail = zip_error_strerror(&error);
    zip_error_fini(&error);
    RaiseArchiveError(AFileName, detail);
  }
  FTempFolder = MakeUniqueFileName(GetTempFolder(), "");
  // The entries are the user's data: the folder is the run's own.
  if (const int error = CreatePrivateFolders(FTempFolder); error != 0) {
    // A constructor that throws gets no destructor call, so the open handle has to be released
    // here.
    zip_discard(FArchive);
    FArchive = nullptr;
    FTempFolder.clear();
    RaiseArchiveError(AFileName, std::generic_category().message(error));
  }
}

TXmlExportArchive::~TXmlExportArchive() {
  if (FArchive != nullptr) zip_discard(FArchive);
  std::error_code error;
  if (!FTempFolder.empty()) std::filesystem::remove_all(FTempFolder, error);
}

void TXmlExportArchive::AddEntry(std::string_view AEntryName, std::string_view ABytes) {
  const std::string entryFile = (std::filesystem::path(FTempFolder) / std::to_string(++FEntryFiles)).string();
  // A scratch file of the run, read once at close: no flush to the disk, no rename.
  {
    std::ofstream entry(entryFile, std::ios::binary | std::ios::trunc);
    entry.write(ABytes.data(), static_cast<std::streamsize>(ABytes.size()));
    if (!entry) RaiseArchiveError(FFileName, "Cannot write file " + entryFile);
  }
  // Start 0 and length -1 take the whole file, which libzip reads during zip_close.
  zip_source_t* source = zip_source_file(FArchive, entryFile.c_str(), 0, -1);
  if (source == nullptr) RaiseArchiveError(FFileName, zip_strerror(FArchive));
  const std::string name(AEntryName);
  const zip_int64_t index = zip_file_add(FArchive, name.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
  if (index < 0) {
    // zip_file_add takes over the source only on success; after a failure it still belongs to the
    // caller.
    zip_source_free(source);
    RaiseArchiveError(FFileName, zip_strerror(FArchive));
  }
  if (zip_set_file_compression(FArchive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 0) != 0)
    RaiseArchiveError(FFileName, zip_strerror(FArchive));
}

void TXmlExportArchive::Close() {
  if (FArchive == nullptr) return;
  if (zip_close(FArchive) != 0) {
    // The message belongs to the archive handle, so it is copied before zip_discard frees it.
    const std::string detail = zip_strerror(FArchive);
    zip_discard(FArchive);
    FArchive = nullptr;
    RaiseArchiveError(FFileName, detail);
  }
  FArchive = nullptr;
  std::error_code error;
  std::filesystem::remove_all(FTempFolder, error);
  FTempFolder.clear();
}

}  // namespace varnik
