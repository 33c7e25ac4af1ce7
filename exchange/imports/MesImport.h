// The measurement import engine (class 1150): its configuration, stored as the class stream
// "VARNIK-MESIMPORTCFG", its setup from an ini-style parameter text, the takeover of an older
// configuration, the conversion of one source value and the run protocol.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"
#include "core/text/StringList.h"
#include "exchange/imports/ImportOptions.h"

namespace varnik {

class TAffineConstant;
class TGClass_FieldDef;
class TGClass_GMesImportDataSource;
class TGClass_GMesImportMesPointLink;
class TGClass_GMesImportParameterLink;
class TGClass_MesImport;
class TGClass_Record;

enum TGMesImportMode : std::uint8_t {
  GMesImport_Undefined,
  GMesImportMesData_MesData,
  GMesImportMesData_Samples,
  GMesImportGenData_NewObjects,
  GMesImportGenData_UpdateObjects
};

// What the caller's database answers of the data type the parameter text names. Without a probe
// the descriptor is only stored; the build steps look the data type up themselves.
enum class TMesImportDataTypeState : std::uint8_t { Usable, Unknown, ReadOnly, Hidden };

struct TMesImportParamsContext {
  // Every file the text names must lie in this folder; empty refuses every file.
  std::string ImportFolder;
  std::function<TMesImportDataTypeState(std::string_view ADescriptor)> DataTypeState;
};

// Class ID 1150.
class TGClass_GMesImport : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { DataSourceIdent = 1, MesPointLinkIdent, ParameterLinkIdent, OptionsIdent, DestinationMesPointIdent };

  TGClass_GMesImportDataSource* DataSource() const;
  TGClass_GMesImportMesPointLink* MesPointLink() const;
  TGClass_GMesImportParameterLink* ParameterLink() const;
  TGClass_GMesImportOptions* Options() const;
  std::string DestinationMesPoint() const { return GetPVString(DestinationMesPointIdent); }
  void SetDestinationMesPoint(std::string_view value) { SetPVString(DestinationMesPointIdent, value); }

  TGMesImportMode ImportMode = GMesImport_Undefined;
  std::uint16_t MethodCaptionID() const;

  // Set by InitializeFromParams; the files are resolved and confined to the import folder.
  std::string ParamsImportFile;
  std::string ParamsImportTable;
  std::string ParamsImpRepFile;
  bool ParamsFirstLineHeader = false;
  // The database, user name and password the text names: the caller opens the database. The
  // password is kept for that only and never written anywhere.
  std::string ParamsDatabase;
  std::string ParamsUsername;
  std::string ParamsPassword;

  TStringList ImportProtocol;
  // The clock of the protocol's date and time.
  std::function<double()> Now;

  // Problems go to ErrorMessages as lines and end the setup; nothing is raised.
  void InitializeFromParams(const TMesImportParamsContext& AContext, std::string_view Params, TStringList& ErrorMessages);
  void AssignDefinitions(const TGClass_MesImport& MesImport);

  // The protocol entry of one source record: number, values, and the lines that follow.
  static std::string RecordProtocolValues(std::int32_t ARecordNumber, const TGClass_Record& ASource,
                                          std::int32_t AColumnCount);
  void AppendClosingProtocolLine(bool ACancelled);

  void InitProperties() override;
  void InitRuntime() override;
  std::string GetUserClassName() const override;
  std::int32_t GetImageIndex() const override { return 70; }
};

// One source value converted for its destination field (the caller applies the update rule).
// ASourceIsDate: the source field is itself a date or time stamp.
std::string TransferImportValue(const TGClass_FieldDef& ADestination, std::string_view AValue, bool ASourceIsDate,
                                const TAffineConstant* AConverter, std::string_view ADateFormat, bool ACutText);

void ProvideMesImportClasses();

}  // namespace varnik
