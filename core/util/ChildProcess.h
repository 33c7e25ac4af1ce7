// The one place the system starts programs: posix_spawn of an argument vector (no shell), the
// standard streams on /dev/null and no other descriptor of ours inherited by the child.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace varnik {

struct TChildStartOptions {
  // The program is looked up in PATH.
  bool SearchPath = false;
  // The child writes to our console (an administration command's own tool); otherwise its
  // standard streams are /dev/null.
  bool InheritStandardStreams = false;
};

class TChildProcess {
 public:
  TChildProcess() = default;
  // A child still running is terminated and reaped: no process outlives its owner unseen.
  ~TChildProcess();
  TChildProcess(TChildProcess&& other) noexcept;
  TChildProcess& operator=(TChildProcess&& other) noexcept;
  TChildProcess(const TChildProcess&) = delete;
  TChildProcess& operator=(const TChildProcess&) = delete;

  // Starts AArguments[0] with AArguments as its argv, in the caller's environment and folder.
  // 0 on success, else the errno of the failed start (also when the program exists but cannot
  // be executed).
  int Start(const std::vector<std::string>& AArguments, const TChildStartOptions& AOptions = {});
  bool Running() const { return FPid > 0; }
  pid_t Pid() const { return FPid; }

  // Blocks until the child ends; its exit status as waitpid gives it (-1 without a child).
  int Wait();
  // Checks every AInterval whether the child ended; when ACancelled answers true first the child
  // is terminated (Terminate) and the answer is empty. Otherwise the wait status.
  std::optional<int> WaitPolling(const std::function<bool()>& ACancelled,
                                 std::chrono::milliseconds AInterval = std::chrono::milliseconds(100));
  // SIGTERM, after AGrace SIGKILL, then reaped.
  void Terminate(std::chrono::milliseconds AGrace = std::chrono::seconds(2));

 private:
  bool TryReap(int& AStatus);
  pid_t FPid = 0;
};

// A readable text for a wait status ("exit code 3", "signal 15").
std::string ChildExitText(int AStatus);

}  // namespace varnik
