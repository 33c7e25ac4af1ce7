// Start-up of the time-line regressions: the classes of this folder for their class IDs and
// their JSON item names.
#include "charts/regression/RegressionClasses.h"

#include "charts/regression/CurveVisualResults.h"
#include "charts/regression/ExcludeSlots.h"
#include "charts/regression/RegressionTableInputs.h"
#include "charts/regression/SourceLinks.h"
#include "charts/regression/TimeLineGenerator.h"
#include "charts/regression/TimeLineRegression.h"
#include "charts/regression/ValueEvents.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"

namespace varnik {

namespace {

// Ties the class IDs of the time-line regressions to their class descriptors and image indexes,
// and gives the numbered items of those classes their JSON names. RegisterSourceLinkClasses does
// both for the source links, the exclusion settings and the value events, IDs first and item names
// after. ProvideRegressionClasses is the entry point: it runs that helper, adds the matrix and
// vector classes, then hands over to the functions that register the remaining groups.
void RegisterSourceLinkClasses() {
  ProvideVarnikClass(kTimeLineSourceLinkClassID, TGClass_TimeLineSourceLink::StaticVarnikClass(), {.ImageIndex = 431});
  ProvideVarnikClass(kTimeLineSourceLinksClassID, TGClass_TimeLineSourceLinks::StaticVarnikClass(),
                     {.ImageIndex = 340});
  ProvideVarnikClass(kRegression_ExcludeTimeSlotClassID, TGClass_Regression_ExcludeTimeSlot::StaticVarnikClass(),
                     {.ImageIndex = 139});
  ProvideVarnikClass(kRegression_ExcludeTimeSlotsClassID, TGClass_Regression_ExcludeTimeSlots::StaticVarnikClass(),
                     {.ImageIndex = 511});
  ProvideVarnikClass(kRegression_ExcludeSettingsClassID, TGClass_Regression_ExcludeSettings::StaticVarnikClass(),
                     {.ImageIndex = 505});
  ProvideVarnikClass(kRegressionMesValueEventClassID, TGClass_RegressionMesValueEvent::StaticVarnikClass(),
                     {.ImageIndex = 440, .HelpClassID = 8714});
  ProvideVarnikClass(kRegressionMesValueEventsClassID, TGClass_RegressionMesValueEvents::StaticVarnikClass(),
                     {.ImageIndex = 441});
  // Each entry joins an item ident, its JSON name and the name of the class that holds the value.
  // Item 13 is not a plain value but a nested object, whose own items are named further down.
  RegisterVarnikAttributes(
      TGClass_TimeLineSourceLink::StaticVarnikClass(),
      {{1, "SourceSeriesName", "TG_PropertyString"}, {2, "TimeShift", "TG_PropertyInt32"},
       {3, "TimeShiftType", "TG_PropertyByte"}, {4, "CurveFitType", "TG_PropertyByte"},
       {5, "AutoCurveFit", "TG_PropertyBoolean"}, {6, "PolynomGrad", "TG_PropertyByte"},
       {7, "MaxPolynomGrad", "TG_PropertyByte"}, {8, "TimeSlot", "TG_PropertyInt32"},
       {9, "TimeSlotType", "TG_PropertyByte"}, {10, "TimeSlotDirection", "TG_PropertyByte"},
       {11, "TimeSlotLastMesExtend", "TG_PropertyInt32"}, {12, "TimeSlotLastMesExtendType", "TG_PropertyByte"},
       {13, "ExcludeSettings", "TGClass_Regression_ExcludeSettings"},
       {14, "MultiLineRegrCoeff", "TG_PropertyReal"}});
  // A list class has a single entry with ident 0, which names the class of its members instead of
  // a fixed item. The two other lists below follow the same pattern.
  RegisterVarnikAttributes(TGClass_TimeLineSourceLinks::StaticVarnikClass(),
                           {{0, "TimeLineSourceLink", "TGClass_TimeLineSourceLink"}});
  RegisterVarnikAttributes(TGClass_Regression_ExcludeTimeSlots::StaticVarnikClass(),
                           {{0, "Regression_ExcludeTimeSlot", "TGClass_Regression_ExcludeTimeSlot"}});
  RegisterVarnikAttributes(TGClass_RegressionMesValueEvents::StaticVarnikClass(),
                           {{0, "RegressionMesValueEvent", "TGClass_RegressionMesValueEvent"}});
  RegisterVarnikAttributes(TGClass_Regression_ExcludeTimeSlot::StaticVarnikClass(),
                           {{1, "StartDateTime", "TG_PropertyDateTime"}, {2, "EndDateTime", "TG_PropertyDateTime"}});
  // The exclusions nest in three levels: item 1 here holds the slot list, entry 0 of that list
  // names the slot, and the slot carries StartDateTime and EndDateTime as items 1 and 2.
  RegisterVarnikAttributes(TGClass_Regression_ExcludeSettings::StaticVarnikClass(),
                           {{1, "Regression_ExcludeTimeSlots", "TGClass_Regression_ExcludeTimeSlots"}});
  RegisterVarnikAttributes(TGClass_RegressionMesValueEvent::StaticVarnikClass(),
                           {{1, "EventTrigger", "TG_PropertyByte"}, {2, "EventDestDataType", "TG_PropertyString"},
                            {3, "EventFieldActions", "TGClass_EventFieldActions"}});
}

}  // namespace

void ProvideRegressionClasses() {
  RegisterSourceLinkClasses();
  // The matrix and vector classes get an ID and an image here, but no JSON item names.
  ProvideVarnikClass(kSDL_MatrixClassID, TGClass_SDL_Matrix::StaticVarnikClass(), {.ImageIndex = 71});
  ProvideVarnikClass(kSDL_VectorClassID, TGClass_SDL_Vector::StaticVarnikClass(), {.ImageIndex = 87});
  ProvideCurveVisualResultClasses();
  ProvideTimeLineGeneratorClasses();
  ProvideTimeLineRegressionClasses();
}

}  // namespace varnik
