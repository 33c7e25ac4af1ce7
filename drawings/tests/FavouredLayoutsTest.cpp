// Favoured layouts: the expanded file and the quick-view key, the names by where a list is held,
// the list's look-ups, the JSON export and the round trip through a class stream.
#include "core/model/ClassIds.h"
#include "drawings/quickview/FavouredLayouts.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/model/ChildLookup.h"
#include "core/model/ClassRegistry.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/ClassStream.h"
#include "drawings/tests/support/DrawingTestClasses.h"
#include "query/ObjectQuery.h"

namespace varnik {
namespace {

// Sets a fixed program data folder, so the expansion of the root macro gives the same text on
// every machine, and offers helpers that build a layout on its own or inside a list.
class FavouredLayoutsTest : public TDrawingTest {
 protected:
  FavouredLayoutsTest() : TDrawingTest("favoured-layouts") {
    // The former folder is kept first because the setting is global and the destructor has to
    // restore it.
    FFormerDataFolder = ProgramDataFolder();
    SetProgramDataFolder("/srv/varnik/");
  }
  ~FavouredLayoutsTest() override { SetProgramDataFolder(FFormerDataFolder); }

  // Sets the three stored fields; the file name, key and shown names that the tests compare are
  // derived from these. Returns the layout it was given, so Add can pass it on.
  static TGClass_FavouredLayout& Fill(TGClass_FavouredLayout& ALayout, std::string_view file, std::string_view name,
                                      bool isStart) {
    ALayout.SetFavLayoutFile(file);
    ALayout.SetFavLayoutName(name);
    ALayout.SetIsStartLayout(isStart);
    return ALayout;
  }

  // A layout held by no list, owned by the caller.
  static std::unique_ptr<TGClass_FavouredLayout> Layout(std::string_view file, std::string_view name,
                                                        bool isStart = false) {
    auto layout = TG_Varnik::CreateRoot<TGClass_FavouredLayout>();
    Fill(*layout, file, name, isStart);
    return layout;
  }

  // The list creates the element and hands it back as a general type; the cast holds because
  // exactly this class was asked for. The reference is to the list's own element, so changes
  // through it show in the list.
  static TGClass_FavouredLayout& Add(TGClass_FavouredLayouts& AList, std::string_view file, std::string_view name,
                                     bool isStart = false) {
    return Fill(*static_cast<TGClass_FavouredLayout*>(
                    AList.AddClassToCollection(TGClass_FavouredLayout::StaticVarnikClass())),
                file, name, isStart);
  }

  // As a member it is set up before the constructor body and stays for the whole test, so the
  // English names compared below are available throughout.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  std::string FFormerDataFolder;
};

// The key is "name|file" with the file expanded, or the file alone when the name is empty. The
// shown name is the file's base name, followed by " / " and the name if there is one. Without a
// file it is "not defined", even when a name is set.
TEST_F(FavouredLayoutsTest, FileNameKeyAndNameOfOneLayout) {
  struct TCase {
    const char* File;
    const char* Name;
    const char* FileName;
    const char* COMParameter;
    const char* UserClassName;
    const char* Layout;
  } cases[] = {
      {"$%VARNIKROOT$\\Layouts\\Log.VLO", "", "/srv/varnik\\Layouts\\Log.VLO", "/srv/varnik\\Layouts\\Log.VLO", "Log",
       "Log"},
      {"$%varnikroot$/Lists/Rep.VLL", "REPORT:Standard", "/srv/varnik/Lists/Rep.VLL",
       "REPORT:Standard|/srv/varnik/Lists/Rep.VLL", "Rep / REPORT:Standard", "Rep"},
      // Every occurrence, in any case; Layout keeps the macro unexpanded.
      {"$%VarnikRoot$.VLC", "LAYOUT:a", "/srv/varnik.VLC", "LAYOUT:a|/srv/varnik.VLC", "varnik / LAYOUT:a",
       "$%VarnikRoot$"},
      {"/abs/$%VARNIKROOT$/b.VLO", "", "/abs//srv/varnik/b.VLO", "/abs//srv/varnik/b.VLO", "b", "b"},
      {"", "", "", "", "not defined", ""},
      {"", "LAYOUT:x", "", "LAYOUT:x|", "not defined", ""},
  };
  // In the third case the macro is the whole base name. The shown name comes from the expanded
  // /srv/varnik.VLC and reads "varnik", while Layout comes from the stored text and keeps the
  // macro. The fourth case shows that expansion is plain text replacement: the doubled slash
  // remains.
  for (const TCase& c : cases) {
    const auto layout = Layout(c.File, c.Name);
    EXPECT_EQ(layout->FavLayoutFileName(), c.FileName) << c.File;
    EXPECT_EQ(layout->GetCOMParameter(), c.COMParameter) << c.File;
    EXPECT_EQ(layout->GetUserClassName(), c.UserClassName) << c.File;
    EXPECT_EQ(layout->Layout(), c.Layout) << c.File;
  }
}

TEST_F(FavouredLayoutsTest, StartLayoutLookUpAndFullIdent) {
  auto list = TG_Varnik::CreateRoot<TGClass_FavouredLayouts>();
  // An empty list has no start layout, so callers have to be ready for null.
  EXPECT_EQ(list->FindStartLayout(), nullptr);
  EXPECT_EQ(list->GetFullIdent(), "");
  TGClass_FavouredLayout& first = Add(*list, "a.VLL", "LAYOUT:x");
  TGClass_FavouredLayout& second = Add(*list, "b.VLO", "");
  EXPECT_EQ(list->FindStartLayout(), &first) << "none marked: the first";
  // File and name of each layout are joined in list order, in upper case and with no separators:
  // A.VLL, LAYOUT:X, B.VLO and an empty name.
  EXPECT_EQ(list->GetFullIdent(), "A.VLLLAYOUT:XB.VLO");
  second.SetIsStartLayout(true);
  // A marked layout wins over the first one, whatever its position.
  EXPECT_EQ(list->FindStartLayout(), &second);

  struct TCase {
    const char* COMParameter;
    TGClass_FavouredLayout* Found;
  } cases[] = {
      {"layout:X|A.vll", &first}, {"LAYOUT:x|a.VLL", &first}, {"B.VLO", &second},
      {"a.VLL", nullptr},         {"LAYOUT:x", nullptr},      {"", nullptr},
  };
  // The whole key is compared, ignoring case. The first layout has a name, so neither its file nor
  // its name alone finds it, while the second has none and is found by its file. An empty key
  // finds nothing.
  for (const TCase& c : cases) EXPECT_EQ(list->HasLayout(c.COMParameter), c.Found) << c.COMParameter;
}

// The same list class shows a different name depending on its holder and its place there; a list
// held by nothing falls back to the general text.
TEST_F(FavouredLayoutsTest, ListNamesFollowWhereTheListIsHeld) {
  auto queryLayouts = TG_Varnik::CreateRoot<TGClass_FavouredQueryLayouts>();
  EXPECT_EQ(queryLayouts->GetUserClassName(), "Favourite layouts");
  EXPECT_EQ(queryLayouts->GetQueryLayouts()->GetUserClassName(), "For query");
  EXPECT_EQ(queryLayouts->GetResultLayouts()->GetUserClassName(), "For results of the query");
  EXPECT_EQ(TG_Varnik::CreateRoot<TGClass_FavouredLayouts>()->GetUserClassName(), "Favourite layouts");

  // A map layer query (still a placeholder here) holding two lists.
  auto layerQuery = CreateRootByClassID(kEGIS_LayerQueryClassID);
  // The numbers 1 and 2 are the places of the lists in the holder, and the place alone decides
  // between multiple and single selection.
  layerQuery->InitVarnikClass(TGClass_FavouredLayouts::StaticVarnikClass(), 1);
  layerQuery->InitVarnikClass(TGClass_FavouredLayouts::StaticVarnikClass(), 2);
  EXPECT_EQ(ChildOf(*layerQuery, 1)->GetUserClassName(), "Multiple selection");
  EXPECT_EQ(ChildOf(*layerQuery, 2)->GetUserClassName(), "Single selection");
}

// The export holds the derived base name and the start mark. The stored file and name stay out,
// and the search for "srv" makes sure that the expanded folder does not slip in either.
TEST_F(FavouredLayoutsTest, JSONExportHoldsLayoutAndStartOnly) {
  const auto layout = Layout("$%VARNIKROOT$\\Layouts\\Log.VLO", "LAYOUT:x", true);
  const std::string json = layout->SaveToJSONExportString();
  EXPECT_NE(json.find("\"Layout\": \"Log\""), std::string::npos) << json;
  EXPECT_NE(json.find("\"IsStartLayout\": true"), std::string::npos) << json;
  for (const char* absent : {"FavLayoutFile", "FavLayoutName", "srv"})
    EXPECT_EQ(json.find(absent), std::string::npos) << absent << " in " << json;
}

TEST_F(FavouredLayoutsTest, QueryLayoutsRoundTripInTheClassStream) {
  auto queryLayouts = TG_Varnik::CreateRoot<TGClass_FavouredQueryLayouts>();
  // The macro, a letter outside ASCII and a set start mark are each something a stream could lose
  // or alter; the second layout has an empty name and no mark.
  Add(*queryLayouts->GetQueryLayouts(), "$%VARNIKROOT$\\a.VLL", "REPORT:Ü", true);
  Add(*queryLayouts->GetQueryLayouts(), "b.VLO", "");
  Add(*queryLayouts->GetResultLayouts(), "c.VLC", "LAYOUT:c");
  TVarnikStream out;
  queryLayouts->SaveVarnikClassToStream(out);

  auto loaded = TG_Varnik::CreateRoot<TGClass_FavouredQueryLayouts>();
  TVarnikStream in(out.Bytes());
  loaded->LoadVarnikClassFromStream(in);
  ASSERT_EQ(loaded->GetQueryLayouts()->Count(), 2);
  ASSERT_EQ(loaded->GetResultLayouts()->Count(), 1);
  EXPECT_EQ(loaded->GetQueryLayouts()->Item(0)->FavLayoutFile(), "$%VARNIKROOT$\\a.VLL") << "stored unexpanded";
  EXPECT_EQ(loaded->GetQueryLayouts()->Item(0)->FavLayoutName(), "REPORT:Ü");
  EXPECT_TRUE(loaded->GetQueryLayouts()->Item(0)->IsStartLayout());
  EXPECT_FALSE(loaded->GetQueryLayouts()->Item(1)->IsStartLayout());
  // The identifier joins file and name, so one comparison covers both fields of the only result
  // layout.
  EXPECT_EQ(loaded->GetResultLayouts()->GetFullIdent(), "C.VLCLAYOUT:C");
  TVarnikStream again;
  loaded->SaveVarnikClassToStream(again);
  // Saving the loaded object again must give the same bytes, which also covers stored data that no
  // getter above looks at.
  EXPECT_EQ(again.Bytes(), out.Bytes());
}

// Item 9 of a stored query is the real 632 now: its layouts go through the query's stream.
TEST_F(FavouredLayoutsTest, AStoredQueryKeepsItsFavouredLayouts) {
  auto query = TG_Varnik::CreateRoot<TGClass_GQQuery>();
  // The query hands out its item as a general type, so the cast also proves that the real class
  // was created there.
  auto* favoured = dynamic_cast<TGClass_FavouredQueryLayouts*>(query->FavouredQueryLayouts());
  ASSERT_NE(favoured, nullptr);
  Add(*favoured->GetResultLayouts(), "$%VARNIKROOT$\\Log.VLO", "", true);
  TVarnikStream out;
  query->SaveVarnikClassToStream(out);

  auto loaded = TG_Varnik::CreateRoot<TGClass_GQQuery>();
  TVarnikStream in(out.Bytes());
  loaded->LoadVarnikClassFromStream(in);
  auto* loadedFavoured = dynamic_cast<TGClass_FavouredQueryLayouts*>(loaded->FavouredQueryLayouts());
  ASSERT_NE(loadedFavoured, nullptr);
  // The list that was left empty has to come back empty; the layout must not move from the result
  // list to the query list.
  EXPECT_EQ(loadedFavoured->GetQueryLayouts()->Count(), 0);
  ASSERT_EQ(loadedFavoured->GetResultLayouts()->Count(), 1);
  // The count asserted above ensures there is a start layout to dereference. Its name is empty, so
  // the key is the file alone, expanded with the data folder in force now.
  EXPECT_EQ(loadedFavoured->GetResultLayouts()->FindStartLayout()->GetCOMParameter(), "/srv/varnik\\Log.VLO");
  TVarnikStream again;
  loaded->SaveVarnikClassToStream(again);
  EXPECT_EQ(again.Bytes(), out.Bytes());
}

}  // namespace
}  // namespace varnik
