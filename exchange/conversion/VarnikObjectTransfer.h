// The object transfer settings (class 1339): copy or move, documents and measurements along, the
// conversion type; the run-time context a transfer run fills, and its small decisions.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"
#include "core/text/StringList.h"

namespace varnik {

class TGClass_Database;
class TGClass_DBData_Object;
class TGClass_Dictionary;
class TGClass_GQQuery;
class TGClass_ObjectConvertConfig;
class TLayerStatistic;

enum TObjectTransferMode : std::uint8_t { ObjectTransferMode_Copy, ObjectTransferMode_Move };

// Stored as a byte: never renumber.
enum TConversionType : std::uint8_t {
  tcvNoConversion,
  tcvSep1_Sep3,
  tcvMvp_Sep3,
  tcvLanu_Sep3,
  tcvSah_Sep3,
  tcvSep1_Dabo,
  tcvSep1_Lgrb2,
  tcvSep1_Nuernb
};

struct TConversionObjectType {
  TConversionType ConversionType;
  std::string_view ObjectTypeDesc;
};

// The destination object type of a conversion type; empty for tcvNoConversion.
std::string_view ConversionDestinationObjectType(TConversionType AType);
// The 31 source rows, in their order.
const TConversionObjectType* ConversionSourceObjectTypes(std::size_t& ACount);

class TGClass_VarnikObjectTransfer : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    ObjectTransferModeIdent = 1,
    CopyDocumentsIdent,
    CopyMeasurementsIdent,
    SettingConversionTypeIdent,
    ConversionTypeIdent
  };

  TGClass_VarnikObjectTransfer();
  ~TGClass_VarnikObjectTransfer() override;

  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;

  TObjectTransferMode ObjectTransferMode() const {
    return static_cast<TObjectTransferMode>(GetPVByte(ObjectTransferModeIdent));
  }
  void SetObjectTransferMode(TObjectTransferMode value) { SetPVByte(ObjectTransferModeIdent, value); }
  bool CopyDocuments() const { return GetPVBoolean(CopyDocumentsIdent); }
  void SetCopyDocuments(bool value) { SetPVBoolean(CopyDocumentsIdent, value); }
  bool CopyMeasurements() const { return GetPVBoolean(CopyMeasurementsIdent); }
  void SetCopyMeasurements(bool value) { SetPVBoolean(CopyMeasurementsIdent, value); }
  TConversionType SettingConversionType() const {
    return static_cast<TConversionType>(GetPVByte(SettingConversionTypeIdent));
  }
  void SetSettingConversionType(TConversionType value) { SetPVByte(SettingConversionTypeIdent, value); }
  TConversionType ConversionType() const { return static_cast<TConversionType>(GetPVByte(ConversionTypeIdent)); }
  void SetConversionType(TConversionType value) { SetPVByte(ConversionTypeIdent, value); }

  bool NeedCopyDocuments() const;
  bool NeedCopyMeasurements() const;
  // Item 4 from the customer switches, the special functions and the solution design.
  void InitializeSettingsConversionType();
  // The default long text of "S3INTGRP"; the code itself without one.
  std::string GetVersionLong(std::string_view AVersionCode) const;
  bool CanAddToDestinationProject(std::string_view AProjectID, std::int32_t AObjectID) const;

  // References, not owned.
  TGClass_Database* SourceDatabase = nullptr;
  TGClass_Database* DestinationDatabase = nullptr;
  // The destination project's ID; empty for none.
  std::string DestinationProject;

  TGClass_GQQuery* ObjectCollection() const { return FObjectCollection.get(); }
  TStringList SourceObjectTypes;
  TStringList VersionCodes;
  bool SourceObjectsHasDocuments = false;
  std::map<std::string, std::uint8_t> DestinationGUIDList;
  // The protocol's lines.
  TStringList Protokoll;
  TStringList RemoveLayerVersions;
  TGClass_DBData_Object* DBData_Object() const { return FDBData_Object.get(); }

  TGClass_ObjectConvertConfig* ObjectConvertConfig() const { return FObjectConvertConfig.get(); }
  TLayerStatistic* LayerStatistic() const { return FLayerStatistic.get(); }
  TStringList& Dabo_PetroConvList() { return FDabo_PetroConvList; }
  TStringList& Dabo_GeneseConvList() { return FDabo_GeneseConvList; }
  TStringList& Dabo_StratConvList() { return FDabo_StratConvList; }

 private:
  void ClearRuntimeMembers();

  TG_Varnik* FSourceVOMDBDatabase = nullptr;
  // Owned by the dictionary registration.
  TGClass_Dictionary* FSEP3INTGRPDictionary = nullptr;
  std::unique_ptr<TGClass_GQQuery> FObjectCollection;
  std::unique_ptr<TGClass_DBData_Object> FDBData_Object;
  std::unique_ptr<TGClass_ObjectConvertConfig> FObjectConvertConfig;
  std::unique_ptr<TLayerStatistic> FLayerStatistic;
  TStringList FDabo_PetroConvList;
  TStringList FDabo_GeneseConvList;
  TStringList FDabo_StratConvList;
};

}  // namespace varnik
