// The publication method's run with its events, and the methods offered on a node: the
// built-in ones in their fixed order, then the offered publications by name.
#include "exchange/publications/PublicationMethods.h"

#include <algorithm>
#include <vector>

#include "core/model/ChildLookup.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassSearch.h"
#include "core/text/TextCase.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "exchange/publications/BuiltInMethods.h"
#include "exchange/publications/PublicationMethodUserConfig.h"
#include "exchange/publications/PublicationNode.h"

namespace varnik {

// ---- Method ----

VARNIK_CLASS_DEFINE(TGClass_PublicationMethod, TG_Varnik, "TGClass_PublicationMethod")

void TGClass_PublicationMethod::InitProperties() {
  InitProperty<TG_PropertyString>(VOMNameIdent);
  InitProperty<TG_PropertyString>(MethodHintIdent);
}

void TGClass_PublicationMethod::Execute() { throw EVarnikError::CreateRes(kMsgFunctionNotAvailable); }

std::string TGClass_PublicationMethod::GetExecuteCaption() const { return GetResourceText(kMsgExecute); }

void TGClass_PublicationMethod::Run() {
  // Starts true, so a handler that only observes changes nothing.
  bool canExecute = true;
  if (OnBeforeExecute) OnBeforeExecute(*this, canExecute);
  if (!canExecute) return;
  Execute();
  if (OnAfterExecute) OnAfterExecute(*this);
}

std::string TGClass_PublicationMethod::GetAutomationParams() const {
  const auto* methods = GetParentClass<TGClass_PublicationMethods>();
  return methods != nullptr ? methods->FAutomationParams : std::string();
}

// ---- Methods of a node ----

namespace {

struct TBuiltInRow {
  const TVarnikClass& (*Class)();
  bool (TPublicationNode::*Condition)() const;
  std::uint16_t NodeClass1;  // the node must be of one of these classes; 0: any
  std::uint16_t NodeClass2;
  std::uint16_t Name;
  std::uint16_t Hint;
  std::int32_t Image;
  TProduceMode ProduceMode;
};

// The order is the order the methods are offered in.
const TBuiltInRow kBuiltInRows[] = {
    {&TGClass_PublicationMethodSendData::StaticVarnikClass, &TPublicationNode::Publication_CanSendData, 0, 0,
     kMsgTransferData, kMsgTransferDataHint, 163, prod_Undefined},
    {&TGClass_PublicationMethodExportMES::StaticVarnikClass, &TPublicationNode::Publication_CanMesExport, 0, 0,
     kMsgExportMeasurementData, kMsgExportMeasuredValues, 51, prod_Undefined},
    {&TGClass_PublicationMethodExportSEP::StaticVarnikClass, &TPublicationNode::Publication_CanSEPExport, 0, 0,
     kMsgSEP1Export, kMsgSEP1ExportHint, 17, prod_Undefined},
    {&TGClass_PublicationMethodExportSHP::StaticVarnikClass, &TPublicationNode::Publication_CanSHPExport,
     kTVOMDB_ObjectQueryClassID, kTVOMDB_MesQueryClassID, kMsgExportShapeFiles, kMsgExportShapePointsHint, 80,
     prod_Points},
    {&TGClass_PublicationMethodExportSHP::StaticVarnikClass, &TPublicationNode::Publication_CanSHPExport,
     kTVOMDB_DocumentElementClassID, kTVOMDB_DocumentsClassID, kMsgExportShapeFiles, kMsgExportShapeLinesHint, 103,
     prod_Lines},
    {&TGClass_PublicationMethodCreateDatabaseReport::StaticVarnikClass,
     &TPublicationNode::Publication_CanCreateDatabaseReport, 0, 0, kMsgCreateReport, kMsgCreateReportHint, 138,
     prod_Undefined},
    {&TGClass_PublicationMethodExportXML::StaticVarnikClass, &TPublicationNode::Publication_CanXMLExport, 0, 0,
     kMsgXMLExport, kMsgXMLExportHint, 102, prod_Undefined},
    {&TGClass_PublicationMethodExportAGS::StaticVarnikClass, &TPublicationNode::Publication_CanAGSExport, 0, 0,
     kMsgExportToAGS, kMsgExportToAGSHint, 42, prod_Undefined},
    {&TGClass_PublicationMethodUnzipDataSequences::StaticVarnikClass,
     &TPublicationNode::Publication_CanUnzipDataSequences, 0, 0, kMsgUnpackDataSequences, kMsgUnpackDataSequences,
     152, prod_Undefined},
    {&TGClass_PublicationMethodExportGroundDescriptions::StaticVarnikClass,
     &TPublicationNode::Publication_CanGroundDescriptionsExport, 0, 0, kMsgExportGroundDescriptions,
     kMsgExportGroundDescriptions, 152, prod_Undefined},
};

bool RowHolds(const TBuiltInRow& row, const TPublicationNode& node) {
  if (!(node.*row.Condition)()) return false;
  return row.NodeClass1 == 0 || node.ClassID() == row.NodeClass1 || node.ClassID() == row.NodeClass2;
}

}  // namespace

VARNIK_CLASS_DEFINE(TGClass_PublicationMethods, TG_Varnik, "TGClass_PublicationMethods")

void TGClass_PublicationMethods::InitProperties() { LoadClassCollection(TG_Varnik::StaticVarnikClass()); }

std::string TGClass_PublicationMethods::GetUserClassName() const { return GetResourceText(kMsgPublishAndExport); }

TGClass_PublicationMethod* TGClass_PublicationMethods::MethodAt(std::int32_t index) const {
  return MemberAs<TGClass_PublicationMethod>(*this, index);
}

void TGClass_PublicationMethods::SetupMethods(TGClass_Database* Database, TPublicationNode* VOMClass) {
  AddBuiltInMethods(Database, VOMClass);
  AddUserConfiguredMethods(Database, VOMClass);
}

void TGClass_PublicationMethods::AddBuiltInMethods(TGClass_Database* Database, TPublicationNode* VOMClass) {
  FImages.clear();
  if (VOMClass == nullptr) return;
  for (const TBuiltInRow& row : kBuiltInRows) {
    if (!RowHolds(row, *VOMClass)) continue;
    auto* method = static_cast<TGClass_PublicationMethod*>(AddClassToCollection(row.Class()));
    method->SetVOMName(GetResourceText(row.Name));
    method->SetMethodHint(GetResourceText(row.Hint));
    method->Database = Database;
    method->VOMClass = VOMClass;
    if (auto* shapeExport = dynamic_cast<TGClass_PublicationMethodExportSHP*>(method))
      shapeExport->SetProduceMode(row.ProduceMode);
    method->InitMethod();
    FImages.push_back({row.Image, {}});
  }
}

void TGClass_PublicationMethods::AddUserConfiguredMethods(TGClass_Database* Database, TPublicationNode* VOMClass,
                                                          const TGClass_Publications* AList) {
  if (AList == nullptr) AList = GlobalPublications();
  if (AList == nullptr) return;
  std::vector<const TGClass_Publication*> offered;
  for (std::int32_t i = 0; i < AList->Count(); ++i) {
    const TGClass_Publication* publication = AList->PublicationAt(i);
    if (publication != nullptr && publication->CheckPublicationConditions(Database, VOMClass))
      offered.push_back(publication);
  }
  // Stable: equal names keep the list's order.
  std::stable_sort(offered.begin(), offered.end(), [](const TGClass_Publication* a, const TGClass_Publication* b) {
    return CompareTextLocale(a->GetUserClassName(), b->GetUserClassName()) < 0;
  });
  for (const TGClass_Publication* publication : offered) {
    auto* method = static_cast<TGClass_PublicationMethodUserConfig*>(
        AddClassToCollection(TGClass_PublicationMethodUserConfig::StaticVarnikClass()));
    method->SetVOMName(publication->GetUserClassName());
    method->SetMethodHint(publication->MethodHint());
    if (TGClass_Publication* copy = method->PublicationConfig()) {
      copy->AssignClass(publication);
      copy->AssignRuntime(*publication);
    }
    method->Database = Database;
    method->VOMClass = VOMClass;
    FImages.push_back(publication->GetMethodIconImage());
  }
}

}  // namespace varnik
