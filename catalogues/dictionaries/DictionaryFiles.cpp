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

void TGClass_Dictionary::LoadVarnikClassFromStream(TVarnikStream& stream) {
  std::unique_ptr<TSObject> legacy;
  // Raises 3208 while no legacy dictionary class is registered; a registered one that this
  // reader cannot convert is a damaged file.
  if (!LoadClassStreamOrLegacy(*this, stream, legacy)) return;
  const auto* older = dynamic_cast<const ILegacyDictionary*>(legacy.get());
  if (older == nullptr) throw EVarnikError::CreateRes(kMsgBadBlock);
  ConvertLegacyDictionary(older->LegacyDictionary());
}

}  // namespace varnik
