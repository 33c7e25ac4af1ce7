// Zip archives through libzip: streams packed and unpacked in place, guarded extraction into a
// folder, and files and folders packed into an archive file.
#include "core/util/ZipArchive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <string>
#include <system_error>
#include <vector>

#include "core/util/VarnikError.h"
#include "core/util/ClassStream.h"
#include "core/text/TextCase.h"
#include "core/text/Utf8.h"
#include "core/util/FileFunctions.h"
#include "core/util/PathResolver.h"
#include "core/util/SafeFile.h"

namespace varnik {

struct TZipArchiveReader::TImpl {
  zip_t* Archive = nullptr;
  ~TImpl() {
    if (Archive != nullptr) zip_discard(Archive);
  }
};

namespace {

constexpr std::size_t kBlockSize = 1 << 20;
// The end-of-central-directory record alone: libzip writes no file for an archive without
// entries, but an empty packing still has to leave a valid archive.
constexpr std::string_view kEmptyArchive("PK\x05\x06\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 22);

struct TZipFileCloser {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};

class TZipErrorText {
 public:
  TZipErrorText() { zip_error_init(&FError); }
  ~TZipErrorText() { zip_error_fini(&FError); }
  TZipErrorText(const TZipErrorText&) = delete;
  TZipErrorText& operator=(const TZipErrorText&) = delete;
  zip_error_t* Get() { return &FError; }
  std::string Text() { return zip_error_strerror(&FError); }

 private:
  zip_error_t FError;
};

[[noreturn]] void RaiseArchiveError(std::string what, std::string_view detail) {
  what += ": ";
  what += detail;
  throw EVarnikError::CreateStr(std::move(what), EC_IOError);
}

[[noreturn]] void RefuseEntry(std::string_view entryName, std::string_view reason) {
  std::string text = "The zip entry \"";
  text += entryName;
  text += "\" is refused: ";
  text += reason;
  throw EVarnikError::CreateStr(std::move(text), EC_IOError);
}

// A failing file operation as the file functions report it: the system error with the line
// of message 1709 "The file %s could not be created.".
[[noreturn]] void RaiseWriteError(int error, const std::string& fileName) {
  const std::system_error cause(error, std::generic_category(), "Cannot write \"" + fileName + "\"");
  RaiseErrorWithResourceContext(cause, 2, 1709, {fileName}, EC_IOError);
}

std::string ByteCount(std::uint64_t bytes) { return std::to_string(bytes) + " bytes"; }

bool CancelRequested(std::uint32_t flags, const TZipOptions& options) {
  return (flags & kZipAllowCancel) != 0 && options.CancelFlag != nullptr && options.CancelFlag->load();
}

bool IsPathSeparator(char ch) { return ch == '/' || ch == '\\'; }

bool StartsWithDriveLetter(std::string_view path) {
  return path.size() >= 2 && path[1] == ':' &&
         ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

std::vector<std::string> SplitAtSeparators(std::string_view path) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= path.size(); ++i) {
    if (i < path.size() && !IsPathSeparator(path[i])) continue;
    if (i > start) parts.emplace_back(path.substr(start, i - start));
    start = i + 1;
  }
  return parts;
}

// ---- Reading entries ----

struct TEntryInfo {
  zip_uint64_t Index = 0;
  std::string Name;
  std::vector<std::string> Parts;  // folders and name below the target folder
  bool IsDirectory = false;
  bool IsSymlink = false;
  bool SizeKnown = false;
  std::uint64_t DeclaredSize = 0;
  bool TimeKnown = false;
  std::time_t ModificationTime = 0;
};

TEntryInfo StatEntry(zip_t* archive, zip_uint64_t index) {
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat_index(archive, index, 0, &stat) != 0)
    RaiseArchiveError("Cannot read zip entry " + std::to_string(index), zip_strerror(archive));
  TEntryInfo entry;
  entry.Index = index;
  if ((stat.valid & ZIP_STAT_NAME) != 0 && stat.name != nullptr) entry.Name = stat.name;
  entry.IsDirectory = !entry.Name.empty() && IsPathSeparator(entry.Name.back());
  entry.SizeKnown = (stat.valid & ZIP_STAT_SIZE) != 0;
  entry.DeclaredSize = entry.SizeKnown ? stat.size : 0;
  entry.TimeKnown = (stat.valid & ZIP_STAT_MTIME) != 0;
  entry.ModificationTime = entry.TimeKnown ? stat.mtime : 0;
  zip_uint8_t system = 0;
  zip_uint32_t attributes = 0;
  if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) == 0)
    entry.IsSymlink = system == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
  return entry;
}

// Streams the entry's bytes to sink in blocks of 1 MiB. The counts are of the bytes that
// really come out of the decompressor: a header may state any size.
template <typename TSink>
void ReadEntry(zip_t* archive, const TEntryInfo& entry, const TZipOptions& options, std::uint64_t& total,
               TSink&& sink) {
  const std::unique_ptr<zip_file_t, TZipFileCloser> file(zip_fopen_index(archive, entry.Index, 0));
  if (!file) RaiseArchiveError("Cannot read the zip entry \"" + entry.Name + "\"", zip_strerror(archive));
  std::vector<char> block(kBlockSize);
  std::uint64_t count = 0;
  for (;;) {
    const zip_int64_t got = zip_fread(file.get(), block.data(), block.size());
    if (got < 0) RaiseArchiveError("Cannot read the zip entry \"" + entry.Name + "\"", zip_file_strerror(file.get()));
    if (got == 0) return;
    count += static_cast<std::uint64_t>(got);
    total += static_cast<std::uint64_t>(got);
    if (entry.SizeKnown && count > entry.DeclaredSize)
      RefuseEntry(entry.Name, "its data are larger than its header states");
    if (count > options.MaxEntrySize)
      RefuseEntry(entry.Name, "it is larger than the limit of " + ByteCount(options.MaxEntrySize));
    if (total > options.MaxTotalSize)
      RefuseEntry(entry.Name, "the archive unpacks to more than the limit of " + ByteCount(options.MaxTotalSize));
    sink(block.data(), static_cast<std::size_t>(got));
  }
}

// ---- Extraction ----

// The folders and name of an entry below the target folder. "\" separates too: archives
// made on Windows use it. Anything that could lead outside the folder is refused.
std::vector<std::string> EntryParts(const TEntryInfo& entry) {
  const std::string& name = entry.Name;
  if (!name.empty() && IsPathSeparator(name[0])) RefuseEntry(name, "its path is absolute");
  std::vector<std::string> parts;
  for (std::string& part : SplitAtSeparators(name)) {
    if (part == ".") continue;
    if (part == "..") RefuseEntry(name, "its path leads out of the target folder");
    if (parts.empty() && StartsWithDriveLetter(part)) RefuseEntry(name, "its path starts with a drive letter");
    parts.push_back(std::move(part));
  }
  if (parts.empty() && !entry.IsDirectory) RefuseEntry(name, "it has no file name");
  return parts;
}

// Every entry's name, kind and declared size, checked before anything is written.
std::vector<TEntryInfo> PlanExtraction(zip_t* archive, std::uint32_t flags, const TZipOptions& options) {
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  if (count < 0) RaiseArchiveError("Cannot read the zip archive", zip_strerror(archive));
  if (static_cast<std::uint64_t>(count) > options.MaxEntryCount) {
    const TEntryInfo first = StatEntry(archive, options.MaxEntryCount);
    RefuseEntry(first.Name, "the archive holds more than " + std::to_string(options.MaxEntryCount) + " entries");
  }
  std::vector<TEntryInfo> entries;
  entries.reserve(static_cast<std::size_t>(count));
  std::uint64_t total = 0;
  for (zip_int64_t index = 0; index < count; ++index) {
    TEntryInfo entry = StatEntry(archive, static_cast<zip_uint64_t>(index));
    if (entry.IsSymlink) RefuseEntry(entry.Name, "it is a symbolic link");
    entry.Parts = EntryParts(entry);
    if (entry.DeclaredSize > options.MaxEntrySize)
      RefuseEntry(entry.Name, "it is larger than the limit of " + ByteCount(options.MaxEntrySize));
    total += entry.DeclaredSize;
    if (total > options.MaxTotalSize)
      RefuseEntry(entry.Name, "the archive unpacks to more than the limit of " + ByteCount(options.MaxTotalSize));
    if ((flags & kZipWithoutSubFolders) != 0) {
      if (entry.IsDirectory) continue;
      entry.Parts = {entry.Parts.back()};
    }
    if (entry.Parts.empty()) continue;  // "./": the target folder itself
    entries.push_back(std::move(entry));
  }
  return entries;
}

// The entry's location below root, its folders created. Every step is checked without
// following links: a link already in the target folder could lead a write anywhere. The
// components are matched ignoring case like every stored path.
std::string PrepareEntryLocation(const std::string& root, const TEntryInfo& entry) {
  std::string relative;
  for (const std::string& part : entry.Parts) relative += (relative.empty() ? "" : "/") + part;
  const std::string mapped = ResolveStoredPath(relative, root);
  const std::string folder = root == "/" ? std::string() : root;
  if (!mapped.starts_with(folder + "/")) RefuseEntry(entry.Name, "its path leads out of the target folder");
  const std::vector<std::string> parts = SplitAtSeparators(std::string_view(mapped).substr(folder.size()));
  std::string current = folder;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    current += "/" + parts[i];
    const bool isFile = i + 1 == parts.size() && !entry.IsDirectory;
    struct stat info {};
    if (::lstat(current.c_str(), &info) == 0) {
      if (S_ISLNK(info.st_mode)) RefuseEntry(entry.Name, "its path runs through a symbolic link in the target folder");
      if (isFile == S_ISDIR(info.st_mode)) RaiseWriteError(isFile ? EISDIR : ENOTDIR, current);
    } else if (errno != ENOENT) {
      RaiseWriteError(errno, current);
    } else if (!isFile && ::mkdir(current.c_str(), 0777) != 0 && errno != EEXIST) {
      RaiseWriteError(errno, current);
    }
  }
  std::string confined;
  if (!ConfinePath(root, relative, confined)) RefuseEntry(entry.Name, "its path leads out of the target folder");
  return current;
}

int WriteAllBytes(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t count = ::write(fd, data, size);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return errno;
    data += count;
    size -= static_cast<std::size_t>(count);
  }
  return 0;
}

// Streams the entry into a temporary file beside target and renames it into place, so that
// a refused or failed entry leaves neither a part of itself nor a damaged older file. (The
// whole-file writer of SafeFile.h needs the bytes in memory; entries may be large.)
void WriteEntryFile(zip_t* archive, const TEntryInfo& entry, const std::string& target, const TZipOptions& options,
                    std::uint64_t& total) {
  std::string tempName = target.substr(0, target.rfind('/')) + "/.unzip-XXXXXX";
  TFileDescriptor file(::mkostemp(tempName.data(), O_CLOEXEC));
  if (file.Get() < 0) RaiseWriteError(errno, target);
  try {
    ReadEntry(archive, entry, options, total, [&](const char* data, std::size_t size) {
      if (const int error = WriteAllBytes(file.Get(), data, size); error != 0) RaiseWriteError(error, target);
    });
    struct stat existing {};
    const mode_t mode = ::stat(target.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : 0644;
    int error = ::fchmod(file.Get(), mode) == 0 ? 0 : errno;
    if (error == 0 && entry.TimeKnown) {
      const timespec times[2] = {{0, UTIME_NOW}, {entry.ModificationTime, 0}};
      if (::futimens(file.Get(), times) != 0) error = errno;
    }
    if (error == 0 && ::fsync(file.Get()) != 0) error = errno;
    if (file.Close() != 0 && error == 0) error = errno;
    if (error == 0 && ::rename(tempName.c_str(), target.c_str()) != 0) error = errno;
    if (error != 0) RaiseWriteError(error, target);
  } catch (...) {
    file.Close();
    ::unlink(tempName.c_str());
    throw;
  }
}

// ---- Packing ----

// The entry name of a packed file: its path below base, else its whole path without drive,
// UNC prefix and root. "." and ".." are resolved, "/" separates: every entry stays relative.
std::string EntryNameForFile(std::string_view fileName, std::string_view base) {
  auto unified = [](std::string_view text) {
    std::string result(text);
    for (char& ch : result)
      if (ch == '\\') ch = '/';
    return result;
  };
  std::string_view rest = fileName;
  const std::string head = CharSubstr(fileName, 0, CharLength(base));
  if (!base.empty() && SameTextLocale(unified(head), unified(base))) {
    rest.remove_prefix(head.size());
  } else if (StartsWithDriveLetter(rest)) {
    rest.remove_prefix(2);
  }
  std::vector<std::string> parts;
  for (std::string& part : SplitAtSeparators(rest)) {
    if (part == ".") continue;
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    parts.push_back(std::move(part));
  }
  std::string name;
  for (const std::string& part : parts) name += (name.empty() ? "" : "/") + part;
  return name;
}

void AddFileToArchive(zip_t* archive, const std::string& fileName, const std::string& entryName) {
  if (!FileExists(fileName)) throw EVarnikError::CreateResFmt(1044, EC_IOError, {fileName});
  const std::string path = ResolveStoredPath(fileName);
  zip_source_t* source = zip_source_file(archive, path.c_str(), 0, -1);
  if (source == nullptr) RaiseArchiveError("Cannot add \"" + fileName + "\" to the zip archive", zip_strerror(archive));
  const zip_int64_t index = zip_file_add(archive, entryName.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
  if (index < 0) {
    zip_source_free(source);
    RaiseArchiveError("Cannot add \"" + fileName + "\" to the zip archive", zip_strerror(archive));
  }
  zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 0);
}

}  // namespace

// ---- Reader ----

TZipArchiveReader::TZipArchiveReader(const void* Data, std::size_t Size) : FImpl(std::make_unique<TImpl>()) {
  TZipErrorText error;
  zip_source_t* source = zip_source_buffer_create(Data, Size, 0, error.Get());
  if (source == nullptr) RaiseArchiveError("Cannot open the zip archive", error.Text());
  FImpl->Archive = zip_open_from_source(source, ZIP_RDONLY, error.Get());
  if (FImpl->Archive == nullptr) {
    zip_source_free(source);
    RaiseArchiveError("Cannot open the zip archive", error.Text());
  }
}

TZipArchiveReader::TZipArchiveReader(const TVarnikStream& Stream)
    : TZipArchiveReader(Stream.Data(), static_cast<std::size_t>(Stream.Size())) {}

TZipArchiveReader::~TZipArchiveReader() = default;

std::int64_t TZipArchiveReader::EntryCount() const { return zip_get_num_entries(FImpl->Archive, 0); }

// ---- Streams in place ----

void UnzipStreamInPlace(TVarnikStream& Stream, const TZipOptions& Options) {
  std::vector<std::uint8_t> content;
  {
    TZipArchiveReader reader(Stream);
    zip_t* archive = reader.Impl().Archive;
    if (reader.EntryCount() <= 0) throw EVarnikError::CreateRes(2916);
    const TEntryInfo entry = StatEntry(archive, 0);
    const std::uint64_t limit = std::min(Options.MaxEntrySize, Options.MaxTotalSize);
    if (entry.DeclaredSize > limit) RefuseEntry(entry.Name, "it is larger than the limit of " + ByteCount(limit));
    // Once, within the limit: a header that lies is still stopped by ReadEntry.
    content.reserve(static_cast<std::size_t>(entry.DeclaredSize));
    std::uint64_t total = 0;
    ReadEntry(archive, entry, Options, total,
              [&](const char* data, std::size_t size) { content.insert(content.end(), data, data + size); });
  }
  Stream = TVarnikStream(std::move(content));
}

void ZipStreamInPlace(TVarnikStream& Stream, std::string_view EntryName) {
  TZipErrorText error;
  zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, error.Get());
  if (target == nullptr) RaiseArchiveError("Cannot create the zip archive", error.Text());
  zip_source_keep(target);  // the archive's close would free it; its bytes are read afterwards
  zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, error.Get());
  if (archive == nullptr) {
    zip_source_free(target);
    RaiseArchiveError("Cannot create the zip archive", error.Text());
  }
  auto fail = [&](std::string detail) {
    zip_discard(archive);
    zip_source_free(target);
    RaiseArchiveError("Cannot create the zip archive", detail);
  };
  zip_source_t* content = zip_source_buffer(archive, Stream.Data(), static_cast<zip_uint64_t>(Stream.Size()), 0);
  if (content == nullptr) fail(zip_strerror(archive));
  const std::string name(EntryName);
  const zip_int64_t index = zip_file_add(archive, name.c_str(), content, ZIP_FL_ENC_UTF_8);
  if (index < 0) {
    zip_source_free(content);
    fail(zip_strerror(archive));
  }
  if (zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 0) != 0 ||
      zip_close(archive) != 0)
    fail(zip_strerror(archive));

  std::vector<std::uint8_t> bytes;
  zip_stat_t stat;
  zip_stat_init(&stat);
  bool read = zip_source_stat(target, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE) != 0 && zip_source_open(target) == 0;
  if (read) {
    bytes.resize(static_cast<std::size_t>(stat.size));
    read = zip_source_read(target, bytes.data(), bytes.size()) == static_cast<zip_int64_t>(bytes.size());
    zip_source_close(target);
  }
  const std::string detail = read ? std::string() : zip_error_strerror(zip_source_error(target));
  zip_source_free(target);
  if (!read) RaiseArchiveError("Cannot create the zip archive", detail);
  Stream = TVarnikStream(std::move(bytes));
  Stream.SetPosition(Stream.Size());
}

// ---- Extraction ----

void ExtractZipToFolder(TZipArchiveReader& Archive, std::string_view Folder, std::uint32_t Flags,
                        const TZipOptions& Options) {
  zip_t* archive = Archive.Impl().Archive;
  const std::vector<TEntryInfo> entries = PlanExtraction(archive, Flags, Options);
  ForceFileFolder(IncludeTrailingPathDelimiter(Folder));
  std::string root;
  const std::string folderPath = ResolveStoredPath(Folder);
  if (folderPath.empty() || !ConfinePath(folderPath, {}, root))
    throw EVarnikError::CreateResFmt(2759, EC_IOError, {std::string(Folder)});
  std::uint64_t total = 0;
  for (const TEntryInfo& entry : entries) {
    if (CancelRequested(Flags, Options)) return;
    const std::string location = PrepareEntryLocation(root, entry);
    if (!entry.IsDirectory) WriteEntryFile(archive, entry, location, Options, total);
  }
}

void UnzipStreamToFolder(const TVarnikStream& Stream, std::string_view Folder, std::uint32_t Flags,
                         const TZipOptions& Options) {
  TZipArchiveReader reader(Stream);
  ExtractZipToFolder(reader, Folder, Flags, Options);
}

// ---- Packing ----

void ZipFileList(const TStringList& Files, std::string_view BaseFolder, std::string_view ArchiveFileName,
                 std::uint32_t Flags, const TZipOptions& Options) {
  const std::string base = IncludeTrailingPathDelimiter(BaseFolder);
  const std::string archiveName(ArchiveFileName);
  const std::string archivePath = ResolveStoredPath(ArchiveFileName);
  if (archivePath.empty()) throw EVarnikError::CreateResFmt(1709, EC_IOError, {archiveName});
  int errorCode = 0;
  zip_t* archive = zip_open(archivePath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &errorCode);
  if (archive == nullptr) {
    zip_error_t error;
    zip_error_init_with_code(&error, errorCode);
    const std::string detail = zip_error_strerror(&error);
    zip_error_fini(&error);
    RaiseArchiveError("Cannot create the zip archive \"" + archiveName + "\"", detail);
  }
  try {
    for (const std::string& fileName : Files) {
      if (CancelRequested(Flags, Options)) break;
      AddFileToArchive(archive, fileName, EntryNameForFile(fileName, base));
    }
  } catch (...) {
    zip_discard(archive);
    throw;
  }
  if (CancelRequested(Flags, Options)) {
    zip_discard(archive);
    TryDeleteFile(archiveName);
    return;
  }
  if (zip_get_num_entries(archive, 0) == 0) {
    zip_discard(archive);
    try {
      WriteFileAtomically(archivePath, kEmptyArchive);
    } catch (const std::system_error& error) {
      RaiseErrorWithResourceContext(error, 2, 1709, {archiveName}, EC_IOError);
    }
    return;
  }
  if (zip_close(archive) != 0) {
    const std::string detail = zip_strerror(archive);
    zip_discard(archive);
    RaiseArchiveError("Cannot write the zip archive \"" + archiveName + "\"", detail);
  }
}

void ZipFolders(const TStringList& Folders, const TStringList* ExtraFiles, std::string_view BaseFolder,
                std::string_view ArchiveFileName, std::uint32_t Flags, const TZipOptions& Options) {
  if (Folders.Empty()) return;
  TStringList files;
  for (const std::string& folder : Folders) {
    TStringList found;
    FindFilesInFolders(folder, "*", found, true);
    files.AddStrings(found);
  }
  if (ExtraFiles != nullptr) files.AddStrings(*ExtraFiles);
  ZipFileList(files, BaseFolder, ArchiveFileName, Flags, Options);
}

void ZipFolder(std::string_view Folder, std::string_view BaseFolder, std::string_view ArchiveFileName,
               std::uint32_t Flags, const TZipOptions& Options) {
  ZipFolders(TStringList{std::string(Folder)}, nullptr, BaseFolder, ArchiveFileName, Flags, Options);
}

}  // namespace varnik
