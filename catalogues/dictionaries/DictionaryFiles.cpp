// Reading a dictionary from its stream: the header check, then either the current object tree
// or, behind a version-1 header, the older dictionary object of the legacy streams.
#include <memory>

#include "catalogues/dictionaries/Dictionary.h"
#include "core/model/LegacyStream.h"
#include "core/util/ClassStream.h"
#include "core/util/VarnikError.h"

namespace varnik {

namespace {

constexpr std::uint16_t kMsgBadBlock = 1631;
// Texts of legacy streams are single-byte.
constexpr std::uint8_t kLegacyStringMode = 0;

}  // namespace

void TGClass_Dictionary::LoadVarnikClassFromStream(TVarnikStream& stream) {
  TSTMIdf idf;
  std::int16_t oldStreamClassID = 0;
  GetStmIdf(idf, oldStreamClassID);
  const std::uint16_t version = stream.CheckStream(idf);
  // The low byte is the major version.
  if ((version & 0xFF) >= 2) {
    TG_Varnik::LoadVarnikClassFromStream(stream);
    return;
  }
  // The text mode belongs to this reader only: nothing needs restoring after an error.
  TSReader reader(stream);
  reader.Skip(2);
  reader.Skip(reader.ReadWord16());
  reader.Skip(2);
  reader.StreamStringMode = kLegacyStringMode;
  // Raises 3208 while no legacy dictionary class is registered; a registered one that this
  // reader cannot convert is a damaged file.
  const std::unique_ptr<TSObject> legacy = reader.Get();
  throw EVarnikError::CreateRes(kMsgBadBlock);
}

}  // namespace varnik
