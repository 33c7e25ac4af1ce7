// Grid view settings: defaults, the column order after load, the header captions, Reset, the
// user view's look-ups and the user view's class file.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/app/GridViewSettings.h"
#include "core/util/Messages.h"
#include "core/util/ClassStream.h"
#include "core/util/StreamIdentifiers.h"
#include "core/text/StringList.h"
#include "core/tests/support/TestSupport.h"

namespace varnik {
namespace {

// Checks the grid view settings objects in memory and after a trip through a stream or a file. A
// user view owns named views and one auto-saved default view, and each view owns its columns, its
// filter and its MRUFilters list. The tests build such trees with CreateRoot and the Add and
// Needed calls, change them through setters and read them back. Nothing is shared between tests
// but the class registration, which the fixture asks for before each test body.
class GridViewSettingsTest : public ::testing::Test {
 protected:
  GridViewSettingsTest() { RegisterCoreClassesOnce(ProvideGridViewClasses); }

  // A member and not a local, so that it lives for the whole test body. The menu captions and the
  // placeholder name expected below are the English texts.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

// The defaults differ by field: ColIndex starts at 0, but Width, GroupIndex and SortIndex start at
// -1, so a reader can't take 0 for untouched everywhere.
TEST_F(GridViewSettingsTest, NewObjectsHaveTheirDefaults) {
  auto column = TG_Varnik::CreateRoot<TGClass_VarnikCxColumn>();
  EXPECT_EQ(column->FieldName(), "");
  EXPECT_EQ(column->ColIndex(), 0);
  EXPECT_TRUE(column->Visible());
  EXPECT_EQ(column->Width(), -1);
  EXPECT_EQ(column->GroupIndex(), -1);
  EXPECT_EQ(column->SortIndex(), -1);
  EXPECT_EQ(column->SortOrder(), gcx_soNone);
  EXPECT_EQ(column->FooterSummaryKind(), gcx_skNone);
  EXPECT_EQ(column->UserEditUnitDecimals(), 0);

  auto view = TG_Varnik::CreateRoot<TGClass_VarnikCxView>();
  EXPECT_TRUE(view->IsAutoSaveUserView());
  EXPECT_TRUE(view->FieldUnitsInHeader());
  EXPECT_FALSE(view->ShortNamesInHeader());
  EXPECT_FALSE(view->FilterActive());
  // ASSERT and not EXPECT, because Columns() is dereferenced below. The three sub-objects exist
  // right after CreateRoot, which lets the other tests use them without a null check.
  ASSERT_NE(view->Columns(), nullptr);
  ASSERT_NE(view->Filter(), nullptr);
  ASSERT_NE(view->MRUFilters(), nullptr);
  EXPECT_EQ(view->Columns()->Count(), 0);
}

// The ordinals are part of the stored data: inserting an enumerator before gcx_soDescending (2) or
// gcx_skAverage (5) would give bytes already saved another meaning.
TEST_F(GridViewSettingsTest, EnumerationsAreStoredAsTheirOrdinalByte) {
  auto column = TG_Varnik::CreateRoot<TGClass_VarnikCxColumn>();
  column->SetSortOrder(gcx_soDescending);
  column->SetFooterSummaryKind(gcx_skAverage);
  // Reads the raw property by its identifier, because the typed getter would still agree with the
  // setter after a renumbering.
  EXPECT_EQ(column->GetPVByte(TGClass_VarnikCxColumn::SortOrderIdent), 2);
  EXPECT_EQ(column->GetPVByte(TGClass_VarnikCxColumn::FooterSummaryKindIdent), 5);
  auto loaded = StreamRoundTrip(*column);
  EXPECT_EQ(loaded->SortOrder(), gcx_soDescending);
  EXPECT_EQ(loaded->FooterSummaryKind(), gcx_skAverage);
}

TEST_F(GridViewSettingsTest, LoadedColumnsAreInColIndexOrder) {
  auto columns = TG_Varnik::CreateRoot<TGClass_VarnikCxColumns>();
  // Added out of order on purpose, so that the sorting on load has something to do: 3, 1, 2 must
  // come back as 1, 2, 3.
  for (std::int32_t colIndex : {3, 1, 2}) {
    TGClass_VarnikCxColumn* column = columns->AddColumn();
    column->SetColIndex(colIndex);
    // The name carries the index, which shows whether a column keeps its own name when it moves.
    column->SetFieldName("Feld " + std::to_string(colIndex) + " Höhe");
  }
  ASSERT_EQ(columns->Column(0)->ColIndex(), 3);  // stored in this order

  auto loaded = StreamRoundTrip(*columns);
  ASSERT_EQ(loaded->Count(), 3);
  for (std::int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(loaded->Column(i)->ColIndex(), i + 1);
    // After a load SortID equals the ColIndex and not the list position: the column at position 0
    // has SortID 1.
    EXPECT_EQ(loaded->Column(i)->SortID, i + 1);
    EXPECT_EQ(loaded->Column(i)->FieldName(), "Feld " + std::to_string(i + 1) + " Höhe");
  }
}

// Each caption names what the menu item would switch to, not the present state: while long names
// are shown it offers "Short field name".
TEST_F(GridViewSettingsTest, CaptionsFollowTheHeaderSettings) {
  struct TCase {
    bool ShortNames;
    bool FieldUnits;
    std::string NamesCaption;
    std::string UnitsCaption;
  };
  const std::vector<TCase> cases = {
      {false, true, "Short field name", "Without measurement units"},
      {true, false, "Long field name", "With measurement units"},
  };
  // One view serves both cases. The first case equals the defaults and the second flips both
  // settings, so the captions must be worked out from the current values.
  auto view = TG_Varnik::CreateRoot<TGClass_VarnikCxView>();
  for (const TCase& c : cases) {
    view->SetShortNamesInHeader(c.ShortNames);
    view->SetFieldUnitsInHeader(c.FieldUnits);
    EXPECT_EQ(view->HeaderNamesMenuCaption(), c.NamesCaption);
    EXPECT_EQ(view->HeaderUnitsMenuCaption(), c.UnitsCaption);
  }
  // A view without a name shows a placeholder here, and the given name replaces it as soon as
  // there is one.
  EXPECT_EQ(view->GUIViewName(), "<User defined view>");
  view->SetViewName("Bohrungen Süd");
  EXPECT_EQ(view->GUIViewName(), "Bohrungen Süd");
}

TEST_F(GridViewSettingsTest, ResetKeepsNameAndHeaderSettings) {
  auto view = TG_Varnik::CreateRoot<TGClass_VarnikCxView>();
  view->SetViewName("Übersicht");
  // Both header settings get the opposite of their defaults (false and true). Otherwise a Reset
  // that put the defaults back would look the same as one that keeps them.
  view->SetShortNamesInHeader(true);
  view->SetFieldUnitsInHeader(false);
  view->SetFilterActive(true);
  view->SetFooterVisible(true);
  view->Filter()->SetFilterText("Tiefe > 10");
  view->MRUFilters()->AddFilter()->SetFilterText("a");
  view->MRUFilters()->AddFilter()->SetFilterText("b");
  view->Columns()->AddColumn();

  view->Reset();
  EXPECT_EQ(view->ViewName(), "Übersicht");
  EXPECT_TRUE(view->ShortNamesInHeader());
  EXPECT_FALSE(view->FieldUnitsInHeader());
  EXPECT_FALSE(view->FilterActive());
  EXPECT_FALSE(view->FooterVisible());
  // The filter is fetched anew from the view after Reset, so the check holds whether Reset empties
  // the object or replaces it.
  EXPECT_EQ(view->Filter()->FilterText(), "");
  EXPECT_EQ(view->MRUFilters()->Count(), 0);
  EXPECT_EQ(view->Columns()->Count(), 0);
}

TEST_F(GridViewSettingsTest, ViewLookUpsIgnoreAsciiCaseAndCreateOnlyWhenMissing) {
  auto userView = TG_Varnik::CreateRoot<TGClass_VarnikCxUserView>();
  // On an empty user view the call without a name creates the default view. Later calls, also with
  // an empty name, must return that same object, so the count stays 1.
  TGClass_VarnikCxView* defaultView = userView->ViewNeeded();
  ASSERT_NE(defaultView, nullptr);
  EXPECT_TRUE(defaultView->IsAutoSaveUserView());
  EXPECT_EQ(userView->Views()->Count(), 1);
  EXPECT_EQ(userView->ViewNeeded(), defaultView);
  EXPECT_EQ(userView->ViewNeeded(""), defaultView);
  EXPECT_EQ(userView->Views()->Count(), 1);

  TGClass_VarnikCxView* named = userView->ViewNeeded("Meine Ansicht");
  EXPECT_EQ(named->ViewName(), "Meine Ansicht");
  // Ignoring case matters for creation too: if this look-up missed, ViewNeeded would add a second
  // view and the count would be 3.
  EXPECT_EQ(userView->ViewNeeded("MEINE ansicht"), named);
  EXPECT_EQ(userView->Views()->Count(), 2);
  // FindView only looks, and gives nullptr for an unknown name where ViewNeeded would create a
  // view.
  EXPECT_EQ(userView->FindView("Andere"), nullptr);

  // LastView picks the view; a name that no view has falls back on the default view.
  userView->SetLastView("meine ANSICHT");
  EXPECT_EQ(userView->ViewNeeded(), named);
  userView->SetLastView("Gelöscht");
  EXPECT_EQ(userView->ViewNeeded(), defaultView);

  // The ASCII rule only: "Ä" and "ä" differ.
  TGClass_VarnikCxView* umlaut = userView->ViewNeeded("Ämter");
  EXPECT_EQ(userView->FindView("ämter"), nullptr);
  // Found although the case differs, because only the ASCII letters are folded and the "Ä" is the
  // same in both texts.
  EXPECT_EQ(userView->FindView("ÄMTER"), umlaut);

  userView->DeleteView("MEINE ANSICHT");
  // Deleting a name that no view has changes nothing.
  userView->DeleteView("nicht da");
  EXPECT_EQ(userView->FindView("Meine Ansicht"), nullptr);
  // Three views existed (the default one, "Meine Ansicht" and "Ämter") and one was deleted.
  EXPECT_EQ(userView->Views()->Count(), 2);
}

TEST_F(GridViewSettingsTest, ViewNamesListTheAutoSavedViewOnlyWhenAsked) {
  auto userView = TG_Varnik::CreateRoot<TGClass_VarnikCxUserView>();
  TGClass_VarnikCxView* first = userView->ViewNeeded("Erste");
  // Created between the two named views, so that leaving it out must close a gap in the middle of
  // both lists.
  TGClass_VarnikCxView* defaultView = userView->DefaultViewNeeded();
  TGClass_VarnikCxView* second = userView->ViewNeeded("Zweite");

  TStringList names;
  // Old content in both lists shows that GetViewNames replaces what it finds and does not append.
  names.Add("alt");
  std::vector<TGClass_VarnikCxView*> objects{nullptr};
  userView->Views()->GetViewNames(names, objects, false);
  EXPECT_EQ(names.Text(), "Erste\r\nZweite\r\n");
  // Names and objects stay parallel: entry 1 is "Zweite" in the one and its view in the other.
  EXPECT_EQ(objects, (std::vector<TGClass_VarnikCxView*>{first, second}));

  userView->Views()->GetViewNames(names, objects, true);
  EXPECT_EQ(names.Text(), "Erste\r\n<User defined view>\r\nZweite\r\n");
  EXPECT_EQ(objects, (std::vector<TGClass_VarnikCxView*>{first, defaultView, second}));
}

TEST_F(GridViewSettingsTest, UserViewRoundTripsThroughItsFile) {
  TTempFolder folder("gridviews");
  auto userView = TG_Varnik::CreateRoot<TGClass_VarnikCxUserView>();
  userView->SetRelationName("Bohrungen");
  // Set before a view of that name exists. Only the name is kept, and it is resolved when a view
  // is asked for.
  userView->SetLastView("Prüfung");
  TGClass_VarnikCxView* view = userView->ViewNeeded("Prüfung");
  view->SetFilterActive(true);
  view->Filter()->SetFilterHex("0A1B");
  view->Filter()->SetFilterText("Teufe größer 10");
  view->MRUFilters()->AddFilter()->SetFilterText("Teufe größer 5");
  // Added in ColIndex order, because loading sorts the columns. Another order would be saved back
  // sorted and would break the byte comparison at the end.
  for (std::int32_t colIndex : {0, 1}) {
    TGClass_VarnikCxColumn* column = view->Columns()->AddColumn();
    column->SetColIndex(colIndex);
    column->SetFieldName(colIndex == 0 ? "Name" : "Teufe");
    column->SetWidth(120);
    column->SetSortOrder(gcx_soAscending);
    column->SetFooterSummaryKind(gcx_skSum);
    column->SetUserEditUnitSymbol("m");
    column->SetUserEditUnitDecimals(2);
  }
  userView->DefaultViewNeeded();

  const std::string file = folder.PathOf("user.view");
  userView->SaveVarnikClassToFile(file);
  const std::vector<std::uint8_t> saved = FileBytes(file);

  // The file begins with the header of its stream identifier.
  TSTMIdf idf;
  // Starts at -1 so that the 0 expected below must have been written by GetStmIdf.
  std::int16_t oldClassID = -1;
  userView->GetStmIdf(idf, oldClassID);
  EXPECT_EQ(oldClassID, 0);
  const TSTMIdf* expectedIdf = FindStreamIdentifier("Varnik-VarnikCxUserView");
  ASSERT_NE(expectedIdf, nullptr);
  TRecordWriter writer;
  writer.Header(*expectedIdf, 0);
  const std::vector<std::uint8_t> headerBytes = writer.Result();
  // Stops the test on a short file, since std::equal would otherwise read past the end of saved.
  ASSERT_GE(saved.size(), headerBytes.size());
  EXPECT_TRUE(std::equal(headerBytes.begin(), headerBytes.end(), saved.begin()));

  auto loaded = TG_Varnik::CreateRoot<TGClass_VarnikCxUserView>();
  loaded->LoadVarnikClassFromFile(file, true);
  EXPECT_EQ(loaded->RelationName(), "Bohrungen");
  // No name is passed, so getting "Prüfung" shows that LastView was stored and loaded as well.
  TGClass_VarnikCxView* loadedView = loaded->ViewNeeded();
  ASSERT_NE(loadedView, nullptr);
  EXPECT_EQ(loadedView->ViewName(), "Prüfung");
  EXPECT_EQ(loadedView->Filter()->FilterText(), "Teufe größer 10");
  ASSERT_EQ(loadedView->Columns()->Count(), 2);
  EXPECT_EQ(loadedView->Columns()->Column(1)->FieldName(), "Teufe");
  EXPECT_EQ(loaded->Views()->Count(), 2);

  const std::string again = folder.PathOf("again.view");
  loaded->SaveVarnikClassToFile(again);
  // Comparing whole files also covers the fields not read back above, such as the widths, the
  // units and the filter's hex text.
  EXPECT_EQ(FileBytes(again), saved);
}

TEST_F(GridViewSettingsTest, FileOfAnotherIdentifierIsRefused) {
  TTempFolder folder("gridviews");
  const std::string file = folder.PathOf("other.view");
  TRecordWriter writer;
  // The object record is the same as in the file that loads below, so the identifier in the header
  // is the reason for the refusal.
  writer.Header("Varnik-SystemPaperSizes", 1, 0, 0).Object(0, 1087, 0);
  PutFileBytes(file, writer.Result());
  auto userView = TG_Varnik::CreateRoot<TGClass_VarnikCxUserView>();
  EXPECT_ANY_THROW(userView->LoadVarnikClassFromFile(file, true));

  // The same record under its own header loads.
  TRecordWriter own;
  own.Header("Varnik-VarnikCxUserView", 1, 0, 0).Object(0, 1087, 0);
  PutFileBytes(file, own.Result());
  // Uses the object of the failed load again: a refused file must leave it able to load a good
  // one.
  EXPECT_NO_THROW(userView->LoadVarnikClassFromFile(file, true));

  TRecordWriter newer;
  // Differs from the accepted file only in the first number of the header, 2 for 1, and that is
  // enough to refuse it.
  newer.Header("Varnik-VarnikCxUserView", 2, 0, 0).Object(0, 1087, 0);
  PutFileBytes(file, newer.Result());
  EXPECT_ANY_THROW(userView->LoadVarnikClassFromFile(file, true));
}

}  // namespace
}  // namespace varnik
