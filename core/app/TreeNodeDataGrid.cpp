// The grid's reader of TGClass_TreeNodeData: name, descriptor, unit and symbol or CAS number.
#include "core/app/TreeNodeDataGrid.h"

#include "core/app/DataseqCalculation.h"
#include "core/ui/GridModel.h"

namespace varnik {

namespace {

bool ReadTreeNodeData(const TG_Varnik& extData, TGridNodeDataTexts& texts) {
  if (!extData.InheritsFrom(TGClass_TreeNodeData::StaticVarnikClass())) return false;
  const auto& data = static_cast<const TGClass_TreeNodeData&>(extData);
  texts.Name = data.Name();
  texts.Descriptor = data.Descriptor();
  texts.Unit = data.MesUnit();
  texts.SymbolCAS = data.SymbolCAS();
  return true;
}

}  // namespace

void RegisterTreeNodeDataGridReader() { RegisterGridNodeDataReader(&ReadTreeNodeData); }

}  // namespace varnik
