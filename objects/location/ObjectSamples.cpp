// Samples of a location object: the samples of a depth interval or of one layer, a sample's
// condition code, the default text macro of a sample and the description types of samples.
#include <memory>
#include <string>
#include <string_view>

#include "core/model/ClassIds.h"
#include "core/text/StringList.h"
#include "core/text/TextLists.h"
#include "core/util/FloatCompare.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableData.h"
#include "model/tables/TableStructure.h"
#include "objects/location/VarnikObject.h"

namespace varnik {
namespace {

constexpr std::int32_t kSampleTableType = 9;
// Value positions of a sample row.
constexpr std::int32_t kSampleDepthToField = 4;

bool ListsKind(const TStringList& AKinds, std::string_view AKind) {
  for (const std::string& kind : AKinds)
    if (kind == AKind) return true;
  return false;
}

}  // namespace

std::unique_ptr<TGClass_Table> TGClass_VarnikObject::SAMPLES_CreateSampleList(double AVon, double ABis,
                                                                             std::string_view ASampleTypes) const {
  const TGClass_Table* samples = TABLES_FindTableByType(kSampleTableType);
  if (samples == nullptr || samples->RecordCount() == 0) return nullptr;
  const TGClass_TableStructure* structure = samples->GetTableStructure();
  auto result = TG_Varnik::CreateRoot<TGClass_Table>();
  result->GetTableStructure()->AssignClass(structure);
  const std::int32_t kindField = structure->GetFieldDefs()->GetFirstPrimarySignField();
  TStringList kinds;
  SplitAtChar(ASampleTypes, U',', kinds, true, true);
  for (std::int32_t i = 0; i < samples->RecordCount(); ++i) {
    const TGClass_Record* sample = samples->FindRecord(i);
    // Von < depth-to <= Bis: a sample at the interval's top belongs to the layer above.
    const double depthTo = sample->GetValueReal(kSampleDepthToField);
    if (CompareExactNaN(depthTo, AVon) <= 0 || CompareExactNaN(depthTo, ABis) > 0) continue;
    if (kinds.Count() > 0 && !ListsKind(kinds, sample->GetValueView(kindField))) continue;
    result->AddRecord(sample);
  }
  if (result->RecordCount() == 0) return nullptr;
  return result;
}

std::unique_ptr<TGClass_Table> TGClass_VarnikObject::SAMPLES_CreateSampleList(std::string_view ADesc,
                                                                             std::int32_t ARecordIndex,
                                                                             std::int32_t ALayerID) const {
  const TGClass_TableStructure* structure = TABLES_FindDataStructure(ADesc);
  const TGClass_Record* layer = TABLES_GetRecord(ADesc, ARecordIndex, ALayerID);
  if (structure == nullptr || layer == nullptr) return nullptr;
  const std::int32_t depthToField = structure->GetDepthToFldNr();
  double top = 0;
  if (ARecordIndex >= 1)
    if (const TGClass_Record* previous = TABLES_GetRecord(ADesc, ARecordIndex - 1, ALayerID))
      top = previous->GetValueReal(depthToField);
  return SAMPLES_CreateSampleList(top, layer->GetValueReal(depthToField), {});
}

std::string TGClass_VarnikObject::SAMPLES_CreateDefaultTranslation() const {
  constexpr std::int32_t kDefaultMacroField = 4;
  const TGClass_TableStructure* structure = TABLES_FindDataStructure(kSampleTableType, false);
  if (structure == nullptr || structure->GetFieldDefs()->FieldCount() <= kDefaultMacroField) return {};
  return "$" + structure->GetFieldDefs()->GetFieldName(kDefaultMacroField) + "$";
}

bool TGClass_VarnikObject::SAMPLES_GetSampleCondition(std::string_view AINVID, TGClass_Record*& ASampleRecord,
                                                      std::int32_t& ASMPCONDField,
                                                      std::int32_t& ASMPCONDValue) const {
  ASampleRecord = nullptr;
  ASMPCONDField = -1;
  const TGClass_Table* samples = TABLES_FindTableByType(kSampleTableType);
  if (samples == nullptr) return false;
  ASMPCONDField = samples->FindFieldIndex("SMP_COND");
  if (ASMPCONDField < 0) return false;
  ASampleRecord = samples->FindRecordByINVID(AINVID);
  if (ASampleRecord == nullptr) return false;
  ASMPCONDValue = ASampleRecord->GetValueInt(ASMPCONDField);
  return true;
}

void TGClass_VarnikObject::UGL_AddDescriptionTypesListToSamples(TStringList& AList,
                                                                std::string_view AMesKennung) const {
  if (const TG_Varnik* groundDescription = TABLES_FindTableClassData(kUGL_ObjectGroundDescriptionClassID))
    groundDescription->GObjectClassData_AddSampleDescriptionTypes(AList, AMesKennung);
}

}  // namespace varnik
