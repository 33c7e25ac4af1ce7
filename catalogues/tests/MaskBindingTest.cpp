// Input masks bound to a table structure: which input fields bind and stay editable (never-bound
// names, unusable dictionaries, the read-only marker), the validation options each writes into its
// field, and the general-data grid.
#include <gtest/gtest.h>

#include <algorithm>

#include "catalogues/CatalogueServices.h"
#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryCodes.h"
#include "catalogues/dictionaries/DictionaryDescription.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "catalogues/masks/InputMask.h"
#include "core/model/ValueLists.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/Messages.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/FieldValidate.h"
#include "model/tables/TableCatalogues.h"
#include "model/tables/TableClasses.h"
#include "model/tables/TableStructure.h"

namespace varnik {
namespace {

// Passed to RegisterCoreClassesOnce as a callback. It covers both class families the fixture
// creates: the table structure and its fields, and the dictionaries and masks.
void ProvideBindingTestClasses() {
  ProvideTableClasses();
  ProvideCatalogueClasses();
}

// A structure with plain, date, number and coded fields, and a registration in which STRAT and
// SEPKEY (a SEP3 dictionary) can be used, MISSING is registered but not loaded and DBDIC is a
// database dictionary whose load failed.
class MaskBindingTest : public TTempFolderTest {
 protected:
  // The order matters: classes are registered before the first CreateRoot, the registration exists
  // before dictionaries and items go into it, and the structure is filled before Field() looks
  // anything up in it.
  MaskBindingTest() : TTempFolderTest("maskbind") {
    RegisterCoreClassesOnce(&ProvideBindingTestClasses);
    CreateSystemDictionaryRegistration();
    TGClass_DictionaryRegistration* registration = SystemDictionaryRegistration();
    registration->SetSystemFolder(Folder().string() + "/");
    // Both loaded dictionaries hold the same single code, so the tests can tell them apart only by
    // descriptor and registration entry.
    for (const char* descriptor : {"STRAT", "SEPKEY"}) {
      auto dictionary = TG_Varnik::CreateRoot<TGClass_Dictionary>();
      dictionary->Description()->SetDescriptor(descriptor);
      dictionary->Codes()->CODE_Add("q", "Quaternary", "Q");
      dictionary->Codes()->PrepareRuntimes();
      // Ownership moves to the registration here, so the codes are added and their runtimes
      // prepared beforehand; the local pointer is empty afterwards.
      registration->AddLoadedDictionary(std::move(dictionary));
    }
    registration->AddRegistrationItem("STRAT", "Stratigraphy", ",", 0, 1, {});
    // Bit 4 in the fourth argument (value 16) is what sets this entry apart from STRAT. The
    // binding test expects SEPDictionary to be true only for the input field on SEP, whose
    // dictionary this is.
    registration->AddRegistrationItem("SEPKEY", "Layer key", ",", 1u << 4, 1, {});
    registration->AddRegistrationItem("MISSING", "Not loaded", ",", 0, 1, {});
    TGClass_DictionaryRegistrationItem* database =
        registration->AddRegistrationItem("DBDIC", "Database", ",", 0, 1, {});
    database->SetIsDatabaseDictionary(true);
    // This text must come back unchanged as the DictionaryError of a VDictV input field on DB.
    database->Dic_DatabaseLoadError = "connection refused";

    structure = TG_Varnik::CreateRoot<TGClass_TableStructure>();
    TGClass_FieldDefs* fields = structure->GetFieldDefs();
    fields->AddField("LOCID", "N", 10, 0);
    fields->AddField("NAME", "C", 40, 0);
    fields->AddField("DATE", "D", 8, 0);
    fields->AddField("DEPTH", "N", 10, 2);
    fields->AddField("COUNT", "N", 5, 0);
    for (const char* name : {"STRAT", "SEP", "MISS1", "MISS2", "DB"}) fields->AddField(name, "C", 40, 0);
    Field("STRAT")->SetField_Dic("STRAT");
    Field("SEP")->SetField_Dic("SEPKEY");
    // Two fields share the dictionary that is not loaded, so one page can show the same failure
    // under two validation types.
    Field("MISS1")->SetField_Dic("MISSING");
    Field("MISS2")->SetField_Dic("MISSING");
    Field("DB")->SetField_Dic("DBDIC");
    fields->AddField("CREATED", "C", 20, 0)->SetField_Def("$%readonlyAfterCreate$");
    // Unlike the default of CREATED, this one lacks the closing "$", so OPENED is expected to stay
    // editable.
    fields->AddField("OPENED", "C", 20, 0)->SetField_Def("$%ReadOnlyAfterCreate");

    mask = TG_Varnik::CreateRoot<TGClass_Mask>();
    // The page belongs to the mask's collection; this raw pointer is good only as long as the mask
    // lives.
    page = static_cast<TGClass_MaskPage*>(
        mask->MaskPages()->AddClassToCollection(TGClass_MaskPage::StaticVarnikClass()));
  }
  // The registration and the unit system are global, so both are reset here to keep one test from
  // influencing the next. This body runs before the members are destroyed, which means the
  // structure and the mask outlive the registration for a moment.
  ~MaskBindingTest() override {
    FreeSystemDictionaryRegistration();
    SetCurrentUnitSystem({});
  }

  TGClass_FieldDef* Field(std::string_view name) const { return structure->GetFieldDefs()->FindFieldDef(name); }

  // Creates an input field at the end of the page and sets just its name and validation type. It
  // is not bound yet: EditFieldDef is filled by CreateEditInfo, so a test makes further settings
  // on the returned pointer first. The page's collection keeps the object.
  TGClass_MaskItem_Edit* AddEdit(TGClass_MaskPage& onPage, std::string_view fieldName, TVAL_VType type = VNoV) {
    auto* edit = static_cast<TGClass_MaskItem_Edit*>(
        onPage.MaskItems()->AddClassToCollection(TGClass_MaskItem_Edit::StaticVarnikClass()));
    edit->SetFieldName(fieldName);
    edit->SetValidationType(type);
    return edit;
  }

  // The tests compare English message texts, so the English table has to be active throughout. As
  // the first member it is also destroyed after the structure and the mask.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  std::unique_ptr<TGClass_TableStructure> structure;
  std::unique_ptr<TGClass_Mask> mask;
  TGClass_MaskPage* page = nullptr;
};

// Puts all cases on one page, binds them with a single CreateEditInfo and then checks each input
// field against its row. Names bind regardless of case, as "name" finds NAME.
TEST_F(MaskBindingTest, InputFieldsBindByNameAndLoseEditingWhereTheFieldForbidsIt) {
  const struct {
    const char* FieldName;
    TVAL_VType Type;
    // An unbound input field is expected to keep Enabled true, so Enabled alone does not tell
    // whether a value can be entered; Bound has to be looked at as well.
    bool Bound, Enabled, SEP;
    // Set only for VDictV. The MISS2 row and the second DB row have the same unusable
    // dictionaries, but there the input field is disabled and the text stays empty.
    const char* DictionaryError;
  } cases[] = {
      {"locid", VNoV, false, true, false, ""},  // never bound, even though the table has it
      {"RECID", VNoV, false, true, false, ""},
      {"UNKNOWN", VNoV, false, true, false, ""},
      {"name", VNoV, true, true, false, ""},
      {"STRAT", VDictV, true, true, false, ""},
      {"SEP", VDictComboV, true, true, true, ""},
      // A dictionary that cannot be used: a VDictV field keeps editing and reports why.
      {"MISS1", VDictV, true, true, false, "The dictionary MISSING could not be loaded."},
      {"MISS2", VDictComboV, true, false, false, ""},
      {"DB", VDictV, true, true, false, "connection refused"},
      {"DB", VStrLV, true, false, false, ""},
      // The read-only marker, compared ignoring ASCII case and with its closing "$".
      {"CREATED", VNoV, true, false, false, ""},
      {"OPENED", VNoV, true, true, false, ""},
  };
  // Input fields are added in the order of the rows, which is what lets the loop below pair item i
  // with cases[i].
  for (const auto& c : cases) AddEdit(*page, c.FieldName, c.Type);
  page->CreateEditInfo(*structure);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    const auto* edit =
        dynamic_cast<TGClass_MaskItem_Edit*>(page->MaskItems()->CollectionItemClass(static_cast<std::int32_t>(i)));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->EditFieldDef != nullptr, c.Bound) << c.FieldName;
    if (c.Bound) {
      // Compares pointers: the input field must refer to the structure's own field definition, not
      // to a copy.
      EXPECT_EQ(edit->EditFieldDef, Field(c.FieldName)) << c.FieldName;
    }
    // The type is printed too because DB occurs twice under different types.
    EXPECT_EQ(edit->Enabled(), c.Enabled) << c.FieldName << " " << int(c.Type);
    EXPECT_EQ(edit->SEPDictionary, c.SEP) << c.FieldName;
    EXPECT_EQ(edit->DictionaryError, c.DictionaryError) << c.FieldName << " " << int(c.Type);
  }
  EXPECT_TRUE(page->MaskPageAvail());
  // The count includes unbound input fields: 12 here, while the enumerator below yields only the 9
  // bound ones.
  EXPECT_EQ(page->EditFieldCount(), static_cast<std::int32_t>(std::size(cases)));
  EXPECT_TRUE(page->HasEditField("Strat"));
  EXPECT_FALSE(page->HasEditField("LOCID"));    // unbound fields are invisible
  EXPECT_FALSE(page->HasEditField("UNKNOWN"));

  std::vector<std::string> enumerated;
  // MoveNext has to run before the first Current, so it serves as the loop condition and there is
  // no increment. The names come back as spelled on the input field, hence "name" in lower case.
  for (TMaskItem_Edit_Enumerator bound = page->GetEnumerator(); bound.MoveNext();)
    enumerated.push_back(bound.Current()->FieldName());
  EXPECT_EQ(enumerated, (std::vector<std::string>{"name", "STRAT", "SEP", "MISS1", "MISS2", "DB", "DB", "CREATED",
                                                  "OPENED"}));
}

// The first three input fields each miss one condition: NAME is switched off by hand, CREATED
// loses editing through its default, and LOCID never binds. DEPTH then meets both conditions and
// makes the page available.
TEST_F(MaskBindingTest, PageIsAvailableOnlyWithAnEditableBoundField) {
  TGClass_MaskPage* empty =
      static_cast<TGClass_MaskPage*>(mask->MaskPages()->AddClassToCollection(TGClass_MaskPage::StaticVarnikClass()));
  empty->CreateEditInfo(*structure);
  EXPECT_FALSE(empty->MaskPageAvail());

  AddEdit(*page, "NAME")->SetEnabled(false);
  AddEdit(*page, "CREATED");
  AddEdit(*page, "LOCID");
  page->CreateEditInfo(*structure);
  EXPECT_FALSE(page->MaskPageAvail());

  AddEdit(*page, "DEPTH");
  // Binding is repeated because DEPTH was added after the previous call and has no field
  // definition until then.
  page->CreateEditInfo(*structure);
  EXPECT_TRUE(page->MaskPageAvail());
}

// Settings go onto the input fields first, CreateEditInfo binds them, and PrepareValidationOptions
// then writes them into the options of the bound fields, where the checks read them.
TEST_F(MaskBindingTest, ValidationOptionsFollowTheInputField) {
  TGClass_MaskItem_Edit* name = AddEdit(*page, "NAME", VPxPV);
  name->EditValidFormat()->SetFormat("999");
  name->SetCharCase(miechc_Lowercase);
  name->SetRequired(true);
  TGClass_MaskItem_Edit* date = AddEdit(*page, "DATE", VPxPV);
  date->EditValidFormat()->SetFormat("99.99");
  TGClass_MaskItem_Edit* count = AddEdit(*page, "COUNT", VRangeV);
  count->EditValidRange()->SetMin(-2);
  count->EditValidRange()->SetMax(8);
  TGClass_MaskItem_Edit* depth = AddEdit(*page, "DEPTH", VRealV);
  // Limits entry to 4 digits before and 1 after the decimal point, tighter than the field's own 2
  // decimals, so the checks can tell the two sources apart.
  depth->EditValidFloat()->SetPVByte(TGClass_MaskItem_EditValidFloat::MaxPreDecimalsIdent, 4);
  depth->EditValidFloat()->SetPVByte(TGClass_MaskItem_EditValidFloat::MaxDecimalsIdent, 1);
  TGClass_MaskItem_Edit* choice = AddEdit(*page, "SEP", VStrLV);
  choice->EditValidLookup()->Strings()->AddString("yes");
  choice->EditValidLookup()->Strings()->AddString("no");
  TGClass_MaskItem_Edit* strat = AddEdit(*page, "STRAT", VDictComboV);
  strat->EditValidDictionary()->SetDictionaryInputType(TVQK_Multi);
  AddEdit(*page, "MISS1", VDictV);
  TGClass_MaskItem_Edit* memo = AddEdit(*page, "DB", VNoV);
  memo->SetJoinFields(true);
  page->CreateEditInfo(*structure);
  // The enumerator skips unbound input fields, so every item passed on has a field definition to
  // write to. It would yield nothing before CreateEditInfo.
  for (TMaskItem_Edit_Enumerator bound = page->GetEnumerator(); bound.MoveNext();)
    page->PrepareValidationOptions(*structure, *bound.Current());

  const TGClass_FieldValidate& nameOptions = *Field("NAME")->ValidateOptions();
  EXPECT_EQ(nameOptions.ValidateType(), VPxPV);
  // The format "999" arrives with ";1; " appended, including the trailing blank.
  EXPECT_EQ(nameOptions.ValidatePicture(), "999;1; ");
  EXPECT_EQ(nameOptions.InputCharCase(), miechc_Lowercase);
  EXPECT_TRUE(Field("NAME")->IsRequired());
  // A date field keeps its own date validation and writes no picture.
  EXPECT_EQ(Field("DATE")->ValidateOptions()->ValidateType(), VPxDate);
  EXPECT_EQ(Field("DATE")->ValidateOptions()->ValidatePicture(), "");
  const TGClass_FieldValidate& countOptions = *Field("COUNT")->ValidateOptions();
  EXPECT_EQ(countOptions.ValidateType(), VRangeV);
  EXPECT_EQ(countOptions.ValidateRangeMin(), -2);
  EXPECT_EQ(countOptions.ValidateRangeMax(), 8);
  const TGClass_FieldValidate& depthOptions = *Field("DEPTH")->ValidateOptions();
  EXPECT_EQ(depthOptions.ValidateType(), VRealV);
  EXPECT_EQ(depthOptions.ValidateFloatMaxPre(), 4);
  EXPECT_EQ(depthOptions.ValidateFloatMaxDec(), 1);
  EXPECT_FALSE(depthOptions.ValidateFloatSigned());
  const TGClass_FieldValidate& choiceOptions = *Field("SEP")->ValidateOptions();
  EXPECT_EQ(choiceOptions.ValidateType(), VStrLV);
  std::vector<std::string> choices;
  for (const TDictionaryLongItem& item : choiceOptions.DictionaryLongItems()) choices.push_back(item.LongText);
  // Sorted before comparing, so the test does not depend on the order in which the look-up strings
  // "yes" and "no" are stored.
  std::sort(choices.begin(), choices.end());
  EXPECT_EQ(choices, (std::vector<std::string>{"no", "yes"}));
  // The input type is read from the field definition itself, not from its validation options.
  EXPECT_EQ(Field("STRAT")->DictionaryInputType(), TVQK_Multi);
  EXPECT_TRUE(Field("MISS1")->ValidateOptions()->ValidateDictionaryMissing());
  EXPECT_TRUE(Field("DB")->ValidateOptions()->ValidateJoinedMemoInput());

  // With a unit system chosen, a field edited with its full decimals keeps the digits of its unit.
  SetCurrentUnitSystem("{UNITS}");
  page->PrepareValidationOptions(*structure, *depth);
  // Only a change away from the 4 set on the input field is required; the exact number of digits
  // is left open.
  EXPECT_NE(Field("DEPTH")->ValidateOptions()->ValidateFloatMaxPre(), 4);

  // Options that exist already are not touched by a disabled input field.
  depth->SetEnabled(false);
  SetCurrentUnitSystem({});
  // 77 differs from the 4 the input field would write, so finding it afterwards proves the call
  // left the options alone. The unit system was cleared first so that it cannot account for the
  // result.
  Field("DEPTH")->ValidateOptions()->SetValidateFloatMaxPre(77);
  page->PrepareValidationOptions(*structure, *depth);
  EXPECT_EQ(Field("DEPTH")->ValidateOptions()->ValidateFloatMaxPre(), 77);
}

// The grid is built from all pages of the mask, without a CreateEditInfo call in this test.
// Indexes follow the order of the input fields, so DEPTH comes before NAME although the structure
// lists NAME first. LOCID and NOFIELD contribute no column.
TEST_F(MaskBindingTest, GeneralDataGridTakesTheFirstInputFieldOfEachField) {
  AddEdit(*page, "DEPTH");
  // A disabled input field still gives its field a column, but the field becomes read-only.
  AddEdit(*page, "NAME")->SetEnabled(false);
  AddEdit(*page, "LOCID");
  TGClass_MaskPage* second =
      static_cast<TGClass_MaskPage*>(mask->MaskPages()->AddClassToCollection(TGClass_MaskPage::StaticVarnikClass()));
  AddEdit(*second, "depth")->SetRequired(true);  // a later input field of the same field loses
  AddEdit(*second, "CREATED");
  AddEdit(*second, "NOFIELD");

  std::vector<std::int32_t> indexes;
  mask->PrepareGeneralDataGrid(*structure, indexes);
  const TGClass_FieldDefs& fields = *structure->GetFieldDefs();
  EXPECT_EQ(indexes, (std::vector<std::int32_t>{fields.FindFieldIndex("DEPTH"), fields.FindFieldIndex("NAME"),
                                                fields.FindFieldIndex("CREATED")}));
  EXPECT_FALSE(Field("DEPTH")->IsReadOnly());
  // Shows that the required flag of the second "depth" input field was not carried over.
  EXPECT_FALSE(Field("DEPTH")->IsRequired());
  EXPECT_TRUE(Field("NAME")->IsReadOnly());
  EXPECT_TRUE(Field("CREATED")->IsReadOnly());
  // LOCID gets no column, and its definition is left unchanged.
  EXPECT_FALSE(Field("LOCID")->IsReadOnly());
}

}  // namespace
}  // namespace varnik
