// The polyline import's neighbours: the companion sign table of an ungenerate line file (an
// Access database, read by the SQL layer above graphics, which registers its reader at start-up)
// and the progress and abort flag of an import on this thread (the server shows none, never aborts).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace varnik {

// One row of the sign table; the fields keep their stored names.
struct TUngenerateSignRow {
  std::int32_t POLYID = 0;
  std::string SIGNTAB;
  std::int32_t SIGNID = 0;
  std::int32_t SIGNCOL = 0;
  std::int32_t BKCOL = -1;
  std::int32_t TRANSP = 0;
  std::int32_t SIGNPENW = 0;
  std::int32_t OUTLPENID = 0;
  std::int32_t OUTLPENCOL = 0;
  std::int32_t OUTLPENW = 0;
};

class IUngenerateSignTableReader {
 public:
  virtual ~IUngenerateSignTableReader() = default;
  // The rows of ATableName, ordered by POLYID; none when the table is missing, lacks a field or
  // cannot be read. A file that cannot be opened as a database raises 1044 naming it. Neutral:
  // no rows, so the import goes on without a sign table.
  virtual std::vector<TUngenerateSignRow> ReadSignTable(const std::string& /*AMDBFileName*/,
                                                        std::string_view /*ATableName*/) const {
    return {};
  }
};

// The progress display of an import and the program's abort flag.
class IImportProgress {
 public:
  virtual void Start(std::string_view ACaption, std::int32_t AMaximum) = 0;
  virtual void Step() = 0;
  virtual void Stop() = 0;
  virtual bool Aborted() const = 0;

 protected:
  ~IImportProgress() = default;
};

// Imports on this thread report to AProgress while the scope lives; without a scope nothing is
// shown and nothing aborts.
class TImportProgressScope {
 public:
  explicit TImportProgressScope(IImportProgress& AProgress);
  ~TImportProgressScope();
  TImportProgressScope(const TImportProgressScope&) = delete;
  TImportProgressScope& operator=(const TImportProgressScope&) = delete;

 private:
  IImportProgress* FPrevious;
};

}  // namespace varnik
