// Validation of an edited layer depth: depths ascend from layer to layer, stay non-negative
// unless allowed, stay above the object's end depth for a few state-survey object types, and
// components stay inside their main layer. Fills the editor's validation info, changes nothing.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "core/model/ValidInfo.h"
#include "core/model/ValueLists.h"
#include "core/text/NumberText.h"
#include "core/text/TextCase.h"
#include "core/util/FloatCompare.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "objects/location/VarnikObject.h"

namespace varnik {
namespace {

// The state-survey object types whose layers must stay above the drilled end depth.
constexpr std::string_view kEndDepthObjectTypes[] = {"ABDBSEP3", "ABDBHLUG", "ALGBRLP", "DABOGEOA"};

bool ChecksEndDepth(std::string_view AObjectType) {
  return std::any_of(std::begin(kEndDepthObjectTypes), std::end(kEndDepthObjectTypes),
                     [&](std::string_view type) { return SameTextAscii(type, AObjectType); });
}

void Refuse(TTG_ValidInfo& AValidInfo, std::int32_t AField, std::string AMessage) {
  AValidInfo.IsValid = false;
  AValidInfo.InFieldIndex = AField;
  AValidInfo.ErrorMessage = std::move(AMessage);
}

bool ListsField(const TGClass_IDList& AFields, std::int32_t AField) {
  return AField >= 0 && AFields.HasID(static_cast<std::uint32_t>(AField));
}

// The table's own record behind an edit copy. The tag is untyped, so it counts only when it
// is a row of one of the object's tables: anything else is never dereferenced.
const TGClass_Record* FindTaggedRecord(const TGClass_VarnikObject& AObject, const void* ATag) {
  if (ATag == nullptr) return nullptr;
  auto search = [ATag](const auto& ATables) -> const TGClass_Record* {
    for (const TGClass_Table* table : ATables)
      for (std::int32_t i = 0; i < table->RecordCount(); ++i)
        if (table->FindRecord(i) == ATag) return table->FindRecord(i);
    return nullptr;
  };
  if (const TGClass_Record* record = search(AObject.ObjectDataTables())) return record;
  for (std::uint8_t category = CatT_Piezometer; category <= CatT_SaveWellDesign; ++category)
    if (const TGClass_Record* record =
            search(TObjectDetailTables(&AObject, static_cast<TCategorieTableType>(category))))
      return record;
  return nullptr;
}

double DepthOf(const TGClass_Record* ARecord, std::int32_t AField) {
  return ARecord->GetValueReal(AField);
}

}  // namespace

void TGClass_VarnikObject::Edit_ValidateLayerDepths(const TGClass_TableStructure& AValidateStructure,
                                                    const TGClass_Record& AValidateRecord,
                                                    const TGClass_IDList& AFields, TTG_ValidInfo& AValidInfo) {
  const std::int32_t fromField = AValidateStructure.GetDepthFromFldNr();
  const std::int32_t toField = AValidateStructure.GetDepthToFldNr();
  if (!ListsField(AFields, fromField) && !ListsField(AFields, toField)) return;

  const TGClass_Record* placed = FindTaggedRecord(*this, AValidateRecord.VarnikTag);
  if (placed == nullptr) placed = &AValidateRecord;
  const auto* table = dynamic_cast<const TGClass_Table*>(placed->GetParentTable());
  if (table == nullptr) return;

  const TGClass_TableDescription* description = AValidateStructure.GetDescription();
  const bool components = description->LayerHasComponents();
  const bool nullBased = description->NullBasedLayers();
  const bool allowNegative = description->AllowNegativeLayerDepth();
  const std::int32_t layerIDField = AValidateStructure.GetDepthLayerIDFld();
  const std::int32_t counterField = AValidateStructure.GetDepthLayerCntFld();
  const std::int32_t layerID = AValidateRecord.GetValueInt(layerIDField);

  if (components && AValidateRecord.GetValueInt(counterField) != 0) {
    double mainFrom = 0;
    double mainTo = 0;
    LAYERS_GetMainFromTo(table, layerID, {}, mainFrom, mainTo);
    for (const std::int32_t field : {toField, fromField}) {
      if (field < 0 || AValidateRecord.GetValueEmpty(field)) continue;
      const double depth = DepthOf(&AValidateRecord, field);
      if (CompareExactNaN(depth, mainFrom) < 0 || CompareExactNaN(depth, mainTo) > 0) {
        Refuse(AValidInfo, field, GetResourceText(kMsgOutsideLayer));
        return;
      }
    }
    return;
  }

  const TGClass_Record* previous = nullptr;
  const TGClass_Record* next = nullptr;
  if (components) {
    std::int32_t mainIndex = -1;
    table->FindMainRecord(layerID, layerIDField, counterField, mainIndex);
    previous = table->FindRecord(mainIndex - 1, -1, layerIDField, counterField);
    next = table->FindRecord(mainIndex + 1, -1, layerIDField, counterField);
  } else {
    const std::int32_t index = placed->GetRecordIndex();
    previous = table->FindRecord(index - 1);
    next = table->FindRecord(index + 1);
  }

  // Exact comparisons: an empty depth is NaN, which lies below every number.
  const double depth = DepthOf(&AValidateRecord, toField);
  if (!allowNegative && CompareExactNaN(depth, 0) < 0) return Refuse(AValidInfo, toField, GetResourceText(kMsgNegativeDepth));
  if (!nullBased && !allowNegative && CompareExactNaN(depth, 0) == 0)
    return Refuse(AValidInfo, toField, GetResourceText(kMsgNotDeeperThanPrevious));
  if (previous != nullptr && CompareExactNaN(DepthOf(previous, toField), depth) >= 0)
    return Refuse(AValidInfo, toField, GetResourceText(kMsgNotDeeperThanPrevious));
  if (next != nullptr && CompareExactNaN(DepthOf(next, toField), depth) <= 0)
    return Refuse(AValidInfo, toField, GetResourceText(kMsgNotShallowerThanNext));
  if (ChecksEndDepth(ObjectDescriptor())) {
    // Only a recorded end depth bounds the layers: without one every layer would be refused.
    const double endDepth = GENDATA_GetEndDepth();
    if (!std::isnan(endDepth) && CompareExactNaN(endDepth, depth) < 0)
      return Refuse(AValidInfo, toField, GetResourceTextFmt(kMsgBelowEndDepth, {FloatToStrFixedLocal(endDepth, 2)}));
  }
  if (components) {
    double minDepth = 0;
    double maxDepth = 0;
    if (LAYERS_GetSubMinMax(table->TableDescriptor(), layerID, minDepth, maxDepth) &&
        (CompareExactNaN(minDepth, depth) > 0 || CompareExactNaN(maxDepth, depth) > 0)) {
      const std::string deepest = FloatToStrFixedLocal(std::max(minDepth, maxDepth), 2);
      Refuse(AValidInfo, toField, GetResourceTextFmt(kMsgSubLayersDeeper, {deepest, deepest}));
    }
  }
}

}  // namespace varnik
