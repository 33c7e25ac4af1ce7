// The registration of the legacy object queries and layer-query classifications.
#include "legacy/LegacyStreamClasses.h"
#include "legacy/queries/LegacyLayerQuery.h"
#include "legacy/queries/LegacyObjectQuery.h"

namespace varnik {

// Enters the stored query classes in the legacy class registry, with one call per class that ties
// a numeric code to a C++ type and to the type's name as text. The calls build on nothing from one
// another, so what counts is that the code, type and text on a line belong together.
void RegisterLegacyQueryClasses() {
  RegisterLegacyClass<TGQ_Location>(3600, "TGQ_Location");
  RegisterLegacyClass<TGQ_InvID>(3601, "TGQ_InvID");
  RegisterLegacyClass<TGQ_AndClausel>(3602, "TGQ_AndClausel");
  RegisterLegacyClass<TGQ_OrClausel>(3603, "TGQ_OrClausel");
  RegisterLegacyClass<TGQ_VisualField>(3604, "TGQ_VisualField");
  RegisterLegacyClass<TGQ_Abfrage>(3605, "TGQ_Abfrage");
  RegisterLegacyClass<TGQ_ObjQuery>(3606, "TGQ_ObjQuery");
  RegisterLegacyClass<TSVQ_SearchDef>(3607, "TSVQ_SearchDef");
  RegisterLegacyClass<TSVQ_Clausel>(3608, "TSVQ_Clausel");
  RegisterLegacyClass<TSVQ_Clausels>(3609, "TSVQ_Clausels");
  RegisterLegacyClass<TSVQ_Layer>(3610, "TSVQ_Layer");
  RegisterLegacyClass<TSVQ_Layers>(3611, "TSVQ_Layers");
  RegisterLegacyClass<TSVQ_Klass>(3612, "TSVQ_Klass");
  RegisterLegacyClass<TSVQ_Classification>(3613, "TSVQ_Classification");
  RegisterLegacyClass<TGQ_Object>(3614, "TGQ_Object");
  RegisterLegacyClass<TSVQ_Paket>(3615, "TSVQ_Paket");
  RegisterLegacyClass<TSVQ_Pakete>(3616, "TSVQ_Pakete");
  RegisterLegacyClass<TSVQ_General>(3617, "TSVQ_General");
  RegisterLegacyClass<TSVQ_Folge>(3618, "TSVQ_Folge");
  RegisterLegacyClass<TSVQ_Folgen>(3619, "TSVQ_Folgen");
  RegisterLegacyClass<TSVQ_Klassen>(3620, "TSVQ_Klassen");
  RegisterLegacyClass<TSVQ_Generals>(3621, "TSVQ_Generals");
  RegisterLegacyClass<TSVQ_Abfolgen>(3622, "TSVQ_Abfolgen");
  RegisterLegacyClass<TSVQ_Abfolge>(3623, "TSVQ_Abfolge");
  // The numbering jumps from 3623 to 3626 here, and 3624 and 3625 get no class in this function.
  // Stored objects begin with a type code, so closing the gap would tie these two classes to other
  // codes.
  RegisterLegacyClass<TSVQ_Calculation>(3626, "TSVQ_Calculation");
  RegisterLegacyClass<TSVQ_Calculations>(3627, "TSVQ_Calculations");
}

}  // namespace varnik
