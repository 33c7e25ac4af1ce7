// The data-sequence calculations and the tree node data.
#include "core/app/DataseqCalculation.h"

#include "core/model/CollectionOptions.h"
#include "core/text/StringBuild.h"
#include "core/util/FileFunctions.h"

namespace varnik {

// ---- TGClass_DataseqCalculation ----

VARNIK_CLASS_DEFINE(TGClass_DataseqCalculation, TG_Varnik, "TGClass_DataseqCalculation")

void TGClass_DataseqCalculation::InitProperties() {
  InitProperty<TG_PropertyString>(1);
  if (InitProperty<TG_PropertyByte>(2)) SetCalculationType(tdsct_layout);
}

std::string TGClass_DataseqCalculation::GetUserClassName() const {
  if (CalculationType() == tdsct_formula) return ReplaceAll(ReplaceAll(Name(), "$", ""), ">DS:", "");
  return ExtractFileNameNoExt(Name());
}

std::int32_t TGClass_DataseqCalculation::GetImageIndex() const {
  return CalculationType() == tdsct_formula ? 46 : 123;
}

// ---- TGClass_DataseqCalculations ----

VARNIK_CLASS_DEFINE(TGClass_DataseqCalculations, TG_Varnik, "TGClass_DataseqCalculations")

void TGClass_DataseqCalculations::InitProperties() {
  LoadClassCollection(TGClass_DataseqCalculation::StaticVarnikClass());
}

void TGClass_DataseqCalculations::GetCollectionClassInfo(TCollectionOptions& options) const {
  options.CollectionClass = &TGClass_DataseqCalculation::StaticVarnikClass();
}

TGClass_DataseqCalculation* TGClass_DataseqCalculations::AddCalculation(std::string_view name,
                                                                        TDataseqCalculationType type) {
  auto* calculation = static_cast<TGClass_DataseqCalculation*>(
      AddClassToCollection(TGClass_DataseqCalculation::StaticVarnikClass()));
  calculation->SetName(name);
  calculation->SetCalculationType(type);
  return calculation;
}

TGClass_DataseqCalculation* TGClass_DataseqCalculations::Calculation(std::int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  TG_Varnik* member = At(index)->AsVarnik();
  return member != nullptr && member->IsExactly(TGClass_DataseqCalculation::StaticVarnikClass())
             ? static_cast<TGClass_DataseqCalculation*>(member)
             : nullptr;
}

// ---- TGClass_TreeNodeData ----

VARNIK_CLASS_DEFINE(TGClass_TreeNodeData, TG_Varnik, "TGClass_TreeNodeData")

void TGClass_TreeNodeData::InitProperties() {
  InitProperty<TG_PropertyString>(1);
  InitProperty<TG_PropertyString>(2);
  InitProperty<TG_PropertyString>(3);
  InitProperty<TG_PropertyString>(4);
  InitProperty<TG_PropertyInt32>(5);
}

}  // namespace varnik
