// The query model's view of a loaded location object: the general data and registry values
// that name a query result.
#pragma once

#include <string>
#include <string_view>

#include "query/ObjectQuery.h"

namespace varnik {

class TGClass_VarnikObject;

class TQueryLoadedVarnikObject : public IQueryLoadedObject {
 public:
  explicit TQueryLoadedVarnikObject(TGClass_VarnikObject& AObject) : FObject(AObject) {}

  std::string TranslateGeneralData(std::string_view AMacro, std::string_view AINVID) const override;
  bool FindGeneralDataField(std::string_view AFieldName, bool& AIsClassDataTable) const override;
  std::string GeneralDataFieldContent(std::string_view AFieldName) const override;
  bool RegistrationFieldContent(std::string_view AFieldName, std::string& AValue) const override;

 private:
  // Reading general data may make the missing general-data record, so the object is not const.
  TGClass_VarnikObject& FObject;
};

}  // namespace varnik
