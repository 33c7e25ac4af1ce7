// Fields and table structures over the real dictionaries: the registered catalogue, the
// structure's field dictionaries and break percentage, dictionary input of coded fields, code
// types of record values, INTREE through a whole selection, and a dictionary that fails to load.
#include <gtest/gtest.h>

#include "catalogues/CatalogueServices.h"
#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryCodes.h"
#include "catalogues/dictionaries/DictionaryDescription.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "catalogues/tests/support/SEP3TestDictionaries.h"
#include "core/model/ValidInfo.h"
#include "core/model/ValueLists.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Selection.h"
#include "model/tables/TableCatalogues.h"
#include "model/tables/TableClasses.h"
#include "model/tables/TableData.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"

namespace varnik {
namespace {

void ProvideFieldDictionaryTestClasses() {
  ProvideTableClasses();
  ProvideCatalogueClasses();
}

// Stands in for the owning table: a layer table (kind 2) whose depth column is "DEPTH".
class TLayerTable : public TG_Varnik, public IVarnikRecordTable {
 public:
  TLayerTable() {
    Structure = TG_Varnik::CreateRoot<TGClass_TableStructure>();
    Structure->GetDescription()->SetTab_Desc("LAYERS");
    Structure->GetDescription()->SetTab_Type(2);
    TGClass_FieldDefs* fields = Structure->GetFieldDefs();
    fields->AddField("TOPSTRAT", "C", 40, 0)->SetField_Dic("STRAT");
    fields->AddField("DEPTH", "N", 10, 2);
    fields->AddField("STRAT", "C", 40, 0)->SetField_Dic("STRAT");
    fields->AddField("PETRO", "C", 40, 0)->SetField_Dic("PETRO");
    fields->AddField("SEP", "C", 40, 0)->SetField_Dic("SEPKEY");
    fields->AddField("LOOSE", "C", 40, 0)->SetField_Dic("LOOSE");
    Data = TG_Varnik::CreateWithParent<TGClass_TableData>(this);
  }
  TGClass_TableStructure* GetRecordTableStructure() const override { return Structure.get(); }
  std::int32_t FindMainRecordIndex(const TGClass_Record& /*record*/) const override { return 0; }

  TGClass_FieldDef* Field(std::string_view name) const { return Structure->GetFieldDefs()->FindFieldDef(name); }

  std::unique_ptr<TGClass_TableStructure> Structure;
  std::unique_ptr<TGClass_TableData> Data;
};

// The process-wide registration with STRAT (break 75; "q" above "qh" and "qp", "t" alone) and
// PETRO (break 40) loaded and registered, SEPKEY registered for the layer-description key but not
// loaded, and LOOSE (break 95) loaded without registration.
class FieldDictionaryTest : public TTempFolderTest {
 protected:
  FieldDictionaryTest() : TTempFolderTest("fielddic") {
    RegisterCoreClassesOnce(&ProvideFieldDictionaryTestClasses);
    table = std::make_unique<TLayerTable>();
    RegisterCatalogueServices();
    CreateSystemDictionaryRegistration();
    registration = SystemDictionaryRegistration();
    registration->SetSystemFolder(Folder().string() + "/");

    TGClass_Dictionary* strat = AddDictionary("STRAT", "75",
                                              {{"q", "Quaternary", "Q"}, {"qh", "Holocene", "H"},
                                               {"qp", "Pleistocene", "P"}, {"t", "Tertiary", "T"}});
    strat->Codes()->SEARCH_SearchCode("q", false)->CodeTypes()->Types()->AddID(7);
    TGClass_DictionaryTreeNode* q = strat->DictionaryTree()->RootNode()->AddChild(dicttn_code, "q");
    q->AddChild(dicttn_code, "qh");
    q->AddChild(dicttn_code, "qp");
    strat->DictionaryTree()->RootNode()->AddChild(dicttn_code, "t");
    AddDictionary("PETRO", "40", {{"G", "Gravel", "Gr"}, {"S", "Sand", "Sa"}});
    AddDictionary("LOOSE", "95", {{"L", "Loose", ""}});

    registration->AddRegistrationItem("STRAT", "Stratigraphy", ",", 0, 1, {});
    registration->AddRegistrationItem("PETRO", "Petrography", ",", 0, 1, {});
    registration->AddRegistrationItem("SEPKEY", "Layer key", ",", 1u << 4, 1, {});
  }
  ~FieldDictionaryTest() override {
    FreeSystemDictionaryRegistration();
    RegisterDictionaryCatalogue(nullptr);
    RegisterSelectionTreeCodes(nullptr);
  }

  struct TCode {
    const char* Code;
    const char* Long;
    const char* Norm;
  };
  TGClass_Dictionary* AddDictionary(std::string_view descriptor, std::string_view breakPercent,
                                    std::initializer_list<TCode> codes) {
    auto dictionary = TG_Varnik::CreateRoot<TGClass_Dictionary>();
    dictionary->Description()->SetDescriptor(descriptor);
    dictionary->Description()->SetDefaultStandard(1);
    dictionary->Description()->SetDelimiters(",");
    dictionary->Params()->AddParam("$TRNUMBP")->SetDefaultContent(breakPercent);
    for (const TCode& code : codes) dictionary->Codes()->CODE_Add(code.Code, code.Long, code.Norm);
    dictionary->Codes()->PrepareRuntimes();
    return registration->AddLoadedDictionary(std::move(dictionary));
  }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  TGClass_DictionaryRegistration* registration = nullptr;
  std::unique_ptr<TLayerTable> table;
};

TEST_F(FieldDictionaryTest, StructureFindsTheLoadedDictionariesOfItsFields) {
  const TGClass_TableStructure& structure = *table->Structure;
  EXPECT_EQ(structure.GetFieldDictionary(2), registration->GetDictionaryByDescriptor("STRAT"));
  ASSERT_NE(structure.GetFieldDictionary("petro"), nullptr);
  EXPECT_EQ(structure.GetFieldDictionary("petro")->Descriptor(), "PETRO");
  EXPECT_EQ(structure.GetFieldDictionary("LOOSE")->BreakPercent(), 95);
  // Registered but not loaded: a lookup never loads.
  EXPECT_EQ(structure.GetFieldDictionary("SEP"), nullptr);
  EXPECT_EQ(registration->GetDictionaryByDescriptor("SEPKEY"), nullptr);
  for (std::int32_t index : {1, -1, 99}) EXPECT_EQ(structure.GetFieldDictionary(index), nullptr) << index;
  EXPECT_EQ(structure.GetFieldDictionary("NOFIELD"), nullptr);

  EXPECT_TRUE(structure.HasDictionarySEP3());
  table->Field("SEP")->SetField_Dic("STRAT");
  EXPECT_FALSE(structure.HasDictionarySEP3());
}

TEST_F(FieldDictionaryTest, BreakPercentIsRaisedBySignUsedFieldsBelowTheDepthOnly) {
  const struct {
    const char* Case;
    std::vector<std::pair<const char*, std::uint8_t>> SignUse;  // field, sign kind
    std::int32_t WhatSignUse;
    std::int32_t Expected;
  } cases[] = {
      {"no sign-used field", {}, 0, 60},
      {"40 does not lower", {{"PETRO", 1}}, 0, 60},
      {"75 raises", {{"PETRO", 1}, {"STRAT", 2}}, 0, 75},
      {"that kind alone", {{"STRAT", 2}}, 2, 75},
      {"another kind", {{"STRAT", 2}}, 1, 60},
      {"above the depth column", {{"TOPSTRAT", 1}}, 0, 60},
      {"loaded but not registered", {{"LOOSE", 3}}, 0, 60},
      {"registered but not loaded", {{"SEP", 3}}, 3, 60},
      {"no such sign kind", {{"STRAT", 2}}, 7, 60},
  };
  for (const auto& current : cases) {
    for (std::int32_t i = 0; i < table->Structure->GetFieldDefs()->Count(); ++i)
      table->Structure->GetFieldDefs()->FieldDef(i)->SetField_Opt(0);
    for (const auto& [field, kind] : current.SignUse) table->Field(field)->SetOption(kind + 1, true);
    EXPECT_EQ(table->Structure->CalcBreakProz(current.WhatSignUse), current.Expected) << current.Case;
  }
}

TEST_F(FieldDictionaryTest, RecordValueHasCodeTypeThroughTheFieldDictionary) {
  TGClass_Record* record = table->Data->AppendRecord();
  record->SetValue("STRAT", "q");
  record->SetValue("TOPSTRAT", "t");
  record->SetValue("PETRO", "G");
  const struct {
    const char* Field;
    std::int32_t Type;
    bool Expected;
  } cases[] = {
      {"STRAT", 7, true}, {"STRAT", 3, false}, {"TOPSTRAT", 7, false},  // "t" has no types
      {"PETRO", 7, false}, {"SEP", 7, false},                           // empty value
      {"NOFIELD", 7, false},
  };
  for (const auto& current : cases)
    EXPECT_EQ(record->GetValueHasCodeType(current.Field, current.Type), current.Expected) << current.Field;
  record->SetValue("SEP", "q");
  EXPECT_FALSE(record->GetValueHasCodeType("SEP", 7)) << "dictionary not loaded";
}

TEST_F(FieldDictionaryTest, ContentBetweenStoredAndEditForm) {
  TGClass_FieldDef& field = *table->Field("STRAT");
  std::string descriptor;
  EXPECT_TRUE(field.DICT_HasLoadedDictionary(descriptor));
  EXPECT_FALSE(table->Field("SEP")->DICT_HasLoadedDictionary(descriptor));
  EXPECT_EQ(descriptor, "SEPKEY");

  const struct {
    TVAL_InpFldType Type;
    const char* Stored;
    const char* Shown;  // the stored content turned into the edit form
  } toControl[] = {
      {TVQK_Single, "q", "Quaternary"}, {TVQK_SingleNorm, "t", "Tertiary"}, {TVQK_Single, "x", "x"},
      {TVQK_Multi, "q,t", "Quaternary, Tertiary"}, {TVQC_Single, "q", "q"}, {TVKK_EditK, "q", "q"},
  };
  for (const auto& current : toControl) {
    field.SetDictionaryInputType(current.Type);
    EXPECT_EQ(field.DictionaryContentToControl(current.Stored), current.Shown) << current.Stored;
  }
  const struct {
    TVAL_InpFldType Type;
    const char* Entered;
    const char* Stored;
  } fromControl[] = {
      {TVQK_Single, "Holocene", "qh"}, {TVQK_SingleNorm, "Pleistocene", "qp"},
      {TVQK_Single, "Unknown", "Unknown"}, {TVQK_Multi, "Holocene", "Holocene"},
  };
  for (const auto& current : fromControl) {
    field.SetDictionaryInputType(current.Type);
    EXPECT_EQ(field.DictionaryContentFromControl(current.Entered), current.Stored) << current.Entered;
  }
}

TEST_F(FieldDictionaryTest, ContentChecksAgainstTheDictionary) {
  const std::string notInStrat = GetResourceTextFmt(1641, {"STRAT"});
  const struct {
    const char* Field;
    TVAL_InpFldType Type;
    const char* Content;
    bool RecordContent;
    bool Valid;
    const char* EditContent;
    std::string MessageAfterSaved;  // what follows the text the caller had
  } cases[] = {
      {"STRAT", TVQC_Single, "q", false, true, "", ""},
      {"STRAT", TVQK_Multi, "no codes at all", false, true, "", ""},  // entered long texts: unchecked
      {"STRAT", TVQK_Single, "Quaternary", false, true, "", ""},
      {"STRAT", TVQK_Single, "qh", false, true, "Holocene", ""},      // the code itself is taken
      {"STRAT", TVQK_SingleNorm, "P", false, true, "Pleistocene", ""},  // by its standard text
      {"STRAT", TVQK_Single, "Q", false, false, "", GetInvalidListEntryText(true)},
      {"STRAT", TVQK_Single, "qh", true, true, "", ""},              // stored: checked as one code
      {"STRAT", TVKK_NoEditC, "q", true, true, "", ""},
      {"STRAT", TVKK_NoEditC, "x", true, false, "", notInStrat},
      {"SEP", TVKK_NoEditC, "x", true, true, "", ""},                // not loaded: nothing checked
      {"STRAT", TVKK_EditK, "anything", false, true, "", ""},
  };
  for (const auto& current : cases) {
    SCOPED_TRACE(std::string(current.Field) + " " + current.Content);
    TGClass_FieldDef& field = *table->Field(current.Field);
    field.SetDictionaryInputType(current.Type);
    TTG_ValidInfo info;
    table->Structure->PrepareValidationInfo(table->Structure->GetFieldDefs()->FindFieldIndex(current.Field), info);
    info.ErrorMessage = "Before. ";
    std::string edit = "stale";
    field.DictionaryContentValidate(current.Content, current.RecordContent, info, edit);
    EXPECT_EQ(info.IsValid, current.Valid);
    EXPECT_EQ(edit, current.EditContent);
    EXPECT_EQ(info.ErrorMessage, "Before. " + current.MessageAfterSaved);
  }
}

// A SEP3 field answers as the registration's own check does, related code and all.
TEST_F(FieldDictionaryTest, ASEP3FieldIsCheckedBySyntax) {
  TSEP3TestDictionaries sep3;
  sep3.AddSyntaxCheckTypes();
  sep3.MoveInto(*registration);
  TGClass_FieldDef& field = *table->Structure->GetFieldDefs()->AddField("LITHO", "C", 254, 0);
  field.SetField_Dic("S3PETRO");
  field.SetDictionaryInputType(TVQC_Multi);
  for (const TSEP3ValidationCase& current : SEP3ValidationCases()) {
    SCOPED_TRACE(current.Text);
    TTG_ValidInfo info;
    table->Structure->PrepareValidationInfo(table->Structure->GetFieldDefs()->FindFieldIndex("LITHO"), info);
    std::string edit;
    field.DictionaryContentValidate(current.Text, false, info, edit);
    EXPECT_EQ(info.IsValid, current.Valid);
    EXPECT_EQ(info.ErrorMessage, current.Message);
    EXPECT_EQ(info.ErrorMessage.find("%s"), std::string::npos);
    EXPECT_EQ(info.ErrorRelNode, nullptr);
  }
}

TEST_F(FieldDictionaryTest, SeveralStoredCodesAreCheckedOneByOne) {
  TGClass_FieldDef& field = *table->Field("STRAT");
  field.SetDictionaryInputType(TVQK_Multi);
  TTG_ValidInfo info;
  table->Structure->PrepareValidationInfo(2, info);
  std::string edit;
  field.DictionaryContentValidate("q,t", true, info, edit);
  EXPECT_TRUE(info.IsValid);
  field.DictionaryContentValidate("q,x", true, info, edit);
  EXPECT_FALSE(info.IsValid);
  EXPECT_FALSE(info.ErrorMessage.empty());
}

TEST_F(FieldDictionaryTest, StoredCodeOutsideTheRestrictionNamesItsLongText) {
  TGClass_FieldDef& field = *table->Field("STRAT");
  field.SetDictionaryInputType(TVKK_NoEditC);
  TTG_ValidInfo info;
  table->Structure->PrepareValidationInfo(2, info);
  info.InFieldDictionaryRestriction.CodeStartsWith = "q";
  std::string edit;
  field.DictionaryContentValidate("t", true, info, edit);
  EXPECT_FALSE(info.IsValid);
  EXPECT_EQ(info.ErrorMessage, "Tertiary\r\n\r\n" + GetResourceTextFmt(1641, {"STRAT"}));
}

TEST_F(FieldDictionaryTest, InTreeSelectionKeepsTheCodesBelowTheListedOnes) {
  const struct {
    const char* Selection;
    std::vector<std::string> Kept;
  } cases[] = {
      {"$STRAT$ INTREE ('q')", {"q", "qh", "qp"}},
      {"$STRAT$ INTREE ('qh','t')", {"qh", "t"}},
      {"$STRAT$ NOT INTREE ('q')", {"t", ""}},
      {"$SEP$ INTREE ('q')", {}},  // its dictionary is not loaded
  };
  for (const auto& current : cases) {
    table->Data->ClearRecords();
    for (const char* value : {"q", "qh", "qp", "t", ""}) {
      TGClass_Record* record = table->Data->AppendRecord();
      record->SetValue("STRAT", value);
      record->SetValue("SEP", value);
    }
    table->Data->MakeSelection(*table->Structure->GetFieldDefs(), current.Selection, U'%', U'_');
    std::vector<std::string> kept;
    for (std::int32_t i = 0; i < table->Data->RecordCount(); ++i) kept.push_back(table->Data->Record(i)->GetValue("STRAT"));
    EXPECT_EQ(kept, current.Kept) << current.Selection;
  }
}

TEST_F(FieldDictionaryTest, DamagedDictionaryStaysUnloadedAndContentPassesUnchanged) {
  AddDictionary("BROKEN", "80", {{"b", "Broken", ""}});
  registration->AddRegistrationItem("BROKEN", "Broken", ",", 0, 1, {});
  registration->SaveDictionary("BROKEN", registration->SystemFolder());
  registration->UnLoadDictionary("BROKEN");
  // The header stays; the body is cut short.
  const std::string bytes = ReadBytes("BROKEN.VSD");
  ASSERT_GT(bytes.size(), 40u);
  WriteBytes("BROKEN.VSD", bytes.substr(0, 30));

  try {
    registration->LoadStreamDictionary("BROKEN");
    ADD_FAILURE() << "the damaged dictionary loaded";
  } catch (const EVarnikError& error) {
    std::string lines;
    for (int i = 0; i < error.Errors().Count(); ++i) lines += error.Errors()[i] + "\n";
    EXPECT_NE(lines.find(GetResourceTextFmt(1745, {"BROKEN"})), std::string::npos) << lines;
  }

  TGClass_FieldDef& field = *table->Field("LOOSE");
  field.SetField_Dic("BROKEN");
  field.SetOption(2, true);
  EXPECT_EQ(table->Structure->GetFieldDictionary("LOOSE"), nullptr);
  EXPECT_EQ(table->Structure->CalcBreakProz(1), 60);
  field.SetDictionaryInputType(TVQK_Single);
  EXPECT_EQ(field.DictionaryContentToControl("b"), "b");
  EXPECT_EQ(field.DictionaryContentFromControl("Broken"), "Broken");
  field.SetDictionaryInputType(TVKK_NoEditC);
  TTG_ValidInfo info;
  std::string edit;
  field.DictionaryContentValidate("b", true, info, edit);
  EXPECT_TRUE(info.IsValid);
}

TEST_F(FieldDictionaryTest, SpellMarksInputCategoriesAndMapSheetsThroughTheCatalogue) {
  IDictionaryCatalogue& catalogue = DictionaryCatalogue();
  TVarnikEditSpellChecker checker;
  checker.Content = "G,xx";
  TTG_ValidInfo info;
  info.InFieldDictionary = "PETRO";
  catalogue.ValidateCodeSpell(checker, info);
  ASSERT_EQ(checker.SpellElements.size(), 1u);
  EXPECT_EQ(checker.SpellElements[0].ErrorPosition, 2);
  EXPECT_EQ(checker.SpellElements[0].ErrorString, "xx");

  TGClass_DictionaryCode* gravel = registration->GetDictionaryByDescriptor("PETRO")->Codes()->SEARCH_SearchCode("G", false);
  gravel->SetCodeCategories("AB");
  EXPECT_TRUE(catalogue.CodeHasInputCategory(*gravel, "AB"));
  EXPECT_FALSE(catalogue.CodeHasInputCategory(*gravel, "CD"));
  // An object that is no dictionary code lacks no category.
  EXPECT_TRUE(catalogue.CodeHasInputCategory(*table->Structure, "CD"));

  // The map sheets answer only once their dictionary is registered.
  AddDictionary("SHDGK5R", "60", {{"3550-6010", "Sheet", ""}});
  EXPECT_EQ(catalogue.LANU_GetDGK5(3551000, 6011000), "");
  registration->AddRegistrationItem("SHDGK5R", "DGK 5", ",", 0, 1, {});
  EXPECT_EQ(catalogue.LANU_GetDGK5(3551000, 6011000), "3550-6010");
  EXPECT_EQ(catalogue.LANU_GetDGK5(3553000, 6011000), "");
}

}  // namespace
}  // namespace varnik
