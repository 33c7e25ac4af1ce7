// Zip archives with deflate: one-entry archives of streams in place, extraction into a folder
// (every entry confined to it, sizes and counts capped) and packing files and folders into an
// archive file.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "core/text/StringList.h"

namespace varnik {

class TVarnikStream;

// Flag bits of extraction and packing. The progress bits are accepted for the callers' sake:
// a server shows no progress.
constexpr std::uint32_t kZipShowProgress = 1;
constexpr std::uint32_t kZipAllowCancel = 2;
constexpr std::uint32_t kZipWithoutSubFolders = 4;  // extraction only
constexpr std::uint32_t kZipForceProgress = 8;

// Caps on what an archive may unpack to (extraction only), checked against the declared sizes
// before anything is written and against the bytes really decompressed while extracting.
struct TZipOptions {
  std::uint64_t MaxTotalSize = std::uint64_t{2} << 30;  // 2 GiB
  std::uint64_t MaxEntrySize = std::uint64_t{1} << 30;  // 1 GiB
  std::uint64_t MaxEntryCount = 65536;
  // The cancel flag of the long action the caller runs in; tested only with kZipAllowCancel.
  // It belongs to the caller (a request), not to the process.
  const std::atomic<bool>* CancelFlag = nullptr;
};

// An archive opened for reading over bytes in memory, which must stay alive and unchanged
// while the reader lives. Raises EVarnikError (EC_IOError) when they are no zip archive.
class TZipArchiveReader {
 public:
  TZipArchiveReader(const void* Data, std::size_t Size);
  explicit TZipArchiveReader(const TVarnikStream& Stream);
  ~TZipArchiveReader();
  TZipArchiveReader(const TZipArchiveReader&) = delete;
  TZipArchiveReader& operator=(const TZipArchiveReader&) = delete;

  std::int64_t EntryCount() const;

  struct TImpl;
  TImpl& Impl() { return *FImpl; }

 private:
  std::unique_ptr<TImpl> FImpl;
};

// Replaces the stream's content by the content of the archive's first entry (position 0);
// further entries are ignored. EVarnikError 2916 when the archive holds no entry.
void UnzipStreamInPlace(TVarnikStream& Stream, const TZipOptions& Options = {});
// Replaces the stream's content by an archive holding that content, deflated, as one entry
// named EntryName (position at the end).
void ZipStreamInPlace(TVarnikStream& Stream, std::string_view EntryName);

// Extracts every entry below Folder (created when missing), in archive order, with the
// entry's modification time; existing files are overwritten. "/" and "\" both separate an
// entry's folders. Entries whose path leaves the folder (absolute, drive letter, ".."), symbolic
// links, entries that would be written through a link in the folder and entries beyond the
// caps are refused with EVarnikError (EC_IOError) naming the entry: the names and declared
// sizes of all entries before anything is written, the real sizes while writing. Each file
// is written to a temporary file and renamed into place, so a refused or failed entry leaves
// nothing behind; entries written before it stay.
void ExtractZipToFolder(TZipArchiveReader& Archive, std::string_view Folder, std::uint32_t Flags,
                        const TZipOptions& Options = {});
void UnzipStreamToFolder(const TVarnikStream& Stream, std::string_view Folder, std::uint32_t Flags,
                         const TZipOptions& Options = {});

// Packs the files in list order into ArchiveFileName (replaced when it exists), deflated. A
// file below BaseFolder (compared ignoring case) is stored under its path relative to it,
// any other under its whole path without drive, UNC server or root, so that no entry is
// absolute. Cancelled through the flag with kZipAllowCancel, no archive file is left.
void ZipFileList(const TStringList& Files, std::string_view BaseFolder, std::string_view ArchiveFileName,
                 std::uint32_t Flags, const TZipOptions& Options = {});
// All files of the folders (each list line may hold several separated by ";"), sub-folders
// included, then ExtraFiles when given, packed with ZipFileList. An empty folder list packs
// nothing.
void ZipFolders(const TStringList& Folders, const TStringList* ExtraFiles, std::string_view BaseFolder,
                std::string_view ArchiveFileName, std::uint32_t Flags, const TZipOptions& Options = {});
void ZipFolder(std::string_view Folder, std::string_view BaseFolder, std::string_view ArchiveFileName,
               std::uint32_t Flags, const TZipOptions& Options = {});

}  // namespace varnik
