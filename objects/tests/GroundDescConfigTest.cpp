// The ground-description configuration model: defaults and names of its classes, the layer
// table structure with the property fields, the dictionary list, the layer-query variables,
// the change tracking of a written configuration and the JSON export of its standards.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/app/LocalizeStrings.h"
#include "core/app/VersionHistory.h"
#include "core/tests/support/ClassAttributesCheck.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/ClassStream.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/SystemStructures.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "objects/grounddesc/GroundDescConfig.h"
#include "objects/grounddesc/GroundDescStyles.h"
#include "objects/tests/support/GroundDescTestClasses.h"

namespace varnik {
namespace {

// Each test gets a fresh configuration named GD1, fills it through the static or member helpers,
// and then asks it for structures, lists or streams. Class registration and system structures, by
// contrast, are shared by the tests of a run.
class GroundDescConfigTest : public ::testing::Test {
 protected:
  GroundDescConfigTest() {
    RegisterCoreClassesOnce(&ProvideGroundDescTestClasses);
    // The system structures remain after a test, so they are created only when no earlier test has
    // done it.
    if (SystemStructures() == nullptr) CreateSystemStructures();
    FConf->ConfDescriptor = "GD1";
  }

  // The default language 9 is also what a standard has when it is newly created. Tests pass
  // another value where the language of the table or the dictionaries matters.
  TGClass_UGL_Conf_Standard* AddStandard(std::uint16_t id, std::string_view name, std::int32_t classLanguage = 9) {
    return AddTestStandard(*FConf, id, name, classLanguage);
  }

  // This sets the plain name and leaves the language strings to the test. An empty dictionary
  // stands for a property without one, which changes its field options and keeps it out of the
  // dictionary lists.
  static TGClass_UGL_Conf_Property* AddProperty(TGClass_UGL_Conf_Standard& standard, std::uint16_t id,
                                                std::string_view name, std::string_view dictionary = {}) {
    auto* property = static_cast<TGClass_UGL_Conf_Property*>(
        standard.UGL_Conf_Properties()->AddClassToCollection(TGClass_UGL_Conf_Property::StaticVarnikClass()));
    property->SetPropertyID(id);
    property->SetPlainName(name);
    property->SetDictionary(dictionary);
    return property;
  }

  static TGClass_UGL_Conf_GroundType* AddGroundType(TGClass_UGL_Conf_Standard& standard, std::uint16_t id,
                                                    std::string_view name) {
    auto* groundType = static_cast<TGClass_UGL_Conf_GroundType*>(
        standard.UGL_Conf_GroundTypes()->AddClassToCollection(TGClass_UGL_Conf_GroundType::StaticVarnikClass()));
    groundType->SetGroundTypeID(id);
    groundType->SetPlainName(name);
    return groundType;
  }

  // The names come in the order of the structure, so comparing the result checks the positions of
  // the fields as well.
  static std::vector<std::string> FieldNames(const TGClass_TableStructure& structure) {
    std::vector<std::string> names;
    const TGClass_FieldDefs& fields = *structure.GetFieldDefs();
    for (std::int32_t i = 0; i < fields.FieldCount(); ++i) names.push_back(fields.FieldDef(i)->Field_Name());
    return names;
  }

  // The source is written, the stream rewound, and the data read into a new root object. The
  // caller owns the result, which can be checked apart from the source.
  template <class C>
  static std::unique_ptr<C> RoundTrip(C& source) {
    TVarnikStream stream;
    source.SaveVarnikClassToStream(stream);
    stream.SetPosition(0);
    auto loaded = TG_Varnik::CreateRoot<C>();
    loaded->LoadVarnikClassFromStream(stream);
    return loaded;
  }

  // Members are built in this order and destroyed in reverse, so the English messages are in force
  // for the whole life of the configuration below.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  std::unique_ptr<TGClass_UGL_Conf> FConf = TG_Varnik::CreateRoot<TGClass_UGL_Conf>();
};

TEST_F(GroundDescConfigTest, RealClassesNameTheirItems) {
  // The list is kept by hand. A class added to the configuration model is not checked here until
  // its name is entered.
  ExpectRealClassesNameTheirItems(
      {"TGClass_UGL_Conf", "TGClass_UGL_Conf_Standards", "TGClass_UGL_Conf_Standard", "TGClass_UGL_Conf_Properties",
       "TGClass_UGL_Conf_Property", "TGClass_UGL_Conf_GroundTypes", "TGClass_UGL_Conf_GroundType",
       "TGClass_UGL_Conf_PropertyLinks", "TGClass_UGL_Conf_PropertyLink", "TGClass_UGL_Conf_MaskHeaders",
       "TGClass_UGL_Conf_MaskHeader", "TGClass_UGL_Conf_TransStyleSheets", "TGClass_UGL_Conf_TransStyleSheet",
       "TGClass_UGL_Conf_ExtendedTransStyleSheets", "TGClass_UGL_Conf_Samples", "TGClass_UGL_Conf_DescriptionTypes",
       "TGClass_UGL_Conf_DescriptionType", "TGClass_UGL_Conf_DefaultMacros", "TGClass_UGL_Conf_DefaultMacro"},
      {}, true);
}

TEST_F(GroundDescConfigTest, NewMembersCarryTheirDefaults) {
  TGClass_UGL_Conf_Standard* standard = AddStandard(1, "SEP");
  // The standard is created directly because AddStandard passes a language itself and would hide
  // the default of the class.
  auto fresh = TG_Varnik::CreateRoot<TGClass_UGL_Conf_Standard>();
  EXPECT_EQ(fresh->ClassLanguage(), 9);
  EXPECT_NE(fresh->UGL_Conf_TransStyleSheets(), nullptr);
  EXPECT_NE(fresh->UGL_Conf_Samples(), nullptr);
  EXPECT_EQ(fresh->UGL_Conf_ExtendedTransStyleSheets()->Count(), 0);
  EXPECT_EQ(fresh->UGL_Conf_DescriptionTypes()->Count(), 0);
  EXPECT_EQ(fresh->UGL_Conf_DefaultMacros()->Count(), 0);
  EXPECT_EQ(fresh->UGL_Conf_Properties()->Count(), 0);
  EXPECT_EQ(fresh->UGL_Conf_GroundTypes()->Count(), 0);

  TGClass_UGL_Conf_Property* property = AddProperty(*standard, 1, "Colour");
  EXPECT_EQ(property->Delimiters(), ",-()");
  // A link made on its own, without a ground type above it, is enough to read its defaults: both
  // sides visible, neither required.
  auto link = TG_Varnik::CreateRoot<TGClass_UGL_Conf_PropertyLink>();
  EXPECT_FALSE(link->MainRequired());
  EXPECT_FALSE(link->SubRequired());
  EXPECT_TRUE(link->MainVisible());
  EXPECT_TRUE(link->SubVisible());
}

TEST_F(GroundDescConfigTest, NamesComeFromTheStringsOrTheOlderItem) {
  TGClass_UGL_Conf_Standard* standard = AddStandard(3, "DIN");
  TGClass_UGL_Conf_Property* plain = AddProperty(*standard, 12, "Farbe");
  EXPECT_EQ(plain->Name(), "Farbe");
  // Properties, ground types and standards put two spaces after the number. A property link,
  // further down, puts one.
  EXPECT_EQ(plain->GetUserClassName(), "[12]  Farbe");
  TGClass_UGL_Conf_Property* localized = AddProperty(*standard, 13, "Konsistenz");
  localized->Name_LocalizeStrings()->SetString(gstr_german, "Konsistenz");
  localized->Name_LocalizeStrings()->SetString(gstr_english, "Consistency");
  // With English messages the English string wins over the German one. The property above has no
  // strings and falls back to its plain name.
  EXPECT_EQ(localized->Name(), "Consistency");

  // A file that carries only item 2 gains the language-neutral entry when loaded.
  const auto loaded = RoundTrip(*FConf);
  const TGClass_UGL_Conf_Property* reloaded = loaded->Standard(0)->UGL_Conf_Properties()->Property(0);
  // The source property had only its plain name when it was written, so the single entry found
  // here was added by the loading.
  ASSERT_EQ(reloaded->Name_LocalizeStrings()->Count(), 1);
  EXPECT_EQ(reloaded->Name_LocalizeStrings()->GetString(gstr_automatic), "Farbe");
  EXPECT_EQ(reloaded->Name(), "Farbe");

  TGClass_UGL_Conf_GroundType* groundType = AddGroundType(*standard, 4, "Sand");
  EXPECT_EQ(groundType->GetUserClassName(), "[4]  Sand");
  EXPECT_EQ(standard->GetUserClassName(), "[3]  DIN");

  // A link shows its property's name only when the standard has it.
  auto* links = groundType->UGL_Conf_PropertyLinks();
  auto* found = static_cast<TGClass_UGL_Conf_PropertyLink*>(
      links->AddClassToCollection(TGClass_UGL_Conf_PropertyLink::StaticVarnikClass()));
  found->SetPropertyID(12);
  auto* missing = static_cast<TGClass_UGL_Conf_PropertyLink*>(
      links->AddClassToCollection(TGClass_UGL_Conf_PropertyLink::StaticVarnikClass()));
  missing->SetPropertyID(99);
  // The link stores just the number 12. It finds the property through the standard it belongs to,
  // and so returns the very object added above.
  EXPECT_EQ(found->UGL_Conf_Property(), plain);
  EXPECT_EQ(found->GetUserClassName(), "[12] Farbe");
  EXPECT_EQ(missing->UGL_Conf_Property(), nullptr);
  // A number without a property is no error: the lookup gives null and the name ends after the
  // bracket, with no trailing space.
  EXPECT_EQ(missing->GetUserClassName(), "[99]");
  EXPECT_EQ(found->StructureFieldName(), "12");
}

TEST_F(GroundDescConfigTest, LayerStructureWithoutStandards) {
  const std::unique_ptr<TGClass_TableStructure> structure = FConf->CreateLayerTableStructure(true, nullptr);
  ASSERT_NE(structure, nullptr);
  // These nine fields are the fixed part of every layer table here, and their order matters: later
  // tests expect the property fields to start at index 9.
  EXPECT_EQ(FieldNames(*structure), (std::vector<std::string>{"LOCID", "RECID", "LAYERID", "LAYERCNTR", "DEPTHFROM",
                                                               "DEPTHTO", "GEOLDESC", "GROUNDUNIT", "UNITSYMBOL"}));
  const TGClass_TableDescription& description = *structure->GetDescription();
  EXPECT_EQ(description.Tab_Desc(), "GD1");
  EXPECT_EQ(description.DisplayName_LocalizeStrings()->GetString(gstr_automatic), "GD1");
  EXPECT_EQ(description.Tab_Opt(), 1280u);
  EXPECT_EQ(description.Tab_Type(), 2);
  // With no standard to take a language from, the table gets 9.
  EXPECT_EQ(description.Tab_Language(), 9);
  EXPECT_TRUE(description.IsObjectGroundDescription());
  // Indexes 6 to 8 are GEOLDESC, GROUNDUNIT and UNITSYMBOL from the list above, the text fields of
  // the fixed part.
  for (std::int32_t i = 6; i <= 8; ++i) EXPECT_EQ(structure->GetFieldDefs()->FieldDef(i)->Field_Len(), 254);
}

TEST_F(GroundDescConfigTest, PropertyFieldNamesPadToFourDigits) {
  struct TCase {
    std::uint32_t Standard;
    std::uint32_t Property;
    const char* Name;
  };
  // Four digits are a minimum width, not a limit. 7 becomes "0007", but 12345 and 10001 keep their
  // five digits, so the length of a name varies and its parts cannot be cut out at fixed
  // positions.
  for (const TCase& c : {TCase{7, 123, "UGL_0007_0123"}, TCase{7, 12345, "UGL_0007_12345"},
                         TCase{3, 12, "UGL_0003_0012"}, TCase{0, 0, "UGL_0000_0000"},
                         TCase{10001, 1, "UGL_10001_0001"}})
    EXPECT_EQ(TGClass_UGL_Conf_Standard::PropertyFieldName(c.Standard, c.Property), c.Name);
}

TEST_F(GroundDescConfigTest, LayerStructureAppendsEveryStandardsProperties) {
  TGClass_UGL_Conf_Standard* first = AddStandard(7, "SEP", 4);
  AddProperty(*first, 123, "Colour", "FARBE");
  AddProperty(*first, 12345, "Remark");
  // The second standard has another language than the first. The table must take 4, the language
  // of the first, as checked below.
  TGClass_UGL_Conf_Standard* second = AddStandard(8, "DIN", 1);
  AddProperty(*second, 1, "Colour", "DINFARBE");

  // False leaves the property fields out, so only the nine fixed fields remain although three
  // properties exist.
  const std::unique_ptr<TGClass_TableStructure> plain = FConf->CreateLayerTableStructure(false, nullptr);
  EXPECT_EQ(plain->GetFieldDefs()->FieldCount(), 9);
  EXPECT_EQ(plain->GetDescription()->Tab_Language(), 4);

  const std::unique_ptr<TGClass_TableStructure> structure = FConf->CreateLayerTableStructure();
  const TGClass_FieldDefs& fields = *structure->GetFieldDefs();
  // Called without arguments, the method includes the property fields: 9 fixed ones plus 2 of the
  // first standard and 1 of the second.
  ASSERT_EQ(fields.FieldCount(), 12);
  struct TCase {
    const char* Name;
    const char* Long;
    const char* Dictionary;
    std::uint32_t Options;
  };
  // The long name joins the standard and the property, which keeps the two "Colour" columns apart.
  // The option value is 4 for a field with a dictionary and 0 for one without.
  const TCase cases[] = {{"UGL_0007_0123", "SEP - Colour", "FARBE", 4},
                         {"UGL_0007_12345", "SEP - Remark", "", 0},
                         {"UGL_0008_0001", "DIN - Colour", "DINFARBE", 4}};
  for (std::int32_t i = 0; i < 3; ++i) {
    const TGClass_FieldDef& field = *fields.FieldDef(9 + i);
    EXPECT_EQ(field.Field_Name(), cases[i].Name);
    EXPECT_EQ(field.Field_LongLocalizeStrings()->GetString(gstr_automatic), cases[i].Long);
    EXPECT_EQ(field.Field_Dic(), cases[i].Dictionary);
    EXPECT_EQ(field.Field_Opt(), cases[i].Options);
    EXPECT_EQ(field.Field_Len(), 254);
  }

  EXPECT_EQ(FConf->GetDictionaryDescriptor("UGL_0008_0001"), "DINFARBE");
  // The field name is matched whatever its case.
  EXPECT_EQ(FConf->GetDictionaryDescriptor("ugl_0007_0123"), "FARBE");
  EXPECT_EQ(FConf->GetDictionaryDescriptor("UGL_0007_12345"), "");
  // An unknown field and a field without a dictionary both give an empty text, so callers cannot
  // tell the two apart by the result.
  EXPECT_EQ(FConf->GetDictionaryDescriptor("NOFIELD"), "");
}

TEST_F(GroundDescConfigTest, DepthFieldsTakeTheObjectsDepthUnits) {
  auto depthField = TG_Varnik::CreateRoot<TGClass_FieldDef>();
  depthField->SetField_Unit("cm");
  // The depth field is only lent to the call. The test keeps ownership, and the unit is read from
  // the finished structure.
  const std::unique_ptr<TGClass_TableStructure> structure = FConf->CreateLayerTableStructure(true, depthField.get());
  const TGClass_FieldDefs& fields = *structure->GetFieldDefs();
  EXPECT_EQ(fields.FindFieldDef("DEPTHFROM")->Field_Unit(), "cm");
  EXPECT_EQ(fields.FindFieldDef("DEPTHTO")->Field_Unit(), "cm");
  // The unit goes to the depth fields and must not spread to the layer counter beside them.
  EXPECT_NE(fields.FindFieldDef("LAYERCNTR")->Field_Unit(), "cm");
}

TEST_F(GroundDescConfigTest, VLQVariablesAreTheDictionaryFieldsFromLayerID) {
  TGClass_UGL_Conf_Standard* standard = AddStandard(7, "SEP");
  AddProperty(*standard, 1, "Colour", "FARBE");
  AddProperty(*standard, 2, "Remark");
  TStringList names{"kept"};
  FConf->GetVLQVarNames(names);
  // One name is added to the one already there. The property "Remark" has no dictionary and is
  // left out.
  ASSERT_EQ(names.Count(), 2);
  EXPECT_EQ(names[0], "kept");
  // The test looks for the field name inside the entry, so it does not fix the text around it.
  EXPECT_NE(names[1].find("UGL_0007_0001"), std::string::npos) << names[1];
}

TEST_F(GroundDescConfigTest, DictionaryListPerStandard) {
  TGClass_UGL_Conf_Standard* first = AddStandard(1, "SEP", 4);
  first->SetInterbeddedDictionary("WECHSEL");
  first->SetUnitSymbolDictionary("SYMBOL");
  AddProperty(*first, 1, "Colour", "FARBE");
  AddProperty(*first, 2, "Remark");
  TGClass_UGL_Conf_Standard* second = AddStandard(2, "SEP 2", 4);
  AddProperty(*second, 1, "Colour", "FARBE");

  TStringList dictionaries{"OLD"};
  std::vector<std::int32_t> languages{1};
  FConf->GetDictionaryList(dictionaries, &languages);
  // Within a standard the interbedded dictionary comes first, then the unit symbols, then the
  // properties. Empty names are skipped, but FARBE appears twice because repeated dictionaries are
  // kept.
  EXPECT_EQ(dictionaries, (TStringList{"OLD", "WECHSEL", "SYMBOL", "FARBE", "FARBE"}));
  // Languages, unlike dictionaries, are listed once: both standards have 4, yet it is added a
  // single time after the existing 1.
  EXPECT_EQ(languages, (std::vector<std::int32_t>{1, 4}));
  FConf->GetDictionaryList(dictionaries, nullptr);
  // A null pointer means that the languages are not wanted. The list is appended to again, so 5
  // entries and 4 more make 9.
  EXPECT_EQ(dictionaries.Count(), 9);
}

TEST_F(GroundDescConfigTest, CollectionListsClearedOrAppended) {
  TGClass_UGL_Conf_Standard* first = AddStandard(1, "SEP");
  AddStandard(2, "DIN");
  AddProperty(*first, 5, "Colour");
  AddProperty(*first, 6, "Remark");
  TGClass_UGL_Conf_GroundType* groundType = AddGroundType(*first, 1, "Sand");
  // The links are added in the reverse order of the properties, so the expected ids show that each
  // list follows its own collection.
  for (std::uint16_t id : {6, 5}) {
    auto* link = static_cast<TGClass_UGL_Conf_PropertyLink*>(
        groundType->UGL_Conf_PropertyLinks()->AddClassToCollection(TGClass_UGL_Conf_PropertyLink::StaticVarnikClass()));
    link->SetPropertyID(id);
  }

  TStringList ids{"x"};
  first->UGL_Conf_Properties()->GetGUIDList(ids);
  groundType->UGL_Conf_PropertyLinks()->GetPropertyIDList(ids);
  // Both id lists append, so "x" stays in front and the second call continues after the first.
  EXPECT_EQ(ids, (TStringList{"x", "5", "6", "6", "5"}));

  TStringList names{"x"};
  std::vector<TG_Varnik*> objects;
  FConf->UGL_Conf_Standards()->AddItemNames(names, objects);
  // The name lists behave differently from the id lists: despite the word Add, the earlier content
  // is cleared and "x" is gone.
  EXPECT_EQ(names, (TStringList{"SEP", "DIN"}));
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_EQ(objects[0], first);

  first->UGL_Conf_GroundTypes()->AddIPItemNames(names, objects);
  EXPECT_EQ(names, (TStringList{"Sand"}));
  // The object list is cleared together with the names, which keeps the two parallel: the entry at
  // an index belongs to the name at the same index.
  EXPECT_EQ(objects, (std::vector<TG_Varnik*>{groundType}));
  EXPECT_EQ(groundType->Name_LocalizeStrings()->GetString(gstr_english), "Sand");
}

TEST_F(GroundDescConfigTest, WritingAddsNoHistoryEntryButACommitDoes) {
  AddStandard(1, "SEP");
  TGClass_HistoryItems& items = *FConf->VersionHistory()->HistoryItems();
  // Adding a standard through the collection does not by itself mark the configuration as
  // modified.
  EXPECT_FALSE(FConf->Modified());
  TVarnikStream stream;
  FConf->SaveVarnikClassToStream(stream);
  // Saving must not record a version, otherwise each written file would differ from the one
  // before. The entry comes with DoCommit.
  EXPECT_EQ(items.Count(), 0);
  FConf->DoCommit();
  EXPECT_EQ(items.Count(), 1);
  EXPECT_NE(items.HistoryItem(0), nullptr);
}

TEST_F(GroundDescConfigTest, WholeTreeWrittenAgainUnchanged) {
  TGClass_UGL_Conf_Standard* standard = AddStandard(7, "SEP", 4);
  TGClass_UGL_Conf_Property* property = AddProperty(*standard, 123, "Farbe", "FARBE");
  // Loading adds the language-neutral entry to a property that has only a plain name. Setting it
  // beforehand keeps the second writing from being longer than the first.
  property->Name_LocalizeStrings()->SetString(gstr_automatic, "Farbe");
  TGClass_UGL_Conf_GroundType* groundType = AddGroundType(*standard, 1, "Sand");
  groundType->Name_LocalizeStrings()->SetString(gstr_english, "Sand");
  // Links, mask headers and default macros are added with their default values, so that their
  // collections are not empty when the tree is written.
  groundType->UGL_Conf_PropertyLinks()->AddClassToCollection(TGClass_UGL_Conf_PropertyLink::StaticVarnikClass());
  groundType->MaskHeaders()->AddClassToCollection(TGClass_UGL_Conf_MaskHeader::StaticVarnikClass());
  TGClass_UGL_Conf_TransStyleSheets* pair = standard->UGL_Conf_ExtendedTransStyleSheets()->AddPair();
  pair->SetMacroName("SVGEO");
  pair->MainLayerXSL()->SetContent("<xsl:stylesheet/>");
  standard->UGL_Conf_DescriptionTypes()->AddDescriptionType()->SetDescriptionTypeDataSourceMacro("SMP1");
  standard->UGL_Conf_DefaultMacros()->AddClassToCollection(TGClass_UGL_Conf_DefaultMacro::StaticVarnikClass());

  TVarnikStream first;
  FConf->SaveVarnikClassToStream(first);
  first.SetPosition(0);
  auto loaded = TG_Varnik::CreateRoot<TGClass_UGL_Conf>();
  loaded->LoadVarnikClassFromStream(first);
  TVarnikStream second;
  loaded->SaveVarnikClassToStream(second);
  // The sizes are compared first, so a difference in length stops the test before the whole
  // contents are printed.
  ASSERT_EQ(second.Size(), first.Size());
  EXPECT_EQ(std::string(second.Data(), second.Data() + second.Size()),
            std::string(first.Data(), first.Data() + first.Size()));
  // Equal bytes alone would not show a content that was missing from both writings, so one value
  // is also read from the loaded tree.
  EXPECT_EQ(loaded->Standard(0)->UGL_Conf_ExtendedTransStyleSheets()->Pair(0)->MainLayerXSL()->Content(),
            "<xsl:stylesheet/>");
}

TEST_F(GroundDescConfigTest, StreamHeaderIsEmptyOnceAfterAHeaderlessRead) {
  TSTMIdf idf;
  // Starting from -1 shows that the call itself sets the old class id to 0.
  std::int16_t oldClassID = -1;
  FConf->GetStmIdf(idf, oldClassID);
  EXPECT_EQ(idf, (TSTMIdf{"VARNIK-UGLCONFIG", 1, 1, 0, 0}));
  EXPECT_EQ(oldClassID, 0);
  // The flag works once: the next request returns an empty identifier and clears the flag, and the
  // one after that gives the normal header again.
  FConf->WithOutStreamVersion = true;
  FConf->GetStmIdf(idf, oldClassID);
  EXPECT_EQ(idf.STM_ID, "");
  EXPECT_FALSE(FConf->WithOutStreamVersion);
  FConf->GetStmIdf(idf, oldClassID);
  EXPECT_EQ(idf.STM_ID, "VARNIK-UGLCONFIG");
}

TEST_F(GroundDescConfigTest, ExportNamesTheStandardsItemsInOrderWithoutDefaultMacros) {
  TGClass_UGL_Conf_Standard* standard = AddStandard(2, "SEP");
  auto* macro = static_cast<TGClass_UGL_Conf_DefaultMacro*>(
      standard->UGL_Conf_DefaultMacros()->AddClassToCollection(TGClass_UGL_Conf_DefaultMacro::StaticVarnikClass()));
  // The macro is given a value, so its absence from the export below shows that it was left out
  // and not merely empty.
  macro->SetFullTextMacro("$GEOLDESC$");
  AddProperty(*standard, 1, "Colour", "FARBE");
  const std::string json = FConf->ExportStandardsJSON();
  // Each name is searched from the place where the previous one was found, so the names must
  // follow one another in this order. Other items may stand between them.
  std::size_t position = 0;
  for (const char* name : {"\"StandardID\"", "\"Name\"", "\"UGL_Conf_Properties\"", "\"PropertyID\"",
                           "\"Dictionary\"", "\"Delimiters\"", "\"Name_LocalizeStrings\"", "\"UGL_Conf_GroundTypes\"",
                           "\"UGL_Conf_TransStyleSheets\"", "\"MainLayerXSL\"", "\"SubLayerXSL\"",
                           "\"UGL_Conf_Samples\"", "\"SampleTypes\"", "\"UGL_Conf_ExtendedTransStyleSheets\"",
                           "\"InterbeddedDictionary\"",
                           "\"UnitSymbolDictionary\"", "\"UGL_Conf_DescriptionTypes\"", "\"ClassLanguage\""}) {
    const std::size_t found = json.find(name, position);
    ASSERT_NE(found, std::string::npos) << name << " in " << json;
    position = found;
  }
  // The search text has no quotes and no prefix, so it would also find the longer item name
  // UGL_Conf_DefaultMacros.
  EXPECT_EQ(json.find("DefaultMacros"), std::string::npos) << json;
  EXPECT_EQ(json.find("FullTextMacro"), std::string::npos) << json;
}

}  // namespace
}  // namespace varnik
