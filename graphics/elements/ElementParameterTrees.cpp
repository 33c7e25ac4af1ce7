// The parameter trees and lists the editors offer an element for inserting fields and macros:
// the element keeps the rules (which object, which description, which query), the data road
// builds the lists (IElementDataServices).
#include "core/model/NamedTree.h"
#include "core/text/StringList.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/TreeNodeTypes.h"
#include "graphics/elements/ElementBase.h"
#include "graphics/elements/ElementDataServices.h"
#include "graphics/elements/FrameDataSource.h"
#include "graphics/elements/FrameDatabase.h"
#include "graphics/elements/FrameObjectView.h"

namespace varnik {

// Fills the trees and lists from which an editor picks fields and macros. Apart from the fixed
// measurement parameters added here, the entries come from the element data services of the frame
// data source; the methods first find the object, description, database or query those services
// need. Where a required one is missing, the tree is left as it was and no error is raised.
// AddDataSourceQueryParams is the short way into AddQueryTemplateStructures with a fixed set of
// options.
void TGClass_GraphicElementar::AddMesParam(TGClass_VarnikTree& Tree) {
  TGClass_VarnikTreeNode* root =
      Tree.AddNameDescriptorNode(nullptr, GetResourceText(kMsgSeriesParameter), "CALCPARS", PR_GDChartSerie, nullptr);
  Tree.AddNameDescriptorNode(root, GetResourceText(kMsgParameterNameLong), "%MESPARAMLONG", PR_Parameter, nullptr);
  Tree.AddNameDescriptorNode(root, GetResourceText(kMsgParameterNameShort), "%MESPARAMSHORT", PR_Parameter, nullptr);
  Tree.AddNameDescriptorNode(root, GetResourceText(kMsgUnitOfMeasurement), "%MESPARAMUNIT", PR_Parameter, nullptr);
}

// Returns the type name reported by the services, or an empty string when the object, its type
// definitions or the measurement description is missing. The description is required even if the
// options ask for no measured values.
std::string TGClass_GraphicElementar::BuildInvTypeParameters(TGClass_VarnikTree& Tree, std::int32_t ActINVType,
                                                             TLTO_BuildFieldListOptions BuildOptions) {
  TG_Varnik* description = DATA_GetMeasurementDescription();
  const std::unique_ptr<IFrameObjectView> object = DATA_GetObjectView();
  if (object == nullptr || description == nullptr) return {};
  TG_Varnik* definitions = object->ObjectTypeDefinitions();
  if (definitions == nullptr) return {};
  const IElementDataServices& services = FrameDataSource().ElementData();
  std::string invType = services.InvTypeParameters(*definitions, object->Descriptor(), Tree, ActINVType, BuildOptions);
  // The measured values are added for the type just found, so they need the result of the first
  // call. Only the header option is carried over from BuildOptions; the type description is
  // switched on regardless.
  if (!invType.empty() && BuildOptions.Contains(lbtvo_AddMesswerte)) {
    TLTO_BuildFieldListOptions options{lbtvo_AppendDatTypeDesc};
    if (BuildOptions.Contains(lbtvo_AddMesswerteHeader)) options.Include(lbtvo_AddMesswerteHeader);
    services.ComplexParameters(*description, Tree, invType, options);
  }
  return invType;
}

// The query is looked up only when the frame has a database, and an unknown source name ends the
// method with the tree untouched.
void TGClass_GraphicElementar::AddQueryTemplateStructures(std::string_view SourceName, TGClass_VarnikTree& Tree,
                                                          TLTO_BuildFieldListOptions TVOptions) {
  IFrameDatabase* database = GetDATA_FrameDatabase();
  TG_Varnik* query = database != nullptr ? DATA_GetSourceQuery(SourceName) : nullptr;
  if (query == nullptr) return;
  FrameDataSource().ElementData().QueryTableParameters(*database, *query, Tree, TVOptions, INFO_UnitSystem());
}

void TGClass_GraphicElementar::AddDataSourceQueryParams(std::string_view DataSourceQueryName,
                                                        TGClass_VarnikTree& Tree) {
  AddQueryTemplateStructures(DataSourceQueryName, Tree, {lbtvo_AppendTabDesc, lbtvo_AppendDatTypeDesc});
}

void TGClass_GraphicElementar::AddObjectTypeParameters(TG_Varnik* AObject, TGClass_VarnikTree& Tree,
                                                       std::int32_t AVType1, std::int32_t AVType2,
                                                       TLTO_BuildFieldListOptions BuildOptions) {
  // Callers may pass a null object, which adds nothing; the link parameter trees rely on this for
  // their CurrentObject.
  if (AObject != nullptr)
    FrameDataSource().ElementData().ObjectTypeParameters(*AObject, Tree, AVType1, AVType2, BuildOptions);
}

std::string TGClass_GraphicElementar::GetComplexParamUIName(std::string_view ParamName) {
  if (ParamName.empty()) return {};
  TG_Varnik* description = DATA_GetMeasurementDescription();
  // Without a description there is no display name to look up, so the raw name is shown in
  // brackets: "ABC" becomes "[ABC]".
  if (description == nullptr) return "[" + std::string(ParamName) + "]";
  return FrameDataSource().ElementData().ComplexParamUIName(*description, ParamName);
}

void TGClass_GraphicElementar::GetDataTypeFieldNames(std::string_view DataType, std::string_view Program,
                                                     TStringList& List, bool NumericOnly) {
  // Cleared before the test for an empty type, so the caller gets an empty list then and not the
  // names of an earlier call.
  List.Clear();
  if (DataType.empty()) return;
  // The description is handed over as a pointer and may be null here, unlike in the methods above
  // that stop without one.
  FrameDataSource().ElementData().DataTypeFieldNames(DATA_GetMeasurementDescription(), DataType, Program, List,
                                                     NumericOnly);
}

}  // namespace varnik
