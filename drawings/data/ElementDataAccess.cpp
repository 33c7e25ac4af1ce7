// The elements' data services on the loaded objects and the configured databases (a frame's
// own database answers through its view, FrameDatabaseView.h).
#include "drawings/data/ElementDataAccess.h"

#include <memory>

#include "core/model/ProjectDefinitions.h"
#include "database/model/Databases.h"
#include "graphics/elements/ElementDataServices.h"
#include "graphics/elements/PictureElementServices.h"
#include "model/tables/Record.h"
#include "objects/location/ObjectsCache.h"
#include "objects/location/VarnikObject.h"

namespace varnik {

namespace {

// A frame hands out the entries of its objects cache; an object may also come by itself.
TGClass_VarnikObject* AsObject(TG_Varnik& AObject) {
  if (const auto* entry = dynamic_cast<const TGClass_LoadedVarnikObject*>(&AObject)) return entry->LoadedObject();
  return dynamic_cast<TGClass_VarnikObject*>(&AObject);
}

class TElementDataAccess final : public IElementDataServices {
 public:
  double ObjectElevation(TG_Varnik& AObject) const override {
    TGClass_VarnikObject* object = AsObject(AObject);
    return object != nullptr ? object->GENDATA_GetElevation() : IElementDataServices::ObjectElevation(AObject);
  }

  std::string ObjectShortName(TG_Varnik& AObject) const override {
    TGClass_VarnikObject* object = AsObject(AObject);
    return object != nullptr ? object->GENDATA_GetShortName() : IElementDataServices::ObjectShortName(AObject);
  }

  std::string ObjectDescriptor(TG_Varnik& AObject) const override {
    const TGClass_VarnikObject* object = AsObject(AObject);
    return object != nullptr ? object->ObjectDescriptor() : std::string();
  }

  TG_Varnik* ObjectTypeDefinitions(TG_Varnik& AObject) const override {
    TGClass_VarnikObject* object = AsObject(AObject);
    return object != nullptr ? object->VarnikObjectDefinitions() : nullptr;
  }

  std::string LayerDescriptionTable(TG_Varnik& AObject, std::string_view AVersionName) const override {
    TGClass_VarnikObject* object = AsObject(AObject);
    return object != nullptr ? object->LAYERS_GetSVDescByVersionName(AVersionName) : std::string();
  }

  std::string DataTableOfDisplayDataSource(TG_Varnik& AObject, std::string_view ADataSource) const override {
    TGClass_VarnikObject* object = AsObject(AObject);
    return object != nullptr ? object->TABLES_GetDataTableDescriptorFromDisplayDataSource(ADataSource) : std::string();
  }

  std::string AutomaticLayerTable(TG_Varnik& AObject) const override {
    TGClass_VarnikObject* object = AsObject(AObject);
    std::string table;
    if (object == nullptr || !object->TTABS_HasLayerTab(table)) return {};
    return table;
  }

  std::string SignLevelFieldNames(TG_Varnik& AObject, std::string_view ADataSource, std::uint8_t ALevel) const override {
    TGClass_VarnikObject* object = AsObject(AObject);
    return object != nullptr ? object->LAYERS_GetSignLevelFieldNames(ADataSource, ALevel) : std::string();
  }

  void PrepareINVIDs(TG_Varnik& AObject, std::int32_t AINVIDType, std::string_view AMesPointINVID,
                     std::string_view AINVArten, std::string_view AINVArtenField, bool AINVArtenExcl,
                     TStringList& AINVIDList) const override {
    if (TGClass_VarnikObject* object = AsObject(AObject))
      object->INVID_PrepareINVIDs(AINVIDType, AMesPointINVID, AINVArten, AINVArtenField, AINVArtenExcl, {},
                                  AINVIDList);
  }

  void ClearRecord(TG_Varnik& ARecord) const override {
    if (auto* record = dynamic_cast<TGClass_Record*>(&ARecord)) record->Clear();
  }

  void ProjectNeeded(TGClass_ProjectParams& AProjectParams) const override {
    if (TGClass_Databases* databases = ConfiguredDatabases()) databases->ProjectNeeded(AProjectParams, {prnop_AllowChooseDB});
  }

  bool CheckChooseDatabaseName(TGClass_ProjectParams& AProjectParams) const override {
    TGClass_Databases* databases = ConfiguredDatabases();
    return databases != nullptr && databases->CheckChooseDatabaseName(AProjectParams);
  }

  void DatabaseNeeded(std::string_view ADatabaseName) const override {
    if (TGClass_Databases* databases = ConfiguredDatabases()) databases->DataBaseNeed(ADatabaseName);
  }
};

class TPictureElementAccess final : public IPictureElementServices {
 public:
  bool DrawObjectClassData(TG_Varnik& AObject, std::string_view ASource, IDocumentDrawTarget& DrawDC,
                           const TDocumentRect& DestinationRectangle) const override {
    const TGClass_VarnikObject* object = AsObject(AObject);
    return object != nullptr && object->TABLES_DrawVarnikClass(ASource, DrawDC, DestinationRectangle);
  }
};

}  // namespace

IElementDataServices& ElementDataAccess() {
  static TElementDataAccess access;
  return access;
}

IPictureElementServices& PictureElementAccess() {
  static TPictureElementAccess access;
  return access;
}

}  // namespace varnik
