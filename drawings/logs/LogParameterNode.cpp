// The registration shared by the log columns' parameter classes.
#include "drawings/logs/LogParameterNode.h"

#include <utility>

#include "core/model/ClassIdTable.h"

namespace varnik {

void ProvideLogParameterClass(std::uint16_t AClassID, const TVarnikClass& AClass, std::vector<TVarnikAttribute> AItems) {
  ProvideVarnikClass(AClassID, AClass);
  RegisterVarnikAttributes(AClass, std::move(AItems));
}

}  // namespace varnik
