// The measurement data editor's options: defaults, reading and writing the user's settings,
// the graphic page, value colouring and time spans; the transformations' class stream.
#include "catalogues/measurements/MesEditOptions.h"

#include <gtest/gtest.h>

#include "catalogues/measurements/MeasurementDataType.h"
#include "core/app/LocalizeStrings.h"
#include "core/model/ValueLists.h"
#include "core/tests/support/StoredBytesCheck.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/StringList.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/RegistrySettings.h"
#include "model/tables/FieldDef.h"
#include "model/tables/Record.h"
#include "model/tables/TableClasses.h"

namespace varnik {
namespace {

// Checks that the option objects take their values from the user's settings, act on them and keep
// their stored bytes. The tests write single settings into a data type's section, call
// ReadFromRegistry() and read the members back; the general options also go the other way through
// WriteToRegistry(). Colouring and time spans are computed from tables of cases on the options
// object alone. The fixture supplies a settings file in a temporary folder, a data type "W01" with
// one text field and fresh options. The classes offered here must be registered before these
// objects are created.
void ProvideMesEditTestClasses() {
  ProvideTableClasses();
  ProvideMeasurementDataTypeClasses();
  ProvideMesEditOptionClasses();
}

// The data type's descriptor follows as the section, so "W01" and "W02" keep separate settings
// below the same key.
constexpr std::string_view kDataTypeKey = "ChildWindows\\MesEdit";

class MesEditOptionsTest : public TTempFolderTest {
 protected:
  MesEditOptionsTest() : TTempFolderTest("mesedit") {
    RegisterCoreClassesOnce(&ProvideMesEditTestClasses);
    dataType = TG_Varnik::CreateRoot<TGClass_MeasurementDataType>();
    dataType->SetDescriptor("W01");
    // This one field is what the stored default values, such as "NAME=Müller", are matched against
    // later.
    TGClass_FieldDef* name = dataType->ImportFromXLSGetFieldDefAndGroup("G1", "NAME");
    name->SetField_Name("NAME");
    name->SetFieldTypeType(varnft_Text);
    options = TG_Varnik::CreateRoot<TGClass_MesEdit_DatTypOptions>();
  }

  // Replaces the whole list. The method can be const because only the object behind the pointer
  // changes.
  void Colours(std::initializer_list<const char*> entries) const {
    TGClass_StringList* list = options->ColorList();
    list->FreeAll();
    for (const char* entry : entries) list->AddString(entry);
  }

  // Declared first, so it is constructed before the data type and the options and destroyed after
  // them.
  TSettingsFileGuard settings{PathOf("settings.ini")};
  std::unique_ptr<TGClass_MeasurementDataType> dataType;
  std::unique_ptr<TGClass_MesEdit_DatTypOptions> options;
};

TEST_F(MesEditOptionsTest, DataTypeOptionsReadTheSettingsDefaultsNotTheItemDefaults) {
  EXPECT_EQ(options->MesProgram(), "NULL");
  EXPECT_FALSE(options->ShowParameterGroups());
  EXPECT_EQ(options->GraphicsPage(), "");
  EXPECT_EQ(options->RecordDefault(), 1);
  EXPECT_TRUE(options->CurrentUserUseRuler());
  EXPECT_NE(options->DataDefaults(), nullptr);

  // No setting is stored yet, and the read still changes values: parameter groups go from hidden
  // to shown, the page from empty to "ColumnChart" and the record default from 1 to 0. Fresh
  // options therefore do not show what a user without settings gets.
  options->ReadFromRegistry(*dataType);
  EXPECT_EQ(options->MesProgram(), "NULL");
  EXPECT_TRUE(options->ShowParameterGroups());
  EXPECT_EQ(options->GraphicsPage(), "ColumnChart");
  EXPECT_EQ(options->RecordDefault(), 0);
  // A read creates three colour entries even when none is stored.
  EXPECT_EQ(options->ColorList()->Count(), 3);
  EXPECT_EQ(options->ColorList()->GetString(2), "");
  EXPECT_TRUE(options->CurrentUserUseRuler());
  EXPECT_FALSE(options->SaveRulerRangeBetweenMesPoints());
}

TEST_F(MesEditOptionsTest, DataTypeOptionsReadTheirSection) {
  RegWriteString(kDataTypeKey, "W01", "MesProg", "Standard");
  RegWriteString(kDataTypeKey, "W01", "ParameterGroup", "Metals");
  RegWriteBool(kDataTypeKey, "W01", "ShowStfGrp", false);
  RegWriteBool(kDataTypeKey, "W01", "ShowGraphics", true);
  RegWriteString(kDataTypeKey, "W01", "GraphicPage", "Formulas");
  RegWriteString(kDataTypeKey, "W01", "CompareList", "TrinkwV");
  RegWriteInteger(kDataTypeKey, "W01", "Defaults", 3);
  RegWriteString(kDataTypeKey, "W01", "Color1", "RED;PH>7@B");
  RegWriteBool(kDataTypeKey, "W01", "UseTimeRangeController", false);
  RegWriteBool(kDataTypeKey, "W01", "SaveControllerRange", true);
  const struct {
    const char* Name;
    std::int32_t Value;
  } spans[] = {{"FastInput_Year", 1}, {"FastInput_Month", 2}, {"FastInput_Day", 3}, {"FastInput_Hour", 4},
               {"FastInput_Minute", 5}};
  for (const auto& s : spans) RegWriteInteger(kDataTypeKey, "W01", s.Name, s.Value);
  // Another data type's section is not read.
  RegWriteString(kDataTypeKey, "W02", "CompareList", "Other");

  options->ReadFromRegistry(*dataType);
  EXPECT_EQ(options->MesProgram(), "Standard");
  EXPECT_EQ(options->ParameterGroup(), "Metals");
  EXPECT_FALSE(options->ShowParameterGroups());
  EXPECT_TRUE(options->ShowGraphics());
  EXPECT_EQ(options->GraphicPageIndex(), 3);
  EXPECT_EQ(options->CompListName(), "TrinkwV");
  EXPECT_EQ(options->RecordDefault(), 3);
  // "Color1" is the second of the three entries, as counting starts at 0, so the text has an empty
  // line before it and another after it.
  EXPECT_EQ(options->ColorList()->Text(), "\r\nRED;PH>7@B\r\n\r\n");
  EXPECT_FALSE(options->CurrentUserUseRuler());
  EXPECT_TRUE(options->SaveRulerRangeBetweenMesPoints());
  EXPECT_EQ(std::vector<std::int32_t>({options->TimeSpanYear, options->TimeSpanMonth, options->TimeSpanDay,
                                       options->TimeSpanHour, options->TimeSpanMinute}),
            (std::vector<std::int32_t>{1, 2, 3, 4, 5}));

  // The copy takes the run-time members along.
  auto copy = TG_Varnik::CreateRoot<TGClass_MesEdit_DatTypOptions>();
  copy->AssignClass(options.get());
  // Brings over members such as the time spans. The default record is not shared: the copy has an
  // object of its own.
  copy->AssignRuntime(*options);
  EXPECT_EQ(copy->TimeSpanMinute, 5);
  EXPECT_NE(copy->DataDefaults(), options->DataDefaults());
}

TEST_F(MesEditOptionsTest, ProgramRecordDefaultAndDefaultValues) {
  // A stored record default of -1 falls back to 0. The stored "NAME=Müller" is taken over with
  // record default 1 but ignored with 2.
  const struct {
    const char* Program;
    std::int32_t Defaults;
    const char* DefaultValues;
    const char* ExpectedProgram;
    std::int16_t ExpectedDefault;
    const char* ExpectedName;
  } cases[] = {
      {nullptr, 7, "", "NULL", 0, ""},
      {"Standard", -1, "", "Standard", 0, ""},
      {"Standard", 1, "", "Standard", 1, ""},
      {"Standard", 1, "[MESDEFAULTS]\r\nNAME=Müller", "Standard", 1, "Müller"},
      {"Standard", 2, "[MESDEFAULTS]\r\nNAME=Müller", "Standard", 2, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.DefaultValues);
    // No program: the "<all parameters>" text of the current language.
    RegWriteString(kDataTypeKey, "W01", "MesProg", c.Program != nullptr ? c.Program : GetResourceText(kMsgAllParameters));
    RegWriteInteger(kDataTypeKey, "W01", "Defaults", c.Defaults);
    RegWriteString(kDataTypeKey, "W01", "DefaultValues", c.DefaultValues);
    // New options for each case, so that no value of the previous one can remain.
    auto fresh = TG_Varnik::CreateRoot<TGClass_MesEdit_DatTypOptions>();
    fresh->ReadFromRegistry(*dataType);
    EXPECT_EQ(fresh->MesProgram(), c.ExpectedProgram);
    EXPECT_EQ(fresh->RecordDefault(), c.ExpectedDefault);
    const std::int32_t nameField = dataType->FIELDDEFS_DATTYPE_FindFieldIndex("NAME");
    EXPECT_EQ(fresh->DataDefaults()->GetValue(nameField), c.ExpectedName);
    // Where no name is expected, the record must hold no values at all, not one empty value.
    if (*c.ExpectedName == '\0') {
      EXPECT_EQ(fresh->DataDefaults()->ValueCount(), 0);
    }
  }

  // An "ad hoc" program reads nothing at all.
  RegWriteString(kDataTypeKey, "W01", "CompareList", "TrinkwV");
  // The program has to be set before the read, which depends on it. The stored "TrinkwV" stays
  // unread, and the colour list has no entries instead of the three that a normal read creates.
  options->SetMesProgram("ad hoc");
  options->ReadFromRegistry(*dataType);
  EXPECT_EQ(options->CompListName(), "");
  EXPECT_EQ(options->ColorList()->Count(), 0);
}

TEST_F(MesEditOptionsTest, GraphicPageByNameIgnoringCase) {
  // Names match as a whole and ignore case. An unknown one such as "Chart" gives index 0, like an
  // empty one.
  const struct {
    const char* Page;
    std::int32_t Index;
  } reads[] = {{"ColumnChart", 0}, {"rowchart", 1}, {"PLAUSIBILITIES", 2}, {"Formulas", 3},
               {"listcompare", 4}, {"IonBalance", 5}, {"Chart", 0},       {"", 0}};
  for (const auto& r : reads) {
    options->SetGraphicsPage(r.Page);
    EXPECT_EQ(options->GraphicPageIndex(), r.Index) << r.Page;
  }
  // Indexes outside 0 to 5, here 6 and -1, fall back to "ColumnChart" rather than being refused.
  const struct {
    std::int32_t Index;
    const char* Page;
  } writes[] = {{1, "RowChart"}, {5, "IonBalance"}, {0, "ColumnChart"}, {6, "ColumnChart"}, {-1, "ColumnChart"}};
  for (const auto& w : writes) {
    options->SetGraphicPageIndex(w.Index);
    EXPECT_EQ(options->GraphicsPage(), w.Page) << w.Index;
  }
}

TEST_F(MesEditOptionsTest, ValueColouring) {
  const TMesValueFontStyles none;
  const TMesValueFontStyles bold{mvfs_Bold};
  // An entry reads colour;condition@styles, with further conditions after more semicolons.
  // "RED;PH>7@B;PH>9@I" with 10 meets both conditions, and the last one decides: italic without
  // bold. With 8 only the first holds, so the result is bold. Across entries the later match wins
  // too: in the last case 9 turns blue by the second entry.
  const struct {
    std::initializer_list<const char*> Entries;
    const char* Field;
    double Value;
    bool Coloured;
    std::int32_t Colour;
    TMesValueFontStyles Style;
  } cases[] = {
      {{"RED;PH>7@B"}, "PH", 8, true, 255, bold},
      {{"RED;PH>7@B"}, "ph", 8, true, 255, bold},
      {{"RED;PH>7@B"}, "PH", 7, false, -1, none},
      {{"RED;PH>7@B"}, "LF", 8, false, -1, none},
      {{"RED;PH>7@B;PH>9@I"}, "PH", 10, true, 255, TMesValueFontStyles{mvfs_Italic}},
      {{"RED;PH>7@B;PH>9@I"}, "PH", 8, true, 255, bold},
      // An entry without ";" ends the scan; later entries are not looked at.
      {{"GREEN", "BLUE;PH>7@U"}, "PH", 8, false, -1, none},
      {{" ; green ; PH >= 7,5 @ bUS ;"}, "PH", 7.5, true, 32768, TMesValueFontStyles{mvfs_Underline, mvfs_StrikeOut}},
      {{"BLUE;PH<=7@"}, "PH", 7, true, 16711680, none},
      {{"YELLOW;PH=7"}, "PH", 7, true, 65535, none},
      {{"YELLOW;PH<7@S"}, "PH", 7, false, -1, none},
      {{"Violet;PH>1@BI"}, "PH", 2, true, 0, TMesValueFontStyles{mvfs_Bold, mvfs_Italic}},
      {{"RED;PH>x@B"}, "PH", 2, false, -1, none},
      {{"RED;PH>7@B", "BLUE;PH>8@I"}, "PH", 9, true, 16711680, TMesValueFontStyles{mvfs_Italic}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(*c.Entries.begin());
    // Colour and field names ignore case, but style letters do not: "bUS" gives underline and
    // strike-out without bold. Blanks and empty parts are skipped, and "7,5" counts as 7.5. An
    // unknown colour name such as "Violet" still colours, with 0, while a condition whose limit is
    // not a number, "x", does not match.
    Colours(c.Entries);
    std::int32_t colour = -1;
    // Starts with a style set, so a call without a match has to reset it to none. The colour, by
    // contrast, is then expected at the -1 passed in.
    TMesValueFontStyles style{mvfs_StrikeOut};
    EXPECT_EQ(options->GetColorByExpr(c.Field, c.Value, colour, style), c.Coloured);
    EXPECT_EQ(colour, c.Colour);
    EXPECT_TRUE(style == c.Style);
  }
}

TEST_F(MesEditOptionsTest, TimeSpansAddCalendarMonthsFirst) {
  // A month step cuts the day to the length of the target month: 31 January plus one month is 29
  // February 2020. Two months back from 31 March is 31 January, so the step is not taken by way of
  // February, which would cut the day to 29. Hours and minutes may exceed their usual range: 25
  // hours and 90 minutes after 31 December 23:00 is 2 January 01:30.
  const struct {
    std::int32_t Year, Month, Day, Hour, Minute;
    double From, Expected;
  } cases[] = {
      {1, 0, 1, 0, 0, TestDateTime(2020, 1, 31), TestDateTime(2021, 2, 1)},
      {0, 1, 0, 0, 0, TestDateTime(2020, 1, 31), TestDateTime(2020, 2, 29)},
      {0, 13, 0, 0, 0, TestDateTime(2020, 3, 15, 6), TestDateTime(2021, 4, 15, 6)},
      {0, -2, 0, 0, 0, TestDateTime(2020, 3, 31), TestDateTime(2020, 1, 31)},
      {0, 0, 0, 25, 90, TestDateTime(2020, 12, 31, 23), TestDateTime(2021, 1, 2, 1, 30)},
      {0, 0, 0, 0, 0, TestDateTime(2020, 5, 5, 5), TestDateTime(2020, 5, 5, 5)},
  };
  for (const auto& c : cases) {
    options->TimeSpanYear = c.Year;
    options->TimeSpanMonth = c.Month;
    options->TimeSpanDay = c.Day;
    options->TimeSpanHour = c.Hour;
    options->TimeSpanMinute = c.Minute;
    // The small tolerance absorbs rounding, as times of day are fractions of a floating-point
    // value.
    EXPECT_NEAR(options->AddTimeSpan(c.From), c.Expected, 1e-9) << c.Year << " " << c.Month;
  }
}

TEST_F(MesEditOptionsTest, GeneralOptionsWrittenAndReadBack) {
  auto general = TG_Varnik::CreateRoot<TGClass_MesEdit_Options>();
  EXPECT_EQ(general->GraphicHeight(), 0);
  // Nothing is stored yet, so the height changes from the object's own 0 to the settings' default
  // of 120.
  general->ReadFromRegistry();
  EXPECT_EQ(general->GraphicHeight(), 120);
  EXPECT_EQ(general->RulerRangeEditType(), tlre_buttoncalendar);

  const struct {
    TMesEditRulerRangeEditType Type;
    std::int32_t Stored;
  } types[] = {{tlre_buttoncalendar, 0}, {tlre_buttonedit, 1}, {tlre_edit, 2}};
  for (const auto& t : types) {
    general->SetLastDataType("W01");
    general->SetLastInvType("WAS");
    general->SetLastSampleType(4);
    general->SetGraphicHeight(300);
    general->SetRulerRangeEditType(t.Type);
    general->SetSaveRulerRangeBetweenDataType(true);
    general->WriteToRegistry();
    // Looks at the stored number directly. A writer and a reader that agreed on a different number
    // would pass the comparison further down but would misread settings saved earlier.
    EXPECT_EQ(RegReadInteger("ChildWindows", "MesEdit", "ControllerEditType", -1), t.Stored);
    EXPECT_EQ(RegReadInteger("ChildWindows", "MesEdit", "SaveControllerRange", -1), 1);
    // A new object reads the settings, so the values cannot simply be those still held by the one
    // that wrote them.
    auto readBack = TG_Varnik::CreateRoot<TGClass_MesEdit_Options>();
    readBack->ReadFromRegistry();
    EXPECT_EQ(readBack->LastDataType(), "W01");
    EXPECT_EQ(readBack->LastInvType(), "WAS");
    EXPECT_EQ(readBack->LastSampleType(), 4);
    EXPECT_EQ(readBack->GraphicHeight(), 300);
    EXPECT_EQ(readBack->RulerRangeEditType(), t.Type);
    EXPECT_TRUE(readBack->SaveRulerRangeBetweenDataType());
  }
  // Any other stored edit type reads as the calendar button.
  RegWriteInteger("ChildWindows", "MesEdit", "ControllerEditType", 9);
  general->ReadFromRegistry();
  EXPECT_EQ(general->RulerRangeEditType(), tlre_buttoncalendar);
}

TEST_F(MesEditOptionsTest, ClassesKeepTheirStoredBytes) {
  options->SetMesProgram("Standard");
  options->SetRecordDefault(2);
  // The empty entry in the middle must keep its place, as an entry's position decides which match
  // wins.
  Colours({"RED;PH>7@B", "", "GREEN;LF<100@I"});
  ExpectStoredBytesKept(*options);

  auto general = TG_Varnik::CreateRoot<TGClass_MesEdit_Options>();
  general->SetLastDataType("W01");
  general->SetRulerRangeEditType(tlre_edit);
  ExpectStoredBytesKept(*general);

  auto transformations = TG_Varnik::CreateRoot<TGClass_MesTransformations>();
  for (const auto& [unit, factor] : {std::pair{"mg/l", 1000.0}, std::pair{"µg/l", 0.001}}) {
    // The collection creates the element and returns it as a base class, hence the cast; unit and
    // factor are filled in after it has been added.
    auto* transformation = static_cast<TGClass_MesTransformation*>(
        transformations->AddClassToCollection(TGClass_MesTransformation::StaticVarnikClass()));
    transformation->SetMesUnit(unit);
    transformation->SetFactor(factor);
  }
  ExpectStoredBytesKept(*transformations);
  // The bytes were compared above; here the loaded objects are examined for count, order, class
  // and values. The "µ" shows that a unit outside ASCII survives as well.
  TVarnikStream stream(SavedBytes(*transformations));
  auto loaded = TG_Varnik::CreateRoot<TGClass_MesTransformations>();
  loaded->LoadVarnikClassFromStream(stream);
  ASSERT_EQ(loaded->Count(), 2);
  const auto* second = dynamic_cast<const TGClass_MesTransformation*>(loaded->CollectionItemClass(1));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->MesUnit(), "µg/l");
  EXPECT_DOUBLE_EQ(second->Factor(), 0.001);
}

}  // namespace
}  // namespace varnik
