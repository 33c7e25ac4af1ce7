// The AGS export (class ID 1273): the boreholes of a query or of one object as AGS 4.0 / 4.1
// files. "TRAN" comes from a one-record table, "GEOL", "DETL" and the legend rows from the
// layer descriptions, every other group from the layouts of an export configuration's report
// "AGSExport" (through the layouts slot of the objects library).
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/StringList.h"
#include "exchange/ExchangeTypes.h"
#include "exchange/publications/PublicationMethods.h"

namespace varnik {

class IAGSReportLayouts;
class TGClass_GQQuery;
class TGClass_GQResult;
class TGClass_Record;
class TGClass_Table;
class TGClass_VarnikObject;

// The legend rows: sorted by the locale rule ignoring case; only rows equal to the last byte
// are one row, so rows that differ in letter case both stay.
struct TAGSLegendOrder {
  bool operator()(const std::string& ALeft, const std::string& ARight) const;
};
using TAGSLegendRows = std::set<std::string, TAGSLegendOrder>;

// The "GEOL" and "DETL" groups and the legend rows of the objects of one pass.
class TAGSGroundLines {
 public:
  TAGSGroundLines(bool AGEOLEnabled, bool ADETLEnabled);

  // The rows of the object's layers of that description type; nothing without layers.
  void AddObject(TGClass_VarnikObject& AObject, std::string_view ADescriptionTypeDesc, TAGSLegendRows& ALegend);
  // Each enabled group with at least one "DATA" row, after an empty line.
  void AppendTo(std::vector<std::string>& ALines) const;

 private:
  std::vector<std::string> FGEOL;
  std::vector<std::string> FDETL;
};

// The lines as file bytes: code page 1252 ("?" for a character it lacks), CR LF after every
// line, no byte-order mark.
std::string AGSFileBytes(const std::vector<std::string>& ALines);

// Class ID 1273.
class TGClass_PublicationMethodExportAGS : public TGClass_PublicationMethod {
  VARNIK_CLASS_DECLARE()

 public:
  TGClass_PublicationMethodExportAGS();
  ~TGClass_PublicationMethodExportAGS() override;

  void InitRuntime() override;
  void AfterInitProperties() override;
  void InitMethod() override;
  void Execute() override;
  // The configuration file exists and a description type is chosen.
  bool GetExecuteEnabled() const override;
  std::int32_t MethodVUID() const override { return 73; }

  // "TRAN_AGS" becomes "4.1" when the name holds "AGSExport_4-1", else "4.0".
  void SetAGSVersion(std::string_view AFileName);
  // "GEOL", "DETL", "TRAN" and the "AGSEXPORT" comment of each layout of the configuration.
  void PrepareBlockList();
  bool GroupEnabled(std::string_view AGroup) const;

  // The export for a query, or for the object of a project and location ID (AProjectID empty:
  // every object). The warning text of the legend classification, empty without one.
  std::string ExportQuery(const TGClass_GQQuery& AQuery, std::string_view AProjectID, std::int32_t ALocationID);

  TGClass_Table* TRANTable() const { return FTRANTable.get(); }
  TGClass_Record* TRANRecord() const { return FTRAN_TABLE_Record_Intf; }
  TExportMode ExportMode() const { return FExportMode; }
  TStringList& BlockList() { return FBlockList; }

  std::string FUsedConfigFile;
  bool FUseSingleFiles = false;
  bool FUseBlockList = false;
  std::int32_t FDescriptionItemIndex = -1;
  std::string FDescriptionTypeDesc;
  std::string FExportFileName;

 private:
  void TakeAutomationParams();
  void AppendTRAN(std::vector<std::string>& ALines) const;
  // One pass: the lines of the layouts in the report's order.
  std::vector<std::string> PassLines(IAGSReportLayouts& ALayouts, TGClass_GQResult& ADataSource,
                                     TGClass_GQResult& AWorking, std::string& AErrorText);
  void AppendGroundLines(const TGClass_GQResult& ADataSource, TAGSLegendRows& ALegend, std::vector<std::string>& ALines,
                         std::string& AErrorText);
  void Progress(std::int32_t ADone, const std::string& AText) const;

  std::unique_ptr<TGClass_Table> FTRANTable;
  TGClass_Record* FTRAN_TABLE_Record_Intf = nullptr;
  TExportMode FExportMode = em_Query;
  TStringList FBlockList;
};

}  // namespace varnik
