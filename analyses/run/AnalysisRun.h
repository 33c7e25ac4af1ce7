// Running a generator analysis object: per master analysis the kernel input document, the kernel
// as a child process, its results read back. Blocks the calling thread while a kernel runs; a
// caller must not hold the global request lock. Nothing in the service calls it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/util/Geometry.h"

namespace varnik {

class TGClass_Korvel_Analyse;
class TGClass_KorvelO_AnalyseExecute;
struct TKernelMessageCounts;

// The debug file names: input "<folder>/<name without extension>_<user name, invalid file-name
// characters as "_">.xml", output the input without ".xml" and "_KorvelOut.xml".
struct TKernelDebugFiles {
  std::string Input;
  std::string Output;
};
TKernelDebugFiles KernelDebugFileNames(std::string_view ADebugXMLFileName, std::string_view AUserName);

// The kernel program of the configured analysis resolved like every stored path; empty when no
// such file exists or when it lies outside the folders of AKernelFolders (";"-separated, empty:
// no restriction).
std::string ResolveKernelProgram(const TGClass_Korvel_Analyse& AConfigured, std::string_view AKernelFolders);

// A private folder (mode 0700) for one run's files, removed with all it holds at the end.
class TKernelRunFolder {
 public:
  // EVarnikError 5642 when it cannot be made.
  TKernelRunFolder();
  ~TKernelRunFolder();
  TKernelRunFolder(const TKernelRunFolder&) = delete;
  TKernelRunFolder& operator=(const TKernelRunFolder&) = delete;
  const std::string& Path() const { return FPath; }
  // A new empty file "ZAV<unique>.xml" in the folder, made exclusively (5642 on failure).
  std::string NewFile() const;

 private:
  std::string FPath;
};

// Starts the kernel with the input document as its one argument and waits for it, checking the
// calling thread's cancel flag every 100 ms; a cancelled kernel is terminated. EVarnikError 23100
// with the program and the system's reason when it cannot be started. The exit code is logged.
void RunKernelProcess(const std::string& AProgram, const std::string& AInputFileName);

// 0: nothing to report (no database, no messages, or a missing kernel); 1: messages reported and
// the answer was No; 2: messages reported, any other answer.
std::int32_t ExecuteAnalyse(TGClass_KorvelO_AnalyseExecute& AExecute, std::string_view DebugXMLFileName,
                            TPoint32 MsgPos);
// The text of the closing question for the summed counts.
std::string KernelMessagesQuestion(const TKernelMessageCounts& ACounts);

}  // namespace varnik
