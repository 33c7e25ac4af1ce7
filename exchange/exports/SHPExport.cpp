// The shape-file export: the documents or objects chosen here, the layer built and written by
// the maps through the layer-export slot.
#include "exchange/exports/SHPExport.h"

#include <vector>

#include "core/text/NumberText.h"
#include "core/text/TextCase.h"
#include "core/ui/UIBridge.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "database/model/Database.h"
#include "database/model/DocumentStore.h"
#include "exchange/exports/ExportRules.h"
#include "exchange/publications/PublicationNode.h"
#include "model/documents/DocumentItem.h"
#include "objects/exports/LayerExport.h"
#include "query/ObjectQuery.h"
#include "query/QueryResults.h"

namespace varnik {

namespace {

constexpr std::string_view kCrossSectionDocumentType = "VGF";

std::vector<const TGClass_GQResultObject*> NodeObjects(TPublicationNode& ANode) {
  std::vector<const TGClass_GQResultObject*> objects;
  if (const TGClass_GQQuery* query = ANode.ExecutedObjectQueryNeeded(); query != nullptr && query->Executed) {
    objects.reserve(static_cast<std::size_t>(query->ObjectCount()));
    for (std::int32_t i = 0; i < query->ObjectCount(); ++i) objects.push_back(query->ObjectAt(i));
  } else if (const TGClass_GQResultObject* object = ANode.ResultObject()) {
    objects.push_back(object);
  }
  return objects;
}

// The file the user chooses; the server's UI bridge answers none. Asked here, not by the
// writer, so that the answer is confined like every other export target.
std::string AskShapeFileName() {
  std::string fileName;
  const TUIOnGetSaveFileName& ask = VarnikUIBridge().UIOnGetSaveFileName;
  if (!ask || !ask(GetResourceText(kMsgShapeFileFilter), fileName, {}, false)) return {};
  return fileName;
}

}  // namespace

VARNIK_CLASS_DEFINE(TGClass_PublicationMethodExportSHP, TGClass_PublicationMethod, "TGClass_PublicationMethodExportSHP")

TGClass_PublicationMethodExportSHP::TGClass_PublicationMethodExportSHP() = default;
TGClass_PublicationMethodExportSHP::~TGClass_PublicationMethodExportSHP() = default;

std::string TGClass_PublicationMethodExportSHP::GetUserClassName() const {
  return GetResourceText(kMsgExportShapeFiles);
}

void TGClass_PublicationMethodExportSHP::SetProduceMode(TProduceMode Value) {
  FProduceMode = Value;
  if (Value == prod_Lines) CollectDocumentIDs();
}

void TGClass_PublicationMethodExportSHP::CollectDocumentIDs() {
  FADCIds.Clear();
  if (VOMClass == nullptr) return;
  for (std::string& id : VOMClass->DocumentIDs()) FADCIds.Add(std::move(id));
}

void TGClass_PublicationMethodExportSHP::CreateLayer(ILayerExportView& AGISView) {
  FVarnikMap.reset();
  FResultLayer = nullptr;
  TGClass_Database* database = VOMClass != nullptr ? VOMClass->Database() : nullptr;
  FVarnikMap = LayerExportSlot().Get().CreateMap(AGISView, FProduceMode != prod_Undefined ? database : nullptr);
  if (FProduceMode == prod_Undefined || VOMClass == nullptr) return;
  if (FProduceMode == prod_Points)
    FResultLayer = FVarnikMap->PrepareVarnikQueryLayerFromVOMNode(NodeObjects(*VOMClass));
  else
    FResultLayer = PrepareLinesLayer(*FVarnikMap);
}

const ILayerExportLayer* TGClass_PublicationMethodExportSHP::PrepareLinesLayer(ILayerExportMap& AMap) const {
  TGClass_Database* database = VOMClass->Database();
  std::vector<std::unique_ptr<TGClass_DocumentItem>> documents;
  if (database != nullptr) {
    TDocumentStore store(*database);
    for (std::int32_t i = 0; i < FADCIds.Count(); ++i) {
      if (!IsIntegerText(FADCIds[i])) continue;
      std::unique_ptr<TGClass_DocumentItem> item = store.DOCUMENTS_ReadDocumentItem(TextToIntOrZero(FADCIds[i]));
      if (item != nullptr && SameTextAscii(item->ADC_TYPE(), kCrossSectionDocumentType))
        documents.push_back(std::move(item));
    }
  }
  if (documents.empty()) throw EVarnikError::CreateRes(kMsgNoCrossSectionGraphicsInFolder);
  std::vector<TGClass_DocumentItem*> items;
  items.reserve(documents.size());
  for (const auto& item : documents) items.push_back(item.get());
  return AMap.PrepareCrossSectionFromMultiDoc(items);
}

void TGClass_PublicationMethodExportSHP::Execute() {
  if (FResultLayer == nullptr || FVarnikMap == nullptr) return;
  FExportOK = false;
  std::string fileName;
  std::int32_t exportCode = kLayerExportToFile;
  if (InAutomationMode()) {
    TStringList params;
    params.SetText(GetAutomationParams());
    fileName = params.Values("FileName");
  } else {
    exportCode = kLayerExportShapeFileAsk;
    fileName = AskShapeFileName();
    if (fileName.empty()) return;  // cancelled: nothing written
  }
  fileName = ConfineExportTarget(fileName);
  if (ExportCancelled(this)) return;
  FExportOK = FVarnikMap->ExportLayer(*FResultLayer, exportCode, fileName);
}

}  // namespace varnik
