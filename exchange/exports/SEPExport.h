// The SEP1 export (class ID 1188): the objects of an executed object query written in the older
// SEP1 exchange format, one ".HY" file per object or one catalogue with its ".NHY" index. The
// location object writes each object's lines; this method picks the objects and names the files.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "exchange/publications/PublicationMethods.h"

namespace varnik {

class TGClass_GQQuery;
class TGClass_GQResultObject;
class TGClass_VarnikObject;

enum TExportSEPType : std::uint8_t { texpst_SingleFiles = 0, texpst_Catalog = 1 };

// Class ID 1188.
class TGClass_PublicationMethodExportSEP : public TGClass_PublicationMethod {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { ExportTypeIdent = 6 };

  // The location object of one query object, loaded with its data.
  using TObjectLoader = std::function<std::unique_ptr<TGClass_VarnikObject>(const TGClass_GQResultObject&)>;

  void InitProperties() override;
  std::string GetUserClassName() const override;  // 2374
  std::int32_t GetHelpClassID() const override { return 2901; }
  std::int32_t MethodVUID() const override { return 65; }
  // The node's executed object query exported, each object loaded from the node's database.
  void Execute() override;

  TExportSEPType ExportType() const { return static_cast<TExportSEPType>(GetPVByte(ExportTypeIdent)); }
  void SetExportType(TExportSEPType value) { SetPVByte(ExportTypeIdent, value); }
  const std::string& OutputDestination() const { return FOutputDestination; }
  void SetOutputDestination(std::string_view value) { FOutputDestination = value; }

  // The run over the query's objects in result order, counted from 1. An object left out
  // because it does not fit the fixed columns is named in the log (22903). Targets are confined
  // to the program-data folder (22902) before anything is written.
  void ExportObjects(const TGClass_GQQuery& AQuery, const TObjectLoader& ALoadObject);

  // The single file of object AIndex (from 1): the destination followed by five digits and ".HY".
  static std::string SingleFileName(std::string_view ADestination, std::int32_t AIndex);

 private:
  std::string FOutputDestination;
};

}  // namespace varnik
