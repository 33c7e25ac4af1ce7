// Child processes by posix_spawn. Descriptors 3 and up are closed in the child by the spawn's own
// file action, so no socket, database file or log of the service reaches a program we start,
// whatever flags the descriptor was opened with.
#include "core/util/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>
#include <utility>

// Starts one child process per object and sees it through to its reaping. FPid is the whole state:
// above zero there is a child still to be reaped, zero means none. Start prepares the descriptors
// and spawns; waiting, polling and terminating all end in a waitpid that clears FPid, so a reaped
// pid is not signalled again. Nothing here locks FPid.
extern char** environ;

namespace varnik {

namespace {

class TSpawnFileActions {
 public:
  TSpawnFileActions() { FResult = ::posix_spawn_file_actions_init(&FActions); }
  ~TSpawnFileActions() {
    // Only a successfully initialised object may be destroyed, hence the kept result.
    if (FResult == 0) ::posix_spawn_file_actions_destroy(&FActions);
  }
  TSpawnFileActions(const TSpawnFileActions&) = delete;
  TSpawnFileActions& operator=(const TSpawnFileActions&) = delete;

  // A failed init in the constructor surfaces here as an errno, before anything is added. The
  // child carries out the actions in the order they were added.
  int Prepare(bool AInheritStandardStreams) {
    if (FResult != 0) return FResult;
    for (const int fd : {0, 1, 2}) {
      if (AInheritStandardStreams) break;
      const int result =
          ::posix_spawn_file_actions_addopen(&FActions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
      if (result != 0) return result;
    }
    return ::posix_spawn_file_actions_addclosefrom_np(&FActions, 3);
  }
  const posix_spawn_file_actions_t* Get() const { return &FActions; }

 private:
  posix_spawn_file_actions_t FActions{};
  int FResult = 0;
};

}  // namespace

TChildProcess::~TChildProcess() {
  if (Running()) Terminate();
}

// The source is left with 0, so its destructor does not terminate the child that has moved.
TChildProcess::TChildProcess(TChildProcess&& other) noexcept : FPid(std::exchange(other.FPid, 0)) {}

TChildProcess& TChildProcess::operator=(TChildProcess&& other) noexcept {
  if (this != &other) {
    // The child held so far is ended first; overwriting its pid would leave it running with nobody
    // to reap it.
    if (Running()) Terminate();
    FPid = std::exchange(other.FPid, 0);
  }
  return *this;
}

int TChildProcess::Start(const std::vector<std::string>& AArguments, const TChildStartOptions& AOptions) {
  if (Running()) Terminate();
  if (AArguments.empty() || AArguments.front().empty()) return ENOENT;
  // posix_spawn wants writable char pointers. The copies must not change after argv is filled,
  // because argv points into their buffers.
  std::vector<std::string> copies(AArguments);
  std::vector<char*> argv;
  argv.reserve(copies.size() + 1);
  for (std::string& argument : copies) argv.push_back(argument.data());
  argv.push_back(nullptr);
  TSpawnFileActions actions;
  if (const int result = actions.Prepare(AOptions.InheritStandardStreams); result != 0) return result;
  pid_t pid = 0;
  // glibc's posix_spawn reports a failed exec (missing, not executable, no valid format) as its
  // result, not as an exit status of the child.
  const int result = AOptions.SearchPath ? ::posix_spawnp(&pid, argv[0], actions.Get(), nullptr, argv.data(), environ)
                                 : ::posix_spawn(&pid, argv[0], actions.Get(), nullptr, argv.data(), environ);
  if (result != 0) return result;
  // Set only on success, so Running stays false after a failed start.
  FPid = pid;
  return 0;
}

bool TChildProcess::TryReap(int& AStatus) {
  for (;;) {
    const pid_t result = ::waitpid(FPid, &AStatus, WNOHANG);
    if (result == FPid || (result < 0 && errno != EINTR)) {
      FPid = 0;
      return true;
    }
    // With WNOHANG a result of 0 means the child is still running; only an interrupted call goes
    // round the loop again.
    if (result == 0) return false;
  }
}

int TChildProcess::Wait() {
  if (!Running()) return -1;
  int status = 0;
  while (::waitpid(FPid, &status, 0) < 0) {
    if (errno != EINTR) {
      status = -1;
      break;
    }
  }
  FPid = 0;
  return status;
}

std::optional<int> TChildProcess::WaitPolling(const std::function<bool()>& ACancelled,
                                              std::chrono::milliseconds AInterval) {
  if (!Running()) return -1;
  for (;;) {
    int status = 0;
    // Reaping comes before the cancel question, so a child that has already ended gives its status
    // even if the request was cancelled meanwhile.
    if (TryReap(status)) return status;
    if (ACancelled && ACancelled()) {
      Terminate();
      return std::nullopt;
    }
    std::this_thread::sleep_for(AInterval);
  }
}

void TChildProcess::Terminate(std::chrono::milliseconds AGrace) {
  if (!Running()) return;
  ::kill(FPid, SIGTERM);
  const auto deadline = std::chrono::steady_clock::now() + AGrace;
  int status = 0;
  // Polling lets a child that obeys SIGTERM end the wait early instead of using up the whole grace
  // time.
  while (std::chrono::steady_clock::now() < deadline) {
    if (TryReap(status)) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ::kill(FPid, SIGKILL);
  // SIGKILL cannot be ignored, so this blocking wait collects the child and leaves no zombie.
  Wait();
}

std::string ChildExitText(int AStatus) {
  if (AStatus < 0) return "not started";
  // The wait status is packed and is not itself the exit code: on Linux 768 reads as exit code 3,
  // and 15 as signal 15.
  if (WIFEXITED(AStatus)) return "exit code " + std::to_string(WEXITSTATUS(AStatus));
  if (WIFSIGNALED(AStatus)) return "signal " + std::to_string(WTERMSIG(AStatus));
  return "status " + std::to_string(AStatus);
}

}  // namespace varnik
