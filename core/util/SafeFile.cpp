// Whole-file reads and atomic whole-file writes.
#include "core/util/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace varnik {

namespace {

[[noreturn]] void RaiseFileError(int error, const char* what, const std::string& fileName) {
  throw std::system_error(error, std::generic_category(), std::string(what) + " \"" + fileName + "\"");
}

// 0 or the errno of the failure.
int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t count = ::write(fd, bytes.data(), bytes.size());
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return errno;
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
  return 0;
}

// Read from /proc: umask(2) can only read the mask by changing it, which races with other
// threads creating files meanwhile.
mode_t CurrentUmask() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (!line.starts_with("Umask:")) continue;
    const auto digits = line.find_first_not_of(" \t", 6);
    unsigned mask = 0;
    if (digits != std::string::npos &&
        std::from_chars(line.data() + digits, line.data() + line.size(), mask, 8).ec == std::errc{})
      return static_cast<mode_t>(mask & 0777);
  }
  const mode_t mask = ::umask(022);
  ::umask(mask);
  return mask;
}

mode_t PermissionsFor(const std::string& fileName, std::optional<mode_t> mode) {
  if (mode) return *mode;
  struct stat existing {};
  if (::stat(fileName.c_str(), &existing) == 0) return existing.st_mode & 07777;
  return 0644 & ~CurrentUmask();
}

}  // namespace

int TFileDescriptor::Close() {
  const int result = FFd >= 0 ? ::close(FFd) : 0;
  FFd = -1;
  return result;
}

std::string ReadWholeFile(const std::string& fileName) {
  TFileDescriptor file(::open(fileName.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.Get() < 0) RaiseFileError(errno, "Cannot open file", fileName);
  std::string bytes;
  // The size is a hint only: files in /proc report 0, and a file may change while it is read.
  struct stat info {};
  if (::fstat(file.Get(), &info) == 0 && info.st_size > 0) bytes.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t count = ::read(file.Get(), buffer, sizeof buffer);
    if (count == 0) return bytes;
    if (count < 0) {
      if (errno == EINTR) continue;
      RaiseFileError(errno, "Cannot read file", fileName);
    }
    bytes.append(buffer, static_cast<std::size_t>(count));
  }
}

void WriteFileAtomically(const std::string& fileName, std::string_view bytes, std::optional<mode_t> mode) {
  const mode_t permissions = PermissionsFor(fileName, mode);
  // mkostemp picks a name no other writer holds, in the target's folder so that the rename
  // stays on one file system.
  std::string tempName = fileName + ".XXXXXX";
  TFileDescriptor file(::mkostemp(tempName.data(), O_CLOEXEC));
  if (file.Get() < 0) RaiseFileError(errno, "Cannot create file", fileName);
  int error = 0;
  if (::fchmod(file.Get(), permissions) != 0) error = errno;
  if (error == 0) error = WriteAll(file.Get(), bytes);
  if (error == 0 && ::fsync(file.Get()) != 0) error = errno;
  if (file.Close() != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(tempName.c_str(), fileName.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(tempName.c_str());
    RaiseFileError(error, "Cannot write file", fileName);
  }
}

int CreatePrivateFolders(const std::string& folder) {
  std::filesystem::path partial;
  for (const auto& part : std::filesystem::path(folder)) {
    partial /= part;
    if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) return errno;
  }
  return 0;
}

}  // namespace varnik
