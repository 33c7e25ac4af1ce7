// A loaded object's answers to the drawing branch: its names, elevation, layer tables, INVIDs,
// macro translation and class data, read from the location object the view holds.
#include "drawings/data/FrameObjectViews.h"

#include "core/text/StringList.h"
#include "graphics/elements/ElementDataServices.h"
#include "graphics/elements/FrameDataSource.h"
#include "graphics/elements/FrameObjectView.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/TableCatalogues.h"
#include "objects/location/GroundwaterPictures.h"
#include "objects/location/ObjectsCache.h"
#include "objects/location/VarnikObject.h"

namespace varnik {

namespace {

// An entry without a loaded object answers the interface's defaults.
class TFrameObjectView final : public IFrameObjectView {
 public:
  TFrameObjectView(TG_Varnik& APersistent, TGClass_LoadedVarnikObject* AEntry, TGClass_VarnikObject* AObject)
      : FPersistent(APersistent), FEntry(AEntry), FObject(AObject) {}

  TG_Varnik& Persistent() const override { return FPersistent; }
  std::string ProjectID() const override { return FEntry != nullptr ? FEntry->ObjectPrjID() : std::string(); }
  std::string TranslateText(std::string_view AText) const override {
    return FObject != nullptr ? FObject->TRANSLATE_GeneralData(AText, 0, CurrentUnitSystem(), {}) : std::string();
  }

  double Elevation() const override {
    return FObject != nullptr ? FObject->GENDATA_GetElevation() : IFrameObjectView::Elevation();
  }
  std::string ShortName() const override {
    return FObject != nullptr ? FObject->GENDATA_GetShortName() : IFrameObjectView::ShortName();
  }
  std::string Descriptor() const override { return FObject != nullptr ? FObject->ObjectDescriptor() : std::string(); }
  TG_Varnik* ObjectTypeDefinitions() const override {
    return FObject != nullptr ? FObject->VarnikObjectDefinitions() : nullptr;
  }
  std::string LayerDescriptionTable(std::string_view AVersionName) const override {
    return FObject != nullptr ? FObject->LAYERS_GetSVDescByVersionName(AVersionName) : std::string();
  }
  std::string DataTableOfDisplayDataSource(std::string_view ADataSource) const override {
    return FObject != nullptr ? FObject->TABLES_GetDataTableDescriptorFromDisplayDataSource(ADataSource)
                              : std::string();
  }
  void LayerTableNames(TStringList& AList, bool AAddUGLDescriptionTypes) const override {
    if (FObject != nullptr) FObject->LAYERS_AddTableNames(AList, AAddUGLDescriptionTypes);
  }
  bool HasAutomaticGroundwaterCalculation() const override {
    return FObject != nullptr && GWATER_FindAutoCalculation(*FObject) >= 0;
  }
  void GroundwaterTableNames(TStringList& AList) const override {
    if (FObject != nullptr) GWATER_AddTableNames(*FObject, AList);
  }
  void WellVersionNames(TStringList& AList) const override {
    if (FObject != nullptr) FObject->WELL_AddVersionNames(AList);
  }
  std::string AutomaticLayerTable() const override {
    std::string table;
    if (FObject == nullptr || !FObject->TTABS_HasLayerTab(table)) return {};
    return table;
  }
  std::string SignLevelFieldNames(std::string_view ADataSource, std::uint8_t ALevel) const override {
    return FObject != nullptr ? FObject->LAYERS_GetSignLevelFieldNames(ADataSource, ALevel) : std::string();
  }
  void PrepareINVIDs(std::int32_t AINVIDType, std::string_view AMesPointINVID, std::string_view AINVArten,
                     std::string_view AINVArtenField, bool AINVArtenExcl, TStringList& AINVIDList) const override {
    if (FObject != nullptr)
      FObject->INVID_PrepareINVIDs(AINVIDType, AMesPointINVID, AINVArten, AINVArtenField, AINVArtenExcl, {},
                                   AINVIDList);
  }
  bool DrawClassData(std::string_view ASource, IDocumentDrawTarget& DrawDC,
                     const TDocumentRect& DestinationRectangle) const override {
    return FObject != nullptr && FObject->TABLES_DrawVarnikClass(ASource, DrawDC, DestinationRectangle);
  }

 private:
  TG_Varnik& FPersistent;
  TGClass_LoadedVarnikObject* FEntry;
  TGClass_VarnikObject* FObject;
};

// An element's view passes through the elements' data concern, which answers the defaults while
// it is neutral, as the element's questions did.
std::unique_ptr<IFrameObjectView> ElementView(TGClass_LoadedVarnikObject* AEntry, TGClass_VarnikObject& AObject) {
  return FrameDataSource().ElementData().ObjectView(ReadingObjectView(AEntry, AObject));
}

}  // namespace

std::unique_ptr<IFrameObjectView> ReadingObjectView(TGClass_LoadedVarnikObject* AEntry,
                                                    TGClass_VarnikObject& AObject) {
  return std::make_unique<TFrameObjectView>(AObject, AEntry, &AObject);
}

std::unique_ptr<IFrameObjectView> CacheEntryView(TGClass_LoadedVarnikObject* AEntry) {
  if (AEntry == nullptr) return nullptr;
  return std::make_unique<TFrameObjectView>(*AEntry, AEntry, AEntry->LoadedObject());
}

std::unique_ptr<IFrameObjectView> LoadedObjectView(TGClass_LoadedVarnikObject* AEntry) {
  if (AEntry == nullptr || AEntry->LoadedObject() == nullptr) return nullptr;
  return ElementView(AEntry, *AEntry->LoadedObject());
}

std::unique_ptr<IFrameObjectView> LocationObjectView(TGClass_VarnikObject* AObject) {
  if (AObject == nullptr) return nullptr;
  return ElementView(nullptr, *AObject);
}

}  // namespace varnik
