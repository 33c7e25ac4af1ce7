// The shape-file export (class ID 1243): the points of a node's objects, or the cross-section
// lines of the graphic documents of a document folder, built as a layer of a map on the viewer
// a host hands in and written as a GIS file. The maps do both through the layer-export slot.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/text/StringList.h"
#include "exchange/publications/PublicationMethods.h"

namespace varnik {

class ILayerExportLayer;
class ILayerExportMap;
class ILayerExportView;

// What a shape-file export writes.
enum TProduceMode : std::uint8_t { prod_Undefined, prod_Points, prod_Lines };

// Class ID 1243.
class TGClass_PublicationMethodExportSHP : public TGClass_PublicationMethod {
  VARNIK_CLASS_DECLARE()

 public:
  TGClass_PublicationMethodExportSHP();
  ~TGClass_PublicationMethodExportSHP() override;

  std::string GetUserClassName() const override;  // 5754
  std::int32_t GetHelpClassID() const override { return 7849; }
  std::int32_t MethodVUID() const override { return 64; }
  bool CloseMethodAfterExecute() const override { return true; }

  TProduceMode ProduceMode() const { return FProduceMode; }
  // prod_Lines takes the document IDs of the node (a documents node or a document's folder).
  void SetProduceMode(TProduceMode Value);
  const TStringList& ADCIDs() const { return FADCIds; }

  // A new map on AGISView with the node's database, and its layer of the produce mode. Raises
  // 8559 when the documents hold no "VGF" graphic, 1094 while no maps are registered.
  void CreateLayer(ILayerExportView& AGISView);
  // Writes the layer: in automation mode to the parameter "FileName" (1156), else to the file
  // the user chooses (1152; none on the server: nothing written). Targets are confined to the
  // program-data folder (22902) first. Nothing happens without a layer.
  void Execute() override;

  const ILayerExportLayer* ResultLayer() const { return FResultLayer; }
  bool ExportOK() const { return FExportOK; }
  ILayerExportMap* VarnikMap() const { return FVarnikMap.get(); }

 private:
  void CollectDocumentIDs();
  const ILayerExportLayer* PrepareLinesLayer(ILayerExportMap& AMap) const;

  TStringList FADCIds;
  TProduceMode FProduceMode = prod_Undefined;
  const ILayerExportLayer* FResultLayer = nullptr;
  bool FExportOK = false;
  std::unique_ptr<ILayerExportMap> FVarnikMap;
};

}  // namespace varnik
