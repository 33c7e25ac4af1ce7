// The naming attributes of the class JSON form (one per item that has a JSON name, attached to
// the persistent classes) and the published properties behind the export form for web clients.
// The JSON library stays in ClassJson.cpp: JSON travels as text.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/Property.h"
#include "core/model/Variant.h"
#include "core/text/StringList.h"

namespace varnik {

class TVarnikClass;
class TG_Varnik;

// The JSON name of one item of a class: the item's ident (0 for the members of a collection),
// its names (former names first, the written name last) and the class name of the item, a
// property kind ("TG_PropertyString") or a persistent class ("TGClass_Line").
class TVarnikAttribute {
 public:
  // propertyName is a comma text: commas and blanks separate entries, double quotes enclose an
  // entry that holds either (a doubled quote inside stands for one).
  TVarnikAttribute(std::uint8_t streamIdent, std::string_view propertyName,
                   std::string_view gClassName);

  std::uint8_t StreamIdent() const { return FStreamIdent; }
  const TStringList& PropertyNames() const { return FPropertyNames; }
  const std::string& GClassName() const { return FGClassName; }
  // The last entry of PropertyNames (the name written); empty when there is none.
  std::string PropertyName() const;
  // GClassName begins with "TGClass_" (letter case counts).
  bool IsClass() const;
  bool IsProperty() const { return !IsClass(); }

  // A new item (ident 0) of the kind GClassName names: the eleven kinds from TG_PropertyString
  // to TG_PropertyTime and TG_PropertyBoolean (a byte item), the names compared ignoring ASCII
  // case; null for any other name, TG_PropertyUInt64 included (JSON holds no 64-bit words).
  std::unique_ptr<TG_Property> GetPropertyInstance() const;

  // Sets the item from the JSON text of one value. Date-time and time: an ISO 8601 text, read
  // back as the local time it was written from (an offset that differs from the local one is
  // converted; no offset: local time; 0 when it does not parse). Stream: an array of numbers
  // 0 to 255 (an empty array leaves the item without stream; anything else raises
  // EVarnikError 2000). Other kinds: the value through the item's variant write, which raises
  // the variant conversion errors. A JSON null gives NaN to the double kinds. A value of the
  // wrong JSON type (an object, or an array for a plain kind) leaves the item as it is; text
  // that is no JSON raises EVarnikError 2000.
  static void ReadPropertyValue(std::string_view jsonValue, TG_Property& property);

 private:
  std::uint8_t FStreamIdent;
  TStringList FPropertyNames;
  std::string FGClassName;
};

// Sets the naming attributes of a class, in declaration order, replacing any it had: a folder's
// registration may run again without naming an item twice. The table is process-wide: it is
// filled at start-up (by the registration of the class's folder) and only read afterwards.
void RegisterVarnikAttributes(const TVarnikClass& cls, std::vector<TVarnikAttribute> attributes);
// The attributes of exactly this class (a derived class declares its own); empty when none.
const std::vector<TVarnikAttribute>& VarnikAttributes(const TVarnikClass& cls);

// The type of a published property, as the export form shows it.
enum class TPublishedType : std::uint8_t {
  Integer,      // number
  Int64,        // number
  Char,         // string
  Text,         // string
  Boolean,      // true or false
  Enumeration,  // its ordinal as number
  Float,        // number
  DateTime,     // ISO 8601 text as in the class form
  Time,         // ISO 8601 text as in the class form
  Object,       // a persistent object: its export value
  Other,        // records, sets, methods and the like: never shown
};

// A class's readable public properties with their types and readers, in the class's order
// (TG_Varnik::GetPublishedProperties fills it, inherited properties included).
class TPublishedProperties {
 public:
  using TValueReader = std::function<TVarValue()>;
  using TObjectReader = std::function<TG_Varnik*()>;

  struct TProperty {
    std::string Name;
    TPublishedType Type = TPublishedType::Other;
    TValueReader Value;    // all types but Object; empty: the property is not readable
    TObjectReader Object;  // Object only; may answer null
    bool Readable() const { return Type == TPublishedType::Object ? bool(Object) : bool(Value); }
  };

  void Add(std::string name, TPublishedType type, TValueReader reader);
  void AddObject(std::string name, TObjectReader reader);
  const std::vector<TProperty>& Properties() const { return FProperties; }

 private:
  std::vector<TProperty> FProperties;
};

// Whether arrays and objects in the JSON text nest deeper than maxDepth; checked before
// parsing, since the parser recurses.
bool JSONNestsTooDeep(std::string_view text, int maxDepth);

}  // namespace varnik
