// The classes the exchange tests offer before the class-ID table is registered: one function
// for every test file, as the registry is registered once per process.
#pragma once

#include "exchange/imports/ImportObjectGroup.h"
#include "exchange/imports/ImportOptions.h"
#include "exchange/imports/MesImport.h"
#include "exchange/publications/PublicationRegistration.h"
#include "exchange/publications/SQLPublication.h"
#include "query/QueryModel.h"

namespace varnik {

inline void ProvideExchangeTestClasses() {
  ProvideQueryClasses();
  ProvidePublicationClasses();
  ProvidePublicationFrameworkClasses();
  ProvideImportOptionClasses();
  ProvideMesImportClasses();
  ProvideImportObjectGroupClasses();
}

}  // namespace varnik
