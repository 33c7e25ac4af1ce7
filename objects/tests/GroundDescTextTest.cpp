// Description texts: the PROPERTY elements of property values (dictionary codes, agreement for
// translation types 8 and 22), the style-sheet transformation with its refusals and limits, and
// the borehole's choice of style sheets, regeneration, error context and default macro.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryCodes.h"
#include "catalogues/dictionaries/DictionaryDescription.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "core/app/LocalizeStrings.h"
#include "core/app/VersionHistory.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/StringBuild.h"
#include "core/text/TextCase.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "model/definitions/GroundDescriptionConfigs.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableStructure.h"
#include "model/tables/TableDescription.h"
#include "objects/grounddesc/GroundDescBorehole.h"
#include "objects/grounddesc/GroundDescConfig.h"
#include "objects/grounddesc/GroundDescLayers.h"
#include "objects/grounddesc/GroundDescStyles.h"
#include "objects/grounddesc/GroundDescText.h"
#include "objects/grounddesc/GroundDescXmlNode.h"
#include "objects/grounddesc/GroundDescXslt.h"
#include "objects/location/VarnikObject.h"
#include "objects/tests/support/GroundDescTestClasses.h"
#include "objects/tests/support/VersionedDataObject.h"

namespace varnik {
namespace {

// Wraps a body into a complete sheet that declares the prefixes the tests use and keeps them off
// the result elements. Text output is the default, so results compare with plain strings; passing
// an empty output leaves the xsl:output element out altogether.
std::string Sheet(std::string_view body, std::string_view output = "<xsl:output method=\"text\"/>") {
  return std::string("<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\"") +
         " xmlns:msxsl=\"urn:schemas-microsoft-com:xslt\" xmlns:exsl=\"http://exslt.org/common\"" +
         " xmlns:t=\"urn:table\" exclude-result-prefixes=\"msxsl exsl t\">" + std::string(output) + std::string(body) + "</xsl:stylesheet>";
}

// A sheet that names the element it was given.
const std::string kNamingSheet = Sheet("<xsl:template match=\"/\">M:<xsl:value-of select=\"name(/*)\"/></xsl:template>");
// The different leading letter shows which of the two sheets of a pair has run.
const std::string kSubSheet = Sheet("<xsl:template match=\"/\">S:<xsl:value-of select=\"name(/*)\"/></xsl:template>");
// Ignores its input, so the text "EXT" proves that an extended pair was chosen.
const std::string kExtendedSheet = Sheet("<xsl:template match=\"/\">EXT</xsl:template>");
// The root element is never closed, so the sheet fails to parse before any template can run.
const std::string kBrokenSheet = "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">";

// Property IDs of the test standard.
constexpr std::uint16_t kPetroProperty = 1;
constexpr std::uint16_t kFreeProperty = 2;
constexpr std::uint16_t kRussianProperty = 3;
constexpr std::uint16_t kCroatianProperty = 4;
// Defined in the standard but left out of the ground type's links, for the cases where a value has
// no configuration.
constexpr std::uint16_t kUnlinkedProperty = 9;
constexpr std::uint16_t kGroundTypeID = 10;

// Builds one object with a standard "DIN", three dictionaries and a ground type. Borehole, layers
// and values come into being when a helper first asks for them, so a test creates no more than it
// uses.
class GroundDescTextTest : public TGroundDescObjectTest {
 protected:
  GroundDescTextTest() : TGroundDescObjectTest("gdtext", &ProvideVersionedDataTestClasses, {"GENDAT", "GD1"}) {
    // The registration has to exist before AddDictionaries, which hands its dictionaries over to
    // it.
    CreateSystemDictionaryRegistration();
    AddDictionaries();
    BuildStandard();
    XsltClearSheetCache();
  }
  ~GroundDescTextTest() override {
    FreeSystemDictionaryRegistration();
    // Compiled sheets are kept outside the fixture, so they are dropped at both ends to let a test
    // start with an empty cache.
    XsltClearSheetCache();
  }

  static TGClass_DictionaryCode* Code(TGClass_Dictionary& dictionary, std::string_view code, std::string_view text,
                                      std::uint32_t type = 0) {
    TGClass_DictionaryCode* added = dictionary.Codes()->CODE_Add(code, text, "");
    // Type 0 stands for no type. Such a code is written without a Type attribute, as "U" shows in
    // the expected elements.
    if (type != 0) added->CodeTypes()->Types()->AddID(type);
    return added;
  }
  // The code's text in a translation type with its grammar.
  static void Grammar(TGClass_DictionaryCode& code, std::int32_t translateTRC, std::string_view text,
                      TCWB_GrammatikType type, bool useGrammar) {
    // The default text given to Code() stays beside the one for this translation type. The
    // expected "глина" instead of "clay" shows which of them is read.
    TGClass_DictionaryCodeDef* definition = code.CodeDefs()->LanguageCodeDefNeeded(translateTRC);
    definition->SetLong(text);
    // Value 1 says whether the code's ending follows the agreement, value 2 holds the code's own
    // grammatical type. A noun has the flag off and still supplies its type to the codes after it.
    definition->Grammar()->SetPVBoolean(1, useGrammar);
    definition->Grammar()->SetPVByte(2, type);
  }
  // Ownership moves to the registration, which returns the object it now holds. The returned
  // reference is valid until the registration is freed; the local pointer is empty by then.
  TGClass_Dictionary& NewDictionary(std::string_view descriptor, std::int32_t defaultStandard) {
    auto dictionary = TG_Varnik::CreateRoot<TGClass_Dictionary>();
    dictionary->Description()->SetDescriptor(descriptor);
    dictionary->Description()->SetDefaultStandard(defaultStandard);
    // The comma separates codes, brackets enclose attributes, and minus and plus are connectors. A
    // character missing here becomes part of a code, which a later test relies on.
    dictionary->Description()->SetDelimiters(",()-+");
    return *SystemDictionaryRegistration()->AddLoadedDictionary(std::move(dictionary));
  }

  void AddDictionaries() {
    TGClass_Dictionary& petro = NewDictionary("TPETRO", 1);
    // The name "Main" of type 1 becomes the Type attribute of a code of that type.
    petro.TypeParams()->AddTypeParam(1, "Main", 0);
    Code(petro, "S", "sand", 1);
    Code(petro, "U", "silt");
    // The content of this parameter becomes the Value of the TRANSITION element for "-". "$TRPLUS"
    // below does the same for "+".
    petro.Params()->AddParam("$TRMINUS")->SetDefaultContent("to");
    petro.Codes()->PrepareRuntimes();

    // Translation type 22: a noun of type 2 and adjectives of type 1 that agree.
    TGClass_Dictionary& russian = NewDictionary("TRUS", 22);
    Grammar(*Code(russian, "gl", "clay"), 22, "глина", gcgrat_frau, false);
    Grammar(*Code(russian, "pl", "dense"), 22, "плотный", gcgrat_man, true);
    Grammar(*Code(russian, "sl", "weak"), 22, "слабый", gcgrat_man, false);
    russian.Params()->AddParam("$TRPLUS")->SetDefaultContent("средний");
    russian.Params()->AddParam("$TRMINUS")->SetDefaultContent("до");
    russian.Codes()->PrepareRuntimes();

    // Translation type 8: one character replaced.
    TGClass_Dictionary& croatian = NewDictionary("TCRO", 8);
    Grammar(*Code(croatian, "gl", "clay"), 8, "glina", gcgrat_frau, false);
    // Neuter with the flag on, so beside the feminine "glina" its text "tvrdo" must become
    // "tvrda".
    Grammar(*Code(croatian, "tv", "hard"), 8, "tvrdo", gcgrat_es, true);
    croatian.Codes()->PrepareRuntimes();
  }

  void AddProperty(std::uint16_t id, std::string_view name, std::string_view dictionary) {
    auto* property = static_cast<TGClass_UGL_Conf_Property*>(
        FStandard->UGL_Conf_Properties()->AddClassToCollection(TGClass_UGL_Conf_Property::StaticVarnikClass()));
    property->SetPropertyID(id);
    property->SetPlainName(name);
    property->Name_LocalizeStrings()->SetString(gstr_english, name);
    // An empty descriptor makes the property free text: its value is written as it stands, with an
    // empty code.
    property->SetDictionary(dictionary);
  }

  void BuildStandard() {
    TGClass_UGL_Conf& config = Config();
    // The configuration stays with FConfigs under "GD1"; this is a plain pointer into it.
    FStandard = AddTestStandard(config, 1, "DIN");
    AddProperty(kPetroProperty, "Petro", "TPETRO");
    AddProperty(kFreeProperty, "Free", "");
    AddProperty(kRussianProperty, "Rus", "TRUS");
    AddProperty(kCroatianProperty, "Cro", "TCRO");
    AddProperty(kUnlinkedProperty, "Unlinked", "");
    auto* groundType = static_cast<TGClass_UGL_Conf_GroundType*>(
        FStandard->UGL_Conf_GroundTypes()->AddClassToCollection(TGClass_UGL_Conf_GroundType::StaticVarnikClass()));
    groundType->SetGroundTypeID(kGroundTypeID);
    groundType->SetPlainName("Soil");
    // kUnlinkedProperty is missing on purpose, so a value with that ID finds a property in the
    // standard but no link from its ground type.
    for (std::uint16_t id : {kPetroProperty, kFreeProperty, kRussianProperty, kCroatianProperty}) {
      auto* link = static_cast<TGClass_UGL_Conf_PropertyLink*>(groundType->UGL_Conf_PropertyLinks()->AddClassToCollection(
          TGClass_UGL_Conf_PropertyLink::StaticVarnikClass()));
      link->SetPropertyID(id);
    }
    TGClass_UGL_Conf_TransStyleSheets* own = FStandard->UGL_Conf_TransStyleSheets();
    own->MainLayerXSL()->SetContent(kNamingSheet);
    own->SubLayerXSL()->SetContent(kSubSheet);
    // Generated layers and sub-layers take over this identity, which shows the state of the
    // configuration their text came from.
    config.VersionHistory()->SetStreamGUID("{STREAM}");
  }

  // Creates the configuration on the first call and stores it in the map entry itself, so later
  // calls return the same object.
  TGClass_UGL_Conf& Config() {
    auto& config = FConfigs->Configs["GD1"];
    if (config == nullptr) {
      config = TG_Varnik::CreateRoot<TGClass_UGL_Conf>();
      config->ConfDescriptor = "GD1";
    }
    return *config;
  }

  // Both layer kinds get the same sheet. A test that must tell them apart replaces one of the two
  // afterwards.
  TGClass_UGL_Conf_TransStyleSheets* AddExtendedPair(std::string_view macro, std::string_view sheet) {
    TGClass_UGL_Conf_TransStyleSheets* pair = FStandard->UGL_Conf_ExtendedTransStyleSheets()->AddPair();
    pair->SetName(std::string(macro) + " pair");
    pair->SetMacroName(macro);
    pair->MainLayerXSL()->SetContent(sheet);
    pair->SubLayerXSL()->SetContent(sheet);
    return pair;
  }

  // The first call adds the borehole to the object's GD1 table and gives it standard 1. Later
  // calls return the same borehole untouched, so a test can change its standard or description
  // type and keep using this helper.
  TGClass_UGL_Borehole& Borehole() {
    if (FBorehole == nullptr) {
      TGClass_Table* table = FObject->TABLES_TableNeeded("GD1");
      auto* ground = dynamic_cast<TGClass_UGL_ObjectGroundDescription*>(table->GetTableClassData());
      FBorehole = static_cast<TGClass_UGL_Borehole*>(
          ground->UGL_Boreholes()->AddClassToCollection(TGClass_UGL_Borehole::StaticVarnikClass()));
      FBorehole->SetStandardID(1);
    }
    return *FBorehole;
  }
  TGClass_UGL_LayerData& LayerData() {
    return *dynamic_cast<TGClass_UGL_LayerData*>(Borehole().GetObject(TGClass_UGL_Borehole::LayerDataIdent));
  }
  TGClass_UGL_Layer& AddLayer(double bottom) { return *LayerData().AddLayer(bottom); }
  TGClass_UGL_SubLayer& AddSubLayer(TGClass_UGL_Layer& layer) {
    return *static_cast<TGClass_UGL_SubLayer*>(
        layer.UGL_SubLayers()->AddClassToCollection(TGClass_UGL_SubLayer::StaticVarnikClass()));
  }
  // A ground type of the first layer, with the configured ground type.
  TGClass_UGL_GroundType& GroundType() {
    // A layer with bottom 2.5 is added when there is none yet. A test that adds its own layer
    // earlier gets its values written into that one, so the order of the calls decides the depths.
    if (LayerData().LayerCount() == 0) AddLayer(2.5);
    // A plain layer is made with its one ground type.
    TGClass_UGL_GroundTypes* types = LayerData().Layer(0)->UGL_Description()->UGL_GroundTypes();
    if (types->Count() == 0) types->AddClassToCollection(TGClass_UGL_GroundType::StaticVarnikClass());
    types->GroundType(0)->SetGroundTypeID(kGroundTypeID);
    return *types->GroundType(0);
  }
  // A property exists once per ID: a second call with the same ID overwrites the value instead of
  // adding another. Tests use this to run several values through the same object.
  TGClass_UGL_Property& Value(std::uint16_t propertyID, std::string_view value) {
    auto* properties = dynamic_cast<TGClass_UGL_Properties*>(GroundType().UGL_Properties());
    TGClass_UGL_Property* property = properties->FindProperty(propertyID);
    if (property == nullptr) property = properties->AddProperty(propertyID, value);
    property->SetPropValue(value);
    return *property;
  }

  TGClass_UGL_Conf_Standard* FStandard = nullptr;
  TGClass_UGL_Borehole* FBorehole = nullptr;
};

// ---- Property XML ----

TEST_F(GroundDescTextTest, PropertyValuesWriteTheirElements) {
  // Current is the grammatical type handed in by the caller, Found the one the property answers.
  // They differ in the row for "pl" alone: "gcgrat_mehrzahl" shapes the ending "плотные", yet the
  // answer is the code's own "gcgrat_man".
  struct TCase {
    std::uint16_t Property;
    const char* Value;
    std::int32_t TranslateTRC;
    TCWB_GrammatikType Current;
    const char* XML;
    TCWB_GrammatikType Found;
  } cases[] = {
      // Without dictionary the raw value; an empty value writes the bare element.
      {kFreeProperty, "fine sand", 0, gcgrat_unknown,
       "<PROPERTY ID=\"2\" Name=\"Free\"><CONTENT Type=\"Property\" Code=\"\" Value=\"fine sand\"/></PROPERTY>",
       gcgrat_unknown},
      {kPetroProperty, "", 0, gcgrat_unknown, "<PROPERTY ID=\"1\" Name=\"Petro\"/>", gcgrat_unknown},
      // A code of a known type names the type; one without types has no Type; unknown codes
      // and connectors carry no value.
      {kPetroProperty, "S", 1, gcgrat_unknown,
       "<PROPERTY ID=\"1\" Name=\"Petro\"><CONTENT Type=\"Main\" Code=\"S\" Value=\"sand\"/></PROPERTY>",
       gcgrat_unknown},
      {kPetroProperty, "S,XX", 1, gcgrat_unknown,
       "<PROPERTY ID=\"1\" Name=\"Petro\"><CONTENT Type=\"Main\" Code=\"S\" Value=\"sand\"/><UNKNOWN/></PROPERTY>",
       gcgrat_unknown},
      {kPetroProperty, "S-U", 1, gcgrat_unknown,
       "<PROPERTY ID=\"1\" Name=\"Petro\"><TRANSITION Code=\"-\" Value=\"to\"><CONTENT Type=\"Main\" Code=\"S\" "
       "Value=\"sand\"/><CONTENT Code=\"U\" Value=\"silt\"/></TRANSITION></PROPERTY>",
       gcgrat_unknown},
      {kPetroProperty, "S(U)", 1, gcgrat_unknown,
       "<PROPERTY ID=\"1\" Name=\"Petro\"><CONTENT Type=\"Main\" Code=\"S\" Value=\"sand\"><ATTRIBUTES><CONTENT "
       "Code=\"U\" Value=\"silt\"/></ATTRIBUTES></CONTENT></PROPERTY>",
       gcgrat_unknown},
      // Blanks alone are no codes, whatever the value before them held.
      {kPetroProperty, "  ", 1, gcgrat_unknown, "<PROPERTY ID=\"1\" Name=\"Petro\"/>", gcgrat_unknown},
      // Type 22: the noun's type 2 makes the adjective of type 1 end in "ая"; the property
      // answers type 2. A code without UseGrammar keeps its ending.
      {kRussianProperty, "gl,pl,sl", 22, gcgrat_unknown,
       "<PROPERTY ID=\"3\" Name=\"Rus\"><CONTENT Code=\"gl\" Value=\"глина\"/><CONTENT Code=\"pl\" "
       "Value=\"плотная\"/><CONTENT Code=\"sl\" Value=\"слабый\"/></PROPERTY>",
       gcgrat_frau},
      // TranslateTRC 0: the dictionary's default standard (22) chooses the texts.
      {kRussianProperty, "gl,pl", 0, gcgrat_unknown,
       "<PROPERTY ID=\"3\" Name=\"Rus\"><CONTENT Code=\"gl\" Value=\"глина\"/><CONTENT Code=\"pl\" "
       "Value=\"плотная\"/></PROPERTY>",
       gcgrat_frau},
      // A type carried in from the main layer wins over the property's own first type.
      {kRussianProperty, "pl", 22, gcgrat_mehrzahl,
       "<PROPERTY ID=\"3\" Name=\"Rus\"><CONTENT Code=\"pl\" Value=\"плотные\"/></PROPERTY>", gcgrat_man},
      // The plus translation's "ий" follows the type known when the connector is written.
      {kRussianProperty, "gl+pl", 22, gcgrat_unknown,
       "<PROPERTY ID=\"3\" Name=\"Rus\"><TRANSITION Code=\"+\" Value=\"средний\"><CONTENT Code=\"gl\" "
       "Value=\"глина\"/><CONTENT Code=\"pl\" Value=\"плотная\"/></TRANSITION></PROPERTY>",
       gcgrat_frau},
      {kRussianProperty, "gl+pl", 22, gcgrat_frau,
       "<PROPERTY ID=\"3\" Name=\"Rus\"><TRANSITION Code=\"+\" Value=\"средная\"><CONTENT Code=\"gl\" "
       "Value=\"глина\"/><CONTENT Code=\"pl\" Value=\"плотная\"/></TRANSITION></PROPERTY>",
       gcgrat_frau},
      // Type 8: one character replaced.
      {kCroatianProperty, "gl,tv", 8, gcgrat_unknown,
       "<PROPERTY ID=\"4\" Name=\"Cro\"><CONTENT Code=\"gl\" Value=\"glina\"/><CONTENT Code=\"tv\" "
       "Value=\"tvrda\"/></PROPERTY>",
       gcgrat_frau},
  };
  // Rows with the same property reuse one object. The row of blanks follows "S(U)" for that
  // reason: codes left from the earlier value would show in its XML.
  for (const TCase& c : cases) {
    TGClass_UGL_Property& property = Value(c.Property, c.Value);
    // A new parent for each row, so the single child counted below is surely the element just
    // written.
    TUGLXMLNode holder("HOLDER");
    EXPECT_EQ(property.UGLXML(holder, c.TranslateTRC, c.Current), c.Found) << c.Value;
    // Stops the test before Child(0) is read from an empty parent.
    ASSERT_EQ(holder.ChildCount(), 1u) << c.Value;
    EXPECT_EQ(holder.Child(0).ToText(), c.XML) << c.Value << " " << c.TranslateTRC;
  }
}

// The same value text is written repeatedly while its dictionary changes in between. Whatever is
// remembered from an earlier writing must give way to the dictionary's present texts and
// delimiters.
TEST_F(GroundDescTextTest, ValuesWrittenAgainFollowTheirDictionaryAsItIsNow) {
  auto write = [&](const char* value) {
    TUGLXMLNode holder("HOLDER");
    Value(kPetroProperty, value).UGLXML(holder, 1, gcgrat_unknown);
    return holder.Child(0).ToText();
  };
  // Serves as the baseline: the later expectations are this text with "silt" exchanged for "loam".
  const std::string before = write("S-U");
  EXPECT_EQ(before,
            "<PROPERTY ID=\"1\" Name=\"Petro\"><TRANSITION Code=\"-\" Value=\"to\"><CONTENT Type=\"Main\" Code=\"S\" "
            "Value=\"sand\"/><CONTENT Code=\"U\" Value=\"silt\"/></TRANSITION></PROPERTY>");
  // A code's text changed since: the same value takes the new one.
  TGClass_Dictionary* petro = SystemDictionaryRegistration()->GetDictionaryByDescriptor("TPETRO");
  // The text is changed directly, without preparing the codes again, and the next writing has to
  // show it.
  petro->Codes()->SEARCH_SearchCode("U", false)->SetDefaultLong("loam");
  EXPECT_EQ(write("S-U"), ReplaceAll(before, "silt", "loam"));
  // Without "-" among the delimiters the value is one code the dictionary does not know.
  petro->Description()->SetDelimiters(",()+");
  EXPECT_EQ(write("S-U"), "<PROPERTY ID=\"1\" Name=\"Petro\"><UNKNOWN/></PROPERTY>");
  petro->Description()->SetDelimiters(",()-+");
  // With the delimiter back, the value must split again; the unknown code from the step before may
  // not stick.
  EXPECT_EQ(write("S-U"), ReplaceAll(before, "silt", "loam"));

  // Values too long to be kept, one after the other, and a kept one after them.
  auto listOf = [](const char* first, const char* then) {
    // Builds a long value and its expected XML side by side. For "S" and "U" that is "S" followed
    // by 150 times ",U": 151 codes in 301 characters.
    std::string value = first, xml = "<PROPERTY ID=\"1\" Name=\"Petro\">";
    auto content = [](std::string_view code) {
      // "U" already reads "loam" here because its text was changed above.
      return code == "S" ? std::string("<CONTENT Type=\"Main\" Code=\"S\" Value=\"sand\"/>")
                         : std::string("<CONTENT Code=\"U\" Value=\"loam\"/>");
    };
    xml += content(first);
    for (int i = 0; i < 150; ++i) {
      value = value + "," + then;
      xml += content(then);
    }
    return std::pair(value, xml + "</PROPERTY>");
  };
  // The two values have the same length and swapped codes, so anything left over from the first
  // would show in the second.
  for (const auto& [value, xml] : {listOf("S", "U"), listOf("U", "S")}) EXPECT_EQ(write(value.c_str()), xml);
  EXPECT_EQ(write("S-U"), ReplaceAll(before, "silt", "loam"));
}

// A value whose ground type does not link its property writes no element at all, unlike an empty
// value, which writes a bare one. The answer is the unknown type, even though a type was handed
// in.
TEST_F(GroundDescTextTest, PropertyOutsideItsConfigurationWritesNothing) {
  TGClass_UGL_Property& unlinked = Value(kUnlinkedProperty, "value");
  TUGLXMLNode holder("HOLDER");
  EXPECT_EQ(unlinked.UGLXML(holder, 0, gcgrat_frau), gcgrat_unknown);
  EXPECT_EQ(holder.ChildCount(), 0u);
  // The name falls back to the ID as text. The standard does call this property "Unlinked", but
  // without the link that name is not reached.
  EXPECT_EQ(unlinked.PropertyName(), "9");
  EXPECT_EQ(Value(kFreeProperty, "x").PropertyName(), "Free");

  // A value without ground type has no configuration either.
  auto loose = TG_Varnik::CreateRoot<TGClass_UGL_Property>();
  // Takes the numeric property ID. It is a different value from UGL_PropertyGUID(), the identity
  // of the single value tested below.
  loose->SetPropertyGUID(kFreeProperty);
  EXPECT_EQ(loose->UGL_Conf_Property(), nullptr);
  EXPECT_FALSE(loose->MainRequired());
}

TEST_F(GroundDescTextTest, IdentitiesAreMadeNewAndRebuilt) {
  auto properties = TG_Varnik::CreateRoot<TGClass_UGL_Properties>();
  TGClass_UGL_Property* first = properties->AddProperty(1, "a");
  TGClass_UGL_Property* second = properties->AddProperty(2, "b");
  // The text form of a GUID in braces: 32 hexadecimal digits, four hyphens and the two braces make
  // 38 characters.
  EXPECT_EQ(first->UGL_PropertyGUID().size(), 38u);
  EXPECT_NE(first->UGL_PropertyGUID(), second->UGL_PropertyGUID());
  EXPECT_EQ(properties->FindProperty(2), second);
  EXPECT_EQ(properties->FindProperty(3), nullptr);
  // With true the identities are emptied, with false they are made new. Clearing first shows that
  // the second call really fills them.
  properties->BuildGUIDS(true);
  EXPECT_EQ(first->UGL_PropertyGUID(), "");
  properties->BuildGUIDS(false);
  EXPECT_EQ(second->UGL_PropertyGUID().size(), 38u);

  // A loaded value keeps its stored identity.
  const std::string before = first->UGL_PropertyGUID();
  // The identity is written with the value and read back. Loading must not make a new one, or
  // references to the value would be lost with each save.
  const std::string xml = properties->SaveToClassXMLString();
  auto loaded = TG_Varnik::CreateRoot<TGClass_UGL_Properties>();
  loaded->LoadFromClassXMLString(xml);
  ASSERT_EQ(loaded->Count(), 2);
  EXPECT_EQ(loaded->Property(0)->UGL_PropertyGUID(), before);
  EXPECT_EQ(loaded->Property(1)->PropValue(), "b");
}

// Type 22 replaces the last two characters and type 8 the last one, counted in characters and not
// in UTF-8 bytes: "плотный" loses "ый", which is four bytes, and gains "ая". A word shorter than
// the ending is replaced whole, so "ü" becomes "ая". Other translation types, and the unknown
// grammatical type, leave the word as it is.
TEST(GroundDescEndingTest, EndingsCountCharacters) {
  const struct {
    const char* Text;
    std::int32_t TranslateTRC;
    TCWB_GrammatikType Type;
    const char* Expected;
  } cases[] = {
      {"плотный", 22, gcgrat_frau, "плотная"}, {"плотный", 22, gcgrat_es, "плотное"},
      {"плотный", 22, gcgrat_mehrzahl, "плотные"}, {"tvrdo", 8, gcgrat_frau, "tvrda"},
      {"tvrdo", 8, gcgrat_unknown, "tvrdo"},   {"tvrdo", 9, gcgrat_frau, "tvrdo"},
      {"ü", 22, gcgrat_frau, "ая"},
  };
  for (const auto& c : cases) EXPECT_EQ(UGLAgreeEnding(c.Text, c.TranslateTRC, c.Type), c.Expected) << c.Text;
}

// ---- Transformation ----

class GroundDescXsltTest : public ::testing::Test {
 protected:
  // A small layer element that the tests use as input. The ampersand in the name is there to show
  // escaping on the way in and plain text on the way out.
  GroundDescXsltTest() : FElement("MAINLAYER") {
    FElement.SetAttribute("From", "0.00");
    FElement.SetAttribute("To", "2.50");
    FElement.AddChild("PROPERTY").SetAttribute("Name", "Sand & Kies");
    XsltClearSheetCache();
  }
  ~GroundDescXsltTest() override {
    // The limits hold beyond a single test, so the defaults are put back for whatever runs next.
    SetXsltLimits(TUGLXsltLimits());
    XsltClearSheetCache();
  }
  std::string Run(const std::string& sheet) {
    // The document is made at the time of the call and thus sees attributes changed on FElement
    // since the last run.
    const TUGLXMLDocument document(FElement);
    return XsltTransform(document, sheet);
  }
  // The transformation fails with an error.
  std::string Failure(const std::string& sheet) {
    // Accepts no exception but EVarnikError; another type would escape and fail the test. A sheet
    // that runs through is recorded as a failure and an empty text returned, so the remaining
    // steps still run.
    try {
      Run(sheet);
    } catch (const EVarnikError& error) {
      return error.Message();
    }
    ADD_FAILURE() << "no error for " << sheet;
    return {};
  }
  TUGLXMLNode FElement;
};

TEST_F(GroundDescXsltTest, TheDocumentIsTheLayerElementInUTF8) {
  const TUGLXMLDocument document(FElement);
  // Attributes appear in the order they were set, and the ampersand is escaped here but plain
  // again in the text output below.
  EXPECT_EQ(document.XML(), "<MAINLAYER From=\"0.00\" To=\"2.50\"><PROPERTY Name=\"Sand &amp; Kies\"/></MAINLAYER>");
  EXPECT_EQ(Run(Sheet("<xsl:template match=\"/\">L:<xsl:value-of select=\"concat(/*/@From, '-', /*/@To, ' ', "
                      "//PROPERTY/@Name)\"/></xsl:template>")),
            "L:0.00-2.50 Sand & Kies");
}

// XSLT 1.0 does not allow a path into a variable built from elements; it has to be turned into a
// node set first. The sheet is run with the function under either prefix and must give the same
// text.
TEST_F(GroundDescXsltTest, NodeSetOfTheOtherProcessorIsTheStandardOne) {
  const std::string body =
      "<xsl:variable name=\"v\"><a>1</a><a>2</a></xsl:variable>"
      "<xsl:template match=\"/\"><xsl:for-each select=\"PREFIX:node-set($v)/a\">[<xsl:value-of select=\".\"/>]"
      "</xsl:for-each></xsl:template>";
  auto with = [&](const std::string& prefix) {
    // Works on a copy, so the placeholder is still in the body for the next prefix.
    std::string text = body;
    text.replace(text.find("PREFIX"), 6, prefix);
    return Run(Sheet(text));
  };
  EXPECT_EQ(with("msxsl"), "[1][2]");
  EXPECT_EQ(with("msxsl"), with("exsl"));
}

TEST_F(GroundDescXsltTest, TheSheetReadsItsOwnTablesInMemory) {
  // document('') is the sheet itself, so a table can be kept in its top-level elements. The
  // layer's To value "2.50" picks the entry "bottom".
  EXPECT_EQ(Run(Sheet("<t:map><t:e k=\"0.00\">top</t:e><t:e k=\"2.50\">bottom</t:e></t:map>"
                      "<xsl:template match=\"/\"><xsl:variable name=\"k\" select=\"/*/@To\"/>"
                      "<xsl:value-of select=\"document('')/*/t:map/t:e[@k=$k]\"/></xsl:template>")),
            "bottom");
  // Through the cached sheet, run after run and by a key over the sheet's own table, each run
  // reads the table afresh for its document; compiled anew the texts are the same.
  const std::string keyed =
      Sheet("<t:map><t:e k=\"0.00\">top</t:e><t:e k=\"2.50\">bottom</t:e><t:e k=\"9.00\">deep</t:e></t:map>"
            "<xsl:key name=\"e\" match=\"t:e\" use=\"@k\"/>"
            "<xsl:template match=\"/\"><xsl:variable name=\"k\" select=\"/*/@To\"/>"
            "<xsl:value-of select=\"document('')/*/t:map/t:e[@k=$k]\"/>/"
            "<xsl:for-each select=\"document('')\"><xsl:value-of select=\"key('e', $k)\"/></xsl:for-each>/"
            "<xsl:value-of select=\"count(document('')//t:e)\"/></xsl:template>");
  // Runs the whole series twice, first with the default cache size and then with a size of zero,
  // where no compiled sheet is kept. The expected texts are the same for both.
  for (const std::size_t cachedSheets : {TUGLXsltLimits().MaxCachedSheets, std::size_t{0}}) {
    TUGLXsltLimits limits;
    limits.MaxCachedSheets = cachedSheets;
    SetXsltLimits(limits);
    // "2.50" returns after other values, so a key table or tree left from an earlier run would
    // show. "1.00" matches no entry.
    for (const char* to : {"2.50", "9.00", "0.00", "2.50", "1.00"}) {
      FElement.SetAttribute("To", to);
      // The three parts are the entry found by comparison, the entry found by key and the number
      // of entries. A key looks in the document of the current node, which is why the sheet first
      // steps into its own document. For "1.00" the first two are empty and the count stays 3,
      // giving "//3".
      const std::string expected = std::string(to) == "2.50"   ? "bottom/bottom/3"
                                   : std::string(to) == "9.00" ? "deep/deep/3"
                                   : std::string(to) == "0.00" ? "top/top/3"
                                                               : "//3";
      EXPECT_EQ(Run(keyed), expected) << to << " cached " << cachedSheets;
    }
  }
}

TEST_F(GroundDescXsltTest, FilesNetworkAndIncludesAreRefused) {
  const std::string file = ::testing::TempDir() + "gdtext-secret.xml";
  // The unnamed stream closes at the end of the statement, so the file is complete before the
  // first sheet runs. It really exists, which means a refusal cannot come from a missing file.
  std::ofstream(file) << "<secret>SECRET-CONTENT</secret>";
  // Covers a plain path, a file URL and a network address through document(), then include, import
  // and an external entity.
  const std::string cases[] = {
      Sheet("<xsl:template match=\"/\"><xsl:value-of select=\"document('" + file + "')\"/></xsl:template>"),
      Sheet("<xsl:template match=\"/\"><xsl:value-of select=\"document('file://" + file + "')\"/></xsl:template>"),
      Sheet("<xsl:template match=\"/\"><xsl:value-of select=\"document('http://127.0.0.1:9/x.xml')\"/>"
            "</xsl:template>"),
      Sheet("<xsl:include href=\"" + file + "\"/><xsl:template match=\"/\">x</xsl:template>"),
      Sheet("<xsl:import href=\"" + file + "\"/><xsl:template match=\"/\">x</xsl:template>"),
      // An external entity is not read either.
      "<!DOCTYPE x [<!ENTITY e SYSTEM \"" + file + "\">]>" +
          Sheet("<xsl:template match=\"/\">&e;</xsl:template>"),
  };
  // A sheet may end in one of two ways: with an error that does not quote the file, or, for the
  // entity alone, with a result that lacks its content.
  for (const std::string& sheet : cases) {
    std::string text;
    try {
      text = Run(sheet);
    } catch (const EVarnikError& error) {
      EXPECT_EQ(error.Message().find("SECRET-CONTENT"), std::string::npos);
      continue;
    }
    // Only the entity case may pass, and then without the file's content.
    EXPECT_EQ(text.find("SECRET-CONTENT"), std::string::npos) << sheet;
    // Reached when the sheet ran without an error, which is allowed for the one sheet that
    // contains "ENTITY".
    EXPECT_NE(sheet.find("ENTITY"), std::string::npos) << "no error for " << sheet;
  }
  std::remove(file.c_str());
}

TEST_F(GroundDescXsltTest, NothingIsWrittenAndNoExtraExtensionRuns) {
  const std::string target = ::testing::TempDir() + "gdtext-written.txt";
  // A file left by an earlier run would look as if the sheet had written it.
  std::remove(target.c_str());
  const std::string writing = Sheet("<xsl:template match=\"/\"><exsl:document href=\"" + target +
                                    "\" method=\"text\">x</exsl:document></xsl:template>");
  // The second variant declares the prefix as one for extension elements, which makes the
  // processor treat exsl:document as an instruction. Without that declaration the element is
  // ordinary output.
  std::string declared = writing;
  declared.insert(declared.find(" exclude-result-prefixes"), " extension-element-prefixes=\"exsl\"");
  for (const std::string& sheet : {writing, declared}) {
    // Whether the sheet fails or runs does not matter here. What counts is that no file appears at
    // the target.
    try {
      Run(sheet);
    } catch (const EVarnikError&) {
    }
    EXPECT_FALSE(std::ifstream(target).good()) << sheet;
  }
  // Only the node-set functions are there; a script block is inert.
  Failure(Sheet("<xsl:template match=\"/\"><xsl:value-of select=\"exsl:object-type(1)\"/></xsl:template>"));
  // The script block is a top-level element in a foreign namespace, which XSLT lets a processor
  // skip; the template next to it still runs.
  EXPECT_EQ(Run(Sheet("<msxsl:script language=\"JScript\" implements-prefix=\"t\">function f(){}</msxsl:script>"
                      "<xsl:template match=\"/\">ok</xsl:template>")),
            "ok");
}

TEST_F(GroundDescXsltTest, RunawaySheetsEndWithAnError) {
  // The bounds are set low so that the endless sheets stop quickly. The fixture's destructor puts
  // the defaults back.
  TUGLXsltLimits limits;
  limits.MaxRecursionDepth = 200;
  // This is 65,536 bytes. The doubling sheet goes about 40 calls deep, well under the 200, but
  // asks for 2 to the power of 40 pieces of eight characters each, so the depth bound alone would
  // not end it.
  limits.MaxResultBytes = 64 * 1024;
  SetXsltLimits(limits);
  // The template calls itself without a condition and writes nothing, so it is the depth that runs
  // away here and not the size of the result.
  Failure(Sheet("<xsl:template match=\"/\"><xsl:call-template name=\"r\"/></xsl:template>"
                "<xsl:template name=\"r\"><xsl:call-template name=\"r\"/></xsl:template>"));
  // A doubling recursion of bounded depth still makes far too much.
  Failure(Sheet("<xsl:template match=\"/\"><xsl:call-template name=\"d\"><xsl:with-param name=\"n\" select=\"40\"/>"
                "</xsl:call-template></xsl:template><xsl:template name=\"d\"><xsl:param name=\"n\"/>"
                "<xsl:choose><xsl:when test=\"$n = 0\"><b>xxxxxxxx</b></xsl:when><xsl:otherwise>"
                "<xsl:call-template name=\"d\"><xsl:with-param name=\"n\" select=\"$n - 1\"/></xsl:call-template>"
                "<xsl:call-template name=\"d\"><xsl:with-param name=\"n\" select=\"$n - 1\"/></xsl:call-template>"
                "</xsl:otherwise></xsl:choose></xsl:template>",
                "<xsl:output method=\"xml\"/>"));
  // A modest result passes under the same limits.
  EXPECT_EQ(Run(Sheet("<xsl:template match=\"/\"><xsl:call-template name=\"r\"><xsl:with-param name=\"n\" "
                      "select=\"50\"/></xsl:call-template></xsl:template><xsl:template name=\"r\"><xsl:param "
                      "name=\"n\"/><xsl:if test=\"$n &gt; 0\">.<xsl:call-template name=\"r\"><xsl:with-param "
                      "name=\"n\" select=\"$n - 1\"/></xsl:call-template></xsl:if></xsl:template>")),
            std::string(50, '.'));
}

// The encoding named in the sheet has no effect on the returned text: it is UTF-8 in each row, and
// no XML declaration precedes it. A sheet without an output element gives the same as one that
// asks for XML.
TEST_F(GroundDescXsltTest, TheResultIsSerialisedWithoutDeclarationInUTF8) {
  const struct {
    const char* Output;
    const char* Expected;
  } cases[] = {
      {"<xsl:output method=\"text\" encoding=\"ISO-8859-1\"/>", "Kies ä"},
      {"<xsl:output method=\"xml\" encoding=\"ISO-8859-1\"/>", "<r>Kies ä</r>"},
      {"", "<r>Kies ä</r>"},
  };
  for (const auto& c : cases) {
    // Text output would drop the element tags, so the row for text gets a body without them.
    const std::string body = std::string(c.Output).find("text") != std::string::npos
                                 ? "<xsl:template match=\"/\">Kies ä</xsl:template>"
                                 : "<xsl:template match=\"/\"><r>Kies ä</r></xsl:template>";
    // An empty output is passed on as such and does not bring back the default of Sheet(). Line
    // ends after the result are cut off because the XML serialiser may add one.
    std::string text = Run(Sheet(body, c.Output));
    while (!text.empty() && text.back() == '\n') text.pop_back();
    EXPECT_EQ(text, c.Expected) << c.Output;
  }
}

// The bound is set to two and three sheets are used, so at least one has to give way. The text of
// the sheet is the key: running the same text twice keeps one entry.
TEST_F(GroundDescXsltTest, CompiledSheetsAreKeptByTheirTextUpToTheBound) {
  TUGLXsltLimits limits;
  limits.MaxCachedSheets = 2;
  SetXsltLimits(limits);
  const std::string a = Sheet("<xsl:template match=\"/\">a</xsl:template>");
  const std::string b = Sheet("<xsl:template match=\"/\">b</xsl:template>");
  const std::string c = Sheet("<xsl:template match=\"/\">c</xsl:template>");
  EXPECT_EQ(Run(a), "a");
  EXPECT_EQ(Run(a), "a");
  EXPECT_EQ(XsltCachedSheetCount(), 1u);
  // The first sheet must still give its own result after the others have filled the cache, whether
  // it was kept or had to be compiled again.
  EXPECT_EQ(Run(b) + Run(c) + Run(a), "bca");
  EXPECT_EQ(XsltCachedSheetCount(), 2u);
  // A failing sheet is not kept.
  Failure(kBrokenSheet);
  // The failing sheet neither takes a place nor pushes one of the kept sheets out.
  EXPECT_EQ(XsltCachedSheetCount(), 2u);
}

// Element trees of varied shapes, written one after another into reused nodes and documents.
struct TTreeShape {
  // Name appears in failure messages, Root is the element to create and Build fills it. Build is a
  // plain function pointer, so the lambdas in the table may not capture anything.
  const char* Name;
  const char* Root;
  void (*Build)(TUGLXMLNode&);
};

// The trees differ in values, number of attributes, their order, element names, depth and
// prefixes. Two tests run through all ordered pairs, so adding a shape here extends both; with
// eight shapes that makes 64 pairs.
const TTreeShape kTreeShapes[] = {
    {"layer", "MAINLAYER",
     [](TUGLXMLNode& n) {
       n.SetAttribute("From", "0.00");
       n.SetAttribute("To", "2.50");
       n.AddChild("PROPERTY").SetAttribute("Name", "Sand & Kies");
     }},
    {"other values", "MAINLAYER",
     [](TUGLXMLNode& n) {
       // Same structure as the first tree with other values, among them an empty one and
       // characters that need escaping in an attribute.
       n.SetAttribute("From", "2.50");
       n.SetAttribute("To", "");
       n.AddChild("PROPERTY").SetAttribute("Name", "Ton <\"fett\">\t\n");
     }},
    {"more attributes and children", "MAINLAYER",
     [](TUGLXMLNode& n) {
       n.SetAttribute("From", "0.00");
       n.SetAttribute("To", "2.50");
       n.SetAttribute("Unit", "m");
       n.SetAttribute("Offset_From", "1.00");
       TUGLXMLNode& type = n.AddChild("GROUNDTYPE");
       type.SetAttribute("ID", "1");
       // Makes two PROPERTY elements with one CONTENT each, so this tree is both wider and deeper
       // than the first.
       for (const char* code : {"S", "U"}) {
         TUGLXMLNode& content = type.AddChild("PROPERTY").AddChild("CONTENT");
         content.SetAttribute("Code", code);
         content.SetAttribute("Value", std::string("long ") + code);
       }
     }},
    {"attributes in another order", "MAINLAYER",
     [](TUGLXMLNode& n) {
       // The same attributes and values as in the first tree, set the other way round. The order
       // is part of the document's text, so matching them by name alone would give a wrong result.
       n.SetAttribute("To", "2.50");
       n.SetAttribute("From", "0.00");
       n.AddChild("GROUNDTYPE").AddChild("PROPERTY");
     }},
    {"a child renamed between two", "MAINLAYER",
     [](TUGLXMLNode& n) {
       n.AddChild("A").SetAttribute("x", "1");
       // The middle child has a child named like the last sibling, so nodes matched by name at the
       // wrong level would show.
       n.AddChild("X").AddChild("C");
       n.AddChild("C").SetAttribute("x", "3");
     }},
    {"nothing but the element", "MAINLAYER", [](TUGLXMLNode&) {}},
    {"another element", "SUBLAYER", [](TUGLXMLNode& n) { n.SetAttribute("At", "1.00"); }},
    {"prefixed name and kept surrogate", "MAINLAYER",
     [](TUGLXMLNode& n) {
       n.SetAttribute("xml:lang", "de");
       // The literal is split because a hexadecimal escape takes in all hexadecimal digits that
       // follow; "b" would otherwise be read as part of the last one.
       n.SetAttribute("From", "a\xED\xA0\x80" "b");
       n.AddChild("PROPERTY").SetAttribute("xml:lang", "en");
     }},
};

// A thread's next document is brought up from its last one: every pair of these trees, one after
// the other, gives the document and the transformation that a document built anew gives.
TEST(GroundDescXmlDocumentTest, ADocumentBroughtUpFromTheLastEqualsOneBuiltAnew) {
  // Copies the tree and then lists the names of its elements, so the comparison covers both the
  // serialised form and what the processor finds when it walks the nodes.
  const std::string copySheet =
      Sheet("<xsl:template match=\"/\"><xsl:copy-of select=\".\"/>|<xsl:for-each select=\"//*\">"
            "<xsl:value-of select=\"name()\"/>,</xsl:for-each></xsl:template>",
            "<xsl:output method=\"xml\"/>");
  XsltClearSheetCache();
  // A tree is also paired with itself, which covers the case where nothing at all changes.
  for (const auto& before : kTreeShapes)
    for (const auto& after : kTreeShapes) {
      TUGLXMLNode last(before.Root);
      before.Build(last);
      TUGLXMLNode next(after.Root);
      after.Build(next);
      { const TUGLXMLDocument earlier(last); }
      // The document of the first tree was destroyed at its closing brace, so the one the thread
      // keeps is free to be reused here. Without that inner scope this document would be built
      // anew as well and the comparison would prove nothing.
      const TUGLXMLDocument broughtUp(next);
      // Made while the kept one is in use, this one is built anew.
      const TUGLXMLDocument built(next);
      EXPECT_EQ(broughtUp.XML(), built.XML()) << before.Name << " -> " << after.Name;
      // Equal text alone does not show that the parsed trees agree; the same sheet run over both
      // documents does.
      EXPECT_EQ(XsltTransform(broughtUp, copySheet), XsltTransform(built, copySheet))
          << before.Name << " -> " << after.Name;
    }
  XsltClearSheetCache();
}

// An element emptied and written again holds what a new one holds, whatever it held before.
TEST(GroundDescXmlDocumentTest, AnEmptiedElementWrittenAgainEqualsANewOne) {
  for (const auto& before : kTreeShapes)
    for (const auto& after : kTreeShapes) {
      TUGLXMLNode reused("");
      before.Build(reused.AddChild(before.Root));
      // The element is emptied after the first tree was written into it, so the second tree meets
      // whatever the node holds on to.
      reused.Clear();
      after.Build(reused.AddChild(after.Root));
      TUGLXMLNode fresh("");
      after.Build(fresh.AddChild(after.Root));
      ASSERT_EQ(reused.ChildCount(), 1u);
      EXPECT_EQ(reused.Child(0).ToText(), fresh.Child(0).ToText()) << before.Name << " -> " << after.Name;
      // Compares the number of children as well, besides the text of the whole element.
      EXPECT_EQ(reused.Child(0).ChildCount(), fresh.Child(0).ChildCount()) << before.Name << " -> " << after.Name;
    }
}

// ---- The borehole's texts ----

TEST_F(GroundDescTextTest, LayersTakeTheTextOfTheirSheetAndTheStreamGUID) {
  TGClass_UGL_Layer& layer = AddLayer(2.5);
  TGClass_UGL_SubLayer& subLayer = AddSubLayer(layer);
  // Set before generating so that the reset can be seen: a generated text is no longer the user's
  // own.
  layer.SetUserDefinedDescription(true);
  layer.GenerateDescription();
  subLayer.GenerateDescription();
  EXPECT_EQ(layer.Description(), "M:MAINLAYER");
  // The layer records the configuration's stream identity together with its new text, and the
  // sub-layer does the same.
  EXPECT_EQ(layer.UGL_LayerStreamGUID(), "{STREAM}");
  EXPECT_FALSE(layer.UserDefinedDescription());
  EXPECT_EQ(subLayer.Description(), "S:SUBLAYER");
  EXPECT_EQ(subLayer.UGL_SubLayerStreamGUID(), "{STREAM}");
  // Anything but a layer or sub-layer gets no text.
  EXPECT_EQ(Borehole().XSLGenerateDescription(GroundType(), FStandard->UGL_Conf_TransStyleSheets()->MainLayerXSL(), 0),
            "");
}

// The reference of the description type is matched against the extended pairs without regard to
// case. When no pair matches, the standard's own sheets are used, so a stale or empty reference
// still gives a text.
TEST_F(GroundDescTextTest, TheDescriptionTypeChoosesTheSheetPair) {
  AddExtendedPair("EXT", kExtendedSheet);
  TGClass_UGL_Conf_DescriptionType* type = FStandard->UGL_Conf_DescriptionTypes()->AddDescriptionType();
  type->SetDescriptionTypeName("Core");
  type->SetDescriptionTypeDataSourceMacro("SMP1");
  const struct {
    const char* Reference;
    const char* Expected;
  } cases[] = {
      {"EXT", "EXT"}, {"ext", "EXT"}, {"GONE", "M:MAINLAYER"}, {"", "M:MAINLAYER"},
  };
  // With no standard set, the borehole reaches "DIN" through the macro of its description type,
  // which belongs to that standard.
  Borehole().SetStandardID(0);
  Borehole().SetDescriptionTypeMacro("SMP1");
  TGClass_UGL_Layer& layer = AddLayer(1.0);
  for (const auto& c : cases) {
    // The reference is changed between runs on the same layer, so the choice of the sheet has to
    // be made anew each time.
    type->SetDescriptionTypeStylesheetRef(c.Reference);
    layer.GenerateDescription();
    EXPECT_EQ(layer.Description(), c.Expected) << c.Reference;
  }
  // An empty reference finds an extended pair only with an empty macro name.
  AddExtendedPair("", Sheet("<xsl:template match=\"/\">EMPTY</xsl:template>"));
  // The reference is still empty from the last row. It now matches the pair with the empty macro
  // name, where it fell back to the standard's own sheet before.
  layer.GenerateDescription();
  EXPECT_EQ(layer.Description(), "EMPTY");
}

TEST_F(GroundDescTextTest, BrokenSheetsNameTheStandardAndTheLayerKind) {
  // The assertions look for English message texts, so the table is loaded for this test.
  TMessageTableGuard messages{TMessageSource::DataFile, gstr_english};
  TGClass_UGL_Layer& layer = AddLayer(2.5);
  TGClass_UGL_SubLayer& subLayer = AddSubLayer(layer);
  // The texts are set beforehand so that the end of the test can show that a failed run leaves
  // them alone.
  layer.SetDescription("kept");
  subLayer.SetDescription("kept too");
  // The two sheets are broken in different ways, one with its root left open and one cut off
  // within its first tag. Both must lead to the same kind of error.
  FStandard->UGL_Conf_TransStyleSheets()->MainLayerXSL()->SetContent(kBrokenSheet);
  FStandard->UGL_Conf_TransStyleSheets()->SubLayerXSL()->SetContent("<xsl:stylesheet");
  const struct {
    TG_Varnik* Layer;
    const char* Kind;
    const char* Kept;
  } cases[] = {{&layer, "Main-layer", "kept"}, {&subLayer, "Sub-layer", "kept too"}};
  for (const auto& c : cases) {
    try {
      Borehole().GenerateDescription(*c.Layer);
      // Reached when no error was thrown. The failure is recorded and the loop goes on, so the
      // other layer kind is still checked.
      ADD_FAILURE() << c.Kind;
    } catch (const EVarnikError& error) {
      EXPECT_EQ(error.ErrorCategorie(), EC_Unknown);
      EXPECT_EQ(error.GDError(), kForeignErrorID);
      const std::string message = error.Message();
      // The message is searched in pieces, since the parser's own words stand between them and are
      // not fixed here. The pieces name the standard and the kind of layer whose sheet failed.
      EXPECT_NE(message.find("The stylesheet "), std::string::npos) << message;
      EXPECT_NE(message.find("Coding standard: DIN"), std::string::npos) << message;
      EXPECT_NE(message.find(c.Kind), std::string::npos) << message;
      EXPECT_NE(message.find("has produced the following error:"), std::string::npos) << message;
    }
  }
  // The new text is stored after the transformation has succeeded, so an error costs no existing
  // description.
  EXPECT_EQ(layer.Description(), "kept");
  EXPECT_EQ(subLayer.Description(), "kept too");
}

TEST_F(GroundDescTextTest, CompleteRegenerationKeepsUserTextsUnlessAsked) {
  TGClass_UGL_Layer& first = AddLayer(1.0);
  TGClass_UGL_SubLayer& sub = AddSubLayer(first);
  TGClass_UGL_Layer& second = AddLayer(2.0);
  first.SetDescription("user");
  first.SetUserDefinedDescription(true);
  sub.SetDescription("user sub");
  sub.SetUserDefinedDescription(true);
  // With false, layers and sub-layers marked as user-defined are passed over, and the unmarked
  // second layer gets its text.
  Borehole().GenerateDescriptionComplete(false);
  EXPECT_EQ(first.Description(), "user");
  EXPECT_TRUE(first.UserDefinedDescription());
  EXPECT_EQ(sub.Description(), "user sub");
  EXPECT_EQ(second.Description(), "M:MAINLAYER");

  // With true the marked ones are generated too and lose their mark, so a later run with false
  // would no longer spare them.
  Borehole().GenerateDescriptionComplete(true);
  EXPECT_EQ(first.Description(), "M:MAINLAYER");
  EXPECT_FALSE(first.UserDefinedDescription());
  EXPECT_EQ(sub.Description(), "S:SUBLAYER");
  EXPECT_FALSE(sub.UserDefinedDescription());

  // The first failing layer ends the run: later layers keep their texts.
  first.SetDescription("old 1");
  second.SetDescription("old 2");
  FStandard->UGL_Conf_TransStyleSheets()->MainLayerXSL()->SetContent(kBrokenSheet);
  // Layers are handled in order and the error is passed on to the caller. Texts generated before
  // the failing layer would already be stored; here the first one fails, so both old texts remain.
  EXPECT_THROW(Borehole().GenerateDescriptionComplete(true), EVarnikError);
  EXPECT_EQ(first.Description(), "old 1");
  EXPECT_EQ(second.Description(), "old 2");
}

TEST_F(GroundDescTextTest, ExtendedPairsFillTheirFields) {
  AddExtendedPair("EXT", kExtendedSheet);
  // This pair has no field of its macro's name in the structure below and must be passed over
  // without an error.
  AddExtendedPair("NOFIELD", kExtendedSheet);
  TGClass_UGL_Layer& layer = AddLayer(1.0);
  auto structure = TG_Varnik::CreateRoot<TGClass_TableStructure>();
  structure->GetFieldDefs()->AddTextFieldDef("DEPTHTO", 20, "");
  structure->GetFieldDefs()->AddTextFieldDef("EXT", 255, "");
  auto record = TG_Varnik::CreateRoot<TGClass_Record>();
  Borehole().TranslateSpecialStyles(layer, *structure, *record);
  // DEPTHTO matches no extended pair and stays empty. The structure has two fields, so index 2
  // lies behind the last one and reads as empty.
  EXPECT_EQ(record->GetValue(0), "");
  EXPECT_EQ(record->GetValue(1), "EXT");
  EXPECT_EQ(record->GetValue(2), "");
}

TEST_F(GroundDescTextTest, LogColumnsAskTheExtendedPairsByName) {
  TGClass_UGL_Conf_TransStyleSheets* pair =
      AddExtendedPair("EXT", Sheet("<xsl:template match=\"/\">X:<xsl:value-of select=\"name(/*)\"/></xsl:template>"));
  // AddExtendedPair has put the same sheet on both sides. The sub-layer gets another one here, so
  // the leading "X:" or "S:" tells which was run.
  pair->SubLayerXSL()->SetContent(kSubSheet);
  TGClass_UGL_Layer& layer = AddLayer(1.0);
  AddSubLayer(layer);
  // The questions go through the general base class by constant reference, so they must work
  // without knowing the borehole class and without changing it.
  const TG_Varnik& borehole = Borehole();
  EXPECT_TRUE(borehole.GObjectClassData_HasSpecialTranslationStyle("EXT"));
  EXPECT_TRUE(borehole.GObjectClassData_HasSpecialTranslationStyle("ext"));
  // The name of the ordinary description field does not count as an extended style.
  EXPECT_FALSE(borehole.GObjectClassData_HasSpecialTranslationStyle("GEOLDESC"));
  // A sub-layer index of -1 asks for the layer itself, 0 for its first sub-layer. An index past
  // the end and a field without a pair give an empty text and no error.
  const struct {
    const char* Field;
    std::int32_t Layer, SubLayer;
    const char* Expected;
  } cases[] = {
      {"EXT", 0, -1, "X:MAINLAYER"}, {"EXT", 0, 0, "S:SUBLAYER"}, {"EXT", 0, 1, ""},
      {"EXT", 1, -1, ""},            {"OTHER", 0, -1, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(borehole.GObjectClassData_GenerateSpecialStyleDescription(c.Field, c.Layer, c.SubLayer), c.Expected)
        << c.Field << " " << c.Layer << "/" << c.SubLayer;
}

TEST_F(GroundDescTextTest, TheLayersXMLReachesTheSheet) {
  // From, To and the first property's value, as a log column's extended style would write them.
  FStandard->UGL_Conf_TransStyleSheets()->MainLayerXSL()->SetContent(
      Sheet("<xsl:template match=\"/MAINLAYER\">L:<xsl:value-of select=\"@From\"/>-<xsl:value-of "
            "select=\"@To\"/><xsl:text> </xsl:text><xsl:value-of select=\"(.//CONTENT)[1]/@Value\"/>"
            "</xsl:template>"));
  // Creates the first layer with bottom 2.5 as a side effect, so the layer added next runs from
  // 2.50 to 4.00. In the other order the value would land in the layer with bottom 4.00.
  Value(kPetroProperty, "S");
  TGClass_UGL_Layer& second = AddLayer(4.0);
  Borehole().GenerateDescriptionComplete(true);
  EXPECT_EQ(LayerData().Layer(0)->Description(), "L:0.00-2.50 sand");
  // The second layer has no property value, so the sheet ends with the blank it writes before the
  // value.
  EXPECT_EQ(second.Description(), "L:2.50-4.00 ");
}

TEST_F(GroundDescTextTest, TheWholeLayerDocumentAndItsTextsAreKept) {
  // Coded values with connectors and attributes, agreement, free text with marks and umlauts,
  // and a sub-layer; the first values again last, so what a text keeps from an earlier one shows.
  const std::string copySheet =
      Sheet("<xsl:template match=\"/\"><xsl:copy-of select=\".\"/></xsl:template>", "<xsl:output method=\"xml\"/>");
  // Uses the sheet's own table, a node set made from a variable and the current() function in a
  // single sheet, so the text depends on all of them working together.
  const std::string textSheet = Sheet(
      "<t:u><t:e k=\"0.00\">top</t:e></t:u>"
      "<xsl:template match=\"/MAINLAYER\"><xsl:variable name=\"p\"><xsl:for-each select=\".//CONTENT\"><p>"
      "<xsl:value-of select=\"@Value\"/></p></xsl:for-each></xsl:variable>"
      "<xsl:value-of select=\"@From\"/>-<xsl:value-of select=\"@To\"/> "
      "<xsl:value-of select=\"document('')/*/t:u/t:e[@k=current()/@From]\"/>: "
      "<xsl:for-each select=\"msxsl:node-set($p)/p\"><xsl:if test=\"position() &gt; 1\">, </xsl:if>"
      "<xsl:value-of select=\".\"/></xsl:for-each>.</xsl:template>");
  // Added before the first call to Value(), which therefore finds a layer and writes into this
  // one.
  TGClass_UGL_Layer& layer = AddLayer(2.5);
  AddSubLayer(layer);
  TGClass_UGL_Conf_TransStyleSheet* main = FStandard->UGL_Conf_TransStyleSheets()->MainLayerXSL();
  // Holds the three values, the property elements they must give in the whole document, and the
  // text of the second sheet. The text reads "2.50top" without a blank because XSLT strips text
  // nodes of white space alone; the blank after the colon stays, since it shares its node with the
  // colon.
  const struct {
    const char* Petro;
    const char* Free;
    const char* Russian;
    const char* Properties;
    const char* Text;
  } cases[] = {
      {"S-U", "a < b & \"c\" ä", "gl,pl",
       "<PROPERTY ID=\"1\" Name=\"Petro\"><TRANSITION Code=\"-\" Value=\"to\"><CONTENT Type=\"Main\" Code=\"S\" "
       "Value=\"sand\"/><CONTENT Code=\"U\" Value=\"silt\"/></TRANSITION></PROPERTY><PROPERTY ID=\"2\" "
       "Name=\"Free\"><CONTENT Type=\"Property\" Code=\"\" Value=\"a &lt; b &amp; &quot;c&quot; ä\"/></PROPERTY>"
       "<PROPERTY ID=\"3\" Name=\"Rus\"><CONTENT Code=\"gl\" Value=\"глина\"/><CONTENT Code=\"pl\" "
       "Value=\"плотная\"/></PROPERTY>",
       "0.00-2.50top: sand, silt, a < b & \"c\" ä, глина, плотная."},
      {"S(U),XX", "", "gl+pl",
       "<PROPERTY ID=\"1\" Name=\"Petro\"><CONTENT Type=\"Main\" Code=\"S\" Value=\"sand\"><ATTRIBUTES><CONTENT "
       "Code=\"U\" Value=\"silt\"/></ATTRIBUTES></CONTENT><UNKNOWN/></PROPERTY><PROPERTY ID=\"2\" Name=\"Free\"/>"
       "<PROPERTY ID=\"3\" Name=\"Rus\"><TRANSITION Code=\"+\" Value=\"средний\"><CONTENT Code=\"gl\" "
       "Value=\"глина\"/><CONTENT Code=\"pl\" Value=\"плотная\"/></TRANSITION></PROPERTY>",
       "0.00-2.50top: sand, silt, глина, плотная."},
  };
  // Head and tail are the same for all rows, since the values change nothing outside the property
  // elements.
  const std::string head =
      "<MAINLAYER From=\"0.00\" To=\"2.50\" Unit=\"m\"><INTERBEDDING Code=\"no\" Value=\"no\"><GROUNDTYPE ID=\"10\" "
      "Code=\"\" Name=\"Soil\">";
  // The sub-layer was given no ground type, so its INTERBEDDING is empty. The final line end comes
  // from the XML serialiser.
  const std::string tail =
      "</GROUNDTYPE></INTERBEDDING><SUBLAYER At=\"0.00\" Unit=\"m\"><INTERBEDDING Code=\"no\" Value=\"no\"/>"
      "</SUBLAYER></MAINLAYER>\n";
  // The first row runs again after the second. Attributes, unknown codes or texts left over from
  // the row in between would make the repeated result differ.
  for (const auto& c : {cases[0], cases[1], cases[0]}) {
    Value(kPetroProperty, c.Petro);
    Value(kFreeProperty, c.Free);
    Value(kRussianProperty, c.Russian);
    // One sheet object is switched between the two contents in turn, so a result kept for the
    // object instead of for its text would be wrong.
    main->SetContent(copySheet);
    // Translation type 0 leaves the choice to each dictionary: the coded values come out in type 1
    // and the agreeing ones in type 22.
    EXPECT_EQ(Borehole().XSLGenerateDescription(layer, main, 0), head + c.Properties + tail) << c.Petro;
    main->SetContent(textSheet);
    EXPECT_EQ(Borehole().XSLGenerateDescription(layer, main, 0), c.Text) << c.Petro;
  }
}

TEST_F(GroundDescTextTest, DefaultMacroByTypeStandardOrFallback) {
  TGClass_UGL_Conf_DefaultMacros* macros = FStandard->UGL_Conf_DefaultMacros();
  auto addMacro = [&](std::int16_t language, const char* text) {
    auto* macro = static_cast<TGClass_UGL_Conf_DefaultMacro*>(
        macros->AddClassToCollection(TGClass_UGL_Conf_DefaultMacro::StaticVarnikClass()));
    macro->SetTranslateLanguage(language);
    macro->SetFullTextMacro(text);
  };
  // Written out in full so the test does not depend on how the code puts the text together. The
  // section sign is given as an escape, which keeps the expectation independent of the file's
  // encoding.
  const std::string fallback = "$GEOLDESC$\\\u00A7\\$GEOLDESC$\u00A7";
  // Without standard and description type: the fallback.
  Borehole().SetStandardID(77);
  // Standard 77 does not exist. The same text is expected again below for a standard that exists
  // but has no macros yet.
  EXPECT_EQ(Borehole().GetDefaultMacro(1), fallback);
  Borehole().SetStandardID(1);
  EXPECT_EQ(Borehole().GetDefaultMacro(1), fallback);
  addMacro(9, "$NINE$");
  addMacro(1, "$ONE$");
  EXPECT_EQ(Borehole().GetDefaultMacro(0), "$NINE$");  // the standard's class language
  EXPECT_EQ(Borehole().GetDefaultMacro(1), "$ONE$");
  // Type 3 has no macro of its own. Unlike type 0 it is not led to the standard's language, so the
  // fallback answers.
  EXPECT_EQ(Borehole().GetDefaultMacro(3), fallback);

  TGClass_UGL_Conf_DescriptionType* type = FStandard->UGL_Conf_DescriptionTypes()->AddDescriptionType();
  type->SetDescriptionTypeDataSourceMacro("SMP1");
  type->SetBoreholeFullTextMacro("$TYPE$");
  type->SetTranslateTRC(1);
  // Takes the direct standard away, so the standard and its macros are now found through the
  // description type.
  Borehole().SetStandardID(0);
  Borehole().SetDescriptionTypeMacro("SMP1");
  // The description type's text wins for its own type 1, although the standard offers "$ONE$" for
  // it. For 9 the standard's macro is used, and 0 ends there too. For 3 the standard has none, and
  // the type's text stands in where the fixed fallback was used before.
  const struct {
    std::int32_t TranslateTRC;
    const char* Expected;
  } cases[] = {{1, "$TYPE$"}, {9, "$NINE$"}, {3, "$TYPE$"}, {0, "$NINE$"}};
  for (const auto& c : cases) EXPECT_EQ(Borehole().GetDefaultMacro(c.TranslateTRC), c.Expected) << c.TranslateTRC;
}

}  // namespace
}  // namespace varnik
