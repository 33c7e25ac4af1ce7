// The plain content of a version-1 definitions stream. The legacy stream classes (a layer above)
// implement ILegacyObjectTypeDefinitions on the object they read, so the definitions can convert
// it without knowing those classes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace varnik {

class TGClass_FieldDef;

struct TLegacyObjectTypeVar {
  std::string Descriptor;
  std::string DisplayName;
  std::int32_t VarType = 0;
  std::string Value;
};

struct TLegacyObjectType {
  std::string Descriptor;
  std::string DisplayName;
  std::uint32_t Options = 0;
  std::vector<std::string> CoreTableNames;
  std::vector<TLegacyObjectTypeVar> Vars;
};

struct TLegacyFieldDef {
  std::string Name;
  std::string Type;  // one character
  std::uint8_t Length = 0;
  std::uint8_t Decimals = 0;
  std::uint8_t Number = 0;
  std::uint32_t Options = 0;
  std::string LongName, Dictionary, Group, Unit, Format, Default;
};

struct TLegacyTableStructure {
  std::string Descriptor;
  std::string DisplayName;
  std::uint32_t Options = 0;
  std::uint16_t Type = 0;
  std::uint8_t Language = 0;
  std::string InvestigationType;
  std::vector<TLegacyFieldDef> Fields;
};

// Every item of the definition from the older entry, then the format recomputed (SetField_Fmt).
void AssignLegacyFieldDef(TGClass_FieldDef& AField, const TLegacyFieldDef& ALegacy);

class ILegacyObjectTypeDefinitions {
 public:
  virtual std::vector<TLegacyObjectType> LegacyObjectTypes() const = 0;
  virtual std::vector<TLegacyTableStructure> LegacyTableStructures() const = 0;

 protected:
  ~ILegacyObjectTypeDefinitions() = default;
};

}  // namespace varnik
