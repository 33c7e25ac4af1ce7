// The registration of the legacy measurement description, data-type options, comparison lists,
// methods and selections.
#include "legacy/LegacyStreamClasses.h"
#include "legacy/measurements/LegacyComparisonListClasses.h"
#include "legacy/measurements/LegacyDataTypeOptions.h"
#include "legacy/measurements/LegacyMeasurementDescription.h"
#include "legacy/measurements/LegacyMethods.h"
#include "legacy/measurements/LegacySelections.h"

namespace varnik {

// Registers the classes of the measurement description, data-type options, comparison lists,
// methods and selections, each with a number and a name. In every row the template argument and
// the string spell the same class, so a renamed or added class needs both kept in step. Besides
// the top-level objects, the rows cover the items nested in their collections, such as list
// entries and field lists.
void RegisterLegacyMeasurementClasses() {
  RegisterLegacyClass<TIVO_GenericDes>(2100, "TIVO_GenericDes");
  RegisterLegacyClass<TIVO_STFGRP>(2101, "TIVO_STFGRP");
  RegisterLegacyClass<TIVO_DATTYP>(2102, "TIVO_DATTYP");
  RegisterLegacyClass<TIVO_INVTYP>(2103, "TIVO_INVTYP");
  RegisterLegacyClass<TIVO_INV>(2104, "TIVO_INV");
  RegisterLegacyClass<TBWO_CompListEntry>(2105, "TBWO_CompListEntry");
  RegisterLegacyClass<TBWO_CompList>(2106, "TBWO_CompList");
  RegisterLegacyClass<TBWO_CompListGroup>(2107, "TBWO_CompListGroup");
  RegisterLegacyClass<TBWO_DatTypListen>(2108, "TBWO_DatTypListen");
  RegisterLegacyClass<TBWO_CompListObj>(2109, "TBWO_CompListObj");
  // The numbers are not consecutive: they jump from 2109 to 2118 and skip 2119, so they are
  // written out and cannot be derived from a row's position.
  RegisterLegacyClass<TIVO_ExtField>(2118, "TIVO_ExtField");
  RegisterLegacyClass<TDTO_Filter>(2120, "TDTO_Filter");
  RegisterLegacyClass<TDTO_ColorSheme>(2121, "TDTO_ColorSheme");
  RegisterLegacyClass<TDTO_CalcFormula>(2122, "TDTO_CalcFormula");
  RegisterLegacyClass<TDTO_DatType>(2123, "TDTO_DatType");
  RegisterLegacyClass<TDTO_SetOfOptions>(2124, "TDTO_SetOfOptions");
  RegisterLegacyClass<TDTO_DTOptions>(2125, "TDTO_DTOptions");
  RegisterLegacyClass<TDTO_FieldList>(2126, "TDTO_FieldList");
  RegisterLegacyClass<TIVO_Methode>(2127, "TIVO_Methode");
  RegisterLegacyClass<TIVO_DatTypMethoden>(2128, "TIVO_DatTypMethoden");
  RegisterLegacyClass<TIVO_Methoden>(2129, "TIVO_Methoden");
  RegisterLegacyClass<TIVO_Selector>(2130, "TIVO_Selector");
  RegisterLegacyClass<TIVO_DatSelection>(2131, "TIVO_DatSelection");
  RegisterLegacyClass<TIVO_Selections>(2132, "TIVO_Selections");
  RegisterLegacyClass<TSVO_InvID>(2133, "TSVO_InvID");
  // Rows are sorted by number, not by family, which is why this class stands apart from the other
  // TDTO classes.
  RegisterLegacyClass<TDTO_Plausibility>(2134, "TDTO_Plausibility");
  RegisterLegacyClass<TBAO_ShortCut>(2150, "TBAO_ShortCut");
}

}  // namespace varnik
