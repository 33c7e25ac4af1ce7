// The field type letters a definition may name.
#include "model/tables/FieldTypeDefs.h"

namespace varnik {

bool IsValidFieldTypeChar(char32_t typeChar) {
  return typeChar == U'C' || typeChar == U'N' || typeChar == U'D' || typeChar == U'S' ||
         typeChar == U'B' || typeChar == U'M';
}

}  // namespace varnik
