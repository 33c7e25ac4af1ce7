// Whole-file reads, writes that replace a file in one step (a temporary file beside the target,
// synced and renamed over it, so a reader sees the old or the new file, never a part), and
// private folders.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

namespace varnik {

// Owns an open file descriptor (or -1) and closes it once.
class TFileDescriptor {
 public:
  explicit TFileDescriptor(int fd) : FFd(fd) {}
  ~TFileDescriptor() { Close(); }
  TFileDescriptor(const TFileDescriptor&) = delete;
  TFileDescriptor& operator=(const TFileDescriptor&) = delete;
  int Get() const { return FFd; }
  // The result of close(2): a write error can first show there.
  int Close();

 private:
  int FFd;
};

// The file's bytes. Raises std::system_error (errno) naming the file: "Cannot open file" or
// "Cannot read file".
std::string ReadWholeFile(const std::string& fileName);

// Replaces the file's content with bytes. The file gets mode when given; otherwise an existing
// file keeps its permissions and a new one gets 0644 less the umask. Raises std::system_error
// (errno) naming the file: "Cannot create file" when no temporary file can be made beside it,
// "Cannot write file" for any later step; the old file then stays as it was and the temporary
// file is removed.
void WriteFileAtomically(const std::string& fileName, std::string_view bytes,
                         std::optional<mode_t> mode = std::nullopt);

// Creates the missing folders of the path with mode 0700 (less the umask); existing ones stay
// as they are. 0 or the errno of the first failure.
int CreatePrivateFolders(const std::string& folder);

}  // namespace varnik
