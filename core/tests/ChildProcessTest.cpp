// Child processes: argv without a shell, standard streams on /dev/null, only descriptors 0-2
// inherited, start failures as errno, waiting with a cancel check, and termination.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>

#include "core/tests/support/TestSupport.h"
#include "core/util/ChildProcess.h"

namespace varnik {
namespace {

class ChildProcessTest : public TTempFolderTest {
 protected:
  ChildProcessTest() : TTempFolderTest("ChildProcessTest") {}

  std::string Script(std::string_view name, std::string_view body) const {
    WriteBytes(name, "#!/bin/sh\n" + std::string(body));
    ::chmod(PathOf(name).c_str(), 0700);
    return PathOf(name);
  }
};

TEST_F(ChildProcessTest, TheChildGetsItsArgumentsAsTheyAreAndOnlyTheThreeStandardDescriptors) {
  // A descriptor of ours without close-on-exec: the child must still not see it.
  const int leaked = ::open(PathOf("").c_str(), O_RDONLY);
  ASSERT_GE(leaked, 3);
  const std::string out = PathOf("out.txt");
  const std::string program = Script("with blank.sh",
                                     "printf '%s|' \"$@\" > \"$1.args\"\n"
                                     "ls /proc/$$/fd | sort -n | tr '\\n' ' ' > \"$1.fds\"\n"
                                     "readlink /proc/$$/fd/0 /proc/$$/fd/1 | tr '\\n' ' ' > \"$1.std\"\n"
                                     "echo noise\n");
  TChildProcess child;
  ASSERT_EQ(child.Start({program, out, "a \"b\" $HOME;x"}), 0);
  const int status = child.Wait();
  ::close(leaked);
  EXPECT_EQ(ChildExitText(status), "exit code 0");
  EXPECT_EQ(FileText(out + ".args"), out + "|a \"b\" $HOME;x|");
  // The shell's own descriptor for the script can show up as well; nothing of ours does.
  const std::string fds = FileText(out + ".fds");
  EXPECT_TRUE(fds.starts_with("0 1 2 ")) << fds;
  EXPECT_EQ(fds.find(" " + std::to_string(leaked) + " "), std::string::npos) << fds;
  EXPECT_EQ(FileText(out + ".std"), "/dev/null /dev/null ");
}

TEST_F(ChildProcessTest, AStartThatCannotExecuteAnswersTheSystemsReason) {
  WriteBytes("plain.txt", "no program\n");
  WriteBytes("garbage", std::string("\x7f" "ELF garbage", 12));
  ::chmod(PathOf("garbage").c_str(), 0700);
  struct TCase {
    std::string Program;
    int Error;
  };
  for (const TCase& c : {TCase{PathOf("missing"), ENOENT}, TCase{PathOf("plain.txt"), EACCES},
                         TCase{PathOf("garbage"), ENOEXEC}, TCase{"", ENOENT}}) {
    SCOPED_TRACE(c.Program);
    TChildProcess child;
    EXPECT_EQ(child.Start({c.Program}), c.Error);
    EXPECT_FALSE(child.Running());
  }
}

TEST_F(ChildProcessTest, ProgramsAreLookedUpInThePathOnlyWhenAsked) {
  TChildProcess child;
  EXPECT_EQ(child.Start({"true"}), ENOENT);
  ASSERT_EQ(child.Start({"true"}, {.SearchPath = true}), 0);
  EXPECT_EQ(ChildExitText(child.Wait()), "exit code 0");
}

TEST_F(ChildProcessTest, APollingWaitEndsWithTheChildOrTerminatesItOnCancel) {
  {
    TChildProcess child;
    ASSERT_EQ(child.Start({Script("three.sh", "exit 3\n")}), 0);
    const std::optional<int> status = child.WaitPolling([] { return false; }, std::chrono::milliseconds(10));
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(ChildExitText(*status), "exit code 3");
  }
  // A child that ignores SIGTERM is killed after the grace time; either way it is reaped.
  const std::string stubborn = Script("stubborn.sh", "trap '' TERM\nwhile :; do sleep 1; done\n");
  for (const bool ignoreTerm : {false, true}) {
    SCOPED_TRACE(ignoreTerm);
    TChildProcess child;
    ASSERT_EQ(child.Start({ignoreTerm ? stubborn : Script("sleeper.sh", "exec sleep 30\n")}), 0);
    const pid_t pid = child.Pid();
    int checks = 0;
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(child.WaitPolling([&] { return ++checks == 3; }, std::chrono::milliseconds(10)).has_value());
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
    EXPECT_FALSE(child.Running());
    EXPECT_EQ(::kill(pid, 0), -1);
  }
}

TEST_F(ChildProcessTest, AChildLeftRunningIsTerminatedWithItsOwner) {
  pid_t pid = 0;
  {
    TChildProcess child;
    ASSERT_EQ(child.Start({Script("sleeper.sh", "exec sleep 30\n")}), 0);
    pid = child.Pid();
  }
  EXPECT_EQ(::kill(pid, 0), -1);
  EXPECT_EQ(errno, ESRCH);
}

}  // namespace
}  // namespace varnik
