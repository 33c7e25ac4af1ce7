// The class XML form: the document the writer gives, the round trip of every kind through it
// for test, real and placeholder classes, the reader's search, passing over and errors, the
// plain XML savers and the class XML text in the per-user settings.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "core/app/StringResources.h"
#include "core/util/VarnikError.h"
#include "core/util/MessageIds.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassRegistry.h"
#include "core/util/ClassStream.h"
#include "core/model/ClassXml.h"
#include "core/model/CollectionOptions.h"
#include "core/model/ShortCut.h"
#include "core/model/ValueLists.h"
#include "core/model/Variant.h"
#include "core/model/Varnik.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/ConvertError.h"
#include "core/text/DateText.h"
#include "core/util/PathResolver.h"
#include "core/util/RegistrySettings.h"

namespace varnik {

// Readable failure messages for item values.
void PrintTo(const TVarValue& value, std::ostream* os) {
  *os << VarTypeName(value.VarType()) << " ";
  // A value without a text form makes AsString throw. Catching it here lets the failure message go
  // out with the type name alone, instead of a second error in place of the assertion's own
  // report.
  try {
    *os << value.AsString();
  } catch (const std::exception&) {
    *os << "(no text)";
  }
}

namespace {

namespace fs = std::filesystem;

// ---- Test classes ----

// Every kind, idents 100 and 255 among them, and a shortcut at ident 20.
class TGClass_XmlAllKinds : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  static constexpr std::uint64_t kUInt64Default = 7;
  // The helper gives the idents 1 to 12, which the tests below address by number: 1 text, 2 Byte,
  // 3 Int16, 4 Int32, 5 Word16, 6 Word32, 7 Real, 8 date-time, 9 stream, 10 memo, 11 time, 12
  // UInt64. A change of that order breaks the attribute names written out in the tests, such as
  // P07FL.
  void InitProperties() override {
    InitPropertiesOfEveryKind(*this, kUInt64Default);
    // Ident 100 needs three digits in the attribute name. Ident 255 is the highest one that the
    // reader takes, as P256IL is passed over.
    InitProperty<TG_PropertyString>(100);
    InitProperty<TG_PropertyInt32>(255);
    InitVarnikClass<TGClass_ShortCut>(20);
  }
};
VARNIK_CLASS_DEFINE(TGClass_XmlAllKinds, TG_Varnik, "TGClass_XmlAllKinds")

// A collection of texts.
class TGClass_XmlTexts : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override { InitPropertyCollection(TPropertyKind::String); }
  // The base fills the options first and the property class is set after it, so that the base's
  // value cannot replace String.
  void GetCollectionClassInfo(TCollectionOptions& options) const override {
    TG_Varnik::GetCollectionClassInfo(options);
    options.PropertyClass = TPropertyKind::String;
  }
};
VARNIK_CLASS_DEFINE(TGClass_XmlTexts, TG_Varnik, "TGClass_XmlTexts")

// A name (item 1) and members of any registered class.
class TGClass_XmlMembers : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  // The name is a declared item and is there from the start, so Count() is 1 without members and
  // the first member stands at index 1.
  void InitProperties() override {
    InitProperty<TG_PropertyString>(1);
    LoadClassCollection(TG_Varnik::StaticVarnikClass());
  }
};
VARNIK_CLASS_DEFINE(TGClass_XmlMembers, TG_Varnik, "TGClass_XmlMembers")

// Writes its own layout: <Layer Name="..."> with its members' elements inside.
class TGClass_XmlPlain : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override {
    InitProperty<TG_PropertyString>(1);
    // The members are of the class itself, so layers can nest.
    LoadClassCollection(TGClass_XmlPlain::StaticVarnikClass());
  }
  // The node parameter is an output: it has to name the new element before TGStoreXMLCollection
  // runs, because the members put their own elements inside it. A class that writes nothing leaves
  // it null.
  void TGStoreXML(TXMLNode& node, TXMLNode parentNode) override {
    pugi::xml_node element = parentNode.Node().append_child("Layer");
    element.append_attribute("Name").set_value(GetPVString(1).c_str());
    node = TXMLNode(element);
    TGStoreXMLCollection(node);
  }
};
VARNIK_CLASS_DEFINE(TGClass_XmlPlain, TG_Varnik, "TGClass_XmlPlain")

constexpr std::uint16_t kNamedColorID = 286;
constexpr std::uint16_t kFoundationID = 810;  // written under its former name KorvelO_Action
constexpr std::uint16_t kFoundationsID = 813;
constexpr std::uint16_t kGroundUnitID = 802;  // a placeholder

// The stand-in of the example's class, provided for its table ID.
void ProvideNamedColor() {
  ProvideVarnikClass(kNamedColorID, TStandInNamedColor::StaticVarnikClass());
}

// An element bears the class name without its "TGClass_" prefix, so the documents below say
// XmlAllKinds, XmlTexts and XmlMembers. The reader can create an object for a member element only
// when its class is registered. Each class needs an ID of its own.
void RegisterXmlTestClasses() {
  RegisterVarnikClass<TGClass_XmlAllKinds>(62101);
  RegisterVarnikClass<TGClass_XmlTexts>(62102);
  RegisterVarnikClass<TGClass_XmlMembers>(62103);
  RegisterVarnikClass<TGClass_XmlPlain>(62104);
}

// ---- Helpers ----

bool IsDoubleKind(TPropertyKind kind) {
  return kind == TPropertyKind::Real || kind == TPropertyKind::DateTime ||
         kind == TPropertyKind::Time;
}

// Same items in the same places, down through the children. Stream items come back empty;
// date-times and times to the millisecond.
void ExpectSameItems(const TG_Varnik& expected, const TG_Varnik& actual, const std::string& where) {
  // Without equal counts the loop would ask the second object for items it does not have.
  ASSERT_EQ(expected.Count(), actual.Count()) << where;
  for (std::int32_t i = 0; i < expected.Count(); ++i) {
    const TG_Object* a = expected.At(i);
    const TG_Object* b = actual.At(i);
    const std::string at = where + " item " + std::to_string(i);
    ASSERT_EQ(a->Ident(), b->Ident()) << at;
    if (const TG_Property* pa = a->AsProperty()) {
      const TG_Property* pb = b->AsProperty();
      ASSERT_NE(pb, nullptr) << at;
      ASSERT_EQ(pa->Kind(), pb->Kind()) << at;
      // Only the read object is looked at here, since the data of a stream item does not go into
      // the document.
      if (pa->Kind() == TPropertyKind::Stream) {
        EXPECT_TRUE(pb->IsEmptyValue()) << at;
      } else if (pa->Kind() == TPropertyKind::Real) {
        // This allows a difference of a few last bits and no more, so callers must use reals of at
        // most 12 significant digits, such as 1234.56789012. A NaN would fail, as it equals
        // nothing.
        EXPECT_DOUBLE_EQ(pa->GetVariantValue().AsDouble(), pb->GetVariantValue().AsDouble()) << at;
      } else if (IsDoubleKind(pa->Kind())) {
        // The unit is the day: 1e-9 days are about 0.09 milliseconds. Rounding in the conversion
        // passes, while a value that is off by one whole millisecond (about 1.2e-8 days) fails.
        EXPECT_NEAR(pa->GetVariantValue().AsDouble(), pb->GetVariantValue().AsDouble(), 1e-9) << at;
      } else {
        EXPECT_EQ(pa->GetVariantValue(), pb->GetVariantValue()) << at;
      }
    } else {
      const TG_Varnik* ca = a->AsVarnik();
      const TG_Varnik* cb = b->AsVarnik();
      ASSERT_NE(cb, nullptr) << at;
      EXPECT_EQ(ca->ClassName(), cb->ClassName()) << at;
      ExpectSameItems(*ca, *cb, at);
    }
  }
}

// The object written and read back into a new object of its class.
std::unique_ptr<TG_Varnik> RoundTrip(TG_Varnik& object) {
  const std::string text = object.SaveToClassXMLString();
  // The copy is created from the run-time class of the object, not from the static type TG_Varnik.
  // The reader looks for the element of the copy's own class and would find none for another
  // class.
  std::unique_ptr<TG_Varnik> copy = object.VarnikClass().CreateRoot();
  copy->LoadFromClassXMLString(text);
  return copy;
}

// The stream form holds the UTF-8 bytes themselves, which pugixml and the literals here can use
// directly. SaveToClassXMLString gives one character for each byte instead and would not compare
// equal once a text has an umlaut.
std::string Utf8Document(TG_Varnik& object) {
  TVarnikStream stream;
  object.SaveToClassXMLStream(stream);
  return std::string(reinterpret_cast<const char*>(stream.Data()),
                     static_cast<std::size_t>(stream.Size()));
}

// The attribute value as the parser delivers it; nullopt when the element or attribute is
// missing.
std::optional<std::string> AttributeOf(const std::string& document, const char* elementName,
                                       const char* attributeName) {
  pugi::xml_document parsed;
  if (!parsed.load_string(document.c_str())) return std::nullopt;
  // The search returns the first match in document order. When nothing matches, the null node
  // gives a null attribute, so a missing element and a missing attribute both end in the test
  // below. An attribute that is there but empty gives "" and not nullopt.
  const pugi::xml_node element = parsed.find_node(
      [&](pugi::xml_node node) { return std::string(node.name()) == elementName; });
  const pugi::xml_attribute attribute = element.attribute(attributeName);
  if (!attribute) return std::nullopt;
  return std::string(attribute.value());
}

std::string Wrap(const std::string& inner) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><VarnikClass Version=\"1.0\">" + inner +
         "</VarnikClass>";
}

std::unique_ptr<TGClass_XmlAllKinds> NewAllKinds() {
  return TG_Varnik::CreateRoot<TGClass_XmlAllKinds>();
}

// A temporary folder with the per-user settings file in it.
class ClassXmlTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterCoreClassesOnce(ProvideNamedColor, RegisterXmlTestClasses); }
  // Takes back the drive mapping that the DebugXML test sets, so that later tests do not resolve
  // paths into its folder.
  void TearDown() override { ResetPathMappings(); }

  // The order of these three members matters: FFolder refers into FTempFolder, and FSettings
  // builds its path from FFolder. Members are destroyed in reverse, so the settings guard ends
  // while the folder object still exists.
  const TTempFolder FTempFolder{"varnik-classxml"};
  const fs::path& FFolder = FTempFolder.Path();
  const TSettingsFileGuard FSettings{FFolder / "settings.ini"};
};

// ---- Writing ----

TEST_F(ClassXmlTest, WritesTheDocumentOfTheExample) {
  auto color = TG_Varnik::CreateRoot<TStandInNamedColor>();
  color->SetPVString(1, "Red");
  color->SetPVInt32(2, 255);
  // The comparison covers each byte: the declaration, tabs for indentation, a blank before "/>",
  // plain LF line ends and one at the very end. An attribute name is "P", the ident with at least
  // two digits and the code of the kind, so item 2 of kind Int32 becomes P02IL.
  EXPECT_EQ(Utf8Document(*color),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<VarnikClass Version=\"1.0\">\n"
            "\t<NamedColor P01ST=\"Red\" P02IL=\"255\" />\n"
            "</VarnikClass>\n");
}

TEST_F(ClassXmlTest, WritesEveryKindAsItsAttribute) {
  auto object = NewAllKinds();
  object->SetPVReal(7, 3.14159265358979);
  object->SetPVTDateTime(8, TestDateTime(2020, 3, 15, 13, 45, 30, 250));
  object->PrepareStreamProperty(9);
  // Three bytes are put in to show that the attribute is "0" even when the stream has data.
  object->GetStreamProperty(9)->Write("abc", 3);
  // A time is a fraction of a day: 0.75 * 24 hours gives the 18:00 expected below.
  object->SetPVTTime(11, 0.75);
  object->SetPVUInt64(12, std::numeric_limits<std::uint64_t>::max());
  object->SetPVString(100, "hundert");
  object->SetPVInt32(255, -5);
  const std::string document = Utf8Document(*object);

  struct Case {
    const char* attribute;
    std::optional<std::string> text;
  };
  // nullopt means that the attribute must not be there at all, which differs from an empty text.
  // P01ST was not set and is still written, with "".
  const std::vector<Case> cases = {
      {"P01ST", ""},
      {"P07FL", "3.14159265359"},  // 12 significant digits
      {"P08DT", "15.03.2020 13:45:30:250"},
      {"P09BS", "0"},  // a stream item is written as 0
      {"P11TI", "18:00:00:000"},
      {"P12W6", "18446744073709551615"},
      {"P100ST", "hundert"},  // three digits
      {"P255IL", "-5"},
      {"ID", std::nullopt},  // the root object's ident is 0
  };
  for (const Case& c : cases)
    EXPECT_EQ(AttributeOf(document, "XmlAllKinds", c.attribute), c.text) << c.attribute;
  // The child at ident 20 is an element inside its parent's, with its ident.
  EXPECT_EQ(AttributeOf(document, "ShortCut", "ID"), "20");
}

TEST_F(ClassXmlTest, WritesRealsAndDatesLocaleFree) {
  struct Case {
    double real;
    double dateTime;
    double time;
    const char* realText;
    const char* dateTimeText;
    const char* timeText;
  };
  const double nan = std::nan("");
  // Zero means different things for the two kinds: a date-time of 0 counts as no date and gives an
  // empty text, while a time of 0.0 is midnight and gives 00:00:00:000. One second after day zero
  // is already a date, 30.12.1899 00:00:01:000. A NaN is empty for both, but a Real writes it as
  // NAN.
  const std::vector<Case> cases = {
      {1.5e-7, 0, nan, "0.00000015", "", ""},  // exponent written out; 0 and NaN empty
      {1e15, nan, nan, "1000000000000000", "", ""},
      {-0.5, nan, 0.0, "-0.5", "", "00:00:00:000"},
      {nan, TestDateTime(1899, 12, 30, 0, 0, 1, 0), 0.5, "NAN", "30.12.1899 00:00:01:000",
       "12:00:00:000"},
  };
  for (const Case& c : cases) {
    auto object = NewAllKinds();
    object->SetPVReal(7, c.real);
    object->SetPVTDateTime(8, c.dateTime);
    object->SetPVTTime(11, c.time);
    const std::string document = Utf8Document(*object);
    EXPECT_EQ(AttributeOf(document, "XmlAllKinds", "P07FL"), c.realText);
    EXPECT_EQ(AttributeOf(document, "XmlAllKinds", "P08DT"), c.dateTimeText);
    EXPECT_EQ(AttributeOf(document, "XmlAllKinds", "P11TI"), c.timeText);
  }
}

TEST_F(ClassXmlTest, PlainBaseObjectsAreLeftOut) {
  auto members = TG_Varnik::CreateRoot<TGClass_XmlMembers>();
  // This member is of the base class itself and carries nothing of its own. The collection has two
  // members, yet one element is expected.
  members->AddClassToCollection(TG_Varnik::StaticVarnikClass());
  members->AddClassToCollection(TGClass_ShortCut::StaticVarnikClass());
  const std::string document = Utf8Document(*members);
  pugi::xml_document parsed;
  ASSERT_TRUE(parsed.load_string(document.c_str()));
  const pugi::xml_node element = parsed.child("VarnikClass").child("XmlMembers");
  ASSERT_TRUE(element);
  // The iteration would count text nodes as well, but pugixml drops text of pure white space by
  // default, so the line breaks and tabs between the elements do not add to the 1.
  EXPECT_EQ(std::distance(element.children().begin(), element.children().end()), 1);
  EXPECT_STREQ(element.first_child().name(), "ShortCut");
}

// ---- Round trips ----

TEST_F(ClassXmlTest, EveryKindRoundTrips) {
  auto object = NewAllKinds();
  // The CR LF survives only because it is not written as a literal line break: an XML parser turns
  // such a break inside an attribute into a blank. The umlauts and the euro sign take two and
  // three bytes in UTF-8.
  object->SetPVString(1, "Grundwasserstände: Ä ö ü ß €\r\nzweite Zeile");
  object->SetPVByte(2, 200);
  object->SetPVInt16(3, -32768);
  object->SetPVInt32(4, std::numeric_limits<std::int32_t>::min());
  object->SetPVWord16(5, 65535);
  object->SetPVWord32(6, 4294967295u);
  object->SetPVReal(7, 1234.56789012);
  // The last millisecond of a year: any rounding up while writing would carry through to the day,
  // the month and the year.
  object->SetPVTDateTime(8, TestDateTime(2021, 12, 31, 23, 59, 59, 999));
  object->PrepareStreamProperty(9);
  object->GetStreamProperty(9)->Write("bytes", 5);
  object->SetPVString(10, "Memo ä\r\nZeile 2");
  object->SetPVTTime(11, TestDateTime(1899, 12, 30, 7, 8, 9, 10));
  object->SetPVUInt64(12, std::numeric_limits<std::uint64_t>::max());
  object->SetPVString(100, "Ident hundert");
  object->SetPVInt32(255, 255255);
  // The declared child already exists after CreateRoot, so it is changed in place and not
  // inserted.
  auto* shortCut = static_cast<TGClass_ShortCut*>(object->GetObject(20)->AsVarnik());
  shortCut->SetCtrl(true);
  shortCut->SetLetter("Ü");

  const std::unique_ptr<TG_Varnik> copy = RoundTrip(*object);
  ExpectSameItems(*object, *copy, "XmlAllKinds");
  EXPECT_EQ(copy->GetStreamProperty(9), nullptr);  // written as 0, back without data
  EXPECT_EQ(copy->GetPVUInt64(12), std::numeric_limits<std::uint64_t>::max());
  EXPECT_EQ(copy->GetPVString(100), "Ident hundert");
}

TEST_F(ClassXmlTest, RealKeepsTwelveSignificantDigits) {
  auto object = NewAllKinds();
  object->SetPVReal(7, 3.14159265358979);
  // The copy holds the rounded number of the document, 3.14159265359, and not the value that was
  // set. The 13th and later digits are lost by design of the text form.
  EXPECT_DOUBLE_EQ(RoundTrip(*object)->GetPVReal(7), 3.14159265359);
}

TEST_F(ClassXmlTest, RealClassesRoundTrip) {
  auto entry = TG_Varnik::CreateRoot<TGClass_StringResourceEntry>();
  entry->SetResourceID(1631);
  entry->SetResourceString(gstr_german,
                           "Die Datei hat einen internen Fehler (fehlerhafter Block).");
  entry->SetResourceString(gstr_russian, "Файл содержит ошибку");
  entry->SetResourceString(gstr_france, "Le fichier contient une erreur «interne»");

  auto ids = TG_Varnik::CreateRoot<TGClass_IDList>();
  // The list has a duplicate, a zero and the largest 32-bit value. All four must come back in this
  // order, so neither sorting nor removal of duplicates may happen on the way.
  ids->AddIDs(std::vector<std::uint32_t>{7, 4294967295u, 0, 7});

  auto shortCut = TG_Varnik::CreateRoot<TGClass_ShortCut>();
  shortCut->SetShift(true);
  shortCut->SetAlt(true);
  shortCut->SetLetter("ß");

  const std::vector<TG_Varnik*> objects = {entry.get(), ids.get(), shortCut.get()};
  for (TG_Varnik* object : objects) {
    const std::unique_ptr<TG_Varnik> copy = RoundTrip(*object);
    ExpectSameItems(*object, *copy, object->ClassName());
  }
  // The list is a property collection: "PropertyClass" and one "Item" a value, read back with
  // ident 0.
  EXPECT_EQ(AttributeOf(Utf8Document(*ids), "IDList", "PropertyClass"), "WL");
}

TEST_F(ClassXmlTest, PlaceholderKeepsEveryItem) {
  std::unique_ptr<TG_Varnik> placeholder = CreateRootByClassID(kGroundUnitID);
  // A placeholder declares no items. What the copy holds after reading can come only from the
  // document, where the kind is taken from the attribute name because there is no declaration to
  // decide it.
  ASSERT_EQ(placeholder->Count(), 0);
  struct Item {
    TPropertyKind kind;
    TVarValue value;
  };
  // The position in this list gives the ident, so UInt64 as the twelfth entry becomes P12W6. Its
  // value 2^63 is one more than a signed 64-bit number can hold, and a conversion by way of Int64
  // would show. The stream entry has no value.
  const std::vector<Item> items = {
      {TPropertyKind::String, TVarValue("Schluff, tonig")},
      {TPropertyKind::Byte, TVarValue(std::uint8_t{200})},
      {TPropertyKind::Int16, TVarValue(std::int16_t{-300})},
      {TPropertyKind::Int32, TVarValue(std::int32_t{-70000})},
      {TPropertyKind::Word16, TVarValue(std::uint16_t{60000})},
      {TPropertyKind::Word32, TVarValue(std::uint32_t{4000000000u})},
      {TPropertyKind::Real, TVarValue(-2.5e-7)},
      {TPropertyKind::DateTime, TVarValue::FromDate(TestDateTime(1999, 1, 2, 3, 4, 5, 6))},
      {TPropertyKind::Stream, TVarValue()},
      {TPropertyKind::Memo, TVarValue("Zeile eins\r\nZeile zwei")},
      {TPropertyKind::Time, TVarValue(0.25)},
      {TPropertyKind::UInt64, TVarValue(std::uint64_t{1} << 63)},
  };
  std::uint8_t ident = 1;
  for (const Item& item : items) {
    std::unique_ptr<TG_Property> property = CreateProperty(item.kind);
    property->SetIdent(ident++);
    property->SetVariantValue(item.value);
    placeholder->Insert(std::move(property));
  }
  auto child = TG_Varnik::CreateRoot<TGClass_ShortCut>();
  child->SetLetter("K");
  // The ident 30 lies beyond those of the properties, so the child cannot meet one of them. It is
  // written as the "ID" of the child element.
  child->SetIdent(30);
  placeholder->Insert(std::move(child));

  EXPECT_TRUE(AttributeOf(Utf8Document(*placeholder), "KorvelO_GroundUnit", "P12W6").has_value());
  const std::unique_ptr<TG_Varnik> copy = RoundTrip(*placeholder);
  // The class ID, not just the items, has to survive, since it tells which class the placeholder
  // stands for.
  EXPECT_EQ(copy->GetVarnikClassRegGUID(), kGroundUnitID);
  ExpectSameItems(*placeholder, *copy, "placeholder");
}

TEST_F(ClassXmlTest, FormerClassNamesAreWrittenAndRead) {
  std::unique_ptr<TG_Varnik> foundation = CreateRootByClassID(kFoundationID);
  std::unique_ptr<TG_Property> name = CreateProperty(TPropertyKind::String);
  name->SetIdent(1);
  name->SetVariantValue(TVarValue("Streifenfundament"));
  foundation->Insert(std::move(name));

  const std::string document = Utf8Document(*foundation);
  EXPECT_EQ(AttributeOf(document, "KorvelO_Action", "P01ST"), "Streifenfundament");
  // The present name must not appear anywhere in the document; only the former one is written.
  EXPECT_EQ(document.find("KorvelO_Foundation"), std::string::npos);
  std::unique_ptr<TG_Varnik> copy = CreateRootByClassID(kFoundationID);
  copy->LoadFromClassXMLString(foundation->SaveToClassXMLString());
  ExpectSameItems(*foundation, *copy, "foundation");

  // As members: the former names give the class IDs 810 and 813 (any case).
  auto members = TG_Varnik::CreateRoot<TGClass_XmlMembers>();
  members->LoadFromClassXMLString(
      Wrap("<XmlMembers><KorvelO_Action P01ST=\"a\"/><korvelo_actions/></XmlMembers>"));
  // Three, not two: the declared name item is at index 0 although the document does not set it,
  // and the two members follow it.
  ASSERT_EQ(members->Count(), 3);
  EXPECT_EQ(members->At(1)->AsVarnik()->GetVarnikClassRegGUID(), kFoundationID);
  EXPECT_EQ(members->At(1)->AsVarnik()->GetPVString(1), "a");
  EXPECT_EQ(members->At(2)->AsVarnik()->GetVarnikClassRegGUID(), kFoundationsID);
}

TEST_F(ClassXmlTest, PropertyCollectionGivesItemElements) {
  auto texts = TG_Varnik::CreateRoot<TGClass_XmlTexts>();
  // Items of a property collection have ident 0 and are told apart by their position alone. That
  // is why they become "Item" elements: attributes of one element would need different names.
  texts->AddPropertyCollectionItem(TPropertyKind::String)->SetVariantValue(TVarValue("a"));
  texts->AddPropertyCollectionItem(TPropertyKind::String)->SetVariantValue(TVarValue("b"));

  pugi::xml_document parsed;
  ASSERT_TRUE(parsed.load_string(Utf8Document(*texts).c_str()));
  const pugi::xml_node element = parsed.child("VarnikClass").child("XmlTexts");
  EXPECT_STREQ(element.attribute("PropertyClass").value(), "ST");
  std::vector<std::string> values;
  for (const pugi::xml_node item : element.children("Item"))
    values.push_back(item.attribute("Value").value());
  EXPECT_EQ(values, (std::vector<std::string>{"a", "b"}));

  const std::unique_ptr<TG_Varnik> copy = RoundTrip(*texts);
  ASSERT_EQ(copy->Count(), 2);
  EXPECT_EQ(copy->At(0)->Ident(), 0);
  EXPECT_EQ(copy->At(1)->AsProperty()->GetVariantValue().AsString(), "b");
}

TEST_F(ClassXmlTest, MembersKeepTheirOrderBehindNumberedItems) {
  auto members = TG_Varnik::CreateRoot<TGClass_XmlMembers>();
  members->SetPVString(1, "Liste");
  // The letters are out of alphabetical order on purpose, so that a reader or writer that sorts
  // would be noticed. These members have no ident, and their order in the document is the only
  // record of their places.
  for (const char* letter : {"C", "A", "B"}) {
    auto* member = static_cast<TGClass_ShortCut*>(
        members->AddClassToCollection(TGClass_ShortCut::StaticVarnikClass()));
    member->SetLetter(letter);
  }
  const std::unique_ptr<TG_Varnik> copy = RoundTrip(*members);
  ExpectSameItems(*members, *copy, "members");
}

// ---- Reading ----

TEST_F(ClassXmlTest, ReadsTextsWithTheirLineEnds) {
  struct Case {
    const char* attribute;
    const char* expected;
  };
  // Character references reach the reader unchanged, unlike literal breaks. In a string item each
  // CR, LF or CR LF pair becomes one CR LF: "a CR LF b LF LF c" gives one break after a and two
  // after b, so a pair must not be counted twice. A memo is left alone.
  const std::vector<Case> cases = {
      {"P01ST=\"a&#10;b\"", "a\r\nb"},  // LF
      {"P01ST=\"a&#13;b\"", "a\r\nb"},  // CR
      {"P01ST=\"a&#13;&#10;b&#10;&#10;c\"", "a\r\nb\r\n\r\nc"},
      {"P10ME=\"a&#10;b\"", "a\nb"},  // a memo as the parser delivers it
      {"P10ME=\"a&#13;&#10;b\"", "a\r\nb"},
      {"P01ST=\"a\nb\"", "a b"},  // a literal line break in an attribute is a blank in XML
  };
  for (const Case& c : cases) {
    auto object = NewAllKinds();
    object->LoadFromClassXMLString(Wrap(std::string("<XmlAllKinds ") + c.attribute + "/>"));
    // Of the two kinds tried here, the memo is item 10 and the string is item 1; the start of the
    // attribute name tells which one to look at.
    const std::int32_t ident = std::string(c.attribute).starts_with("P10") ? 10 : 1;
    EXPECT_EQ(object->GetPVString(ident), c.expected) << c.attribute;
  }
}

TEST_F(ClassXmlTest, ReadsValueTexts) {
  struct Case {
    const char* attribute;
    std::int32_t ident;
    double expected;  // NaN: a NaN is expected
  };
  const double nan = std::nan("");
  // An empty text depends on the kind: it is NaN for a Real and 0 for a date-time or a time. A
  // text that is no number is NaN for a Real too, while for an integer it is an error, as the test
  // of errors shows.
  const std::vector<Case> cases = {
      {"P07FL=\"1,5\"", 7, 1.5},  // "," taken as "."
      {"P07FL=\"\"", 7, nan},
      {"P07FL=\"abc\"", 7, nan},
      {"P07FL=\"-2.5E-3\"", 7, -0.0025},
      {"P08DT=\"\"", 8, 0.0},
      {"P08DT=\"15.03.2020 13:45:30:250\"", 8, TestDateTime(2020, 3, 15, 13, 45, 30, 250)},
      {"P11TI=\"\"", 11, 0.0},
      {"P11TI=\"06:00:00:000\"", 11, 0.25},
      {"P03IS=\"-7\"", 3, -7},
      {"P12W6=\"18446744073709551615\"", 12, 18446744073709551615.0},
      {"P100ST=\"x\" P255IL=\"9\"", 255, 9},
  };
  for (const Case& c : cases) {
    auto object = NewAllKinds();
    object->LoadFromClassXMLString(Wrap(std::string("<XmlAllKinds ") + c.attribute + "/>"));
    // Reading each kind as a double lets one table serve them all. The largest UInt64 is not exact
    // as a double, so this row shows only that it is not cut or made negative; the round trip test
    // compares it exactly.
    const double value = object->GetPropertyValueVariant(c.ident).AsDouble();
    // NaN is not equal or near to anything, itself included, so it needs a check of its own.
    if (std::isnan(c.expected)) {
      EXPECT_TRUE(std::isnan(value)) << c.attribute;
    } else {
      EXPECT_NEAR(value, c.expected, 1e-9) << c.attribute;
    }
  }
}

TEST_F(ClassXmlTest, PassesOverWhatItCannotPlace) {
  // Every attribute here is passed over: the items keep their defaults.
  const std::vector<const char*> attributes = {
      "P5ST=\"x\"",    // one digit
      "PxyST=\"x\"",   // no number
      "P01XX=\"x\"",   // unknown kind
      "p01ST=\"x\"",   // lower-case p
      "P256IL=\"1\"",  // beyond the item idents
      "P99999999999999999999IL=\"1\"",
      "P01=\"x\"",  // no kind
      "Name=\"x\"",
      "P12IL=\"3\"",  // another kind than declared: the declaration decides
  };
  for (const char* attribute : attributes) {
    auto object = NewAllKinds();
    object->LoadFromClassXMLString(Wrap(std::string("<XmlAllKinds ") + attribute + "/>"));
    // The comparison is with a fresh object and covers all items, so an attribute that landed in a
    // wrong item would be found as well.
    ExpectSameItems(*NewAllKinds(), *object, attribute);
  }
}

TEST_F(ClassXmlTest, FindsTheElementAnywhereAndReadsChildrenByIdent) {
  struct Case {
    std::string document;
    std::string letter;  // of the shortcut at ident 20
    std::string name;    // item 1
  };
  // The ident 276 is 256 + 20. A reader that cut the number to one byte would get 20 and fill the
  // declared shortcut with "R"; the range has to be checked before the number is narrowed.
  const std::vector<Case> cases = {
      // Deeper inside other elements, root name and version not checked, name in any case.
      {"<Other><A><b/><B>text<XMLALLKINDS P01ST=\"tief\"><ShortCut ID=\"20\" P04ST=\"Q\"/>"
       "</XMLALLKINDS></B></A></Other>",
       "Q", "tief"},
      // Unknown elements and text nodes are passed over.
      {Wrap("<XmlAllKinds P01ST=\"n\">text<Unknown P04ST=\"Z\"/><ShortCut ID=\"20\" P04ST=\"R\"/>"
            "</XmlAllKinds>"),
       "R", "n"},
      // Without "ID", or with one that is no number or no item ident, the child has ident 0
      // and the declared child stays new.
      {Wrap("<XmlAllKinds><ShortCut P04ST=\"R\"/></XmlAllKinds>"), "", ""},
      {Wrap("<XmlAllKinds><ShortCut ID=\"x\" P04ST=\"R\"/></XmlAllKinds>"), "", ""},
      {Wrap("<XmlAllKinds><ShortCut ID=\"276\" P04ST=\"R\"/></XmlAllKinds>"), "", ""},
      // The first element of the class wins.
      {Wrap("<XmlAllKinds P01ST=\"erstes\"/><XmlAllKinds P01ST=\"zweites\"/>"), "", "erstes"},
  };
  for (const Case& c : cases) {
    auto object = NewAllKinds();
    object->LoadFromClassXMLString(c.document);
    EXPECT_EQ(object->GetPVString(1), c.name) << c.document;
    // The shortcut at ident 20 is declared and therefore exists even when the document gives none.
    // An empty letter means that nothing was read into it.
    auto* shortCut = static_cast<TGClass_ShortCut*>(object->GetObject(20)->AsVarnik());
    EXPECT_EQ(shortCut->Letter(), c.letter) << c.document;
  }
}

TEST_F(ClassXmlTest, ErrorsLeaveTheObjectAsItWas) {
  // The checks below look for English words such as "element" and "line", so the language of the
  // messages is fixed for the length of this test.
  const TMessageTableGuard english{TMessageSource::DataFile, gstr_english};
  struct Case {
    std::string document;
    std::function<void(const std::exception&)> check;
  };
  // Message 0 stands for a document the parser refuses, and 1631 for a well-formed one without an
  // element of the class. The place is kept as a view, which is good only because the callers pass
  // string literals.
  auto varnikError = [](std::uint16_t id, std::string_view place = {}) {
    return [id, place](const std::exception& error) {
      const auto* varnik = dynamic_cast<const EVarnikError*>(&error);
      ASSERT_NE(varnik, nullptr) << error.what();
      EXPECT_EQ(varnik->GDError(), id);
      EXPECT_STRNE(varnik->what(), "");  // the parser's message
      if (!place.empty()) {
        EXPECT_NE(std::string(varnik->what()).find(place), std::string::npos) << varnik->what();
      }
    };
  };
  // The conversion error's own text, then the element, its line and the attribute.
  auto conversionError = [](const std::exception& sample, std::string_view place) {
    // The text of the sample is copied into the lambda, because a sample can be a temporary, like
    // the EConvertError in the table, that is gone before the check runs.
    return [cause = std::string(sample.what()), place](const std::exception& error) {
      const auto* varnik = dynamic_cast<const EVarnikError*>(&error);
      ASSERT_NE(varnik, nullptr) << error.what();
      EXPECT_EQ(varnik->GDError(), kMsgXMLAttributeDoesNotRead);
      ASSERT_EQ(varnik->Errors().Count(), 2) << error.what();
      // Only the start of the cause is compared, at most 30 characters. A sample made with a
      // shorter text, such as the one beginning with the bad date, is compared as far as it goes.
      EXPECT_TRUE(varnik->Errors()[0].starts_with(cause.substr(0, 30))) << varnik->Errors()[0];
      EXPECT_NE(varnik->Errors()[1].find(place), std::string::npos) << error.what();
    };
  };
  // These two are not thrown. They supply the wording that the first line of the reported error
  // has to begin with.
  const EVariantTypeCastError typeCast(TVarType::String, TVarType::Int64);
  const EVariantOverflowError overflow(TVarType::String, TVarType::Int64);
  const std::vector<Case> cases = {
      {"", varnikError(0)},
      {"<VarnikClass><XmlAllKinds></VarnikClass>", varnikError(0, "element \"/VarnikClass\" (line 1)")},
      {"kein XML", varnikError(0)},
      {"<VarnikClass>\n<XmlAllKinds P01ST=\"x\">\n<ShortCut P01BY=\"1\"\n</XmlAllKinds></VarnikClass>",
       varnikError(0, "element \"ShortCut\" (line 4)")},
      {Wrap("<NamedColor P01ST=\"x\"/>"), varnikError(1631)},  // no element of the class
      {Wrap("<XmlAllKinds P04IL=\"12a\"/>"), conversionError(typeCast, "XmlAllKinds in line 1 ")},
      {Wrap("<XmlAllKinds P04IL=\"99999999999999999999\"/>"), conversionError(overflow, "attribute P04IL")},
      {Wrap("<XmlAllKinds P12W6=\"-1\"/>"), conversionError(overflow, "attribute P12W6")},
      {Wrap("<XmlAllKinds P08DT=\"32.13.2020 00:00:00:000\"/>"),
       conversionError(EConvertError("'32.13.2020"), "attribute P08DT")},
      // A conversion error in a child ends the load too.
      {"<VarnikClass>\n<XmlAllKinds P01ST=\"neu\">\n\n<ShortCut ID=\"20\" P01BY=\"ja\"/></XmlAllKinds></VarnikClass>",
       conversionError(typeCast, "ShortCut in line 4 ")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.document);
    auto object = NewAllKinds();
    object->SetPVString(1, "alt");
    try {
      object->LoadFromClassXMLString(c.document);
      ADD_FAILURE() << "no error for " << c.document;
    } catch (const std::exception& error) {
      c.check(error);
    }
    // In the last case the parent's P01ST="neu" is good and only its child fails, yet "alt" has to
    // be there afterwards. A load that fails may not leave some of its values behind.
    EXPECT_EQ(object->GetPVString(1), "alt") << c.document;
    EXPECT_EQ(object->Count(), NewAllKinds()->Count()) << c.document;
  }
}

TEST_F(ClassXmlTest, ResolvesNoDoctypeAndNoExternalEntity) {
  const fs::path secret = FFolder / "secret.txt";
  // The stream is a temporary and closes at the end of the statement, so the text is in the file
  // before the document that names it is read.
  std::ofstream(secret) << "GEHEIM";
  const std::string document =
      "<?xml version=\"1.0\"?>\n"
      "<!DOCTYPE VarnikClass [\n"
      "  <!ENTITY ext SYSTEM \"file://" +
      secret.string() +
      "\">\n"
      "  <!ENTITY lol \"lollollollollollollollollollol\">\n"
      "  <!ENTITY lol2 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">\n"
      "]>\n"
      "<VarnikClass Version=\"1.0\"><XmlAllKinds "
      "P01ST=\"&ext;|&lol2;|&amp;&#228;\"/></VarnikClass>";
  auto object = NewAllKinds();
  object->LoadFromClassXMLString(document);
  // The names declared in the DOCTYPE stay in the text as they were written, neither replaced by
  // the file nor expanded. The predefined &amp; and the numeric &#228; need no declaration and are
  // decoded to "&" and "ä".
  EXPECT_EQ(object->GetPVString(1), "&ext;|&lol2;|&ä");
}

TEST_F(ClassXmlTest, DeepDocumentsEndWithAnErrorNotACrash) {
  // The search goes down a very deep document without recursion.
  std::string deep;
  // With one stack frame for each level, 200000 levels would be more than a usual thread stack
  // holds, so a recursive search would end the process and not just fail the test.
  constexpr int kDeep = 200000;
  for (int i = 0; i < kDeep; ++i) deep += "<x>";
  std::string closing;
  for (int i = 0; i < kDeep; ++i) closing += "</x>";
  auto object = NewAllKinds();
  try {
    object->LoadFromClassXMLString(Wrap(deep + closing));
    ADD_FAILURE() << "no error";
  } catch (const EVarnikError& error) {
    EXPECT_EQ(error.GDError(), 1631);
  }
  // The same object is used again after the failed load, which shows that the error leaves it able
  // to load.
  object->LoadFromClassXMLString(Wrap(deep + "<XmlAllKinds P01ST=\"unten\"/>" + closing));
  EXPECT_EQ(object->GetPVString(1), "unten");

  // Objects nested deeper than the class stream allows are refused as it refuses them.
  auto nested = [](int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "<XmlMembers>";
    for (int i = 0; i < depth; ++i) text += "</XmlMembers>";
    return Wrap(text);
  };
  auto members = TG_Varnik::CreateRoot<TGClass_XmlMembers>();
  // The outermost element counts as a level, so exactly kMaxLoadedDepth nested elements still load
  // and one more is refused. Both sides of the limit are tested to catch an error by one.
  members->LoadFromClassXMLString(nested(kMaxLoadedDepth));
  try {
    members->LoadFromClassXMLString(nested(kMaxLoadedDepth + 1));
    ADD_FAILURE() << "no error";
  } catch (const EVarnikError& error) {
    EXPECT_EQ(error.GDError(), 1631);
  }
}

// ---- Texts, streams, files ----

TEST_F(ClassXmlTest, StringFormIsTheBytesOneCharacterEach) {
  auto object = NewAllKinds();
  object->SetPVString(1, "Bäche €");
  const std::string text = object->SaveToClassXMLString();
  // In UTF-8 "ä" is the bytes C3 A4 and "€" is E2 82 AC. Taken one by one as Windows-1252
  // characters they read "Ã¤" and "â‚¬", and the string form holds exactly these.
  EXPECT_NE(text.find("BÃ¤che â‚¬"), std::string::npos);
  auto copy = NewAllKinds();
  copy->LoadFromClassXMLString(text);
  EXPECT_EQ(copy->GetPVString(1), "Bäche €");

  // A document text of its own (characters that are no such bytes) is read as it is.
  struct Case {
    const char* value;
  };
  // The reader has to tell such a text from the byte form. "Ω" is no single-byte character there,
  // and a lone "ä" or "€" is no valid UTF-8 sequence. In the third text "Ã¤" alone would pass as
  // the bytes of "ä", but the "ä" after it does not, so the decision has to be made for the text
  // as a whole.
  const std::vector<Case> ownTexts = {{"Bäche €"}, {"Ω Bäche"}, {"Ã¤ und ä"}};
  for (const Case& c : ownTexts) {
    auto loaded = NewAllKinds();
    loaded->LoadFromClassXMLString(Wrap(std::string("<XmlAllKinds P01ST=\"") + c.value + "\"/>"));
    EXPECT_EQ(loaded->GetPVString(1), c.value);
  }
}

TEST_F(ClassXmlTest, StreamsFilesAndByteArrays) {
  auto object = NewAllKinds();
  object->SetPVString(1, "Grundwassermessstelle Süd");
  object->SetPVInt32(4, 42);

  // The stream form is written at and read from the stream's position.
  TVarnikStream stream;
  stream.Write("head", 4);
  object->SaveToClassXMLStream(stream);
  // Position 4 is just behind "head". Reading from the start would put these four characters in
  // front of the XML declaration.
  stream.SetPosition(4);
  auto fromStream = NewAllKinds();
  fromStream->LoadFromClassXMLStream(stream);
  ExpectSameItems(*object, *fromStream, "stream");
  // The reader takes everything from its position to the end, so nothing can follow a document in
  // the same stream.
  EXPECT_EQ(stream.Position(), stream.Size());

  const std::string fileName = (FFolder / "objekt.xml").string();
  object->SaveToClassXMLFile(fileName);
  auto fromFile = NewAllKinds();
  fromFile->LoadFromClassXMLFile(fileName);
  ExpectSameItems(*object, *fromFile, "file");
  EXPECT_THROW(fromFile->LoadFromClassXMLFile((FFolder / "fehlt.xml").string()), std::exception);

  const std::string document = Utf8Document(*object);
  auto fromBytes = NewAllKinds();
  fromBytes->LoadFromClassXMLVariant(std::vector<std::uint8_t>(document.begin(), document.end()));
  ExpectSameItems(*object, *fromBytes, "bytes");
}

TEST_F(ClassXmlTest, DebugXMLWritesBelowTheTempFolder) {
  fs::create_directories(FFolder / "temp");
  // DebugXML writes to the temp folder of drive C. The mapping makes that drive this test's
  // folder, so the file lands in FFolder/temp, named after the class with the given suffix and
  // ".XML".
  SetDriveRoot(U'C', FFolder.string());
  auto object = NewAllKinds();
  object->SetPVString(1, "Prüfung");
  object->DebugXML("_1");
  auto copy = NewAllKinds();
  copy->LoadFromClassXMLFile((FFolder / "temp" / "TGClass_XmlAllKinds_1.XML").string());
  EXPECT_EQ(copy->GetPVString(1), "Prüfung");
}

TEST_F(ClassXmlTest, UserRegistryKeepsTheClassXMLText) {
  auto object = NewAllKinds();
  object->SetPVString(1, "Einstellung für Ämter");
  object->SaveToUserRegistry("XmlTest", "Objekt");
  // The stored text is looked at directly, since a load that succeeds would not show in which form
  // the object was kept.
  EXPECT_NE(RegReadString({}, "XmlTest", "Objekt", {}).find("<VarnikClass"), std::string::npos);
  auto copy = NewAllKinds();
  EXPECT_TRUE(copy->LoadFromUserRegistry("XmlTest", "Objekt"));
  ExpectSameItems(*object, *copy, "settings");

  struct Case {
    const char* name;
    std::optional<std::string> stored;
  };
  // The cases go from no entry at all over an empty and a broken text to a foreign class and a
  // value that does not convert. The last three make LoadFromClassXMLString throw; here the caller
  // gets false instead and the object keeps its values.
  const std::vector<Case> failing = {
      {"Fehlt", std::nullopt},
      {"Leer", ""},
      {"Kaputt", "<VarnikClass><XmlAllKinds"},
      {"FremdeKlasse", Wrap("<NamedColor/>")},
      {"FalscherWert", Wrap("<XmlAllKinds P04IL=\"x\"/>")},
  };
  for (const Case& c : failing) {
    // Without a stored text nothing is written, which keeps "no such entry" apart from "an entry
    // with an empty text".
    if (c.stored) RegWriteString({}, "XmlTest", c.name, *c.stored);
    auto loaded = NewAllKinds();
    loaded->SetPVString(1, "bleibt");
    EXPECT_FALSE(loaded->LoadFromUserRegistry("XmlTest", c.name)) << c.name;
    EXPECT_EQ(loaded->GetPVString(1), "bleibt") << c.name;
  }
}

// ---- Plain XML ----

TEST_F(ClassXmlTest, PlainXMLIsTheClassOwnLayout) {
  auto layers = TG_Varnik::CreateRoot<TGClass_XmlPlain>();
  layers->SetPVString(1, "Karte");
  for (const char* name : {"Flüsse", "Straßen"}) {
    auto* layer = layers->AddClassToCollection(TGClass_XmlPlain::StaticVarnikClass());
    layer->SetPVString(1, name);
  }
  const std::string body =
      "<Layer Name=\"Karte\">\n"
      "\t<Layer Name=\"Flüsse\" />\n"
      "\t<Layer Name=\"Straßen\" />\n"
      "</Layer>\n";
  EXPECT_EQ(layers->SaveToXMLString(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + body);
  // The encoding passed in changes only the declaration in this string form. The characters of the
  // body stay the same.
  EXPECT_EQ(layers->SaveToXMLString("ISO-8859-1"),
            "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n" + body);

  TVarnikStream stream;
  layers->SaveToXMLStream(stream);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(stream.Data()),
                        static_cast<std::size_t>(stream.Size())),
            layers->SaveToXMLString());
  const std::string fileName = (FFolder / "plain.xml").string();
  layers->SaveToXMLFile(fileName);
  // Binary mode keeps the line ends as they are in the file, so the comparison covers them on
  // platforms that would translate them otherwise.
  std::ifstream file(fileName, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), layers->SaveToXMLString());

  // The base writes nothing.
  auto shortCut = TG_Varnik::CreateRoot<TGClass_ShortCut>();
  EXPECT_EQ(shortCut->SaveToXMLString(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
  pugi::xml_document document;
  // The node starts out as the document and is not null. That it is null after the call shows that
  // the base resets its output and does not merely leave it untouched.
  TXMLNode node(document);
  shortCut->TGStoreXML(node, TXMLNode(document));
  EXPECT_TRUE(node.IsNull());
}

}  // namespace
}  // namespace varnik
