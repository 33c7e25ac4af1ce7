// The exports' shared rules: confinement of targets, one-step writes, cancellation, messages.
#include "exchange/exports/ExportRules.h"

#include <filesystem>
#include <system_error>

#include "core/model/ProgramDataPath.h"
#include "core/model/Varnik.h"
#include "core/util/LogSink.h"
#include "core/util/MessageIds.h"
#include "core/util/PathResolver.h"
#include "core/util/RequestCancel.h"
#include "core/util/SafeFile.h"
#include "core/util/VarnikError.h"
#include "exchange/publications/PublicationMethods.h"

namespace varnik {

namespace {

// The folder itself is no file: a target must name something inside it.
bool IsTheFolderItself(const std::string& ARoot, const std::string& AResolved) {
  // The error_code form does not throw. On an error the answer is false and the decision of
  // ConfinePath stands.
  std::error_code error;
  const std::filesystem::path root = std::filesystem::weakly_canonical(ARoot, error);
  return !error && root == std::filesystem::path(AResolved);
}

}  // namespace

std::string ConfineExportTarget(std::string_view AFileName) {
  const std::string root = ResolveStoredPath(ProgramDataFolder());
  const std::string candidate = ExpandProgramDataFolder(AFileName);
  // Filled by ConfinePath, so the test for the folder itself must come last in the condition; an
  // empty root or name ends it before either is called.
  std::string resolved;
  if (root.empty() || candidate.empty() || !ConfinePath(root, candidate, resolved) || IsTheFolderItself(root, resolved))
    throw EVarnikError::CreateResFmt(kMsgFileOutsideProgramData, EC_IOError, {std::string(AFileName)});
  return resolved;
}

void WriteExportFile(std::string_view AFileName, std::string_view ABytes) {
  // Stands outside the try: a refused target keeps its own error, and only failures of the write
  // are turned into "file not created".
  const std::string target = ConfineExportTarget(AFileName);
  try {
    WriteFileAtomically(target, ABytes);
  } catch (const std::system_error& error) {
    RaiseExportFileNotWritten(target, error);
  }
}

void RaiseExportFileNotWritten(const std::string& AFileName, const std::exception& ACause) {
  EVarnikError raised = EVarnikError::CreateResFmt(kMsgFileNotCreated, EC_IOError, {AFileName});
  raised.Errors().Add(ACause.what());
  throw raised;
}

void MakeExportFolder(const std::string& AConfinedFileName) {
  const std::filesystem::path folder = std::filesystem::path(AConfinedFileName).parent_path();
  // A name without a folder part needs nothing made.
  if (folder.empty()) return;
  std::error_code error;
  // Its result is also false when the folder already exists, so the error code is tested instead.
  std::filesystem::create_directories(folder, error);
  if (error) throw EVarnikError::CreateResFmt(kMsgFileNotCreated, EC_IOError, {folder.string()});
}

bool ExportCancelled(const TGClass_PublicationMethod* AMethod) {
  // The request is asked even when the method is null or not cancelled; either flag is enough.
  return (AMethod != nullptr && AMethod->Cancel()) || RequestCancelled();
}

void RaiseAccessExportUnavailable(std::string_view AFileName) {
  EVarnikError error = EVarnikError::CreateRes(kMsgFunctionNotAvailable, EC_IOError);
  // The message itself names no file, so the file goes into the error's lines.
  error.Errors().Add("Microsoft Access: " + std::string(AFileName));
  throw error;
}

// Logged as a warning whatever the text says, success messages included.
void ShowExportMessage(const std::string& AText) { LogWarning(AText); }

}  // namespace varnik
