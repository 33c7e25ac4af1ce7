// The graphic's unit classes: item names and defaults, the projection units' descending order
// after AddUnit and after a load, and the run-time flag of the graphic's unit systems.
#include "catalogues/units/GraphicUnitSettings.h"

#include <gtest/gtest.h>

#include "catalogues/units/UnitSystems.h"
#include "core/model/ValueLists.h"
#include "core/tests/support/ClassAttributesCheck.h"
#include "core/tests/support/TestSupport.h"

namespace varnik {
namespace {

class GraphicUnitSettingsTest : public ::testing::Test {
 protected:
  GraphicUnitSettingsTest() { RegisterCoreClassesOnce(&ProvideUnitSystemClasses); }

  // Flattens the collection into pairs, so that one vector comparison checks order, factors and
  // names together.
  static std::vector<std::pair<double, std::string>> UnitsOf(const TGClass_ProjectionUnits& units) {
    std::vector<std::pair<double, std::string>> list;
    for (std::int32_t i = 0; i < units.Count(); ++i)
      list.emplace_back(units.Unit(i)->ProjectionUnitFactor(), units.Unit(i)->ProjectionUnitName());
    return list;
  }

  // The class name "Unit systems" is compared as text below, which needs the English messages.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

TEST_F(GraphicUnitSettingsTest, ClassesNameTheirItems) {
  ExpectRealClassesNameTheirItems({"TGClass_UnitSystem", "TGClass_UnitSystems", "TGClass_UnitSystemsHolder",
                                   "TGClass_GraphicUnitSystems", "TGClass_ProjectionParams", "TGClass_ProjectionUnit",
                                   "TGClass_ProjectionUnits"});
}

TEST_F(GraphicUnitSettingsTest, ProjectionParametersStartAtTheirDefaults) {
  auto params = TG_Varnik::CreateLocal<TGClass_ProjectionParams>();
  EXPECT_EQ(params->PaperPosX(), 0);
  EXPECT_EQ(params->PaperPosY(), 0);
  EXPECT_EQ(params->WorldPosX(), 0.0);
  EXPECT_EQ(params->WorldPosY(), 0.0);
  // The default scale is 0.01 and not 0. Exact comparison is fine here because the literal and the
  // default are the same double.
  EXPECT_EQ(params->ScaleX(), 0.01);
  EXPECT_EQ(params->ScaleY(), 0.01);
  EXPECT_TRUE(params->XDirectionRight());
  EXPECT_TRUE(params->YDirectionDown());
  EXPECT_FALSE(params->UseProjection());

  params->SetPaperPosX(-1200);
  params->SetWorldPosY(5712345.25);
  params->SetXDirectionRight(false);
  // Three values are changed and YDirectionDown is left alone, so the round trip covers both
  // changed and default items. 5712345.25 has an exact binary form and can be compared without a
  // tolerance.
  const auto loaded = StreamRoundTrip(*params);
  EXPECT_EQ(loaded->PaperPosX(), -1200);
  EXPECT_EQ(loaded->WorldPosY(), 5712345.25);
  EXPECT_FALSE(loaded->XDirectionRight());
  EXPECT_TRUE(loaded->YDirectionDown());
}

TEST_F(GraphicUnitSettingsTest, ProjectionUnitsStayInDescendingOrder) {
  auto units = TG_Varnik::CreateLocal<TGClass_ProjectionUnits>();
  // Added as 1, 100000, 100 so that neither appending nor inserting at the front gives the
  // expected order; AddUnit has to place each unit by its factor.
  units->AddUnit(1, "cm");
  units->AddUnit(100000, "km");
  units->AddUnit(100, "m");
  const std::vector<std::pair<double, std::string>> descending{{100000, "km"}, {100, "m"}, {1, "cm"}};
  EXPECT_EQ(UnitsOf(*units), descending);

  // A stream in another order is sorted as it loads.
  auto unsorted = TG_Varnik::CreateLocal<TGClass_ProjectionUnits>();
  // AddClassToCollection takes the unit before its factor is known, so this collection really is
  // out of order when it is written. AddUnit could not produce such a stream.
  for (const auto& [factor, name] : {std::pair<double, const char*>{1, "cm"}, {100000, "km"}, {100, "m"}}) {
    auto* unit = static_cast<TGClass_ProjectionUnit*>(
        unsorted->AddClassToCollection(TGClass_ProjectionUnit::StaticVarnikClass()));
    unit->SetProjectionUnitFactor(factor);
    unit->SetProjectionUnitName(name);
  }
  EXPECT_EQ(UnitsOf(*StreamRoundTrip(*unsorted)), descending);

  // Equal factors keep the order they were stored in, load after load.
  auto equal = TG_Varnik::CreateLocal<TGClass_ProjectionUnits>();
  equal->AddUnit(1000, "mm");
  // Three units share the factor 100, so the names alone show whether sorting keeps their order. A
  // sort that is not stable could swap them.
  for (const char* name : {"m", "Meter", "metre"}) equal->AddUnit(100, name);
  const auto once = StreamRoundTrip(*equal);
  EXPECT_EQ(UnitsOf(*once), UnitsOf(*equal));
  // The second load starts from data that is already sorted, and the copy below must keep the
  // order as well.
  EXPECT_EQ(UnitsOf(*StreamRoundTrip(*once)), UnitsOf(*equal));
  EXPECT_EQ(UnitsOf(dynamic_cast<const TGClass_ProjectionUnits&>(*once->CreateRootClassCopy())),
            UnitsOf(*equal));
}

TEST_F(GraphicUnitSettingsTest, GraphicUnitSystemsLoadUnchanged) {
  auto settings = TG_Varnik::CreateLocal<TGClass_GraphicUnitSystems>();
  EXPECT_FALSE(settings->UnitSystemFixed());
  EXPECT_EQ(settings->UnitSystemGUIDs()->Count(), 0);
  EXPECT_EQ(settings->DefaultUnitSystem(), "");
  EXPECT_FALSE(settings->AllowQuickConfig());
  EXPECT_EQ(settings->GetUserClassName(), "Unit systems");
  EXPECT_EQ(settings->GetHelpClassID(), 11025);

  settings->SetUnitSystemFixed(true);
  settings->UnitSystemGUIDs()->AddString(kMetricUnitSystemGUID);
  settings->SetDefaultUnitSystem(kMetricUnitSystemGUID);
  // A run-time flag that is not part of the stream: it is true when the settings are written and
  // must be false in the loaded object.
  settings->QVCDefaultUnitSystemChanged = true;
  const auto loaded = StreamRoundTrip(*settings);
  EXPECT_TRUE(loaded->UnitSystemFixed());
  EXPECT_EQ(loaded->UnitSystemGUIDs()->GetString(0), kMetricUnitSystemGUID);
  EXPECT_EQ(loaded->DefaultUnitSystem(), kMetricUnitSystemGUID);
  EXPECT_FALSE(loaded->QVCDefaultUnitSystemChanged);
}

}  // namespace
}  // namespace varnik
