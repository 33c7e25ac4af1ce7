// Class offers of the symbol element, the charts' user records and the user polylines.
#include "graphics/elements/CurveAndSymbolClasses.h"

#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "graphics/elements/ChartUserRecords.h"
#include "graphics/elements/SymbolElement.h"
#include "graphics/elements/UserPolyLines.h"

namespace varnik {

void ProvideCurveAndSymbolClasses() {
  ProvideVarnikClass(kDrawSymbolClassID, TGClass_DrawSymbol::StaticVarnikClass(),
                     {.ImageIndex = 19, .HelpClassID = 1050});
  ProvideVarnikClass(kTextDrawOptionClassID, TGClass_TextDrawOption::StaticVarnikClass(), {.ImageIndex = 26});
  ProvideVarnikClass(kUserPolyLineClassID, TGClass_UserPolyLine::StaticVarnikClass(),
                     {.ImageIndex = 150, .HelpClassID = 1680});
  ProvideVarnikClass(kUserPolyLinesClassID, TGClass_UserPolyLines::StaticVarnikClass(), {.ImageIndex = 149});
  ProvideVarnikClass(kUserTextClassID, TGClass_UserText::StaticVarnikClass(), {.ImageIndex = 21, .HelpClassID = 1682});
  ProvideVarnikClass(kUserTextsClassID, TGClass_UserTexts::StaticVarnikClass(), {.ImageIndex = 88});
  ProvideVarnikClass(kUserSymbolClassID, TGClass_UserSymbol::StaticVarnikClass(),
                     {.ImageIndex = 19, .HelpClassID = 5782});
  ProvideVarnikClass(kUserSymbolsClassID, TGClass_UserSymbols::StaticVarnikClass(), {.ImageIndex = 32});
  ProvideVarnikClass(kSymbolTextClassID, TGClass_SymbolText::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_DrawSymbol::StaticVarnikClass(),
                           {{1, "Basic", "TGClass_GraphicBasic"}, {2, "Symbol", "TGClass_GraphicSymbol"}});
  RegisterVarnikAttributes(TGClass_TextDrawOption::StaticVarnikClass(),
                           {{1, "DoDraw", "TG_PropertyByte"}, {2, "Font", "TGClass_Font"}});
  RegisterVarnikAttributes(TGClass_UserPolyLine::StaticVarnikClass(),
                           {{1, "Name", "TG_PropertyString"},
                            {2, "PolyPoints", "TGClass_PolyPoints"},
                            {3, "SignOutLine", "TGClass_SignOutLine"},
                            {4, "Formula", "TG_PropertyString"},
                            {5, "Decimals", "TG_PropertyByte"},
                            {6, "PolyCurve", "TGClass_PolyCurve"},
                            {7, "AbsoluteCoords", "TG_PropertyByte"},
                            {8, "ClipPoly", "TG_PropertyByte"}});
  RegisterVarnikAttributes(TGClass_UserPolyLines::StaticVarnikClass(), {{0, "UserPolyLine", "TGClass_UserPolyLine"}});
  RegisterVarnikAttributes(TGClass_UserText::StaticVarnikClass(),
                           {{1, "Name", "TG_PropertyString"},
                            {2, "RXPos", "TG_PropertyReal"},
                            {3, "RYPos", "TG_PropertyReal"},
                            {4, "Text", "TG_PropertyString"},
                            {5, "Font", "TGClass_Font"},
                            {6, "AbsoluteCoords", "TG_PropertyByte"},
                            {7, "ClipText", "TG_PropertyByte"}});
  RegisterVarnikAttributes(TGClass_UserTexts::StaticVarnikClass(), {{0, "UserText", "TGClass_UserText"}});
  RegisterVarnikAttributes(TGClass_UserSymbol::StaticVarnikClass(),
                           {{1, "Name", "TG_PropertyString"},
                            {2, "RXPos", "TG_PropertyReal"},
                            {3, "RYPos", "TG_PropertyReal"},
                            {4, "RXWide", "TG_PropertyReal"},
                            {5, "RYWide", "TG_PropertyReal"},
                            {6, "Symbol", "TGClass_GraphicSymbol"},
                            {7, "AbsoluteCoords", "TG_PropertyByte"},
                            {8, "ClipSymbol", "TG_PropertyByte"}});
  RegisterVarnikAttributes(TGClass_UserSymbols::StaticVarnikClass(), {{0, "UserSymbol", "TGClass_UserSymbol"}});
  RegisterVarnikAttributes(TGClass_SymbolText::StaticVarnikClass(),
                           {{1, "UseRTFText", "TG_PropertyByte"}, {2, "SymbolString", "TGClass_String"}});
}

}  // namespace varnik
