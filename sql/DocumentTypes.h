// Kinds of document-store nodes, tree entries and zip handling.
// Ordinals are stored formats: members are never reordered.
#pragma once

#include <cstdint>

#include "core/util/EnumSet.h"

namespace varnik {

enum TADCObjectNode : std::uint8_t {
  adcn_Unknown, adcn_DataBase, adcn_Project, adcn_Location, adcn_Measurementpoint
};
using TADCObjectNodes = TEnumSet<TADCObjectNode, 5>;

enum TADC_TreeEntryType : std::uint8_t {
  AdcTet_Unknown, AdcTet_Folder, AdcTet_Document, AdcTet_Database, AdcTet_Project, AdcTet_Location,
  AdcTet_InvId
};

enum TADCZipOption : std::uint8_t { zo_Userdefined, zo_compressedOnly, zo_uncompressedOnly };

}  // namespace varnik
