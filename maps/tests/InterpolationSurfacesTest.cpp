// The interpolation-surface monitoring: stored forms (item 20 as the general collection), the
// script fragments under any locale, the look-ups, themes and the point-list files.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "core/model/ChildLookup.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassRegistry.h"
#include "core/model/PassThrough.h"
#include "core/tests/support/ClassAttributesCheck.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/ConvertError.h"
#include "core/text/StringList.h"
#include "core/util/ClassStream.h"
#include "maps/generators/InterpolationSurfaces.h"
#include "maps/tests/support/ClassStreamBytes.h"
#include "maps/tests/support/MapTestClasses.h"

namespace varnik {
namespace {

using Bytes = std::vector<std::uint8_t>;

// gtest builds a new fixture for each test, so the map classes are registered before any body
// runs. Without that, CreateRootByClassID and Loaded would have no real interpolation-surface
// classes to create from a class id.
class InterpolationSurfacesTest : public ::testing::Test {
 protected:
  InterpolationSurfacesTest() { RegisterCoreClassesOnce(&ProvideMapTestClasses); }

  // Held as a member, so the English message table covers the whole body of each test, including
  // the derived file tests.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

// The decimal comma and the thousands point trade places against the script notation, so a number
// written by locale shows at once: 1.5 would come out as "1,5". One test needs this setting to be
// ignored, another needs it to be read.
LocaleSettings GermanLocale() {
  LocaleSettings settings;
  settings.DecimalSeparator = U',';
  settings.ThousandSeparator = U'.';
  return settings;
}

// Creates the member inside the collection and returns a plain pointer that the caller must not
// delete. The static_cast checks nothing, so T has to be the class that is really created for
// T::StaticVarnikClass().
template <class T>
T* AddMember(TG_Varnik& ACollection) {
  return static_cast<T*>(ACollection.AddClassToCollection(T::StaticVarnikClass()));
}

// A monitoring with every class in it, values set in each.
std::unique_ptr<TGClass_InterpolSrfMonitoring> FullMonitoring() {
  // The returned root holds everything added below, and the plain pointers to its members are of
  // use only while it lives. Several tests rely on the exact values and counts, so a change here
  // has to be followed in their expectations.
  auto monitoring = TG_Varnik::CreateRoot<TGClass_InterpolSrfMonitoring>();
  monitoring->SetPVString(TGClass_InterpolSrfMonitoring::DatabaseIdent, "Grundwasser");
  monitoring->SetPVString(TGClass_InterpolSrfMonitoring::MonitoringPathIdent, "C:\\Monitoring");
  auto* process = AddMember<TGClass_InterpolSrfProcess>(*monitoring->Processes());
  process->SetPVString(TGClass_InterpolSrfProcess::NameIdent, "Flurabstand");
  process->SetPVBoolean(TGClass_InterpolSrfProcess::ActiveIdent, true);
  process->SetPVReal(TGClass_InterpolSrfProcess::XMinIdent, 1.5);
  process->SetPVInt32(TGClass_InterpolSrfProcess::RowsIdent, -3);
  auto* source = AddMember<TGClass_InterpolSrfDatasource>(*process->Datasources());
  source->SetPVString(TGClass_InterpolSrfDatasource::NameIdent, "Pegel");
  AddMember<TGClass_InterpolSrfMespoint>(*source->MespointList())->SetInvid("P00001LOC1000001");
  // The entries go by position: type, level, name, then two texts and the visible flag as the
  // sixth. This theme belongs to the process itself; the difference below gets its own.
  process->AddTheme({"Linie", "2.5", "Höhe", "1", "2", "1"});
  auto* difference = AddMember<TGClass_InterpolSrfSubProcDifference>(*process->SubProcDifferences());
  difference->SetPVString(TGClass_InterpolSrfSubProcDifference::ControlGridIdent, "a.grd");
  // An empty level is allowed and reads as 0, while the sixth entry has to be a number.
  difference->AddTheme({"Fläche", "", "Δ", "", "", "0"});
  // A second difference left at its defaults, so the stored collection holds two members of which
  // just the first has a control grid.
  AddMember<TGClass_InterpolSrfSubProcDifference>(*process->SubProcDifferences());
  return monitoring;
}

struct TClassCase {
  std::uint16_t ClassID;
  // Has to change the stored form of a default object, because the test fails when the bytes
  // before and after are equal. It takes the base class since the object is created by class id.
  std::function<void(TG_Varnik&)> SetValues;
};

TEST_F(InterpolationSurfacesTest, EveryClassRoundTripsByteForByte) {
  // Single classes get one property changed and collections get one member. A new persistent class
  // of this group needs its own row, or nothing here checks its stored form.
  const std::vector<TClassCase> cases = {
      {kInterpolSrfThemeClassID, [](TG_Varnik& o) { o.SetPVReal(TGClass_InterpolSrfTheme::LevelIdent, 0.1); }},
      {kInterpolSrfThemesClassID, [](TG_Varnik& o) { AddMember<TGClass_InterpolSrfTheme>(o); }},
      {kInterpolSrfKrigingClassID,
       [](TG_Varnik& o) { o.SetPVInt32(TGClass_InterpolSrfKriging::SearchRad2Ident, -1); }},
      {kInterpolSrfInterpolationsClassID, [](TG_Varnik& o) { AddMember<TGClass_InterpolSrfKriging>(o); }},
      {kInterpolSrfVariogramClassID, [](TG_Varnik& o) { o.SetPVReal(TGClass_InterpolSrfVariogram::PowerIdent, 2); }},
      {kInterpolSrfVariogramsClassID, [](TG_Varnik& o) { AddMember<TGClass_InterpolSrfVariogram>(o); }},
      {kInterpolSrfLabelClassID, [](TG_Varnik& o) { o.SetPVByte(TGClass_InterpolSrfLabel::OrientLabelsUphillIdent, 1); }},
      {kInterpolSrfLabelsClassID, [](TG_Varnik& o) { AddMember<TGClass_InterpolSrfLabel>(o); }},
      {kInterpolSrfProcessClassID,
       [](TG_Varnik& o) {
         // The cast relies on the class id in the same row having created the object.
         AddMember<TGClass_InterpolSrfSubProcDifference>(*static_cast<TGClass_InterpolSrfProcess&>(o).SubProcDifferences());
       }},
      {kInterpolSrfProcessesClassID, [](TG_Varnik& o) { AddMember<TGClass_InterpolSrfProcess>(o); }},
      {kInterpolSrfMespointClassID, [](TG_Varnik& o) { o.SetPVString(TGClass_InterpolSrfMespoint::DescriptionIdent, "ä"); }},
      {kInterpolSrfMespointListClassID, [](TG_Varnik& o) { AddMember<TGClass_InterpolSrfMespoint>(o); }},
      {kInterpolSrfDatasourceClassID, [](TG_Varnik& o) { o.SetPVString(TGClass_InterpolSrfDatasource::FileNameIdent, "x"); }},
      {kInterpolSrfDatasourceListClassID, [](TG_Varnik& o) { AddMember<TGClass_InterpolSrfDatasource>(o); }},
      {kInterpolSrfMonitoringClassID, [](TG_Varnik& o) { o.AssignClass(FullMonitoring().get()); }},
      {kInterpolSrfSubProcDifferenceClassID,
       [](TG_Varnik& o) { o.SetPVBoolean(TGClass_InterpolSrfSubProcDifference::ActiveIdent, true); }},
  };
  std::vector<std::string> names;
  for (const TClassCase& c : cases) {
    // Adds the class id to each failure message, as the assertions are the same for all rows.
    SCOPED_TRACE(c.ClassID);
    std::unique_ptr<TG_Varnik> object = CreateRootByClassID(c.ClassID);
    // A placeholder also carries stored items through unchanged, so the byte comparisons below
    // could pass for a class that was never registered. ASSERT ends the whole test here, not just
    // this row.
    ASSERT_EQ(dynamic_cast<TG_PassThrough*>(object.get()), nullptr) << "the real class, not the placeholder";
    EXPECT_EQ(object->GetVarnikClassRegGUID(), c.ClassID);
    const Bytes defaults = Saved(*object);
    // Default objects are checked first, so a fault in the bare stored form is told apart from one
    // in a changed value.
    EXPECT_EQ(Saved(*Loaded(c.ClassID, defaults)), defaults);
    c.SetValues(*object);
    const Bytes values = Saved(*object);
    // If SetValues had no effect, the comparisons that follow would merely repeat the check of the
    // defaults.
    EXPECT_NE(values, defaults);
    std::unique_ptr<TG_Varnik> loaded = Loaded(c.ClassID, values);
    EXPECT_EQ(Saved(*loaded), values);
    // The copy is taken from the loaded object, so it covers values that came out of a stream and
    // not just those set in memory.
    EXPECT_EQ(Saved(*loaded->CreateRootClassCopy()), values);
    names.push_back(RegisteredClassOf(c.ClassID).Name());
  }
  // Stands after the loop because it takes the names of all the rows together.
  ExpectRealClassesNameTheirItems(names, {}, true);
}

TEST_F(InterpolationSurfacesTest, DifferencesAreStoredAsTheGeneralCollection) {
  auto monitoring = FullMonitoring();
  const Bytes bytes = Saved(*monitoring);
  auto loaded = Loaded(kInterpolSrfMonitoringClassID, bytes);
  // A static_cast leaves a null pointer null, so the ASSERT below still catches a missing first
  // item, but the type itself is not checked.
  auto* process = static_cast<TGClass_InterpolSrfProcess*>(
      static_cast<TGClass_InterpolSrfMonitoring&>(*loaded).Processes()->CollectionItemClass(0));
  ASSERT_NE(process, nullptr);
  TGClass_InterpolSrfSubProcDifferences* differences = process->SubProcDifferences();
  ASSERT_NE(differences, nullptr);
  // The C++ type is the differences class, yet the id it reports and stores is that of the general
  // collection. The id alone therefore does not tell a reader that the members are differences.
  EXPECT_EQ(differences->GetVarnikClassRegGUID(), kVarnikCollectionClassID);
  EXPECT_EQ(differences->CountChildClasses(TGClass_InterpolSrfSubProcDifference::StaticVarnikClass()), 2);
  // Here the cast does check the type: the members have to come back as the real class although
  // their collection is stored as a general one.
  auto* first = dynamic_cast<TGClass_InterpolSrfSubProcDifference*>(differences->CollectionItemClass(0));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetPVString(TGClass_InterpolSrfSubProcDifference::ControlGridIdent), "a.grd");
  EXPECT_EQ(first->Themes()->CountChildClasses(TGClass_InterpolSrfTheme::StaticVarnikClass()), 1);
  // Saved after the look-ups above, so it also shows that reading through the accessors leaves the
  // stored form as it was.
  EXPECT_EQ(Saved(*loaded), bytes);

  // Any reader takes item 20 as the general collection of persistent classes.
  auto general = CreateRootByClassID(kVarnikCollectionClassID);
  // The collection is streamed alone, without its process, so the general collection has nothing
  // but these bytes to tell it which classes its members have.
  TVarnikStream stream;
  differences->SaveVarnikClassToStream(stream);
  TVarnikStream again(stream.Bytes());
  general->LoadVarnikClassFromStream(again);
  EXPECT_EQ(general->CountChildClasses(TGClass_InterpolSrfSubProcDifference::StaticVarnikClass()), 2);
}

TEST_F(InterpolationSurfacesTest, AStoredItem20OfAnotherClassSurvivesUnchanged) {
  // The placeholder is used to build a stored process by hand, with an item 20 that the real class
  // would not create itself.
  TG_PassThrough process;
  process.SetStoredClassID(kInterpolSrfProcessClassID);
  AddItem<TG_PropertyString>(process, 1).Value = "Alt";
  auto other = std::make_unique<TG_PassThrough>();
  other->SetStoredClassID(kInterpolSrfMespointClassID);
  // The ident puts the object in the slot of the differences, while its class id is that of a
  // measuring point.
  other->SetIdent(TGClass_InterpolSrfProcess::SubProcDifferencesIdent);
  AddItem<TG_PropertyString>(*other, 1).Value = "fremd";
  // The process takes over the object, and "other" is empty from here on.
  process.InsertItem(std::move(other));
  const Bytes written = Saved(process);
  auto loaded = Loaded(kInterpolSrfProcessClassID, written);
  auto& real = static_cast<TGClass_InterpolSrfProcess&>(*loaded);
  EXPECT_EQ(real.Name(), "Alt");
  // Null means that item 20 is not a collection of differences, so code that uses the accessor has
  // to check for it.
  EXPECT_EQ(real.SubProcDifferences(), nullptr);
  // These bytes are not compared with "written", which lacks the defaults. The stable state is
  // reached with this first save, and the comparison at the end holds the second save against it.
  const Bytes saved = Saved(*loaded);
  // The real class adds its own defaults; the foreign item 20 is written as it came.
  auto reloaded = Loaded(kInterpolSrfProcessClassID, saved);
  TG_Varnik* item20 = ChildOf(*reloaded, TGClass_InterpolSrfProcess::SubProcDifferencesIdent);
  ASSERT_NE(item20, nullptr);
  EXPECT_EQ(item20->GetVarnikClassRegGUID(), kInterpolSrfMespointClassID);
  EXPECT_EQ(item20->GetPVString(1), "fremd");
  EXPECT_EQ(Saved(*reloaded), saved);
}

TEST_F(InterpolationSurfacesTest, UserClassNames) {
  auto monitoring = FullMonitoring();
  EXPECT_EQ(monitoring->GetUserClassName(), "Monitoring");
  EXPECT_EQ(monitoring->Processes()->GetUserClassName(), "Berechnungen");
  auto* process = static_cast<TGClass_InterpolSrfProcess*>(monitoring->Processes()->CollectionItemClass(0));
  // An object with a name shows that name, here the one set in FullMonitoring; the collections
  // show fixed German titles although the message table is English.
  EXPECT_EQ(process->GetUserClassName(), "Flurabstand");
  EXPECT_EQ(process->SubProcDifferences()->GetUserClassName(), "weitere Berechnungen");
  EXPECT_EQ(process->Datasources()->GetUserClassName(), "Datenquellen");
  EXPECT_EQ(process->Themes()->GetUserClassName(), "Ausgabethemen");
  EXPECT_EQ(TG_Varnik::CreateRoot<TGClass_InterpolSrfProcess>()->GetUserClassName(), "untitled");
  EXPECT_EQ(TG_Varnik::CreateRoot<TGClass_InterpolSrfSubProcDifference>()->GetUserClassName(), "untitled");
  EXPECT_EQ(TG_Varnik::CreateRoot<TGClass_InterpolSrfDatasource>()->GetUserClassName(), "untitled");
  EXPECT_EQ(TG_Varnik::CreateRoot<TGClass_InterpolSrfTheme>()->GetUserClassName(), "untitled");
}

TEST_F(InterpolationSurfacesTest, FragmentsUseThePointWhateverTheLocale) {
  // Declared first, so every fragment below is built while the comma is the decimal separator.
  TLocaleGuard german(GermanLocale());
  auto kriging = TG_Varnik::CreateRoot<TGClass_InterpolSrfKriging>();
  EXPECT_EQ(kriging->GetOptions(),
            ",SearchEnable:=true,SearchDataPerSect:=0,SearchMinData:=0,SearchMaxEmpty:=0,SearchRad1:=0,"
            "SearchRad2:=0,SearchAngle:=0,AnisotropyRatio:=0")
      << "0 is not 1, and an angle of 0 is left out";
  // SearchDataPerSect decides on the whole search block: -1 drops it, while 0 above and 8 below
  // write it. An anisotropy ratio of 1 is left out on its own account, so together nothing
  // remains.
  kriging->SetPVInt32(TGClass_InterpolSrfKriging::SearchDataPerSectIdent, -1);
  kriging->SetPVReal(TGClass_InterpolSrfKriging::AnisotropyRatioIdent, 1);
  EXPECT_EQ(kriging->GetOptions(), "");
  kriging->SetPVInt32(TGClass_InterpolSrfKriging::SearchDataPerSectIdent, 8);
  kriging->SetPVInt32(TGClass_InterpolSrfKriging::SearchRad1Ident, -250);
  // The sum is not the double nearest to 0.3, so a text of "0.3" would read back as another value.
  // All 17 digits are needed here. The ratio is still 1 from above, hence an anisotropy angle
  // without a ratio.
  kriging->SetPVReal(TGClass_InterpolSrfKriging::SearchAngleIdent, 0.1 + 0.2);
  kriging->SetPVReal(TGClass_InterpolSrfKriging::AnisotropyAngleIdent, 45.5);
  EXPECT_EQ(kriging->GetOptions(),
            ",SearchEnable:=true,SearchDataPerSect:=8,SearchMinData:=0,SearchMaxEmpty:=0,SearchRad1:=-250,"
            "SearchRad2:=0,SearchAngle:=0.30000000000000004,AnisotropyAngle:=45.5");
  EXPECT_EQ(std::stod("0.30000000000000004"), 0.1 + 0.2) << "the shortest text reads back";

  auto variogram = TG_Varnik::CreateRoot<TGClass_InterpolSrfVariogram>();
  variogram->SetPVString(TGClass_InterpolSrfVariogram::VarioTypeIdent, "srfVarLinear");
  variogram->SetPVReal(TGClass_InterpolSrfVariogram::Param1Ident, 1.25);
  // Param2 and Power are set but do not appear in the expected text: for srfVarLinear just Param1
  // is written. The fragment also starts without a comma, unlike the kriging options.
  variogram->SetPVReal(TGClass_InterpolSrfVariogram::Param2Ident, 7);
  variogram->SetPVReal(TGClass_InterpolSrfVariogram::PowerIdent, 9);
  variogram->SetPVReal(TGClass_InterpolSrfVariogram::AnisotropyRatioIdent, 2);
  variogram->SetPVReal(TGClass_InterpolSrfVariogram::AnisotropyAngleIdent, -0.5);
  EXPECT_EQ(variogram->GetVariogram(),
            "VarioType:=srfVarLinear, Param1:=1.25, AnisotropyRatio:=2, AnisotropyAngle:=-0.5");

  auto process = TG_Varnik::CreateRoot<TGClass_InterpolSrfProcess>();
  process->SetPVReal(TGClass_InterpolSrfProcess::XMinIdent, 1.5);
  process->SetPVReal(TGClass_InterpolSrfProcess::XMaxIdent, 10);
  process->SetPVReal(TGClass_InterpolSrfProcess::YMinIdent, 2);
  process->SetPVReal(TGClass_InterpolSrfProcess::YMaxIdent, 20);
  // The two texts order the same corners differently: the area goes xMin, xMax, yMin, yMax, the
  // corner text xMin, yMin, xMax, yMax. The four distinct values make a swap visible.
  EXPECT_EQ(process->GetArea(), ",xMin:=1.5,xMax:=10,yMin:=2,yMax:=20");
  EXPECT_EQ(process->CornersAsString(), "1.5/2/10/20");

  auto label = TG_Varnik::CreateRoot<TGClass_InterpolSrfLabel>();
  EXPECT_TRUE(label->HasFrequencies());
  label->SetPVInt32(TGClass_InterpolSrfLabel::LabelFreqFirstIdent, 1);
  label->SetPVInt32(TGClass_InterpolSrfLabel::LabelFreqSetIdent, 2);
  label->SetPVInt32(TGClass_InterpolSrfLabel::LabelFreqSkipIdent, -1);
  // GetFrequencies writes its text whatever HasFrequencies answers: with 1, 2 and -1 the fragment
  // is complete, although the next line expects false.
  EXPECT_EQ(label->GetFrequencies(), "FirstIndex:=1,NumberToSet:=2,NumberToSkip:=-1");
  EXPECT_FALSE(label->HasFrequencies());
}

TEST_F(InterpolationSurfacesTest, LookUps) {
  auto monitoring = TG_Varnik::CreateRoot<TGClass_InterpolSrfMonitoring>();
  for (const char* typ : {"GW", "gw", "GW"}) {
    auto* process = AddMember<TGClass_InterpolSrfProcess>(*monitoring->Processes());
    process->SetPVString(TGClass_InterpolSrfProcess::TypIdent, typ);
    // The count is taken after the process was added, so the names run N-GW1, N-gw2, N-GW3.
    process->SetPVString(TGClass_InterpolSrfProcess::NameIdent, std::string("N-") + typ +
                                                                     std::to_string(monitoring->Processes()->Count()));
  }
  EXPECT_EQ(monitoring->GetProcessName("gw"), "N-gw2") << "case-sensitive";
  // Two processes have the type "GW"; the first in the collection wins and N-GW3 is never
  // returned.
  EXPECT_EQ(monitoring->GetProcessName("GW"), "N-GW1");
  // No match gives an empty name and no exception.
  EXPECT_EQ(monitoring->GetProcessName("Gw"), "");

  auto interpolations = TG_Varnik::CreateRoot<TGClass_InterpolSrfInterpolations>();
  auto* kriging = AddMember<TGClass_InterpolSrfKriging>(*interpolations);
  kriging->SetPVString(TGClass_InterpolSrfKriging::TypIdent, "Grundwasser");
  kriging->SetPVString(TGClass_InterpolSrfKriging::NameIdent, "Größe");
  EXPECT_EQ(interpolations->FindInterpolation("GRUNDWASSER", "GRÖSSE"), nullptr) << "ß is not SS";
  EXPECT_EQ(interpolations->FindInterpolation("GRUNDWASSER", "GRÖßE"), kriging) << "locale rule: Ö";
  // Type and name both have to match; the right type alone finds nothing.
  EXPECT_EQ(interpolations->FindInterpolation("Grundwasser", "x"), nullptr);

  auto variograms = TG_Varnik::CreateRoot<TGClass_InterpolSrfVariograms>();
  auto* variogram = AddMember<TGClass_InterpolSrfVariogram>(*variograms);
  variogram->SetPVString(TGClass_InterpolSrfVariogram::NameIdent, "Über");
  EXPECT_EQ(variograms->FindVariogram("über"), variogram);
  // Case is ignored but the umlaut is not reduced to its base letter.
  EXPECT_EQ(variograms->FindVariogram("uber"), nullptr);

  auto labels = TG_Varnik::CreateRoot<TGClass_InterpolSrfLabels>();
  auto* label = AddMember<TGClass_InterpolSrfLabel>(*labels);
  label->SetPVString(TGClass_InterpolSrfLabel::NameIdent, "Äquidistanz");
  EXPECT_EQ(labels->FindLabel("äQUIDISTANZ"), label);
  EXPECT_EQ(labels->FindLabel(""), nullptr);
}

TEST_F(InterpolationSurfacesTest, AddThemeReadsTheEntries) {
  TLocaleGuard german(GermanLocale());
  auto process = TG_Varnik::CreateRoot<TGClass_InterpolSrfProcess>();
  // With all nine entries given, the last three fill the second GTL text, the data name and the
  // label type.
  TGClass_InterpolSrfTheme* theme =
      process->AddTheme({"Linie", "12,75", "Höhe", "lvl", "gtl", "1", "gtl2", "dat", "label"});
  EXPECT_EQ(theme->Typ(), "Linie");
  EXPECT_DOUBLE_EQ(theme->Level(), 12.75) << "the locale separator becomes the point";
  EXPECT_EQ(theme->Name(), "Höhe");
  EXPECT_EQ(theme->GetPVByte(TGClass_InterpolSrfTheme::VisibleIdent), 1);
  EXPECT_EQ(theme->GetPVString(TGClass_InterpolSrfTheme::LabelTypIdent), "label");
  // Seven entries are enough: the last two fields keep their empty defaults, and the empty level
  // becomes 0.
  TGClass_InterpolSrfTheme* shortTheme = process->AddTheme({"F", "", "n", "", "", "0", "g2"});
  EXPECT_EQ(shortTheme->Level(), 0);
  EXPECT_EQ(shortTheme->GetPVString(TGClass_InterpolSrfTheme::GTL2Ident), "g2");
  EXPECT_EQ(shortTheme->GetPVString(TGClass_InterpolSrfTheme::DatNameIdent), "");

  struct TErrorCase {
    TStringList Entries;
    bool OutOfRange;
  };
  // The first two lists lack a sixth entry and fail on access; the others have it but hold text
  // that is no number. An empty visible flag is an error, unlike an empty level.
  const std::vector<TErrorCase> errors = {
      {{"A", "1", "B", "", ""}, true},
      {{}, true},
      {{"A", "x1", "B", "", "", "1"}, false},
      {{"A", "1", "B", "", "", "ja"}, false},
      {{"A", "1", "B", "", "", ""}, false},
  };
  for (const TErrorCase& c : errors) {
    SCOPED_TRACE(c.Entries.Text());
    // Read anew in each pass, because every failed call leaves one more theme behind.
    const int before = process->Themes()->Count();
    // EXPECT_THROW needs the exception type at compile time, so the table can hold just a flag and
    // the test has to branch on it.
    if (c.OutOfRange)
      EXPECT_THROW(process->AddTheme(c.Entries), std::out_of_range);
    else
      EXPECT_THROW(process->AddTheme(c.Entries), EConvertError);
    EXPECT_EQ(process->Themes()->Count(), before + 1) << "the theme was appended first";
  }
  auto difference = TG_Varnik::CreateRoot<TGClass_InterpolSrfSubProcDifference>();
  // The German guard is still active, so the comma in "-1,5" is the decimal separator.
  difference->AddTheme({"Δ", "-1,5", "d", "", "", "0"});
  EXPECT_EQ(difference->Themes()->CountChildClasses(TGClass_InterpolSrfTheme::StaticVarnikClass()), 1);
  difference->SetPVString(TGClass_InterpolSrfSubProcDifference::DatPraefixIdent, "D_");
  difference->SetPVString(TGClass_InterpolSrfSubProcDifference::TimeStampFileIdent, "2024");
  // Prefix and time stamp are joined as they stand, with no separator added.
  EXPECT_EQ(difference->GetDestFileBaseName(), "D_2024");
}

class InterpolationSurfaceFilesTest : public InterpolationSurfacesTest {
 protected:
  TTempFolder FFolder{"srfpoints"};

  void WriteBytes(const std::string& AName, const std::string& ABytes) {
    // Binary mode keeps each \r\n and each Windows-1252 byte as given. The unnamed stream closes
    // at the end of the statement, so the file is complete when a test reads it.
    std::ofstream(FFolder.PathOf(AName), std::ios::binary) << ABytes;
  }
};

TEST_F(InterpolationSurfaceFilesTest, APointListRoundTripsInWindows1252UnderABackslashPath) {
  std::filesystem::create_directory(FFolder.Path() / "Punkte");
  // Seven header lines, a point with and one without INVID; "\xFC" is ü in Windows-1252.
  const std::string bytes =
      "Br\xFCnnen\r\nGWM\r\nLOC_MES\r\nNAME\r\nP\r\nGW\r\nWSP\r\nM\xFC" "1;P00001LOC1000001\r\nM2\r\nM3;a;b\r\n";
  // The literal is split after \xFC because a hex escape takes in every hex digit that follows,
  // and the "1" would become part of it.
  WriteBytes("Punkte/liste.txt", bytes);
  auto source = TG_Varnik::CreateRoot<TGClass_InterpolSrfDatasource>();
  // Added before reading, to show that ReadDatasource appends its points and does not replace the
  // list.
  AddMember<TGClass_InterpolSrfMespoint>(*source->MespointList())->SetName("Vorher");
  // Backslashes and a spelling that differs in case from the folder and file created above: the
  // data source has to find them also where the file system tells case apart.
  source->SetFileName(FFolder.Path().string() + "\\PUNKTE\\Liste.TXT");
  source->ReadDatasource();
  EXPECT_EQ(source->Name(), "Brünnen");
  EXPECT_EQ(source->GetPVString(TGClass_InterpolSrfDatasource::DataParameterIdent), "WSP");
  TStringList list;
  // The text form is the seven header lines, then "name;INVID" for each point. The separator is
  // written even without an INVID, so "M2" from the file becomes "M2;", and "M3;a;b" is the name
  // M3 with the INVID "a;b".
  source->GetListForTextFile(list);
  EXPECT_EQ(list.Text(),
            "Brünnen\r\nGWM\r\nLOC_MES\r\nNAME\r\nP\r\nGW\r\nWSP\r\nVorher;\r\nMü1;P00001LOC1000001\r\nM2;\r\nM3;a;b\r\n")
      << "points already in the list stay; the split is at the first ';'";
  EXPECT_TRUE(source->NeedReadInvid()) << "the first point has no INVID";

  // Takes out the point added by hand, so the written file differs from the one read just by the
  // ';' after M2.
  source->MespointList()->FreeI(source->MespointList()->CollectionItemClass(0));
  source->WriteTextFile();
  EXPECT_EQ(FileText(FFolder.Path() / "Punkte" / "liste.txt"),
            "Br\xFCnnen\r\nGWM\r\nLOC_MES\r\nNAME\r\nP\r\nGW\r\nWSP\r\nM\xFC" "1;P00001LOC1000001\r\nM2;\r\nM3;a;b\r\n");
  // A single entry also means that the existing liste.txt was overwritten and no second file was
  // created under the other spelling.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(FFolder.Path() / "Punkte"),
                          std::filesystem::directory_iterator()),
            1)
      << "no temporary file left behind";
}

TEST_F(InterpolationSurfaceFilesTest, ShortAndMissingFiles) {
  // Three of the seven header lines, so reading runs out in the middle of the header.
  WriteBytes("kurz.txt", "Name\r\nTyp\r\nTab\r\n");
  auto source = TG_Varnik::CreateRoot<TGClass_InterpolSrfDatasource>();
  source->SetPVString(TGClass_InterpolSrfDatasource::DataTypeIdent, "alt");
  source->SetFileName(FFolder.PathOf("kurz.txt"));
  // The header is assigned line by line, so a failed read leaves the object partly changed: the
  // name and the table are new, the data type is still the old one.
  EXPECT_THROW(source->ReadDatasource(), std::out_of_range);
  EXPECT_EQ(source->Name(), "Name");
  EXPECT_EQ(source->GetPVString(TGClass_InterpolSrfDatasource::MespointTabIdent), "Tab");
  EXPECT_EQ(source->GetPVString(TGClass_InterpolSrfDatasource::DataTypeIdent), "alt") << "not reached";

  source->SetFileName(FFolder.PathOf("fehlt.txt"));
  // A missing file raises another exception type than a short one, so a caller can tell them
  // apart.
  EXPECT_THROW(source->ReadDatasource(), std::system_error);
}

TEST_F(InterpolationSurfacesTest, MeasuringPointsAndProjectIds) {
  auto source = TG_Varnik::CreateRoot<TGClass_InterpolSrfDatasource>();
  EXPECT_FALSE(source->NeedReadInvid()) << "no points";
  const std::vector<std::pair<std::string, std::string>> points = {
      {"A", ""}, {"B", "ABC123LOC1"}, {"C", "abc123LOC2"}, {"D", "XYZ999L"}, {"E", "ABC123LOC3"}, {"F", "ÄBC12"}};
  for (const auto& [name, invid] : points) {
    auto* point = AddMember<TGClass_InterpolSrfMespoint>(*source->MespointList());
    point->SetName(name);
    point->SetInvid(invid);
  }
  EXPECT_TRUE(source->NeedReadInvid());
  // A name that matches no point changes nothing and raises no error.
  source->SetMespointInvid("a", "lower");
  EXPECT_TRUE(source->NeedReadInvid()) << "names compare case-sensitively";
  // A now carries the first INVID in the list. Its lower-case "xyz999" therefore stands for the
  // project, and the "XYZ999" of D counts as a repeat.
  source->SetMespointInvid("A", "xyz999X");
  EXPECT_FALSE(source->NeedReadInvid());
  // The old entry shows that the list is emptied before it is filled.
  TStringList list{"stale"};
  source->GetPrjidList(list);
  EXPECT_EQ(list.Text(), "xyz999\r\nABC123\r\nÄBC12\r\n") << "once each ignoring case, first appearance";
  // Case counts here: C with "abc123LOC2" is left out, although GetPrjidList merged it into
  // ABC123. The lines put the INVID before the name, the reverse of the point-list file.
  source->GetInvidListForPrjid("ABC123", list);
  EXPECT_EQ(list.Text(), "ABC123LOC1;B\r\nABC123LOC3;E\r\n");
  source->GetInvidListForPrjid("ÄBC12", list);
  EXPECT_EQ(list.Text(), "ÄBC12;F\r\n") << "six characters, not bytes";

  auto process = TG_Varnik::CreateRoot<TGClass_InterpolSrfProcess>();
  EXPECT_EQ(process->MNrFile(), "");
  // The order of the data sources carries meaning: the first gives MNrFile and the second OfwFile,
  // and a source not yet there gives an empty name.
  AddMember<TGClass_InterpolSrfDatasource>(*process->Datasources())->SetFileName("mnr.txt");
  EXPECT_EQ(process->MNrFile(), "mnr.txt");
  EXPECT_EQ(process->OfwFile(), "");
  AddMember<TGClass_InterpolSrfDatasource>(*process->Datasources())->SetFileName("ofw.txt");
  EXPECT_EQ(process->OfwFile(), "ofw.txt");
}

}  // namespace
}  // namespace varnik
