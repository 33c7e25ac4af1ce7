# Writes a generated header of ID constants (BODY, one "inline constexpr" line each) to OUTPUT,
# under SOURCE_NOTE and PURPOSE; the file is replaced only when its content changes, so the tree
# compiles again only when a name or an ID changes. Included by the -P scripts that make them.
function(varnik_write_id_header OUTPUT SOURCE_NOTE PURPOSE BODY)
  set(text "// ${SOURCE_NOTE}
// ${PURPOSE}
#pragma once

#include <cstdint>

namespace varnik {

${BODY}
}  // namespace varnik
")
  set(temporary ${OUTPUT}.new)
  file(WRITE ${temporary} "${text}")
  file(COPY_FILE ${temporary} ${OUTPUT} ONLY_IF_DIFFERENT)
  file(REMOVE ${temporary})
endfunction()
