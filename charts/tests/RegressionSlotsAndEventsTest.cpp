// The classes around the regression links: their stored forms and names, the exclusion slots
// with their editable table, and the value events with their trigger table.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "catalogues/measurements/EventFieldActions.h"
#include "charts/regression/ExcludeSlots.h"
#include "charts/regression/SourceLinks.h"
#include "charts/regression/ValueEvents.h"
#include "charts/tests/support/ChartTestClasses.h"
#include "core/model/ClassSearch.h"
#include "core/tests/support/ClassAttributesCheck.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/DateText.h"
#include "core/text/LocaleSettings.h"
#include "core/text/StringList.h"
#include "core/util/Messages.h"
#include "drawings/tests/support/LogParamsTestSupport.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"

namespace varnik {
namespace {

// Builds small object trees in memory, changes or streams them, and compares what the objects then
// report. The tests share no objects; the fixture only sets English messages and a default locale,
// on which the expected names and dates depend. Exclusion slots and their table feed each other:
// loading fills the table from the slots, and saving the settings rebuilds the slots from the
// table. Value events go the other way round, from a checked value through trigger and band
// switches to a handler that records each call.
class RegressionSlotsAndEventsTest : public TChartTest {
 protected:
  RegressionSlotsAndEventsTest() : TChartTest("regrslots") {}

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  // Default settings give day, month and year separated by dots, the form in which the slot names
  // are expected.
  TLocaleGuard FLocale{LocaleSettings{}};
};

constexpr std::uint16_t kLinkClassIDs[] = {1128, 1129, 1351, 1352, 1356, 1138, 1139, 1363, 1364};

TEST_F(RegressionSlotsAndEventsTest, ClassesKeepTheirBytesNameTheirItemsAndShowTheirNames) {
  ExpectEveryClassKeepsItsBytes(kLinkClassIDs);
  ExpectRealClassesNameTheirItems(
      {"TGClass_TimeLineSourceLink", "TGClass_TimeLineSourceLinks", "TGClass_Regression_ExcludeTimeSlot",
       "TGClass_Regression_ExcludeTimeSlots", "TGClass_Regression_ExcludeSettings", "TGClass_RegressionMesValueEvent",
       "TGClass_RegressionMesValueEvents", "TGClass_EventFieldAction", "TGClass_EventFieldActions"},
      {}, true);
  const TClassNameCase names[] = {
      {1128, "Unknown data source", 431, 0}, {1129, "Influencing factor", 340, 0},
      {1356, "Exclude values", 505, 0},      {1138, "Event", 440, 0},
      {1139, "Events", 441, 0},              {1363, "Data field", 110, 0},
      {1364, "Data fields", 132, 0}};
  // A link standing alone is a master link.
  EXPECT_EQ(CreateRootByClassID(1128)->GetUserClassName(), "Master series");
  for (const TClassNameCase& c : names) {
    // The name in this entry does not apply to a link created as a root, which answers "Master
    // series" as checked above.
    if (c.ClassID == 1128) continue;
    const std::unique_ptr<TG_Varnik> object = CreateRootByClassID(c.ClassID);
    EXPECT_EQ(object->GetUserClassName(), c.Name) << c.ClassID;
    EXPECT_EQ(object->GetImageIndex(), c.Image) << c.ClassID;
  }
  EXPECT_EQ(CreateRootByClassID(1352)->GetImageIndex(), 511);
  EXPECT_EQ(CreateRootByClassID(1351)->GetImageIndex(), 139);
}

TEST_F(RegressionSlotsAndEventsTest, AFilledLinkRoundTripsWithItsSlotsAndEventsWithTheirActions) {
  auto links = TG_Varnik::CreateRoot<TGClass_TimeLineSourceLinks>();
  TGClass_TimeLineSourceLink& link = links->AddLink("Calcium");
  link.SetTimeShift(-2);
  link.SetTimeShiftType(tiaxrt_months);
  link.SetCurveFitType(cft_PolyFit);
  // Deliberately above the usable degree: the stored 12 must survive streaming unchanged, while
  // UsedPolynomGrad gives 9. The limit is therefore applied on use, not on storing.
  link.SetPolynomGrad(12);
  link.SetTimeSlotLastMesExtend(30);
  link.SetMultiLineRegrCoeff(0.25);
  link.GetExcludeSettings()->GetRegression_ExcludeTimeSlots()->AddSlot(45000.5, 45001.25);
  ExpectClassFormsRoundTrip(*links);
  const auto loaded = StreamRoundTrip(*links);
  const TGClass_TimeLineSourceLink& back = *loaded->Link(0);
  EXPECT_EQ(back.SourceSeriesName(), "Calcium");
  EXPECT_EQ(back.TimeShift(), -2);
  EXPECT_EQ(back.TimeShiftType(), tiaxrt_months);
  EXPECT_EQ(back.PolynomGrad(), 12);
  EXPECT_EQ(back.UsedPolynomGrad(), 9);
  EXPECT_DOUBLE_EQ(back.MultiLineRegrCoeff(), 0.25);
  // 45001 lies between the slot's ends 45000.5 and 45001.25, so this fails if the nested slots are
  // lost on the way through the stream.
  EXPECT_TRUE(back.DateTimeInExcludeSlots(45001));
  auto events = TG_Varnik::CreateRoot<TGClass_RegressionMesValueEvents>();
  TGClass_RegressionMesValueEvent& event = events->AddEvent();
  event.SetEventTrigger(mvet_OnGoodValue);
  event.SetEventDestDataType("ALARM");
  event.GetEventFieldActions()->AddAction("STATE", "HIGH");
  ExpectClassFormsRoundTrip(*events);
  const auto reloaded = StreamRoundTrip(*events);
  EXPECT_EQ(reloaded->Event(0)->GetEventTrigger(), mvet_OnGoodValue);
  // The display name is made of field and value, so this one comparison covers both parts of the
  // reloaded action.
  EXPECT_EQ(reloaded->Event(0)->GetEventFieldActions()->Action(0)->GetUserClassName(), "STATE --> HIGH");
}

TEST_F(RegressionSlotsAndEventsTest, ASlotIsNamedByItsPeriodInTheLocaleOrder) {
  auto slots = TG_Varnik::CreateRoot<TGClass_Regression_ExcludeTimeSlots>();
  TGClass_Regression_ExcludeTimeSlot& made =
      slots->AddSlot(TestDateTime(2024, 3, 5, 7, 9), TestDateTime(2024, 12, 24, 18, 30));
  EXPECT_EQ(made.GetUserClassName(), "05.03.2024 07:09 - 24.12.2024 18:30");
  LocaleSettings us;
  us.DateSeparator = U'/';
  us.ShortDateFormat = "mm/dd/yyyy";
  {
    TLocaleGuard guard(us);
    // Must run while the US locale is in force, since the program's date order is taken from it.
    // The slot then answers differently without being changed, so its name is built on each
    // request and not kept from AddSlot.
    InitProgramDateFormat();
    EXPECT_EQ(made.GetUserClassName(), "03/05/2024 07:09 - 12/24/2024 18:30");
  }
  // The program date order is process-wide: back to the default locale's for later tests.
  InitProgramDateFormat();
  EXPECT_EQ(made.GetUserClassName(), "05.03.2024 07:09 - 24.12.2024 18:30");
}

TEST_F(RegressionSlotsAndEventsTest, TheSlotTableSwapsReversedRecordsAndDropsEmptyOnes) {
  auto settings = TG_Varnik::CreateRoot<TGClass_Regression_ExcludeSettings>();
  TGClass_Regression_ExcludeTimeSlots& slots = *settings->GetRegression_ExcludeTimeSlots();
  // A new collection made its table empty; a loaded one makes it from its slots.
  ASSERT_NE(slots.TimeSlotTable(), nullptr);
  EXPECT_EQ(slots.TimeSlotTable()->RecordCount(), 0);
  // Goes into the collection only. The live table stays without a record for it, whereas the copy
  // loaded below has one, made from the streamed slot.
  slots.AddSlot(100.5, 101);
  const auto loaded = StreamRoundTrip(*settings);
  const TGClass_Table& table = *loaded->GetRegression_ExcludeTimeSlots()->TimeSlotTable();
  EXPECT_EQ(table.GetFieldDefs()->GetFieldName(0), "from");
  EXPECT_EQ(table.GetFieldDefs()->GetFieldName(1), "to");
  ASSERT_EQ(table.RecordCount(), 1);
  EXPECT_DOUBLE_EQ(table.GetRecord(0)->GetValueTimeStamp(0), 100.5);
  EXPECT_DOUBLE_EQ(table.GetRecord(0)->GetValueTimeStamp(1), 101);
  struct TRow {
    double From;
    double To;
  };
  // One row in order, one reversed and one of zero length. Saving keeps 200 to 210, turns 320.25
  // to 300 into 300 to 320.25, and drops 400 to 400.
  const TRow rows[] = {{200, 210}, {320.25, 300}, {400, 400}};
  for (const TRow& row : rows) {
    TGClass_Record& record = *slots.TimeSlotTable()->AppendRecord();
    record.SetValueTimeStamp(0, row.From);
    record.SetValueTimeStamp(1, row.To);
  }
  // Replaces the slots by the table's rows. The slot 100.5 to 101 had no row there and disappears,
  // which is why two slots remain and not three.
  settings->SaveSettings();
  ASSERT_EQ(slots.SlotCount(), 2);
  EXPECT_DOUBLE_EQ(slots.Slot(0)->StartDateTime(), 200);
  EXPECT_DOUBLE_EQ(slots.Slot(0)->EndDateTime(), 210);
  EXPECT_DOUBLE_EQ(slots.Slot(1)->StartDateTime(), 300);
  EXPECT_DOUBLE_EQ(slots.Slot(1)->EndDateTime(), 320.25);
}

TEST_F(RegressionSlotsAndEventsTest, ANewEventTriggersByTheSeriesKindItStandsIn) {
  struct TCase {
    std::uint16_t OwnerClassID;
    TEventTrigger Trigger;
  };
  // The class IDs are those of the collection's parent: a new event gets its default trigger from
  // the object that its collection stands in.
  const TCase cases[] = {{1127, mvet_OnExceedOrBelow}, {1357, mvet_OnExceedOrBelow}, {1359, mvet_OnExceed},
                         {1134, mvet_OnExceed}};
  for (const TCase& c : cases) {
    // Declared before the collection, so it is destroyed after it and the parent stays valid for
    // the collection's whole life.
    const std::unique_ptr<TG_Varnik> owner = CreateRootByClassID(c.OwnerClassID);
    const auto events = TG_Varnik::CreateWithParent<TGClass_RegressionMesValueEvents>(owner.get());
    EXPECT_EQ(events->AddEvent().GetEventTrigger(), c.Trigger) << c.OwnerClassID;
  }
  // A loaded event keeps its trigger wherever it is read.
  const std::unique_ptr<TG_Varnik> regression = CreateRootByClassID(1127);
  auto stored = TG_Varnik::CreateRoot<TGClass_RegressionMesValueEvents>();
  // OnBelow is not the default under any owner tested above, so finding it after loading proves
  // that it came from the stream and not from the parent.
  stored->AddEvent().SetEventTrigger(mvet_OnBelow);
  const auto events = TG_Varnik::CreateWithParent<TGClass_RegressionMesValueEvents>(regression.get());
  TVarnikStream in(SavedBytes(*stored));
  events->LoadVarnikClassFromStream(in);
  EXPECT_EQ(events->Event(0)->GetEventTrigger(), mvet_OnBelow);
  // Seeded with an entry to show that the call leaves the list alone here: it neither adds data
  // types nor clears what was there.
  TStringList dataTypes{"stale"};
  events->Event(0)->GetPossibleDataTypes(dataTypes);
  EXPECT_EQ(dataTypes.Text(), "stale\r\n");
}

TEST_F(RegressionSlotsAndEventsTest, TheFieldListLetsLaterActionsWinAndEmptyValuesRemove) {
  auto events = TG_Varnik::CreateRoot<TGClass_RegressionMesValueEvents>();
  TGClass_RegressionMesValueEvent& event = events->AddEvent();
  TGClass_EventFieldActions& actions = *event.GetEventFieldActions();
  actions.AddAction("STATE", "LOW");
  actions.AddAction("NOTE", "checked");
  actions.AddAction("STATE", "HIGH");
  actions.AddAction("NOTE", "");
  // An action without a value is named by its class, not in the "field --> value" form.
  EXPECT_EQ(actions.Action(3)->GetUserClassName(), "Data field");
  // The old entry must vanish, so the list is cleared before filling. Then STATE=LOW and
  // NOTE=checked go in, HIGH replaces LOW, and the empty NOTE takes its entry out, leaving
  // STATE=HIGH alone.
  TStringList list{"old=1"};
  event.PrepareFieldValueList(list);
  EXPECT_EQ(list.Text(), "STATE=HIGH\r\n");
}

// One recorded call of the handler. The values are kept as text, so the comparison does not depend
// on the list passed to the handler.
struct TFired {
  TValueCheckType Type;
  std::int32_t SMPID;
  std::string DataType;
  std::string Values;
};

TEST_F(RegressionSlotsAndEventsTest, TheBandCheckFiresByTheTriggerTable) {
  auto events = TG_Varnik::CreateRoot<TGClass_RegressionMesValueEvents>();
  for (TEventTrigger trigger : {mvet_OnExceed, mvet_OnBelow, mvet_OnExceedOrBelow, mvet_OnGoodValue}) {
    TGClass_RegressionMesValueEvent& event = events->AddEvent();
    event.SetEventTrigger(trigger);
    // The data type carries the trigger's numeric value, so T0 to T3 in the tables below tell
    // which event fired: exceed, below, either, good value.
    event.SetEventDestDataType("T" + std::to_string(trigger));
    event.GetEventFieldActions()->AddAction("F", "1");
  }
  // An event without field actions never fires.
  events->AddEvent().SetEventTrigger(mvet_OnExceed);
  std::vector<TFired> fired;
  const TValueCheckEvent handler = [&](TValueCheckType AType, std::int32_t ASMPID, const std::string& ADataType,
                                       const TStringList& AValues) {
    fired.push_back({AType, ASMPID, ADataType, AValues.Text()});
  };
  struct TCase {
    double Value;
    bool High;
    bool Low;
    std::vector<std::pair<const char*, TValueCheckType>> Fired;
  };
  // The band runs from 0 to 10. A value on a limit fires nothing, as it is neither outside nor
  // good. A switched-off side silences its own crossing, so 11 without the high side gives
  // nothing, and a good value needs both sides on: 5 with only the high side stays silent.
  const TCase cases[] = {
      {11, true, true, {{"T0", cvt_ToHigh}, {"T2", cvt_ToHigh}}},
      {-1, true, true, {{"T1", cvt_ToLow}, {"T2", cvt_ToLow}}},
      {5, true, true, {{"T3", cvt_GoodVal}}},
      {10, true, true, {}},
      {0, true, true, {}},
      {11, false, true, {}},
      {-1, true, false, {}},
      {5, true, false, {}},
      {11, false, false, {}},
  };
  for (const TCase& c : cases) {
    fired.clear();
    // The limits are passed high first, then low; 42 is the ID that must reach the handler
    // unchanged.
    events->CheckAndFireEvents(c.Value, 10, 0, 42, c.High, c.Low, handler);
    // Stops the test on a count mismatch, because the loop indexes the expected list by the
    // position of the fired event. That also fixes the order: T0 before T2, as the events were
    // added.
    ASSERT_EQ(fired.size(), c.Fired.size()) << c.Value << c.High << c.Low;
    for (std::size_t i = 0; i < fired.size(); ++i) {
      EXPECT_EQ(fired[i].DataType, c.Fired[i].first);
      EXPECT_EQ(fired[i].Type, c.Fired[i].second);
      EXPECT_EQ(fired[i].SMPID, 42);
      EXPECT_EQ(fired[i].Values, "F=1\r\n");
    }
  }
  // The limit check: exceeding and falling below only.
  const std::pair<double, std::vector<const char*>> limits[] = {{6, {"T0"}}, {4, {"T1"}}, {5, {}}};
  for (const auto& [value, expected] : limits) {
    fired.clear();
    // This overload takes a single limit, here 5, and the ID 7. A value of 6 fires T0 but not T2,
    // although T2 also reacts to exceeding in the band check; 4 fires T1 alone, and 5 itself
    // nothing.
    events->CheckAndFireEvents(value, 5, 7, handler);
    ASSERT_EQ(fired.size(), expected.size()) << value;
    for (std::size_t i = 0; i < fired.size(); ++i) EXPECT_EQ(fired[i].DataType, expected[i]);
  }
  // No handler: nothing, and nothing raises.
  events->CheckAndFireEvents(11, 10, 0, 42, true, true, TValueCheckEvent{});
  // 11 exceeds the limit 10, so T0 would match; only the empty handler keeps it from being
  // reported.
  events->CheckAndFireEvents(11, 10, 42, TValueCheckEvent{});
}

}  // namespace
}  // namespace varnik
