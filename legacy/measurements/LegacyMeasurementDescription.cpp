// Reading the legacy measurement description with its minor-version gates of "Varnik20-INVDEF",
// and its plain form for the measurement description.
#include "legacy/measurements/LegacyMeasurementDescription.h"

#include "legacy/definitions/LegacyTableFields.h"

namespace varnik {

namespace {

// The minor versions of "Varnik20-INVDEF" that added fields.
constexpr std::uint8_t kMinorParameters = 1;     // parameter groups hold parameters, not plain fields
constexpr std::uint8_t kMinorExternalNames = 2;  // parameters carry external names, properties and ID
constexpr std::uint8_t kMinorShortCuts = 3;      // data types carry a shortcut
// Investigation types whose descriptor begins so hold Cyrillic data types (case-sensitive).
constexpr std::string_view kCyrillicInvTypePrefix = "R1";
// Investigation types are named in several languages: their texts are detected per text.
constexpr std::uint8_t kDetectedStringMode = 2;

std::uint8_t InvDefMinor(const TSReader& reader) { return reader.LoadedMinor(kLegacyInvDefStreamID); }

// A minor-version-0 group holds plain table fields: each becomes a parameter without names.
std::unique_ptr<TColl> ParametersOfPlainFields(const TColl& fields) {
  auto parameters = std::make_unique<TColl>();
  for (const TLTO_TblFldEntry* field : fields.ItemsOf<TLTO_TblFldEntry>()) {
    auto parameter = std::make_unique<TIVO_ExtField>();
    parameter->FieldObj = std::make_unique<TLTO_TblFldEntry>(*field);
    parameters->Insert(std::move(parameter));
  }
  return parameters;
}

TLegacyParameter PlainParameter(const TIVO_ExtField& parameter) {
  TLegacyParameter plain;
  if (parameter.FieldObj) plain.Field = parameter.FieldObj->FieldDef();
  plain.ParamID = static_cast<std::uint32_t>(parameter.Param_ID);
  plain.Properties = parameter.Properties.Lines();
  return plain;
}

TLegacyParameterGroup PlainGroup(const TIVO_STFGRP& group) {
  TLegacyParameterGroup plain{group.IV_Desc, group.IV_Name, static_cast<std::uint32_t>(group.IV_Options), {}};
  for (const TIVO_ExtField* parameter : LegacyItems<TIVO_ExtField>(group.STF_Fields))
    plain.Parameters.push_back(PlainParameter(*parameter));
  return plain;
}

TLegacyDataType PlainDataType(const TIVO_DATTYP& dataType) {
  TLegacyDataType plain{dataType.IV_Desc, dataType.IV_Name, static_cast<std::uint32_t>(dataType.IV_Options), {}, {}};
  for (const TIVO_STFGRP* group : LegacyItems<TIVO_STFGRP>(dataType.STF_GRPS)) plain.Groups.push_back(PlainGroup(*group));
  if (const TBAO_ShortCut* shortCut = dataType.ShortCut.get())
    plain.ShortCut = {shortCut->Shift, shortCut->Ctrl, shortCut->Alt, shortCut->Letter};
  return plain;
}

}  // namespace

void TBAO_ShortCut::Load(TSReader& reader) {
  Shift = reader.ReadBoolean();
  Ctrl = reader.ReadBoolean();
  Alt = reader.ReadBoolean();
  Letter = reader.ReadString();
}

void TSVO_InvID::Load(TSReader& reader) { FInvID = reader.ReadString16(); }

TIVO_ExtField::TIVO_ExtField() = default;
TIVO_ExtField::~TIVO_ExtField() = default;

void TIVO_ExtField::Load(TSReader& reader) {
  OrgName = reader.ReadString();
  OrgUnit = reader.ReadString();
  if (InvDefMinor(reader) >= kMinorExternalNames) {
    ExtTabName = reader.ReadString();
    ExtTabUnit = reader.ReadString();
    Properties = reader.ReadUSStrColl();
    Param_ID = reader.ReadInt32();
  }
  FieldObj = GetLegacyObject<TLTO_TblFldEntry>(reader);
}

void TIVO_STFGRP::Load(TSReader& reader) {
  TIVO_GenericDes::Load(reader);
  STF_Tab = reader.ReadDescriptor();
  STF_CNT = reader.ReadInt16();
  if (InvDefMinor(reader) >= kMinorParameters) {
    STF_Fields = GetLegacyCollection(reader);
    return;
  }
  const std::unique_ptr<TColl> plainFields = GetLegacyCollection(reader);
  STF_Fields = plainFields ? ParametersOfPlainFields(*plainFields) : nullptr;
}

// Not the parent's Load: the string mode may change between the descriptor and the name.
void TIVO_DATTYP::Load(TSReader& reader) {
  IV_Desc = reader.ReadShortDescriptor();
  TStringModeScope scope(reader, DataTypeStringMode(reader, IV_Desc));
  IV_Name = reader.ReadString();
  IV_Options = reader.ReadInt32();
  STF_GRPS = GetLegacyCollection(reader);
  ShortCut = InvDefMinor(reader) >= kMinorShortCuts ? GetLegacyObject<TBAO_ShortCut>(reader)
                                                    : std::make_unique<TBAO_ShortCut>();
}

void TIVO_INVTYP::Load(TSReader& reader) {
  TIVO_GenericDes::Load(reader);
  DatTypes = reader.ReadStrColl();
}

void TIVO_INV::Load(TSReader& reader) {
  reader.ReadEmbeddedHeader(kLegacyInvDefStreamID);
  {
    TStringModeScope scope(reader, kDetectedStringMode);
    INV_InvTypes = GetLegacyCollection(reader);
  }
  if (reader.CyrillicDataTypes != nullptr && INV_InvTypes != nullptr) {
    for (const TIVO_INVTYP* invType : INV_InvTypes->ItemsOf<TIVO_INVTYP>())
      if (invType->IV_Desc.starts_with(kCyrillicInvTypePrefix))
        for (const std::string& dataType : invType->DatTypes) reader.CyrillicDataTypes->Add(dataType);
  }
  INV_DatTypes = GetLegacyCollection(reader);
}

std::vector<TLegacyInvType> TIVO_INV::LegacyInvTypes() const {
  std::vector<TLegacyInvType> invTypes;
  for (const TIVO_INVTYP* invType : LegacyItems<TIVO_INVTYP>(INV_InvTypes))
    invTypes.push_back({invType->IV_Desc, invType->IV_Name, static_cast<std::uint32_t>(invType->IV_Options),
                        invType->DatTypes.Lines()});
  return invTypes;
}

std::vector<TLegacyDataType> TIVO_INV::LegacyDataTypes() const {
  std::vector<TLegacyDataType> dataTypes;
  for (const TIVO_DATTYP* dataType : LegacyItems<TIVO_DATTYP>(INV_DatTypes)) dataTypes.push_back(PlainDataType(*dataType));
  return dataTypes;
}

}  // namespace varnik
