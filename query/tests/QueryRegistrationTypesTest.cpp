// Whether a query's objects register filters or probes: asked by the investigation type of each
// result object (an INVID's characters 11-13) in the measurement description.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string_view>

#include "catalogues/measurements/InvestigationTypes.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "core/tests/support/TestSupport.h"
#include "model/definitions/DefinitionsClasses.h"
#include "model/tables/TableClasses.h"
#include "query/ObjectQuery.h"
#include "query/QueryModel.h"
#include "query/QueryResults.h"

namespace varnik {
namespace {

void ProvideRegistrationTypeTestClasses() {
  ProvideTableClasses();
  ProvideDefinitionsClasses();
  ProvideInvestigationTypeClasses();
  ProvideMeasurementDescriptionClasses();
  ProvideQueryClasses();
}

TEST(QueryRegistrationTypesTest, AnyFilterOrProbeObjectSetsTheFlag) {
  RegisterCoreClassesOnce(&ProvideRegistrationTypeTestClasses);
  auto description = TG_Varnik::CreateRoot<TGClass_MeasurementDescription>();
  description->GetInvTypes()->AddInvType("BOR")->SetOptions(mprt_LocReg);
  description->GetInvTypes()->AddInvType("FIL")->SetOptions(mprt_FilReg);
  description->GetInvTypes()->AddInvType("PRB")->SetOptions(mprt_PrbReg);
  struct TCase {
    std::initializer_list<std::string_view> Objects;
    bool Expected;
  } const cases[] = {
      {{}, false},
      {{"P000010001BOR001"}, false},
      {{"P000010001BOR001", "P000010001FIL001"}, true},
      {{"P000010002PRB001"}, true},
      {{"P000010002prb001"}, true},  // the descriptor is found ignoring case
      {{"P000010002XYZ001", "P00001"}, false},  // an unknown type, an ident without one
  };
  for (const TCase& c : cases) {
    auto query = TG_Varnik::CreateRoot<TGClass_GQQuery>();
    for (std::string_view ident : c.Objects) query->QueryResult()->Objects()->AddMesPointObject(ident, "");
    EXPECT_EQ(query->ObjectsHasFILPRBRegType(*description), c.Expected) << query->ObjectCount();
  }
}

}  // namespace
}  // namespace varnik
