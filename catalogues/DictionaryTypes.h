// Kinds and options of dictionaries, their lists, sources and translations.
// Ordinals are stored formats: members are never reordered.
#pragma once

#include <cstdint>

#include "core/util/EnumSet.h"
#include "core/util/TranslateOptions.h"

namespace varnik {

enum TDictionaryBuildListOption : std::uint8_t {
  dicblo_AddEmptyEntry, dicblo_OrderByTreeStructure, dicblo_DefineListLanguage
};
using TDictionaryBuildListOptions = TEnumSet<TDictionaryBuildListOption, 3>;

enum TDictionarySourceType : std::uint8_t { DictSourceVUZ, DictSourceDB, DictSourceXML };
using TDictionarySourceTypes = TEnumSet<TDictionarySourceType, 3>;

enum TSIDOption : std::uint8_t { sido_GetLong, sido_EditMultiLong, sido_DisableTreeSearch };
using TSIDOptions = TEnumSet<TSIDOption, 3>;

}  // namespace varnik
