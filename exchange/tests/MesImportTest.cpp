// The measurement import's configuration: stored forms, links, the parameter text, the older
// configuration, the value conversion and the protocol entry; the object-group matching and the
// delimited source reader.
#include "exchange/imports/MesImport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <system_error>
#include <tuple>

#include "core/model/ClassIds.h"
#include "core/model/ClassRegistry.h"
#include "core/model/ValueLists.h"
#include "core/tests/support/ClassAttributesCheck.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/Messages.h"
#include "core/util/RequestCancel.h"
#include "core/util/VarnikError.h"
#include "catalogues/units/UnitAlgebra.h"
#include "exchange/imports/ImportLinks.h"
#include "exchange/imports/ImportObjectGroup.h"
#include "exchange/imports/ImportSource.h"
#include "exchange/imports/MesImportLegacy.h"
#include "database/model/Database.h"
#include "exchange/tests/ExchangeTestClasses.h"
#include "model/definitions/ObjectTypeVars.h"
#include "model/tests/support/TestDefinitions.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/SystemStructures.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "model/tables/Table.h"

namespace varnik {
namespace {

TStringList Lines(std::initializer_list<std::string> lines) { return TStringList(lines); }

// The stored form begins with the identifier, the version bytes 1, 1, 0, 0 and no older class.
::testing::AssertionResult StartsWithHeader(const std::vector<std::uint8_t>& stored, std::string_view identifier) {
  // The expected bytes come from the same writer the classes store with, so this check holds the
  // identifier and version numbers fixed without spelling out the byte layout a second time.
  TRecordWriter header;
  header.Header(identifier, 1, 0, 0);
  const std::vector<std::uint8_t> expected = header.Result();
  // The size is compared first because std::equal reads as many bytes from stored as expected has;
  // a shorter stored form would be read past its end.
  if (stored.size() >= expected.size() && std::equal(expected.begin(), expected.end(), stored.begin()))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the stored form does not begin with the header of " << identifier;
}

// GoogleTest builds a new fixture object for each test, so every test starts with its own FImport
// and its own temporary folder. The parameter-text and object-group fixtures derive from this one
// and rely on its constructor having run before theirs.
class MesImportTest : public ::testing::Test {
 protected:
  // The classes and the message table first: the link tables take their structures and long
  // names from them when the import is created.
  MesImportTest() {
    RegisterCoreClassesOnce(&ProvideExchangeTestClasses);
    // The system structures are shared by the whole process. Remembering whether they were missing
    // lets the destructor free just what this fixture created and leave alone a set that was there
    // before.
    FCreatedStructures = SystemStructures() == nullptr;
    if (FCreatedStructures) CreateSystemStructures();
    // FImport is created here and not in its member initializer, because member initializers run
    // before this body and would find no system structures.
    FImport = TG_Varnik::CreateRoot<TGClass_GMesImport>();
  }
  // A destructor body runs before the members are destroyed, so FImport is still alive when the
  // structures are freed. Whatever is added to this class must not need the structures while it is
  // being destroyed.
  ~MesImportTest() override {
    if (FCreatedStructures) FreeSystemStructures();
  }

  bool FCreatedStructures = false;

  // Many tests compare whole message texts, such as "The import type XLS is not supported.", so
  // the English table has to be in force. As a member declared before FImport it is set up ahead
  // of the import and destroyed after it.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  std::unique_ptr<TGClass_GMesImport> FImport;
  TTempFolder FFolder{"mesimport"};
};

TEST_F(MesImportTest, ClassesNameTheirItems) {
  ExpectRealClassesNameTheirItems(
      {"TGClass_GMesImport", "TGClass_GMesImportDataSource", "TGClass_GMesImportDataSourceLDM",
       "TGClass_GMesImportMesPointLink", "TGClass_GMesImportParameterLink", "TGClass_MesImport",
       "TGClass_MesImportOptions", "TGClass_MesImportParams", "TGClass_MesImportParam", "TGClass_MesImportInvids",
       "TGClass_MesImportInvidlist", "TGClass_MesImportInvid", "TGClass_ImportObjectGroup",
       "TGClass_ImportObjectGroupDataSource", "TGClass_ImportObjectGroupObjectLink", "TGClass_ImportObjectGroupOptions"},
      {}, true);
}

// One value is set in each part of the configuration and the same checks run after both storage
// forms. The date format, for one, is moved away from its default DD.MM.YYYY, so a loader that
// skipped the item would leave the default behind and fail.
TEST_F(MesImportTest, ConfigurationRoundTripsAsClassStreamAndClassXml) {
  FImport->SetDestinationMesPoint("PRJ0010001MST001");
  FImport->DataSource()->SetDateFormat("MM/DD/YYYY");
  FImport->DataSource()->SetImportFormat(gmipfo_ldm);
  FImport->DataSource()->OptionsLDM()->GroupFields()->AddString("Probe");
  FImport->MesPointLink()->AddLink("PRJ0010001MST001", "Well ä");
  FImport->ParameterLink()->AddLink(std::string_view("NO3"), "Nitrat", "0.001");
  FImport->Options()->Records()->SetUpdateType(gmirup_Extend);
  // An ASSERT that fails inside this lambda leaves the lambda only, and the test goes on with its
  // next step. The asserts guard the GetRecord(0) calls after them, which need a record to exist.
  const auto expect = [](const TGClass_GMesImport& loaded) {
    EXPECT_EQ(loaded.DestinationMesPoint(), "PRJ0010001MST001");
    EXPECT_EQ(loaded.DataSource()->DateFormat(), "MM/DD/YYYY");
    EXPECT_EQ(loaded.DataSource()->ImportFormat(), gmipfo_ldm);
    EXPECT_EQ(loaded.DataSource()->OptionsLDM()->GroupFields()->GetString(0), "Probe");
    ASSERT_EQ(loaded.MesPointLink()->LinkItems()->RecordCount(), 1);
    EXPECT_EQ(loaded.MesPointLink()->LinkItems()->GetRecord(0)->GetValue(1), "Well ä");
    ASSERT_EQ(loaded.ParameterLink()->LinkItems()->RecordCount(), 1);
    EXPECT_EQ(loaded.ParameterLink()->LinkItems()->GetRecord(0)->GetValue(4), "0.001");
    EXPECT_EQ(loaded.Options()->Records()->UpdateType(), gmirup_Extend);
  };
  std::vector<std::uint8_t> stored;
  expect(*StreamRoundTrip(*FImport, &stored));
  EXPECT_TRUE(StartsWithHeader(stored, "VARNIK-MESIMPORTCFG"));
  const std::string xml = FImport->SaveToClassXMLString();
  auto loaded = TG_Varnik::CreateRoot<TGClass_GMesImport>();
  loaded->LoadFromClassXMLString(xml);
  expect(*loaded);
  // Saving the loaded object again must give the identical text. This catches items that load
  // correctly but are written in another order or form, which the value checks alone would miss.
  EXPECT_EQ(loaded->SaveToClassXMLString(), xml);
}

TEST_F(MesImportTest, DefaultsAndLinkStructures) {
  EXPECT_EQ(FImport->DataSource()->DateFormat(), LocaleImportDateFormat());
  EXPECT_EQ(LocaleImportDateFormat(), "DD.MM.YYYY");
  EXPECT_TRUE(FImport->DataSource()->FirstLineHeader());
  EXPECT_EQ(FImport->MesPointLink()->GenDataField(), "LONGNAME");
  const TGClass_FieldDefs& points = *FImport->MesPointLink()->LinkItems()->GetFieldDefs();
  // The column count is asserted before the single columns are read. Other tests and the import
  // address link columns by number, so an added or moved column shows up here first.
  ASSERT_EQ(points.FieldCount(), 2);
  EXPECT_EQ(points.FieldDef(0)->Field_Name(), "$%MESPOINTLINK");
  EXPECT_EQ(points.FieldDef(0)->Field_Dic(), "%IMDIMD");
  EXPECT_TRUE(points.FieldDef(0)->DictionaryCodeToDB());
  EXPECT_EQ(points.FieldDef(1)->Field_Name(), "$%MESPOINTLINKSOURCE");
  ASSERT_EQ(FImport->ParameterLink()->LinkItems()->GetFieldDefs()->FieldCount(), 6);
  EXPECT_EQ(FImport->ParameterLink()->LinkItems()->GetFieldDefs()->FieldDef(5)->Field_Name(), "$%PARAMETERLINKSOURCEUNIT");
  // GMesImport_Undefined shares caption 7125 with the measured-data mode, so a mode without a
  // caption of its own falls back to that text.
  const std::pair<TGMesImportMode, std::uint16_t> captions[] = {
      {GMesImportMesData_Samples, 6125}, {GMesImportGenData_NewObjects, 4143},
      {GMesImportGenData_UpdateObjects, 4034}, {GMesImportMesData_MesData, 7125}, {GMesImport_Undefined, 7125}};
  for (const auto& [mode, id] : captions) {
    FImport->ImportMode = mode;
    EXPECT_EQ(FImport->MethodCaptionID(), id);
  }
}

TEST_F(MesImportTest, MesPointLinksAndTheirAnswers) {
  TGClass_GMesImportMesPointLink& link = *FImport->MesPointLink();
  // Four of the six lines become links: "=x" has nothing before the equals sign and "noequals" has
  // no sign at all. Quotes around a name are removed, so 'Well 1' is stored as Well 1. The line
  // with quote, bracket and semicolons is kept as one ordinary link. The call answers with the
  // INVID of the first link.
  EXPECT_EQ(link.ImportLinks(Lines({"PRJ0010001MST001='Well 1'", "PRJ0010002MST001=Well 2", "=x", "noequals",
                                    "PRJ0010003MST001=Well 3", "x'); DROP TABLE MES_MESREG; --=Bad"}),
                             true),
            "PRJ0010001MST001");
  ASSERT_EQ(link.LinkItems()->RecordCount(), 4);
  EXPECT_EQ(link.LinkItems()->GetRecord(0)->GetValue(1), "Well 1");
  // Nothing answers before the measuring points are set up.
  EXPECT_EQ(link.GetINVID("Well 1"), "");
  // Naming the link field here also prepares the measuring points from the links added so far. The
  // same GetINVID call that gave an empty text before this line finds its point afterwards.
  link.PrepareAddedLinks("Point");
  EXPECT_EQ(link.LinkField(), "Point");
  EXPECT_EQ(link.GetINVID("  well 1 "), "PRJ0010001MST001");  // trimmed, any case
  // A link to an INVID no measuring point has, and one no object can have, give no INVID.
  link.AddLink("PRJ0090009MST001", "Elsewhere");
  EXPECT_EQ(link.GetINVID("Elsewhere"), "");
  EXPECT_EQ(link.GetINVID("Bad"), "");
  // The data source name is found in any case, like the lookup by GetINVID: "WELL 2" meets the
  // link stored as "Well 2".
  EXPECT_TRUE(link.HasMesPointDataSource("WELL 2"));
  // This text equals no linked INVID even when case is ignored, because its digits are grouped
  // differently from PRJ0010001MST001. It therefore says nothing about how the method treats case.
  EXPECT_FALSE(link.HasMesPointVarnik("prj001000001mst"));
  EXPECT_TRUE(link.DeleteInvalid());  // the link to PRJ009... goes
  // There were five links before the call, four imported and one added by AddLink. One goes and
  // four stay, so the link named "Bad" is still in the table although GetINVID gives nothing for
  // it.
  EXPECT_EQ(link.LinkItems()->RecordCount(), 4);
}

// While the longest name has at most 38 characters, the first column takes its length and the
// second the rest of 75: 20 gives 20 and 55, 38 gives 38 and 37. From 39 characters on both
// columns are 37 wide. The cases 37, 38 and 39 sit on both sides of that limit.
TEST_F(MesImportTest, ColumnWidthsFollowTheLongestName) {
  const struct {
    int Length;
    int First, Second;
  } cases[] = {{50, 37, 37}, {20, 20, 55}, {39, 37, 37}, {38, 38, 37}, {37, 37, 38}};
  for (const auto& c : cases) {
    // The same link object serves every case, so SetupMesPoints has to set both widths anew each
    // time. The case of length 20 follows the one of length 50 and would fail if the earlier
    // widths stayed.
    TGClass_GMesImportMesPointLink& link = *FImport->MesPointLink();
    TStringList points;
    // Each entry is an INVID, a tab and a name. Only the fourth point gets the tested length; the
    // others, such as "Point 0", have seven characters, so the fourth is the longest in each case.
    for (int i = 0; i < 10; ++i)
      points.Add("PRJ001000" + std::to_string(i) + "MST001\t" + (i == 3 ? std::string(c.Length, 'n') : "Point " + std::to_string(i)));
    link.SetupMesPoints(points);
    const TGClass_FieldDefs& defs = *link.LinkItems()->GetFieldDefs();
    EXPECT_EQ(defs.FieldDef(0)->DefaultTextColWidth(), c.First) << c.Length;
    EXPECT_EQ(defs.FieldDef(1)->DefaultTextColWidth(), c.Second) << c.Length;
  }
}

TEST_F(MesImportTest, ParameterLinksTakeFactorsOnlyWhenNumbers) {
  TGClass_GMesImportParameterLink& link = *FImport->ParameterLink();
  // The field definitions have to be set before the links are imported, since the field type
  // decides whether a factor is stored. NO3 is numeric and REMARK is text; NO2 is deliberately
  // left undefined.
  auto fields = TG_Varnik::CreateRoot<TGClass_FieldDefs>();
  fields->AddDoubleFieldDef("NO3", "Nitrate");
  fields->AddTextFieldDef("REMARK", 20, "Remark");
  link.SetDataObjectTypeFields(*fields);
  // The text before the star is the factor and the text after it the source name. "abc" is no
  // number and is dropped, but the link to Bemerkung remains. An empty factor, as in "no3=*Other",
  // counts as 1 for a numeric field. NO2 names no known field and still becomes a link.
  link.ImportLinks(Lines({"NO3=0.001*Nitrat", "REMARK=abc*Bemerkung", "NO2=Nitrit", "no3=*Other"}));
  const TGClass_Table& items = *link.LinkItems();
  ASSERT_EQ(items.RecordCount(), 4);
  EXPECT_EQ(items.GetRecord(0)->GetValue(1), "NO3");
  EXPECT_EQ(items.GetRecord(0)->GetValue(2), "Nitrat");
  EXPECT_EQ(items.GetRecord(0)->GetValue(4), "0.001");
  // Column 0 holds the long name, which the line does not contain: it is looked up in the field
  // definitions given above. Column 1 is the field name, column 2 the source name and column 4 the
  // factor.
  EXPECT_EQ(items.GetRecord(0)->GetValue(0), "Nitrate");
  EXPECT_EQ(items.GetRecord(1)->GetValue(4), "");  // no number, and a text field
  EXPECT_EQ(items.GetRecord(2)->GetValue(1), "NO2");
  EXPECT_EQ(items.GetRecord(3)->GetValue(4), "1");  // a numeric field without factor
  std::unique_ptr<TAffineConstant> converter;
  EXPECT_EQ(link.GetDatabaseFieldInfo("nitrat", converter), "NO3");
  ASSERT_NE(converter, nullptr);
  // The converter still holds the object made for "nitrat" when this call starts. Expecting null
  // afterwards shows that the call clears the output when no conversion is needed; otherwise the
  // values of "Other" would be scaled by 0.001.
  EXPECT_EQ(link.GetDatabaseFieldInfo("Other", converter), "NO3");  // the field's own spelling
  EXPECT_EQ(converter, nullptr);  // factor 1: values pass unchanged
  EXPECT_EQ(link.GetDatabaseFieldInfo("Bemerkung", converter), "REMARK");
  EXPECT_EQ(converter, nullptr);
  EXPECT_EQ(link.GetDatabaseFieldInfo("unknown", converter), "");
  // The reverse lookup ignores case as well and works on the links alone, so it also answers for
  // NO2, which the field definitions do not have.
  EXPECT_EQ(link.GetDataSourceFieldName("no2"), "Nitrit");
}

// ---- Parameter text ----

class MesImportParamsTest : public MesImportTest {
 protected:
  // The given text is appended to the open Params section, so it may add keys there or open
  // further sections. The password is part of the text so that a test can check that no error
  // message repeats it. The data file is only named here; a test that needs it must write it
  // first.
  std::string Params(std::string_view params) {
    return "[Params]\nDatType=GW\nPassword=geheim123\nImpDatFile=" + FFolder.PathOf("data.csv") + "\n" +
           std::string(params);
  }
  // The callback in the context gives the same state for every data type name, which lets a test
  // play an unknown, hidden or read-only type without a database. The temporary folder acts as the
  // import folder that file names must stay inside.
  TStringList Run(std::string_view params, TMesImportDataTypeState state = TMesImportDataTypeState::Usable) {
    TStringList errors;
    TMesImportParamsContext context{FFolder.Path().string(), [state](std::string_view) { return state; }};
    FImport->InitializeFromParams(context, params, errors);
    return errors;
  }
};

TEST_F(MesImportParamsTest, WithoutOptionsTheDefaultsHold) {
  PutFileText(FFolder.PathOf("data.csv"), "A;B;C\r\n1;2;3\r\n");
  // The option is switched off first, so the true expected below must have been set by
  // InitializeFromParams and is not just the value of a new object.
  FImport->Options()->Validation()->SetDetailProtocol(false);
  EXPECT_TRUE(Run(Params("ImpType=CSV\n")).Empty());
  // For a delimited file ParamsImportTable carries the separator, found from the file's content:
  // this file gives a semicolon, the comma file of the next test a comma. For an Access file the
  // same member holds the table name.
  EXPECT_EQ(FImport->ParamsImportTable, ";");
  EXPECT_TRUE(FImport->ParamsFirstLineHeader);
  const TGClass_GMesImportOptions& options = *FImport->Options();
  EXPECT_TRUE(options.Records()->AddRecords());
  EXPECT_FALSE(options.Records()->UpdateRecords());
  EXPECT_EQ(options.Records()->SearchBy(), gmirsb_SmpDate);
  EXPECT_EQ(options.Records()->UpdateType(), gmirup_Replace);
  EXPECT_TRUE(options.Validation()->DetailProtocol());
  EXPECT_EQ(options.Validation()->AutoDate(), 0.0);
  EXPECT_EQ(FImport->ParameterLink()->DataObjectTypeDesc(), "GW");
}

TEST_F(MesImportParamsTest, OptionsAndLinks) {
  PutFileText(FFolder.PathOf("data.csv"), "A,B\n");
  // "1" and "TRUE" switch an option on, while "0" and "yes" switch it off. An empty value, as in
  // "AddRecords=", keeps the default true. The search and update names are read in any case, and
  // an unknown name falls back to search by date and to replace.
  const struct {
    std::string Options;
    bool Add, Update, Detail;
    TGMesImportRecordSearchBy Search;
    TGMesImportRecordUpdateType Type;
  } cases[] = {
      {"AddRecords=0\nUpdateRecords=TRUE\nSearchRecords=smpname\nUpdateType=extend\nDetailProtocol=yes\n", false, true,
       false, gmirsb_SmpName, gmirup_Extend},
      {"AddRecords=\nUpdateRecords=1\nSearchRecords=SMPID\nUpdateType=Ignore\n", true, true, true, gmirsb_SmpID,
       gmirup_Ignore},
      {"SearchRecords=other\nUpdateType=other\n", true, false, true, gmirsb_SmpDate, gmirup_Replace},
  };
  for (const auto& c : cases) {
    // A new import for each case keeps the options of one case from passing as the result of the
    // next, which matters most for the last case, where defaults are expected.
    FImport = TG_Varnik::CreateRoot<TGClass_GMesImport>();
    // Each options text ends with a line break, which the following section header needs to begin
    // on a line of its own.
    EXPECT_TRUE(Run(Params("ImpType=CSV\n[ImportOptions]\n" + c.Options +
                           "[MesPointLink]\nPRJ0010001MST001='W 1'\n[DataSource]\nMesPointLink=Point\n"))
                    .Empty());
    EXPECT_EQ(FImport->ParamsImportTable, ",");
    const TGClass_GMesImportOptions& options = *FImport->Options();
    EXPECT_EQ(options.Records()->AddRecords(), c.Add) << c.Options;
    EXPECT_EQ(options.Records()->UpdateRecords(), c.Update) << c.Options;
    EXPECT_EQ(options.Validation()->DetailProtocol(), c.Detail) << c.Options;
    EXPECT_EQ(options.Records()->SearchBy(), c.Search) << c.Options;
    EXPECT_EQ(options.Records()->UpdateType(), c.Type) << c.Options;
    // The test makes no PrepareAddedLinks call of its own. InitializeFromParams has to leave the
    // links ready to answer, with the quotes removed and case ignored.
    EXPECT_EQ(FImport->MesPointLink()->GetINVID("w 1"), "PRJ0010001MST001");
  }
}

TEST_F(MesImportParamsTest, MissingSampleDateTakesOnlyDottedDates) {
  PutFileText(FFolder.PathOf("data.csv"), "A\n");
  Run(Params("ImpType=CSV\n[ImportOptions]\nMissingSmpDate=04.03.2024\n"));
  // Dates are day numbers counted from 30 December 1899, in which 4 March 2024 is 45355. The time
  // of day would be the fraction, and here there is none.
  EXPECT_EQ(FImport->Options()->Validation()->AutoDate(), 45355.0);
  // The second run uses the same import on purpose: a date in another form is passed over without
  // resetting the value, so the date of the first run is still there.
  Run(Params("ImpType=CSV\n[ImportOptions]\nMissingSmpDate=2024-03-04\n"));
  EXPECT_EQ(FImport->Options()->Validation()->AutoDate(), 45355.0);  // unchanged
}

TEST_F(MesImportParamsTest, TypesFilesAndErrors) {
  PutFileText(FFolder.PathOf("db.mdb"), "x");
  // For an Access source the part after the bar is the table name. The two parts go into
  // ParamsImportFile and ParamsImportTable, and the header-line flag is off because the table has
  // its own field names.
  TStringList errors = Run("[Params]\nImpType=ACC\nImpDatFile=" + FFolder.PathOf("db.mdb") + "|Werte\n");
  EXPECT_TRUE(errors.Empty());
  EXPECT_EQ(FImport->ParamsImportFile, FFolder.PathOf("db.mdb"));
  EXPECT_EQ(FImport->ParamsImportTable, "Werte");
  EXPECT_FALSE(FImport->ParamsFirstLineHeader);

  // The file data.csv is not written in this test, yet each case expects exactly one error. This
  // fixes the order of the checks: import type, data type state and folder are tested before the
  // existence of the data file, and the first failure ends the run.
  const struct {
    std::string Text;
    TMesImportDataTypeState State;
    std::string Error;
  } cases[] = {
      {"ImpType=XLS\n", TMesImportDataTypeState::Usable, "The import type XLS is not supported."},
      {"ImpType=CSV\n", TMesImportDataTypeState::Unknown, "The data type 'GW' is unknown!"},
      {"ImpType=CSV\n", TMesImportDataTypeState::Hidden, "The datatype is read only."},
      {"ImpType=CSV\n", TMesImportDataTypeState::ReadOnly, "The datatype is read only."},
      {"ImpType=CSV\n", TMesImportDataTypeState::Usable, "The file " + FFolder.PathOf("data.csv") + " does not exist."},
      {"ImpType=CSV\nImpRepFile=/etc/passwd\n", TMesImportDataTypeState::Usable,
       "The file /etc/passwd lies outside the import folder."},
      {"ImpType=CSVCOL\n[Params]\n", TMesImportDataTypeState::Usable,
       "The file " + FFolder.PathOf("data.csv") + " does not exist."},
  };
  for (const auto& c : cases) {
    errors = Run(Params(c.Text), c.State);
    ASSERT_EQ(errors.Count(), 1) << c.Text;
    EXPECT_EQ(errors[0], c.Error);
    // The password stands in the parameter text of each case, so this holds for all the error
    // paths above.
    EXPECT_EQ(errors[0].find("geheim123"), std::string::npos);
  }
  // A relative name is judged after the step upwards is followed, but the message repeats it as it
  // was written.
  errors = Run("[Params]\nImpType=CSV\nImpDatFile=../outside.csv\n");
  ASSERT_EQ(errors.Count(), 1);
  EXPECT_EQ(errors[0], "The file ../outside.csv lies outside the import folder.");
}

// ---- The older configuration ----

TEST_F(MesImportTest, OlderConfigurationFromItsClassXmlFile) {
  // The older configuration is built in memory and saved, so the test reads a file that the class
  // itself wrote. The next test covers files written by hand.
  auto older = TG_Varnik::CreateRoot<TGClass_MesImport>();
  // The update flag and the ignore flag together mean that existing records are changed and no new
  // ones added. That is why AddRecords is expected false and UpdateRecords true when this file is
  // taken over.
  older->MesImportOptions()->SetPVBoolean(TGClass_MesImportOptions::DoUpdateIdent, true);
  older->MesImportOptions()->SetPVBoolean(TGClass_MesImportOptions::RecordHandlingIgnoreIdent, true);
  older->MesImportOptions()->SetPVByte(TGClass_MesImportOptions::RecordHandlingTypeIdent, IV_upNewIgnore);
  // The cast is valid because AddClassToCollection is given exactly this class to create.
  auto* param = static_cast<TGClass_MesImportParam*>(
      older->MesImportParams()->AddClassToCollection(TGClass_MesImportParam::StaticVarnikClass()));
  param->SetPVString(TGClass_MesImportParam::SourceFieldIdent, "Nitrat");
  param->SetPVString(TGClass_MesImportParam::DestFieldIdent, "NO3");
  param->SetPVReal(TGClass_MesImportParam::FactorIdent, 0.001);
  older->MesImportInvids()->SetPVString(TGClass_MesImportInvids::SourceFieldIdent, "Point");
  auto* invid = static_cast<TGClass_MesImportInvid*>(older->MesImportInvids()->MesImportInvidList()->AddClassToCollection(
      TGClass_MesImportInvid::StaticVarnikClass()));
  invid->SetPVString(TGClass_MesImportInvid::InvIdIdent, "PRJ0010001MST001");
  invid->SetPVString(TGClass_MesImportInvid::ValueIdent, "W1");
  older->SaveToClassXMLFile(FFolder.PathOf("older.xml"));
  PutFileText(FFolder.PathOf("data.csv"), "A\n");

  // Taken over directly, the file's options hold.
  auto fromFile = TG_Varnik::CreateRoot<TGClass_MesImport>();
  // Loading into a new object makes the check cover the stored file and not just the object in
  // memory.
  fromFile->LoadFromClassXMLFile(FFolder.PathOf("older.xml"));
  auto direct = TG_Varnik::CreateRoot<TGClass_GMesImport>();
  direct->AssignDefinitions(*fromFile);
  EXPECT_FALSE(direct->Options()->Records()->AddRecords());
  EXPECT_TRUE(direct->Options()->Records()->UpdateRecords());
  EXPECT_EQ(direct->Options()->Records()->UpdateType(), gmirup_Ignore);

  // Through the parameter text the options section comes after it and sets add and update again;
  // the update type stays, as no "UpdateType" names another.
  TStringList errors;
  // File names without a folder are looked up in the import folder. The callback is empty, which
  // goes with a text that names no DatType.
  FImport->InitializeFromParams({FFolder.Path().string(), {}},
                                "[Params]\nImpType=CSV\nImpDatFile=data.csv\nImpCmdFile=older.xml\n"
                                "[ParameterLink]\nX=Y\n",
                                errors);
  EXPECT_TRUE(errors.Empty()) << errors.Text();
  const TGClass_GMesImportOptionsRecords& records = *FImport->Options()->Records();
  EXPECT_TRUE(records.AddRecords());
  EXPECT_FALSE(records.UpdateRecords());
  EXPECT_EQ(records.UpdateType(), gmirup_Ignore);
  EXPECT_EQ(records.SearchBy(), gmirsb_SmpDate);
  const TGClass_Table& params = *FImport->ParameterLink()->LinkItems();
  ASSERT_EQ(params.RecordCount(), 1);  // the command file replaces the section
  EXPECT_EQ(params.GetRecord(0)->GetValue(1), "NO3");
  EXPECT_EQ(params.GetRecord(0)->GetValue(4), "0.001");
  EXPECT_EQ(FImport->MesPointLink()->LinkField(), "Point");
  // Both the link field and the point come from the command file; the parameter text has no
  // section for them.
  EXPECT_EQ(FImport->MesPointLink()->GetINVID("W1"), "PRJ0010001MST001");
}

// A 516 file written by hand as the stored form has it: items the file leaves out keep their
// defaults, and what the engine does not take over (the second parameter list, the command, the
// head line, the name search) changes nothing.
std::string OlderConfigurationXml(std::string_view optionAttributes) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<VarnikClass Version=\"1.0\">\n<MesImport>\n"
         "<MesImportOptions ID=\"1\" " + std::string(optionAttributes) + " P04ST=\"Kopf\" />\n"
         "<MesImportParams ID=\"2\">\n"
         "<MesImportParam P01ST=\"Nitrat mg\" P02ST=\"NO3\" P03FL=\"0.001\" P04ST=\"*1000\" />\n"
         "<MesImportParam P01ST=\"Temp\" P02ST=\"TEMP\" />\n"
         "<MesImportParam P01ST=\"pH-Wert\" P02ST=\"PH\" P03FL=\"0.1234567890123456\" />\n"
         "</MesImportParams>\n"
         "<MesImportInvids ID=\"3\" P01ST=\"Messstelle\">\n<MesImportInvidlist ID=\"2\">\n"
         "<MesImportInvid P01ST=\"PRJ0010001MST001\" P02ST=\"W 1\" />\n"
         "<MesImportInvid P01ST=\"PRJ0010002MST001\" P02ST=\"W 2\" />\n"
         "</MesImportInvidlist>\n</MesImportInvids>\n"
         "<MesImportParams ID=\"4\">\n<MesImportParam P01ST=\"Extra\" P02ST=\"EXTRA\" />\n</MesImportParams>\n"
         "</MesImport>\n</VarnikClass>\n";
}

TEST_F(MesImportTest, AnOlderFileMadeByHandIsTakenOver) {
  // P01BY turns updating on. P02BY picks the update type: 1 extends, 2 and 3 ignore, 4 or no entry
  // replaces. P03BY turns adding off, but only together with P01BY. P05BY="0" searches by sample
  // name, while 1 or no entry searches by date. P06BY makes no difference in the two cases that
  // carry it.
  struct TCase {
    std::string_view Options;
    bool Add;
    bool Update;
    TGMesImportRecordSearchBy Search;
    TGMesImportRecordUpdateType Type;
  } const cases[] = {
      // Nothing stored: no update, search by date and time, change existing.
      {"", true, false, gmirsb_SmpDate, gmirup_Replace},
      {"P01BY=\"1\" P02BY=\"3\" P03BY=\"1\"", false, true, gmirsb_SmpDate, gmirup_Ignore},
      // Ignoring counts only with an update.
      {"P01BY=\"0\" P03BY=\"1\"", true, false, gmirsb_SmpDate, gmirup_Replace},
      {"P01BY=\"1\" P02BY=\"1\" P05BY=\"0\"", true, true, gmirsb_SmpName, gmirup_Extend},
      {"P02BY=\"2\" P05BY=\"0\" P06BY=\"0\"", true, false, gmirsb_SmpName, gmirup_Ignore},
      {"P02BY=\"4\" P05BY=\"1\" P06BY=\"1\"", true, false, gmirsb_SmpDate, gmirup_Replace},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Options));
    // The same file is overwritten in each round and read into new objects, so just the attributes
    // under test differ between the cases.
    PutFileText(FFolder.PathOf("older.xml"), OlderConfigurationXml(c.Options));
    auto older = TG_Varnik::CreateRoot<TGClass_MesImport>();
    older->LoadFromClassXMLFile(FFolder.PathOf("older.xml"));
    auto engine = TG_Varnik::CreateRoot<TGClass_GMesImport>();
    engine->AssignDefinitions(*older);
    const TGClass_GMesImportOptionsRecords& records = *engine->Options()->Records();
    EXPECT_EQ(records.AddRecords(), c.Add);
    EXPECT_EQ(records.UpdateRecords(), c.Update);
    EXPECT_EQ(records.SearchBy(), c.Search);
    EXPECT_EQ(records.UpdateType(), c.Type);

    // Parameters in file order, the factor in the point form with 12 significant digits.
    using TParameterLinks = std::vector<std::vector<std::string>>;
    TParameterLinks links;
    const TGClass_Table& params = *engine->ParameterLink()->LinkItems();
    for (std::int32_t i = 0; i < params.RecordCount(); ++i) {
      const TGClass_Record& r = *params.GetRecord(i);
      links.push_back({r.GetValue(TGClass_GMesImportParameterLink::ColLong), r.GetValue(TGClass_GMesImportParameterLink::ColShort),
                       r.GetValue(TGClass_GMesImportParameterLink::ColSource), r.GetValue(TGClass_GMesImportParameterLink::ColFactor)});
    }
    // A parameter without a stored factor gets "1", and the third factor is cut from 16 to 12
    // digits. Long and short name are equal because no field definitions were given to look a long
    // name up in. "EXTRA" from the second parameter list must not appear.
    EXPECT_EQ(links, (TParameterLinks{{"NO3", "NO3", "Nitrat mg", "0.001"},
                                      {"TEMP", "TEMP", "Temp", "1"},
                                      {"PH", "PH", "pH-Wert", "0.123456789012"}}));
    const TGClass_GMesImportMesPointLink& points = *engine->MesPointLink();
    EXPECT_EQ(points.LinkField(), "Messstelle");
    ASSERT_EQ(points.LinkItems()->RecordCount(), 2);
    // AssignDefinitions has to leave the points ready to answer, since the test does not prepare
    // them itself.
    EXPECT_EQ(points.GetINVID("W 1"), "PRJ0010001MST001");
    EXPECT_EQ(points.GetINVID("W 2"), "PRJ0010002MST001");
    EXPECT_TRUE(points.HasMesPointVarnik("PRJ0010002MST001"));
  }
}

TEST_F(MesImportTest, OlderUpdateModes) {
  // The five older modes fold into three update types. The last pair expects replace directly
  // after two pairs that expect ignore, and FImport is reused, so a mode that left the type
  // untouched would be noticed.
  const std::pair<IV_upMode, TGMesImportRecordUpdateType> cases[] = {
      {IV_upExistChange, gmirup_Replace}, {IV_upExistComplete, gmirup_Extend}, {IV_upExistIgnore, gmirup_Ignore},
      {IV_upNewIgnore, gmirup_Ignore}, {IV_upImportParams, gmirup_Replace}};
  for (const auto& [mode, type] : cases) {
    auto older = TG_Varnik::CreateRoot<TGClass_MesImport>();
    older->MesImportOptions()->SetPVByte(TGClass_MesImportOptions::RecordHandlingTypeIdent, mode);
    // The older flag for searching by date and time is switched off, which must give the search by
    // sample name. The flag for updating is not set, so adding stays on.
    older->MesImportOptions()->SetPVBoolean(TGClass_MesImportOptions::SearchDateTimeIdent, false);
    FImport->AssignDefinitions(*older);
    EXPECT_EQ(FImport->Options()->Records()->UpdateType(), type) << int(mode);
    EXPECT_TRUE(FImport->Options()->Records()->AddRecords());
    EXPECT_EQ(FImport->Options()->Records()->SearchBy(), gmirsb_SmpName);
  }
}

// ---- Values and protocol ----

TEST_F(MesImportTest, TransferValueByDestinationType) {
  auto fields = TG_Varnik::CreateRoot<TGClass_FieldDefs>();
  const TGClass_FieldDef& real = *fields->AddDoubleFieldDef("NO3", "");
  const TGClass_FieldDef& text = *fields->AddTextFieldDef("REMARK", 4, "");
  const TGClass_FieldDef& time = *fields->AddTextFieldDef("SMPTIME", 8, "");
  const TGClass_FieldDef& date = *fields->AddDateFieldDef("SMPDATE", "");
  // Offset 0 and factor 0.001: a source value of 1500 becomes 1.5 in the destination.
  const TAffineConstant milli(0.0, 0.001);
  // A value below a limit is stored as a negative number, so "<0,5" becomes -0.5, and with the
  // converter "<1500" becomes -1.5. If no number follows, only the sign is dropped. The codes -99
  // and -88 are given for the whole text only: "<n.d." leaves "n.d.". Cutting counts characters
  // and not bytes: "Grünland" in a field of length 4 gives "Grün", which has five bytes in UTF-8.
  const struct {
    const TGClass_FieldDef* Field;
    std::string Value;
    const TAffineConstant* Converter;
    bool Cut;
    std::string Expected;
  } cases[] = {
      {&real, "<0,5", nullptr, false, "-0.5"},
      {&real, "< 0.5", nullptr, false, "-0.5"},
      {&real, "<<  0.5", nullptr, false, "-0.5"},
      {&real, "<abc", nullptr, false, "abc"},
      {&real, "n.d.", nullptr, false, "-99"},
      {&real, "n.t.", nullptr, false, "-88"},
      {&real, "<n.d.", nullptr, false, "n.d."},
      {&real, "1500", &milli, false, "1.5"},
      {&real, "<1500", &milli, false, "-1.5"},
      {&text, "Grünland", nullptr, true, "Grün"},
      {&text, "Grünland", nullptr, false, "Grünland"},
      {&time, "10:30:15", nullptr, false, "10:30"},
      {&date, "03/04/2024", nullptr, false, "04.03.2024"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TransferImportValue(*c.Field, c.Value, false, c.Converter, "MM/DD/YYYY", c.Cut), c.Expected) << c.Value;
  // With the third argument true the date pattern is not applied. Read as month and day, the same
  // text would come out as 3 April.
  EXPECT_EQ(TransferImportValue(date, "04.03.2024", true, nullptr, "MM/DD/YYYY", false), "04.03.2024");
}

TEST_F(MesImportTest, ProtocolEntryValues) {
  auto table = TG_Varnik::CreateRoot<TGClass_Table>();
  for (int i = 0; i < 12; ++i) table->GetFieldDefs()->AddTextFieldDef("F" + std::to_string(i), 50, "");
  // The row number is padded to six digits, and Columns is the index of the last column shown.
  // Empty values at the start are skipped, later ones keep their place. The text after the number
  // is cut at 50 characters: 30 of x, the separator with 2 and 18 of y, then three dots. At most
  // eleven values appear, so the twelfth is left out although Columns would include it.
  const struct {
    std::vector<std::string> Values;
    int Columns;
    std::string Expected;
  } cases[] = {
      {{"A", "", "B"}, 2, "000007: A; ; B"},
      {{"", "", "A", "B"}, 3, "000007: A; B"},
      {{"A", ""}, 1, "000007: A; "},
      {{"A", "B", "C"}, 1, "000007: A; B"},
      {{std::string(30, 'x'), std::string(30, 'y')}, 1, "000007: " + std::string(30, 'x') + "; " + std::string(18, 'y') + "..."},
      {{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}, 11, "000007: 0; 1; 2; 3; 4; 5; 6; 7; 8; 9; 10"},
  };
  for (const auto& c : cases) {
    TGClass_Record& record = *table->AppendRecord();
    // Empty entries are left unset, so the record holds fields without a value, as a source row
    // with gaps would.
    for (std::size_t i = 0; i < c.Values.size(); ++i)
      if (!c.Values[i].empty()) record.SetValue(static_cast<std::int32_t>(i), c.Values[i]);
    EXPECT_EQ(TGClass_GMesImport::RecordProtocolValues(7, record, c.Columns), c.Expected);
  }
  // The clock is a replaceable function. With the fixed day number 45355 and the fraction .5 for
  // noon, the closing line can be compared in full.
  FImport->Now = [] { return 45355.5; };
  FImport->AppendClosingProtocolLine(true);
  FImport->AppendClosingProtocolLine(false);
  EXPECT_EQ(FImport->ImportProtocol[0], "Data import cancelled. 04.03.2024 12:00");
  EXPECT_EQ(FImport->ImportProtocol[1], "Data import completed. 04.03.2024 12:00");
}

// ---- General data ----

// A value twice in the source: only its first row finds the object, the second is left without.
TEST_F(MesImportTest, TheLinkPreviewUsesEachObjectOnceAndFindsDuplicates) {
  auto objects = TG_Varnik::CreateRoot<TGClass_Table>();
  objects->GetFieldDefs()->AddTextFieldDef("SHORTNAME", 20, "");
  for (const char* name : {"A", "B"}) objects->AppendRecord()->SetValue(0, name);
  // The import takes over ownership of the object table, so the local pointer is empty from here
  // on.
  FImport->QueryContent = std::move(objects);
  FImport->MesPointLink()->SetLinkField("Name");
  // The objects are matched by this field, while the link field set above names the column of the
  // source to compare it with.
  FImport->MesPointLink()->SetGenDataField("SHORTNAME");
  auto source = TG_Varnik::CreateRoot<TGClass_Table>();
  source->GetFieldDefs()->AddTextFieldDef("Name", 20, "");
  for (const char* name : {"A", "a", "", "A", "B"}) source->AppendRecord()->SetValue(0, name);
  // The preview covers the first 20 rows only.
  for (std::int32_t i = 0; i < 20; ++i) source->AppendRecord()->SetValue(0, "C" + std::to_string(i));

  FImport->BuildObjectTypeLinkPreview(source.get());
  const TGClass_Table& links = *FImport->MesPointLink()->LinkItems();
  std::vector<std::pair<std::string, std::string>> pairs;
  for (std::int32_t i = 0; i < links.RecordCount(); ++i)
    pairs.emplace_back(links.GetRecord(i)->GetValue(0), links.GetRecord(i)->GetValue(1));
  // The first five rows are followed by C0 to C14, which makes 20. The row with the empty name
  // gives no link, so 19 remain and the last one is C14; C15 to C19 lie beyond the preview.
  ASSERT_EQ(pairs.size(), 19u);  // 20 rows, one of them empty
  EXPECT_EQ(pairs[0], (std::pair<std::string, std::string>{"A", "A"}));
  EXPECT_EQ(pairs[1], (std::pair<std::string, std::string>{"", "a"}));  // case-sensitive
  EXPECT_EQ(pairs[2], (std::pair<std::string, std::string>{"", "A"}));  // the object is taken
  EXPECT_EQ(pairs[3], (std::pair<std::string, std::string>{"B", "B"}));
  EXPECT_EQ(pairs.back().second, "C14");

  EXPECT_TRUE(FImport->HasDuplicateObjectTypeLinkItems(source.get()));
  // Record 3 is the second "A". Once it is changed, no name occurs twice in the same case.
  source->GetRecord(3)->SetValue(0, "D");
  EXPECT_FALSE(FImport->HasDuplicateObjectTypeLinkItems(source.get()));  // "A" and "a" differ
  // The source has no column of this name, so there is nothing to compare and no duplicate is
  // reported.
  FImport->MesPointLink()->SetLinkField("Other");
  EXPECT_FALSE(FImport->HasDuplicateObjectTypeLinkItems(source.get()));
}

// ---- Object group ----

class ImportObjectGroupTest : public MesImportTest {
 protected:
  // Three objects share the name "B 2", so one source row can find several. The name with quote
  // and semicolons has to match as plain text. FGroup and the two tables are declared further down
  // but exist already, as member initializers run before this body.
  ImportObjectGroupTest() {
    TGClass_FieldDefs& objects = *FObjects->GetFieldDefs();
    objects.AddTextFieldDef("PRJ_ID", 6, "");
    objects.AddIntFieldDef("LOCID", "");
    objects.AddTextFieldDef("LONGNAME", 50, "");
    for (auto [id, name] : {std::pair{1, "B 1"}, {2, "B 2"}, {3, "B 2"}, {4, "B 2"}, {5, "x'); DROP TABLE MES_MESREG; --"}}) {
      TGClass_Record& r = *FObjects->AppendRecord();
      r.SetValue(0, "PRJ001");
      r.SetValueInt(1, id);
      r.SetValue(2, name);
    }
    FRows->GetFieldDefs()->AddTextFieldDef("Name", 50, "Name");
    for (const char* name : {"B 1", "b 1", "B 2", "none", "x'); DROP TABLE MES_MESREG; --"})
      FRows->AppendRecord()->SetValue(0, name);
    TGClass_ImportObjectGroupObjectLink& link = *FGroup->GetObjectLink();
    link.SetTableDesc("LOCREG");
    link.SetupTableFields(FObjects->GetTableStructure());
    link.DataSourceItems.Add("Name");
    // The source field "Name" equals neither a field name nor a long name of the table, so
    // automatic linking finds nothing and the link to LONGNAME is made by hand.
    EXPECT_TRUE(link.AutoLink() == false);  // "Name" names no field
    link.AddLink(*FObjects->GetFieldDefs()->FieldDef(2), "Name");
  }

  // Column 3 of the result holds the source name, after the three object fields. The state beside
  // it is 1 for one object found, 2 for several and 3 for none.
  std::vector<std::pair<std::string, std::int32_t>> States() const {
    std::vector<std::pair<std::string, std::int32_t>> states;
    const TGClass_Table& data = *FGroup->ImportData();
    for (std::int32_t i = 0; i < data.RecordCount(); ++i)
      states.emplace_back(data.GetRecord(i)->GetValue(3), data.GetRecord(i)->GetValueInt(FGroup->StateFieldIndex()));
    return states;
  }

  std::unique_ptr<TGClass_ImportObjectGroup> FGroup = TG_Varnik::CreateRoot<TGClass_ImportObjectGroup>();
  std::unique_ptr<TGClass_Table> FObjects = TG_Varnik::CreateRoot<TGClass_Table>();
  std::unique_ptr<TGClass_Table> FRows = TG_Varnik::CreateRoot<TGClass_Table>();
};

TEST_F(ImportObjectGroupTest, ObjectLinkAnswers) {
  auto general = TG_Varnik::CreateRoot<TGClass_Table>();
  TGClass_FieldDefs& fields = *general->GetFieldDefs();
  // These are the general fields of an object table. Of them just LOCID is offered for linking,
  // together with the two name fields; the others are administrative and must not be filled from a
  // source.
  for (const char* name : {"RECID", "LOCID", "LOCTYPE", "PHYSFILE", "OPT_PARAM", "LOCKINFO", "EPSG"})
    fields.AddTextFieldDef(name, 10, "");
  fields.AddTextFieldDef("SHORTNAME", 20, "Kurzname");
  fields.AddTextFieldDef("LONGNAME", 50, "Bezeichnung");
  auto link = TG_Varnik::CreateRoot<TGClass_ImportObjectGroupObjectLink>();
  link->SetupTableFields(general->GetTableStructure());
  std::vector<std::string> kept;
  for (std::int32_t i = 0; i < link->TableFields().FieldCount(); ++i) kept.push_back(link->TableFields().FieldDef(i)->Field_Name());
  EXPECT_EQ(kept, (std::vector<std::string>{"LOCID", "SHORTNAME", "LONGNAME"}));

  // By name or long name ignoring case; a source field is taken once, the first in list order.
  for (const char* source : {"Extra", "kurzname", "SHORTNAME", "longname"}) link->DataSourceItems.Add(source);
  // "kurzname" stands before "SHORTNAME" in the source list and both would fit the same field, so
  // the first is linked and the second stays free. A second call finds no field left to link and
  // answers false.
  EXPECT_TRUE(link->AutoLink());
  EXPECT_FALSE(link->AutoLink());
  const TGClass_Table& items = *link->GetLinkItems();
  ASSERT_EQ(items.RecordCount(), 2);
  EXPECT_EQ(items.GetRecord(0)->GetValue(0), "Kurzname");
  EXPECT_EQ(items.GetRecord(0)->GetValue(2), "kurzname");
  EXPECT_EQ(items.GetRecord(1)->GetValue(2), "longname");
  EXPECT_TRUE(link->HasParameter("shortname"));
  EXPECT_TRUE(link->HasParameterDataSource("KURZNAME"));
  // "SHORTNAME" is offered by the source but was not linked, as its field already had "kurzname".
  // The two checks for a parameter ignore case, whereas GetTableFieldName wants the exact source
  // name and finds nothing for "KURZNAME".
  EXPECT_FALSE(link->HasParameterDataSource("SHORTNAME"));
  EXPECT_EQ(link->GetTableFieldName("kurzname"), "SHORTNAME");
  EXPECT_EQ(link->GetTableFieldName("KURZNAME"), "");
  EXPECT_EQ(link->GetDataSourceFieldName("LONGNAME"), "longname");

  // A link to a left-out field or to a source field no longer offered is invalid.
  link->AddLink("EPSG", "Extra");
  link->DataSourceItems.Delete(link->DataSourceItems.IndexOf("longname"));
  // Two links go in this one call, the one to EPSG and the one whose source field was just
  // removed. The second call has nothing left to delete and says so.
  EXPECT_TRUE(link->DeleteInvalid());
  EXPECT_FALSE(link->DeleteInvalid());
  ASSERT_EQ(items.RecordCount(), 1);
  EXPECT_EQ(items.GetRecord(0)->GetValue(1), "SHORTNAME");
}

TEST_F(ImportObjectGroupTest, StatesByMatchCountAndCase) {
  FGroup->MatchRows(*FObjects, *FRows);
  using S = std::vector<std::pair<std::string, std::int32_t>>;
  // A source row gives one result row for each object found, so "B 2" appears three times and five
  // source rows become seven. With case respected, "b 1" finds no object but still keeps a row.
  EXPECT_EQ(States(), (S{{"B 1", 1}, {"b 1", 3}, {"B 2", 2}, {"B 2", 2}, {"B 2", 2}, {"none", 3},
                         {"x'); DROP TABLE MES_MESREG; --", 1}}));
  EXPECT_TRUE(FGroup->ObjectsFounded());
  EXPECT_EQ(FGroup->ImportData()->GetFieldDefs()->FieldDef(3)->Field_Long(), "Data source: Name");
  FGroup->GetOptions()->SetMatchCaseSensitive(false);
  // Matching again starts from an empty result, so position 1 is once more the row "b 1". Without
  // regard to case it now finds the single object "B 1".
  FGroup->MatchRows(*FObjects, *FRows);
  EXPECT_EQ(States()[1], (std::pair<std::string, std::int32_t>{"b 1", 1}));
}

TEST_F(ImportObjectGroupTest, WithoutMatchItemsEveryRowIsNotFound) {
  // Without a link there is no field to compare. The source rows must still all appear, marked as
  // not found, and must not be taken as matching every object.
  FGroup->GetObjectLink()->GetLinkItems()->ClearRecords();
  FGroup->MatchRows(*FObjects, *FRows);
  ASSERT_EQ(FGroup->ImportData()->RecordCount(), 5);
  for (std::int32_t i = 0; i < 5; ++i)
    EXPECT_EQ(FGroup->ImportData()->GetRecord(i)->GetValueInt(FGroup->StateFieldIndex()), kObjectGroupNoMatch);
  EXPECT_FALSE(FGroup->ObjectsFounded());
}

TEST_F(ImportObjectGroupTest, CancelStopsTheMatching) {
  TVDORequestCancelScope scope;
  CancelCurrentRequest();
  // The request is cancelled before matching begins, so the check has to come ahead of the first
  // row; otherwise that row would be in the result.
  FGroup->MatchRows(*FObjects, *FRows);
  EXPECT_EQ(FGroup->ImportData()->RecordCount(), 0);
}

TEST_F(ImportObjectGroupTest, ProgressPerRowAndACancelKeepsTheRowsMatched) {
  TVDORequestCancelScope scope;
  std::vector<std::string> texts;
  FGroup->OnProgressText = [&](const std::string& text) {
    texts.push_back(text);
    // The cancel is set from inside the third progress text. That row has been announced but is
    // not matched any more, and rows 4 and 5 are not even announced, so the cancel is checked
    // between the text and the match.
    if (texts.size() == 3) CancelCurrentRequest();
  };
  FGroup->MatchRows(*FObjects, *FRows);
  EXPECT_EQ(texts, (std::vector<std::string>{"Search existing records\nData record 1 of 5",
                                             "Search existing records\nData record 2 of 5",
                                             "Search existing records\nData record 3 of 5"}));
  // The first two import rows were matched before the cancel.
  using S = std::vector<std::pair<std::string, std::int32_t>>;
  EXPECT_EQ(States(), (S{{"B 1", 1}, {"b 1", 3}}));
}

TEST_F(ImportObjectGroupTest, StateFiltersSelectTheRowsOfEachState) {
  FGroup->MatchRows(*FObjects, *FRows);
  const TGClass_Table& data = *FGroup->ImportData();
  std::vector<std::pair<std::string, std::int32_t>> shown;
  for (const TObjectGroupStateFilter& filter : kObjectGroupStateFilters) {
    std::int32_t rows = 0;
    // A filter without a field name lets every row pass, which gives 7. The three state filters
    // share these rows out without overlap: 2, 3 and 2.
    for (std::int32_t i = 0; i < data.RecordCount(); ++i)
      if (filter.FieldName.empty() || data.GetRecord(i)->GetValueInt(data.FindFieldIndex(filter.FieldName)) == filter.Value)
        ++rows;
    shown.emplace_back(GetResourceText(filter.MessageID), rows);
  }
  using S = std::vector<std::pair<std::string, std::int32_t>>;
  EXPECT_EQ(shown, (S{{"Without filter", 7},
                      {"One Varnik object was found", 2},
                      {"Several Varnik objects were found", 3},
                      {"No Varnik objects were found", 2}}));
  EXPECT_EQ(data.GetFieldDefs()->FieldDef(FGroup->StateFieldIndex())->Field_Long(), "State");
  EXPECT_EQ(data.GetFieldDefs()->FieldDef(FGroup->StateFieldIndex())->Field_Len(), 5);
}

TEST_F(ImportObjectGroupTest, ConfigurationRoundTrips) {
  FGroup->GetOptions()->SetMatchCaseSensitive(false);
  FGroup->GetDataSource()->SetPVString(TGClass_ImportObjectGroupDataSource::TableNameIdent, "Tabelle 1");
  FGroup->GetDataSource()->SetPVBoolean(TGClass_ImportObjectGroupDataSource::FirstLineHeaderIdent, false);
  FGroup->GetDataSource()->SetPVString(TGClass_ImportObjectGroupDataSource::DateFormatIdent, "YYYY-MM-DD");
  // The constructor has already linked "Name", so two links are stored. SHORTNAME is not a field
  // of the object table here; AddLink by name takes it all the same, and only DeleteInvalid judges
  // links.
  FGroup->GetObjectLink()->AddLink("SHORTNAME", "Kürzel");
  const auto expect = [](const TGClass_ImportObjectGroup& loaded) {
    EXPECT_FALSE(loaded.GetOptions()->MatchCaseSensitive());
    EXPECT_EQ(loaded.GetDataSource()->TableName(), "Tabelle 1");
    EXPECT_FALSE(loaded.GetDataSource()->FirstLineHeader());
    EXPECT_EQ(loaded.GetDataSource()->DateFormat(), "YYYY-MM-DD");
    EXPECT_EQ(loaded.GetObjectLink()->TableDesc(), "LOCREG");
    const TGClass_Table& links = *loaded.GetObjectLink()->GetLinkItems();
    ASSERT_EQ(links.RecordCount(), 2);
    EXPECT_EQ(links.GetRecord(0)->GetValue(2), "Name");
    EXPECT_EQ(links.GetRecord(1)->GetValue(1), "SHORTNAME");
    EXPECT_EQ(links.GetRecord(1)->GetValue(2), "Kürzel");
    // The link columns keep the system structure after a load.
    EXPECT_EQ(links.GetFieldDefs()->FieldCount(), 3);
  };
  std::vector<std::uint8_t> stored;
  expect(*StreamRoundTrip(*FGroup, &stored));
  EXPECT_TRUE(StartsWithHeader(stored, "VARNIK-IMPORTOBJECTGROUPCFG"));
  // The stored bytes load into the class that their class ID names, not into a placeholder.
  std::unique_ptr<TG_Varnik> byID = CreateRootByClassID(kImportObjectGroupClassID);
  TVarnikStream in(stored);
  byID->LoadVarnikClassFromStream(in);
  // The cast is asserted before it is used, because a null result would be dereferenced in the
  // next line.
  ASSERT_NE(dynamic_cast<TGClass_ImportObjectGroup*>(byID.get()), nullptr);
  expect(*dynamic_cast<TGClass_ImportObjectGroup*>(byID.get()));

  const std::string xml = FGroup->SaveToClassXMLString();
  auto fromXml = TG_Varnik::CreateRoot<TGClass_ImportObjectGroup>();
  fromXml->LoadFromClassXMLString(xml);
  expect(*fromXml);
  EXPECT_EQ(fromXml->SaveToClassXMLString(), xml);
}

// ---- Sample fields ----

TEST_F(MesImportTest, SampleFieldsAreTheGridsWritableOnes) {
  auto database = TG_Varnik::CreateRoot<TGClass_Database>();
  database->ObjectTypeDefinitions = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
  TGClass_ObjectType& objectType = *AddTestObjectType(*database->ObjectTypeDefinitions, "BOHRW", {"BOHRWPRB"});
  TGClass_TableStructure& samples = *database->ObjectTypeDefinitions->AddCoreTableStructure("BOHRWPRB");
  samples.GetDescription()->SetTab_Type(9);
  // The position in this list matters: the later checks count from 1, so INVZBEG is 4, INVNAME is
  // 6 and the read-only KIND is 7.
  for (const char* name : {"LOCID", "RECID", "INVID", "INVZBEG", "INVZEND", "INVNAME", "KIND", "VARNIKGUID"})
    samples.GetFieldDefs()->AddTextFieldDef(name, 20, "");
  samples.GetFieldDefs()->FindFieldDef("KIND")->SetIsReadOnly(true);

  // An entry that belongs to no table is put in first, to show that the list is emptied even when
  // there is no sample structure to fill it from.
  FImport->SupportedSmpFields = TStringList({"#STALE"});
  FImport->PrepareSampleDataStructure(*database, "BOHRW");
  EXPECT_TRUE(FImport->SupportedSmpFields.Empty()) << "no sample structure: nothing is supported";

  // The import gets its own copy and owns it; the definitions keep theirs. The release hands the
  // copy over so that it is freed once, by the import.
  FImport->SampleTableStructure.reset(static_cast<TGClass_TableStructure*>(samples.CreateCopy().release()));
  FImport->PrepareSampleDataStructure(*database, "BOHRW");
  EXPECT_EQ(FImport->SupportedSmpFields, TStringList({"#INVZBEG", "#INVZEND", "#INVNAME"}))
      << "the grid's default from the fourth field, the guid and the read-only field left out";

  // The object type's own grid columns, in their order; positions 1 and 2 are keys.
  auto* grid = static_cast<TGClass_ObjectTypeVar*>(
      objectType.ObjectTypeVars()->AddClassToCollection(TGClass_ObjectTypeVar::StaticVarnikClass()));
  grid->SetVarType(16);
  // The grid entry is found by the sample table's name in any case, as the table itself is called
  // BOHRWPRB.
  grid->SetDisplayName("bohrwprb");
  // Positions count from 1: 1 is the key LOCID and 7 the read-only KIND, and both are dropped.
  // INVNAME and INVZBEG remain in the order written here, not in the order of the table.
  grid->SetObjectTypeVarValue("1,6,7,4");
  FImport->PrepareSampleDataStructure(*database, "BOHRW");
  EXPECT_EQ(FImport->SupportedSmpFields, TStringList({"#INVNAME", "#INVZBEG"}));
}

// ---- Value extensions of long-format sources ----

TEST_F(MesImportTest, LongFormatExtraFieldsMapToTheExtensionsTheyAreLinkedTo) {
  FImport->DataSource()->SetImportFormat(gmipfo_ldm);
  TGClass_GMesImportDataSourceLDM& ldm = *FImport->DataSource()->OptionsLDM();
  ldm.GroupFields()->AddString("Point");
  ldm.SetParameterField("Param");
  ldm.SetValueField("Value");
  // The extension names are written in mixed case on purpose, since they have to be recognised in
  // any case. The first link is an ordinary parameter.
  FImport->ParameterLink()->ImportLinks(
      TStringList({"PH=pH", "meslaborat=Lab", "METHODID=Method", "MesLabDate=Analysed", "NOTE=Remark"}));
  const std::string file = FFolder.PathOf("long.csv");
  PutFileText(file,
            "Point;Param;Value;Lab;Remark;Method;Analysed\n"
            "W1;pH;7,1;Lab A;dry;12;03/04/2024\n");
  auto source = TG_Varnik::CreateRoot<TGClass_Table>();
  // Point, Param and Value have roles in the long format. The other columns, Lab, Remark, Method
  // and Analysed, become the extra fields, numbered from 0 in file order.
  ReadImportSource("CSV", file, ";", true, FImport->DataSource(), *source);

  const std::vector<TMesValueExtensionItem> mappings = ImportValueExtensionMappings(*source, *FImport->ParameterLink());
  // "Remark" is skipped but keeps its number, so Method has index 2 and Analysed 3. The index
  // points to a line among the extra fields; closing the gap would read the wrong one.
  std::vector<std::tuple<std::int32_t, TMesValueExtensionReadType, std::int32_t>> got;
  for (const TMesValueExtensionItem& m : mappings) got.emplace_back(m.MVExt_Value, m.MVExt_Read, m.MVExt_Index);
  // "Remark" is linked, but to no extension column.
  EXPECT_EQ(got, (std::vector<std::tuple<std::int32_t, TMesValueExtensionReadType, std::int32_t>>{
                     {mvext_MesLaboratory, mvert_string, 0}, {mvext_MesMethod, mvert_integer, 2},
                     {mvext_MesDate, mvert_date, 3}}));

  auto wide = TG_Varnik::CreateRoot<TGClass_Table>();
  PutFileText(file, "Point;Lab\nW1;Lab A\n");
  // Read without the long-format settings, the file is an ordinary wide table. "Lab" is still
  // linked as before, yet it must not become an extension.
  ReadImportSource("CSV", file, ";", true, nullptr, *wide);
  EXPECT_TRUE(ImportValueExtensionMappings(*wide, *FImport->ParameterLink()).empty()) << "a wide source has no extra fields";
}

TEST_F(MesImportTest, CommentLinesGoIntoTheExtensionByKind) {
  // The value is what follows the first colon of the line, so "Lab:Lab A: north" keeps its second
  // colon. The kind then decides whether it is accepted: 1.5 is no integer and 13/40/2024 no date.
  // A decimal comma is turned into a point, and a date without a time is enough for the
  // date-and-time kind.
  const struct {
    std::int32_t Index;
    TMesValueExtensionReadType Kind;
    std::string Line;
    std::string Expected;  // empty: nothing stored, and the empty extension removed
  } cases[] = {
      {mvext_MesSensib, mvert_float, "Limit: 0,05", "0.05"},
      {mvext_MesSensib, mvert_float, "Limit:abc", ""},
      {mvext_MesMethod, mvert_integer, "Method:12", "12"},
      {mvext_MesMethod, mvert_integer, "Method:1.5", ""},
      {mvext_MesLaboratory, mvert_string, "Lab:Lab A: north", "Lab A: north"},
      {mvext_MesLaboratory, mvert_string, "Lab:", ""},
      {mvext_MesLaboratory, mvert_string, "no colon", ""},
      {mvext_MesDate, mvert_date, "Analysed:03/04/2024", "04.03.2024"},
      {mvext_MesDate, mvert_date, "Analysed:13/40/2024", ""},
      {mvext_EditDate, mvert_datetime, "Edited:03/05/2024", "05.03.2024"},
      {mvext_EditDate, mvert_datetime, "Edited:yesterday", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Line);
    TMEMClass_MesValueExtension source;
    // The line under test is the second one of the comment, which matches the index 1 given in the
    // mapping below.
    source.SetMesComment("Point:W1\r\n" + c.Line);
    TMEMClass_RecordValue destination(9, "7.1");
    TransferImportValueExtension(source, destination, {TMesValueExtensionItem(c.Index, c.Kind, 1)}, false, "MM/DD/YYYY");
    if (c.Expected.empty()) {
      EXPECT_EQ(destination.MesValExt, nullptr);
    } else {
      ASSERT_NE(destination.MesValExt, nullptr);
      EXPECT_EQ(destination.MesValExt->GetExtensionValue(c.Index), c.Expected);
      EXPECT_EQ(destination.MesValExt->MesComment(), "") << "the comment itself is not carried";
    }
  }
}

TEST_F(MesImportTest, ExtensionUpdatesKeepOrReplaceAndCopiesWithoutComment) {
  // The last argument is the line of the comment, counted from 0: the laboratory is taken from the
  // first line and the number from the second.
  const std::vector<TMesValueExtensionItem> mappings = {TMesValueExtensionItem(mvext_MesLaboratory, mvert_string, 0),
                                                        TMesValueExtensionItem(mvext_MesLabNr, mvert_string, 1)};
  TMEMClass_MesValueExtension source;
  source.SetMesComment("Lab:New lab\r\nNumber:N-2");
  for (const bool keep : {true, false}) {
    SCOPED_TRACE(keep ? "extend" : "replace");
    TMEMClass_RecordValue destination(9, "7.1");
    destination.MesValueExtensionNeed()->SetMesLaboratory("Old lab");
    TransferImportValueExtension(source, destination, mappings, keep, "DD.MM.YYYY");
    EXPECT_EQ(destination.MesValExt->MesLaboratory(), keep ? "Old lab" : "New lab");
    EXPECT_EQ(destination.MesValExt->MesLabNr(), "N-2") << "an index the record lacks is filled either way";
  }

  TMEMClass_MesValueExtension flagged;
  flagged.SetMesChar("<");
  flagged.SetQualiFlag(3);
  TMEMClass_RecordValue copied(9, "0.5");
  // The source has no comment lines to map, only entries of its own. These are copied as they are,
  // whatever the mappings say.
  TransferImportValueExtension(flagged, copied, mappings, true, "DD.MM.YYYY");
  ASSERT_NE(copied.MesValExt, nullptr);
  EXPECT_EQ(copied.MesValExt->Entries(), flagged.Entries());

  TMEMClass_RecordValue untouched(9, "0.5");
  untouched.MesValueExtensionNeed()->SetMesLaboratory("Kept");
  // Even with keep set to false, which replaces in the loop above, an empty source must not erase
  // what the record has.
  TransferImportValueExtension(TMEMClass_MesValueExtension(), untouched, mappings, false, "DD.MM.YYYY");
  EXPECT_EQ(untouched.MesValExt->MesLaboratory(), "Kept") << "an extension without data changes nothing";
}

// ---- Delimited source ----

TEST_F(MesImportTest, DelimitedTextReader) {
  auto table = TG_Varnik::CreateRoot<TGClass_Table>();
  // The input packs several rules together: the byte order mark is dropped, an empty heading is
  // named by its position, a doubled quote inside quotes means one quote, and separators and line
  // breaks inside quotes belong to the value. The blank line gives no record, so two remain, and
  // both kinds of line end are accepted.
  DelimitedTextToTable("\xEF\xBB\xBFName;;Wert\r\n\"a;\"\"b\"\"\";x;1,5\n\nc;;\"multi\nline\"\r\n", ';', true, "t.csv",
                       *table);
  const TGClass_FieldDefs& fields = *table->GetFieldDefs();
  ASSERT_EQ(fields.FieldCount(), 3);
  EXPECT_EQ(fields.FieldDef(0)->Field_Name(), "Name");
  EXPECT_EQ(fields.FieldDef(1)->Field_Name(), "Col 2");
  ASSERT_EQ(table->RecordCount(), 2);
  EXPECT_EQ(table->GetRecord(0)->GetValue(0), "a;\"b\"");
  EXPECT_EQ(table->GetRecord(0)->GetValue(2), "1,5");
  EXPECT_EQ(table->GetRecord(1)->GetValue(2), "multi\nline");

  auto latin = TG_Varnik::CreateRoot<TGClass_Table>();
  // The byte FC is not valid UTF-8 here, so the text is read as Latin-1 and reaches the table as
  // UTF-8. Without a header line the first line is data and all columns are named by position.
  DelimitedTextToTable("Gr\xFCn,x,y\n", ',', false, "t.csv", *latin);
  EXPECT_EQ(latin->GetRecord(0)->GetValue(0), "Grün");
  EXPECT_EQ(latin->GetFieldDefs()->FieldDef(2)->Field_Name(), "Col 3");

  auto wide = TG_Varnik::CreateRoot<TGClass_Table>();
  const EVarnikError error = RaisedError([&] {
    // One more comma than the permitted number of columns gives two columns too many, because n
    // commas separate n + 1 values.
    DelimitedTextToTable(std::string(kImportSourceMaxColumns + 1, ','), ',', false, "wide.csv", *wide);
  });
  EXPECT_EQ(error.GDError(), 23422);
  EXPECT_NE(error.Message().find("wide.csv"), std::string::npos);
  EXPECT_EQ(RaisedError([&] { DelimitedTextToTable(std::string(kImportSourceMaxLineBytes + 2, 'x'), ',', false, "l", *wide); })
                .GDError(),
            23421);
  // InitializeFromParams accepts the type ACC, but this reader handles delimited text only and
  // refuses it with an error of its own.
  EXPECT_EQ(RaisedError([&] { ReadImportSource("ACC", "x.mdb", "T", false, nullptr, *wide); }).GDError(), 7882);
}

TEST_F(MesImportTest, MissingDelimitedSourceRaisesNamingTheFile) {
  // Read as an empty file, it would be an import of no records reported as done.
  const std::string file = FFolder.PathOf("gone.csv");
  auto table = TG_Varnik::CreateRoot<TGClass_Table>();
  try {
    ReadImportSource("CSV", file, ";", true, nullptr, *table);
    // Reaching this line means nothing was thrown. An exception of another type is not caught
    // below, and GoogleTest reports it as a failure as well.
    FAIL() << "a missing source was read";
  } catch (const std::system_error& error) {
    EXPECT_NE(std::string(error.what()).find(file), std::string::npos) << error.what();
  }
  EXPECT_EQ(table->RecordCount(), 0);
}

}  // namespace
}  // namespace varnik
