// The data container classes with their items and registration.
#include "service/data/DataContainer.h"

#include "core/model/ClassIdTable.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/CollectionOptions.h"
#include "core/util/VarnikError.h"

namespace varnik {

// Builds an answer as a tree: the container holds one collection, the collection holds the
// datasets, and a dataset keeps its table as text beside a descriptor and a format. Producers fill
// it through AddDataset, which appends to the collection that the container's InitProperties set
// up as child 1. The registration at the end ties the class IDs and JSON names to the same item
// numbers.
VARNIK_CLASS_DEFINE(TGClass_VarnikDataset, TG_Varnik, "TGClass_VarnikDataset")

void TGClass_VarnikDataset::InitProperties() {
  InitProperty<TG_PropertyString>(DescriptorIdent);
  // Only a newly made item takes the JSON default; a format already present is kept.
  if (InitProperty<TG_PropertyByte>(DataFormatIdent)) SetDataFormat(sfJSON);
  InitProperty<TG_PropertyString>(TableIdent);
}

VARNIK_CLASS_DEFINE(TGClass_VarnikDatasets, TG_Varnik, "TGClass_VarnikDatasets")

void TGClass_VarnikDatasets::InitProperties() { LoadClassCollection(TGClass_VarnikDataset::StaticVarnikClass()); }

void TGClass_VarnikDatasets::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  // Has to name the same class that InitProperties loads and AddDataset adds.
  options.CollectionClass = &TGClass_VarnikDataset::StaticVarnikClass();
  options.MinItemCount = 0;
}

VARNIK_CLASS_DEFINE(TGClass_VarnikDataContainer, TG_Varnik, "TGClass_VarnikDataContainer")

void TGClass_VarnikDataContainer::InitProperties() { InitVarnikClass<TGClass_VarnikDatasets>(1); }

// Child 1 is the number used in InitProperties and in the registered names; all three change
// together.
TGClass_VarnikDatasets* TGClass_VarnikDataContainer::GetVarnikDatasets() const {
  return ChildAs<TGClass_VarnikDatasets>(*this, 1);
}

TGClass_VarnikDataset& TGClass_VarnikDataContainer::AddDataset(std::string_view ADescriptor,
                                                               std::string_view ATableJSON) {
  auto* dataset = dynamic_cast<TGClass_VarnikDataset*>(
      GetVarnikDatasets()->AddClassToCollection(TGClass_VarnikDataset::StaticVarnikClass()));
  // The cast gives null both for a missing item and for one of another class, so this one check
  // covers both.
  if (dataset == nullptr) throw EVarnikError::CreateStr("TGClass_VarnikDatasets: no dataset added");
  dataset->SetDescriptor(ADescriptor);
  dataset->SetDataFormat(sfJSON);
  dataset->SetTable(ATableJSON);
  return *dataset;
}

void ProvideDataContainerClasses() {
  ProvideVarnikClass(kVarnikDatasetClassID, TGClass_VarnikDataset::StaticVarnikClass());
  ProvideVarnikClass(kVarnikDatasetsClassID, TGClass_VarnikDatasets::StaticVarnikClass());
  ProvideVarnikClass(kVarnikDataContainerClassID, TGClass_VarnikDataContainer::StaticVarnikClass());
  // The numbers repeat the header's idents: DescriptorIdent is 1, so DataFormatIdent is 2 and
  // TableIdent 3.
  RegisterVarnikAttributes(TGClass_VarnikDataset::StaticVarnikClass(),
                           {{1, "Descriptor", "TG_PropertyString"},
                            {2, "DataFormat", "TG_PropertyByte"},
                            {3, "Table", "TG_PropertyString"}}),
  RegisterVarnikAttributes(TGClass_VarnikDatasets::StaticVarnikClass(),
                           {{0, "VarnikDataset", "TGClass_VarnikDataset"}}),
  RegisterVarnikAttributes(TGClass_VarnikDataContainer::StaticVarnikClass(),
                           {{1, "VarnikDatasets", "TGClass_VarnikDatasets"}});
}

}  // namespace varnik
