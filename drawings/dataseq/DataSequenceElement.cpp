// The data-sequence column element: its items, its calculation and paging, the depth range of a
// page, the placeholder of a failed calculation and its problems.
#include "drawings/dataseq/DataSequenceElement.h"

#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassRegistry.h"
#include "core/model/Clipboard.h"
#include "core/util/Messages.h"
#include "drawings/dataseq/DataSequenceColumn.h"
#include "drawings/dataseq/DataSequenceSeries.h"
#include "drawings/logs/LogColumnElement.h"
#include "graphics/elements/ElementRecords.h"
#include "graphics/elements/ScaleParamsView.h"

namespace varnik {

VARNIK_CLASS_DEFINE(TGClass_DrawDataSequence, TGClass_GraphicElementar, "TGClass_DrawDataSequence")

namespace {

constexpr std::uint16_t kDrawDataSequenceClassID = 138, kPositionRecordClassID = 109;
constexpr std::uint16_t kMsgDataSequence = 1066, kMsgMaster = 1082, kMsgAutomatic = 1038;
constexpr std::int32_t kElementHelpID = 1372, kBasicHelpID = 1374;

}  // namespace

TGClass_DrawDataSequence::TGClass_DrawDataSequence() = default;
TGClass_DrawDataSequence::~TGClass_DrawDataSequence() = default;

// ---- Persistent protocol and self-description ----

void TGClass_DrawDataSequence::InitProperties() {
  InitVarnikClass(RegisteredClassOf(kPositionRecordClassID), BasicIdent, 1);
  InitVarnikClass<TGClass_DataSeq>(DataSeqIdent, 3);
}

void TGClass_DrawDataSequence::InitRuntime() {
  TGClass_GraphicElementar::InitRuntime();
  CaptionPlaceHigh = kDefaultCaptionPlaceHigh;
  FLegendItems = TG_Varnik::CreateRuntime<TGClass_LegendItems>(this);
  FStatisticMasterSV = nullptr;
  SelectedMFrameObjectID.clear();
}

void TGClass_DrawDataSequence::FreeRuntime() {
  FLegendItems.reset();
  TGClass_GraphicElementar::FreeRuntime();
}

void TGClass_DrawDataSequence::AfterInitProperties() {
  TGClass_GraphicElementar::AfterInitProperties();
  if (TGClass_GraphicBasic* basic = BasicRecord()) basic->SetIdent(GLOT_DrawDataSequence);
}

void TGClass_DrawDataSequence::InitHelp() {
  FHelpClassID = kElementHelpID;
  if (TGClass_GraphicBasic* basic = GetBasic()) basic->FHelpClassID = kBasicHelpID;
}

std::string TGClass_DrawDataSequence::GetUserClassName() const {
  return ColumnUserClassName(ElementName(), kMsgDataSequence, IsMaster);
}

void TGClass_DrawDataSequence::GetClipboardInfo(const TVarnikClass&, TTG_ClipboardInfo& clipboardInfo) const {
  clipboardInfo.ClipboardInfo = {};
}

TG_Varnik* TGClass_DrawDataSequence::TreeViewUI_DefaultClass() {
  return dynamic_cast<TG_Varnik*>(INFO_GetScaleParams());
}

std::string TGClass_DrawDataSequence::GetObjName() const {
  std::string name = GetResourceText(kMsgDataSequence);
  if (IsMaster) name += " " + GetResourceText(kMsgMaster);
  return name;
}

std::string TGClass_DrawDataSequence::GetEmptyParameterTVName() {
  return "(" + GetResourceText(kMsgAutomatic) + ")";
}

TGClass_DataSeq* TGClass_DrawDataSequence::SOParams() const { return ChildAs<TGClass_DataSeq>(*this, DataSeqIdent); }

TGClass_DataSeqSeries* TGClass_DrawDataSequence::Series() const {
  const TGClass_DataSeq* params = SOParams();
  return params != nullptr ? params->Serien() : nullptr;
}

void TGClass_DrawDataSequence::LoadSgnSymTabs(std::string_view ChangeVARNDEF) {
  if (TGClass_DataSeq* params = SOParams()) params->LoadSgnSymTabs(ChangeVARNDEF);
}

void ProvideDataSequenceElementClasses() {
  ProvideVarnikClass(kDrawDataSequenceClassID, TGClass_DrawDataSequence::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_DrawDataSequence::StaticVarnikClass(),
                           {{1, "Basic", "TGClass_GraphicBasic"}, {2, "SOParams", "TGClass_DataSeq"}});
}

}  // namespace varnik
