// The geometry editor's display options: the five classes write back what they load, new sets
// take their parent's defaults while loaded ones keep theirs, and the whole set survives the
// user settings as class XML.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "core/model/ClassIds.h"
#include "core/model/ClassRegistry.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/Messages.h"
#include "core/util/RegistrySettings.h"
#include "maps/geometry_editor/GeoEditorClasses.h"
#include "maps/tests/support/ClassStreamBytes.h"
#include "maps/tests/support/MapTestClasses.h"

namespace varnik {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Builds the editor's display options, saves them as a class stream or into the user settings,
// loads them into other objects and compares bytes and values. Creating objects by class id needs
// the registration in the constructor, and the user class names are compared in English, so the
// message table is fixed to that language. The settings file lies in the temporary folder: the
// folder member comes first because the settings guard takes its path from it, and the guard ends
// before the folder does.
class GeoEditorClassesTest : public ::testing::Test {
 protected:
  GeoEditorClassesTest() { RegisterCoreClassesOnce(&ProvideMapTestClasses); }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  const TTempFolder FFolder{"varnik-geoeditor"};
  const TSettingsFileGuard FSettings{FFolder.Path() / "settings.ini"};
};

TEST_F(GeoEditorClassesTest, EachClassWritesBackWhatItLoaded) {
  struct TCase {
    std::uint16_t ClassID;
    const char* Name;
    const char* UserName;
    std::int32_t Image;
  };
  const TCase cases[] = {
      {kGeoEditor_DisplaySetClassID, "TGClass_GeoEditor_DisplaySet", "Properties", 33},
      {kGeoEditor_LineClassID, "TGClass_GeoEditor_Line", "Line", 12},
      {kGeoEditor_MarkerClassID, "TGClass_GeoEditor_Marker", "Nodal points", 97},
      {kGeoEditor_VirtualMarkerClassID, "TGClass_GeoEditor_VirtualMarker", "Help nodes", 247},
      {kGeoEditor_BehaviorClassID, "TGClass_GeoEditor_Behavior", "Display options", 35},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::unique_ptr<TG_Varnik> object = CreateRootByClassID(c.ClassID);
    EXPECT_EQ(object->ClassName(), c.Name);
    EXPECT_EQ(object->GetUserClassName(), c.UserName);
    EXPECT_EQ(object->GetImageIndex(), c.Image);
    const Bytes written = Saved(*object);
    std::unique_ptr<TG_Varnik> loaded = Loaded(c.ClassID, written);
    // The new object's bytes are the reference. Loading them and saving again must give the same
    // bytes, and so must a copy made from the loaded object, so nothing stored may be lost or
    // reordered on either way.
    EXPECT_EQ(Saved(*loaded), written);
    EXPECT_EQ(Saved(*loaded->CreateRootClassCopy()), written);
  }
}

TEST_F(GeoEditorClassesTest, NewSetsTakeTheirParentsDefaultsAndLoadedOnesKeepTheirs) {
  auto options = TG_Varnik::CreateRoot<TGClass_GeoEditor_Behavior>();
  const IEditorProperties& properties = *options;
  struct TCase {
    const char* Name;
    const TGClass_GeoEditor_DisplaySet* Set;
    std::uint8_t Size;
    std::int32_t Color;
    std::uint32_t KitColor;
  };
  // Color keeps red in the low byte, and KitColor is opaque ARGB. 65314 is 0x0000FF22, red 0x22
  // and green 0xFF, and so becomes 0xFF22FF00; the line's 0x00EE0000 is blue and becomes
  // 0xFF0000EE.
  const TCase fresh[] = {
      {"marker", properties.GetGeoEditor_Marker()->DisplaySet(), 8, 255, 0xFFFF0000},
      {"virtual marker", properties.GetGeoEditor_VirtualMarker()->DisplaySet(), 6, 65314, 0xFF22FF00},
      {"line", properties.GetGeoEditor_Line()->DisplaySet(), 2, 0x00EE0000, 0xFF0000EE},
  };
  for (const TCase& c : fresh) {
    SCOPED_TRACE(c.Name);
    ASSERT_NE(c.Set, nullptr);
    EXPECT_EQ(c.Set->Size(), c.Size);
    EXPECT_EQ(c.Set->Color(), c.Color);
    EXPECT_EQ(c.Set->KitColor(), c.KitColor);
    EXPECT_TRUE(c.Set->Visible());
  }
  // With no parent to supply defaults the set falls back to the class's own values, which are also
  // the line's: size 2 and the same blue.
  auto alone = TG_Varnik::CreateRoot<TGClass_GeoEditor_DisplaySet>();
  EXPECT_EQ(alone->Size(), 2);
  EXPECT_EQ(alone->Color(), 0x00EE0000);

  // A stored set keeps its values, even those equal to the class defaults.
  options->GetGeoEditor_Marker()->DisplaySet()->SetSize(2);
  options->GetGeoEditor_Marker()->DisplaySet()->SetColor(0x00EE0000);
  options->GetGeoEditor_VirtualMarker()->DisplaySet()->SetVisible(false);
  const Bytes written = Saved(*options);
  std::unique_ptr<TG_Varnik> object = Loaded(kGeoEditor_BehaviorClassID, written);
  auto* loaded = dynamic_cast<TGClass_GeoEditor_Behavior*>(object.get());
  ASSERT_NE(loaded, nullptr);
  // Had loading applied the marker's defaults again, the size would read 8 and the color 255. The
  // stored values equal the class defaults, so they cannot serve as a sign that nothing was set.
  EXPECT_EQ(loaded->GetGeoEditor_Marker()->DisplaySet()->Size(), 2);
  EXPECT_EQ(loaded->GetGeoEditor_Marker()->DisplaySet()->Color(), 0x00EE0000);
  EXPECT_FALSE(loaded->GetGeoEditor_VirtualMarker()->DisplaySet()->Visible());
  EXPECT_EQ(loaded->GetGeoEditor_VirtualMarker()->DisplaySet()->Size(), 6);
}

TEST_F(GeoEditorClassesTest, DisplayOptionsRoundTripThroughTheUserSettings) {
  auto options = TG_Varnik::CreateRoot<TGClass_GeoEditor_Behavior>();
  options->GetGeoEditor_Line()->DisplaySet()->SetSize(5);
  options->GetGeoEditor_Line()->DisplaySet()->SetColor(0x00123456);
  options->GetGeoEditor_Marker()->DisplaySet()->SetVisible(false);
  options->SaveToUserRegistry(kGeometryEditorSettingsKey, kGeometryEditorSettingsValue);
  EXPECT_NE(RegReadString({}, "ChildWindows\\GeometryEditor", "UserSettings", {}).find("<VarnikClass"),
            std::string::npos);

  // Starts from the defaults, line size 2 and marker visible, so the 5 and the hidden marker below
  // must come from the settings.
  auto copy = TG_Varnik::CreateRoot<TGClass_GeoEditor_Behavior>();
  ASSERT_TRUE(copy->LoadFromUserRegistry(kGeometryEditorSettingsKey, kGeometryEditorSettingsValue));
  EXPECT_EQ(copy->GetGeoEditor_Line()->DisplaySet()->Size(), 5);
  EXPECT_EQ(copy->GetGeoEditor_Line()->DisplaySet()->Color(), 0x00123456);
  EXPECT_FALSE(copy->GetGeoEditor_Marker()->DisplaySet()->Visible());
  EXPECT_EQ(copy->GetGeoEditor_Marker()->DisplaySet()->Size(), 8);
  EXPECT_EQ(Saved(*copy), Saved(*options));
}

}  // namespace
}  // namespace varnik
