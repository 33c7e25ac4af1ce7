// The dictionary export to a database: the code table named like the dictionary and the sign
// table (descriptor + "_SIGN") in the column layout of the older sign definitions, both created
// when missing and replaced whole.
#pragma once

#include "core/model/Varnik.h"

namespace varnik {

class TGClass_Dictionary;
class TVDOBASDatabase;

// Class ID 815: no items; it only carries the export.
class TGClass_DictionaryExport : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  // Both table names are checked before the first statement. With the running request
  // cancelled after the code table, the sign table is left as it was. Database errors reach the
  // caller; what was written before them stays.
  void ExportDictionaryToDatabase(const TGClass_Dictionary& ADictionary, TVDOBASDatabase& ADatabase);
};

}  // namespace varnik
