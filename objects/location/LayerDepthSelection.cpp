// Depth selection by layers: which selectors of a pre-selection restrict depths to layers of a
// certain description, and whether a depth of the object passes all of them.
#include <string>
#include <string_view>

#include "core/model/ClassIds.h"
#include "core/text/TextCase.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/Record.h"
#include "model/tables/Selection.h"
#include "model/tables/Selectors.h"
#include "model/tables/Table.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "objects/location/VarnikObject.h"

namespace varnik {
namespace {

// Decides whether a depth of the object satisfies the layer conditions of a pre-selection. Both
// public checks walk the selectors and pass each one to LAYERS_IsDepthSelector, which settles the
// table to use and returns its structure, or null when the selector does not concern layers. The
// depth check then evaluates the expression against class data or against the layer record at that
// depth, depending on that structure. Selectors combine as a logical AND, and the object itself is
// not changed.
constexpr std::string_view kFallbackLayerTable = "G1SRCLAS";

bool IsLayerTableType(std::int32_t AType) { return AType == 2 || AType == 19 || AType == 40; }

}  // namespace

// A null result means that the selector places no restriction on depth. AUsedTable may have been
// overwritten even then, so it is meaningful only with a non-null result.
TGClass_TableStructure* TGClass_VarnikObject::LAYERS_IsDepthSelector(const TGClass_Selector& ASelector,
                                                                     std::string& AUsedTable) const {
  if (ASelector.Expression().empty() || ASelector.IsDataTypeSelection() || ASelector.ContainsHasAny()) return nullptr;
  const std::string selectorTable = ASelector.SelectionObject();
  AUsedTable = selectorTable;
  const std::string ground = VarnikObjectDefinitions()->GroundDescription_GetObjectStructureDescriptor();
  // A selector on the fallback table moves to the ground description when the object lacks that
  // table or it holds no records. The branch below goes the other way, from a ground description
  // without layer data to the fallback table.
  if (SameTextAscii(AUsedTable, kFallbackLayerTable)) {
    const TGClass_Table* fallback = TABLES_FindTable(kFallbackLayerTable);
    if (fallback == nullptr || fallback->RecordCount() == 0) AUsedTable = ground;
  } else if (!ground.empty() && AUsedTable.starts_with(ground)) {
    // An empty descriptor would be the start of every name: without a ground-description
    // structure no selector is redirected.
    const TG_Varnik* description = TABLES_FindTableClassData(ground, kUGL_ObjectGroundDescriptionClassID);
    AUsedTable = description != nullptr && description->GObjectClassData_HasLayerData() ? ground
                                                                                         : std::string(kFallbackLayerTable);
  }
  TGClass_TableStructure* structure = TABLES_FindDataStructure(AUsedTable);
  if (structure == nullptr) return nullptr;
  // The layer data class is later found under the selector's own descriptor.
  if (!ground.empty() && AUsedTable == ground) AUsedTable = selectorTable;
  // The type test comes after the redirection, so it judges the table really used and not the one
  // the selector names.
  return IsLayerTableType(structure->GetDescription()->Tab_Type()) ? structure : nullptr;
}

bool TGClass_VarnikObject::LAYERS_HasDepthSelection(const TGClass_PreSelection* APreSelection) const {
  if (APreSelection == nullptr || APreSelection->GetSelectors() == nullptr) return false;
  const TGClass_Selectors& selectors = *APreSelection->GetSelectors();
  for (std::int32_t i = 0; i < selectors.Count(); ++i) {
    std::string usedTable;
    if (const TGClass_Selector* selector = selectors.Selector(i))
      if (LAYERS_IsDepthSelector(*selector, usedTable) != nullptr) return true;
  }
  return false;
}

// Without selectors every depth passes. With two layer selectors, a depth that meets the first but
// not the second is rejected.
bool TGClass_VarnikObject::LAYERS_CheckDepthSelection(const TGClass_PreSelection* APreSelection,
                                                      double ABottomDepth) const {
  if (APreSelection == nullptr || APreSelection->GetSelectors() == nullptr) return true;
  const TGClass_Selectors& selectors = *APreSelection->GetSelectors();
  for (std::int32_t i = 0; i < selectors.Count(); ++i) {
    const TGClass_Selector* selector = selectors.Selector(i);
    std::string usedTable;
    const TGClass_TableStructure* structure =
        selector != nullptr ? LAYERS_IsDepthSelector(*selector, usedTable) : nullptr;
    // Selectors that don't concern layers are skipped here, so they can't reject a depth.
    if (structure == nullptr) continue;
    const std::string expression = selector->Expression();
    if (structure->GetDescription()->IsClassData()) {
      // Only a ground-description borehole answers; any other layer data is passed over.
      bool holds = true;
      const TG_Varnik* layerData = TABLES_FindLayerDataClass(usedTable);
      if (layerData != nullptr && layerData->GObjectClassData_CalculateLayerSelection(ABottomDepth, expression, holds) &&
          !holds)
        return false;
      continue;
    }
    // Unlike class data that gives no answer, a depth without a layer record fails the selection.
    const TGClass_Record* layer = LAYERS_GetRecordByDepth(usedTable, ABottomDepth);
    if (layer == nullptr || !RecordMatchesSelection(expression, layer, structure->GetFieldDefs())) return false;
  }
  return true;
}

}  // namespace varnik
