// Loading the message tables from the resources embedded in the executable. Lives in the
// varnik_messages library with the embedded tables, apart from the core library that the
// table compiler links.
#include "core/app/StringResources.h"
#include "core/app/UserLocale.h"
#include "core/resources/EmbeddedMessageTables.h"

namespace varnik {

void LoadEmbeddedMessageTable() { LoadMessageTablesFromResources(FindEmbeddedMessageTable); }

void LoadMessageTableResources() {
  LoadEmbeddedMessageTable();
  TGClass_StringResources::SetWindowsLanguage(UserPrimaryLanguageID());
}

}  // namespace varnik
