// The registered answers of the higher subsystems: the hooks of opening a database.
#include "database/model/DatabaseHooks.h"

#include <utility>

#include "core/util/VarnikError.h"

namespace varnik {

TDatabaseModelHooks& DatabaseModelHooks() {
  static TDatabaseModelHooks hooks;
  return hooks;
}

}  // namespace varnik
