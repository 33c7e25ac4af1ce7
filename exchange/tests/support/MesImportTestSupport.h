// What the measurement import's database tests share: their classes, provided once per test
// program whichever fixture comes first, a source read as the headless caller reads it, and a
// record's import state.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "catalogues/CatalogueServices.h"
#include "catalogues/evaluation/MacroParser.h"
#include "core/tests/support/TestSupport.h"
#include "exchange/imports/ImportLinks.h"
#include "exchange/imports/ImportSource.h"
#include "exchange/tests/ExchangeTestClasses.h"
#include "model/tables/ImportRecordInfo.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "objects/ObjectClasses.h"
#include "objects/tests/support/ClassesProvided.h"

namespace varnik {

inline void ProvideMesImportRunClasses() {
  ProvideExchangeTestClasses();
  ProvideCatalogueClasses();
  ProvideMacroParserClass();
  ProvideObjectClasses();
}
using TMesImportRunClassesProvided = TClassesProvided<&ProvideMesImportRunClasses>;

// The text written to AFile and read back with a header line and ";" between fields.
inline std::unique_ptr<TGClass_Table> ReadTestImportSource(const std::string& AFile, std::string_view AText,
                                                           TGClass_GMesImportDataSource* ADataSource) {
  PutFileText(AFile, AText);
  auto table = TG_Varnik::CreateRoot<TGClass_Table>();
  ReadImportSource("CSV", AFile, ";", true, ADataSource, *table);
  return table;
}

inline TGMesImportRecordState StateOf(const TGClass_Record& ARecord) {
  return ARecord.GMesImportRecordInfo()->RecordState();
}

}  // namespace varnik
