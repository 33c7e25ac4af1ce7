// Library files of the system library folder, as the sign and symbol registries find them.
#include "graphics/signs/LibraryFiles.h"

#include <algorithm>
#include <mutex>
#include <set>
#include <utility>

#include "core/app/VarnikConfig.h"
#include "core/text/TextCase.h"
#include "core/text/Utf8.h"
#include "core/util/FileFunctions.h"
#include "core/util/LogSink.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/text/StringList.h"
#include "core/util/VarnikError.h"

namespace varnik {

namespace {
// The limit counts characters and bounds only the list offered for choice; LibraryFileName does
// not apply it.
constexpr std::int32_t kMaxListedNameLength = 8;
}  // namespace

std::string LibraryFileName(std::string_view Descriptor, std::string_view Extension) {
  std::string fileName = IncludeTrailingPathDelimiter(SystemLibraryFolder()) + std::string(Descriptor) + std::string(Extension);
  // Tests the descriptor alone, because the joined path holds folder separators anyway; it must
  // run before the path is handed out.
  CheckPlainFileNamePart(Descriptor, fileName);
  return fileName;
}

std::vector<std::string> ListLibraryDescriptors(std::string_view Extension) {
  TStringList files;
  const std::string folder = IncludeTrailingPathDelimiter(SystemLibraryFolder());
  if (!folder.empty()) FindFilesInFolders(folder, std::string("*") + std::string(Extension), files, false);
  std::vector<std::string> names;
  for (int index = 0; index < files.Count(); ++index) {
    std::string name = ExtractFileNameNoExt(files[index]);
    const int length = CharLength(name);
    // A name of 8 characters is kept, one of 9 is dropped.
    if (length >= 1 && length <= kMaxListedNameLength) names.push_back(std::move(name));
  }
  // Stable, so names differing only in ASCII case keep the order in which they were found.
  std::ranges::stable_sort(names, [](const std::string& a, const std::string& b) { return CompareTextAscii(a, b) < 0; });
  return names;
}

void WarnDroppedLoadOnce(std::uint16_t MessageID, std::string_view Descriptor, const std::exception& Error) {
  static std::mutex lock;
  // Lives as long as the process: a later failure of the same library stays silent even if its
  // error differs.
  static std::set<std::pair<std::uint16_t, std::string>, std::less<>> warned;
  {
    const std::lock_guard guard(lock);
    // Inserting and testing are one step under the lock, so of two threads only one logs; upper
    // case makes "abc" and "ABC" one entry.
    if (!warned.emplace(MessageID, UpperCaseAscii(Descriptor)).second) return;
  }
  // Runs after the lock is released, so slow logging holds up no other thread.
  LogWarning(GetResourceTextFmt(MessageID, {std::string(Descriptor), ErrorListTextOneLine(Error)}));
}

void RaiseLibraryNotLoaded(const std::exception& Error, std::string_view Descriptor) {
  RaiseErrorWithResourceContext(Error, 2, kMsgTableNotLoaded, {std::string(Descriptor)}, EC_IOError);
}

}  // namespace varnik
