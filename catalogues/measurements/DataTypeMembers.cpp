// The configuration switch and validity marking shared by the members of a data type.
#include "catalogues/measurements/DataTypeMembers.h"

#include "core/app/VarnikConfig.h"
#include "core/model/ValidInfo.h"
#include "core/util/Messages.h"

namespace varnik {

bool SystemDefinitionsEditable() {
  const TGClass_VarnikConfig* config = VarnikConfig();
  return config != nullptr && config->ConfigSystem() != nullptr && config->ConfigSystem()->SystemEdit;
}

bool MarkInvalid(TTG_ValidInfo& validInfo, TG_Varnik* object, std::uint16_t messageID) {
  validInfo.IsValid = false;
  validInfo.InvalidClass = object;
  validInfo.ErrorNumber = messageID;
  validInfo.ErrorMessage = GetResourceText(messageID);
  return false;
}

}  // namespace varnik
