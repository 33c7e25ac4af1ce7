// The chart design's items and defaults.
#include "charts/design/ChartDesign.h"

#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/TreeNodeTypes.h"
#include "graphics/elements/ChartUserRecords.h"
#include "graphics/elements/UserPolyLines.h"

namespace varnik {

namespace {

// Sets up a chart design as three pairs, each a draw switch and a collection: polygons, texts and
// symbols. InitProperties creates the six items and turns the switches on by default, InitHelp
// gives the three collections help IDs of their own, and the getters find the collections by ident
// among the children. ProvideChartDesignClasses registers the class and lists the same six items
// as attributes.
constexpr std::int32_t kPolysHelpID = 1678, kTextsHelpID = 1679, kSymbolsHelpID = 5780;

}  // namespace

VARNIK_CLASS_DEFINE(TGClass_GDChartDesign, TG_Varnik, "TGClass_GDChartDesign")

void TGClass_GDChartDesign::InitProperties() {
  // The default is set only when InitProperty returns true; setting it unconditionally would
  // overwrite a switch that already holds false.
  if (InitProperty<TG_PropertyByte>(DrawPolysIdent)) SetDrawPolys(true);
  InitVarnikClass<TGClass_UserPolyLines>(UserPolyLinesIdent, 1);
  if (InitProperty<TG_PropertyByte>(DrawTextsIdent)) SetDrawTexts(true);
  InitVarnikClass<TGClass_UserTexts>(UserTextsIdent, 2);
  if (InitProperty<TG_PropertyByte>(DrawSymbolsIdent)) SetDrawSymbols(true);
  InitVarnikClass<TGClass_UserSymbols>(UserSymbolsIdent, 3);
}

void TGClass_GDChartDesign::InitHelp() {
  // The base runs first, so the IDs assigned below are the last written here. An absent collection
  // is skipped.
  TG_Varnik::InitHelp();
  if (TG_Varnik* polys = UserPolyLines()) polys->FHelpClassID = kPolysHelpID;
  if (TG_Varnik* texts = UserTexts()) texts->FHelpClassID = kTextsHelpID;
  if (TG_Varnik* symbols = UserSymbols()) symbols->FHelpClassID = kSymbolsHelpID;
}

std::string TGClass_GDChartDesign::GetUserClassName() const { return GetResourceText(kMsgDiagramDesign); }

std::int32_t TGClass_GDChartDesign::GetImageIndex() const { return PR_ChartDesign; }

TGClass_UserPolyLines* TGClass_GDChartDesign::UserPolyLines() const {
  return ChildAs<TGClass_UserPolyLines>(*this, UserPolyLinesIdent);
}
TGClass_UserTexts* TGClass_GDChartDesign::UserTexts() const { return ChildAs<TGClass_UserTexts>(*this, UserTextsIdent); }
TGClass_UserSymbols* TGClass_GDChartDesign::UserSymbols() const {
  return ChildAs<TGClass_UserSymbols>(*this, UserSymbolsIdent);
}

void ProvideChartDesignClasses() {
  ProvideVarnikClass(kGDChartDesignClassID, TGClass_GDChartDesign::StaticVarnikClass(), {.HelpClassID = 1673});
  // Numbers 1 to 6 must match the ident enum, whose values are a stored format.
  RegisterVarnikAttributes(TGClass_GDChartDesign::StaticVarnikClass(),
                           {{1, "DrawPolys", "TG_PropertyBoolean"}, {2, "UserPolyLines", "TGClass_UserPolyLines"},
                            {3, "DrawTexts", "TG_PropertyBoolean"}, {4, "UserTexts", "TGClass_UserTexts"},
                            {5, "DrawSymbols", "TG_PropertyBoolean"}, {6, "UserSymbols", "TGClass_UserSymbols"}});
}

}  // namespace varnik
