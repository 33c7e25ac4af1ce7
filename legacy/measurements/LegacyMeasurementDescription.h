// The legacy measurement description "INVDEF.SYS" ("Varnik20-INVDEF"): investigation types, data
// types with their parameter groups and parameters, read for the measurement-description loader.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "catalogues/measurements/LegacyDescriptionFiles.h"
#include "core/text/StringList.h"
#include "legacy/measurements/LegacyMeasurementObjects.h"
#include "legacy/stream/LegacyCollections.h"

namespace varnik {

class TLTO_TblFldEntry;

inline constexpr std::string_view kLegacyInvDefStreamID = "Varnik20-INVDEF";

class TBAO_ShortCut : public TSObject {
 public:
  bool Shift = false, Ctrl = false, Alt = false;
  std::string Letter;

  void Load(TSReader& reader) override;
};

class TSVO_InvID : public TSObject {
 public:
  std::string FInvID;  // String[16]

  void Load(TSReader& reader) override;
  const std::string& GetInvIDAsString() const { return FInvID; }
};

// A parameter: its field and the names it has in an external table.
class TIVO_ExtField : public TSObject {
 public:
  TIVO_ExtField();
  ~TIVO_ExtField() override;

  std::string OrgName, OrgUnit;
  std::string ExtTabName, ExtTabUnit;
  std::string ExtTabField;  // never stored
  TStringList Properties;
  std::int32_t Param_ID = 0;
  std::unique_ptr<TLTO_TblFldEntry> FieldObj;

  void Load(TSReader& reader) override;
};

// A parameter group: the parameters of one table.
class TIVO_STFGRP : public TIVO_GenericDes {
 public:
  std::string STF_Tab;  // descriptor (9)
  std::int16_t STF_CNT = 0;
  std::unique_ptr<TColl> STF_Fields;  // TIVO_ExtField

  void Load(TSReader& reader) override;
};

// A measurement data type. Its texts after the descriptor are Cyrillic when the reader's
// Cyrillic data-type list holds the descriptor.
class TIVO_DATTYP : public TIVO_GenericDes {
 public:
  std::unique_ptr<TColl> STF_GRPS;  // TIVO_STFGRP
  std::unique_ptr<TBAO_ShortCut> ShortCut;

  void Load(TSReader& reader) override;
};

class TIVO_INVTYP : public TIVO_GenericDes {
 public:
  TStringList DatTypes;  // descriptors of its data types

  void Load(TSReader& reader) override;
};

// The top-level object of an older "INVDEF.SYS".
class TIVO_INV : public TSObject, public ILegacyMeasurementDescription {
 public:
  std::unique_ptr<TColl> INV_InvTypes;  // TIVO_INVTYP
  std::unique_ptr<TColl> INV_DatTypes;  // TIVO_DATTYP

  void Load(TSReader& reader) override;
  // Absent collections, parameters without a field and absent shortcuts count as empty.
  std::vector<TLegacyInvType> LegacyInvTypes() const override;
  std::vector<TLegacyDataType> LegacyDataTypes() const override;
};

}  // namespace varnik
