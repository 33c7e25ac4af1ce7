// Reading the stored text of one data sequence from the object type's sequence register and its
// points: the blob is a zip archive whose first entry holds the sequence as ANSI text.
#include "database/model/DataSequenceBlob.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/CodePage.h"
#include "core/text/NumberText.h"
#include "core/util/ClassStream.h"
#include "database/model/Database.h"
#include "model/documents/DocumentItem.h"

namespace varnik {

std::string TGClass_Database::OBJECT_ReadDataSequenceBlob(std::string_view AProjectID, std::int32_t AObjectID,
                                                          std::int32_t ADataSequenceID,
                                                          std::string_view ARegTableDesc) {
  // The project ID is a stored value and goes in as a doubled-apostrophe literal; the numbers
  // are integers.
  const std::string sql = "SELECT SNDDATA FROM " + SQL_GetTableName("LOC_" + std::string(ARegTableDesc)) + " WHERE " +
                          TVDOBASDatabase::SQL_GetObjectIDCondition(AProjectID, AObjectID) + " AND (SNDID = " +
                          std::to_string(ADataSequenceID) + ")";
  std::string blob;
  if (!VDODatabase->VDO_GetBlobData(sql, blob)) return {};
  return DataSequenceBlobText(blob);
}

std::string DataSequenceBlobText(std::string_view ABlob) {
  if (ABlob.empty()) return {};
  TVarnikStream stream(std::vector<std::uint8_t>(ABlob.begin(), ABlob.end()));
  // Under the cap of stored documents: a blob is as much outside input as a document is.
  UnzipStoredArchiveInPlace(stream);
  return AnsiToWide(std::string_view(reinterpret_cast<const char*>(stream.Data()), static_cast<std::size_t>(stream.Size())),
                    kSystemAnsiCodePage);
}

std::vector<TDataSequencePoint> DataSequencePoints(std::string_view AText) {
  std::vector<TDataSequencePoint> points;
  std::size_t start = 0;
  while (start < AText.size()) {
    std::size_t end = AText.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = AText.size();
    const std::string_view line = AText.substr(start, end - start);
    start = end + 1;
    if (line.empty()) continue;
    const std::size_t tab = line.find('\t');
    points.push_back({TextToFloatNaN(line.substr(0, tab)),
                      tab == std::string_view::npos ? std::nan("") : TextToFloatNaN(line.substr(tab + 1))});
  }
  return points;
}

}  // namespace varnik
