// File, folder and name functions over the path resolver.
#include "core/util/FileFunctions.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "core/text/CharClasses.h"
#include "core/util/Messages.h"
#include "core/util/TreeNodeTypes.h"
#include "core/util/VarnikError.h"
#include "core/text/DateText.h"
#include "core/text/Identifiers.h"
#include "core/text/StringBuild.h"
#include "core/text/TextCase.h"
#include "core/text/TextLists.h"
#include "core/text/Utf8.h"
#include "core/util/PathResolver.h"
#include "core/util/RegistrySettings.h"
#include "core/util/SafeFile.h"

namespace varnik {

namespace fs = std::filesystem;

namespace {

bool IsDelimiter(char ch) { return ch == '\\' || ch == '/'; }
bool HasDrive(std::string_view path) { return path.size() >= 2 && path[1] == ':' && IsAsciiLetter(path[0]); }

// Where the name starts: after the last delimiter, else after a drive "X:".
std::size_t NameStart(std::string_view fileName) {
  const std::size_t delimiter = fileName.find_last_of("\\/");
  if (delimiter != std::string_view::npos) return delimiter + 1;
  return HasDrive(fileName) ? 2 : 0;
}

std::string Resolved(std::string_view path) { return ResolveStoredPath(path); }

bool StatPath(std::string_view path, struct stat& info) {
  const std::string resolved = Resolved(path);
  return !resolved.empty() && ::stat(resolved.c_str(), &info) == 0;
}

// The root of a path ("C:", a leading delimiter or two) and its segments.
struct TPathParts {
  std::string Root;
  std::vector<std::string> Segments;
};

TPathParts SplitPath(std::string_view path) {
  TPathParts parts;
  std::size_t pos = 0;
  if (HasDrive(path)) pos = 2;
  while (pos < path.size() && IsDelimiter(path[pos])) ++pos;
  parts.Root = std::string(path.substr(0, pos));
  while (pos < path.size()) {
    std::size_t end = pos;
    while (end < path.size() && !IsDelimiter(path[end])) ++end;
    if (end > pos) parts.Segments.emplace_back(path.substr(pos, end - pos));
    pos = end + 1;
  }
  return parts;
}

std::string JoinSegments(const std::vector<std::string>& segments, char delimiter) {
  std::string text;
  for (const std::string& segment : segments) {
    text += segment;
    text += delimiter;
  }
  return text;
}

void RandomBytes(std::uint8_t* bytes, std::size_t count) {
  while (count > 0) {
    const ssize_t got = ::getrandom(bytes, count, 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      throw std::system_error(errno, std::generic_category(), "Cannot read random bytes");
    }
    bytes += got;
    count -= static_cast<std::size_t>(got);
  }
}

std::string UpperHex(const std::uint8_t* bytes, std::size_t count) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (std::size_t i = 0; i < count; ++i) {
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 0x0F];
  }
  return text;
}

// A random GUID as 32 upper-case hexadecimal digits.
std::string NewGuidHex() {
  std::string hex;
  for (char c : NewGUIDString())
    if (std::isxdigit(static_cast<unsigned char>(c))) hex += c;
  return hex;
}

[[noreturn]] void RaiseSystemError(int error, std::string_view what, const std::string& fileName) {
  throw std::system_error(error, std::generic_category(), std::string(what) + " \"" + fileName + "\"");
}

int WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return errno;
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return 0;
}

// Copies the open source into dest through a new file beside it, renamed over dest at the
// end. The new file is created with mode 0666 less the umask: the normal attributes.
void CopyIntoPlace(int sourceFd, const std::string& dest) {
  struct stat sourceInfo {};
  if (::fstat(sourceFd, &sourceInfo) != 0) RaiseSystemError(errno, "Cannot read file", dest);
  std::string tempName;
  int tempFd = -1;
  for (int attempt = 0; attempt < 100 && tempFd < 0; ++attempt) {
    std::uint8_t suffix[6];
    RandomBytes(suffix, sizeof suffix);
    tempName = dest + "." + UpperHex(suffix, sizeof suffix) + ".tmp";
    tempFd = ::open(tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (tempFd < 0 && errno != EEXIST) break;
  }
  if (tempFd < 0) RaiseSystemError(errno, "Cannot create file", dest);
  TFileDescriptor temp(tempFd);
  std::vector<char> buffer(256 * 1024);
  int error = 0;
  for (;;) {
    const ssize_t count = ::read(sourceFd, buffer.data(), buffer.size());
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) error = errno;
    if (count <= 0) break;
    error = WriteAll(temp.Get(), buffer.data(), static_cast<std::size_t>(count));
    if (error != 0) break;
  }
  // The platform's copy keeps the last-write time; UpdateFileCopy relies on it.
  const timespec times[2] = {sourceInfo.st_atim, sourceInfo.st_mtim};
  if (error == 0 && ::futimens(temp.Get(), times) != 0) error = errno;
  if (error == 0 && ::fsync(temp.Get()) != 0) error = errno;
  if (temp.Close() != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(tempName.c_str(), dest.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(tempName.c_str());
    RaiseSystemError(error, "Cannot write file", dest);
  }
}

double LocalDateTimeOf(const timespec& time) {
  return LocalDateTimeOfInstant(time.tv_sec, static_cast<int>(time.tv_nsec / 1'000'000));
}

bool TimeIsAfter(const timespec& a, const timespec& b) {
  return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec > b.tv_nsec;
}

void CollectMatchingFiles(const fs::path& folder, const std::string& prefix, std::string_view mask, bool recursive,
                          TStringList& found) {
  std::error_code error;
  fs::directory_iterator entries(folder, error);
  if (error) return;
  const char delimiter = PathDelimiterOf(prefix);
  // "*.*" finds every file, also those without an extension.
  const bool everyFile = mask == "*.*" || mask == "*";
  for (const fs::directory_entry& entry : entries) {
    const std::string name = entry.path().filename().string();
    if (entry.is_directory(error)) {
      // Linked folders are not entered: a link to a parent would never end.
      if (recursive && !entry.is_symlink(error))
        CollectMatchingFiles(entry.path(), prefix + name + delimiter, mask, recursive, found);
    } else if (entry.is_regular_file(error) && (everyFile || MatchesMask(name, mask, false))) {
      found.Add(prefix + name);
    }
  }
}

void CollectSubFolders(const fs::path& folder, const std::string& prefix, bool recursive, bool includeHidden,
                       TStringList& list) {
  std::error_code error;
  fs::directory_iterator entries(folder, error);
  if (error) return;
  std::vector<fs::directory_entry> folders;
  for (const fs::directory_entry& entry : entries) {
    const std::string name = entry.path().filename().string();
    if (entry.is_directory(error) && (includeHidden || !name.starts_with('.'))) folders.push_back(entry);
  }
  // The order a Windows folder search gives: by name, ignoring case.
  std::sort(folders.begin(), folders.end(), [](const fs::directory_entry& a, const fs::directory_entry& b) {
    return CompareTextLocale(a.path().filename().string(), b.path().filename().string()) < 0;
  });
  const char delimiter = PathDelimiterOf(prefix);
  for (const fs::directory_entry& entry : folders) {
    const std::string path = prefix + entry.path().filename().string();
    list.Add(path);
    if (recursive && !entry.is_symlink(error))
      CollectSubFolders(entry.path(), path + delimiter, recursive, includeHidden, list);
  }
}

struct TFilesToDelete {
  std::mutex Lock;
  std::vector<std::string> Names;
};

TFilesToDelete& FilesToDeleteAtExit() {
  static TFilesToDelete files;
  return files;
}

std::string StartFolder(const std::string& fileName, const std::string& varnikRegKey) {
  if (fileName.empty() && !varnikRegKey.empty()) return ExtractFilePath(RememberedFolder(varnikRegKey));
  return ExtractFilePath(fileName);
}

}  // namespace

// ---- Name parts ----

char PathDelimiterOf(std::string_view path) {
  return path.find('/') != std::string_view::npos && path.find('\\') == std::string_view::npos ? '/' : '\\';
}

std::string IncludeTrailingPathDelimiter(std::string_view path) {
  if (path.empty() || IsDelimiter(path.back())) return std::string(path);
  return std::string(path) + PathDelimiterOf(path);
}

std::string ExcludeTrailingPathDelimiter(std::string_view path) {
  if (!path.empty() && IsDelimiter(path.back())) path.remove_suffix(1);
  return std::string(path);
}

std::string ExtractFilePath(std::string_view FileName) {
  return std::string(FileName.substr(0, NameStart(FileName)));
}

std::string ExtractFileName(std::string_view FileName) { return std::string(FileName.substr(NameStart(FileName))); }

std::string ExtractFileExt(std::string_view FileName) {
  const std::string_view name = FileName.substr(NameStart(FileName));
  const std::size_t dot = name.rfind('.');
  return dot == std::string_view::npos ? std::string() : std::string(name.substr(dot));
}

std::string ExtractFileNameNoExt(std::string_view FileName) {
  const std::string name = ExtractFileName(FileName);
  return name.substr(0, name.size() - ExtractFileExt(name).size());
}

std::string RemoveFileExt(std::string_view FileName) {
  return std::string(FileName.substr(0, FileName.size() - ExtractFileExt(FileName).size()));
}

std::string ExtractFileExtNoDot(std::string_view FileName) {
  const std::string ext = ExtractFileExt(FileName);
  return ext.empty() ? ext : ext.substr(1);
}

std::string ChangeFileExtension(std::string_view FileName, std::string_view Ext) {
  return RemoveFileExt(FileName) + std::string(Ext);
}

std::string ExtractLastFolderName(std::string_view Path) {
  return ExtractFileName(ExcludeTrailingPathDelimiter(Path));
}

std::string ShortenFilePath(std::string_view FileName, int MaxLen) {
  if (CharLength(FileName) < MaxLen) return std::string(FileName);
  TStringList segments;
  SplitAtChar(ExtractFilePath(FileName), U'\\', segments, true, false);
  if (segments.Count() <= 2) return std::string(FileName);
  return segments[0] + "\\...\\" + segments[segments.Count() - 1] + "\\" + ExtractFileName(FileName);
}

std::string ReplaceInvalidFileNameChars(std::string_view S) { return ReplaceChars(S, U"?<>|\"'*.,/\\:;", U'_'); }

std::string MakeRelativeFileName(std::string_view BaseFileName, std::string_view FileName) {
  const TPathParts base = SplitPath(ExtractFilePath(BaseFileName));
  const TPathParts target = SplitPath(ExtractFilePath(FileName));
  // Different drives or roots have no relative path between them.
  if (!SameTextLocale(base.Root, target.Root)) return std::string(FileName);
  if (base.Root.empty() && !base.Segments.empty() && !target.Segments.empty() &&
      !SameTextLocale(base.Segments[0], target.Segments[0]))
    return std::string(FileName);
  std::size_t common = 0;
  while (common < base.Segments.size() && common < target.Segments.size() &&
         SameTextLocale(base.Segments[common], target.Segments[common]))
    ++common;
  const char delimiter = PathDelimiterOf(FileName);
  std::string relative;
  for (std::size_t i = common; i < base.Segments.size(); ++i) relative += std::string("..") + delimiter;
  const std::vector<std::string> rest(target.Segments.begin() + static_cast<std::ptrdiff_t>(common),
                                      target.Segments.end());
  return relative + JoinSegments(rest, delimiter) + ExtractFileName(FileName);
}

std::string ExpandRelativeFileName(std::string_view BaseFileName, std::string_view FileName) {
  std::string folder = ExtractFilePath(FileName);
  const bool relative = !HasDrive(folder) && (folder.empty() || !IsDelimiter(folder.front()));
  if (relative) folder = ExtractFilePath(BaseFileName) + folder;
  const TPathParts parts = SplitPath(folder);
  std::vector<std::string> segments;
  for (const std::string& segment : parts.Segments) {
    if (segment == ".") continue;
    if (segment == ".." && !segments.empty() && segments.back() != "..") {
      segments.pop_back();
    } else if (segment == ".." && !parts.Root.empty()) {
      // Above the root there is nothing: the root stays.
    } else {
      segments.push_back(segment);
    }
  }
  const char delimiter = PathDelimiterOf(folder);
  std::string root = parts.Root;
  if (HasDrive(root) && root.size() == 2 && !segments.empty()) root += delimiter;
  return root + JoinSegments(segments, delimiter) + ExtractFileName(FileName);
}

bool IsUNCPath(std::string& Path) { return Path.starts_with("\\\\"); }

// ---- Folders and files ----

bool FolderExists(std::string_view Path) {
  struct stat info {};
  return StatPath(Path, info) && S_ISDIR(info.st_mode);
}

bool FileExists(std::string_view FileName) {
  struct stat info {};
  return StatPath(FileName, info) && !S_ISDIR(info.st_mode);
}

void ForceFileFolder(std::string_view FileName) {
  const std::string folder = ExcludeTrailingPathDelimiter(ExtractFilePath(FileName));
  if (folder.empty()) return;
  const std::string resolved = Resolved(folder);
  std::error_code error;
  if (!resolved.empty()) fs::create_directories(resolved, error);
  if (resolved.empty() || !fs::is_directory(resolved, error)) throw EVarnikError::CreateResFmt(2759, {folder});
}

void DeleteFolderRecursive(std::string_view Path) {
  const std::string resolved = Resolved(Path);
  std::error_code error;
  // A drive letter alone maps to "/": never the whole file system.
  if (resolved.empty() || fs::equivalent(resolved, "/", error)) return;
  fs::remove_all(resolved, error);
}

void FindFilesInFolders(std::string_view Folders, std::string_view Masks, TStringList& List, bool Recursive) {
  if (Folders.empty()) return;
  List.Clear();
  TStringList folders;
  TStringList masks;
  SplitAtChar(Folders, U';', folders, true, true);
  SplitAtChar(Masks, U';', masks, true, true);
  TStringList found;
  found.SetCaseSensitive(false);
  found.SetDuplicates(dupIgnore);
  found.SetSorted(true);
  try {
    for (const std::string& folder : folders) {
      if (!FolderExists(folder)) continue;
      const std::string prefix = IncludeTrailingPathDelimiter(folder);
      const std::string resolved = Resolved(folder);
      for (const std::string& mask : masks) CollectMatchingFiles(resolved, prefix, mask, Recursive, found);
    }
  } catch (...) {
    List.Assign(found);
    throw;
  }
  List.Assign(found);
}

void ListSubFolders(std::string_view Path, TStringList& List, bool Recursive, bool IncludeHidden) {
  const std::string resolved = Resolved(Path);
  if (resolved.empty()) return;
  CollectSubFolders(resolved, IncludeTrailingPathDelimiter(Path), Recursive, IncludeHidden, List);
}

std::int64_t GetFileSizeByName(std::string_view FileName) {
  struct stat info {};
  if (!StatPath(FileName, info)) return -1;
  return S_ISDIR(info.st_mode) ? 0 : static_cast<std::int64_t>(info.st_size);
}

double GetFileDateTime(std::string_view FileName) {
  struct stat info {};
  return StatPath(FileName, info) ? LocalDateTimeOf(info.st_mtim) : 0;
}

int SetFileDateTime(std::string_view FileName, double DateTime) {
  TDateTimeParts parts;
  if (!TryDecodeDateTime(DateTime, parts)) return EINVAL;
  const std::time_t seconds = InstantOfLocalTime(parts);
  if (seconds == static_cast<std::time_t>(-1)) return EINVAL;
  const timespec times[2] = {{0, UTIME_OMIT}, {seconds, static_cast<long>(parts.Millisecond) * 1'000'000}};
  const std::string resolved = Resolved(FileName);
  if (resolved.empty()) return ENOENT;
  return ::utimensat(AT_FDCWD, resolved.c_str(), times, 0) == 0 ? 0 : errno;
}

void CopyFileOverwrite(std::string_view Source, std::string_view Dest) {
  const std::string source = Resolved(Source);
  TFileDescriptor input(source.empty() ? -1 : ::open(source.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat info {};
  if (input.Get() < 0 || ::fstat(input.Get(), &info) != 0 || S_ISDIR(info.st_mode))
    throw EVarnikError::CreateResFmt(1044, {std::string(Source)});
  try {
    const std::string dest = Resolved(Dest);
    if (dest.empty()) RaiseSystemError(ENOENT, "Cannot create file", std::string(Dest));
    CopyIntoPlace(input.Get(), dest);
  } catch (const std::exception& e) {
    RaiseErrorWithResourceContext(e, 2, 1709, {std::string(Dest)});
  }
}

bool UpdateFileCopy(std::string_view Source, std::string_view Dest, int Mode) {
  struct stat source {};
  if (!StatPath(Source, source) || S_ISDIR(source.st_mode)) return false;
  struct stat dest {};
  bool copy = !StatPath(Dest, dest);
  if (!copy) {
    switch (Mode) {
      case 0: copy = !TimeIsAfter(dest.st_mtim, source.st_mtim); break;
      case 1: copy = TimeIsAfter(source.st_mtim, dest.st_mtim); break;
      case 2: copy = true; break;
      default: copy = false; break;
    }
  }
  if (!copy) return false;
  ForceFileFolder(Dest);
  CopyFileOverwrite(Source, Dest);
  return true;
}

bool AppendLineToFile(std::string_view FileName, std::string_view Line) {
  const std::string resolved = Resolved(FileName);
  if (resolved.empty()) return false;
  TFileDescriptor file(::open(resolved.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666));
  if (file.Get() < 0) return false;
  const std::string text = std::string(Line) + "\r\n";
  const bool written = WriteAll(file.Get(), text.data(), text.size()) == 0;
  return file.Close() == 0 && written;
}

bool CreateEmptyFile(std::string_view FileName) {
  const std::string resolved = Resolved(FileName);
  if (resolved.empty()) return false;
  TFileDescriptor file(::open(resolved.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
  return file.Get() >= 0 && file.Close() == 0;
}

void EnsureFileCreatable(std::string_view FileName) {
  const std::string resolved = Resolved(FileName);
  bool creatable = false;
  if (!resolved.empty()) {
    struct stat info {};
    if (::lstat(resolved.c_str(), &info) == 0) {
      // An existing file is only checked for writing: deleting it would lose it before the
      // caller has written its replacement.
      TFileDescriptor file(::open(resolved.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
      creatable = file.Get() >= 0;
    } else {
      TFileDescriptor file(::open(resolved.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
      creatable = file.Get() >= 0;
      if (creatable) ::unlink(resolved.c_str());
    }
  }
  if (!creatable) throw EVarnikError::CreateResFmt(1709, {std::string(FileName)});
}

bool IsPlainFileName(std::string_view name, bool refuseControlChars) {
  if (name.empty() || name.find_first_of(":/\\") != std::string_view::npos ||
      name.find("..") != std::string_view::npos)
    return false;
  if (!refuseControlChars) return true;
  return std::none_of(name.begin(), name.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 32 || byte == 127;
  });
}

void CheckPlainFileNamePart(std::string_view part, std::string_view FileName) {
  // 3692 "The file %s does not exist.", 1686 "Unable to open file %s."
  if (IsPlainFileName(part)) return;
  const std::string name(FileName);
  try {
    throw EVarnikError::CreateResFmt(3692, {name});
  } catch (const EVarnikError& error) {
    RaiseErrorWithResourceContext(error, 2, 1686, {name}, EC_IOError);
  }
}

bool TryDeleteFile(std::string_view FileName) {
  const std::string resolved = Resolved(FileName);
  return !resolved.empty() && ::unlink(resolved.c_str()) == 0;
}

std::string RenameFileExt(std::string_view FileName, std::string_view NewExt) {
  std::string newName = ChangeFileExtension(FileName, NewExt);
  const std::string from = Resolved(FileName);
  const std::string to = Resolved(newName);
  if (!from.empty() && !to.empty()) {
    // Like the platform's move, never over an existing file.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0 && errno == EINVAL) {
      struct stat info {};
      if (::lstat(to.c_str(), &info) != 0) ::rename(from.c_str(), to.c_str());
    }
  }
  return newName;
}

std::string GetTempFolder() {
  const char* variable = std::getenv("TMPDIR");
  for (const char* candidate : {variable, "/tmp"}) {
    if (candidate == nullptr || *candidate == '\0') continue;
    std::error_code error;
    const fs::path real = fs::canonical(candidate, error);
    if (!error && fs::is_directory(real, error)) return IncludeTrailingPathDelimiter(real.string());
  }
  return {};
}

std::string CreateTempFileName() {
  const std::string folder = GetTempFolder();
  if (!folder.empty()) {
    std::string name = folder + "VARXXXXXX.tmp";
    const int fd = ::mkostemps(name.data(), 4, O_CLOEXEC);
    if (fd >= 0) {
      ::close(fd);
      return name;
    }
  }
  throw EVarnikError::CreateRes(5642);
}

std::string MakeUniqueFileName(std::string_view Folder, std::string_view Ext) {
  std::string name = IncludeTrailingPathDelimiter(Folder) + "VARNIK_" + NewGuidHex();
  if (!Ext.empty()) {
    if (!Ext.starts_with('.')) name += '.';
    name += Ext;
  }
  return name;
}

std::vector<std::uint8_t> FileToByteVariant(std::string_view FileName) {
  try {
    const std::string bytes = ReadWholeFile(Resolved(FileName));
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
  } catch (const std::system_error&) {
    return {};
  }
}

bool ByteVariantToFile(std::string_view FileName, std::span<const std::uint8_t> Data) {
  const std::string resolved = Resolved(FileName);
  if (resolved.empty()) return false;
  try {
    WriteFileAtomically(resolved, std::string_view(reinterpret_cast<const char*>(Data.data()), Data.size()));
    return true;
  } catch (const std::system_error&) {
    return false;
  }
}

// ---- Files deleted at exit ----

void AddFileToDeleteAtExit(std::string FileName) {
  TFilesToDelete& files = FilesToDeleteAtExit();
  std::lock_guard lock(files.Lock);
  files.Names.push_back(std::move(FileName));
}

void DeleteFilesAtExit() {
  std::vector<std::string> names;
  {
    TFilesToDelete& files = FilesToDeleteAtExit();
    std::lock_guard lock(files.Lock);
    names.swap(files.Names);
  }
  for (const std::string& name : names) TryDeleteFile(name);
}

// ---- Check functions ----

void CheckFolderExists(std::string_view Text, int& State, std::string& Hint) {
  if (Text.empty()) {
    State = -1;
  } else if (FolderExists(Text)) {
    State = PR_OKHacken;
  } else {
    State = PR_Warning;
    Hint = GetResourceTextFmt(8212, {std::string(Text)});
  }
}

void CheckFileExists(std::string_view Text, int& State, std::string& Hint) {
  if (Text.empty()) {
    State = -1;
  } else if (FileExists(Text)) {
    State = PR_OKHacken;
  } else {
    State = PR_Warning;
    Hint = GetResourceTextFmt(3692, {std::string(Text)});
  }
}

void CheckFileNotExists(std::string_view Text, int& State, std::string& Hint) {
  if (Text.empty()) {
    State = -1;
  } else if (FileExists(Text)) {
    State = PR_Warning;
    Hint = GetResourceTextFmt(10105, {std::string(Text)});
  } else {
    State = PR_OKHacken;
  }
}

void CheckNotEmpty(std::string_view Text, int& State, std::string& Hint) {
  if (Text.empty()) {
    State = PR_Warning;
    Hint = GetResourceText(10382);
  } else {
    State = PR_OKHacken;
  }
}

// ---- File dialogs ----

std::string RememberedFolder(std::string_view VarnikRegKey) {
  if (VarnikRegKey.empty()) return {};
  return RegReadString("Folders", "Recent", VarnikRegKey, "");
}

void RememberFolder(std::string_view VarnikRegKey, std::string_view Folder) {
  if (VarnikRegKey.empty()) return;
  RegWriteString("Folders", "Recent", VarnikRegKey, Folder);
}

bool SelectSaveFileName(std::string_view /*Filter*/, std::string& /*FileName*/, std::string_view /*VarnikRegKey*/,
                        bool /*AllowOtherExt*/) {
  return false;
}

bool SelectSaveFileNameFilters(const TStringList& /*Filters*/, std::string& /*FileName*/,
                               std::string_view /*VarnikRegKey*/, bool /*ExtensionDifferent*/) {
  return false;
}

bool SelectOpenFileName(std::string_view /*FiltersText*/, std::string& /*FileName*/,
                        std::string_view /*VarnikRegKey*/) {
  return false;
}

bool SelectFolder(std::string_view /*Caption*/, std::string& /*Folder*/, std::string_view /*VarnikRegKey*/,
                  std::uint32_t /*Options*/) {
  return false;
}

std::string TEIO_SaveName::DefaultExtension() const {
  if (FilterIndex < 1 || FilterIndex > Filters.Count()) return {};
  const std::string& filter = Filters[FilterIndex - 1];
  const std::size_t bar = filter.find('|');
  if (bar == std::string::npos) return {};
  const std::string_view pattern = std::string_view(filter).substr(bar + 1);
  if (!pattern.starts_with("*.")) return {};
  return CharSubstr(pattern.substr(2), 0, 6);
}

std::string TEIO_SaveName::InitialFolder() const { return StartFolder(FileName, VarnikRegKey); }

std::string TEIO_OpenName::InitialFolder() const { return StartFolder(FileName, VarnikRegKey); }

}  // namespace varnik
