// The AGS export's layouts: the report "AGSExport" of a layout list, each layout's comment
// parameters and AGS lines for a query result; and the legend classification by the system
// library's "AGSLEGEND.VLQ".
#include "drawings/layouts/AGSLayoutsRegistration.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/app/VarnikConfig.h"
#include "core/util/FileFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/PathResolver.h"
#include "core/util/VarnikError.h"
#include "drawings/layerqueries/LayerQueryObject.h"
#include "drawings/layerqueries/LayerQueryModel.h"
#include "drawings/layouts/LayoutLists.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/QuickViewConfig.h"
#include "model/tables/Table.h"
#include "objects/exports/AGSLayouts.h"
#include "objects/location/LayerQueryResults.h"
#include "objects/location/LayerQueryTypes.h"
#include "objects/location/VarnikObject.h"
#include "query/QueryResults.h"

namespace varnik {

namespace {

// Gives the AGS export two services. One opens a layout list file and hands out the layouts its
// AGS report names; the other classifies an object's ground description with a query file from the
// system library. TAGSLayouts is the entry point placed in the objects library's slot, and it
// creates a TAGSReportLayouts for each opened file. The caller then addresses layouts by index,
// reads their comment parameters and appends lines for one query result per call. The
// classification shares no state with an opened report and hands back its outcome as text.
constexpr std::string_view kAGSLegendFile = "AGSLEGEND.VLQ";

class TAGSReportLayouts final : public IAGSReportLayouts {
 public:
  TAGSReportLayouts(std::unique_ptr<TGClass_LayoutList> AList, std::vector<TGClass_Graphic*> ALayouts)
      : FList(std::move(AList)), FLayouts(std::move(ALayouts)) {}

  std::int32_t LayoutCount() const override { return static_cast<std::int32_t>(FLayouts.size()); }
  std::string LayoutName(std::int32_t AIndex) const override { return Layout(AIndex).GetUserClassName(); }
  std::string LayoutCommentParam(std::int32_t AIndex, std::string_view AName) const override {
    // A layout whose quick-view configuration is of another class, or that has none, yields an
    // empty text instead of an error.
    const auto* config = dynamic_cast<const TGClass_GraphicQVConfig*>(Layout(AIndex).QVConfig());
    return config != nullptr ? config->GetCommentParam(AName) : std::string();
  }
  void AppendLayoutAGSLines(std::int32_t AIndex, TGClass_GQResult& AResult, std::vector<std::string>& ALines) override {
    TGClass_Graphic& layout = Layout(AIndex);
    // Unbinding every frame comes first: the result must stay in the first frames for the export.
    layout.SetObjectToFirstFrame(nullptr);
    // The layout must hold the result before ExportAGS runs, because the export call itself
    // receives just the line list.
    layout.SetQueryResultToLayout(AResult);
    layout.ExportAGS(ALines);
  }

 private:
  // A bad index throws std::out_of_range. A negative one does too: -1 becomes the largest size_t
  // value in the cast and fails the check in at().
  TGClass_Graphic& Layout(std::int32_t AIndex) const { return *FLayouts.at(static_cast<std::size_t>(AIndex)); }

  // Held for as long as the report is open: FLayouts has plain pointers to layouts obtained from
  // this list and does not own them.
  std::unique_ptr<TGClass_LayoutList> FList;
  std::vector<TGClass_Graphic*> FLayouts;
};

// The first classification of the query, 0 when it has none.
std::uint16_t FirstClassificationID(const TGClass_SVQ_LayerQuery& AQuery) {
  const TGClass_SVQ_Execute* execute = AQuery.Execute();
  const TGClass_SVQ_Classifications* classifications = execute != nullptr ? execute->Classifications() : nullptr;
  const TGClass_SVQ_Operation* first = classifications != nullptr ? classifications->Operation(0) : nullptr;
  return first != nullptr ? first->OperationID() : 0;
}

class TAGSLayouts final : public IAGSLayouts {
 public:
  std::unique_ptr<IAGSReportLayouts> OpenAGSReport(const std::string& AFileName) override {
    std::unique_ptr<TGClass_LayoutList> list = LoadLayoutListFile(ResolveStoredPath(AFileName));
    const TGClass_LayoutReports* reports = list->GetReports();
    // A list without reports and a list without this report end in the same exception, so the
    // caller gets either a usable report or an error, not a null pointer.
    const TGClass_LayoutReport* report = reports != nullptr ? reports->GetReportByName(kAGSReportName) : nullptr;
    if (report == nullptr) throw EVarnikError::CreateResFmt(kMsgNotInLayoutList, {std::string(kAGSReportName)});
    std::vector<TGClass_Graphic*> layouts = list->LayoutsOfIDs(report->IDs());
    // The pointers collected above survive this move, since it hands over ownership of the list
    // and leaves the list object where it is.
    return std::make_unique<TAGSReportLayouts>(std::move(list), std::move(layouts));
  }

  std::string ClassifyAGSLegend(TGClass_VarnikObject& AObject, std::string_view ADescriptionTypeDesc) override {
    const std::string path = IncludeTrailingPathDelimiter(SystemLibraryFolder()) + std::string(kAGSLegendFile);
    const std::string resolved = ResolveStoredPath(path);
    // The message names the path as it was built, because the resolved one may be empty here.
    if (resolved.empty() || !FileExists(resolved)) return GetResourceTextFmt(kMsgFileDoesNotExist, {path});
    // Loaded per object: a run of the classification changes the query's working state.
    auto query = TG_Varnik::CreateRoot<TGClass_SVQ_LayerQuery>();
    query->LoadVarnikClassFromFile(resolved, true);
    auto layers = TG_Varnik::CreateRoot<TGClass_Table>();
    AObject.SVQ_GroundDescriptionPrepareTable(ADescriptionTypeDesc, *layers);
    // Without layer records there is nothing to classify, and the empty text returned is the same
    // as for a successful run.
    if (layers->RecordCount() == 0) return {};
    // The query information is requested for the same description type that filled the table, so
    // both describe the same layers.
    query->SVQMain_InitLayerQueryExecute(AObject.SVQ_GetLayerQueryInfo(ADescriptionTypeDesc));
    const TSVQ_ClassError error = query->SVQMain_CalcClassificationSign(
        vlqo_class, *layers, 0, 0, true, FirstClassificationID(*query), nullptr, nullptr, nullptr);
    if (error == vlqce_OK) return {};
    std::uint16_t messageID = 0;
    std::uint16_t hintID = 0;
    // Both IDs are filled by the call, but just the message goes back to the caller; the hint is
    // dropped.
    GetLayerQueryErrorMessageIDs(error, false, messageID, hintID);
    return GetResourceText(messageID);
  }
};

}  // namespace

void RegisterAGSLayouts() { AGSLayoutsSlot().Replace(std::make_unique<TAGSLayouts>()); }

}  // namespace varnik
