// The plain content of an older measurement description ("INVDEF.SYS" of version 1) and of the
// data-type options file "DTOPTION.VDO" merged into it. The legacy stream classes (a layer above)
// implement the interfaces on the objects they read, so the description converts them unseen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/definitions/LegacyDefinitions.h"

namespace varnik {

struct TLegacyInvType {
  std::string Descriptor, Name;
  std::uint32_t Options = 0;  // the registration type
  std::vector<std::string> DataTypes;
};

struct TLegacyParameter {
  TLegacyFieldDef Field;
  std::uint32_t ParamID = 0;
  std::vector<std::string> Properties;
};

struct TLegacyParameterGroup {
  std::string Descriptor, Name;
  std::uint32_t Options = 0;
  std::vector<TLegacyParameter> Parameters;
};

struct TLegacyShortCut {
  bool Shift = false, Ctrl = false, Alt = false;
  std::string Letter;
};

struct TLegacyDataType {
  std::string Descriptor, Name;
  std::uint32_t Options = 0;
  std::vector<TLegacyParameterGroup> Groups;
  TLegacyShortCut ShortCut;
};

class ILegacyMeasurementDescription {
 public:
  virtual std::vector<TLegacyInvType> LegacyInvTypes() const = 0;
  virtual std::vector<TLegacyDataType> LegacyDataTypes() const = 0;

 protected:
  ~ILegacyMeasurementDescription() = default;
};

// A measurement program of the older options.
struct TLegacyFieldList {
  std::string Name;
  std::vector<std::string> Fields;
  std::uint32_t Options = 0;
  bool Standard = false;
};

struct TLegacyCalcFormula {
  std::string Name, Formula;
  std::int32_t Options = 0;
};

struct TLegacyPlausibility {
  std::string Name, Expression, Message;
  bool ErrorType = false;  // else of the message type
};

// The options of one data type; filters and colour schemes are not taken over.
struct TLegacyDataTypeOption {
  std::string Descriptor;
  std::vector<TLegacyFieldList> FieldLists;
  std::vector<TLegacyCalcFormula> Formulas;
  std::vector<TLegacyPlausibility> Plausibilities;
};

struct TLegacyOptionSet {
  std::string Name;
  std::vector<TLegacyDataTypeOption> DataTypes;
};

class ILegacyDataTypeOptions {
 public:
  virtual std::vector<TLegacyOptionSet> LegacyOptionSets() const = 0;

 protected:
  ~ILegacyDataTypeOptions() = default;
};

}  // namespace varnik
