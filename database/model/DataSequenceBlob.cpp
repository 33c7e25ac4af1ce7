// Reading the stored text of one data sequence from the object type's sequence register: the
// blob is a zip archive whose first entry holds the sequence as ANSI text.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/CodePage.h"
#include "core/util/ClassStream.h"
#include "core/util/ZipArchive.h"
#include "database/model/Database.h"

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
  if (!VDODatabase->VDO_GetBlobData(sql, blob) || blob.empty()) return {};
  TVarnikStream stream(std::vector<std::uint8_t>(blob.begin(), blob.end()));
  UnzipStreamInPlace(stream);
  return AnsiToWide(std::string_view(reinterpret_cast<const char*>(stream.Data()), static_cast<std::size_t>(stream.Size())),
                    kSystemAnsiCodePage);
}

}  // namespace varnik
