// Paper sizes: defaults and stored form, the orientation-free identifier, validity, the
// built-in list and its look-ups, the graphic's formats, the quick-view list and the user's
// paper-size document in the system library.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/app/CoreStart.h"
#include "core/util/Messages.h"
#include "core/app/StringResources.h"
#include "core/app/PaperSizes.h"
#include "core/app/VarnikConfig.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassRegistry.h"
#include "core/util/ClassStream.h"
#include "core/model/CollectionOptions.h"
#include "core/model/ValidInfo.h"
#include "core/model/Variant.h"
#include "core/tests/support/TestSupport.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;

// The registry is process-wide: the classes are provided and the table registered once.
void PrepareOnce() {
  // The initialiser of a function-local static runs on the first call only. SetUp can therefore
  // call this before each test without registering the classes again.
  static const bool done = [] {
    ProvideCoreClasses();
    ProvidePaperSizeClasses();
    RegisterVarnikClasses();
    LoadDataFileMessagesOnce();
    return true;
  }();
  (void)done;
}

// Each test runs with the English UI and leaves the German default behind.
class PaperSizesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareOnce();
    // Set before a test creates its objects, because a new paper size takes its default name from
    // the language current at that moment.
    CurrentUILanguage = gstr_english;
  }
  void TearDown() override { CurrentUILanguage = gstr_german; }
};

// Sizes are in centimetres. An empty name leaves the default of the class in place, so under the
// English UI NewSize(50, 50, "") is called "Custom".
std::unique_ptr<TGClass_PaperSize> NewSize(double width, double height, std::string name = "") {
  auto size = TG_Varnik::CreateRoot<TGClass_PaperSize>();
  size->SetWidth(width);
  size->SetHeight(height);
  if (!name.empty()) size->SetName(name);
  return size;
}

// Gives the 22 built-in entries in a fixed order. Tests below rely on the positions, such as A4 at
// index 4, and on 22 being the first index free for an added format.
std::unique_ptr<TGClass_PaperSizes> SystemList() {
  auto list = TG_Varnik::CreateRoot<TGClass_PaperSizes>();
  list->AddSystemPaperSizes();
  return list;
}

// Keeps the order of the list, so comparing the result with an expected vector checks the sequence
// as well as the names.
std::vector<std::string> NamesOf(const TGClass_PaperSizes& list) {
  std::vector<std::string> names;
  for (std::int32_t i = 0; i < list.Count(); ++i) names.push_back(list.PaperSize(i)->Name());
  return names;
}

// Saves to memory and reads the bytes into a new instance through a second stream. Whatever the
// stream does not carry shows up in the result as the default of a new object, not as the value of
// the source.
template <class T>
std::unique_ptr<T> RoundTrip(T& object) {
  TVarnikStream out;
  object.SaveVarnikClassToStream(out);
  auto loaded = TG_Varnik::CreateRoot<T>();
  TVarnikStream in(out.Bytes());
  loaded->LoadVarnikClassFromStream(in);
  return loaded;
}

// In list order, not sorted: an entry's position here is its index after AddSystemPaperSizes, for
// example 4 for "A4" and 18 for "Commercial #10".
const std::vector<std::string> kBuiltInNames = {"A0",
                                                "A1",
                                                "A2",
                                                "A3",
                                                "A4",
                                                "A5",
                                                "A6",
                                                "A7",
                                                "A8",
                                                "A9",
                                                "A10",
                                                "Extra",
                                                "Tabloid",
                                                "Legal",
                                                "Legal 13",
                                                "Letter",
                                                "Executive",
                                                "Statement",
                                                "Commercial #10",
                                                "Monarch",
                                                "5 x 7 Card",
                                                "4 x 6 Card"};

// ---- TGClass_PaperSize ----

TEST_F(PaperSizesTest, NewPaperSizeHasTheDefaults) {
  auto size = TG_Varnik::CreateRoot<TGClass_PaperSize>();
  EXPECT_EQ(size->Name(), "Custom");
  EXPECT_EQ(size->Width(), 5);
  EXPECT_EQ(size->Height(), 5);
  EXPECT_EQ(size->GUnit(), "cm");
  EXPECT_FALSE(size->IsUserDefined());
  EXPECT_FALSE(size->IsInGraphic());
  EXPECT_FALSE(size->IsGraphicOnly());
  EXPECT_EQ(size->GetUserClassName(), "Custom");
  EXPECT_EQ(size->GetImageIndex(), 60);
  EXPECT_EQ(size->HelpClassID(), 8814);

  // The name shown to the user is the object's own name; "Format" stands in only while that is
  // empty.
  size->SetName("");
  EXPECT_EQ(size->GetUserClassName(), "Format");
  size->SetName("Übergröße");
  EXPECT_EQ(size->GetUserClassName(), "Übergröße");
  // The sort value is the name in capitals, umlauts included. "ß" stays as it is, since it has no
  // one-letter capital in the usual case mapping.
  EXPECT_EQ(size->GetSortValue().AsString(), "ÜBERGRÖßE");

  // The default name is chosen when the object is created, so only an object made after the switch
  // gets the German one.
  CurrentUILanguage = gstr_german;
  EXPECT_EQ(TG_Varnik::CreateRoot<TGClass_PaperSize>()->Name(), "Benutzerdefiniert");
}

TEST_F(PaperSizesTest, BooleansAreStoredAsBytesAndIsInGraphicIsResetOnLoad) {
  auto size = NewSize(42, 59.4, "Plakat für Märkte");
  size->SetIsUserDefined(true);
  size->SetIsInGraphic(true);
  size->SetIsGraphicOnly(true);
  // Read through the byte accessor, since the flags are held as byte properties with 1 for true.
  EXPECT_EQ(size->GetPVByte(TGClass_PaperSize::IsUserDefinedIdent), 1);
  EXPECT_EQ(size->GetPVByte(TGClass_PaperSize::IsInGraphicIdent), 1);

  auto loaded = RoundTrip(*size);
  EXPECT_EQ(loaded->Name(), "Plakat für Märkte");
  EXPECT_EQ(loaded->Width(), 42);
  EXPECT_EQ(loaded->Height(), 59.4);
  EXPECT_TRUE(loaded->IsUserDefined());
  EXPECT_FALSE(loaded->IsInGraphic());    // reset whenever an instance is made
  EXPECT_FALSE(loaded->IsGraphicOnly());  // not stored

  // A copy keeps both flags.
  auto list = TG_Varnik::CreateRoot<TGClass_PaperSizes>();
  // The list keeps its own copy and hands it back under a base type, hence the cast. Copying
  // differs from saving and loading: it also carries the flag that is reset on load and the one
  // that is not stored.
  auto* copy = static_cast<TGClass_PaperSize*>(list->AddClassCopyToCollection(size.get()));
  EXPECT_TRUE(copy->IsInGraphic());
  EXPECT_TRUE(copy->IsGraphicOnly());
}

TEST_F(PaperSizesTest, IdentIsTheSameInBothOrientations) {
  struct Case {
    double Width, Height;
    std::string Ident;
  };
  // The identifier is the smaller side, a plus sign and the larger side, each in thousandths of a
  // centimetre: 29.7 x 21 becomes "21000+29700", just as 21 x 29.7 does. 0.0625 and 0.1875 are
  // exact in binary, so 62.5 and 187.5 are true halves and round to 62 and 188.
  const std::vector<Case> cases = {
      {21, 29.7, "21000+29700"}, {29.7, 21, "21000+29700"}, {84.1, 118.9, "84100+118900"},
      {50, 50, "50000+50000"},   {0.5, 2.1, "500+2100"},    {21.59, 27.94, "21590+27940"},
      {0.0625, 1, "62+1000"},    {0.1875, 1, "188+1000"},  // halves to the even neighbour
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NewSize(c.Width, c.Height)->Ident(), c.Ident) << c.Width << " x " << c.Height;
  }
}

TEST_F(PaperSizesTest, LandscapeA4IsFoundAsA4AndTurnsToPortrait) {
  auto list = SystemList();
  auto landscape = NewSize(29.7, 21);
  EXPECT_TRUE(landscape->IsLandscape());
  // The built-in A4 is stored upright as 21 x 29.7. The landscape size finds it because the
  // identifier ignores the orientation.
  EXPECT_EQ(list->GetIndexByIdent(landscape->Ident()), 4);
  EXPECT_EQ(list->PaperSize(4)->Name(), "A4");

  // False asks for portrait and true for landscape. The result tells whether the sides were
  // swapped, so asking again for the orientation already present returns false and changes
  // nothing.
  EXPECT_TRUE(landscape->SetPageAlign(false));
  EXPECT_EQ(landscape->Width(), 21);
  EXPECT_EQ(landscape->Height(), 29.7);
  EXPECT_FALSE(landscape->IsLandscape());
  EXPECT_FALSE(landscape->SetPageAlign(false));
  EXPECT_TRUE(landscape->SetPageAlign(true));
  EXPECT_EQ(landscape->Width(), 29.7);
}

TEST_F(PaperSizesTest, ShortIdentifiersAreNeverLookedUp) {
  auto list = SystemList();
  auto* tiny =
      static_cast<TGClass_PaperSize*>(list->AddClassCopyToCollection(NewSize(0.5, 2.1).get()));
  EXPECT_EQ(tiny->Ident(), "500+2100");  // 8 characters
  // The list does hold an entry with exactly this identifier, so -1 comes from the length of the
  // text and not from a missing entry.
  EXPECT_EQ(list->GetIndexByIdent("500+2100"), -1);
  // Eleven characters, as many as in "21000+29700", which is found. Here -1 simply means that no
  // entry matches.
  EXPECT_EQ(list->GetIndexByIdent("12345+67890"), -1);
  EXPECT_EQ(list->GetIndexByIdent("84100+118900"), 0);

  // Nor added as a graphic's format.
  auto graphicSize = NewSize(0.5, 2.1);
  list->AddGraphicPaperSize(graphicSize.get());
  // 22 built-in entries and the tiny copy added above; the graphic's size was neither appended nor
  // marked.
  EXPECT_EQ(list->Count(), 23);
  EXPECT_FALSE(graphicSize->IsGraphicOnly());
}

TEST_F(PaperSizesTest, ClassIsValidWantsPositiveWidthAndHeight) {
  struct Case {
    double Width, Height;
    bool Valid;
  };
  // Both sides must be above zero, so one bad side is enough to fail. There is no lower limit
  // beyond that, as 0.001 x 0.001 shows.
  const std::vector<Case> cases = {
      {5, 5, true}, {0, 5, false}, {5, -1, false}, {-2, -3, false}, {0.001, 0.001, true},
  };
  for (const Case& c : cases) {
    // A new record for each case, so an error from one size cannot show up in the next.
    TTG_ValidInfo info;
    auto size = NewSize(c.Width, c.Height);
    EXPECT_EQ(size->ClassIsValid(size.get(), info), c.Valid)
        << c.Width << " " << c.Height;
    EXPECT_EQ(info.IsValid, c.Valid);
    EXPECT_EQ(info.ErrorNumber, c.Valid ? 0 : 8676);
    if (!c.Valid) {
      EXPECT_EQ(info.ErrorMessage, "The height and width values must be greater than zero.");
      // The text looked up by error number must equal the one the check stored, so a reader of the
      // record may use either.
      EXPECT_EQ(info.ValidMessageByErrorNumber(), info.ErrorMessage);
    }
  }
}

// The object's validity walk must reach the paper size's own check, alone and inside a list.
TEST_F(PaperSizesTest, CheckClassValidRunsThePaperSizeCheck) {
  TTG_ValidInfo info;
  auto empty = NewSize(0, 0);
  EXPECT_FALSE(empty->CheckClassValid(info, false));
  EXPECT_EQ(info.ErrorNumber, 8676);
  EXPECT_EQ(info.InvalidClass, empty.get());

  auto list = SystemList();
  // The same record still holds 8676 from the failed check. A check that passes has to set the
  // number back to 0, which the next line confirms.
  EXPECT_TRUE(list->CheckClassValid(info, true));
  EXPECT_EQ(info.ErrorNumber, 0);
  TGClass_PaperSize* broken = list->PaperSize(5);
  broken->SetWidth(0);
  broken->SetHeight(0);
  // False checks the list object alone and does not see the broken entry. True goes on into the
  // entries.
  EXPECT_TRUE(list->CheckClassValid(info, false));
  EXPECT_FALSE(list->CheckClassValid(info, true));
  EXPECT_EQ(info.ErrorNumber, 8676);
  // The record names the entry that failed and not the list the check started from, so a caller
  // can lead the user to it.
  EXPECT_EQ(info.InvalidClass, broken);
}

// ---- TGClass_PaperSizes ----

TEST_F(PaperSizesTest, AddSystemPaperSizesAppendsTheBuiltInList) {
  auto list = SystemList();
  // Stops the test on a wrong count, because the rows below dereference entries up to index 21.
  ASSERT_EQ(list->Count(), 22);
  EXPECT_EQ(NamesOf(*list), kBuiltInNames);
  struct Row {
    std::int32_t Index;
    double Width, Height;
  };
  for (const Row& row : std::vector<Row>{{0, 84.1, 118.9},
                                         {4, 21, 29.7},
                                         {10, 2.6, 3.7},
                                         {11, 30.48, 47.52},
                                         {18, 10.48, 24.13},
                                         {21, 10.16, 15.24}}) {
    const TGClass_PaperSize* entry = list->PaperSize(row.Index);
    EXPECT_EQ(entry->Width(), row.Width) << entry->Name();
    EXPECT_EQ(entry->Height(), row.Height) << entry->Name();
  }
  for (std::int32_t i = 0; i < list->Count(); ++i) {
    EXPECT_FALSE(list->PaperSize(i)->IsUserDefined());
    EXPECT_EQ(list->PaperSize(i)->GUnit(), "cm");
  }
}

TEST_F(PaperSizesTest, FindComparesExactlyAndWithoutRotation) {
  auto list = SystemList();
  EXPECT_EQ(list->Find(21, 29.7), list->PaperSize(4));
  EXPECT_EQ(list->Find(29.7, 21), nullptr);
  // Off by a millionth of a centimetre and already no match: Find has no tolerance, unlike
  // FindNameBySize.
  EXPECT_EQ(list->Find(21, 29.700001), nullptr);
  EXPECT_EQ(list->Find(21.59, 27.94)->Name(), "Letter");
  // One past the last entry. An index outside the list gives null, so callers can test the result
  // instead of checking the range first.
  EXPECT_EQ(list->PaperSize(22), nullptr);
  EXPECT_EQ(list->PaperSize(-1), nullptr);
}

TEST_F(PaperSizesTest, AddGraphicPaperSizeMarksAKnownFormatOrAddsTheGraphicsOwn) {
  auto list = SystemList();
  EXPECT_FALSE(list->HasGraphicOnlyPaperSize());

  // Landscape, under another name and flagged as user-defined, yet it has the identifier of A4.
  // The built-in entry is marked and nothing is appended.
  auto a4 = NewSize(29.7, 21, "Quer");
  a4->SetIsUserDefined(true);
  list->AddGraphicPaperSize(a4.get());
  EXPECT_EQ(list->Count(), 22);
  EXPECT_TRUE(list->PaperSize(4)->IsInGraphic());
  // The call also changes the object passed in: its user-defined flag is set anew from the name of
  // the matching entry.
  EXPECT_FALSE(a4->IsUserDefined());  // the entry's name is "A4", not "User-defined"
  EXPECT_FALSE(a4->IsGraphicOnly());

  // No entry has the identifier "50000+50000", so a copy is appended at index 22. Both the copy
  // and the object passed in are flagged as graphic-only and user-defined.
  auto custom = NewSize(50, 50, "");
  list->AddGraphicPaperSize(custom.get());
  ASSERT_EQ(list->Count(), 23);
  EXPECT_TRUE(custom->IsGraphicOnly());
  EXPECT_TRUE(custom->IsUserDefined());
  EXPECT_EQ(custom->Name(), "Custom");
  const TGClass_PaperSize* added = list->PaperSize(22);
  EXPECT_NE(added, custom.get());
  EXPECT_EQ(added->Ident(), "50000+50000");
  EXPECT_TRUE(added->IsGraphicOnly());
  EXPECT_TRUE(added->IsUserDefined());
  EXPECT_TRUE(list->HasGraphicOnlyPaperSize());

  // An entry named "User-defined" makes the graphic's format user-defined.
  list->PaperSize(22)->SetName("User-defined");
  // Its identifier matches entry 22 although the names differ, so the count stays at 23 and that
  // entry is now marked as used in the graphic.
  auto again = NewSize(50, 50, "Quadrat");
  list->AddGraphicPaperSize(again.get());
  EXPECT_EQ(list->Count(), 23);
  EXPECT_TRUE(again->IsUserDefined());
  EXPECT_TRUE(list->PaperSize(22)->IsInGraphic());

  // Null is accepted and adds nothing.
  list->AddGraphicPaperSize(nullptr);
  EXPECT_EQ(list->Count(), 23);
}

TEST_F(PaperSizesTest, PrepareForQVCOffersTheBuiltInAndTheGraphicsFormatsSortedByName) {
  // Covers three origins: A4 is built in already, the 40 x 60 poster is known only to the
  // graphic's list, and the 50 x 50 size is the graphic's own format. 22 built-in entries and the
  // last two make 24.
  auto graphicList = TG_Varnik::CreateRoot<TGClass_PaperSizes>();
  graphicList->AddClassCopyToCollection(NewSize(21, 29.7, "A4").get());
  graphicList->AddClassCopyToCollection(NewSize(40, 60, "Plakat für Märkte").get());
  auto custom = NewSize(50, 50, "");

  auto list = TG_Varnik::CreateRoot<TGClass_PaperSizes>();
  list->PrepareForQVC(graphicList.get(), custom.get());
  // Names are sorted as text and not by the number inside them, so "A10" stands before "A2" and
  // the names starting with a digit come first.
  const std::vector<std::string> expected = {"4 x 6 Card", "5 x 7 Card",
                                             "A0",         "A1",
                                             "A10",        "A2",
                                             "A3",         "A4",
                                             "A5",         "A6",
                                             "A7",         "A8",
                                             "A9",         "Commercial #10",
                                             "Custom",     "Executive",
                                             "Extra",      "Legal",
                                             "Legal 13",   "Letter",
                                             "Monarch",    "Plakat für Märkte",
                                             "Statement",  "Tabloid"};
  EXPECT_EQ(NamesOf(*list), expected);

  for (std::int32_t i = 0; i < list->Count(); ++i) {
    const TGClass_PaperSize* entry = list->PaperSize(i);
    const std::string name = entry->Name();
    SCOPED_TRACE(name);
    // The flags tell the origins apart. A4 is only marked as in the graphic, the poster is in the
    // graphic and graphic-only, and the graphic's own format is graphic-only and user-defined but
    // not marked as in the graphic.
    EXPECT_EQ(entry->IsInGraphic(), name == "A4" || name == "Plakat für Märkte");
    EXPECT_EQ(entry->IsGraphicOnly(), name == "Custom" || name == "Plakat für Märkte");
    EXPECT_EQ(entry->IsUserDefined(), name == "Custom");
    // SortID is the position after sorting, counted from 1 while the index counts from 0.
    EXPECT_EQ(entry->SortID, i + 1);
  }

  // Without a graphic list only the graphic's own format is added.
  auto plain = TG_Varnik::CreateRoot<TGClass_PaperSizes>();
  plain->PrepareForQVC(nullptr, nullptr);
  EXPECT_EQ(plain->Count(), 22);
  EXPECT_FALSE(plain->HasGraphicOnlyPaperSize());
}

TEST_F(PaperSizesTest, CollectionDescription) {
  auto list = TG_Varnik::CreateRoot<TGClass_PaperSizes>();
  TCollectionOptions options;
  list->GetCollectionClassInfo(options);
  EXPECT_EQ(options.CollectionClass, &TGClass_PaperSize::StaticVarnikClass());
  EXPECT_EQ(options.CollectionFrameOption, TCollectionFrameOptions{tcfb_hideworkbutton});
  EXPECT_EQ(options.MinItemCount, 0);
  EXPECT_EQ(list->GetUserClassName(), "Paper formats");
  EXPECT_EQ(list->GetImageIndex(), 443);
  EXPECT_FALSE(list->IsQVC);
  EXPECT_EQ(list->HelpClassID(), 8750);

  // Inside page parameters, at any depth, the help topic differs.
  auto pageParams = VarnikClassRegistry().GetVarnikClass(168)->CreateRoot();
  // A list placed between the two makes page parameters the grandparent. The help topic changes
  // only if the whole chain of parents is searched and not just the direct one.
  auto between = TG_Varnik::CreateRoot<TGClass_PaperSizes>();
  between->ParentVarnik = pageParams.get();
  list->ParentVarnik = between.get();
  EXPECT_EQ(list->HelpClassID(), 8754);
  // Locals are destroyed in reverse order, so "between" goes before "list". Without this reset the
  // list would still point to a destroyed parent while it is being destroyed itself.
  list->ParentVarnik = nullptr;
}

TEST_F(PaperSizesTest, ClassesAreRegisteredUnderTheirIDs) {
  EXPECT_EQ(VarnikClassRegistry().GetVarnikClass(1051), &TGClass_PaperSize::StaticVarnikClass());
  EXPECT_EQ(VarnikClassRegistry().GetVarnikClass(1052), &TGClass_PaperSizes::StaticVarnikClass());
  EXPECT_EQ(VarnikClassRegistry().GetVarnikClass(1053),
            &TGClass_SystemPaperSizes::StaticVarnikClass());
}

// ---- TGClass_SystemPaperSizes ----

TEST_F(PaperSizesTest, FindNameBySizeComparesTheBuiltInSizesInMillimetres) {
  struct Case {
    double X, Y;
    std::string Name;
  };
  // The arguments are millimetres while the list holds centimetres: 297 x 210 is compared as 29.7
  // x 21 and matches A4 in either orientation. A tiny tolerance absorbs rounding, so 1e-11 mm too
  // much still gives A4, but 0.001 mm too much does not.
  const std::vector<Case> cases = {
      {297, 210, "A4"},         {210, 297, "A4"},          {210.5, 297, "unknown"},
      {215.9, 279.4, "Letter"}, {1189, 841, "A0"},         {26, 37, "A10"},
      {210 + 1e-11, 297, "A4"}, {210.001, 297, "unknown"}, {0, 0, "unknown"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TGClass_SystemPaperSizes::FindNameBySize(c.X, c.Y), c.Name) << c.X << " " << c.Y;
  }

  // The user's own formats are not compared.
  auto document = TG_Varnik::CreateRoot<TGClass_SystemPaperSizes>();
  // 50 x 50 cm is the 500 x 500 mm asked for next, so the entry would match if the document's own
  // list were searched.
  document->PaperSizes()->AddClassCopyToCollection(NewSize(50, 50, "Quadrat").get());
  EXPECT_EQ(document->FindNameBySize(500, 500), "unknown");
  // The text for an unknown size follows the UI language at the time of the call.
  CurrentUILanguage = gstr_german;
  EXPECT_EQ(TGClass_SystemPaperSizes::FindNameBySize(500, 500), "unbekannt");
}

TEST_F(PaperSizesTest, SystemPaperSizesStreamCarriesItsHeader) {
  auto document = TG_Varnik::CreateRoot<TGClass_SystemPaperSizes>();
  document->PaperSizes()->AddSystemPaperSizes();
  TVarnikStream out;
  document->SaveVarnikClassToStream(out);
  // Copied into a string so that the header text can be searched for anywhere in the binary data.
  const std::string bytes(out.Bytes().begin(), out.Bytes().end());
  EXPECT_NE(bytes.find("Varnik-SystemPaperSizes"), std::string::npos);

  // Loading has to get past the header before it reaches the list; the complete names in their
  // order show that it does.
  auto loaded = RoundTrip(*document);
  EXPECT_EQ(NamesOf(*loaded->PaperSizes()), kBuiltInNames);
}

// A program-data folder with a system library, the configuration started on it.
class UserPaperSizesTest : public PaperSizesTest {
 protected:
  void SetUp() override {
    PaperSizesTest::SetUp();
    // mkdtemp replaces the six X characters in place, so it needs a writable string, and
    // afterwards that string holds the real folder path.
    std::string pattern = (fs::temp_directory_path() / "papersizes-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    FFolder = pattern;
    // The system library's folder has to exist before the document is saved, as the paper-size
    // file is written into it.
    fs::create_directory(FFolder / "SYSLIB");
  }
  void TearDown() override {
    // Stopped before its folder is removed. It is process-wide, and a test that expects to start
    // without a configuration would fail if it were left running.
    StopVarnikConfig();
    std::error_code error;
    // The overload with an error code reports failure without throwing, so the base class still
    // gets to restore the language.
    fs::remove_all(FFolder, error);
    PaperSizesTest::TearDown();
  }
  fs::path FFolder;
};

TEST_F(UserPaperSizesTest, AddGraphicToUserSavesTheGraphicOnlyFormatsToTheSystemLibrary) {
  auto graphicList = TG_Varnik::CreateRoot<TGClass_PaperSizes>();
  auto custom = NewSize(50, 50, "Quadrat für Übersichten");
  // The list now holds the 22 built-in formats and the graphic's own one. Only the last is
  // graphic-only, so it alone is handed on to the user's document.
  graphicList->PrepareForQVC(nullptr, custom.get());
  auto document = TG_Varnik::CreateRoot<TGClass_SystemPaperSizes>();

  // Without a configuration there is no folder to write to.
  ASSERT_EQ(VarnikConfig(), nullptr);
  EXPECT_EQ(SystemPaperSizesFileName(), "");
  // The format is added to the document in memory even though there is no file name to save under.
  document->AddGraphicToUser(graphicList.get());
  EXPECT_EQ(NamesOf(*document->PaperSizes()), std::vector<std::string>{"Quadrat für Übersichten"});

  StartVarnikConfig(FFolder.string() + "/");
  ASSERT_NE(VarnikConfig(), nullptr);
  const std::string fileName = (FFolder / "SYSLIB" / "PAPERSIZES.SYS").string();
  EXPECT_EQ(SystemPaperSizesFileName(), fileName);
  // The second call adds the same format again, without comparing it with the entries already
  // there, and this time the document is written to the file.
  document->AddGraphicToUser(graphicList.get());
  ASSERT_TRUE(fs::exists(fileName));

  auto loaded = TG_Varnik::CreateRoot<TGClass_SystemPaperSizes>();
  loaded->LoadVarnikClassFromFile(fileName, true);
  // One entry from the call without a configuration and one from the call with it: saving writes
  // the whole document and not just the newest addition.
  ASSERT_EQ(loaded->PaperSizes()->Count(), 2);
  for (std::int32_t i = 0; i < 2; ++i) {
    const TGClass_PaperSize* entry = loaded->PaperSizes()->PaperSize(i);
    EXPECT_EQ(entry->Name(), "Quadrat für Übersichten");
    EXPECT_EQ(entry->Ident(), "50000+50000");
    EXPECT_TRUE(entry->IsUserDefined());
    EXPECT_FALSE(entry->IsInGraphic());
  }
}

}  // namespace
}  // namespace varnik
