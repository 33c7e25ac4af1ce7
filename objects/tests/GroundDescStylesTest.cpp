// The standards' style sheets, description types and default macros: the validity of
// description types, the configuration's look-ups over them, the extended style sheets' fields
// and names, the style-sheet error lines and the default macros.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/app/LocalizeStrings.h"
#include "core/model/ValidInfo.h"
#include "core/tests/support/TestSupport.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "objects/grounddesc/GroundDescConfig.h"
#include "objects/grounddesc/GroundDescStyles.h"
#include "objects/tests/support/GroundDescTestClasses.h"

namespace varnik {
namespace {

// Gives a test a fresh configuration and an English message table, since the expected messages and
// names are compared word for word. The helpers hand out plain pointers into objects that the
// configuration owns, so they must not be used after FConf is gone.
class GroundDescStylesTest : public ::testing::Test {
 protected:
  GroundDescStylesTest() {
    // The members below are initialised before this body runs, so the configuration root already
    // exists when the classes are registered and the descriptor is set.
    RegisterCoreClassesOnce(&ProvideGroundDescTestClasses);
    // The descriptor comes back in the long names of description types, as in "SEP Core
    // [GD1:SMP1]".
    FConf->ConfDescriptor = "GD1";
  }

  TGClass_UGL_Conf_Standard* AddStandard(std::uint16_t id, std::string_view name) {
    return AddTestStandard(*FConf, id, name);
  }

  // The default style reference lets tests about names and macros get past the check for a missing
  // style sheet. The reference need not lead anywhere: types count as valid here although their
  // standard has no pair named SVGEO.
  static TGClass_UGL_Conf_DescriptionType* AddType(TGClass_UGL_Conf_Standard& standard, std::string_view name,
                                                   std::string_view macro, std::string_view styleRef = "SVGEO") {
    TGClass_UGL_Conf_DescriptionType* type = standard.UGL_Conf_DescriptionTypes()->AddDescriptionType();
    type->SetDescriptionTypeName(name);
    type->SetDescriptionTypeStylesheetRef(styleRef);
    type->SetDescriptionTypeDataSourceMacro(macro);
    return type;
  }

  // Adds to the extended pairs of the standard, which are kept apart from its own pair in
  // UGL_Conf_TransStyleSheets().
  static TGClass_UGL_Conf_TransStyleSheets* AddPair(TGClass_UGL_Conf_Standard& standard, std::string_view name,
                                                    std::string_view macro) {
    TGClass_UGL_Conf_TransStyleSheets* pair = standard.UGL_Conf_ExtendedTransStyleSheets()->AddPair();
    pair->SetName(name);
    pair->SetMacroName(macro);
    return pair;
  }

  // The message of the type's check; empty when it is valid.
  static std::string CheckMessage(TGClass_UGL_Conf_DescriptionType& type) {
    TTG_ValidInfo info;
    const bool valid = type.ClassIsValid(&type, info);
    // Ties the two answers together: a valid type must leave no message and an invalid one must
    // give a reason. A mismatch is recorded without ending the helper, so the caller still
    // compares the text.
    EXPECT_EQ(valid, info.ErrorMessage.empty());
    return info.ErrorMessage;
  }

  // Declared before FConf and therefore built first and destroyed last, so the configuration lives
  // wholly under the English texts.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  std::unique_ptr<TGClass_UGL_Conf> FConf = TG_Varnik::CreateRoot<TGClass_UGL_Conf>();
};

// Each row fills in one more text than the row before. The first text missing in the order name,
// style sheet, macro decides the message, so the row with nothing set complains about the name
// alone.
TEST_F(GroundDescStylesTest, DescriptionTypeNeedsItsThreeTexts) {
  TGClass_UGL_Conf_Standard* standard = AddStandard(1, "SEP");
  struct TCase {
    const char* Name;
    const char* StyleRef;
    const char* Macro;
    const char* Message;
  };
  for (const TCase& c : {TCase{"", "", "", "Please enter a name."},
                         TCase{"Core", "", "", "Please chose a translation style sheet."},
                         TCase{"Core", "SVGEO", "", "Please enter a unique macro."},
                         TCase{"Core", "SVGEO", "CORE", ""}}) {
    // AddType takes the macro before the style reference, the reverse of the order in the row.
    TGClass_UGL_Conf_DescriptionType* type = AddType(*standard, c.Name, c.Macro, c.StyleRef);
    EXPECT_EQ(CheckMessage(*type), c.Message) << c.Name << "/" << c.StyleRef << "/" << c.Macro;
    // The last three rows share the name "Core". Without the removal the next row would meet its
    // predecessor and fail for a duplicate name instead of the missing text.
    type->RemoveFromCollection();
  }
  // Without an enclosing configuration only the texts count.
  auto loose = TG_Varnik::CreateRoot<TGClass_UGL_Conf_DescriptionType>();
  loose->SetDescriptionTypeName("Core");
  loose->SetDescriptionTypeStylesheetRef("SVGEO");
  loose->SetDescriptionTypeDataSourceMacro("CORE");
  EXPECT_EQ(CheckMessage(*loose), "");
  // The full name needs the standard's name in front, so it stays empty without a standard even
  // though the type has a name.
  EXPECT_EQ(loose->DescriptionTypeFullName(), "");
}

// Both comparisons ignore case but differ in reach: "core" clashes with "Core" in the same
// standard and not with the "Core" of the other one, while "smp1" clashes with "SMP1" across
// standards.
TEST_F(GroundDescStylesTest, NamesUniqueWithinAStandardMacrosOverAll) {
  TGClass_UGL_Conf_Standard* first = AddStandard(1, "SEP");
  TGClass_UGL_Conf_Standard* second = AddStandard(2, "DIN");
  TGClass_UGL_Conf_DescriptionType* core = AddType(*first, "Core", "SMP1");
  TGClass_UGL_Conf_DescriptionType* coreAgain = AddType(*first, "core", "SMP2");
  TGClass_UGL_Conf_DescriptionType* coreElsewhere = AddType(*second, "Core", "SMP3");
  TGClass_UGL_Conf_DescriptionType* sameMacro = AddType(*second, "Sample", "smp1");
  EXPECT_EQ(CheckMessage(*coreAgain), "The description type name must be unique within its standard.");
  // This type has two clashes at once, its name with "core" and its macro with "smp1". The name is
  // reported, so the name check comes before the macro check.
  EXPECT_EQ(CheckMessage(*core), "The description type name must be unique within its standard.");
  EXPECT_EQ(CheckMessage(*coreElsewhere), "");
  EXPECT_EQ(CheckMessage(*sameMacro), "The macro must be unique for all standards.");
  // With the name clash removed, the macro clash that it had covered comes to light.
  coreAgain->SetDescriptionTypeName("Cuttings");
  EXPECT_EQ(CheckMessage(*core), "The macro must be unique for all standards.");
  sameMacro->SetDescriptionTypeDataSourceMacro("SMP4");
  EXPECT_EQ(CheckMessage(*core), "");

  // The whole configuration checked as a tree stops at the first invalid type.
  sameMacro->SetDescriptionTypeDataSourceMacro("Smp3");
  TTG_ValidInfo info;
  EXPECT_FALSE(FConf->CheckClassValid(info, true));
  // "SMP3" and "Smp3" clash in both directions, but coreElsewhere was added before sameMacro and
  // is met first. The types of the first standard pass before it.
  EXPECT_EQ(info.InvalidClass, coreElsewhere);
  EXPECT_EQ(info.ErrorMessage, "The macro must be unique for all standards.");
}

TEST_F(GroundDescStylesTest, ConfigurationWithoutDescriptionTypes) {
  AddStandard(1, "SEP");
  AddStandard(2, "DIN");
  EXPECT_FALSE(FConf->HasDescriptionTypes());
  EXPECT_EQ(FConf->CountDescriptionTypes(), 0);
  // The two list methods treat existing entries differently: GetDescriptionTypeList replaces the
  // content, so "old" goes even when there is nothing to add, while AddDescriptionTypesNames
  // appends and leaves "kept".
  TStringList list{"old"};
  FConf->GetDescriptionTypeList(list);
  EXPECT_TRUE(list.Empty());
  EXPECT_EQ(FConf->FindDescriptionType(""), nullptr);
  TStringList names{"kept"};
  FConf->AddDescriptionTypesNames(names, true);
  EXPECT_EQ(names, (TStringList{"kept"}));
}

TEST_F(GroundDescStylesTest, DescriptionTypesOverAllStandards) {
  TGClass_UGL_Conf_Standard* first = AddStandard(1, "SEP");
  TGClass_UGL_Conf_Standard* second = AddStandard(2, "DIN");
  TGClass_UGL_Conf_DescriptionType* core = AddType(*first, "Core", "SMP1");
  AddType(*first, "Cuttings", "SMP2");
  TGClass_UGL_Conf_DescriptionType* sample = AddType(*second, "Sample", "SMP3");
  EXPECT_TRUE(FConf->HasDescriptionTypes());
  EXPECT_EQ(FConf->CountDescriptionTypes(), 3);

  struct TCase {
    const char* Macro;
    TGClass_UGL_Conf_DescriptionType* Found;
  };
  // Unlike the uniqueness check, the look-up respects case: "smp1" finds nothing although "SMP1"
  // exists.
  for (const TCase& c : {TCase{"SMP1", core}, TCase{"SMP3", sample}, TCase{"smp1", nullptr}, TCase{"", nullptr}})
    EXPECT_EQ(FConf->FindDescriptionType(c.Macro), c.Found) << c.Macro;

  TStringList macros{"old"};
  FConf->GetDescriptionTypeList(macros);
  // The order is that of the standards, and within a standard that of adding.
  EXPECT_EQ(macros, (TStringList{"SMP1", "SMP2", "SMP3"}));

  TStringList names{"kept"};
  // The flag chooses between the short form "SEP Core" and the long form with descriptor and macro
  // in brackets.
  FConf->AddDescriptionTypesNames(names, false);
  std::vector<TG_Varnik*> objects;
  FConf->AddDescriptionTypesNames(names, objects, true);
  EXPECT_EQ(names, (TStringList{"kept", "SEP Core", "SEP Cuttings", "DIN Sample", "SEP Core [GD1:SMP1]",
                                "SEP Cuttings [GD1:SMP2]", "DIN Sample [GD1:SMP3]"}));
  // The objects match the entries of their own call and not positions in the whole list:
  // objects[2] belongs to names[6], after "kept" and the three short names. The assertion stops
  // the test before an index past the end.
  ASSERT_EQ(objects.size(), 3u);
  EXPECT_EQ(objects[2], sample);
}

// Three pairs give two fields, because "svgeo" counts as the "SVGEO" already there. The first pair
// wins and supplies both the spelling of the field name and its long text.
TEST_F(GroundDescStylesTest, ExtendedStyleFieldsAddedOnce) {
  TGClass_UGL_Conf_Standard* first = AddStandard(1, "SEP");
  AddPair(*first, "Short text", "SVGEO");
  AddPair(*first, "Petrography", "PETRO");
  TGClass_UGL_Conf_Standard* second = AddStandard(2, "DIN");
  AddPair(*second, "Short text DIN", "svgeo");

  auto fields = TG_Varnik::CreateRoot<TGClass_FieldDefs>();
  FConf->AddSpecialTranslationStyleFields(*fields);
  // The second call must find its fields present and add none.
  FConf->AddSpecialTranslationStyleFields(*fields);
  ASSERT_EQ(fields->FieldCount(), 2);
  const TGClass_FieldDef& field = *fields->FieldDef(0);
  EXPECT_EQ(field.Field_Name(), "SVGEO");
  EXPECT_EQ(field.Field_Len(), 254);
  EXPECT_EQ(field.Field_Grp(), "%UGLStyleSheet");
  EXPECT_EQ(field.Field_LongLocalizeStrings()->GetString(gstr_automatic), "Short text");
  EXPECT_EQ(fields->FieldDef(1)->Field_Name(), "PETRO");

  TStringList names;
  FConf->AddSpecialTranslationStyleFieldNames(names);
  // The name list, in contrast to the fields, does not merge equal macros: "svgeo" keeps an entry
  // of its own.
  EXPECT_EQ(names, (TStringList{"-}   Short text [SVGEO]", "-}   Petrography [PETRO]", "-}   Short text DIN [svgeo]"}));
}

TEST_F(GroundDescStylesTest, TranslationStyleNamesStartWithTheDefault) {
  TGClass_UGL_Conf_Standard* standard = AddStandard(1, "SEP");
  TStringList names{"kept"};
  standard->GetTranslationStyleNames(names);
  EXPECT_EQ(names, (TStringList{"kept", "Default [$GEOLDESC$]"}));
  AddPair(*standard, "Short text", "SVGEO");
  // The method appends, so without clearing, the entries of the first call would still stand
  // before the new ones.
  names.Clear();
  standard->GetTranslationStyleNames(names);
  EXPECT_EQ(names, (TStringList{"Default [$GEOLDESC$]", "Short text [SVGEO]"}));
}

TEST_F(GroundDescStylesTest, StyleSheetErrorNamesStandardAndPair) {
  TGClass_UGL_Conf_Standard* standard = AddStandard(1, "SEP 3");
  TGClass_UGL_Conf_TransStyleSheets* pair = AddPair(*standard, "Short text", "SVGEO");
  // The pair is found from the sheet alone. The text gives the pair's name and macro, not which of
  // its two sheets was passed.
  EXPECT_EQ(standard->GetStyleSheetErrorDescription(pair->SubLayerXSL()),
            "\r\n\r\nCoding standard: SEP 3\r\nStylesheet: Short text (SVGEO)\r\n");
  EXPECT_EQ(standard->GetStyleSheetErrorDescription(nullptr), "\r\n\r\nCoding standard: SEP 3\r\n");
  auto loose = TG_Varnik::CreateRoot<TGClass_UGL_Conf_TransStyleSheet>();
  // A sheet outside any pair is treated like no sheet: the line for the style sheet is left out.
  EXPECT_EQ(standard->GetStyleSheetErrorDescription(loose.get()), "\r\n\r\nCoding standard: SEP 3\r\n");
  // A text that ends with a colon already gets none more.
  const TMessageTableGuard colon(TMessageSource::DataFile, gstr_english, "3946\t2\tStandard:\n");
  EXPECT_EQ(standard->GetStyleSheetErrorDescription(nullptr), "\r\n\r\nStandard: SEP 3\r\n");
}

// The request is raised to upper case and then compared with the stored macro as it stands.
// "SvGeo" becomes "SVGEO" and matches; "petro" becomes "PETRO" and misses the pair stored as
// "petro", so a pair with a lower-case macro cannot be found this way.
TEST_F(GroundDescStylesTest, SpecialStyleFoundByUpperCaseMacro) {
  TGClass_UGL_Conf_Standard* standard = AddStandard(1, "SEP");
  EXPECT_EQ(standard->FindSpecialTranslationStyle("SVGEO"), nullptr);
  TGClass_UGL_Conf_TransStyleSheets* upper = AddPair(*standard, "Short text", "SVGEO");
  AddPair(*standard, "Lower", "petro");
  struct TCase {
    const char* Request;
    bool Found;
  };
  for (const TCase& c : {TCase{"svgeo", true}, TCase{"SVGEO", true}, TCase{"SvGeo", true}, TCase{"petro", false},
                         TCase{"", false}}) {
    TGClass_UGL_Conf_TransStyleSheets* found = standard->FindSpecialTranslationStyle(c.Request);
    EXPECT_EQ(found, c.Found ? upper : nullptr) << c.Request;
  }
}

TEST_F(GroundDescStylesTest, DefaultMacroPerTranslationType) {
  TGClass_UGL_Conf_DefaultMacros* macros = AddStandard(1, "SEP")->UGL_Conf_DefaultMacros();
  EXPECT_EQ(macros->FindMacro(9), "");
  for (const auto& [language, macro] : {std::pair<std::int16_t, const char*>{4, "$SEP$"}, {9, "$DIN$"}, {9, "$LATER$"}}) {
    auto* entry = static_cast<TGClass_UGL_Conf_DefaultMacro*>(
        macros->AddClassToCollection(TGClass_UGL_Conf_DefaultMacro::StaticVarnikClass()));
    entry->SetTranslateLanguage(language);
    entry->SetFullTextMacro(macro);
  }
  // Two entries share language 9 and the earlier one answers, so "$LATER$" is never reached. A
  // language without an entry gives an empty text.
  EXPECT_EQ(macros->FindMacro(9), "$DIN$");
  EXPECT_EQ(macros->FindMacro(4), "$SEP$");
  EXPECT_EQ(macros->FindMacro(1), "");
  // An entry whose language is never set therefore answers for 9.
  EXPECT_EQ(TG_Varnik::CreateRoot<TGClass_UGL_Conf_DefaultMacro>()->TranslateLanguage(), 9);
}

// A pair's display name depends on where it sits: the standard's own pair has a fixed title, an
// extended pair shows its name or "untitled". The two sheets of a pair are told apart by title and
// image.
TEST_F(GroundDescStylesTest, DisplayNamesByPlace) {
  TGClass_UGL_Conf_Standard* standard = AddStandard(1, "SEP");
  TGClass_UGL_Conf_TransStyleSheets* own = standard->UGL_Conf_TransStyleSheets();
  EXPECT_EQ(own->GetUserClassName(), "Translation style sheets");
  EXPECT_EQ(own->MainLayerXSL()->GetUserClassName(), "Main-layer");
  EXPECT_EQ(own->MainLayerXSL()->GetImageIndex(), 43);
  EXPECT_EQ(own->SubLayerXSL()->GetUserClassName(), "Sub-layer");
  EXPECT_EQ(own->SubLayerXSL()->GetImageIndex(), 44);
  TGClass_UGL_Conf_TransStyleSheets* untitled = AddPair(*standard, "", "X");
  EXPECT_EQ(untitled->GetUserClassName(), "untitled");
  untitled->SetName("Short text");
  EXPECT_EQ(untitled->GetUserClassName(), "Short text");
  TGClass_UGL_Conf_DescriptionType* type = AddType(*standard, "", "SMP1");
  // An unnamed type falls back to the title of its kind, and the name replaces that as soon as it
  // is set.
  EXPECT_EQ(type->GetUserClassName(), "Description type");
  type->SetDescriptionTypeName("Core");
  EXPECT_EQ(type->GetUserClassName(), "Core");
  EXPECT_EQ(type->DescriptionTypeFullName(), "SEP Core");
  EXPECT_EQ(type->TranslateTRC(), 9);
}

}  // namespace
}  // namespace varnik
