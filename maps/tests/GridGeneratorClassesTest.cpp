// The stored forms of the grid generators, their parameter classes, the interpolation templates
// and the command scripts: defaults and values written back byte for byte, placeholder-written
// streams taken over, and the headers of the settings files.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/app/CommandScripts.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassRegistry.h"
#include "core/model/PassThrough.h"
#include "core/tests/support/ClassAttributesCheck.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/ClassStream.h"
#include "core/util/MessageIds.h"
#include "core/util/VarnikError.h"
#include "maps/generators/ClippingGenerator.h"
#include "maps/generators/ContourLineGenerator.h"
#include "maps/generators/InterpolationExport.h"
#include "maps/generators/InterpolationGenerator.h"
#include "maps/tests/support/ClassStreamBytes.h"
#include "maps/tests/support/MapTestClasses.h"

namespace varnik {
namespace {

using Bytes = std::vector<std::uint8_t>;

// gtest builds a new fixture for each test, so the constructor runs once per test within one
// process. Members are initialised before the constructor body, so the English message table is
// already chosen when the classes are registered, and it stays chosen until the test ends. The
// names the tests compare are English text and rely on that.
class GridGeneratorClassesTest : public ::testing::Test {
 protected:
  GridGeneratorClassesTest() { RegisterCoreClassesOnce(&ProvideMapTestClasses); }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

// Ties a class ID to a function that changes an object of that class. SetValues receives the base
// type and casts with an unchecked static_cast, so the ID and the type named in the cast must
// belong together; a mismatch is undefined behaviour, not a failed check.
struct TClassCase {
  std::uint16_t ClassID;
  std::function<void(TG_Varnik&)> SetValues;
};

// The table is built on the first call and shared by the tests that walk it. A class added here is
// covered both by the round trip and by the check of the item names.
const std::vector<TClassCase>& ClassCases() {
  static const std::vector<TClassCase> cases = {
      {kEGIS_InterpolKrigingClassID,
       [](TG_Varnik& o) { static_cast<TGClass_EGIS_InterpolKriging&>(o).SetSemivariance(sv_Circular); }},
      {kEGIS_InterpolIDWClassID, [](TG_Varnik& o) { static_cast<TGClass_EGIS_InterpolIDW&>(o).SetExponent(2.25); }},
      {kEGIS_InterpolSplineClassID, [](TG_Varnik&) {}},
      {kEGIS_InterpolHeatMapClassID, [](TG_Varnik&) {}},
      {kEGIS_GeneratorWorkExtentClassID,
       [](TG_Varnik& o) { static_cast<TGClass_EGIS_GeneratorWorkExtent&>(o).SetBorderType(wet_inputExtent); }},
      {kEGIS_InterpolationClassID,
       [](TG_Varnik& o) {
         // The nested parameter objects are changed through the generator that holds them, so one
         // stream has to carry all of them. Each value differs from the default asserted in
         // DefaultsAndNames: exponent 2 instead of 3, sv_Gaussian instead of sv_PowerLaw,
         // wet_wholeMap instead of wet_currentView.
         auto& generator = static_cast<TGClass_EGIS_Interpolation&>(o);
         // The umlaut takes more than one byte in UTF-8, so the round trip also covers text
         // outside ASCII.
         generator.SetNumericFieldName("Höhe");
         generator.SetInterpolationType(eit_Kriging);
         generator.InterpolKriging()->SetSemivariance(sv_Gaussian);
         generator.InterpolIDW()->SetExponent(2);
         generator.WorkExtent()->SetBorderType(wet_wholeMap);
       }},
      {kEGIS_ClippingClassID,
       [](TG_Varnik& o) {
         auto& clipping = static_cast<TGClass_EGIS_Clipping&>(o);
         clipping.SetPolygonLayerName("Flächen");
         // A negative number shows that the sign survives storage; the default is 0.
         clipping.SetSHPID(-7);
       }},
      {kEGIS_ContourLineClassID,
       [](TG_Varnik& o) {
         auto& contour = static_cast<TGClass_EGIS_ContourLine&>(o);
         // Zero is a real setting here and not "unset", since a new object starts with 2 decimals.
         contour.SetDecimals(0);
         contour.SetUseAttributeField(false);
         contour.SetAttributeField("HOEHE");
         contour.SetInterval(2.5);
         contour.SetBase(-10);
       }},
      {kCommandScriptClassID,
       [](TG_Varnik& o) {
         auto& script = static_cast<TGClass_CommandScript&>(o);
         script.SetDisplayName("Kriging");
         script.SetDescriptionText("Raster");
         // The CR LF pair has to come back unchanged, because the streams are compared byte by
         // byte.
         script.SetScript("Sub Main\r\nEnd Sub");
         script.SetCSVTempFileFormat(sctf_LocalSettings);
       }},
      {kCommandScriptsClassID, [](TG_Varnik& o) { static_cast<TGClass_CommandScripts&>(o).AddScript()->SetScript("x"); }},
      {kSurferScriptContainerClassID,
       [](TG_Varnik& o) {
         auto& container = static_cast<TGClass_SurferScriptContainer&>(o);
         container.SetScripterPath("/opt/scripter");
         container.SetScripterExecuteParam("-q");
         container.GetScripts()->AddScript()->SetDisplayName("A");
       }},
      {kInterpolationExportClassID,
       [](TG_Varnik& o) {
         static_cast<TGClass_InterpolationExport&>(o).ScriptContainer()->GetScripts()->AddScript()->SetScript("s");
       }},
  };
  return cases;
}

// Each class goes through two rounds on the same object: first its defaults are saved, loaded and
// saved again, then SetValues changes it and the round is repeated. Comparing the bytes of two
// saves needs no knowledge of the single fields.
TEST_F(GridGeneratorClassesTest, EveryClassRoundTripsWithDefaultsAndWithValues) {
  for (const TClassCase& c : ClassCases()) {
    SCOPED_TRACE(c.ClassID);
    std::unique_ptr<TG_Varnik> object = CreateRootByClassID(c.ClassID);
    // This has to come before SetValues: a placeholder can also give its bytes back unchanged,
    // which would let the comparison pass, and the static_cast in SetValues would be invalid on
    // it.
    ASSERT_EQ(dynamic_cast<TG_PassThrough*>(object.get()), nullptr) << "the real class, not the placeholder";
    EXPECT_EQ(object->GetVarnikClassRegGUID(), c.ClassID);
    const Bytes defaults = Saved(*object);
    EXPECT_EQ(Saved(*Loaded(c.ClassID, defaults)), defaults);
    c.SetValues(*object);
    const Bytes values = Saved(*object);
    // Without a difference the second round would only repeat the first. The spline and heat map
    // entries have an empty SetValues, so their bytes stay equal and they are left out.
    if (c.ClassID != kEGIS_InterpolSplineClassID && c.ClassID != kEGIS_InterpolHeatMapClassID) {
      EXPECT_NE(values, defaults);
    }
    std::unique_ptr<TG_Varnik> loaded = Loaded(c.ClassID, values);
    EXPECT_EQ(Saved(*loaded), values);
    // A copy made from the loaded object has to save the same bytes, so copying may neither drop a
    // value nor reset it to its default.
    EXPECT_EQ(Saved(*loaded->CreateRootClassCopy()), values);
  }
}

TEST_F(GridGeneratorClassesTest, RealClassesNameEveryItem) {
  std::vector<std::string> names;
  // The names are looked up in the registry by ID, so the list cannot drift away from ClassCases.
  for (const TClassCase& c : ClassCases()) names.push_back(RegisteredClassOf(c.ClassID).Name());
  ExpectRealClassesNameTheirItems(names, {}, true);
}

TEST_F(GridGeneratorClassesTest, DefaultsAndNames) {
  auto generator = TG_Varnik::CreateRoot<TGClass_EGIS_Interpolation>();
  EXPECT_EQ(generator->NumericFieldName(), "");
  EXPECT_EQ(generator->InterpolationType(), eit_IDW);
  EXPECT_DOUBLE_EQ(generator->InterpolIDW()->Exponent(), 3);
  EXPECT_EQ(generator->InterpolKriging()->Semivariance(), sv_PowerLaw);
  EXPECT_EQ(generator->WorkExtent()->BorderType(), wet_currentView);
  EXPECT_EQ(generator->WorkExtent()->PossibleOptions, 0b111);
  EXPECT_FALSE(generator->Running());
  EXPECT_EQ(generator->ObjectCount(), 0);
  EXPECT_EQ(generator->GetUserClassName(), "Interpolation");
  EXPECT_EQ(generator->WorkExtent()->GetUserClassName(), "Cutting");
  EXPECT_EQ(generator->InterpolIDW()->GetUserClassName(), "Inverse Distance Weighted");
  EXPECT_EQ(generator->GetSaveConfigExtension(), "Map Interpolation Config|*.mic");

  auto contour = TG_Varnik::CreateRoot<TGClass_EGIS_ContourLine>();
  EXPECT_EQ(contour->Decimals(), 2);
  EXPECT_TRUE(contour->UseAttributeField());
  EXPECT_EQ(contour->AttributeField(), "LINEVALUE");
  EXPECT_EQ(contour->Interval(), 0);
  EXPECT_EQ(contour->Base(), 0);
  EXPECT_FALSE(contour->WasLoaded());
  EXPECT_EQ(contour->GetUserClassName(), "Contour lines");
  // The interval is item 4 of the stream, as the placeholder test below shows. Setting 5 moves it
  // off its default of 0 before saving.
  contour->SetInterval(5);
  std::unique_ptr<TG_Varnik> loaded = Loaded(kEGIS_ContourLineClassID, Saved(*contour));
  EXPECT_TRUE(static_cast<TGClass_EGIS_ContourLine&>(*loaded).WasLoaded()) << "item 4 came from the stream";

  auto clipping = TG_Varnik::CreateRoot<TGClass_EGIS_Clipping>();
  EXPECT_EQ(clipping->SHPID(), 0);
  EXPECT_EQ(clipping->GetUserClassName(), "Clipping");

  auto container = TG_Varnik::CreateRoot<TGClass_SurferScriptContainer>();
  EXPECT_EQ(container->ScripterPath(), "C:\\program files\\golden software\\surfer\\scripter\\scripter.exe");
  EXPECT_EQ(container->ScripterExecuteParam(), "-x");
  EXPECT_EQ(container->GetScripts()->Count(), 0);
  // Without a display name the script answers with the general name "Script"; once a display name
  // is set, that one is returned.
  TGClass_CommandScript* script = container->GetScripts()->AddScript();
  EXPECT_EQ(script->GetCSVTempFileFormat(), sctf_US);
  EXPECT_EQ(script->GetUserClassName(), "Script");
  script->SetDisplayName("Gitter");
  EXPECT_EQ(script->GetUserClassName(), "Gitter");
}

// The item numbers and property types written here are the stored format: 1 decimals, 2 use of the
// attribute field, 3 its name, 4 interval, 5 base. Renumbering an item or changing its type in the
// real class breaks this test, and with it the reading of existing streams.
TEST_F(GridGeneratorClassesTest, APlaceholderWrittenStreamLoadsIntoTheRealClass) {
  TG_PassThrough placeholder;
  placeholder.SetStoredClassID(kEGIS_ContourLineClassID);
  AddItem<TG_PropertyByte>(placeholder, 1).Value = 3;
  // The flag is stored as a byte, and 0 has to be read as false, the opposite of the default.
  AddItem<TG_PropertyByte>(placeholder, 2).Value = 0;
  AddItem<TG_PropertyString>(placeholder, 3).Value = "Z";
  AddItem<TG_PropertyReal>(placeholder, 4).Value = 0.5;
  AddItem<TG_PropertyReal>(placeholder, 5).Value = 100;
  const Bytes written = Saved(placeholder);
  std::unique_ptr<TG_Varnik> loaded = Loaded(kEGIS_ContourLineClassID, written);
  auto* contour = dynamic_cast<TGClass_EGIS_ContourLine*>(loaded.get());
  ASSERT_NE(contour, nullptr);
  EXPECT_EQ(contour->Decimals(), 3);
  EXPECT_FALSE(contour->UseAttributeField());
  EXPECT_EQ(contour->AttributeField(), "Z");
  EXPECT_DOUBLE_EQ(contour->Interval(), 0.5);
  EXPECT_DOUBLE_EQ(contour->Base(), 100);
  // Reading the values is not enough: the real class must also write the same items in the same
  // form as the placeholder did.
  EXPECT_EQ(Saved(*loaded), written);

  TG_PassThrough idw;
  idw.SetStoredClassID(kEGIS_InterpolIDWClassID);
  // The exponent is stored as item 3, not as item 1, although it is the only item written here.
  AddItem<TG_PropertyReal>(idw, 3).Value = 1.5;
  const Bytes idwBytes = Saved(idw);
  std::unique_ptr<TG_Varnik> idwLoaded = Loaded(kEGIS_InterpolIDWClassID, idwBytes);
  ASSERT_NE(dynamic_cast<TGClass_EGIS_InterpolIDW*>(idwLoaded.get()), nullptr);
  EXPECT_DOUBLE_EQ(static_cast<TGClass_EGIS_InterpolIDW&>(*idwLoaded).Exponent(), 1.5);
  EXPECT_EQ(Saved(*idwLoaded), idwBytes);
}

TEST_F(GridGeneratorClassesTest, TheSettingsFileHeaderIsChecked) {
  ExpectFileHeaderChecked(
      [] {
        // The lambda hands out a fresh generator on each call. The return converts it to a pointer
        // to the base class, so the helper can work without knowing the concrete type.
        auto generator = TG_Varnik::CreateRoot<TGClass_EGIS_Interpolation>();
        generator->SetNumericFieldName("Z");
        return std::unique_ptr<TG_Varnik>(std::move(generator));
      },
      kEGIS_InterpolationClassID, "Varnik-VarnikEmbeddedGISInterpolation");
}

}  // namespace
}  // namespace varnik
