// The legacy classes of graphics, scenes and layout lists, under their type codes.
#include "legacy/LegacyStreamClasses.h"
#include "legacy/graphics/LegacyGraphics.h"
#include "legacy/graphics/LegacyScenes.h"

namespace varnik {

// Ties the numeric type codes found in stored graphics, scenes and layout lists to the classes
// that read them. The codes belong to the stored format, so renumbering an entry would detach it
// from files already written. The string repeats the class name given as template argument, and
// the two have to be changed together. TInt16Obj, with its code far from the others, is the item
// class of the id lists in layout groups and reports.
void RegisterLegacyGraphicClasses() {
  RegisterLegacyClass<TInt16Obj>(71, "TInt16Obj");
  RegisterLegacyClass<TGL_Coll>(3000, "TGL_Coll");
  RegisterLegacyClass<TVLO_Layer>(3001, "TVLO_Layer");
  RegisterLegacyClass<TVLO_Layers>(3002, "TVLO_Layers");
  RegisterLegacyClass<TVLO_PrjSystem>(3003, "TVLO_PrjSystem");
  RegisterLegacyClass<TVLO_Unit>(3004, "TVLO_Unit");
  RegisterLegacyClass<TVLO_Units>(3005, "TVLO_Units");
  RegisterLegacyClass<TGL_LayoutList>(3006, "TGL_LayoutList");
  RegisterLegacyClass<TGL_LayoutGroup>(3007, "TGL_LayoutGroup");
  RegisterLegacyClass<TGL_LayoutReport>(3008, "TGL_LayoutReport");
  RegisterLegacyClass<TGL_LayoutImage>(3009, "TGL_LayoutImage");
  RegisterLegacyClass<TVLO_SScene>(3100, "TVLO_SScene");
  RegisterLegacyClass<TVLO_SScenen>(3101, "TVLO_SScenen");
  RegisterLegacyClass<TVLO_PSBrg>(3102, "TVLO_PSBrg");
  RegisterLegacyClass<TVLO_SchnittBrg>(3103, "TVLO_SchnittBrg");
  RegisterLegacyClass<TVLO_SLinePoint>(3104, "TVLO_SLinePoint");
  RegisterLegacyClass<TVLO_Schnitt>(3105, "TVLO_Schnitt");
  RegisterLegacyClass<TVLO_LPBrg>(3106, "TVLO_LPBrg");
  RegisterLegacyClass<TVLO_LPBrgL>(3107, "TVLO_LPBrgL");
  RegisterLegacyClass<TVLO_PScene>(3108, "TVLO_PScene");
  RegisterLegacyClass<TVLO_PScenen>(3109, "TVLO_PScenen");
  RegisterLegacyClass<TVLO_Plan>(3110, "TVLO_Plan");
}

}  // namespace varnik
