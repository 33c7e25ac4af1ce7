// The class JSON form and the export form: naming attributes, the written text, round trips of
// every item kind through real, test and placeholder classes, local times in a zone with
// daylight saving time, and the defensive reading of bad texts.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "core/app/CoreStart.h"
#include "core/model/ClassIds.h"
#include "core/util/LanguageTypes.h"
#include "core/util/Messages.h"
#include "core/app/StringResources.h"
#include "core/util/VarnikError.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassRegistry.h"
#include "core/util/ClassStream.h"
#include "core/model/CollectionOptions.h"
#include "core/model/ShortCut.h"
#include "core/model/SimpleValueLists.h"
#include "core/util/StreamIdentifiers.h"
#include "core/model/ValueLists.h"
#include "core/model/Variant.h"
#include "core/model/Varnik.h"
#include "core/model/VarnikSort.h"
#include "core/text/DateFormats.h"
#include "core/text/DateText.h"

namespace varnik {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Marks a missing number. NaN is unequal even to itself, so the tests have to ask std::isnan
// instead of comparing.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// ---- Test classes ----

// The real class for ID 286 as its folder would provide it: 1 EntryName, 2 Color.
class TTestNamedColor : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override {
    InitProperty<TG_PropertyString>(1);
    InitProperty<TG_PropertyInt32>(2);
  }
  // The export needs two things from a class: this list says which names to show, and
  // GetPublishedProperties supplies their values. A name present on one side only gives no pair,
  // as TJsonExport shows with "Hidden".
  void GetJSONExportPropertyNames(TStringList& list) const override {
    TG_Varnik::GetJSONExportPropertyNames(list);
    list.Add("EntryName");
    list.Add("Color");
  }
  void GetPublishedProperties(TPublishedProperties& properties) const override {
    TG_Varnik::GetPublishedProperties(properties);
    // The getter captures this and reads the item when it is called, not when it is added. The
    // property list may therefore not be used after the object is gone.
    properties.Add("EntryName", TPublishedType::Text, [this] { return TVarValue(EntryName()); });
    properties.Add("Color", TPublishedType::Integer, [this] { return TVarValue(Color()); });
  }
  std::string EntryName() const { return GetPVString(1); }
  void SetEntryName(std::string_view value) { SetPVString(1, value); }
  std::int32_t Color() const { return GetPVInt32(2); }
  void SetColor(std::int32_t value) { SetPVInt32(2, value); }
};
// The stored name has to be that of table ID 286, not the C++ name. ProvideVarnikClass refuses a
// class whose name differs from the one the table has for the ID.
VARNIK_CLASS_DEFINE(TTestNamedColor, TG_Varnik, "TGClass_NamedColor")

// ID 287: a collection of named colours.
class TTestColorPalette : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override { LoadClassCollection(TTestNamedColor::StaticVarnikClass()); }
  void GetCollectionClassInfo(TCollectionOptions& options) const override {
    TG_Varnik::GetCollectionClassInfo(options);
    // In the JSON array the members carry no class name, so their class has to come from what the
    // collection declares.
    options.CollectionClass = &TTestNamedColor::StaticVarnikClass();
  }
  TTestNamedColor* Add(std::string_view name, std::int32_t color) {
    // The cast is unchecked and holds because the collection is asked for exactly this class. The
    // collection owns the member; callers get a plain pointer to it.
    auto* member =
        static_cast<TTestNamedColor*>(AddClassToCollection(TTestNamedColor::StaticVarnikClass()));
    member->SetEntryName(name);
    member->SetColor(color);
    return member;
  }
};
VARNIK_CLASS_DEFINE(TTestColorPalette, TG_Varnik, "TGClass_ColorPalette")

// One item of every kind (12 is a 64-bit word); item 20 has no JSON name.
class TJsonAllKinds : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override {
    InitProperty<TG_PropertyString>(1);
    InitProperty<TG_PropertyByte>(2);
    InitProperty<TG_PropertyInt16>(3);
    InitProperty<TG_PropertyInt32>(4);
    InitProperty<TG_PropertyWord16>(5);
    InitProperty<TG_PropertyWord32>(6);
    InitProperty<TG_PropertyReal>(7);
    InitProperty<TG_PropertyDateTime>(8);
    InitProperty<TG_PropertyStream>(9);
    InitProperty<TG_PropertyMemo>(10);
    InitProperty<TG_PropertyTime>(11);
    // 99 here and 7 for item 20 are set only when InitProperty returns true. FilledAllKinds puts
    // other values in both, so finding 99 and 7 after a round trip proves that neither item went
    // through the text.
    if (InitProperty<TG_PropertyUInt64>(12)) SetPVUInt64(12, 99);
    if (InitProperty<TG_PropertyInt32>(20)) SetPVInt32(20, 7);
  }
};
VARNIK_CLASS_DEFINE(TJsonAllKinds, TG_Varnik, "TGClass_JsonAllKinds")

// Child objects: 1 a colour, 2 a palette, 3 IDs, 4 lines, 5 reals.
class TJsonHolder : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override {
    InitVarnikClass<TTestNamedColor>(1);
    InitVarnikClass<TTestColorPalette>(2);
    InitVarnikClass<TGClass_IDList>(3);
    InitVarnikClass<TGClass_StringList>(4);
    InitVarnikClass<TGClass_FloatList>(5);
  }
  // These accessors cast without a check and rely on InitProperties having made a child of that
  // class under that ident. Changing an ident or a class there means changing it here too,
  // otherwise the reference points to an object of another type.
  TTestNamedColor& Color() const {
    return static_cast<TTestNamedColor&>(*GetObject(1)->AsVarnik());
  }
  TTestColorPalette& Palette() const {
    return static_cast<TTestColorPalette&>(*GetObject(2)->AsVarnik());
  }
  TGClass_IDList& IDs() const { return static_cast<TGClass_IDList&>(*GetObject(3)->AsVarnik()); }
  TGClass_StringList& Lines() const {
    return static_cast<TGClass_StringList&>(*GetObject(4)->AsVarnik());
  }
  TGClass_FloatList& Values() const {
    return static_cast<TGClass_FloatList&>(*GetObject(5)->AsVarnik());
  }
};
VARNIK_CLASS_DEFINE(TJsonHolder, TG_Varnik, "TGClass_JsonHolder")

// Items whose attributes name their kinds the way many stored classes do: "TG_PropertyBoolean"
// and odd letter case. The defaults differ from the values the tests write, so a reset shows.
class TJsonLegacyNames : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override {
    // The tests write false, 65535, 123456 and another text. A reader that failed to recognise a
    // kind name and left the item alone would show these defaults instead.
    if (InitProperty<TG_PropertyByte>(1)) SetPVBoolean(1, true);
    if (InitProperty<TG_PropertyWord16>(2)) SetPVWord16(2, 7);
    if (InitProperty<TG_PropertyInt32>(3)) SetPVInt32(3, -3);
    if (InitProperty<TG_PropertyString>(4)) SetPVString(4, "Vorgabe");
  }
};
VARNIK_CLASS_DEFINE(TJsonLegacyNames, TG_Varnik, "TGClass_JsonLegacyNames")

// A class with a file kind of version 0.18.
class TJsonVersioned : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override { InitProperty<TG_PropertyInt32>(1); }
  void GetStmIdf(TSTMIdf& idf, std::int16_t& oldStreamClassID) const override {
    // Version 0.18 appears in the JSON as the number 1.8: 0 plus 18 tenths. The class below has
    // 5.0 and gives 5. StmIdfCarriesTheClassVersionAndRefusesNewerTexts depends on both.
    idf = TSTMIdf{"Varnik-JSONT18", 0, 0, 18, 18};
    oldStreamClassID = 0;
  }
};
VARNIK_CLASS_DEFINE(TJsonVersioned, TG_Varnik, "TGClass_JsonVersioned")

// Version 5.0.
class TJsonVersionFive : public TJsonVersioned {
  VARNIK_CLASS_DECLARE()

 public:
  // Changes only the file kind; item 1 comes from the base class. Naming attributes are not taken
  // over from a base class, so this class gets its own list at registration.
  void GetStmIdf(TSTMIdf& idf, std::int16_t& oldStreamClassID) const override {
    idf = TSTMIdf{"Varnik-JSONT50", 5, 5, 0, 0};
    oldStreamClassID = 0;
  }
};
VARNIK_CLASS_DEFINE(TJsonVersionFive, TJsonVersioned, "TGClass_JsonVersionFive")

// Counts BeforeTGStore and AfterTGStore; a child of class TJsonFailingStore (ident 2) fails
// in its BeforeTGStore.
class TJsonRecorder : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  int Before = 0;
  int After = 0;
  // Makes the getter of "Value" throw during the export, which lets a test see whether
  // AfterTGStore still runs.
  bool FailInExport = false;
  void InitProperties() override { InitProperty<TG_PropertyInt32>(1); }
  void BeforeTGStore() override { ++Before; }
  void AfterTGStore() override { ++After; }
  // Leaves out the call to the base class, so "Value" is the whole list and the expected text
  // stays short.
  void GetJSONExportPropertyNames(TStringList& list) const override { list.Add("Value"); }
  void GetPublishedProperties(TPublishedProperties& properties) const override {
    properties.Add("Value", TPublishedType::Integer, [this]() -> TVarValue {
      if (FailInExport) throw std::runtime_error("getter failed");
      return TVarValue(GetPVInt32(1));
    });
  }
};
VARNIK_CLASS_DEFINE(TJsonRecorder, TG_Varnik, "TGClass_JsonRecorder")

class TJsonFailingStore : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override { InitProperty<TG_PropertyInt32>(1); }
  // Fails before any of its values is written, while the parent that holds this object is already
  // in the middle of its own writing.
  void BeforeTGStore() override { throw std::runtime_error("cannot store"); }
};
VARNIK_CLASS_DEFINE(TJsonFailingStore, TG_Varnik, "TGClass_JsonFailingStore")

// A node that holds a node of its own class as child 1 when the loaded data has one.
class TJsonTree : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override {
    InitProperty<TG_PropertyInt32>(2);
    // The condition ends the recursion. Without it each new node would create a child, which would
    // create its own child, and so on without end.
    if (LoaderHasClass(1)) InitVarnikClass<TJsonTree>(1);
  }
  TJsonTree* Child() const {
    TG_Object* child = GetObject(1);
    // Null when the node has no child, which is how the depth test finds the end of the chain.
    return child != nullptr ? static_cast<TJsonTree*>(child->AsVarnik()) : nullptr;
  }
};
VARNIK_CLASS_DEFINE(TJsonTree, TG_Varnik, "TGClass_JsonTree")

// Published properties of every type, some of them not listed for export.
class TJsonExport : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  // Owned by this member and not inserted as a child object, so it is no part of the object tree.
  // It is listed for the export, yet the expected text has no "Helper" pair.
  std::unique_ptr<TG_Varnik> Helper = std::make_unique<TG_Varnik>();

  void InitProperties() override {
    InitProperty<TG_PropertyString>(1);
    InitVarnikClass<TTestNamedColor>(2);
    InitVarnikClass<TTestColorPalette>(3);
    InitVarnikClass<TGClass_IDList>(4);
    InitVarnikClass<TGClass_StringList>(5);
  }
  void GetJSONExportPropertyNames(TStringList& list) const override {
    TG_Varnik::GetJSONExportPropertyNames(list);
    // "name" and "COUNT" differ in letter case from the published "Name" and "Count"; the export
    // must match them all the same and write the published spelling. "Parent", "Helper",
    // "Callback" and "WriteOnly" are listed although the expected text has no pair for them.
    for (const char* name :
         {"name", "COUNT", "Big", "Initial", "Active", "Kind", "Ratio", "Missing", "Created", "At",
          "Color", "Palette", "IDs", "Lines", "Parent", "Helper", "Callback", "WriteOnly"})
      list.Add(name);
  }
  void GetPublishedProperties(TPublishedProperties& properties) const override {
    TG_Varnik::GetPublishedProperties(properties);
    using enum TPublishedType;
    properties.Add("Name", Text, [this] { return TVarValue(GetPVString(1)); });
    // Published but not listed, so its value may not appear in the text.
    properties.Add("Hidden", Text, [] { return TVarValue("nie"); });
    properties.Add("Count", Integer, [] { return TVarValue(std::int32_t{-7}); });
    // Two to the power of 40, 1099511627776, which a 32-bit path would cut off.
    properties.Add("Big", Int64, [] { return TVarValue(std::int64_t{1} << 40); });
    properties.Add("Initial", Char, [] { return TVarValue("Ä"); });
    properties.Add("Active", Boolean, [] { return TVarValue(true); });
    properties.Add("Kind", Enumeration, [] { return TVarValue(std::uint8_t{3}); });
    properties.Add("Ratio", Float, [] { return TVarValue(0.25); });
    properties.Add("Missing", Float, [] { return TVarValue(kNaN); });
    properties.Add("Created", DateTime, [] {
      double value = 0;
      TryEncodeDateTime({2024, 7, 1, 12, 34, 56, 789}, value);
      return TVarValue::FromDate(value);
    });
    // Half a day, which is 12:00. A time without a date lies on 1899-12-30, the day of the value
    // 0, and the expected text shows that day.
    properties.Add("At", Time, [] { return TVarValue(0.5); });
    properties.AddObject("Color", [this] { return GetObject(2)->AsVarnik(); });
    properties.AddObject("Palette", [this] { return GetObject(3)->AsVarnik(); });
    properties.AddObject("IDs", [this] { return GetObject(4)->AsVarnik(); });
    properties.AddObject("Lines", [this] { return GetObject(5)->AsVarnik(); });
    properties.AddObject("Parent", [this] { return ParentVarnik; });
    properties.AddObject("Helper", [this] { return Helper.get(); });
    properties.Add("Callback", Other, [] { return TVarValue(1); });
    // A property without a getter. The export has to pass over it and may not call the empty
    // function.
    properties.Add("WriteOnly", Text, nullptr);
  }
};
VARNIK_CLASS_DEFINE(TJsonExport, TG_Varnik, "TGClass_JsonExport")

// ---- Registration (the registry is process-wide: once per test binary) ----

void RegisterAttributesOfTestClasses() {
  // Each entry gives the ident, the JSON names and the name of the kind or class. An item without
  // an entry stays out of the class form and keeps its default on reading.
  RegisterVarnikAttributes(
      TTestNamedColor::StaticVarnikClass(),
      {{1, "EntryName", "TG_PropertyString"}, {2, "Color", "TG_PropertyInt32"}});
  // Ident 0 does not stand for an item: it names the members of a collection and their class.
  RegisterVarnikAttributes(TTestColorPalette::StaticVarnikClass(),
                           {{0, "NamedColor", "TGClass_NamedColor"}});
  // Item 20 has no entry on purpose. Item 12 has one, but its kind has no JSON form, so the two
  // are left out for different reasons.
  RegisterVarnikAttributes(TJsonAllKinds::StaticVarnikClass(),
                           {{1, "Text", "TG_PropertyString"},
                            {2, "Flag", "TG_PropertyByte"},
                            {3, "Small", "TG_PropertyInt16"},
                            {4, "Number", "TG_PropertyInt32"},
                            {5, "Word", "TG_PropertyWord16"},
                            {6, "LongWord", "TG_PropertyWord32"},
                            {7, "Ratio", "TG_PropertyReal"},
                            {8, "Created", "TG_PropertyDateTime"},
                            {9, "Data", "TG_PropertyStream"},
                            {10, "Note", "TG_PropertyMemo"},
                            {11, "At", "TG_PropertyTime"},
                            {12, "Huge", "TG_PropertyUInt64"}});
  RegisterVarnikAttributes(TJsonHolder::StaticVarnikClass(),
                           {{1, "Color", "TGClass_NamedColor"},
                            {2, "Palette", "TGClass_ColorPalette"},
                            {3, "IDs", "TGClass_IDList"},
                            {4, "Lines", "TGClass_StringList"},
                            {5, "Values", "TGClass_FloatList"}});
  // The last entry holds two names, "Caption" and "Title", separated by a comma and with quotes
  // around the second. Both are read; the last one is written.
  RegisterVarnikAttributes(TJsonLegacyNames::StaticVarnikClass(),
                           {{1, "Visible", "TG_PropertyBoolean"},
                            {2, "Width", "TG_PropertyWORD16"},
                            {3, "Offset", "tg_propertyINT32"},
                            {4, "Caption, \"Title\"", "TG_PropertyString"}});
  RegisterVarnikAttributes(TJsonVersioned::StaticVarnikClass(), {{1, "Value", "TG_PropertyInt32"}});
  RegisterVarnikAttributes(TJsonVersionFive::StaticVarnikClass(),
                           {{1, "Value", "TG_PropertyInt32"}});
  // Ident 2 names a child that InitProperties does not create.
  // AfterTGStoreRunsAlsoWhenWritingFails inserts it to bring a failing object into the writing.
  RegisterVarnikAttributes(
      TJsonRecorder::StaticVarnikClass(),
      {{1, "Value", "TG_PropertyInt32"}, {2, "Failing", "TGClass_JsonFailingStore"}});
  RegisterVarnikAttributes(TJsonFailingStore::StaticVarnikClass(),
                           {{1, "Value", "TG_PropertyInt32"}});
  RegisterVarnikAttributes(TJsonTree::StaticVarnikClass(),
                           {{1, "Child", "TGClass_JsonTree"}, {2, "Level", "TG_PropertyInt32"}});
}

// The real classes bring their attributes with their folders' registration (ProvideCoreClasses);
// a placeholder has none of its own.
void RegisterAttributesOfPlaceholder() {
  // The placeholder of class 810 carries the same names as the all-kinds test class.
  const TVarnikClass* foundation = VarnikClassRegistry().GetVarnikClass(kKorvelO_FoundationClassID);
  // ASSERT macros leave the function with a plain return, so they fit only in functions that
  // return void. That is why this check stands here and not in the lambda of RegisterClassesOnce,
  // which returns a bool.
  ASSERT_NE(foundation, nullptr);
  // Hands over the list of TJsonAllKinds, which must be registered by then; called earlier, it
  // would pass on an empty list.
  RegisterVarnikAttributes(*foundation, VarnikAttributes(TJsonAllKinds::StaticVarnikClass()));
}

void RegisterClassesOnce() {
  // The registry refuses duplicates, so the whole sequence may run only once per process; the
  // local static sees to that. Its value is of no interest.
  static const bool done = [] {
    // Providing comes before RegisterVarnikClasses, because an ID that already holds a class
    // accepts no other. Only then can the colour and the palette take the places of their
    // placeholders.
    ProvideCoreClasses();
    ProvideVarnikClass(kNamedColorClassID, TTestNamedColor::StaticVarnikClass());
    ProvideVarnikClass(kColorPaletteClassID, TTestColorPalette::StaticVarnikClass());
    RegisterVarnikClasses();
    // The test classes take IDs far above those of the table, so they cannot collide with a
    // registered class.
    RegisterVarnikClass<TJsonAllKinds>(64001);
    RegisterVarnikClass<TJsonHolder>(64002);
    RegisterVarnikClass<TJsonLegacyNames>(64003);
    RegisterVarnikClass<TJsonVersioned>(64004);
    RegisterVarnikClass<TJsonVersionFive>(64005);
    RegisterVarnikClass<TJsonRecorder>(64006);
    RegisterVarnikClass<TJsonFailingStore>(64007);
    RegisterVarnikClass<TJsonTree>(64008);
    RegisterVarnikClass<TJsonExport>(64009);
    RegisterAttributesOfTestClasses();
    RegisterAttributesOfPlaceholder();
    return true;
  }();
  (void)done;
}

// The message texts from the data file itself, so that the quoted IDs are checked there.
void LoadMessageTexts() {
  // A file stream does not throw when the file is missing. The text would then be empty, and
  // nothing would be reported at this point.
  std::ifstream in(VARNIK_SOURCE_DIR "/core/resources/messages.tsv", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  LoadMessageTable(text.str());
  // A global setting. Error texts are compared with texts fetched from the table in the current
  // language, so it is fixed here for the whole suite.
  CurrentUILanguage = gstr_english;
}

// ---- Time zone ----

bool HasZoneInfo() { return std::filesystem::exists("/usr/share/zoneinfo/Europe/Berlin"); }

// A zone with daylight saving time: Berlin, or its rule as a POSIX TZ text.
const char* BerlinZone() { return HasZoneInfo() ? "Europe/Berlin" : "CET-1CEST,M3.5.0,M10.5.0/3"; }

// The zone's offset on a day as the form writes it, from the C library's own field (tzdata
// builds differ before 1893: local mean time +00:53:28 or standard time).
std::string OffsetTextOn(int year, int month, int day) {
  // Builds noon UTC of the day and asks the C library which offset applies at that instant. Noon
  // keeps the result away from clock changes at night. The fields count years from 1900 and months
  // from 0, so 1899 becomes -1 and December 11.
  struct tm noon {};
  noon.tm_year = year - 1900;
  noon.tm_mon = month - 1;
  noon.tm_mday = day;
  noon.tm_hour = 12;
  const time_t instant = timegm(&noon);
  struct tm local {};
  localtime_r(&instant, &local);
  // The division drops the seconds towards zero: 3208 seconds (00:53:28) give 53 minutes and
  // "+00:53", and -17762 seconds give -296 minutes and "-04:56".
  const long minutes = local.tm_gmtoff / 60;
  if (minutes == 0) return "Z";
  // The sign is taken off first, because / and % on a negative number would give two negative
  // parts.
  const long magnitude = minutes < 0 ? -minutes : minutes;
  const auto twoDigits = [](long value) { return (value < 10 ? "0" : "") + std::to_string(value); };
  return (minutes < 0 ? "-" : "+") + twoDigits(magnitude / 60) + ":" + twoDigits(magnitude % 60);
}

// The offset on day 0 of the date values, where times of day lie. It depends on the TZ in force at
// the call, so it belongs inside a test, where the fixture has set the zone.
std::string BerlinOffset1899() { return OffsetTextOn(1899, 12, 30); }

// Sets TZ for its lifetime and restores the process's former setting.
class TZoneScope {
 public:
  explicit TZoneScope(const char* zone) {
    // Copied into a string before setenv runs, because setenv may overwrite or release the memory
    // that getenv points to.
    if (const char* old = getenv("TZ")) FOld = old;
    setenv("TZ", zone, 1);
    // The C library keeps the zone it has read, and localtime_r need not look at TZ again, so each
    // change has to be followed by tzset.
    tzset();
  }
  ~TZoneScope() {
    // An empty optional means that TZ was not set at all, which is different from an empty text,
    // so in that case the variable is removed.
    if (FOld)
      setenv("TZ", FOld->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }
  // A copy would restore the old zone a second time, at the end of its own life. Scopes may be
  // nested as long as the inner one ends first, since each puts back what it found.
  TZoneScope(const TZoneScope&) = delete;
  TZoneScope& operator=(const TZoneScope&) = delete;

 private:
  std::optional<std::string> FOld;
};

class ClassJsonTest : public ::testing::Test {
 protected:
  // Runs once, before the first fixture object exists, so the registration and the message table
  // are loaded under the process's own zone and not under Berlin.
  static void SetUpTestSuite() {
    RegisterClassesOnce();
    LoadMessageTexts();
  }
  // A member of the fixture, so each test gets the zone before its body starts, and the former
  // setting returns when the test ends.
  TZoneScope FZone{BerlinZone()};
};

// ---- Helpers ----

double DateTimeOf(int year, int month, int day, int hour, int minute, int second, int ms) {
  double value = 0;
  // A date that cannot be encoded marks the test as failed but does not stop it; the caller goes
  // on with the value that is left.
  EXPECT_TRUE(TryEncodeDateTime({year, month, day, hour, minute, second, ms}, value));
  return value;
}

// Equal to the millisecond, or both NaN.
void ExpectSameTime(double actual, double expected, const std::string& label) {
  if (std::isnan(expected)) {
    EXPECT_TRUE(std::isnan(actual)) << label;
    return;
  }
  // A day has 86,400,000 milliseconds, so the tolerance is 0.4 ms. Rounding in the double passes,
  // while a neighbouring millisecond, a full 1 ms away, fails.
  EXPECT_NEAR(actual, expected, 0.4 / 86'400'000.0)
      << label << ": " << DateTimeToYMDTextMs(actual) << " instead of "
      << DateTimeToYMDTextMs(expected);
}

template <class T>
std::unique_ptr<T> LoadedFromJSON(std::string_view text) {
  auto object = TG_Varnik::CreateRoot<T>();
  // The text is read into a fresh object, so what a test finds there comes from the text or from
  // the defaults of InitProperties. Errors of the reader go on to the caller.
  object->LoadFromClassJSONString(text);
  return object;
}

template <class T>
std::unique_ptr<T> JSONRoundTrip(T& object, std::string* text = nullptr) {
  const std::string written = object.SaveToClassJSONString();
  if (text != nullptr) *text = written;
  return LoadedFromJSON<T>(written);
}

Bytes StreamBytes(const TG_Varnik& object, std::int32_t ident) {
  const TVarnikStream* stream = object.GetStreamProperty(ident);
  // An item without a stream and one with an empty stream both give an empty vector. Tests that
  // need the difference ask GetStreamProperty.
  return stream != nullptr ? stream->Bytes() : Bytes{};
}

void SetStream(TG_Varnik& object, std::int32_t ident, const Bytes& bytes) {
  object.SetStreamProperty(ident, std::make_unique<TVarnikStream>(bytes));
}

EVarnikError CatchVarnikError(const std::function<void()>& f) {
  try {
    f();
  } catch (const EVarnikError& e) {
    // Returned by value, because the exception object ends with the handler. Exceptions of other
    // types pass through and fail the test.
    return e;
  }
  ADD_FAILURE() << "no EVarnikError raised";
  // Reached only when nothing was raised. The failure is already recorded, and the number 0
  // matches none of the error numbers the tests expect.
  return EVarnikError(0, "");
}

std::unique_ptr<TJsonAllKinds> FilledAllKinds() {
  auto object = TG_Varnik::CreateRoot<TJsonAllKinds>();
  // The values sit at the limits of their kinds: 255, -32768, the smallest 32-bit integer, 65535
  // and 4294967295. A signed step in the wrong place or a narrower one would change at least one
  // of them. The text adds umlauts, quotes and a line feed, which need escaping.
  object->SetPVString(1, "Grüße \"draußen\"\n");
  object->SetPVByte(2, 255);
  object->SetPVInt16(3, -32768);
  object->SetPVInt32(4, std::numeric_limits<std::int32_t>::min());
  object->SetPVWord16(5, 65535);
  object->SetPVWord32(6, 4294967295u);
  object->SetPVReal(7, 0.1);
  object->SetPVTDateTime(8, DateTimeOf(2024, 7, 1, 12, 34, 56, 789));
  SetStream(*object, 9, {0, 127, 255});
  object->SetPropertyValue(10, TVarValue("Zeile 1\r\nZeile 2 ÄÖÜ"));
  object->SetPVTTime(11, DateTimeOf(1899, 12, 30, 8, 15, 0, 0));
  // Above the largest signed 64-bit integer, about 9.22e18, and still within the unsigned range.
  object->SetPVUInt64(12, 18'000'000'000'000'000'000u);
  object->SetPVInt32(20, 42);
  return object;
}

std::string AllKindsBody() {
  // The expected pairs of FilledAllKinds without the enclosing object, so that the test class and
  // the placeholder of ID 810 can be held against the same text. The indentation fits one level
  // below the root key, and the last pair ends without a comma. "Created" has +02:00 because July
  // is summer time in Berlin.
  return std::string(R"(        "Text": "Grüße \"draußen\"\n",
        "Flag": 255,
        "Small": -32768,
        "Number": -2147483648,
        "Word": 65535,
        "LongWord": 4294967295,
        "Ratio": 0.1,
        "Created": "2024-07-01T12:34:56.789+02:00",
        "Data": [
            0,
            127,
            255
        ],
        "Note": "Zeile 1\r\nZeile 2 ÄÖÜ",
        "At": "1899-12-30T08:15:00.000)") +
         BerlinOffset1899() + "\"\n";
}

// ---- The naming attribute ----

TEST_F(ClassJsonTest, AttributeReadsItsNamesAsCommaText) {
  struct Case {
    std::string_view Text;
    std::vector<std::string> Names;
    std::string Current;
  };
  // Commas and blanks outside quotes separate names, blanks around a name fall away, and a doubled
  // quote inside quotes stands for one. Two commas in a row give an empty name. The last name is
  // the current one, so "a," has an empty current name.
  const std::vector<Case> cases = {
      {"EntryName", {"EntryName"}, "EntryName"},
      {"Caption,Title", {"Caption", "Title"}, "Title"},
      {"Caption Title", {"Caption", "Title"}, "Title"},
      {"  Caption ,  Title  ", {"Caption", "Title"}, "Title"},
      {"\"Grün, Blau\",Farbe", {"Grün, Blau", "Farbe"}, "Farbe"},
      {"\"Name mit Leerzeichen\"", {"Name mit Leerzeichen"}, "Name mit Leerzeichen"},
      {"\"sagt \"\"hallo\"\"\"", {"sagt \"hallo\""}, "sagt \"hallo\""},
      {"a,,b", {"a", "", "b"}, "b"},
      {"a,", {"a", ""}, ""},
      {"", {}, ""},
  };
  for (const Case& c : cases) {
    const TVarnikAttribute attribute(3, c.Text, "TG_PropertyString");
    EXPECT_EQ(attribute.PropertyNames().Lines(), c.Names) << c.Text;
    EXPECT_EQ(attribute.PropertyName(), c.Current) << c.Text;
    EXPECT_EQ(attribute.StreamIdent(), 3);
  }
}

TEST_F(ClassJsonTest, AttributeTellsClassesFromPropertiesAndMakesItems) {
  struct Case {
    std::string_view GClassName;
    bool IsClass;
    std::optional<TPropertyKind> Kind;
  };
  using K = TPropertyKind;
  // Only the exact prefix "TGClass_" makes a class, so "tgclass_Line" is none although "TGClass_"
  // alone is. Names of kinds, on the other hand, match in any letter case. An unknown or empty
  // name counts as a property and yields no item, so callers of GetPropertyInstance have to expect
  // null.
  const std::vector<Case> cases = {
      {"TG_PropertyString", false, K::String},
      {"TG_PropertyByte", false, K::Byte},
      {"TG_PropertyInt16", false, K::Int16},
      {"TG_PropertyInt32", false, K::Int32},
      {"TG_PropertyWord16", false, K::Word16},
      {"TG_PropertyWord32", false, K::Word32},
      {"TG_PropertyReal", false, K::Real},
      {"TG_PropertyDateTime", false, K::DateTime},
      {"TG_PropertyStream", false, K::Stream},
      {"TG_PropertyMemo", false, K::Memo},
      {"TG_PropertyTime", false, K::Time},
      // Names of stored classes that the kinds' own names do not match exactly.
      {"TG_PropertyBoolean", false, K::Byte},
      {"TG_PropertyWORD16", false, K::Word16},
      {"TG_PropertyINT32", false, K::Int32},
      {"tg_propertystring", false, K::String},
      // JSON has no 64-bit words; classes and unknown names make no item.
      {"TG_PropertyUInt64", false, std::nullopt},
      {"TG_PropertyInteger", false, std::nullopt},
      {"TGClass_Line", true, std::nullopt},
      {"TGClass_", true, std::nullopt},
      {"tgclass_Line", false, std::nullopt},
      {"", false, std::nullopt},
  };
  for (const Case& c : cases) {
    const TVarnikAttribute attribute(1, "Name", c.GClassName);
    EXPECT_EQ(attribute.IsClass(), c.IsClass) << c.GClassName;
    EXPECT_EQ(attribute.IsProperty(), !c.IsClass) << c.GClassName;
    const std::unique_ptr<TG_Property> item = attribute.GetPropertyInstance();
    ASSERT_EQ(item != nullptr, c.Kind.has_value()) << c.GClassName;
    if (item) {
      EXPECT_EQ(item->Kind(), *c.Kind) << c.GClassName;
      // The new item does not carry the attribute's ident; whoever inserts it has to set the
      // ident.
      EXPECT_EQ(item->Ident(), 0) << c.GClassName;
    }
  }
}

TEST_F(ClassJsonTest, AttributeReadsOneValueIntoAnItem) {
  TG_PropertyInt32 number;
  // Takes the text of a single JSON value, not an object with a key. The item decides how the
  // value is understood, so the same number can end up as an integer or as a text.
  TVarnikAttribute::ReadPropertyValue("-17", number);
  EXPECT_EQ(number.Value, -17);
  TVarnikAttribute::ReadPropertyValue("{\"a\": 1}", number);  // wrong JSON type: unchanged
  EXPECT_EQ(number.Value, -17);

  TG_PropertyString text;
  TVarnikAttribute::ReadPropertyValue("\"Größe\"", text);
  EXPECT_EQ(text.Value, "Größe");
  TVarnikAttribute::ReadPropertyValue("1.5", text);  // the JSON text, whatever the locale
  EXPECT_EQ(text.Value, "1.5");

  TG_PropertyDateTime date;
  TVarnikAttribute::ReadPropertyValue("\"2024-07-01T12:00:00.000+02:00\"", date);
  ExpectSameTime(date.Value, DateTimeOf(2024, 7, 1, 12, 0, 0, 0), "date-time");

  TG_PropertyStream stream;
  TVarnikAttribute::ReadPropertyValue("[1, 2, 3]", stream);
  ASSERT_NE(stream.Data(), nullptr);
  EXPECT_EQ(stream.Data()->Bytes(), (Bytes{1, 2, 3}));
  // An empty array removes the data that the item held before; it does not leave an empty stream.
  TVarnikAttribute::ReadPropertyValue("[]", stream);
  EXPECT_EQ(stream.Data(), nullptr);

  EXPECT_EQ(
      CatchVarnikError([&] { TVarnikAttribute::ReadPropertyValue("[1, 2", number); }).GDError(),
      kForeignErrorID);
}

TEST_F(ClassJsonTest, AttributesBelongToExactlyTheirClass) {
  // Registering a list for the derived TJsonVersionFive has not added to this one, and
  // TJsonExport, which has no list, gets none from its base class.
  EXPECT_EQ(VarnikAttributes(TJsonVersioned::StaticVarnikClass()).size(), 1u);
  EXPECT_TRUE(VarnikAttributes(TG_Varnik::StaticVarnikClass()).empty());
  EXPECT_TRUE(VarnikAttributes(TJsonExport::StaticVarnikClass()).empty());
  const std::vector<TVarnikAttribute>& palette =
      VarnikAttributes(TTestColorPalette::StaticVarnikClass());
  ASSERT_EQ(palette.size(), 1u);
  EXPECT_EQ(palette[0].StreamIdent(), 0);
  EXPECT_EQ(palette[0].PropertyName(), "NamedColor");
  EXPECT_TRUE(palette[0].IsClass());
}

// A folder's registration may run again: the second list replaces the first.
TEST_F(ClassJsonTest, RegisteringAgainReplacesTheListInsteadOfNamingItemsTwice) {
  const TVarnikClass& versioned = TJsonVersioned::StaticVarnikClass();
  RegisterVarnikAttributes(versioned, {{1, "Other", "TG_PropertyInt32"}, {2, "More", "TG_PropertyString"}});
  ASSERT_EQ(VarnikAttributes(versioned).size(), 2u);
  EXPECT_EQ(VarnikAttributes(versioned)[0].PropertyName(), "Other");
  // Puts the original list back. Attributes are process-wide, and the tests that use
  // TJsonVersioned expect its item 1 under the name "Value".
  RegisterVarnikAttributes(versioned, {{1, "Value", "TG_PropertyInt32"}});
  ASSERT_EQ(VarnikAttributes(versioned).size(), 1u);
  EXPECT_EQ(VarnikAttributes(versioned)[0].PropertyName(), "Value");
}

// Loaders register their lists on every load, from request threads at once: the same list again
// must leave the one a reader holds in place, and readers beside writers must see whole lists.
TEST_F(ClassJsonTest, RegisteringTheSameListAgainKeepsTheListReadersHold) {
  const TVarnikClass& versioned = TJsonVersioned::StaticVarnikClass();
  const std::vector<TVarnikAttribute>& held = VarnikAttributes(versioned);
  // The address of the list's storage. If registering equal entries replaced the list, readers
  // that still hold the old reference would be left with freed memory; the address shows whether
  // the storage stayed.
  const TVarnikAttribute* first = held.data();
  RegisterVarnikAttributes(versioned, {{1, "Value", "TG_PropertyInt32"}});
  EXPECT_EQ(VarnikAttributes(versioned).data(), first);

  // Shared by all four threads, hence atomic. They only note a broken list here, and the
  // expectation follows after they have ended.
  std::atomic<bool> broken = false;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 2000; ++i) {
        // Each thread writes and reads by turns, 8000 registrations in all, so reads meet writes
        // of other threads. A list with no entry or with a doubled one would show that a reader
        // saw a half-finished change.
        RegisterVarnikAttributes(versioned, {{1, "Value", "TG_PropertyInt32"}});
        const std::vector<TVarnikAttribute>& list = VarnikAttributes(versioned);
        if (list.size() != 1 || list[0].PropertyName() != "Value") broken = true;
      }
    });
  // Has to come before the end of the test, because the threads use its locals by reference and a
  // std::thread destroyed while joinable ends the process.
  for (std::thread& thread : threads) thread.join();
  EXPECT_FALSE(broken);
  EXPECT_EQ(VarnikAttributes(versioned).data(), first);
}

// ---- Writing the class form ----

TEST_F(ClassJsonTest, NamedColorGivesItsNamedPairsWithoutStmIdf) {
  auto color = TG_Varnik::CreateRoot<TTestNamedColor>();
  color->SetEntryName("Red");
  color->SetColor(255);
  // The root key is the stored class name without "TGClass_"; the export form keeps the full name.
  // There is no "StmIdf" pair because the class has no file kind.
  EXPECT_EQ(color->SaveToClassJSONString(),
            "{\n"
            "    \"NamedColor\": {\n"
            "        \"EntryName\": \"Red\",\n"
            "        \"Color\": 255\n"
            "    }\n"
            "}");
}

TEST_F(ClassJsonTest, EveryKindIsWrittenExceptTheSixtyFourBitWord) {
  // Items 12 and 20 are filled as well, so their absence from the expected text is due to the
  // writing and not to missing values.
  auto object = FilledAllKinds();
  EXPECT_EQ(object->SaveToClassJSONString(),
            "{\n    \"JsonAllKinds\": {\n" + AllKindsBody() + "    }\n}");
}

TEST_F(ClassJsonTest, ItemsGoInIdentOrderUnlessTheFirstIdentIsZero) {
  auto color = TG_Varnik::CreateRoot<TTestNamedColor>();
  color->SetEntryName("Blau");
  color->MoveItem(1, 0);  // Color before EntryName in the list
  const std::string text = color->SaveToClassJSONString();
  // The quotes around Color are needed: the root key "NamedColor" contains the bare word and comes
  // first in the text, so a plain search would find that one.
  EXPECT_LT(text.find("EntryName"), text.find("\"Color\"")) << text;
}

TEST_F(ClassJsonTest, PlainObjectsAndEmptyObjects) {
  EXPECT_EQ(TG_Varnik::CreateRoot<TG_Varnik>()->SaveToClassJSONString(), "{}");
  // An object without items: an empty object, and BeforeTGStore does not run.
  auto recorder = TG_Varnik::CreateEmpty<TJsonRecorder>(nullptr);
  // CreateEmpty gives an object without the item that InitProperties would add. The root key is
  // written even so, unlike for a plain TG_Varnik, which gives "{}".
  EXPECT_EQ(recorder->SaveToClassJSONString(), "{\n    \"JsonRecorder\": {}\n}");
  EXPECT_EQ(recorder->Before, 0);
}

TEST_F(ClassJsonTest, AfterTGStoreRunsAlsoWhenWritingFails) {
  auto recorder = TG_Varnik::CreateRoot<TJsonRecorder>();
  recorder->SetPVInt32(1, 5);
  EXPECT_EQ(recorder->SaveToClassJSONString(),
            "{\n    \"JsonRecorder\": {\n        \"Value\": 5\n    }\n}");
  EXPECT_EQ(recorder->Before, 1);
  EXPECT_EQ(recorder->After, 1);

  auto failing = TG_Varnik::CreateRoot<TJsonFailingStore>();
  // Ident 2 is the one the attribute "Failing" names, so the writer reaches this child. Its
  // BeforeTGStore throws after the parent's has run.
  failing->SetIdent(2);
  recorder->Insert(std::move(failing));
  EXPECT_THROW(recorder->SaveToClassJSONString(), std::runtime_error);
  EXPECT_EQ(recorder->Before, 2);
  // Equal counters mean that each start was matched by an end, also on the way out through the
  // exception. An AfterTGStore that was skipped would leave 1 here.
  EXPECT_EQ(recorder->After, 2);
}

// ---- Round trips ----

TEST_F(ClassJsonTest, EveryKindRoundTripsAndTheSixtyFourBitWordKeepsItsDefault) {
  auto object = FilledAllKinds();
  const auto loaded = JSONRoundTrip(*object);
  EXPECT_EQ(loaded->GetPVString(1), "Grüße \"draußen\"\n");
  EXPECT_EQ(loaded->GetPVByte(2), 255);
  EXPECT_EQ(loaded->GetPVInt16(3), -32768);
  EXPECT_EQ(loaded->GetPVInt32(4), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(loaded->GetPVWord16(5), 65535);
  EXPECT_EQ(loaded->GetPVWord32(6), 4294967295u);
  EXPECT_EQ(loaded->GetPVReal(7), 0.1);
  ExpectSameTime(loaded->GetPVTDateTime(8), DateTimeOf(2024, 7, 1, 12, 34, 56, 789), "date-time");
  EXPECT_EQ(StreamBytes(*loaded, 9), (Bytes{0, 127, 255}));
  EXPECT_EQ(loaded->GetPVString(10), "Zeile 1\r\nZeile 2 ÄÖÜ");
  ExpectSameTime(loaded->GetPVTTime(11), DateTimeOf(1899, 12, 30, 8, 15, 0, 0), "time");
  EXPECT_EQ(loaded->GetPVUInt64(12), 99u) << "64-bit words are not written";
  EXPECT_EQ(loaded->GetPVInt32(20), 7) << "an item without attribute keeps its default";
  // Reading neither adds nor loses items: the two that are not in the text are still there with
  // their defaults.
  EXPECT_EQ(loaded->Count(), object->Count());
}

TEST_F(ClassJsonTest, RealsAndStreamsRoundTripAtTheirEdges) {
  struct Case {
    double Value;
    double Expected;  // NaN: missing
  };
  const double inf = std::numeric_limits<double>::infinity();
  const std::vector<Case> cases = {
      {0.1, 0.1},
      {-1e-300, -1e-300},
      {std::numeric_limits<double>::max(), std::numeric_limits<double>::max()},
      {std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::denorm_min()},
      {123456789.125, 123456789.125},
      {-0.0, -0.0},
      {kNaN, kNaN},  // the missing number: written as null
      {inf, kNaN},   // JSON has no infinity
  };
  for (const Case& c : cases) {
    auto object = TG_Varnik::CreateRoot<TJsonAllKinds>();
    object->SetPVReal(7, c.Value);
    // Gives the date item a value that is no date, infinity in one case and NaN in the others.
    // Both have to come back as the missing date.
    object->SetPVTDateTime(8, c.Value == inf ? inf : kNaN);
    const auto loaded = JSONRoundTrip(*object);
    const double value = loaded->GetPVReal(7);
    if (std::isnan(c.Expected)) {
      EXPECT_TRUE(std::isnan(value)) << c.Value;
    } else {
      EXPECT_EQ(value, c.Expected) << c.Value;
      // -0.0 equals 0.0, so the comparison before this line cannot see a lost sign.
      EXPECT_EQ(std::signbit(value), std::signbit(c.Expected)) << c.Value;
    }
    EXPECT_TRUE(std::isnan(loaded->GetPVTDateTime(8))) << "a date-time that does not decode";
  }

  struct StreamCase {
    std::optional<Bytes> Data;  // none: the item has no stream
  };
  // Holds each byte value from 0 to 255 once, so an encoding that fails for a single value, such
  // as 0 or one above 127, is noticed.
  Bytes all(256);
  for (int i = 0; i < 256; ++i) all[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
  for (const std::optional<Bytes>& data :
       {std::optional<Bytes>{}, std::optional<Bytes>{Bytes{}}, std::optional<Bytes>{all}}) {
    auto object = TG_Varnik::CreateRoot<TJsonAllKinds>();
    if (data) SetStream(*object, 9, *data);
    const auto loaded = JSONRoundTrip(*object);
    EXPECT_EQ(StreamBytes(*loaded, 9), data.value_or(Bytes{}));
    // The distinction between no stream and an empty one does not survive the text: both come back
    // as an item without a stream.
    if (!data || data->empty()) {
      EXPECT_EQ(loaded->GetStreamProperty(9), nullptr);
    }
  }
}

TEST_F(ClassJsonTest, BooleanItemsAndOddKindNamesReadBackInsteadOfResetting) {
  auto object = TG_Varnik::CreateRoot<TJsonLegacyNames>();
  object->SetPVBoolean(1, false);
  object->SetPVWord16(2, 65535);
  object->SetPVInt32(3, 123456);
  object->SetPVString(4, "Überschrift");
  std::string text;
  const auto loaded = JSONRoundTrip(*object, &text);
  // The item is a byte, so the Boolean is written as the number 0 and not as false. Reading
  // accepts both forms, as the end of this test shows.
  EXPECT_NE(text.find("\"Visible\": 0"), std::string::npos) << text;
  EXPECT_FALSE(loaded->GetPVBoolean(1));
  EXPECT_EQ(loaded->GetPVWord16(2), 65535);
  EXPECT_EQ(loaded->GetPVInt32(3), 123456);
  EXPECT_EQ(loaded->GetPVString(4), "Überschrift");

  // A JSON Boolean sets the byte item too.
  const auto fromTrue =
      LoadedFromJSON<TJsonLegacyNames>(R"({"JsonLegacyNames": {"Visible": true}})");
  EXPECT_TRUE(fromTrue->GetPVBoolean(1));
  EXPECT_EQ(fromTrue->GetPVByte(1), 1);
}

TEST_F(ClassJsonTest, FormerNamesAreReadAndTheCurrentNameIsWritten) {
  const auto loaded =
      LoadedFromJSON<TJsonLegacyNames>(R"({"JsonLegacyNames": {"Caption": "Alt"}})");
  EXPECT_EQ(loaded->GetPVString(4), "Alt");
  // The text was read under the former name "Caption" and is now written under "Title" alone, so
  // loading and saving once moves a text to the current names.
  const std::string text = loaded->SaveToClassJSONString();
  EXPECT_NE(text.find("\"Title\": \"Alt\""), std::string::npos) << text;
  EXPECT_EQ(text.find("Caption"), std::string::npos) << text;
  // With both present the names are tried in their order: the former name first.
  EXPECT_EQ(LoadedFromJSON<TJsonLegacyNames>(R"({"X": {"Title": "Neu", "Caption": "Alt"}})")
                ->GetPVString(4),
            "Alt");
  // Items missing from the text keep their defaults.
  EXPECT_EQ(loaded->GetPVWord16(2), 7);
  EXPECT_TRUE(loaded->GetPVBoolean(1));
}

TEST_F(ClassJsonTest, RealClassesRoundTrip) {
  auto shortCut = TG_Varnik::CreateRoot<TGClass_ShortCut>();
  shortCut->SetCtrl(true);
  shortCut->SetAlt(true);
  shortCut->SetLetter("Ö");
  std::string text;
  auto loadedShortCut = JSONRoundTrip(*shortCut, &text);
  EXPECT_TRUE(loadedShortCut->IsSameShortCut(shortCut.get())) << text;
  EXPECT_EQ(
      text,
      "{\n    \"ShortCut\": {\n        \"Shift\": 0,\n        \"Ctrl\": 1,\n        \"Alt\": 1,\n"
      "        \"Letter\": \"Ö\"\n    }\n}");

  auto entry = TG_Varnik::CreateRoot<TGClass_StringResourceEntry>();
  // The largest unsigned 32-bit ID. Passing through a signed integer it would turn into -1.
  entry->SetResourceID(4294967295u);
  entry->SetResourceString(gstr_german, "Größe");
  entry->SetResourceString(gstr_russian, "Размер");
  const auto loadedEntry = JSONRoundTrip(*entry);
  EXPECT_TRUE(loadedEntry->Compare_ClassIdenticalWith(entry.get()));
  EXPECT_EQ(loadedEntry->GetResourceString(gstr_russian), "Размер");

  auto ids = TG_Varnik::CreateRoot<TGClass_IDList>();
  // Contains a zero, a value used twice and the largest ID in no sorted order. The list has to
  // come back exactly like this, without sorting, joining or dropping.
  ids->AddIDs(std::vector<std::uint32_t>{3, 0, 4294967295u, 3});
  const auto loadedIDs = JSONRoundTrip(*ids, &text);
  std::vector<std::uint32_t> values;
  loadedIDs->CopyIds(values);
  EXPECT_EQ(values, (std::vector<std::uint32_t>{3, 0, 4294967295u, 3})) << text;
}

TEST_F(ClassJsonTest, RootCollectionsKeepAllTheirMembers) {
  auto table = TG_Varnik::CreateRoot<TGClass_StringResources>();
  table->AddResourceEntry(2)->SetResourceString(gstr_english, "Two");
  table->AddResourceEntry(1)->SetResourceString(gstr_german, "Eins – äöü");
  // The entries were added as 2 and 1. The table is brought into order before it is written and
  // looked up by ID.
  table->SortResources();
  std::string text;
  const auto loaded = JSONRoundTrip(*table, &text);
  ASSERT_EQ(loaded->Count(), 2) << text;
  EXPECT_EQ(loaded->GetResourceInLanguage(1, gstr_german), "Eins – äöü");
  EXPECT_EQ(loaded->GetResourceInLanguage(2, gstr_english), "Two");
  EXPECT_NE(text.find("\"StringResourceEntry\": ["), std::string::npos) << text;

  // The form with one member as a plain object reads that member.
  const auto single = LoadedFromJSON<TGClass_StringResources>(
      R"({"StringResources": {"StringResourceEntry": )"
      R"({"ResourceID": 7, "ResourceStringENG": "Seven"}}})");
  // A single member written as an object instead of an array of one element gives one entry, not
  // an error and not an empty table.
  ASSERT_EQ(single->Count(), 1);
  EXPECT_EQ(single->GetResourceInLanguage(7, gstr_english), "Seven");
}

TEST_F(ClassJsonTest, TheWholeMessageTableRoundTrips) {
  TGClass_StringResources& messages = VarnikStringResources();
  // Without a loaded message table the comparison below would succeed on two empty tables.
  // Stopping here keeps such a result from passing.
  ASSERT_GT(messages.Count(), 2000);
  const auto loaded = JSONRoundTrip(messages);
  EXPECT_TRUE(loaded->Compare_ClassIdenticalWith(&messages));
  EXPECT_EQ(loaded->GetResourceInLanguage(1627, gstr_german),
            messages.GetResourceInLanguage(1627, gstr_german));
}

TEST_F(ClassJsonTest, ChildObjectsAndCollectionsRoundTrip) {
  auto holder = TG_Varnik::CreateRoot<TJsonHolder>();
  holder->Color().SetEntryName("Rot");
  holder->Color().SetColor(255);
  holder->Palette().Add("Grün", 65280);
  holder->Palette().Add("Blau", 16711680);
  holder->IDs().AddIDs(std::vector<std::uint32_t>{1, 4294967295u});
  holder->Lines().AddString("a=1");
  holder->Lines().AddString("Über");
  holder->Values().AddPropertyCollectionItem(TPropertyKind::Real);
  // Index 0 exists only because the line above has added an item; the value is set in a second
  // step.
  holder->Values().SetFloatValue(0, -1e-300);
  std::string text;
  const auto loaded = JSONRoundTrip(*holder, &text);
  EXPECT_TRUE(loaded->Compare_ClassIdenticalWith(holder.get())) << text;
  EXPECT_EQ(loaded->Palette().Count(), 2);
  // The second member is still the second one, so the order in the array is the order in the
  // collection.
  EXPECT_EQ(static_cast<TTestNamedColor*>(loaded->Palette().At(1)->AsVarnik())->EntryName(),
            "Blau");
  EXPECT_EQ(loaded->Values().GetFloatValue(0), -1e-300);
  EXPECT_NE(text.find(R"("Palette": [
            {
                "EntryName": "Grün",
                "Color": 65280
            },)"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find(R"("IDs": [
            1,
            4294967295
        ],)"),
            std::string::npos)
      << text;
}

TEST_F(ClassJsonTest, PlaceholderRoundTripsEveryKindUnderTheFormerClassName) {
  const std::string text = "{\n    \"KorvelO_Action\": {\n" + AllKindsBody() + "    }\n}";
  auto placeholder = CreateRootByClassID(kKorvelO_FoundationClassID);
  placeholder->LoadFromClassJSONString(text);
  // The 11 items are idents 1 to 11 of the text. Item 12 is not in it, and item 20 has no
  // attribute, so a placeholder, which has no items of its own, gets neither.
  EXPECT_EQ(placeholder->Count(), 11);
  EXPECT_EQ(placeholder->SaveToClassJSONString(), text);
  EXPECT_EQ(placeholder->GetPVString(1), "Grüße \"draußen\"\n");

  // Its class stream keeps the items as well.
  TVarnikStream stream;
  // The items were made from the attributes alone. Going through the binary stream and back to the
  // same JSON text shows that each was given a kind the stream can store.
  placeholder->SaveVarnikClassToStream(stream);
  stream.SetPosition(0);
  auto again = CreateRootByClassID(kKorvelO_FoundationClassID);
  again->LoadVarnikClassFromStream(stream);
  EXPECT_EQ(again->SaveToClassJSONString(), text);
}

TEST_F(ClassJsonTest, ClassJSONFilesAreUTF8) {
  // The process ID keeps test runs that go on at the same time out of each other's files.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("ClassJsonTest-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string fileName = (folder / "Farbe.json").string();

  auto color = TG_Varnik::CreateRoot<TTestNamedColor>();
  color->SetEntryName("Weiß");
  color->SetColor(16777215);
  color->SaveToClassJSONFile(fileName);
  // Read in binary mode, so the comparison is byte for byte: no byte-order mark before the text
  // and no changed line ends.
  std::ifstream in(fileName, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  EXPECT_EQ(content.str(), color->SaveToClassJSONString());

  auto loaded = TG_Varnik::CreateRoot<TTestNamedColor>();
  loaded->LoadFromClassJSONFile(fileName);
  EXPECT_EQ(loaded->EntryName(), "Weiß");
  EXPECT_EQ(loaded->Color(), 16777215);

  // A byte-order mark and CR LF line breaks, as other editors write them.
  std::ofstream(fileName, std::ios::binary)
      << "\xEF\xBB\xBF{\r\n  \"NamedColor\": {\"EntryName\": \"Schwarz\", \"Color\": 0}\r\n}\r\n";
  // The stream of the statement above was a temporary, closed and written out at the end of that
  // statement, so the file is complete here. The object still holds the values of the first load,
  // which the new ones replace.
  loaded->LoadFromClassJSONFile(fileName);
  EXPECT_EQ(loaded->EntryName(), "Schwarz");

  EXPECT_THROW(loaded->LoadFromClassJSONFile((folder / "fehlt.json").string()), std::system_error);
  std::filesystem::remove_all(folder);
}

// ---- Local times ----

TEST_F(ClassJsonTest, DateTimesAreWrittenAsLocalTimeWithTheOffsetOfTheirDay) {
  struct Case {
    double Value;
    std::string Text;
  };
  // On 31 March 2024 the clock goes from 02:00 to 03:00, so 01:59:59.999 still has +01:00 and
  // 03:00, one millisecond later, has +02:00. The offset must therefore be found for the instant
  // itself and not once for the day or for today.
  const std::vector<Case> cases = {
      {DateTimeOf(2024, 7, 1, 12, 34, 56, 789), "2024-07-01T12:34:56.789+02:00"},
      {DateTimeOf(2024, 1, 15, 8, 0, 0, 0), "2024-01-15T08:00:00.000+01:00"},
      {DateTimeOf(2024, 3, 31, 1, 59, 59, 999), "2024-03-31T01:59:59.999+01:00"},
      {DateTimeOf(2024, 3, 31, 3, 0, 0, 0), "2024-03-31T03:00:00.000+02:00"},
      // The hour that repeats in autumn: its later occurrence.
      {DateTimeOf(2024, 10, 27, 2, 30, 0, 0), "2024-10-27T02:30:00.000+01:00"},
      {DateTimeOf(1899, 12, 30, 12, 0, 0, 0),
       std::string("1899-12-30T12:00:00.000") + BerlinOffset1899()},
  };
  for (const Case& c : cases) {
    auto object = TG_Varnik::CreateRoot<TJsonAllKinds>();
    object->SetPVTDateTime(8, c.Value);
    const std::string text = object->SaveToClassJSONString();
    EXPECT_NE(text.find("\"Created\": \"" + c.Text + "\""), std::string::npos) << text;
    ExpectSameTime(JSONRoundTrip(*object)->GetPVTDateTime(8), c.Value, c.Text);
  }

  // Zones whose offsets have seconds (as local mean time has): the form shows the minutes,
  // and the value still reads back unchanged.
  struct ZoneCase {
    const char* Zone;
    std::string Text;
  };
  // The value is a local time without a zone, so the same 12:34:56.789 appears in each of the
  // texts and only the ending changes.
  const double value = DateTimeOf(2024, 7, 1, 12, 34, 56, 789);
  for (const ZoneCase& c : std::vector<ZoneCase>{{"UTC0", "2024-07-01T12:34:56.789Z"},
                                                 {"LMT-0:53:28", "2024-07-01T12:34:56.789+00:53"},
                                                 {"LMT+4:56:02", "2024-07-01T12:34:56.789-04:56"},
                                                 {"IST-5:30", "2024-07-01T12:34:56.789+05:30"}}) {
    // Lies within the fixture's Berlin scope and gives that zone back at the end of each round.
    // POSIX zone texts count the other way round: "IST-5:30" is east of UTC and appears as +05:30.
    TZoneScope zone(c.Zone);
    auto object = TG_Varnik::CreateRoot<TJsonAllKinds>();
    object->SetPVTDateTime(8, value);
    const std::string text = object->SaveToClassJSONString();
    EXPECT_NE(text.find("\"" + c.Text + "\""), std::string::npos) << c.Zone << text;
    // With 53 minutes and 28 seconds in the zone and "+00:53" in the text, calculating with the
    // written offset alone would shift the value by 28 seconds. It must come back to the
    // millisecond.
    ExpectSameTime(JSONRoundTrip(*object)->GetPVTDateTime(8), value, c.Zone);
  }
}

TEST_F(ClassJsonTest, DateTimeTextsAreReadAsLocalTime) {
  struct Case {
    std::string Text;
    double Expected;
  };
  const double noon = DateTimeOf(2024, 7, 1, 12, 34, 56, 789);
  // Berlin has +02:00 in July, so the noon value is 10:34:56.789 in UTC; 15:34 with +05:00 and
  // 06:34 with -04:00 are the same instant. In December the offset is one hour, which carries
  // 23:30 UTC into the next year. A text that is no date gives 0, not the missing date.
  const std::vector<Case> cases = {
      {"2024-07-01T12:34:56.789+02:00", noon},  // written here
      {"2024-07-01T10:34:56.789Z", noon},       // UTC
      {"2024-07-01T15:34:56.789+05:00", noon},  // another zone
      {"2024-07-01T06:34:56.789-04:00", noon},
      {"2024-07-01T12:34:56.789", noon},  // no offset: local already
      {"20240701T123456.789", noon},
      {"2024-07-01", DateTimeOf(2024, 7, 1, 0, 0, 0, 0)},
      {"2024-12-31T23:30:00.000Z", DateTimeOf(2025, 1, 1, 0, 30, 0, 0)},
      {"kein Datum", 0},
      {"2024-13-01T00:00:00Z", 0},
      {"", 0},
  };
  for (const Case& c : cases) {
    // The same text goes into the date item and into the time item, which have to read it alike,
    // including its date.
    const auto loaded = LoadedFromJSON<TJsonAllKinds>(R"({"JsonAllKinds": {"Created": ")" + c.Text +
                                                      R"(", "At": ")" + c.Text + "\"}}");
    ExpectSameTime(loaded->GetPVTDateTime(8), c.Expected, c.Text);
    ExpectSameTime(loaded->GetPVTTime(11), c.Expected, c.Text + " (time)");
  }
  // Other JSON values: a number is no ISO 8601 text, null is the missing date.
  ExpectSameTime(LoadedFromJSON<TJsonAllKinds>(R"({"X": {"Created": 45000}})")->GetPVTDateTime(8),
                 0, "number");
  ExpectSameTime(LoadedFromJSON<TJsonAllKinds>(R"({"X": {"Created": null}})")->GetPVTDateTime(8),
                 kNaN, "null");

  // The general reader stays as it is: UTC.
  bool ok = false;
  // This reader converts to UTC and knows no local zone: 12:34 with +02:00 becomes 10:34. The
  // class form needs its own way to local time for that reason.
  ExpectSameTime(TryISO8601ToDate("2024-07-01T12:34:56.789+02:00", ok),
                 DateTimeOf(2024, 7, 1, 10, 34, 56, 789), "general reader");
  EXPECT_TRUE(ok);
}

// ---- "StmIdf" ----

TEST_F(ClassJsonTest, StmIdfCarriesTheClassVersionAndRefusesNewerTexts) {
  auto versioned = TG_Varnik::CreateRoot<TJsonVersioned>();
  versioned->SetPVInt32(1, 3);
  EXPECT_EQ(versioned->SaveToClassJSONString(),
            "{\n    \"JsonVersioned\": {\n        \"Value\": 3\n    },\n    \"StmIdf\": 1.8\n}");
  EXPECT_NE(
      TG_Varnik::CreateRoot<TJsonVersionFive>()->SaveToClassJSONString().find("\"StmIdf\": 5\n"),
      std::string::npos);

  struct Case {
    std::string StmIdf;
    std::optional<std::uint16_t> Error;
  };
  // The limit is the class's own 1.8: texts of the same or an older version load, newer ones give
  // 1627. A "StmIdf" that is not a number is refused as a malformed text, which has another error
  // number.
  const std::vector<Case> cases = {
      {"1.8", std::nullopt},
      {"1.7", std::nullopt},
      {"0", std::nullopt},
      {"1.8000000000001", std::nullopt},  // within the tolerance of the comparison
      {"1.9", 1627},
      {"2", 1627},
      {"\"1.8\"", kForeignErrorID},
      {"null", kForeignErrorID},
  };
  for (const Case& c : cases) {
    auto object = TG_Varnik::CreateRoot<TJsonVersioned>();
    // "StmIdf" stands after the object in the text, yet it decides whether the object may be
    // loaded. The reader has to look at it before it takes over any value.
    const std::string text = R"({"JsonVersioned": {"Value": 9}, "StmIdf": )" + c.StmIdf + "}";
    if (!c.Error) {
      object->LoadFromClassJSONString(text);
      EXPECT_EQ(object->GetPVInt32(1), 9) << c.StmIdf;
      continue;
    }
    const EVarnikError error = CatchVarnikError([&] { object->LoadFromClassJSONString(text); });
    EXPECT_EQ(error.GDError(), *c.Error) << c.StmIdf;
    EXPECT_EQ(object->GetPVInt32(1), 0) << c.StmIdf << ": the object stays as it was";
    if (*c.Error == 1627) {
      // The message is filled in with 0 and 18, the version of the class, not the one found in the
      // text.
      EXPECT_EQ(error.Message(), GetResourceTextFmt(1627, {0, 18}));
    }
  }
  // A class without a file kind counts as version 0.
  auto color = TG_Varnik::CreateRoot<TTestNamedColor>();
  color->LoadFromClassJSONString(R"({"NamedColor": {"Color": 1}, "StmIdf": 0})");
  EXPECT_EQ(color->Color(), 1);
  EXPECT_EQ(CatchVarnikError([&] {
              // With no file kind the limit is 0, so 0.5 already counts as newer. The empty object
              // would otherwise load without complaint.
              color->LoadFromClassJSONString(R"({"NamedColor": {}, "StmIdf": 0.5})");
            }).GDError(),
            1627);
}

// ---- Bad texts ----

TEST_F(ClassJsonTest, TextsThatLoadNothingLeaveTheObjectAsItWas) {
  // The object has to be the value of the first pair. That is why the last text loads nothing
  // although it holds a proper "NamedColor": its first pair is "StmIdf" with a number. None of
  // these texts raises an error.
  for (const std::string text :
       {"[1, 2]", "42", "\"NamedColor\"", "null", "{}", R"({"NamedColor": 5})",
        R"({"NamedColor": [{"Color": 1}]})", R"({"StmIdf": 0, "NamedColor": {"Color": 1}})"}) {
    auto color = TG_Varnik::CreateRoot<TTestNamedColor>();
    color->SetEntryName("Rot");
    color->SetColor(255);
    color->LoadFromClassJSONString(text);
    EXPECT_EQ(color->EntryName(), "Rot") << text;
    EXPECT_EQ(color->Color(), 255) << text;
  }
}

TEST_F(ClassJsonTest, UnknownKeysAndWrongTypesArePassedOver) {
  struct Case {
    std::string Body;
    std::string EntryName;
    std::int32_t Color;
  };
  // Once the object itself is found, items that are missing or of an unsuitable type go back to
  // their defaults: the preset 255 becomes 0 in the first two cases. Simple values are converted,
  // so "12" gives 12, true gives 1 and the number 1.5e3 the text "1500.0".
  const std::vector<Case> cases = {
      {R"("EntryName": "Blau")", "Blau", 0},  // the root key is not checked
      {R"("EntryName": {"a": 1}, "Color": [1, 2])", "", 0},
      {R"("Unbekannt": 1, "Color": "12")", "", 12},
      {R"("Color": true)", "", 1},
      {R"("Color": 2147483647, "EntryName": 5)", "5", 2147483647},
      {R"("EntryName": 1.5e3, "Color": -2147483648)", "1500.0",
       std::numeric_limits<std::int32_t>::min()},
  };
  for (const Case& c : cases) {
    auto color = TG_Varnik::CreateRoot<TTestNamedColor>();
    color->SetEntryName("Rot");
    color->SetColor(255);
    color->LoadFromClassJSONString(R"({"Irgendwas": {)" + c.Body + "}}");
    EXPECT_EQ(color->EntryName(), c.EntryName) << c.Body;
    EXPECT_EQ(color->Color(), c.Color) << c.Body;
  }
}

TEST_F(ClassJsonTest, BadValuesRaiseClearErrorsAndChangeNothing) {
  struct Case {
    std::string Text;
    std::string Expected;  // "varnik", "cast", "overflow"
  };
  // Three kinds of failure: a text that cannot be parsed, including 1e400, which is beyond a
  // double; a value that is no number; and a number outside the 32-bit range, where 2147483648 is
  // the first one too large.
  const std::vector<Case> cases = {
      {"kein JSON", "varnik"},
      {R"({"NamedColor": {"Color": 1})", "varnik"},
      {"", "varnik"},
      {R"({"NamedColor": {"Color": 1e400}})", "varnik"},
      {R"({"NamedColor": {"Color": "abc"}})", "cast"},
      {R"({"NamedColor": {"Color": null}})", "cast"},
      {R"({"NamedColor": {"Color": 1e20}})", "overflow"},
      {R"({"NamedColor": {"Color": 99999999999999999999999}})", "overflow"},
      {R"({"NamedColor": {"Color": 2147483648}})", "overflow"},
  };
  for (const Case& c : cases) {
    auto color = TG_Varnik::CreateRoot<TTestNamedColor>();
    color->SetColor(255);
    try {
      color->LoadFromClassJSONString(c.Text);
      ADD_FAILURE() << "no error: " << c.Text;
    } catch (const EVarnikError& e) {
      EXPECT_EQ(c.Expected, "varnik") << c.Text;
      EXPECT_EQ(e.GDError(), kForeignErrorID) << c.Text;
      EXPECT_NE(e.Message().find("JSON"), std::string::npos) << e.Message();
    } catch (const EVariantOverflowError&) {
      EXPECT_EQ(c.Expected, "overflow") << c.Text;
    } catch (const EVariantTypeCastError&) {
      EXPECT_EQ(c.Expected, "cast") << c.Text;
    }
    // In the cast and overflow cases the text was parsed and the error came from a single value.
    // The old colour must remain even then, so new values may not reach the object until all of
    // them have been read.
    EXPECT_EQ(color->Color(), 255) << c.Text;
  }
}

TEST_F(ClassJsonTest, StreamValuesMustBeArraysOfBytes) {
  struct Case {
    std::string Data;
    std::optional<Bytes> Expected;  // none: EVarnikError 2000
  };
  // An element has to be a number with a whole value from 0 to 255: 1.0 passes, while 1.5, 256, -1
  // and the text "1" do not. Anything but an array is refused as well.
  const std::vector<Case> cases = {
      {"[]", Bytes{}},           {"[0, 255]", Bytes{0, 255}},
      {"[1.0, 2]", Bytes{1, 2}}, {"[256]", std::nullopt},
      {"[-1]", std::nullopt},    {"[1.5]", std::nullopt},
      {"[\"1\"]", std::nullopt}, {"[[1]]", std::nullopt},
      {"[null]", std::nullopt},  {"\"AAEC\"", std::nullopt},
      {"{}", std::nullopt},      {"1e3", std::nullopt},
  };
  for (const Case& c : cases) {
    auto object = TG_Varnik::CreateRoot<TJsonAllKinds>();
    // The preset shows both outcomes: "[]" has to clear it, and a refused value has to leave it in
    // place.
    SetStream(*object, 9, {9, 9});
    const std::string text = R"({"JsonAllKinds": {"Data": )" + c.Data + "}}";
    if (c.Expected) {
      object->LoadFromClassJSONString(text);
      EXPECT_EQ(StreamBytes(*object, 9), *c.Expected) << c.Data;
    } else {
      EXPECT_EQ(CatchVarnikError([&] { object->LoadFromClassJSONString(text); }).GDError(),
                kForeignErrorID)
          << c.Data;
      EXPECT_EQ(StreamBytes(*object, 9), (Bytes{9, 9})) << c.Data;
    }
  }
}

TEST_F(ClassJsonTest, NestingIsBoundedAndDeepTextsDoNotCrash) {
  // nested(1) gives {"JsonTree": {"Level": 0, "Child": {"Level": 1}}}. Each level adds one child,
  // so the text holds one node more than the argument says.
  const auto nested = [](int levels) {
    std::string text = R"({"JsonTree": )";
    for (int i = 0; i < levels; ++i) text += R"({"Level": )" + std::to_string(i) + R"(, "Child": )";
    text += R"({"Level": )" + std::to_string(levels) + "}";
    for (int i = 0; i < levels; ++i) text += "}";
    return text + "}";
  };
  auto tree = TG_Varnik::CreateRoot<TJsonTree>();
  tree->LoadFromClassJSONString(nested(100));
  int depth = 0;
  for (const TJsonTree* node = tree.get(); node != nullptr; node = node->Child()) {
    EXPECT_EQ(node->GetPVInt32(2), depth);
    ++depth;
  }
  // 100 children and the root make 101 nodes, each with its own depth as its level.
  EXPECT_EQ(depth, 101);
  EXPECT_EQ(tree->SaveToClassJSONString(),
            LoadedFromJSON<TJsonTree>(tree->SaveToClassJSONString())->SaveToClassJSONString());

  EXPECT_EQ(CatchVarnikError([&] {
              // This text is well formed, with more nested objects than the loader allows. It must
              // end with error 1631 and not by exhausting the stack.
              tree->LoadFromClassJSONString(nested(kMaxLoadedDepth + 5));
            }).GDError(),
            1631);

  // Arrays where a text is expected are passed over; a text nested deeper than the loaded
  // objects ever are is refused before it is parsed, the object unchanged.
  const auto arrays = [](int levels) {
    return std::string(levels, '[') + std::string(levels, ']');
  };
  auto color = TG_Varnik::CreateRoot<TTestNamedColor>();
  // 400 nested arrays are still parsed. As a value for a text item they count as the wrong type,
  // so EntryName is empty while Color is read as usual.
  color->LoadFromClassJSONString(R"({"NamedColor": {"EntryName": )" + arrays(400) +
                                 R"(, "Color": 3}})");
  EXPECT_EQ(color->Color(), 3);
  EXPECT_EQ(color->EntryName(), "");
  // Deep enough that a parser calling itself for each bracket could use up the stack, so the depth
  // has to be found before parsing. The colour read above, 3, has to stay.
  const std::string deep =
      R"({"NamedColor": {"EntryName": )" + arrays(100'000) + R"(, "Color": 4}})";
  EXPECT_EQ(CatchVarnikError([&] { color->LoadFromClassJSONString(deep); }).GDError(), 1631);
  EXPECT_EQ(color->Color(), 3);
  // Brackets inside texts do not count.
  color->LoadFromClassJSONString(R"({"NamedColor": {"EntryName": ")" + arrays(2'000) +
                                 R"(\"[", "Color": 5}})");
  EXPECT_EQ(color->Color(), 5);
  EXPECT_EQ(color->EntryName(), arrays(2'000) + "\"[");
}

// ---- The export form ----

TEST_F(ClassJsonTest, ExportShowsTheListedPublishedProperties) {
  auto object = TG_Varnik::CreateRoot<TJsonExport>();
  object->SetPVString(1, "Bohrung Süd");
  // The children are those that InitProperties made under idents 2 to 5, so the casts hold as long
  // as those idents and classes stay as they are.
  auto& color = static_cast<TTestNamedColor&>(*object->GetObject(2)->AsVarnik());
  color.SetEntryName("Rot");
  color.SetColor(255);
  auto& palette = static_cast<TTestColorPalette&>(*object->GetObject(3)->AsVarnik());
  palette.Add("Grün", 65280);
  static_cast<TGClass_IDList&>(*object->GetObject(4)->AsVarnik()).AddID(4294967295u);
  static_cast<TGClass_StringList&>(*object->GetObject(5)->AsVarnik()).AddString("Ü=1");
  // The root key is the full class name, unlike in the class form. The enumeration appears as its
  // number, NaN as null, and collections become plain arrays. "Hidden" is missing because it is
  // not listed; the four listed names without a pair are left out altogether and do not appear as
  // null.
  EXPECT_EQ(object->SaveToJSONExportString(), std::string(R"({
    "TGClass_JsonExport": {
        "Name": "Bohrung Süd",
        "Count": -7,
        "Big": 1099511627776,
        "Initial": "Ä",
        "Active": true,
        "Kind": 3,
        "Ratio": 0.25,
        "Missing": null,
        "Created": "2024-07-01T12:34:56.789+02:00",
        "At": "1899-12-30T12:00:00.000)") + BerlinOffset1899() +
                                                  R"(",
        "Color": {
            "EntryName": "Rot",
            "Color": 255
        },
        "Palette": [
            {
                "EntryName": "Grün",
                "Color": 65280
            }
        ],
        "IDs": [
            4294967295
        ],
        "Lines": [
            "Ü=1"
        ]
    }
})");
}

TEST_F(ClassJsonTest, ExportWithoutNamesHasNoPairsAndStoresAroundEveryStep) {
  // A collection keeps its array even without members. TJsonAllKinds in the next check has naming
  // attributes but lists no names for the export, which gives "{}": attributes serve the class
  // form only.
  EXPECT_EQ(TG_Varnik::CreateRoot<TTestColorPalette>()->SaveToJSONExportString(),
            "{\n    \"TGClass_ColorPalette\": []\n}");
  EXPECT_EQ(TG_Varnik::CreateRoot<TJsonAllKinds>()->SaveToJSONExportString(), "{}");

  auto recorder = TG_Varnik::CreateRoot<TJsonRecorder>();
  recorder->SetPVInt32(1, 4);
  EXPECT_EQ(recorder->SaveToJSONExportString(),
            "{\n    \"TGClass_JsonRecorder\": {\n        \"Value\": 4\n    }\n}");
  EXPECT_EQ(recorder->Before, 1);
  EXPECT_EQ(recorder->After, 1);
  // The getter now throws while the export is under way. The counters have to rise together again,
  // as they do when writing the class form fails.
  recorder->FailInExport = true;
  EXPECT_THROW(recorder->SaveToJSONExportString(), std::runtime_error);
  EXPECT_EQ(recorder->Before, 2);
  EXPECT_EQ(recorder->After, 2);
}

// ---- Hooks ----

TEST_F(ClassJsonTest, BaseHooksDoNothing) {
  auto color = TG_Varnik::CreateRoot<TTestNamedColor>();
  color->SetColor(5);
  // The hook of the base class takes the text and changes nothing; the colour stays 5 although the
  // text offers 9. A class that wants to read its own form has to override it.
  color->AssignPropertiesFromJSON(R"({"Color": 9})");
  EXPECT_EQ(color->Color(), 5);
  TVarnikStream stream;
  EXPECT_EQ(color->AddCollectionClassItemFromJSON("{}", stream), nullptr);
  TPublishedProperties published;
  TG_Varnik::CreateRoot<TG_Varnik>()->GetPublishedProperties(published);
  // The object that filled the list is already gone here. That does no harm, because the base
  // class adds no getters that could refer to it.
  EXPECT_TRUE(published.Properties().empty());
}

}  // namespace
}  // namespace varnik
