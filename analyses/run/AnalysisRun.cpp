// The analysis run. Each master analysis runs in a private folder of its own: both documents and
// the kernel's result files live there, so no other user can take a name, and the folder goes
// with everything in it when the run ends, also after an error or a cancel.
#include "analyses/run/AnalysisRun.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <random>
#include <system_error>
#include <vector>

#include "analyses/config/KorvelCatalogue.h"
#include "analyses/objects/KorvelAnalyse.h"
#include "analyses/objects/KorvelAnalyseExecute.h"
#include "analyses/run/KernelInputDocument.h"
#include "analyses/run/KernelResults.h"
#include "core/app/VarnikConfig.h"
#include "core/text/StringList.h"
#include "core/text/TextLists.h"
#include "core/util/ChildProcess.h"
#include "core/util/FileFunctions.h"
#include "core/util/IniFile.h"
#include "core/util/LogSink.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/PathResolver.h"
#include "core/util/RequestCancel.h"
#include "core/util/UserDesktop.h"
#include "core/util/VarnikError.h"

namespace varnik {

namespace {

namespace fs = std::filesystem;

// ExecuteAnalyse compares the dialog's answer with this value: a match returns 1, any other answer
// returns 2.
constexpr TModalResult kModalResultNo = 7;

// The test works on whole path components, not on leading text. For the folder "/opt/kern", the
// file "/opt/kern/a/run" becomes "a/run" and is inside, while "/opt/kern2/run" becomes
// "../kern2/run" and is not. Only the folder is resolved here, so AFile must already be canonical,
// or links and ".." parts would distort the result. A folder that is empty or cannot be resolved
// contains nothing.
bool InsideFolder(const fs::path& AFile, const fs::path& AFolder) {
  std::error_code error;
  const fs::path folder = fs::weakly_canonical(AFolder, error);
  if (error || folder.empty()) return false;
  const fs::path relative = AFile.lexically_relative(folder);
  return !relative.empty() && *relative.begin() != "..";
}

// The analyses no other analysis of the object depends on, with a configured analysis.
std::vector<TGClass_KorvelO_Analyse*> MasterAnalyses(const TGClass_KorvelO_AnalyseExecute& AExecute) {
  std::vector<TGClass_KorvelO_Analyse*> masters;
  const TGClass_KorvelO_Analyses* analyses = AExecute.KorvelO_Analyses();
  for (std::int32_t i = 0; analyses != nullptr && i < analyses->Count(); ++i) {
    TGClass_KorvelO_Analyse* analysis = analyses->Analyse(i);
    if (analysis == nullptr || analyses->IsDependedOnAnalysis(analysis->GUID())) continue;
    // ExecuteAnalyse dereferences AnalyseConfig() of each master without a check and relies on
    // this filter.
    if (analysis->AnalyseConfig() != nullptr) masters.push_back(analysis);
  }
  return masters;
}

// [Korvel] "KernelFolders" of "VARNIK.INI": read per run, a key no other part of the system uses.
std::string KernelFoldersSetting() {
  // With no configuration, no ini file name or no such key the result is empty, which
  // ResolveKernelProgram takes as "no restriction".
  const TGClass_VarnikConfig* config = VarnikConfig();
  if (config == nullptr || config->VarnikIniFileName().empty()) return {};
  TIniFile ini(config->VarnikIniFileName());
  return ini.ReadString("Korvel", "KernelFolders", "");
}

// The run-finished notification (code 69) has no receiver in the server.
void PostRunFinished() {}

// The order is fixed: the input document carries the name of the output file, so both names must
// exist before it is written, and the results must be read before the folder goes out of scope and
// deletes them. The counts start at zero for each master and are added to ASum only after reading
// succeeded.
void RunMaster(TGClass_KorvelO_AnalyseExecute& AExecute, TGClass_KorvelO_Analyse& AMaster, const std::string& AProgram,
               TKernelMessageCounts& ASum) {
  const TKernelRunFolder folder;
  const std::string output = folder.NewFile();
  const std::string input = folder.NewFile();
  WriteKernelInputFile(AExecute, AExecute.ParentDatabase(), &AMaster, input, output);
  RunKernelProcess(AProgram, input);
  TKernelMessageCounts counts;
  ReadExecuteResults(AExecute, output, RequestCancelled(), counts);
  ASum.Errors += counts.Errors;
  ASum.Warnings += counts.Warnings;
}

}  // namespace

// "/tmp/run.xml" with the user name "Base" gives "/tmp/run_Base.xml" and
// "/tmp/run_Base_KorvelOut.xml". The output name is derived from the finished input name, so both
// share the same cleaned user name.
TKernelDebugFiles KernelDebugFileNames(std::string_view ADebugXMLFileName, std::string_view AUserName) {
  TKernelDebugFiles files;
  files.Input = RemoveFileExt(ADebugXMLFileName) + "_" + ReplaceInvalidFileNameChars(AUserName) + ".xml";
  files.Output = RemoveFileExt(files.Input) + "_KorvelOut.xml";
  return files;
}

std::string ResolveKernelProgram(const TGClass_Korvel_Analyse& AConfigured, std::string_view AKernelFolders) {
  const std::string program = ResolveStoredPath(AConfigured.FinalExecuteApplication());
  if (program.empty() || !FileExists(program)) return {};
  if (AKernelFolders.empty()) return program;
  std::error_code error;
  // Links are resolved before the comparison, so a link placed in a permitted folder is judged by
  // where it leads.
  const fs::path real = fs::canonical(program, error);
  TStringList folders;
  AddSplitParts(folders, AKernelFolders, U';', true, true);
  // If the program's path could not be resolved, no folder is tried and the program is refused
  // like one lying outside.
  for (std::int32_t i = 0; !error && i < folders.Count(); ++i)
    if (InsideFolder(real, ResolveStoredPath(folders[i]))) return program;
  LogWarning("The calculation kernel " + program + " lies outside the folders of [Korvel] KernelFolders.");
  return {};
}

TKernelRunFolder::TKernelRunFolder() {
  // mkdtemp replaces the six X characters in place, so the pattern has to be a writable string and
  // holds the real folder name afterwards.
  std::string pattern = (fs::temp_directory_path() / "varnik-run-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw EVarnikError::CreateRes(kMsgCannotCreateTempFile);
  FPath = pattern;
}

TKernelRunFolder::~TKernelRunFolder() {
  // The overload with an error code keeps a failed removal from throwing out of the destructor,
  // which may run while another exception unwinds.
  std::error_code error;
  fs::remove_all(FPath, error);
}

std::string TKernelRunFolder::NewFile() const {
  // The generator is seeded once per thread, so concurrent runs share no state and need no lock.
  static thread_local std::mt19937_64 random{std::random_device{}()};
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = (fs::path(FPath) / ("ZAV" + std::to_string(random() % 1000000000) + ".xml")).string();
    // O_EXCL, not the random number, guarantees a new file: if the name is taken, open fails with
    // EEXIST and the next attempt draws another number. Any other error would only repeat, so it
    // ends the loop at once.
    const int fd = ::open(name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    if (fd >= 0) {
      ::close(fd);
      return name;
    }
    if (errno != EEXIST) break;
  }
  throw EVarnikError::CreateRes(kMsgCannotCreateTempFile);
}

void RunKernelProcess(const std::string& AProgram, const std::string& AInputFileName) {
  TChildProcess kernel;
  if (const int error = kernel.Start({AProgram, AInputFileName}); error != 0)
    throw EVarnikError::CreateResFmt(kMsgKernelNotStarted, {AProgram, std::system_category().message(error)});
  // An empty status means the wait ended through a cancel. Neither that nor a failing exit code
  // throws, so RunMaster goes on to read the results in both cases.
  const std::optional<int> status = kernel.WaitPolling([] { return RequestCancelled(); });
  LogWarning("The calculation kernel " + AProgram + " ended: " + (status ? ChildExitText(*status) : "cancelled") + ".");
}

// A count of zero gets no line of its own: 2 errors and 0 warnings give the heading, the errors
// line and the question.
std::string KernelMessagesQuestion(const TKernelMessageCounts& ACounts) {
  std::string text = GetResourceTextWithColon(kMsgAnalysisReturnedMessages) + "\r\n\r\n";
  if (ACounts.Errors > 0)
    text += GetResourceTextWithColon(kMsgKernelErrors) + "  " + std::to_string(ACounts.Errors) + "\r\n";
  if (ACounts.Warnings > 0)
    text += GetResourceTextWithColon(kMsgKernelWarnings) + "  " + std::to_string(ACounts.Warnings) + "\r\n";
  return text + "\r\n" + GetResourceText(kMsgViewTheMessages);
}

std::int32_t ExecuteAnalyse(TGClass_KorvelO_AnalyseExecute& AExecute, std::string_view DebugXMLFileName,
                            TPoint32 MsgPos) {
  if (AExecute.ParentDatabase() == nullptr) return 0;
  ResetExecuteMessages(AExecute);
  const std::string kernelFolders = KernelFoldersSetting();
  TKernelMessageCounts sum;
  try {
    for (TGClass_KorvelO_Analyse* master : MasterAnalyses(AExecute)) {
      const TGClass_Korvel_Analyse* configured = master->AnalyseConfig();
      // With a debug file name no kernel is started. Each master gets its input document and an
      // empty output file, the sums stay zero and the function returns 0.
      if (!DebugXMLFileName.empty()) {
        const TKernelDebugFiles files = KernelDebugFileNames(DebugXMLFileName, configured->GetUserClassName());
        WriteKernelInputFile(AExecute, AExecute.ParentDatabase(), master, files.Input, files.Output);
        CreateEmptyFile(files.Output);
        continue;
      }
      const std::string program = ResolveKernelProgram(*configured, kernelFolders);
      // The first unusable kernel ends the whole run: later masters are not started, and counts
      // already summed from earlier ones are not asked about.
      if (program.empty()) {
        const std::string text = GetResourceTextFmt(kMsgFileDoesNotExist, {configured->FinalExecuteApplication()});
        LogWarning(text);
        ShowMessageDialogText(text, GetResourceText(kMsgExecute), mtError);
        PostRunFinished();
        return 0;
      }
      RunMaster(AExecute, *master, program, sum);
    }
  } catch (...) {
    PostRunFinished();
    throw;
  }
  PostRunFinished();
  if (sum.Errors <= 0 && sum.Warnings <= 0) return 0;
  const TModalResult answer = AskMessageDialogTextAt(KernelMessagesQuestion(sum), GetResourceText(kMsgAnalysis),
                                                     TMsgDlgButtons{mbYes, mbNo}, mbYes, MsgPos,
                                                     sum.Errors > 0 ? mtError : mtWarning, kPlaceNone);
  LogWarning("Analysis run: " + std::to_string(sum.Errors) + " errors, " + std::to_string(sum.Warnings) +
             " warnings; the question was answered without a user interface.");
  return answer == kModalResultNo ? 1 : 2;
}

}  // namespace varnik
