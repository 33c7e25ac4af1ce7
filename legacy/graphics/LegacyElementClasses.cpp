// The legacy classes of graphic elements, under their type codes.
#include "legacy/LegacyStreamClasses.h"
#include "legacy/graphics/LegacyElements.h"

namespace varnik {

// The numbers are part of the stored format: a changed or reused code would make existing streams
// build the wrong class or none. A new element therefore needs a code that no other registration
// uses, including those made by RegisterLegacyDrawRecordClasses.
void RegisterLegacyElementClasses() {
  RegisterLegacyClass<TVLO_EBasis>(3010, "TVLO_EBasis");
  RegisterLegacyClass<TVLO_EBaseRectangle>(3011, "TVLO_EBaseRectangle");
  RegisterLegacyClass<TVLO_ERectangle>(3012, "TVLO_ERectangle");
  RegisterLegacyClass<TVLO_EEllipse>(3013, "TVLO_EEllipse");
  RegisterLegacyClass<TVLO_ECircle>(3014, "TVLO_ECircle");
  RegisterLegacyClass<TVLO_ELine>(3015, "TVLO_ELine");
  // This class has no plain partner in the 3032 block, which shifts the numbering after it. Up to
  // the line the partner lies 20 higher (3015 and 3035), from the polyline on 19 higher (3017 and
  // 3036), so a partner's code cannot be computed with one fixed offset.
  RegisterLegacyClass<TVLO_EPolyPoint>(3016, "TVLO_EPolyPoint");
  RegisterLegacyClass<TVLO_EPolyline>(3017, "TVLO_EPolyline");
  RegisterLegacyClass<TVLO_EText>(3018, "TVLO_EText");
  RegisterLegacyClass<TVLO_EPicture>(3019, "TVLO_EPicture");
  RegisterLegacyClass<TVLO_ESymbol>(3020, "TVLO_ESymbol");
  RegisterLegacyClass<TVLO_GroupElements>(3030, "TVLO_GroupElements");
  RegisterLegacyClass<TVLO_EGroup>(3031, "TVLO_EGroup");
  RegisterLegacyClass<TVLO_Rectangle>(3032, "TVLO_Rectangle");
  RegisterLegacyClass<TVLO_Ellipse>(3033, "TVLO_Ellipse");
  RegisterLegacyClass<TVLO_Circle>(3034, "TVLO_Circle");
  RegisterLegacyClass<TVLO_Line>(3035, "TVLO_Line");
  RegisterLegacyClass<TVLO_PolyLine>(3036, "TVLO_PolyLine");
  RegisterLegacyClass<TVLO_Text>(3037, "TVLO_Text");
  RegisterLegacyClass<TVLO_Picture>(3038, "TVLO_Picture");
  RegisterLegacyClass<TVLO_Symbol>(3039, "TVLO_Symbol");
  RegisterLegacyClass<TVLO_PGElement>(3050, "TVLO_PGElement");
  RegisterLegacyClass<TVLO_EDinCol>(3051, "TVLO_EDinCol");
  RegisterLegacyClass<TVLO_DinCol>(3052, "TVLO_DinCol");
  // It stands alone among pairs of neighbouring codes. Before it the E class has the odd number
  // (3051 and 3052), after it the even one (3054 and 3055).
  RegisterLegacyClass<TVLO_Profil>(3053, "TVLO_Profil");
  RegisterLegacyClass<TVLO_EAusbau>(3054, "TVLO_EAusbau");
  RegisterLegacyClass<TVLO_Ausbau>(3055, "TVLO_Ausbau");
  RegisterLegacyClass<TVLO_EProben>(3056, "TVLO_EProben");
  RegisterLegacyClass<TVLO_Proben>(3057, "TVLO_Proben");
  RegisterLegacyClass<TVLO_ESCText>(3058, "TVLO_ESCText");
  RegisterLegacyClass<TVLO_SCText>(3059, "TVLO_SCText");
  RegisterLegacyClass<TVLO_EMSkala>(3060, "TVLO_EMSkala");
  RegisterLegacyClass<TVLO_MSkala>(3061, "TVLO_MSkala");
  RegisterLegacyClass<TVLO_EGrundW>(3062, "TVLO_EGrundW");
  RegisterLegacyClass<TVLO_Grundw>(3063, "TVLO_Grundw");
  RegisterLegacyClass<TVLO_ESondi>(3064, "TVLO_ESondi");
  RegisterLegacyClass<TVLO_Sondi>(3065, "TVLO_Sondi");
  RegisterLegacyClass<TVLO_ESonder>(3066, "TVLO_ESonder");
  RegisterLegacyClass<TVLO_Sonder>(3067, "TVLO_Sonder");
  RegisterLegacyClass<TVLO_EVarPict>(3068, "TVLO_EVarPict");
  RegisterLegacyClass<TVLO_VarPict>(3069, "TVLO_VarPict");
  RegisterLegacyClass<TVLO_EGGL>(3070, "TVLO_EGGL");
  RegisterLegacyClass<TVLO_GGL>(3071, "TVLO_GGL");
  // Code 3072 is skipped because TGLPG_LTableCol, the column object inside a report column, is
  // registered under it with the drawing records. The pairs after it start on odd numbers again.
  RegisterLegacyClass<TVLO_ELTable>(3073, "TVLO_ELTable");
  RegisterLegacyClass<TVLO_LTable>(3074, "TVLO_LTable");
}

}  // namespace varnik
