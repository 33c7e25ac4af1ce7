// The class JSON form (a reloadable picture of an object with named items), the export form for
// web clients, the naming attributes and their process-wide table.
#include "core/model/ClassJson.h"

#include <time.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/model/VarnikLoaded.h"
#include "core/util/VarnikError.h"
#include "core/model/ClassRegistry.h"
#include "core/util/ClassStream.h"
#include "core/util/StreamIdentifiers.h"
#include "core/model/Varnik.h"
#include "core/model/VarnikSort.h"
#include "core/text/DateFormats.h"
#include "core/text/DateText.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/text/TextLists.h"
#include "core/util/FloatCompare.h"
#include "core/util/MessageIds.h"
#include "core/util/SafeFile.h"

namespace varnik {

namespace {

// Key order is part of both forms.
using TJson = nlohmann::ordered_json;

constexpr int kIndentation = 4;
constexpr const char* kStmIdfKey = "StmIdf";

constexpr std::int64_t kMsPerDay = 86'400'000;
// Days from 30.12.1899 to 01.01.1970.
constexpr std::int64_t kUnixEpochDays = 25'569;

// ---- Errors ----

// The JSON library's failures, like every foreign error: message 2000 with the text and ".".
[[noreturn]] void RaiseJSONError(std::string text) {
  throw EVarnikError(kForeignErrorID, std::move(text) + ".");
}

[[noreturn]] void RaiseJSONError(const nlohmann::json::exception& error) {
  std::string text = error.what();
  // "[json.exception.parse_error.101] parse error at ...": the bracketed tag means nothing to a
  // reader of the message.
  if (!text.empty() && text.front() == '[') {
    const auto close = text.find("] ");
    if (close != std::string::npos) text.erase(0, close + 2);
  }
  RaiseJSONError("JSON " + text);
}

// Runs f; a JSON library exception leaves as EVarnikError, everything else unchanged.
template <class F>
auto GuardJSON(F&& f) -> decltype(f()) {
  try {
    return f();
  } catch (const nlohmann::json::exception& error) {
    RaiseJSONError(error);
  }
}

std::string Dump(const TJson& json) {
  // Invalid UTF-8 in a text item becomes U+FFFD instead of failing the whole document.
  return json.dump(kIndentation, ' ', false, TJson::error_handler_t::replace);
}

// Deepest nesting of arrays and objects a text may have: two levels (an object and a member
// array) for each level of loaded objects, and a few for the root. The JSON library copies
// values recursively when an object grows, so a deeper text could exhaust the stack.
constexpr int kMaxJSONNesting = 2 * kMaxLoadedDepth + 8;

bool NestsTooDeep(std::string_view text) { return JSONNestsTooDeep(text, kMaxJSONNesting); }

TJson Parse(std::string_view text) {
  // The same refusal as a class stream nested too deep.
  if (NestsTooDeep(text)) throw EVarnikError::CreateRes(kMsgBadBlock);
  try {
    return TJson::parse(text);
  } catch (const nlohmann::json::exception& error) {
    RaiseJSONError(error);
  }
}

// AfterTGStore also when a step in between fails.
class TStoreScope {
 public:
  explicit TStoreScope(TG_Varnik& object) : FObject(object) { FObject.BeforeTGStore(); }
  ~TStoreScope() { FObject.AfterTGStore(); }
  TStoreScope(const TStoreScope&) = delete;
  TStoreScope& operator=(const TStoreScope&) = delete;

 private:
  TG_Varnik& FObject;
};

// ---- Local time ----

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Whole milliseconds since 30.12.1899 00:00, rounded as the date-time decodes.
bool DateTimeToMilliseconds(double dateTime, std::int64_t& milliseconds) {
  TDateTimeParts parts;
  double date = 0;
  if (!TryDecodeDateTime(dateTime, parts) ||
      !TryEncodeDate(parts.Year, parts.Month, parts.Day, date))
    return false;
  milliseconds = static_cast<std::int64_t>(date) * kMsPerDay +
                 ((parts.Hour * 60LL + parts.Minute) * 60 + parts.Second) * 1000 +
                 parts.Millisecond;
  return true;
}

std::int64_t UnixSeconds(std::int64_t milliseconds) {
  return FloorDiv(milliseconds, 1000) - kUnixEpochDays * 86'400;
}

// Seconds east of UTC of the process's time zone at a UTC instant (the zone's own offsets,
// local mean time before standard time included); the process locale is not involved.
std::int64_t LocalOffsetAt(std::int64_t unixSeconds) {
  const auto instant = static_cast<time_t>(unixSeconds);
  struct tm local {};
  if (localtime_r(&instant, &local) == nullptr) return 0;
  return static_cast<std::int64_t>(timegm(&local)) - unixSeconds;
}

// The offset of a local wall-clock time: the one under which it really occurs. A time the
// clocks skip keeps the offset before the change; a repeated time takes the later occurrence.
std::int64_t LocalOffsetOfWallTime(std::int64_t wallSeconds) {
  const std::int64_t guess = LocalOffsetAt(wallSeconds);
  const std::int64_t first = LocalOffsetAt(wallSeconds - guess);
  if (first == guess) return first;
  const std::int64_t second = LocalOffsetAt(wallSeconds - first);
  return second == first ? second : first;
}

std::string Digits(int value, int width) {
  std::string text = std::to_string(value);
  if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), '0');
  return text;
}

// ISO 8601 of a local date-time with the local offset of that moment:
// 2024-07-01T12:34:56.789+02:00, "Z" for offset 0. The offset is cut to whole minutes, as the form
// has no seconds there.
std::optional<std::string> LocalDateTimeToISO8601(double dateTime) {
  TDateTimeParts p;
  std::int64_t wall = 0;
  if (!TryDecodeDateTime(dateTime, p) || !DateTimeToMilliseconds(dateTime, wall))
    return std::nullopt;
  const std::int64_t offsetMinutes = LocalOffsetOfWallTime(UnixSeconds(wall)) / 60;
  std::string text = Digits(p.Year, 4) + "-" + Digits(p.Month, 2) + "-" + Digits(p.Day, 2) + "T" +
                     Digits(p.Hour, 2) + ":" + Digits(p.Minute, 2) + ":" + Digits(p.Second, 2) +
                     "." + Digits(p.Millisecond, 3);
  if (offsetMinutes == 0) return text + "Z";
  const auto magnitude = static_cast<int>(offsetMinutes < 0 ? -offsetMinutes : offsetMinutes);
  return text + (offsetMinutes < 0 ? "-" : "+") + Digits(magnitude / 60, 2) + ":" +
         Digits(magnitude % 60, 2);
}

// The ISO 8601 reader gives UTC. A text written here carries its local time and the local
// offset of that moment: when the offset is the one this process's zone has at that instant
// (to the minute), the written wall-clock time is the value; another offset is converted to
// local time; a text without offset is local time already. 0 when it does not parse.
double ISO8601ToLocalDateTime(std::string_view text) {
  bool ok = false;
  const double utc = TryISO8601ToDate(text, ok);
  if (!ok) return 0;
  const auto timeStart = text.find_first_of("Tt");
  if (timeStart == std::string_view::npos) return utc;
  const auto zoneStart = text.find_first_of("Zz+-", timeStart);
  if (zoneStart == std::string_view::npos) return utc;
  const double wall = TryISO8601ToDate(text.substr(0, zoneStart), ok);
  std::int64_t wallMs = 0;
  std::int64_t utcMs = 0;
  if (!ok || !DateTimeToMilliseconds(wall, wallMs) || !DateTimeToMilliseconds(utc, utcMs)) return 0;
  const std::int64_t localOffset = LocalOffsetAt(UnixSeconds(utcMs));
  if (localOffset / 60 == (wallMs - utcMs) / 60'000) return wall;
  double local = 0;
  return TryMillisecondsToDateTime(utcMs + localOffset * 1000, local) ? local : 0;
}

// ---- Item kinds by class name ----

struct TKindName {
  std::string_view Name;
  TPropertyKind Kind;
};

// TG_PropertyBoolean names the byte items that hold Booleans.
constexpr TKindName kKindNames[] = {
    {"TG_PropertyString", TPropertyKind::String},     {"TG_PropertyByte", TPropertyKind::Byte},
    {"TG_PropertyBoolean", TPropertyKind::Byte},      {"TG_PropertyInt16", TPropertyKind::Int16},
    {"TG_PropertyInt32", TPropertyKind::Int32},       {"TG_PropertyWord16", TPropertyKind::Word16},
    {"TG_PropertyWord32", TPropertyKind::Word32},     {"TG_PropertyReal", TPropertyKind::Real},
    {"TG_PropertyDateTime", TPropertyKind::DateTime}, {"TG_PropertyStream", TPropertyKind::Stream},
    {"TG_PropertyMemo", TPropertyKind::Memo},         {"TG_PropertyTime", TPropertyKind::Time},
};

std::optional<TPropertyKind> KindOfClassName(std::string_view name) {
  for (const TKindName& entry : kKindNames) {
    if (SameTextAscii(entry.Name, name)) return entry.Kind;
  }
  return std::nullopt;
}

// ---- Item values ----

bool IsDoubleKind(TPropertyKind kind) {
  return kind == TPropertyKind::Real || kind == TPropertyKind::DateTime ||
         kind == TPropertyKind::Time;
}

TJson NumberOrNull(double value) {
  // NaN is the missing number; JSON has no form for it (nor for the infinities).
  return std::isfinite(value) ? TJson(value) : TJson(nullptr);
}

TJson DateTimeValue(double value) {
  std::optional<std::string> text = LocalDateTimeToISO8601(value);
  return text ? TJson(std::move(*text)) : TJson(nullptr);
}

// The value of a property item; nothing for 64-bit words.
std::optional<TJson> PropertyValue(const TG_Property& property) {
  switch (property.Kind()) {
    case TPropertyKind::String:
      return TJson(static_cast<const TG_PropertyString&>(property).Value);
    case TPropertyKind::Memo:
      return TJson(static_cast<const TG_PropertyMemo&>(property).Value);
    case TPropertyKind::Byte:
      return TJson(static_cast<const TG_PropertyByte&>(property).Value);
    case TPropertyKind::Int16:
      return TJson(static_cast<const TG_PropertyInt16&>(property).Value);
    case TPropertyKind::Int32:
      return TJson(static_cast<const TG_PropertyInt32&>(property).Value);
    case TPropertyKind::Word16:
      return TJson(static_cast<const TG_PropertyWord16&>(property).Value);
    case TPropertyKind::Word32:
      return TJson(static_cast<const TG_PropertyWord32&>(property).Value);
    case TPropertyKind::Real:
      return NumberOrNull(static_cast<const TG_PropertyReal&>(property).Value);
    case TPropertyKind::DateTime:
      return DateTimeValue(static_cast<const TG_PropertyDateTime&>(property).Value);
    case TPropertyKind::Time:
      return DateTimeValue(static_cast<const TG_PropertyTime&>(property).Value);
    case TPropertyKind::Stream: {
      TJson bytes = TJson::array();
      if (const TVarnikStream* data = static_cast<const TG_PropertyStream&>(property).Data()) {
        for (const std::uint8_t byte : data->Bytes()) bytes.push_back(byte);
      }
      return bytes;
    }
    case TPropertyKind::UInt64:
      return std::nullopt;
  }
  return std::nullopt;
}

std::optional<std::uint8_t> ByteOf(const TJson& element) {
  if (element.is_number_unsigned()) {
    const auto value = element.get<std::uint64_t>();
    if (value <= 255) return static_cast<std::uint8_t>(value);
  } else if (element.is_number_integer()) {
    const auto value = element.get<std::int64_t>();
    if (value >= 0 && value <= 255) return static_cast<std::uint8_t>(value);
  } else if (element.is_number_float()) {
    const auto value = element.get<double>();
    if (value >= 0 && value <= 255 && std::trunc(value) == value)
      return static_cast<std::uint8_t>(value);
  }
  return std::nullopt;
}

std::unique_ptr<TVarnikStream> StreamFromJSON(const TJson& value) {
  if (!value.is_array())
    RaiseJSONError(std::string("JSON stream value of type ") + value.type_name() +
                   " is no array of bytes");
  std::vector<std::uint8_t> bytes;
  bytes.reserve(value.size());
  for (const TJson& element : value) {
    const std::optional<std::uint8_t> byte = ByteOf(element);
    if (!byte) {
      const std::string shown = element.is_number() ? element.dump() : element.type_name();
      RaiseJSONError("JSON stream byte " + shown + " is no number from 0 to 255");
    }
    bytes.push_back(*byte);
  }
  if (bytes.empty()) return nullptr;
  return std::make_unique<TVarnikStream>(std::move(bytes));
}

// A JSON scalar as the variant the item's variant write takes: numbers typed, so that no text
// form (and no locale) lies in between.
TVarValue ScalarToVariant(const TJson& value) {
  switch (value.type()) {
    case TJson::value_t::string:
      return TVarValue(value.get<std::string>());
    case TJson::value_t::boolean:
      return TVarValue(value.get<bool>());
    case TJson::value_t::number_integer:
      return TVarValue(value.get<std::int64_t>());
    case TJson::value_t::number_unsigned:
      return TVarValue(value.get<std::uint64_t>());
    case TJson::value_t::number_float:
      return TVarValue(value.get<double>());
    default:
      return TVarValue::Null();
  }
}

// Sets the item from one JSON value; false (item unchanged) for a value of the wrong JSON type.
bool ReadItemValue(const TJson& value, TG_Property& property) {
  const TPropertyKind kind = property.Kind();
  if (kind == TPropertyKind::Stream) {
    static_cast<TG_PropertyStream&>(property).SetData(StreamFromJSON(value));
    return true;
  }
  if (value.is_object() || value.is_array()) return false;
  if (value.is_null() && IsDoubleKind(kind)) {
    property.SetVariantValue(TVarValue(std::nan("")));
    return true;
  }
  if (kind == TPropertyKind::DateTime || kind == TPropertyKind::Time) {
    const double local = value.is_string() ? ISO8601ToLocalDateTime(value.get<std::string>()) : 0;
    property.SetVariantValue(TVarValue::FromDate(local));
    return true;
  }
  if ((kind == TPropertyKind::String || kind == TPropertyKind::Memo) && value.is_primitive() &&
      !value.is_string() && !value.is_null()) {
    // A number or Boolean gives its JSON text, never a locale's form.
    property.SetVariantValue(TVarValue(value.dump()));
    return true;
  }
  property.SetVariantValue(ScalarToVariant(value));
  return true;
}

std::unique_ptr<TG_Property> ItemFromJSON(TPropertyKind kind, const TJson& value,
                                          std::uint8_t ident) {
  std::unique_ptr<TG_Property> property = CreateProperty(kind);
  if (!ReadItemValue(value, *property)) return nullptr;
  property->SetIdent(ident);
  return property;
}

// ---- Writing the class form ----

std::optional<TJson> ObjectToClassJSON(TG_Varnik& object);

TJson PropertyCollectionToJSON(const TG_Varnik& collection) {
  TJson values = TJson::array();
  for (TG_Object* item : collection) {
    if (const TG_Property* property = item->AsProperty()) {
      if (std::optional<TJson> value = PropertyValue(*property))
        values.push_back(std::move(*value));
    }
  }
  return values;
}

bool IsPropertyCollection(const TG_Varnik& object) {
  TPropertyKind kind{};
  return object.CollectionPropertyClass(kind);
}

std::optional<TJson> ChildToClassJSON(TG_Varnik& child) {
  if (IsPropertyCollection(child)) return PropertyCollectionToJSON(child);
  if (child.CollectionClassType() != nullptr) {
    TJson members = TJson::array();
    for (TG_Object* item : child) {
      if (TG_Varnik* member = item->AsVarnik()) {
        if (std::optional<TJson> value = ObjectToClassJSON(*member))
          members.push_back(std::move(*value));
      }
    }
    return members;
  }
  return ObjectToClassJSON(child);
}

const TVarnikAttribute* AttributeOfIdent(const std::vector<TVarnikAttribute>& attributes,
                                         std::uint8_t ident) {
  for (const TVarnikAttribute& attribute : attributes) {
    if (attribute.StreamIdent() == ident) return &attribute;
  }
  return nullptr;
}

// Nothing for an object of exactly TG_Varnik.
std::optional<TJson> ObjectToClassJSON(TG_Varnik& object) {
  if (object.IsExactly(TG_Varnik::StaticVarnikClass())) return std::nullopt;
  TJson result = TJson::object();
  if (object.Count() == 0) return result;
  TStoreScope scope(object);
  const std::vector<TVarnikAttribute>& attributes = VarnikAttributes(object.VarnikClass());
  for (TG_Object* item : ItemsInWritingOrder(object)) {
    const TVarnikAttribute* attribute = AttributeOfIdent(attributes, item->Ident());
    if (attribute == nullptr) continue;
    std::optional<TJson> value;
    if (const TG_Property* property = item->AsProperty()) {
      value = PropertyValue(*property);
    } else if (TG_Varnik* child = item->AsVarnik()) {
      value = ChildToClassJSON(*child);
    }
    if (!value) continue;
    const std::string name = attribute->PropertyName();
    if (attribute->StreamIdent() == 0) {
      // The members of a collection share their name: one array holds them all, where
      // repeated keys would keep only one member.
      TJson& members = result[name];
      if (!members.is_array()) members = TJson::array();
      members.push_back(std::move(*value));
    } else if (!result.contains(name)) {
      result[name] = std::move(*value);
    }
  }
  return result;
}

TJson VersionNumber(const TSTMIdf& idf) {
  const double version = idf.HiAsReal();
  // 5 for version 5.0, not 5.0.
  if (std::trunc(version) == version) return TJson(static_cast<std::int64_t>(version));
  return TJson(version);
}

// ---- Reading the class form into a loaded tree ----

struct TClassRef {
  const TVarnikClass* Class = nullptr;
  std::uint16_t ClassID = 0;
};

// The registered class of a class name (former names included); none for an unknown name.
std::optional<TClassRef> RegisteredClass(std::string_view className) {
  const TG_ClassRegistry& registry = VarnikClassRegistry();
  std::uint16_t classID = 0;
  if (const TG_ClassRegistryEntry* entry = registry.FindEntryByName(className)) {
    classID = entry->VarnikClassGUID;
  } else {
    try {
      classID = registry.GetVarnikClassGUID(className);
    } catch (const EVarnikError&) {
      return std::nullopt;
    }
  }
  const TVarnikClass* cls = registry.GetVarnikClass(classID);
  if (cls == nullptr) return std::nullopt;
  return TClassRef{cls, classID};
}

const TJson* FindFirstKey(const TJson& object, const TStringList& names) {
  for (const std::string& name : names) {
    const auto found = object.find(name);
    if (found != object.end()) return &*found;
  }
  return nullptr;
}

TG_VarnikLoaded* AppendNode(TG_VarnikLoaded& parent, std::uint16_t classID, std::uint8_t ident) {
  auto node = std::make_unique<TG_VarnikLoaded>();
  node->LoadedVarnikClassID = classID;
  node->SetIdent(ident);
  return parent.InsertItem(std::move(node));
}

void AppendItem(TG_VarnikLoaded& node, std::unique_ptr<TG_Property> item) {
  if (item) node.Insert(std::move(item));
}

void ReadObjectIntoNode(const TJson& object, std::string_view className, TG_VarnikLoaded& node,
                        int depth);

// Members of a collection of objects: each JSON object element becomes a member node of the
// member class.
void ReadMemberObjects(const TJson& array, const TClassRef& memberClass,
                       std::string_view memberName, TG_VarnikLoaded& node, int depth) {
  for (const TJson& element : array) {
    if (!element.is_object()) continue;
    TG_VarnikLoaded* member = AppendNode(node, memberClass.ClassID, 0);
    ReadObjectIntoNode(element, memberName, *member, depth + 1);
  }
}

// An array of members for a collection class: the member class is the class name of the
// collection class's last attribute.
void ReadMemberArray(const TJson& array, std::string_view collectionName, TG_VarnikLoaded& node,
                     int depth) {
  const std::optional<TClassRef> collection = RegisteredClass(collectionName);
  if (!collection) return;
  const std::vector<TVarnikAttribute>& attributes = VarnikAttributes(*collection->Class);
  if (attributes.empty()) return;
  const std::string& memberName = attributes.back().GClassName();
  if (attributes.back().IsProperty()) {
    // Every kind the writer writes is read back, not only texts, 32-bit words and reals.
    const std::optional<TPropertyKind> kind = KindOfClassName(memberName);
    if (!kind) return;
    for (const TJson& element : array) AppendItem(node, ItemFromJSON(*kind, element, 0));
    return;
  }
  if (const std::optional<TClassRef> member = RegisteredClass(memberName))
    ReadMemberObjects(array, *member, memberName, node, depth);
}

// A stream attribute's value is itself an array: only an array of arrays lists members.
bool IsMemberList(const TJson& value, TPropertyKind kind) {
  if (!value.is_array()) return false;
  if (kind != TPropertyKind::Stream) return true;
  return !value.empty() && value.front().is_array();
}

void ReadClassAttribute(const TVarnikAttribute& attribute, const TJson& value,
                        TG_VarnikLoaded& node, int depth) {
  const std::optional<TClassRef> cls = RegisteredClass(attribute.GClassName());
  if (!cls) return;
  if (attribute.StreamIdent() == 0 && value.is_array()) {
    // The members of this collection, as the writer groups them.
    ReadMemberObjects(value, *cls, attribute.GClassName(), node, depth);
    return;
  }
  TG_VarnikLoaded* child = AppendNode(node, cls->ClassID, attribute.StreamIdent());
  if (value.is_object()) {
    ReadObjectIntoNode(value, attribute.GClassName(), *child, depth + 1);
  } else if (value.is_array()) {
    ReadMemberArray(value, attribute.GClassName(), *child, depth + 1);
  }
}

void ReadPropertyAttribute(const TVarnikAttribute& attribute, const TJson& value,
                           TG_VarnikLoaded& node) {
  const std::optional<TPropertyKind> kind = KindOfClassName(attribute.GClassName());
  if (!kind) return;
  if (attribute.StreamIdent() == 0 && IsMemberList(value, *kind)) {
    for (const TJson& element : value) AppendItem(node, ItemFromJSON(*kind, element, 0));
    return;
  }
  AppendItem(node, ItemFromJSON(*kind, value, attribute.StreamIdent()));
}

void ReadObjectIntoNode(const TJson& object, std::string_view className, TG_VarnikLoaded& node,
                        int depth) {
  // The same bound as the class stream's reader: a nesting this deep is a corrupt text, and
  // each level costs stack here.
  if (depth > kMaxLoadedDepth) throw EVarnikError::CreateRes(kMsgBadBlock);
  const std::optional<TClassRef> cls = RegisteredClass(className);
  if (!cls) return;
  for (const TVarnikAttribute& attribute : VarnikAttributes(*cls->Class)) {
    const TJson* value = FindFirstKey(object, attribute.PropertyNames());
    if (value == nullptr) continue;
    if (attribute.IsClass()) {
      ReadClassAttribute(attribute, *value, node, depth);
    } else {
      ReadPropertyAttribute(attribute, *value, node);
    }
  }
}

// The object record of a loaded tree, as the class stream holds it.
void WriteNodeRecord(TSWriter& writer, TG_VarnikLoaded& node) {
  writer.WriteByte(kItemTypeObject);
  writer.WriteByte(node.Ident());
  writer.WriteWord16(node.LoadedVarnikClassID);
  writer.WriteWord32(static_cast<std::uint32_t>(node.Count()));
  for (TG_Object* item : node) {
    if (TG_Property* property = item->AsProperty()) {
      property->TGStore(writer);
    } else if (TG_Varnik* object = item->AsVarnik(); object != nullptr && object->AsLoadedNode()) {
      WriteNodeRecord(writer, *object->AsLoadedNode());
    }
  }
}

// ---- The export form ----

void ExportValue(TG_Varnik& object, const std::string& key, TJson& target);
std::optional<TJson> ExportObject(TG_Varnik& object);

TJson ExportMembers(const TG_Varnik& collection) {
  TJson members = TJson::array();
  for (TG_Object* item : collection) {
    TG_Varnik* member = item->AsVarnik();
    if (member == nullptr) continue;
    if (member->CollectionClassType() != nullptr) {
      members.push_back(ExportMembers(*member));
    } else if (std::optional<TJson> value = ExportObject(*member)) {
      members.push_back(std::move(*value));
    }
  }
  return members;
}

void ExportValue(TG_Varnik& object, const std::string& key, TJson& target) {
  if (object.CollectionClassType() != nullptr) {
    target[key] = ExportMembers(object);
  } else if (IsPropertyCollection(object)) {
    target[key] = PropertyCollectionToJSON(object);
  } else if (std::optional<TJson> value = ExportObject(object)) {
    target[key] = std::move(*value);
  }
}

TJson VariantNumber(const TVarValue& value) {
  if (value.VarType() == TVarType::UInt64) return TJson(value.AsUInt64());
  return TJson(value.AsInt64());
}

// A persistent object's text form begins with "(TGClass".
bool IsPersistentObjectValue(const TG_Varnik* value) {
  return value != nullptr && value->ClassName().starts_with("TGClass");
}

void ExportProperty(TG_Varnik& object, const TPublishedProperties::TProperty& property,
                    TJson& result) {
  switch (property.Type) {
    case TPublishedType::Object: {
      TG_Varnik* value = property.Object();
      if (!IsPersistentObjectValue(value)) return;
      TStoreScope scope(object);
      ExportValue(*value, property.Name, result);
      return;
    }
    case TPublishedType::Integer:
    case TPublishedType::Int64:
    case TPublishedType::Enumeration:
      result[property.Name] = VariantNumber(property.Value());
      return;
    case TPublishedType::Char:
    case TPublishedType::Text:
      result[property.Name] = property.Value().AsString();
      return;
    case TPublishedType::Boolean:
      result[property.Name] = property.Value().AsBoolean();
      return;
    case TPublishedType::Float:
      result[property.Name] = NumberOrNull(property.Value().AsDouble());
      return;
    case TPublishedType::DateTime:
    case TPublishedType::Time:
      result[property.Name] = DateTimeValue(property.Value().AsDouble());
      return;
    case TPublishedType::Other:
      return;
  }
}

// None when the class names no export properties.
std::optional<TJson> ExportObject(TG_Varnik& object) {
  TStringList names;
  object.GetJSONExportPropertyNames(names);
  if (names.Empty()) return std::nullopt;
  names.SetCaseSensitive(false);
  TPublishedProperties published;
  object.GetPublishedProperties(published);
  TJson result = TJson::object();
  for (const TPublishedProperties::TProperty& property : published.Properties()) {
    if (property.Readable() && names.IndexOf(property.Name) >= 0)
      ExportProperty(object, property, result);
  }
  return result;
}

// ---- The comma text of the attribute names ----

bool IsBlank(char ch) { return ch > 0 && static_cast<unsigned char>(ch) <= ' '; }

// "a","b" "c",d: commas and blanks separate, double quotes enclose an entry (a doubled quote
// inside stands for one), a final comma adds an empty entry.
void ReadCommaText(std::string_view text, TStringList& list) {
  std::size_t i = 0;
  const auto skipBlanks = [&] {
    while (i < text.size() && IsBlank(text[i])) ++i;
  };
  skipBlanks();
  while (i < text.size()) {
    std::string entry;
    if (text[i] == '"') {
      ++i;
      while (i < text.size()) {
        if (text[i] == '"') {
          if (i + 1 < text.size() && text[i + 1] == '"') {
            entry += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        entry += text[i++];
      }
    } else {
      const std::size_t start = i;
      while (i < text.size() && !IsBlank(text[i]) && text[i] != ',') ++i;
      entry.assign(text.substr(start, i - start));
    }
    list.Add(std::move(entry));
    skipBlanks();
    if (i < text.size() && text[i] == ',') {
      if (i + 1 == text.size()) list.Add(std::string());
      ++i;
      skipBlanks();
    }
  }
}

// ---- The attribute table ----

using TAttributeTable = std::unordered_map<const TVarnikClass*, std::vector<TVarnikAttribute>>;

TAttributeTable& AttributeTable() {
  static TAttributeTable table;
  return table;
}

// Loaders register their classes' lists on every load, from request threads at once: the table
// is written only when a list changes, so a list once read is never freed under its reader.
std::shared_mutex& AttributeTableLock() {
  static std::shared_mutex lock;
  return lock;
}

bool SameAttributes(const std::vector<TVarnikAttribute>& ALeft, const std::vector<TVarnikAttribute>& ARight) {
  return std::equal(ALeft.begin(), ALeft.end(), ARight.begin(), ARight.end(),
                    [](const TVarnikAttribute& AOne, const TVarnikAttribute& AOther) {
                      return AOne.StreamIdent() == AOther.StreamIdent() && AOne.GClassName() == AOther.GClassName() &&
                             AOne.PropertyNames().Text() == AOther.PropertyNames().Text();
                    });
}

}  // namespace

// ---- TVarnikAttribute ----

TVarnikAttribute::TVarnikAttribute(std::uint8_t streamIdent, std::string_view propertyName,
                                   std::string_view gClassName)
    : FStreamIdent(streamIdent), FGClassName(gClassName) {
  ReadCommaText(propertyName, FPropertyNames);
}

std::string TVarnikAttribute::PropertyName() const {
  return FPropertyNames.Empty() ? std::string() : FPropertyNames[FPropertyNames.Count() - 1];
}

bool TVarnikAttribute::IsClass() const { return FGClassName.starts_with("TGClass_"); }

std::unique_ptr<TG_Property> TVarnikAttribute::GetPropertyInstance() const {
  const std::optional<TPropertyKind> kind = KindOfClassName(FGClassName);
  return kind ? CreateProperty(*kind) : nullptr;
}

void TVarnikAttribute::ReadPropertyValue(std::string_view jsonValue, TG_Property& property) {
  const TJson value = Parse(jsonValue);
  GuardJSON([&] { ReadItemValue(value, property); });
}

void RegisterVarnikAttributes(const TVarnikClass& cls, std::vector<TVarnikAttribute> attributes) {
  {
    const std::shared_lock lock(AttributeTableLock());
    const auto found = AttributeTable().find(&cls);
    if (found != AttributeTable().end() && SameAttributes(found->second, attributes)) return;
  }
  const std::unique_lock lock(AttributeTableLock());
  AttributeTable()[&cls] = std::move(attributes);
}

const std::vector<TVarnikAttribute>& VarnikAttributes(const TVarnikClass& cls) {
  static const std::vector<TVarnikAttribute> none;
  const std::shared_lock lock(AttributeTableLock());
  const TAttributeTable& table = AttributeTable();
  const auto found = table.find(&cls);
  return found != table.end() ? found->second : none;
}

// ---- TPublishedProperties ----

void TPublishedProperties::Add(std::string name, TPublishedType type, TValueReader reader) {
  FProperties.push_back({std::move(name), type, std::move(reader), {}});
}

void TPublishedProperties::AddObject(std::string name, TObjectReader reader) {
  FProperties.push_back({std::move(name), TPublishedType::Object, {}, std::move(reader)});
}

// ---- TG_Varnik ----

std::string TG_Varnik::SaveToClassJSONString() {
  return GuardJSON([&] {
    TJson root = TJson::object();
    if (std::optional<TJson> value = ObjectToClassJSON(*this))
      root[CopyAfterChar(GetXMLClassName(*this), U'_', true)] = std::move(*value);
    TSTMIdf idf;
    std::int16_t oldStreamClassID = 0;
    GetStmIdf(idf, oldStreamClassID);
    // Only a class with a file kind names an identifier.
    if (!idf.STM_ID.empty()) root[kStmIdfKey] = VersionNumber(idf);
    return Dump(root);
  });
}

void TG_Varnik::SaveToClassJSONFile(const std::string& fileName) {
  WriteFileAtomically(fileName, SaveToClassJSONString());
}

void TG_Varnik::LoadFromClassJSONString(std::string_view classJSON) {
  const TJson root = Parse(classJSON);
  if (!root.is_object()) return;
  GuardJSON([&] {
    TSTMIdf idf;
    std::int16_t oldStreamClassID = 0;
    GetStmIdf(idf, oldStreamClassID);
    if (const auto found = root.find(kStmIdfKey); found != root.end()) {
      if (!found->is_number()) RaiseJSONError("Invalid class typecast: \"StmIdf\" is no number");
      if (CompareFloatNaN(found->get<double>(), idf.HiAsReal(), 0) == 1) {
        throw EVarnikError::CreateResFmt(kMsgFileVersionTooHigh,
                                         {int{idf.STM_SVHi}, int{idf.STM_SVLo}});
      }
    }
    if (root.empty() || !root.begin().value().is_object()) return;
    const std::string& className = ClassName();
    auto node = std::make_unique<TG_VarnikLoaded>();
    node->DoCreate();
    if (const std::optional<TClassRef> cls = RegisteredClass(className))
      node->LoadedVarnikClassID = cls->ClassID;
    ReadObjectIntoNode(root.begin().value(), className, *node, 1);
    // Rebuilt exactly as from a class stream: the node travels as the object record it stands
    // for, so every class's load steps (and the stream's bounds) apply unchanged.
    TVarnikStream record;
    {
      TSWriter writer(record);
      WriteNodeRecord(writer, *node);
    }
    node.reset();
    record.SetPosition(0);
    TSReader reader(record);
    LoadFromReader(reader);
  });
}

void TG_Varnik::LoadFromClassJSONFile(const std::string& fileName) {
  LoadFromClassJSONString(LoadTextFromFileUTF8(fileName));
}

std::string TG_Varnik::SaveToJSONExportString() {
  return GuardJSON([&] {
    TStoreScope scope(*this);
    TJson root = TJson::object();
    ExportValue(*this, ClassName(), root);
    return Dump(root);
  });
}

void TG_Varnik::GetPublishedProperties(TPublishedProperties& /*properties*/) const {}

void TG_Varnik::AssignPropertiesFromJSON(const std::string& /*jsonText*/) {}

bool JSONNestsTooDeep(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    if (inString) {
      if (ch == '\\')
        ++i;
      else if (ch == '"')
        inString = false;
    } else if (ch == '"') {
      inString = true;
    } else if (ch == '[' || ch == '{') {
      if (++depth > maxDepth) return true;
    } else if (ch == ']' || ch == '}') {
      --depth;
    }
  }
  return false;
}

}  // namespace varnik
