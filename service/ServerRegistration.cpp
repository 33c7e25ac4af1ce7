// The server's own registration, called by main and by the tests that check it.
#include "service/ServerRegistration.h"

#include "analyses/AnalysisClasses.h"
#include "catalogues/CatalogueServices.h"
#include "charts/ChartClasses.h"
#include "core/app/CoreStart.h"
#include "core/app/StringResources.h"
#include "core/model/ClassIdTable.h"
#include "core/util/LogSink.h"
#include "core/util/RegisteredSlot.h"
#include "database/DatabaseClasses.h"
#include "database/model/Databases.h"
#include "database/model/DocumentShow.h"
#include "drawings/DrawingClasses.h"
#include "drawings/frames/ObjectTreeFrameNodes.h"
#include "drawings/layerqueries/LayerSyntaxCheckService.h"
#include "drawings/layerqueries/SystemLayerQueryList.h"
#include "exchange/conversion/VarnikObjectConverter.h"
#include "exchange/imports/ImportObjectGroup.h"
#include "exchange/imports/ImportOptions.h"
#include "exchange/imports/MesImport.h"
#include "exchange/odt/OpenDocumentText.h"
#include "exchange/publications/PublicationRegistration.h"
#include "exchange/xml/XmlRegistration.h"
#include "exchange/xml/XmlTransformRules.h"
#include "exchange/publications/Publications.h"
#include "exchange/publications/SQLPublication.h"
#include "exchange/publications/SystemPublicationList.h"
#include "graphics/axes/AxisClasses.h"
#include "graphics/document/GraphicClasses.h"
#include "graphics/document/GraphicDocumentServices.h"
#include "graphics/documents/GraphicsServices.h"
#include "graphics/pictures/RasterDecoders.h"
#include "graphics/signs/SignClasses.h"
#include "graphics/signs/UserPalettes.h"
#include "graphics/styles/StyleClasses.h"
#include "legacy/LegacyServices.h"
#include "legacy/LegacyStreamClasses.h"
#include "legacy/graphics/LegacyGraphicConversion.h"
#include "maps/MapClasses.h"
#include "maps/services/MapServices.h"
#include "maps/web/MapWebServices.h"
#include "model/definitions/DefinitionsClasses.h"
#include "model/documents/DocumentImportStandards.h"
#include "model/documents/DeveloperDocumentation.h"
#include "model/documents/DocumentStructure.h"
#include "model/documents/RtfText.h"
#include "model/tables/TableClasses.h"
#include "objects/ObjectClasses.h"
#include "query/QueryModel.h"
#include "service/EventLog.h"
#include "service/ServiceClasses.h"
#include "service/VarnikServiceCore.h"
#include "service/host/ServiceHost.h"

namespace varnik {

namespace {

// A publication's icon is offered when the picture decoder reads it as a PNG.
bool PublicationIconDecodes(std::span<const std::uint8_t> ABytes) {
  try {
    DecodeRasterPicture(ABytes, gifmt_png, "icon");
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

void RegisterVarnikServer(const std::string& AServiceName) {
  SetLogSink([AServiceName](const std::string& AMessage) { WriteInfoToEventLog(AServiceName, AMessage); });
  ProvideCoreClasses();
  ProvideTableClasses();
  ProvideDefinitionsClasses();
  ProvideDocumentStructureClasses();
  ProvideDocumentImportClasses();
  ProvideRtfDocumentClasses();
  ProvideDeveloperDocumentationClasses();
  ProvideDatabaseClasses();
  ProvideCatalogueClasses();
  ProvideQueryClasses();
  ProvideObjectClasses();
  ProvidePublicationClasses();
  ProvideOpenDocumentTextClasses();
  ProvideConversionClasses();
  ProvideImportOptionClasses();
  ProvideMesImportClasses();
  ProvideImportObjectGroupClasses();
  ProvidePublicationFrameworkClasses();
  ProvideXmlExportClasses();
  RegisterXmlTransformItemRules();
  ProvideStyleClasses();
  ProvideSignClasses();
  ProvideAxisClasses();
  ProvideGraphicClasses();
  ProvideDrawingClasses();
  ProvideChartClasses();
  RegisterMapClasses();
  ProvideAnalysisClasses();
  ProvideServiceHostClasses();
  // Older files are read from the core start on, and older graphics converted.
  RegisterLegacyStreamClasses();
  RegisterLegacyGraphicConverter(std::make_unique<TLegacyGraphicConverter>());
  // The message tables are class streams of classes of the first lists.
  RegisterVarnikClassesBeforeMessages();
  LoadMessageTableResources();
  RegisterVarnikServiceClasses();
  // Higher layers lend their services to the lower ones before the core starts.
  RegisterTableServices();
  RegisterDefinitionsServices();
  RegisterCatalogueServices();
  RegisterQueryServices();
  RegisterObjectServices();
  RegisterPublicationServices();
  RegisterOpenDocumentTextReport();
  RegisterPublicationIconCheck(PublicationIconDecodes);
  // Called only when the demonstration database is made new (the -demo start).
  RegisterDemoObjects();
  RegisterStyleServices();
  RegisterUserPaletteServices();
  RegisterGraphicsServices();
  RegisterSignServices();
  RegisterDrawingServices();
  RegisterObjectTreeFrameNodes();
  RegisterSystemLayerQueryListAdapter();
  RegisterLayerSyntaxCheckService();
  RegisterSystemPublicationListAdapter();
  RegisterChartServices();
  RegisterMapWebServices();
  RegisterMapServices();
  RegisterAnalysisServices();
  RegisterLegacyServices();
  // Documents are read under the request lock, where the service's limits may be read.
  RegisterDocumentSizeLimit([] { return CurrentConnectionLimits().MaxDocumentSizeBytes; });
}

std::string NeutralSlotsLogLine() {
  const std::string neutral = NeutralSlotsText();
  return neutral.empty() ? "Every slot holds its subsystem's implementation."
                         : "Slots still neutral, with the subsystem each waits for: " + neutral + ".";
}

}  // namespace varnik
