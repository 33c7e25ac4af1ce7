// A log column's layer-query settings (classes 187, 188, 189): either one operation of a stored
// layer query or a single condition typed into the column, with what the column reads of them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "drawings/logs/LogParameterNode.h"

namespace varnik {

class TGClass_GraphicSign;

enum TLayerQueryType : std::uint8_t { dloglqt_operation = 0, dloglqt_singlequery = 1 };
enum TLayerQueryOperationType : std::uint8_t {
  dloglct_classification = 0, dloglct_generalisation = 1, dloglct_profiletype = 2, dloglct_geothermic = 3
};

// The analyses' alignment of parameter values with their definitions (registered by the
// analyses at start-up). Null definitions with RemoveNotUsed remove every value.
class IInputPropertiesPreparation {
 public:
  virtual ~IInputPropertiesPreparation() = default;
  // AValues: a TGClass_InputPropertiesValues; AGeothermic: the query's geothermic operation
  // whose input properties define the parameters, null for none.
  virtual void PrepareFromConfig(TG_Varnik& AValues, const TG_Varnik* AGeothermic, bool RemoveNotUsed) const = 0;
};
const IInputPropertiesPreparation& InputPropertiesPreparation();
std::unique_ptr<IInputPropertiesPreparation> RegisterInputPropertiesPreparation(
    std::unique_ptr<IInputPropertiesPreparation> APreparation);

// Class ID 188.
class TGClass_LogLayerQueryOperation : public TLogParameterNode {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t {
    OperationTypeIdent = 1, OperationFileIdent, OperationIDIdent, OperationParamsIdent, GeothermicOptionsIdent
  };
  TGClass_LogLayerQueryOperation() : TLogParameterNode(3145, 37, 203) {}
  void InitProperties() override;
  void TreeViewUI_CreateChildNodes() override;
  // Only a geothermic operation keeps its parameter values.
  void BeforeTGStore() override;

  TLayerQueryOperationType OperationType() const {
    return static_cast<TLayerQueryOperationType>(GetPVByte(OperationTypeIdent));
  }
  void SetOperationType(TLayerQueryOperationType value) { SetPVByte(OperationTypeIdent, value); }
  std::string OperationFile() const { return GetPVString(OperationFileIdent); }
  void SetOperationFile(std::string_view value) { SetPVString(OperationFileIdent, value); }
  // OperationFile with "$%VARNIKROOT$" replaced by the program-data folder.
  std::string OperationFileName() const { return GetPVPathString(OperationFileIdent); }
  std::int16_t OperationID() const { return GetPVInt16(OperationIDIdent); }
  void SetOperationID(std::int16_t value) { SetPVInt16(OperationIDIdent, value); }
  // A TGClass_InputPropertiesValues (class 867).
  TG_Varnik* OperationParams() const;
  // A TGClass_LogLayerQueryGeothermic (class 869).
  TG_Varnik* GeothermicOptions() const;

  // For a geothermic operation: the parameter values aligned with the operation OperationID
  // of the query file; a missing or unreadable file or an unknown ID leaves them unchanged.
  void PrepareOperationParams();
};

// Class ID 189.
class TGClass_LogLayerSingleQuery : public TLogParameterNode {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { QueryFieldIdent = 1, QueryDefinitionIdent, QuerySignIdent };
  TGClass_LogLayerSingleQuery() : TLogParameterNode(4567, 38, 203) {}
  void InitProperties() override;
  void TreeViewUI_CreateChildNodes() override;

  std::string QueryField() const { return GetPVString(QueryFieldIdent); }
  void SetQueryField(std::string_view value) { SetPVString(QueryFieldIdent, value); }
  // The text after the first "." of QueryField, all of it without one.
  std::string QueryFieldName() const;
  std::string QueryDefinition() const { return GetPVString(QueryDefinitionIdent); }
  void SetQueryDefinition(std::string_view value) { SetPVString(QueryDefinitionIdent, value); }
  TGClass_GraphicSign* QuerySign() const;
};

// Class ID 187.
class TGClass_LogLayerQuery : public TLogParameterNode {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { LayerQueryTypeIdent = 1, LayerQueryOperationIdent, LayerSingleQueryIdent };
  TGClass_LogLayerQuery() : TLogParameterNode(2789, 22, 203) {}
  void InitProperties() override;
  void TreeViewUI_CreateChildNodes() override;

  TLayerQueryType LayerQueryType() const { return static_cast<TLayerQueryType>(GetPVByte(LayerQueryTypeIdent)); }
  void SetLayerQueryType(TLayerQueryType value) { SetPVByte(LayerQueryTypeIdent, value); }
  TGClass_LogLayerQueryOperation* LayerQueryOperation() const;
  TGClass_LogLayerSingleQuery* LayerSingleQuery() const;
};

void ProvideLogLayerQuerySettingsClasses();

}  // namespace varnik
