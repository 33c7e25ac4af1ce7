// The syntax check of a whole layer table: every coded value against its dictionary, the depths
// against their neighbours, and each main layer against the object type's syntax class.
#include <cstdint>
#include <string>

#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "core/model/ValidInfo.h"
#include "core/model/ValueLists.h"
#include "core/text/NumberText.h"
#include "core/text/StringList.h"
#include "core/text/Utf8.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableStructure.h"
#include "objects/editing/LayerSyntaxCheck.h"
#include "objects/location/VarnikObject.h"

namespace varnik {

namespace {

// The first two fields are the object's keys.
constexpr std::int32_t kFirstCheckedField = 2;

}  // namespace

std::string TGClass_VarnikObject::LAYERS_SyntaxLogLine(const TGClass_Table& ALayerTable, const TGClass_Record& ARecord,
                                                       std::int32_t AFieldIndex, const TTG_ValidInfo& AValidInfo) const {
  const TGClass_TableStructure* structure = ALayerTable.GetTableStructure();
  const TGClass_FieldDef* field = structure->GetFieldDefs()->FieldDef(AFieldIndex);
  const std::int32_t depthTo = structure->GetDepthToFldNr();
  const std::string value = ARecord.GetValue(AFieldIndex);
  const std::string columns[] = {
      ProjectID(),
      IntToStrZeroPad(static_cast<std::int32_t>(ObjectID()), 4),
      ALayerTable.GetTableDescriptor(),
      depthTo >= 0 ? FloatToStrFixedLocal(ARecord.GetValueReal(depthTo), 2) : std::string(),
      field != nullptr ? field->Field_Long() : std::string(),
      IntToStrZeroPad(AValidInfo.ErrorNumber, 4),
      value,
      CharSubstr(value, AValidInfo.ErrorStart, AValidInfo.ErrorLength),
      AValidInfo.ValidMessageByErrorNumber(),
  };
  std::string line;
  for (const std::string& column : columns) {
    if (&column != &columns[0]) line += '\t';
    line += column;
  }
  return line;
}

std::int32_t TGClass_VarnikObject::LAYERS_CheckSyntax(TGClass_Table& ALayerTable, TStringList* ErrorLog) {
  if (ALayerTable.RecordCount() == 0) return -1;
  const TGClass_TableStructure* structure = ALayerTable.GetTableStructure();
  const TGClass_FieldDefs* fields = structure->GetFieldDefs();
  const std::int32_t layerIDField = fields->FindFieldIndex("LAYERID");
  const std::int32_t counterField = fields->FindFieldIndex("LAYERCNTR");
  const std::int32_t depthTo = structure->GetDepthToFldNr();
  const ILayerSyntaxCheck& syntax = *LayerSyntaxCheck();
  const std::string descriptor = structure->GetStructureDescriptor();
  const bool hasSyntaxClass = syntax.GetSyntaxOperationID(ObjectDescriptor(), descriptor) != -1;
  TGClass_IDList depthFields;
  if (depthTo >= 0) depthFields.AddID(static_cast<std::uint32_t>(depthTo));
  const TGClass_DictionaryRegistration* registration = SystemDictionaryRegistration();

  std::int32_t result = -1;
  for (std::int32_t row = 0; row < ALayerTable.RecordCount(); ++row) {
    TGClass_Record& record = *ALayerTable.GetRecord(row);
    for (std::int32_t i = kFirstCheckedField; i < fields->FieldCount(); ++i) {
      const std::string value = record.GetValue(i);
      if (value.empty()) continue;
      TTG_ValidInfo info;
      info.Clear();
      structure->PrepareValidationInfo(i, info);
      if (i == depthTo) {
        Edit_ValidateLayerDepths(*structure, record, depthFields, info);
        if (info.IsValid) continue;
        // The depth rules have no message number of their own; their text is in ErrorMessage.
        info.ErrorNumber = 0;
      } else {
        const std::string dictionary = fields->FieldDef(i)->Field_Dic();
        if (registration == nullptr || dictionary.empty() || registration->GetDictionaryByDescriptor(dictionary) == nullptr)
          continue;
        if (registration->IsSEP3Dictionary(dictionary)) {
          double top = 0;
          double bottom = 0;
          ALayerTable.GetLayerTopBottom(&record, top, bottom);
          info.InLayerTop = top;
          info.InLayerBottom = bottom;
          info.InLayerSubLayer = layerIDField >= 0 && record.GetValueInt(layerIDField) != -1;
        }
        if (registration->ValidateDictionary(TVQC_Multi, value, info) != 0) continue;
      }
      result = row;
      if (ErrorLog == nullptr) return result;
      if (info.ErrorNumber != -1) ErrorLog->Add(LAYERS_SyntaxLogLine(ALayerTable, record, i, info));
    }
    // Component rows belong to their main layer: only main layers meet the syntax class.
    if (!hasSyntaxClass || (counterField >= 0 && record.GetValueInt(counterField) != 0)) continue;
    const std::string error = syntax.CheckSchichtSyntax(*this, descriptor, record);
    if (error.empty()) continue;
    result = row;
    if (ErrorLog == nullptr) return result;
    ErrorLog->Add(error);
  }
  return result;
}

}  // namespace varnik
