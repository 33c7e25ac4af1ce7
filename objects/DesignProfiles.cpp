// Design profiles: three estimate sequences of one parameter shown side by side in one edit table.
#include "objects/VarnikObject.h"

namespace varnik {

void TGClass_VarnikObject::DATASEQ_PrepareDesignProfileTable(std::string_view) {}

}  // namespace varnik
