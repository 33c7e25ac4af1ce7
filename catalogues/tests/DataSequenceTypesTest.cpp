// The data-sequence catalogue of an object type: name resolution by full sequence name, the
// uniqueness checks, the file SYS + object type + "_SNDTYPES.SYS", and the configured
// data-sequence calculations.
#include "catalogues/measurements/DataSequenceTypes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "catalogues/CatalogueServices.h"
#include "core/app/DataseqCalculation.h"
#include "core/app/LocalizeStrings.h"
#include "core/app/VarnikConfig.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/StringList.h"
#include "core/ui/ViewHandlers.h"
#include "core/util/VarnikError.h"
#include "model/tables/FieldDef.h"
#include "model/tables/ParameterViews.h"
#include "model/tables/TableClasses.h"

namespace varnik {
namespace {

// The three type GUIDs contain the letter C, so a lower-case spelling tells lookups that ignore
// case from those that compare exactly.
constexpr std::string_view kConeGUID = "{C0000000-0000-0000-0000-000000000001}";
constexpr std::string_view kFrictionGUID = "{C0000000-0000-0000-0000-000000000002}";
constexpr std::string_view kTemperatureGUID = "{C0000000-0000-0000-0000-000000000003}";
constexpr std::string_view kImperialGUID = "{11111111-2222-3333-4444-555555555555}";

// The table classes are needed besides the catalogue's own because each data-sequence type
// contains a field definition.
void ProvideDataSequenceTestClasses() {
  ProvideTableClasses();
  ProvideCatalogueClasses();
}

// Fixture that runs the configuration on a temporary folder, so catalogue files are written to and
// read from a SYSLIB folder of its own.
class DataSequenceTypesTest : public TTempFolderTest {
 protected:
  DataSequenceTypesTest() : TTempFolderTest("dataseq") {
    RegisterCoreClassesOnce(&ProvideDataSequenceTestClasses);
    // Read before the configuration starts, because the destructor puts this folder back.
    FFormerDataFolder = ProgramDataFolder();
    PutFileText(Folder() / "Daten" / "VARNIK.INI", "");
    StartVarnikConfig((Folder() / "Daten").string());
    std::filesystem::create_directories(Folder() / "SYSLIB");
    // The library folder is set with its closing slash; SYSLIB has to exist before a test saves a
    // catalogue there.
    VarnikConfig()->ConfigSystem()->SetSyslibFolder(PathOf("SYSLIB") + "/");
  }
  // Undoes the constructor in reverse: the configuration stops first, then the former data folder
  // returns, so later tests do not see the temporary one.
  ~DataSequenceTypesTest() override {
    StopVarnikConfig();
    SetProgramDataFolder(FFormerDataFolder);
  }

  // Two CPT types (cone resistance qc with a view in the imperial system, sleeve friction fs
  // and u2 with one entry left unnamed), no design profile, one general-data type (T1).
  static std::unique_ptr<TGClass_DataSequenceTypesHolder> SampleHolder() {
    // The design-profile list is left empty on purpose of the lookups below: a _DPBE: prefix then
    // finds nothing, even though qc exists in the CPT list.
    auto holder = TG_Varnik::CreateRoot<TGClass_DataSequenceTypesHolder>();
    TGClass_DataSequenceType* cone = holder->DataSequenceTypesCPT()->AddType("Cone resistance", kConeGUID);
    cone->FieldDef()->SetField_Unit("MPa");
    cone->FieldDef()->SetField_FmtText("0.00");
    // The only view in the sample; the other two types answer their base unit for the imperial
    // system too.
    cone->FieldDef()->Field_ParameterViews()->AddView("tsf", "0.0", kImperialGUID);
    TGClass_DataSequenceNameObj* qc = cone->DataSequenceNameObjs()->AddNameObj("qc", "Spitzendruck ä");
    qc->SetParDesc("QC_PAR");
    qc->SetODBB_ID("ODB-QC");
    TGClass_DataSequenceType* friction = holder->DataSequenceTypesCPT()->AddType("Friction", kFrictionGUID);
    friction->FieldDef()->SetField_Unit("kPa");
    friction->DataSequenceNameObjs()->AddNameObj("fs", "Mantelreibung")->SetParDesc("FS_PAR");
    // u2 has a sequence name but no display name, and the entry after it the reverse. Lookups have
    // to tell these apart: u2 is found with an empty display name, and the other entry counts as
    // unnamed.
    friction->DataSequenceNameObjs()->AddNameObj("u2", "");
    friction->DataSequenceNameObjs()->AddNameObj("", "Unnamed");
    TGClass_DataSequenceType* temperature = holder->DataSequenceTypesGD()->AddType("Temperature", kTemperatureGUID);
    temperature->FieldDef()->SetField_Unit("°C");
    temperature->DataSequenceNameObjs()->AddNameObj("T1", "Soil temperature")->SetParDesc("T_PAR");
    return holder;
  }

  // Builds the path by hand instead of asking the holder, so the tests also pin down the file name
  // that saving uses.
  std::string CatalogueFile(std::string_view objectType) const {
    return PathOf("SYSLIB") + "/" + std::string(objectType) + "_SNDTYPES.SYS";
  }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  std::string FFormerDataFolder;
};

TEST_F(DataSequenceTypesTest, PrefixSelectsTheListAndIsRemoved) {
  struct Case {
    const char* Full;
    const char* Simple;
    TSVO_SndListType List;
  };
  // A prefix counts only in its exact spelling and with the colon. "_dpbe:qc" and "_GDS" are
  // therefore plain names, which come back unchanged and select the CPT list.
  for (const Case& c : {Case{"_DPBE:qc", "qc", sndlt_dp}, Case{"_DPLE:qc", "qc", sndlt_dp},
                        Case{"_DPHE:N10", "N10", sndlt_dp}, Case{"_GDS:T1", "T1", sndlt_gds},
                        Case{"_dpbe:qc", "_dpbe:qc", sndlt_pcpt}, Case{"_GDS", "_GDS", sndlt_pcpt},
                        Case{"qc", "qc", sndlt_pcpt}, Case{"", "", sndlt_pcpt}}) {
    // Starts with a value that no case expects, so the check shows that the list is set on each
    // call, also for an empty name.
    TSVO_SndListType list = sndlt_all;
    EXPECT_EQ(TGClass_DataSequenceTypes::PrepareSNDName(c.Full, list), c.Simple) << c.Full;
    EXPECT_EQ(list, c.List) << c.Full;
    // The overload without the list argument has to strip the name in the same way.
    EXPECT_EQ(TGClass_DataSequenceTypes::PrepareSNDName(c.Full), c.Simple) << c.Full;
  }
}

TEST_F(DataSequenceTypesTest, FullNamesResolveInTheListTheirPrefixSelects) {
  const auto holder = SampleHolder();
  // Two CPT types and one general-data type.
  EXPECT_EQ(holder->CountTypes(), 3);
  // The entry is stored as "qc", so this lookup ignores case.
  EXPECT_EQ(holder->DataSequenceTypesCPT()->Type(0)->DataSequenceNameObjs()->GetDisplayName("QC"), "Spitzendruck ä");

  struct Case {
    const char* Full;
    std::string_view GUID;
    const char* ParDesc;
    const char* UnitSymbol;
    const char* UnitFmt;
  };
  // A double field without a format of its own has the type's "20.4".
  for (const Case& c : {Case{"QC", kConeGUID, "QC_PAR", "MPa", "0.00"},
                        Case{"fs", kFrictionGUID, "FS_PAR", "kPa", "20.4"},
                        Case{"U2", kFrictionGUID, "", "kPa", "20.4"},
                        Case{"_GDS:t1", kTemperatureGUID, "T_PAR", "°C", "20.4"},
                        // Not in the list the prefix selects, or unknown.
                        Case{"T1", "", "", "", ""}, Case{"_DPBE:qc", "", "", "", ""}, Case{"_GDS:qc", "", "", "", ""},
                        Case{"qd", "", "", "", ""}}) {
    // A name that is not found gives empty texts rather than an error. T1 without its prefix is
    // looked up in the CPT list, so it counts as unknown although _GDS:t1 resolves.
    EXPECT_EQ(holder->FindDSTypeGUIDBySNDName(c.Full), c.GUID) << c.Full;
    EXPECT_EQ(holder->FindParDescBySNDName(c.Full), c.ParDesc) << c.Full;
    EXPECT_EQ(holder->GetUnitSymbol(c.Full, ""), c.UnitSymbol) << c.Full;
    EXPECT_EQ(holder->GetUnitFmt(c.Full, ""), c.UnitFmt) << c.Full;
  }
  // A unit system with a view of the type's field answers that view.
  EXPECT_EQ(holder->GetUnitSymbol("qc", kImperialGUID), "tsf");
  EXPECT_EQ(holder->GetUnitFmt("qc", kImperialGUID), "0.0");
  // Friction has no view for this system, so the base unit is answered.
  EXPECT_EQ(holder->GetUnitSymbol("fs", kImperialGUID), "kPa");
  // An entry without a sequence name answers to the name the editor shows for it.
  EXPECT_EQ(holder->DataSequenceTypesCPT()->FindSNDName("data SEQUENCE name"),
            holder->DataSequenceTypesCPT()->Type(1));

  // The selector is kept as a plain number so that the cases can include 4 and 200, which select
  // no list and find nothing.
  struct SelectorCase {
    const char* Name;
    std::uint8_t Selector;
    bool Has;
    const char* DisplayName;
  };
  // u2 exists but has an empty display name, so an empty text from FindDisplayName does not mean
  // that the name is missing; HasSNDName decides that. A prefixed name also works when the
  // selector already names its list.
  for (const SelectorCase& c : {SelectorCase{"qc", sndlt_all, true, "Spitzendruck ä"},
                                SelectorCase{"QC", sndlt_pcpt, true, "Spitzendruck ä"},
                                SelectorCase{"u2", sndlt_pcpt, true, ""}, SelectorCase{"qc", sndlt_dp, false, ""},
                                SelectorCase{"t1", sndlt_gds, true, "Soil temperature"},
                                SelectorCase{"_GDS:T1", sndlt_gds, true, "Soil temperature"},
                                SelectorCase{"qc", 4, false, ""}, SelectorCase{"qc", 200, false, ""}}) {
    const auto selector = static_cast<TSVO_SndListType>(c.Selector);
    // The selector is converted to int for the failure text, because a stream would print an 8-bit
    // value as a character.
    EXPECT_EQ(holder->HasSNDName(c.Name, selector), c.Has) << c.Name << " " << int(c.Selector);
    EXPECT_EQ(holder->FindDisplayName(c.Name, selector), c.DisplayName) << c.Name << " " << int(c.Selector);
  }
}

TEST_F(DataSequenceTypesTest, TypeLookupsByGUID) {
  const auto holder = SampleHolder();
  // Ignoring case, over all three lists.
  EXPECT_EQ(holder->FindDataSequenceTypeFieldDef("{c0000000-0000-0000-0000-000000000003}"),
            holder->DataSequenceTypesGD()->Type(0)->FieldDef());
  // An unknown GUID gives null, so callers have to test the result before using it.
  EXPECT_EQ(holder->FindDataSequenceTypeFieldDef("{nothing}"), nullptr);

  struct Case {
    std::string_view GUID;
    const char* Simple;
    const char* UnitSystem;
    const char* DisplayName;
    const char* UnitSymbol;
  };
  // In the second case fs does not belong to the cone type: the display name is emptied, yet the
  // unit still comes from the type's imperial view. So the GUID decides whether the outputs are
  // written, and the name affects the display name alone.
  for (const Case& c : {Case{kConeGUID, "QC", "", "Spitzendruck ä", "MPa"},
                        Case{kConeGUID, "fs", "{11111111-2222-3333-4444-555555555555}", "", "tsf"},
                        Case{kTemperatureGUID, "T1", "", "Soil temperature", "°C"},
                        // Exact GUID comparison; none found leaves the outputs as they were.
                        Case{"{c0000000-0000-0000-0000-000000000001}", "qc", "", "before", "before"},
                        Case{"", "qc", "", "before", "before"}}) {
    // Marker values tell an output that was left alone from one that was set to an empty text.
    std::string displayName = "before";
    std::string unitSymbol = "before";
    holder->PrepareDataSeqInfo(c.UnitSystem, c.GUID, c.Simple, displayName, unitSymbol);
    EXPECT_EQ(displayName, c.DisplayName) << c.GUID << " " << c.Simple;
    EXPECT_EQ(unitSymbol, c.UnitSymbol) << c.GUID << " " << c.Simple;
  }

  auto copy = TG_Varnik::CreateRoot<TGClass_DataSequenceTypes>();
  // The target starts with a type of its own to show that the call replaces the content instead of
  // adding to it.
  copy->AddType("stale", "");
  holder->GetListBySNDType(sndlt_gds, *copy);
  ASSERT_EQ(copy->Count(), 1);
  // The target receives copies, so it can be changed or destroyed without touching the holder.
  EXPECT_NE(copy->Type(0), holder->DataSequenceTypesGD()->Type(0));
  EXPECT_EQ(copy->FindDisplayName("t1"), "Soil temperature");
  // A selector that names no list leaves the target as it was, so the count stays 1. An existing
  // but empty list, as in the next call, does clear it.
  holder->GetListBySNDType(static_cast<TSVO_SndListType>(4), *copy);
  EXPECT_EQ(copy->Count(), 1);
  holder->GetListBySNDType(sndlt_dp, *copy);
  EXPECT_EQ(copy->Count(), 0);
}

TEST_F(DataSequenceTypesTest, SequenceNamesAndIdentifiersMustBeUnique) {
  const auto holder = SampleHolder();
  TGClass_DataSequenceTypes* cpt = holder->DataSequenceTypesCPT();
  TStringList names;
  cpt->BuildClassStringPropertyList(TGClass_DataSequenceNameObj::SNDNameIdent, names);
  // The names of both types come in order, and the unnamed entry contributes an empty line.
  EXPECT_EQ(LinesOf(names), (std::vector<std::string>{"qc", "fs", "u2", ""}));
  TStringList ids;
  cpt->BuildClassStringPropertyList(TGClass_DataSequenceNameObj::ODBB_IDIdent, ids);
  // Identifiers are treated differently from names: entries without one are skipped, and "ODB-QC"
  // is listed in lower case.
  EXPECT_EQ(LinesOf(ids), (std::vector<std::string>{"odb-qc"}));
  TStringList others;
  // A property number other than the two identifiers adds nothing.
  cpt->BuildClassStringPropertyList(2, others);
  EXPECT_TRUE(others.Empty());

  // In a sorted list each entry's sequence name stays beside its display name.
  const TGClass_DataSequenceNameObjs* frictionNames = cpt->Type(1)->DataSequenceNameObjs();
  TStringList displayNames;
  // With sorting on, a display name may land ahead of earlier ones, so the entry has to be
  // inserted at the same position. The empty name of u2 moves to the front, and u2 with it,
  // although fs was added first.
  displayNames.SetSorted(true);
  std::vector<TGClass_DataSequenceNameObj*> entries;
  frictionNames->List_AddDisplayNames(displayNames, entries);
  EXPECT_EQ(LinesOf(displayNames), (std::vector<std::string>{"", "Mantelreibung", "Unnamed"}));
  EXPECT_EQ(entries, (std::vector<TGClass_DataSequenceNameObj*>{frictionNames->NameObj(1), frictionNames->NameObj(0),
                                                                 frictionNames->NameObj(2)}));

  // The same name, in another case, in a second type.
  TGClass_DataSequenceNameObj* second = cpt->Type(1)->DataSequenceNameObjs()->AddNameObj("QC", "");
  // Differs from the cone entry's "ODB-QC" in case alone, so the identifier is now present twice
  // as well.
  second->SetODBB_ID("odb-QC");
  struct Case {
    const char* Text;
    bool UniqueName;
    bool UniqueID;
  };
  // Unique means present at most once: fs occurs once and "unknown" not at all, and both pass.
  // Names and identifiers are checked apart, so "qc" fails as a name but passes as an identifier.
  for (const Case& c : {Case{"fs", true, true}, Case{"FS", true, true}, Case{"qc", false, true},
                        Case{"odb-qc", true, false}, Case{"unknown", true, true}}) {
    EXPECT_EQ(cpt->CheckUniqueSNDName(c.Text), c.UniqueName) << c.Text;
    EXPECT_EQ(cpt->CheckUniqueODBB_ID(c.Text), c.UniqueID) << c.Text;
  }
}

TEST_F(DataSequenceTypesTest, CatalogueFileRoundTripsAsClassXML) {
  auto holder = SampleHolder();
  holder->SaveByObjecttypeDesc("BOHRUNG");
  ASSERT_TRUE(std::filesystem::exists(CatalogueFile("BOHRUNG")));
  // A search from position 0 that returns 0 tests that the text starts with the XML declaration.
  EXPECT_EQ(FileText(CatalogueFile("BOHRUNG")).rfind("<?xml", 0), 0u);

  auto loaded = TG_Varnik::CreateRoot<TGClass_DataSequenceTypesHolder>();
  // Set before loading to show that the search condition does not come from the file and survives
  // the load.
  loaded->SetSearchCondition("kept");
  loaded->LoadByObjecttypeDesc("BOHRUNG");
  EXPECT_EQ(loaded->ObjectTypeDesc(), "BOHRUNG");
  EXPECT_EQ(loaded->SearchCondition(), "kept");
  // Comparing the XML of both holders covers the whole content; the checks after it then try
  // lookups on the loaded data.
  EXPECT_EQ(loaded->SaveToClassXMLString(), holder->SaveToClassXMLString());
  EXPECT_EQ(loaded->CountTypes(), 3);
  EXPECT_EQ(loaded->FindDisplayName("qc", sndlt_pcpt), "Spitzendruck ä");
  EXPECT_EQ(loaded->GetUnitSymbol("QC", kImperialGUID), "tsf");
  EXPECT_EQ(loaded->FindParDescBySNDName("_GDS:T1"), "T_PAR");

  // A missing catalogue gives an empty holder, also one that held another object type's.
  loaded->LoadByObjecttypeDesc("PEGEL");
  EXPECT_EQ(loaded->ObjectTypeDesc(), "PEGEL");
  EXPECT_EQ(loaded->CountTypes(), 0);
  EXPECT_EQ(loaded->FindDSTypeGUIDBySNDName("qc"), "");
  EXPECT_FALSE(std::filesystem::exists(CatalogueFile("PEGEL")));

  // A damaged file reaches the caller.
  PutFileText(CatalogueFile("KAPUTT"), "<VarnikClass><DataSequenceTypesHolder");
  EXPECT_THROW(loaded->LoadByObjecttypeDesc("KAPUTT"), EVarnikError);
}

TEST_F(DataSequenceTypesTest, ObjectTypeNamesThatLeaveTheLibraryFolderAreRefused) {
  auto holder = SampleHolder();
  holder->SaveByObjecttypeDesc("BOHRUNG");
  // A parent folder, a subfolder, a backslash path, a drive prefix and an empty name are refused
  // alike, both on loading and on saving.
  for (const char* name : {"../BOHRUNG", "sub/BOHRUNG", "..\\BOHRUNG", "C:BOHRUNG", ""}) {
    const EVarnikError loadError = RaisedError([&] { holder->LoadByObjecttypeDesc(name); });
    EXPECT_EQ(loadError.GDError(), 3692) << name;
    // The message has to name the file, so that the user can tell which catalogue was refused.
    EXPECT_NE(loadError.Message().find(std::string(name) + "_SNDTYPES.SYS"), std::string::npos) << loadError.Message();
    const EVarnikError saveError = RaisedError([&] { holder->SaveByObjecttypeDesc(name); });
    EXPECT_EQ(saveError.GDError(), 3692) << name;
  }
  // Refused, never taken as missing: the holder keeps its types.
  EXPECT_EQ(holder->CountTypes(), 3);
  // Still empty: saving under BOHRUNG does not give the holder that object type, and the refused
  // loads did not set one either.
  EXPECT_EQ(holder->ObjectTypeDesc(), "");
  // The one valid save is the sole content of the folder, so no refused save left a file behind.
  EXPECT_EQ(FolderContent(Folder() / "SYSLIB"), (std::set<std::string>{"BOHRUNG_SNDTYPES.SYS"}));
}

TEST_F(DataSequenceTypesTest, ValueFieldIsADoubleWithoutInputValidationAfterEveryLoad) {
  auto holder = TG_Varnik::CreateRoot<TGClass_DataSequenceTypesHolder>();
  TGClass_FieldDef* field = holder->DataSequenceTypesCPT()->AddType("Cone", kConeGUID)->FieldDef();
  // Checked right after AddType: the type itself sets up its field, without a call by the test.
  EXPECT_EQ(field->FieldTypeType(), varnft_Double);
  EXPECT_EQ(field->Field_Opt(), 0x80000u);
  EXPECT_EQ(field->Field_LongLocalizeStrings()->GetString(gstr_english), "Unit");
  EXPECT_EQ(field->Field_LongLocalizeStrings()->GetString(gstr_german), "Einheit");

  // A file written with other options and type.
  field->SetField_Opt(0x4003);
  field->SetFieldTypeType(varnft_Text);
  field->Field_LongLocalizeStrings()->SetString(gstr_english, "Other");
  holder->SaveByObjecttypeDesc("BOHRUNG");
  auto loaded = TG_Varnik::CreateRoot<TGClass_DataSequenceTypesHolder>();
  loaded->LoadByObjecttypeDesc("BOHRUNG");
  const TGClass_FieldDef* read = loaded->DataSequenceTypesCPT()->Type(0)->FieldDef();
  EXPECT_EQ(read->Field_Opt(), 0x80000u);
  EXPECT_TRUE(read->NoInputValidation());
  EXPECT_EQ(read->FieldTypeType(), varnft_Double);
  EXPECT_EQ(read->Field_LongLocalizeStrings()->GetString(gstr_english), "Unit");
}

TEST_F(DataSequenceTypesTest, NamesShownForTheCatalogueAndItsLists) {
  auto holder = SampleHolder();
  auto loose = TG_Varnik::CreateRoot<TGClass_DataSequenceTypes>();
  // Reads the names anew at each call, so the same lambda shows them before and after the holder
  // becomes a G1 catalogue.
  const auto listNames = [&] {
    return std::vector<std::string>{holder->DataSequenceTypesCPT()->GetUserClassName(),
                                    holder->DataSequenceTypesDP()->GetUserClassName(),
                                    holder->DataSequenceTypesGD()->GetUserClassName()};
  };
  EXPECT_EQ(listNames(), (std::vector<std::string>{"General Data", "General Data", "General Data"}));
  // A list outside a holder has no role to be named after and shows the general class name.
  EXPECT_EQ(loose->GetUserClassName(), "Data sequence types");
  EXPECT_EQ(holder->GetUserClassName(), "Data sequence types");
  EXPECT_EQ(holder->DataSequenceTypesCPT()->Type(0)->GetUserClassName(), "Cone resistance");
  // A type with a name shows that name, and one without falls back to the class name; the unnamed
  // entry checked next does the same.
  EXPECT_EQ(loose->AddType("", "")->GetUserClassName(), "Data sequence type");
  EXPECT_EQ(holder->DataSequenceTypesCPT()->Type(1)->DataSequenceNameObjs()->NameObj(2)->GetUserClassName(),
            "Data sequence name");

  // A G1 object type shows all three lists under their own names; any other only the CPT list.
  const auto shownLists = [&] {
    THeadlessTreeView tree;
    holder->TreeViewUI_AddRootClassTree(&tree.TreeViewHandler());
    std::vector<TG_Varnik*> shown;
    // Collects the nodes directly below the holder's own node, so the types deeper in the tree do
    // not count.
    for (THeadlessTreeNode* node : tree.NodesInIndexOrder())
      if (node->Parent() != nullptr && node->Parent()->Data.Varnik() == holder.get())
        shown.push_back(node->Data.Varnik());
    // The holder outlives the local tree, so the connection is cut before the tree is destroyed.
    holder->TreeViewUI_ClearConnection();
    return shown;
  };
  EXPECT_EQ(shownLists(), std::vector<TG_Varnik*>{holder->DataSequenceTypesCPT()});
  // Loading sets the object type even when no file exists, and that alone switches the names and
  // the lists shown.
  holder->LoadByObjecttypeDesc("G1GRPANL");  // no file: an empty G1 catalogue
  EXPECT_TRUE(holder->IsG1());
  EXPECT_EQ(listNames(), (std::vector<std::string>{"CPT", "Design Profiles", "General Data"}));
  EXPECT_EQ(shownLists(), (std::vector<TG_Varnik*>{holder->DataSequenceTypesCPT(), holder->DataSequenceTypesDP(),
                                                   holder->DataSequenceTypesGD()}));
  // The comparison respects case, so the lower-case spelling is not a G1 type.
  holder->LoadByObjecttypeDesc("g1grpanl");
  EXPECT_FALSE(holder->IsG1());

  // The run-time members travel with a copy.
  holder->SetSearchCondition("DEPTH > 2");
  // The copy comes back as a pointer to the base class; it was made from a holder, so the static
  // cast below is valid.
  const std::unique_ptr<TG_Varnik> copy = holder->CreateRootClassCopy();
  const auto* copied = static_cast<const TGClass_DataSequenceTypesHolder*>(copy.get());
  EXPECT_EQ(copied->ObjectTypeDesc(), "g1grpanl");
  EXPECT_EQ(copied->SearchCondition(), "DEPTH > 2");
}

TEST_F(DataSequenceTypesTest, ConfiguredCalculationsAreLayoutsOrFormulas) {
  PutFileText(Folder() / "Daten" / "VARNIK.INI",
              "[DataSequenceCalculation]\n1=C:\\Layouts\\Curve.vlo\n2=C:\\Layouts\\Curve.VLO\n3=$>DS:qc$*2\n");
  // The restart makes the configuration read the file just written, since the constructor started
  // it with an empty one. The destructor's stop then belongs to this second start.
  StopVarnikConfig();
  StartVarnikConfig((Folder() / "Daten").string());
  struct Case {
    TDataseqCalculationType Type;
    const char* Shown;
    std::int32_t Image;
  };
  // The file extension decides in either case: .vlo and .VLO both give a layout, shown without
  // folder and extension. The third entry is a formula, and its reference $>DS:qc$ is shown as
  // plain qc, giving "qc*2".
  const std::vector<Case> cases{
      {tdsct_layout, "Curve", 123}, {tdsct_layout, "Curve", 123}, {tdsct_formula, "qc*2", 46}};
  const TGClass_DataseqCalculations& calculations = *VarnikConfig()->DataseqCalculations();
  // Fatal, because the loop reads cases with the same index.
  ASSERT_EQ(calculations.Count(), 3);
  for (std::int32_t i = 0; i < calculations.Count(); ++i) {
    const Case& c = cases[static_cast<std::size_t>(i)];
    EXPECT_EQ(calculations.Calculation(i)->CalculationType(), c.Type) << i;
    EXPECT_EQ(calculations.Calculation(i)->GetUserClassName(), c.Shown) << i;
    EXPECT_EQ(calculations.Calculation(i)->GetImageIndex(), c.Image) << i;
  }
}

}  // namespace
}  // namespace varnik
