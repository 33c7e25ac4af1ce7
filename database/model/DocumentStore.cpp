// The document store's tables, rows and content: checking and creating the four tables,
// the type rules, rows to items and back, and the stored content of one document.
#include "database/model/DocumentStore.h"

#include "core/util/Messages.h"

namespace varnik {}  // namespace varnik
