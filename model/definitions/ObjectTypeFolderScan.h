// The object types offered by a folder tree of definitions files ("LTPDEF.SYS"): the entries
// and options of TGClass_ObjectTypeDefinitions::BuildObjectTypesTV.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/ObjectCollection.h"
#include "core/util/EnumSet.h"

namespace varnik {

// One offered object type.
struct TObjectTypeEntry {
  std::string SourceDir;  // folder of its "LTPDEF.SYS", with a trailing delimiter
  std::string LTPDesc;
  std::string LTPName;
  bool Checked = false;
  bool Enabled = false;
  std::string VersionStr;
  std::string LinkInfo;
};

// Owns its entries.
class TObjectTypeEntries : public TVarnikObjectCollectionBase<TObjectTypeEntry> {
 public:
  // The first entry whose LTPDesc equals the descriptor ignoring case, else null.
  TObjectTypeEntry* FindEntry(std::string_view Descriptor) const;
};

enum LTPBuildType : std::uint8_t {
  bt_SelectLTP,            // ASelectLTPDesc names the object types to preselect
  bt_DisplayOnlySelected,  // with bt_SelectLTP: only those are listed
  bt_ExportLTP,            // the system folder's own file is scanned too
  bt_InstallFromWeb,       // only what may be installed; discontinued folders scanned too
  bt_Disabled              // every entry disabled
};
using LTPBuildTypes = TEnumSet<LTPBuildType, 5>;

}  // namespace varnik
