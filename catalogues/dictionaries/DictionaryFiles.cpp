// Reading a dictionary from its stream: the header check, then either the current object tree
// or, behind a version-1 header, the older dictionary object of the legacy streams.
#include <memory>

#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/LegacyDictionary.h"
#include "core/model/LegacyStream.h"
#include "core/util/ClassStream.h"
#include "core/util/MessageIds.h"
#include "core/util/VarnikError.h"

namespace varnik {

// A legacy object of another kind than a dictionary is a damaged file.
void TGClass_Dictionary::ConvertLegacyObject(TSObject& legacy) {
  const auto* older = dynamic_cast<const ILegacyDictionary*>(&legacy);
  if (older == nullptr) throw EVarnikError::CreateRes(kMsgBadBlock);
  ConvertLegacyDictionary(*older);
}

}  // namespace varnik
