// The built-in methods with a run of their own beside the measurement export: the database
// report (1271), data-sequence unpacking (1312) and the ground-description export (1275), and
// the two query operations that unpacking and the ground-description export share with their
// publication elements.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "exchange/publications/PublicationMethods.h"

namespace varnik {

class IVarnikOdtReport;
class TGClass_DBData_Object;
class TGClass_GQResultObject;
class TGClass_VarnikObject;
class TGClass_GQQuery;

// Answers true when a long run is to stop before its next object.
using TExportCancelTest = std::function<bool()>;

// The location object of one query object, loaded with the tables of the given types.
std::unique_ptr<TGClass_VarnikObject> LoadQueryObject(TGClass_Database& ADatabase, TGClass_DBData_Object& ARecords,
                                                      const TGClass_GQResultObject& AResult,
                                                      std::initializer_list<std::uint8_t> ATableTypes);

// Class ID 1271. The document object is made with the method and its document closed when the
// method is freed.
class TGClass_PublicationMethodCreateDatabaseReport : public TGClass_PublicationMethod {
  VARNIK_CLASS_DECLARE()

 public:
  TGClass_PublicationMethodCreateDatabaseReport();
  ~TGClass_PublicationMethodCreateDatabaseReport() override;

  std::int32_t MethodVUID() const override { return 54; }
  // Both files chosen.
  bool GetExecuteEnabled() const override { return !FFileName.empty() && !FFileNameTarget.empty(); }
  // Without a registered document subsystem 1094; otherwise the document's steps when its
  // property values are filled.
  void Execute() override;

  std::string FFileName;
  std::string FFileNameTarget;
  bool FDoReplace = false;
  IVarnikOdtReport* VarnikODT() const { return FVarnikODT.get(); }

 private:
  std::unique_ptr<IVarnikOdtReport> FVarnikODT;
};

// Class ID 1312.
class TGClass_PublicationMethodUnzipDataSequences : public TGClass_PublicationMethod {
  VARNIK_CLASS_DECLARE()

 public:
  // The node's executed object query unpacked; 2410 reported outside automation.
  void Execute() override;
};

// Class ID 1275.
class TGClass_PublicationMethodExportGroundDescriptions : public TGClass_PublicationMethod {
  VARNIK_CLASS_DECLARE()

 public:
  void Execute() override;

  // The layer-description type to export ("descriptor" or "descriptor:macro").
  std::string FDescriptionTypeDesc;
  std::int32_t FDescriptionItemIndex = 0;
};

// One call: every object of the query into the export table "EXP_" + the description type's
// table part.
class TGClass_QueryMethod_ExportGroundDescriptions {
 public:
  explicit TGClass_QueryMethod_ExportGroundDescriptions(TExportCancelTest ACancelled)
      : FCancelled(std::move(ACancelled)) {}
  void Execute(TGClass_Database& ADatabase, const TGClass_GQQuery& AGQQuery, std::string_view ADescriptionTypeDesc);

  // "EXP_" + the part of ADescriptionTypeDesc before its first ":" (the whole text without
  // one). Raises "Invalid SQL name" for a part the engine's DDL cannot name (an empty one too).
  static std::string ExportTableName(TGClass_Database& ADatabase, std::string_view ADescriptionTypeDesc);

 private:
  TExportCancelTest FCancelled;
};

// One call: the data sequences of every object of the query written out as value rows.
class TGClass_QueryMethod_ExtractDataSequences {
 public:
  explicit TGClass_QueryMethod_ExtractDataSequences(TExportCancelTest ACancelled) : FCancelled(std::move(ACancelled)) {}
  void Execute(TGClass_Database& ADatabase, const TGClass_GQQuery& AGQQuery);

 private:
  TExportCancelTest FCancelled;
};

}  // namespace varnik
