// The link editor's parameter trees of an element: the fields and macros a link part may use,
// the layouts and layout lists a link may lead to, and the queries and quick-view settings of a
// destination layout (asked of the graphic). The link model above graphics answers what only it
// knows of its parts (IPortalLinkModel).
#include <span>

#include "core/model/ClassIds.h"
#include "core/model/NamedTree.h"
#include "core/text/StringList.h"
#include "core/util/FileFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/TreeNodeTypes.h"
#include "graphics/document/DrawingExtensions.h"
#include "graphics/document/GraphicInterface.h"
#include "graphics/elements/ElementBase.h"
#include "graphics/elements/PortalLinkModel.h"

namespace varnik {

namespace {

// Builds the choices of the link editor according to the class of the link part being edited.
// PORTAL_BuildLinkParameters picks the branch and combines query fields, object parameters and
// portal names, using the tree methods of the element and the portal link model. Layouts and
// layout lists are read from the collection around the element or from the folder of its source
// file. For the queries and quick-view settings of a destination layout, the nearest link above
// the part names the layout and the graphic supplies the entries.
constexpr std::int32_t kReportLayoutListPropID = 1;

// The link parts that offer the object's head tables, the data source and its variables.
constexpr std::uint16_t kMacroPartClassIDs[] = {kGLQueryParamClassID, kGLQLSettingParamClassID, kGLGoToURLClassID,
                                                kGLShowDocumentClassID, kGLLinkClassID};

bool IsAnyClassType(const TG_Varnik& AObject, std::span<const std::uint16_t> AClassIDs) {
  for (const std::uint16_t id : AClassIDs)
    if (AObject.IsClassType(id)) return true;
  return false;
}

// One node per file of AMasks in AFolder under a root named AMessage, named without folder and
// extension.
void AddFolderFiles(TGClass_VarnikTree& Tree, std::uint16_t AMessage, const std::string& AFolder,
                    std::string_view AMasks, std::int32_t AImage) {
  // The root is added before the search, so a folder without matching files still shows its
  // heading.
  TGClass_VarnikTreeNode* root =
      Tree.AddNameDescriptorNode(nullptr, GetResourceText(AMessage), AFolder, AImage, nullptr);
  TStringList files;
  FindFilesInFolders(AFolder, AMasks, files, false);
  for (std::int32_t i = 0; i < files.Count(); ++i) {
    // The bare name serves as both text and descriptor of the node: a file "Site.VLO" is offered
    // and inserted as "Site".
    const std::string name = ExtractFileNameNoExt(files[i]);
    Tree.AddNameDescriptorNode(root, name, name, AImage, nullptr);
  }
}

// The destination layout of the nearest link above APart; empty without one.
std::string DestinationLayoutAbove(const TG_Varnik& APart) {
  const TG_Varnik* link = APart.GetParentClass(kGLLinkClassID);
  std::string layout;
  // The result of the call is not examined; layout starts empty, and the callers take an empty
  // name as no destination.
  if (link != nullptr) DrawingExtensions().PortalLinkModel().GetDestinationLayout(*link, layout);
  return layout;
}

}  // namespace

// The first matching class decides, and a part of another class leaves the tree unchanged. The
// order of the calls within a branch is the order in which the groups are added to the tree.
void TGClass_GraphicElementar::PORTAL_BuildLinkParameters(TG_Varnik* CurrentObject,
                                                          std::string_view DataSourceQueryName,
                                                          TG_Varnik* PropVarnik, std::int32_t PropID,
                                                          TGClass_VarnikTree& Tree) {
  if (PropVarnik == nullptr) return;
  const IPortalLinkModel& model = DrawingExtensions().PortalLinkModel();
  // A condition on a record offers the fields of the query, while other conditions get their
  // parameters from the model.
  if (PropVarnik->IsClassType(kGLConditionLinkClassID)) {
    if (model.IsRecordCondition(*PropVarnik))
      AddDataSourceQueryParams(DataSourceQueryName, Tree);
    else
      model.BuildCellTextParameters(*PropVarnik, Tree);
  } else if (PropVarnik->IsClassType(kGLGetPortalPageClassID) || PropVarnik->IsClassType(kGLGetPortalDataClassID)) {
    AddDataSourceQueryParams(DataSourceQueryName, Tree);
    PORTAL_AddPortalInformation(Tree, 1);
  } else if (PropVarnik->IsClassType(kGLGetPortalReportClassID)) {
    AddDataSourceQueryParams(DataSourceQueryName, Tree);
    // The same part has two kinds of property: property 1 offers layout lists, every other one the
    // report names known to the model.
    if (PropID == kReportLayoutListPropID)
      PORTAL_AddPortalInformation(Tree, 2);
    else
      model.AddReportNames(*PropVarnik, Tree);
  } else if (PropVarnik->IsClassType(kGLObjectIDClassID)) {
    AddObjectTypeParameters(CurrentObject, Tree, 3, -1, {lbtvo_locvars});
    AddDataSourceQueryParams(DataSourceQueryName, Tree);
  } else if (IsAnyClassType(*PropVarnik, kMacroPartClassIDs)) {
    // Three groups follow one another: the head tables of the object, the fields of the data
    // source, then the location variables. Without a CurrentObject only the middle one can appear.
    AddObjectTypeParameters(CurrentObject, Tree, -1, -1, {lbtvo_addallheadtables});
    AddDataSourceQueryParams(DataSourceQueryName, Tree);
    AddObjectTypeParameters(CurrentObject, Tree, 3, -1, {lbtvo_locvars});
  } else if (PropVarnik->IsClassType(kGLQueryClassID)) {
    PORTAL_AddLayoutQueryNames(*PropVarnik, Tree);
  }
}

// What selects the kind: 1 for layouts, 2 for layout lists; other values add nothing. An element
// whose graphic has no source file name adds nothing either, since the folder is derived from that
// name.
void TGClass_GraphicElementar::PORTAL_AddPortalInformation(TGClass_VarnikTree& Tree, std::int32_t What) {
  const std::string source = GetGraphSourceFileName();
  if (source.empty()) return;
  const std::string folder = ExtractFilePath(source);
  if (What == 1) {
    // Inside a layout collection the sibling layouts are offered and the folder is not searched,
    // hence the return at the end of this block. The root then carries the source file as
    // descriptor, not the folder.
    if (const TG_Varnik* collection = GetParentClass(kLayoutCollectionClassID)) {
      TGClass_VarnikTreeNode* root =
          Tree.AddNameDescriptorNode(nullptr, GetResourceText(kMsgAvailableLayouts), source, PR_Layout, nullptr);
      TStringList names;
      for (std::int32_t i = 0; i < collection->Count(); ++i)
        if (const auto* layout = dynamic_cast<const TG_Varnik*>(collection->At(i)))
          names.Add(layout->GetUserClassName());
      // Sorted by name, so the tree does not show the order of the layouts within the collection.
      names.Sort();
      for (std::int32_t i = 0; i < names.Count(); ++i)
        Tree.AddNameDescriptorNode(root, names[i], names[i], PR_Layout, nullptr);
      return;
    }
    AddFolderFiles(Tree, kMsgAvailableLayouts, folder, "*.VLO", PR_Layout);
  } else if (What == 2) {
    AddFolderFiles(Tree, kMsgAvailableLayoutLists, folder, "*.VLL;*.VLC", PR_LayoutList);
  }
}

void TGClass_GraphicElementar::PORTAL_AddLayoutQueryNames(std::string_view DestinationLayout,
                                                          TGClass_VarnikTree& Tree) {
  IVarnikGraphic* graphic = nullptr;
  if (GetGraphicInterface(graphic)) graphic->PORTAL_LayoutQueryTree(DestinationLayout, Tree);
}

// Finds the layout through the link above the query part and passes it to the overload taking a
// name. A part outside a link, or a link without destination, leaves the tree as it is.
void TGClass_GraphicElementar::PORTAL_AddLayoutQueryNames(TG_Varnik& GLQuery, TGClass_VarnikTree& Tree) {
  const std::string layout = DestinationLayoutAbove(GLQuery);
  if (!layout.empty()) PORTAL_AddLayoutQueryNames(layout, Tree);
}

void TGClass_GraphicElementar::PORTAL_AddLayoutQVCNames(std::string_view DestinationLayout, TStringList& List) {
  IVarnikGraphic* graphic = nullptr;
  if (GetGraphicInterface(graphic)) graphic->PORTAL_LayoutQVSettingsList(DestinationLayout, List);
}

// Works like the query overload, but fills a flat list with the quick-view settings.
void TGClass_GraphicElementar::PORTAL_AddLayoutQVCNames(TG_Varnik& GLQLSetting, TStringList& List) {
  const std::string layout = DestinationLayoutAbove(GLQLSetting);
  if (!layout.empty()) PORTAL_AddLayoutQVCNames(layout, List);
}

}  // namespace varnik
