// Input masks on their own: the mask file and its header, older masks through the legacy stream,
// the defaults of new items, look-ups, input categories, validity and scaling.
#include "catalogues/masks/InputMask.h"

#include <gtest/gtest.h>

#include <functional>

#include "catalogues/CatalogueServices.h"
#include "catalogues/masks/LegacyMask.h"
#include "core/app/CoreStart.h"
#include "core/app/LocalizeStrings.h"
#include "core/model/ClassRegistry.h"
#include "core/model/LegacyStream.h"
#include "core/model/ValidInfo.h"
#include "core/model/ValueLists.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/Messages.h"
#include "core/util/RegistrySettings.h"
#include "core/util/VarnikError.h"
#include "model/tables/TableClasses.h"
#include "model/tables/TableStructure.h"

namespace varnik {
namespace {

// The fixture passes a single function pointer for registration, so both sets of classes are
// bundled here. The table classes are needed by the last test, which creates a table structure;
// the others work on the mask classes.
void ProvideMaskTestClasses() {
  ProvideTableClasses();
  ProvideCatalogueClasses();
}

// Turns an expected failure into a comparable number: the ID of a thrown EVarnikError, or 0 when
// the action completes. An exception of another type is not caught and fails the calling test.
std::uint16_t CaughtID(const std::function<void()>& action) {
  try {
    action();
  } catch (const EVarnikError& error) {
    return error.GDError();
  }
  return 0;
}

// The collection creates the item from the class passed in, so the unchecked cast holds as long as
// T::StaticVarnikClass() describes T itself. The new item goes to the end of the page, and callers
// here use the pointer without deleting it.
template <class T>
T* AddItem(TGClass_MaskPage& page) {
  return static_cast<T*>(page.MaskItems()->AddClassToCollection(T::StaticVarnikClass()));
}

TGClass_MaskPage* AddPage(TGClass_Mask& mask) {
  return static_cast<TGClass_MaskPage*>(mask.MaskPages()->AddClassToCollection(TGClass_MaskPage::StaticVarnikClass()));
}

// The field name is set at once because FindItem_Edit finds edits by it.
TGClass_MaskItem_Edit* AddEdit(TGClass_MaskPage& page, std::string_view fieldName) {
  auto* edit = AddItem<TGClass_MaskItem_Edit>(page);
  edit->SetFieldName(fieldName);
  return edit;
}

// An older mask object as the legacy stream classes will hand it over.
class TTestLegacyMask : public TSObject, public ILegacyMask {
 public:
  // Consumes just the embedded header. The rest of the mask comes from Content(), so the test
  // bytes need no encoded pages or entries.
  void Load(TSReader& reader) override { ReadEmbeddedHeader(reader); }
  const TLegacyMask& LegacyMask() const override { return Content(); }
  // The stream reader creates the object through the registered factory, so a test has no instance
  // to fill beforehand. This static content is shared by all instances and outlives a test, so
  // whoever uses it must assign it completely before loading.
  static TLegacyMask& Content() {
    static TLegacyMask content;
    return content;
  }
};
// The number under which the factory is registered and which LegacyHeader writes into the file.
// Both must agree, or the reader cannot find TTestLegacyMask.
constexpr std::int16_t kTestLegacyMaskStreamClass = 31022;

class InputMaskTest : public TTempFolderTest {
 protected:
  // Registration comes before CreateRoot, which needs the mask class to be known. The constructor
  // runs for each test, hence the once-only registration.
  InputMaskTest() : TTempFolderTest("masks") {
    RegisterCoreClassesOnce(&ProvideMaskTestClasses);
    mask = TG_Varnik::CreateRoot<TGClass_Mask>();
  }

  // An older mask file of the stored version: the legacy object of streamClass from the first
  // byte, whose embedded header is the file's header.
  static std::vector<std::uint8_t> LegacyHeader(std::uint8_t major, std::int16_t streamClass) {
    // The minor version is fixed at 0; the tests vary the major version, which selects the reader.
    const std::string bytes = LegacyFileBytes(static_cast<std::uint16_t>(streamClass), kInputMaskStreamID, major, 0);
    return {bytes.begin(), bytes.end()};
  }

  // Pins the message texts to English, since the tests compare class names and error messages
  // literally.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  // googletest builds a new fixture object for each test, so every test starts with an empty mask
  // of its own.
  std::unique_ptr<TGClass_Mask> mask;
};

TEST_F(InputMaskTest, NewItemsCarryTheirDefaults) {
  TGClass_MaskPage* page = AddPage(*mask);
  auto* label = AddItem<TGClass_MaskItem_Label>(*page);
  EXPECT_EQ(label->Border(), 1);
  EXPECT_FALSE(label->IsVarText());
  ASSERT_NE(label->Font(), nullptr);
  EXPECT_EQ(label->Font()->GetPVString(1), "Tahoma");
  auto* edit = AddEdit(*page, "NAME");
  EXPECT_TRUE(edit->Enabled());
  EXPECT_FALSE(edit->Required());
  EXPECT_EQ(edit->CharCase(), miechc_Normal);
  EXPECT_EQ(edit->ValidationType(), VNoV);
  // The validation parts exist even while the validation type is VNoV, so they can be read without
  // a null check.
  EXPECT_EQ(edit->EditValidDictionary()->DictionaryInputType(), TV_NoDict);
  EXPECT_TRUE(page->MaskPageAvail());
  EXPECT_EQ(mask->MaskType, gmaskt_GeneralData);

  // User class names and images come from the Parts' message IDs.
  EXPECT_EQ(edit->GetUserClassName(), "Input field");
  EXPECT_EQ(label->GetUserClassName(), "Text");
  EXPECT_EQ(label->GetImageIndex(), 21);
  // The image follows the item's state and not just its class: the same label moves from image 21
  // to 50 once it is a variable text.
  label->SetPVBoolean(TGClass_MaskItem_Label::IsVarTextIdent, true);
  EXPECT_EQ(label->GetImageIndex(), 50);
  EXPECT_EQ(edit->Position()->GetUserClassName(), "Position");
  EXPECT_EQ(AddItem<TGClass_MaskItem_Bevel>(*page)->GetUserClassName(), "Frame");
  EXPECT_EQ(AddItem<TGClass_MaskItem_Radio>(*page)->GetUserClassName(), "Radiobutton");
  EXPECT_EQ(AddItem<TGClass_MaskItem_Button>(*page)->GetUserClassName(), "Button");
}

TEST_F(InputMaskTest, MaskFileKeepsEveryItemAndCarriesItsHeader) {
  mask->SetDescriptor("GEN1");
  mask->SetName("General data");
  mask->SetWidth(400);
  mask->SetHeight(300);
  mask->SetMaskCategories("field, lab");
  mask->CaptionLocalizeStrings()->SetString(gstr_english, "Borehole");
  TGClass_MaskPage* page = AddPage(*mask);
  page->CaptionLocalizeStrings()->SetString(gstr_english, "Page 1");
  auto* label = AddItem<TGClass_MaskItem_Label>(*page);
  label->Position()->SetBounds(1, 2, 3, 4);
  auto* edit = AddEdit(*page, "DEPTH");
  edit->SetValidationType(VRealV);
  edit->SetCharCase(miechc_Uppercase);
  edit->SetRequired(true);
  edit->EditValidFloat()->SetPVByte(TGClass_MaskItem_EditValidFloat::MaxDecimalsIdent, 3);
  edit->EditValidLookup()->Strings()->AddString("a");
  AddItem<TGClass_MaskItem_Radio>(*page)->SetPVByte(TGClass_MaskItem_Radio::RadioIDIdent, 7);

  const std::string file = PathOf(std::string("GEN1") + std::string(kInputMaskFileExtension));
  mask->SaveVarnikClassToFile(file);
  // Reading by the literal name also checks the value of the extension constant used for saving.
  const std::string bytes = ReadBytes("GEN1.VBM");
  // Stops the test before the fixed offsets below, the highest being 18, could run past the end of
  // a short file.
  ASSERT_GE(bytes.size(), 19u);
  // The class number is stored low byte first: 2022 is 0x07E6, so the file starts with E6 07. The
  // casts matter because E6 would be negative in a signed char and spoil the combined value.
  EXPECT_EQ(static_cast<unsigned char>(bytes[0]) | (static_cast<unsigned char>(bytes[1]) << 8), 2022);
  // The 13 characters of the ID fill bytes 4 to 16, which puts the major version at byte 17 and
  // the minor version at byte 18.
  EXPECT_EQ(bytes.substr(4, 13), "Varnik20-MASK");
  EXPECT_EQ(bytes[17], 6);
  EXPECT_EQ(bytes[18], 0);

  auto loaded = TG_Varnik::CreateRoot<TGClass_Mask>();
  loaded->LoadVarnikClassFromFile(file, true);
  EXPECT_EQ(loaded->Descriptor(), "GEN1");
  EXPECT_EQ(loaded->Name(), "General data");
  EXPECT_EQ(loaded->Width(), 400);
  EXPECT_EQ(loaded->Height(), 300);
  EXPECT_EQ(loaded->CaptionLocalizeStrings()->GetString(gstr_english), "Borehole");
  ASSERT_EQ(loaded->MaskPages()->Count(), 1);
  EXPECT_EQ(loaded->MaskPages()->Page(0)->GetUserClassName(), "Page 1");
  EXPECT_EQ(loaded->MaskPages()->Page(0)->MaskItems()->Count(), 3);
  // Stored as DEPTH and looked up in lower case, so this also shows that field names are compared
  // without regard to case.
  TGClass_MaskItem_Edit* found = loaded->FindItem_Edit("depth");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->ValidationType(), VRealV);
  EXPECT_EQ(found->CharCase(), miechc_Uppercase);
  EXPECT_TRUE(found->Required());
  EXPECT_EQ(found->EditValidFloat()->MaxDecimals(), 3);
  EXPECT_EQ(found->EditValidLookup()->Strings()->GetString(0), "a");
  // Items keep their order through the file: label 0, edit 1, radio 2.
  EXPECT_EQ(loaded->FindItem_Radio(7), loaded->MaskPages()->Page(0)->MaskItems()->CollectionItemClass(2));
  EXPECT_EQ(loaded->MaskPages()->Page(0)->MaskItems()->CollectionItemClass(0)->IsExactly(
                TGClass_MaskItem_Label::StaticVarnikClass()),
            true);
  EXPECT_TRUE(loaded->HasInputCategory("LAB"));
}

TEST_F(InputMaskTest, StoredVersionDecidesBetweenClassStreamAndOlderMask) {
  TVarnikStream current;
  mask->SetDescriptor("M");
  // Saved once; each case below patches its own copy, so the cases differ in nothing but the major
  // version.
  mask->SaveVarnikClassToStream(current);
  const struct {
    std::uint8_t Major;
    std::uint16_t Error;  // 0: loads as a class stream
  } cases[] = {
      {0, 3208}, {4, 3208},  // an older mask object, whose class is not registered yet
      {5, 0},    {6, 0},     // class streams
      {7, 1627},             // newer than this reader
  };
  for (const auto& c : cases) {
    TVarnikStream stream;
    stream.CopyFrom(current);
    // Overwrites the major version directly behind the ID, at 4 + 13 = 17. The cases sit on both
    // sides of each limit: 4 is the last version for the older reader, 5 the first class stream, 6
    // the version written now and 7 the first one refused.
    stream.Data()[4 + kInputMaskStreamID.size()] = c.Major;
    auto loaded = TG_Varnik::CreateRoot<TGClass_Mask>();
    // The version is cast to int because a std::uint8_t would be streamed as a character.
    EXPECT_EQ(CaughtID([&] { loaded->LoadVarnikClassFromStream(stream); }), c.Error) << int(c.Major);
    if (c.Error == 0) {
      EXPECT_EQ(loaded->Descriptor(), "M") << int(c.Major);
    }
  }
}

TEST_F(InputMaskTest, OlderMaskIsConvertedIntoPagesAndItems) {
  // A static initialiser runs once per process, so repeating the test does not register the same
  // stream class again.
  [[maybe_unused]] static const bool registered = [] {
    RegisterStreamClass({"TTestLegacyMask", [] { return std::unique_ptr<TSObject>(new TTestLegacyMask); }},
                        kTestLegacyMaskStreamClass);
    return true;
  }();
  TLegacyMask& older = TTestLegacyMask::Content();
  // Assigning the whole object clears anything left by an earlier run. The pages are added further
  // down, once their entries are complete.
  older = {"OLD", "Old mask", "Caption", 200, 100, {}};
  TLegacyMaskPage page{"First", {}};
  // Fields not passed here keep the entry's defaults, so each entry below sets just what its own
  // checks depend on.
  const auto entry = [](std::uint8_t kind, std::string_view text = {}) {
    TLegacyMaskEntry made;
    made.Kind = kind;
    made.Text = std::string(text);
    return made;
  };
  TLegacyMaskEntry text = entry(lmek_Text, "Label");
  // Four different values make a swapped pair visible: height 3 and width 4 must arrive as width 4
  // and height 3.
  text.Left = 1, text.Top = 2, text.Height = 3, text.Width = 4, text.AlignmentOrState = 1;
  TLegacyMaskEntry edit = entry(lmek_Edit);
  edit.Left = 5, edit.Top = 6, edit.Height = 7, edit.Width = 8;
  // ReadOnly is stored the other way round from the new item: true here must become Enabled() ==
  // false.
  edit.FieldName = "DEPTH", edit.ShortHelp = "short", edit.ReadOnly = true, edit.Required = true;
  edit.CharCase = 2, edit.ValidationType = VRangeV, edit.RangeMin = -3, edit.RangeMax = 9;
  TLegacyMaskEntry dictionary = entry(lmek_Edit);
  dictionary.FieldName = "STRAT", dictionary.ValidationType = VDictComboV, dictionary.DictionaryInputType = TVQK_Multi;
  TLegacyMaskEntry radio = entry(lmek_Radio, "Yes");
  // Two entry fields change meaning with the kind. For a radio, AlignmentOrState 1 means checked
  // and BorderOrID 4 is the radio ID; for the button below, BorderOrID 2 is the button ID.
  radio.AlignmentOrState = 1, radio.BorderOrID = 4;
  TLegacyMaskEntry button = entry(lmek_Button, "Go");
  button.BorderOrID = 2;
  // Kind 9 is unknown and stands in the middle on purpose: of eight entries seven become items,
  // and those behind it move up, so the radio goes from position 4 to 3.
  page.Entries = {text, edit, dictionary, entry(9), radio, button, entry(lmek_VarText, "[X]"), entry(lmek_Bevel)};
  older.Pages = {page};

  // Major version 2 lies below 5 and so selects the older reader, which creates TTestLegacyMask by
  // its class number.
  const std::vector<std::uint8_t> bytes = LegacyHeader(2, kTestLegacyMaskStreamClass);
  TVarnikStream stream(bytes);
  mask->LoadVarnikClassFromStream(stream);
  EXPECT_EQ(mask->Descriptor(), "OLD");
  EXPECT_EQ(mask->Name(), "Old mask");
  EXPECT_EQ(mask->Width(), 200);
  EXPECT_EQ(mask->Height(), 100);
  // Without a registration the texts go under the fallback resource language.
  const auto language = static_cast<TResourceLanguage>(mask->ResourceLanguage());
  EXPECT_EQ(mask->CaptionLocalizeStrings()->GetString(language), "Caption");
  ASSERT_EQ(mask->MaskPages()->Count(), 1);
  const TGClass_MaskItems& items = *mask->MaskPages()->Page(0)->MaskItems();
  ASSERT_EQ(items.Count(), 7);  // the unknown kind is skipped

  // The cast yields null for an item of another class, so it checks the converted type; the
  // assertion then protects the accesses that follow.
  const auto* label = dynamic_cast<TGClass_MaskItem_Label*>(items.CollectionItemClass(0));
  ASSERT_NE(label, nullptr);
  // Older bounds are left, top, height, width.
  EXPECT_EQ(label->Position()->UnscaledBounds(), (TRect32{1, 2, 4, 3}));
  EXPECT_EQ(label->LabelLocalizeStrings()->GetString(language), "Label");
  // The entry left BorderOrID alone. A new label starts with border 1, so the 0 shows that the
  // conversion overwrites that default.
  EXPECT_EQ(label->Border(), 0);
  EXPECT_FALSE(label->IsVarText());

  const auto* field = dynamic_cast<TGClass_MaskItem_Edit*>(items.CollectionItemClass(1));
  ASSERT_NE(field, nullptr);
  // BoundsRect gives edges instead of sizes: right is 5 + 8 = 13 and bottom is 6 + 7 = 13.
  EXPECT_EQ(field->Position()->BoundsRect(), (TRect32{5, 6, 13, 13}));
  EXPECT_EQ(field->FieldName(), "DEPTH");
  EXPECT_FALSE(field->Enabled());
  EXPECT_TRUE(field->Required());
  EXPECT_EQ(field->CharCase(), miechc_Uppercase);
  EXPECT_EQ(field->ShortHelpLocalizeStrings()->GetString(language), "short");
  EXPECT_EQ(field->ValidationType(), VRangeV);
  EXPECT_EQ(field->EditValidRange()->Min(), -3);
  EXPECT_EQ(field->EditValidRange()->Max(), 9);

  const auto* combo = dynamic_cast<TGClass_MaskItem_Edit*>(items.CollectionItemClass(2));
  ASSERT_NE(combo, nullptr);
  EXPECT_TRUE(combo->Enabled());
  EXPECT_EQ(combo->EditValidDictionary()->DictionaryInputType(), TVQK_Multi);

  const auto* yes = dynamic_cast<TGClass_MaskItem_Radio*>(items.CollectionItemClass(3));
  ASSERT_NE(yes, nullptr);
  EXPECT_EQ(yes->RadioID(), 4);
  EXPECT_TRUE(yes->Checked());
  const auto* go = dynamic_cast<TGClass_MaskItem_Button*>(items.CollectionItemClass(4));
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(go->ButtonID(), 2);
  EXPECT_EQ(go->LabelLocalizeStrings()->GetString(language), "Go");
  // The older variable text has no item class of its own; it becomes a label with the flag set.
  const auto* varText = dynamic_cast<TGClass_MaskItem_Label*>(items.CollectionItemClass(5));
  ASSERT_NE(varText, nullptr);
  EXPECT_TRUE(varText->IsVarText());
  EXPECT_NE(dynamic_cast<TGClass_MaskItem_Bevel*>(items.CollectionItemClass(6)), nullptr);
}

TEST_F(InputMaskTest, LookupsWalkAllPagesInOrder) {
  TGClass_MaskPage* first = AddPage(*mask);
  TGClass_MaskPage* second = AddPage(*mask);
  // Pages without items give null, not an error.
  EXPECT_EQ(mask->FindFirstItem_Edit(), nullptr);
  AddItem<TGClass_MaskItem_Label>(*first);
  TGClass_MaskItem_Edit* depth = AddEdit(*second, "DEPTH");
  // The same name in other letters is accepted as a second item. Look-ups stop at the first match,
  // so this one is not reached by name.
  TGClass_MaskItem_Edit* again = AddEdit(*second, "depth");
  auto* radio = AddItem<TGClass_MaskItem_Radio>(*second);
  radio->SetPVByte(TGClass_MaskItem_Radio::RadioIDIdent, 3);
  // The first page holds just a label, so the search has to pass over it and go on to the second
  // page.
  EXPECT_EQ(mask->FindFirstItem_Edit(), depth);
  EXPECT_EQ(mask->FindItem_Edit("Depth"), depth);
  EXPECT_NE(mask->FindItem_Edit("Depth"), again);
  EXPECT_EQ(mask->FindItem_Edit("NONE"), nullptr);
  EXPECT_EQ(mask->FindItem_Radio(3), radio);
  EXPECT_EQ(mask->FindItem_Radio(4), nullptr);
  EXPECT_EQ(first->EditFieldCount(), 0);
  EXPECT_EQ(second->EditFieldCount(), 2);
}

TEST_F(InputMaskTest, InputCategoriesAreTrimmedCommaSeparatedTexts) {
  // Splits into A, b, an empty part and c. The empty part must not match an empty category, and a
  // request is compared with whole entries, so "A , b" finds nothing.
  mask->SetMaskCategories(" A , b,,c ");
  const struct {
    const char* Category;
    bool Expected;
  } cases[] = {{"b", true}, {"a", true}, {"C", true}, {"", false}, {"A , b", false}, {"d", false}};
  for (const auto& c : cases) EXPECT_EQ(mask->HasInputCategory(c.Category), c.Expected) << c.Category;
  // An empty list must not count as one empty entry either.
  mask->SetMaskCategories("");
  EXPECT_FALSE(mask->HasInputCategory(""));
}

TEST_F(InputMaskTest, RangesAndDigitsMayNotHaveTheMaximumBelowTheMinimum) {
  // Equal limits are valid: 3..3 passes, while 3..2 fails.
  const struct {
    std::int32_t Min, Max;
    bool Valid;
  } ranges[] = {{3, 3, true}, {3, 2, false}, {-5, 5, true}};
  for (const auto& c : ranges) {
    auto range = TG_Varnik::CreateRoot<TGClass_MaskItem_EditValidRange>();
    range->SetMin(c.Min);
    range->SetMax(c.Max);
    TTG_ValidInfo info;
    EXPECT_EQ(range->CheckClassValid(info, false), c.Valid) << c.Min << ".." << c.Max;
    if (!c.Valid) {
      EXPECT_EQ(info.ErrorMessage, "The maximum cannot be smaller or equal than the minimum!");
    }
  }
  // Digits before and after the decimal point are checked separately: 3..2 before the point fails
  // although 0..0 after it is fine, and 2..1 after the point fails although 0..0 before it is
  // fine.
  const struct {
    std::uint8_t MinPre, MaxPre, MinDec, MaxDec;
    bool Valid;
  } digits[] = {{2, 2, 1, 1, true}, {3, 2, 0, 0, false}, {0, 0, 2, 1, false}, {0, 5, 0, 3, true}};
  for (const auto& c : digits) {
    auto range = TG_Varnik::CreateRoot<TGClass_MaskItem_EditValidFloat>();
    range->SetPVByte(TGClass_MaskItem_EditValidFloat::MinPreDecimalsIdent, c.MinPre);
    range->SetPVByte(TGClass_MaskItem_EditValidFloat::MaxPreDecimalsIdent, c.MaxPre);
    range->SetPVByte(TGClass_MaskItem_EditValidFloat::MinDecimalsIdent, c.MinDec);
    range->SetPVByte(TGClass_MaskItem_EditValidFloat::MaxDecimalsIdent, c.MaxDec);
    TTG_ValidInfo info;
    EXPECT_EQ(range->CheckClassValid(info, false), c.Valid) << int(c.MinPre) << int(c.MaxPre) << int(c.MinDec);
  }
}

TEST_F(InputMaskTest, ScalingFollowsTheEditDimensionForScalableMaskTypes) {
  // Keeps the settings written below in a file inside the test's own folder.
  TSettingsFileGuard settings{PathOf("settings.ini")};
  // Edit dimension 1 enlarges by a quarter. A width of 101 gives 126.25, shown as 126, so rounding
  // is covered too; 40 becomes 50 and font size 8 becomes 10. Grid, document and layer masks keep
  // their size.
  mask->SetWidth(101);
  mask->SetHeight(40);
  const struct {
    TVarnikMaskType Type;
    std::int32_t EditDimension;
    std::int32_t Width, Height, FontSize;
  } cases[] = {
      {gmaskt_GeneralData, 0, 101, 40, 8},   {gmaskt_GeneralData, 1, 126, 50, 10},
      {gmaskt_FilterData, 1, 126, 50, 10},   {gmaskt_GridData, 1, 101, 40, 8},
      {gmaskt_Documents, 1, 101, 40, 8},     {gmaskt_LayerData, 2, 101, 40, 8},
  };
  // Starts from the default steps whatever ran before. The reset after the loop undoes the
  // replacements made here, so later tests get the defaults back.
  ResetCoreSystemFileStepsForTests();
  // Only the edit-dimension step of the core start runs.
  for (TCoreSystemFileStep step : {TCoreSystemFileStep::SystemFolderCheck, TCoreSystemFileStep::UsersAndGroups,
                                   TCoreSystemFileStep::PaperSizes})
    RegisterCoreSystemFileStep(step, nullptr, nullptr);
  for (const auto& c : cases) {
    // The order matters: the setting is written before the core files are loaded, and they are
    // freed at the end of each pass so that the next load takes up the new value.
    RegWriteInteger("ChildWindows\\LOCEDIT", "EditOptions", "EditDimension", c.EditDimension);
    LoadCoreSystemFiles();
    mask->MaskType = c.Type;
    EXPECT_EQ(mask->DisplayWidth(), c.Width) << int(c.Type) << "/" << c.EditDimension;
    EXPECT_EQ(mask->DisplayHeight(), c.Height) << int(c.Type) << "/" << c.EditDimension;
    EXPECT_EQ(mask->MaskFontSize(), c.FontSize) << int(c.Type) << "/" << c.EditDimension;
    FreeCoreSystemFiles();
  }
  ResetCoreSystemFileStepsForTests();

  auto position = TG_Varnik::CreateRoot<TGClass_MaskItem_Position>();
  // The values are left, top, width and height.
  position->SetBounds(10, 21, 30, 3);
  EXPECT_EQ(position->UnscaledBounds(), (TRect32{10, 21, 30, 3}));
  EXPECT_EQ(position->BoundsRect(), (TRect32{10, 21, 40, 24}));
  // Here the caller's flag decides about scaling, independent of a mask type. With true, each
  // value is scaled by 1.25 on its own, and halves go up: 10 gives 12.5 and becomes 13, 30 gives
  // 37.5 and becomes 38.
  EXPECT_EQ(position->Bounds(false), (TRect32{10, 21, 30, 3}));
  // 26.25 and 3.75 round to the nearest.
  EXPECT_EQ(position->Bounds(true), (TRect32{13, 26, 38, 4}));
}

TEST_F(InputMaskTest, TableStructuresHoldTheInputMasksReference) {
  auto structure = TG_Varnik::CreateRoot<TGClass_TableStructure>();
  // The structure creates this reference itself; nothing is added here. The assertion keeps the
  // next lines from using a null reference.
  ASSERT_NE(structure->InputMasksRef, nullptr);
  EXPECT_TRUE(structure->InputMasksRef->IsExactly(TGClass_InputMasksRef::StaticVarnikClass()));
  EXPECT_EQ(structure->InputMasksRef->GetUserClassName(), "Input forms");
  EXPECT_EQ(structure->InputMasksRef->GetImageIndex(), 477);
}

}  // namespace
}  // namespace varnik
