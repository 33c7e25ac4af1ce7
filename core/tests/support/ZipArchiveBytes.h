// Zip archives made in memory by libzip itself, for the tests of every reader of archives.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace varnik {

// Builds a zip archive in memory from a list of entry plans and returns its bytes. MakeArchive
// adds the entries in list order to a libzip buffer source, closes the archive and reads the
// buffer back. Empty content under a name ending in "/" makes a folder.
struct TEntryPlan {
  std::string Name;
  std::string Content;
  bool Symlink = false;
  std::time_t ModificationTime = 0;
};

// An archive in memory, written by libzip.
inline std::vector<std::uint8_t> MakeArchive(const std::vector<TEntryPlan>& entries) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
  // zip_close gives up the archive's reference to the source; this extra one keeps the buffer
  // readable afterwards, until zip_source_free drops it.
  zip_source_keep(target);
  zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
  EXPECT_NE(archive, nullptr);
  for (const TEntryPlan& entry : entries) {
    zip_int64_t index = -1;
    if (!entry.Name.empty() && entry.Name.back() == '/' && entry.Content.empty()) {
      index = zip_dir_add(archive, entry.Name.c_str(), ZIP_FL_ENC_UTF_8);
    } else {
      // The last 0 leaves the content with the caller: libzip reads it during zip_close, so
      // entries must stay unchanged until then.
      zip_source_t* source = zip_source_buffer(archive, entry.Content.data(), entry.Content.size(), 0);
      index = zip_file_add(archive, entry.Name.c_str(), source, ZIP_FL_ENC_UTF_8);
    }
    EXPECT_GE(index, 0) << entry.Name << ": " << zip_strerror(archive);
    const auto at = static_cast<zip_uint64_t>(index);
    if (entry.Symlink) zip_file_set_external_attributes(archive, at, 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777u) << 16);
    if (entry.ModificationTime != 0) zip_file_set_mtime(archive, at, entry.ModificationTime, 0);
  }
  EXPECT_EQ(zip_close(archive), 0);
  zip_stat_t stat;
  zip_source_stat(target, &stat);
  std::vector<std::uint8_t> bytes(stat.size);
  zip_source_open(target);
  zip_source_read(target, bytes.data(), bytes.size());
  zip_source_close(target);
  zip_source_free(target);
  zip_error_fini(&error);
  return bytes;
}

}  // namespace varnik
