// The application configuration: folders, command line, every section of "VARNIK.INI", the
// path macro, the database lists under concurrent refreshes, secrets kept out of error texts,
// the process-wide instance and the data-sequence calculation classes.
#include "core/app/VarnikConfig.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/app/CustomerSwitches.h"
#include "core/app/DataseqCalculation.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "core/util/ClassStream.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/DateText.h"
#include "core/text/LocaleSettings.h"
#include "core/util/ExtIniFile.h"
#include "core/util/PathResolver.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;

// The ini of the full configuration: every section, every key with a value other than its
// default. Folder names in the macro values are written in mixed case on purpose.
const std::string kFullIni = R"([System]
SysPath=
SysObjChange=no
LongHelpShortCut=F5
EditKorvelConfig=TRUE
SysPassword=Geheim-Öl-42
ExecutePath=C:\Programme\Varnik
SysVLL=D:\Data\Listen\System.VLL
ComServerPlugins=1
ChangeUGLGUID=true
InstallSource=
UseOnlineUpdate=True
UserInterfaceEffects=0
GoogleAPIKey=AIza-Schlüssel-777

[Database]
DefaultDB=Bohrungen Süd
AutoSave=nein
AutoCalcTK25=0
CheckLastLayerDepth=true
UserADODatabases=False
GeotechnicalProjectDialog=1
GroundDescriptionUnitSymbol=ja
QueryMesEditCount=25
UseG78=FALSE

[SpecialFunctions]
CustomerSwitch2=true
CustomerSwitch4=1
CustomerSwitch6=TRUE
CustomerSwitch13=true
CustomerSwitch7=yes
RARAVGetHoehe=sp_GetHöhe
RARAVGetGemarkung=sp_GetGemarkung
ConvertSep2Dabo=true
LaborSolution=1
DBSep3Convert=false
ObjectCompare=yes
URL_FisBroker_Streets=https://fis.example/strassen?a=1
URL_FisBroker_AdressList=https://fis.example/adressen
XTR_XmlToDS_Streets=$%VARNIKROOT$\XTR\Straßen.xtr
XTR_DSToXML_Streets=$%varnikroot$XTR\S2.xtr
XTR_XmlToDS_Adress=C:\Fest\A1.xtr
XTR_DSToXML_Adress=$%VarnikRoot$\XTR\A2.xtr
GISTK25=$%varnikroot$\GIS\TK25.shp
GISTK25FIELD=BLATT
GISDGK5=$%VARNIKROOT$\GIS\DGK5.shp
GISDGK5FIELD=KACHEL
GISTK2=D:\Karten\TK2.shp
GISTK2FIELD=NR

[DIZI_WFM]
FireDACConnection=Server=db.intern;User=wfm;Password=Pa55-Wört
VarnikProjectInfoProcedure=sp_ProjektInfo

[DictionaryEdit]
LITHO=anna, BEN
STRAT=carl
FARBE=

[InputCategories]
Bohrung=Aufschlüsse
Pegel=Messstellen

[SystemDataBasesGroups]
1=Zentrale
2=Archiv
3=Baugrund Ö

[DBCreateList]
1=Main
2=Projekte Ü

[DBHiddenList]
1=Old

[DatTypesOrder]
GW=1
BO=2

[TextMacros]
DATUM=heute
ORT=Köln

[Cardo]
Start=cardo -x

[DataSequenceCalculation]
1=$%VARNIKROOT$\CALC.VLO
2=DEPTH*2
3=$%varnikroot$Layouts\tiefe.vlo

[Help]
LocalRTF=$%VARNIKROOT$RTF

[Korvel]
DefaultUnitSystem=SI

[LayoutLists]
1=$%VARNIKROOT$Listen\A.VLL

[LayoutFolders]
1=$%varnikroot$LAYOUTS\Extra

[ImageCopyFolders]
$%VARNIKROOT$Bilder
  /srv/copies  

[RegressionLogFolders]
$%VARNIKROOT$Logs
)";

// A temporary tree mapped to the drives D: and E:, so that the stored Windows paths of the
// configuration resolve below it. The folders on disk are in lower case: the resolver finds
// "D:\Data" as d/data.
class VarnikConfigTest : public TCoreClassesTest {
 protected:
  // Only the lower-case folders d/data and e/other exist on disk. A test that names "D:\Data"
  // therefore also relies on the resolver ignoring letter case. No mapping is made for C:, the
  // drive of the executable's path.
  void SetUp() override {
    SetDriveRoot(U'D', (FRoot / "d").string());
    SetDriveRoot(U'E', (FRoot / "e").string());
    fs::create_directories(FRoot / "d" / "data");
    fs::create_directories(FRoot / "e" / "other");
  }
  // The drive mappings are not members of the fixture, so they outlive it. Left in place, they
  // would send D: and E: of a later test to this test's temporary tree.
  void TearDown() override { ResetPathMappings(); }

  // The disk side of "D:\Data". Tests write their files here and hand the stored Windows spelling
  // to the configuration. Passed on as a string instead, it gives a path in this server's own
  // notation.
  fs::path DataDisk() const { return FRoot / "d" / "data"; }

  // A configuration started from the executable C:\P\Svc\bin\x.exe.
  static std::unique_ptr<TGClass_VarnikConfig> StartConfig(std::string_view dataFolder,
                                                           std::vector<std::string> parameters = {}) {
    // The result is an instance of its own: VarnikConfig() stays null and the process-wide folder
    // and help key are untouched, so tests using this helper need no restoring afterwards.
    auto config = TG_Varnik::CreateRoot<TGClass_VarnikConfig>();
    // The folder "bin" of the executable is dropped to get the application folder, so
    // C:\P\Svc\bin\x.exe gives "C:\P\Svc\". An empty data folder leaves the choice to "-af" and
    // then to the application folder.
    config->Start(dataFolder, TVarnikProcessOrigin{"C:\\P\\Svc\\bin\\x.exe", std::move(parameters)});
    return config;
  }

  // Must stay declared before FRoot. Members are initialised in declaration order, and FRoot binds
  // to the path held inside this object.
  const TTempFolder FTempFolder{"varnik-config"};
  const fs::path& FRoot = FTempFolder.Path();
};

// Actual holds a copy made when the table is built, so a row shows the value at that moment and
// not after later changes to the configuration.
struct TTextCase {
  const char* Name;
  std::string Actual;
  std::string Expected;
};
struct TBoolCase {
  const char* Name;
  bool Actual;
  bool Expected;
};

// EXPECT lets the loop go on after a failing row, so one run reports every wrong value. The row's
// name is streamed in because all failures here carry the same source position.
void ExpectTexts(const std::vector<TTextCase>& cases) {
  for (const TTextCase& c : cases) EXPECT_EQ(c.Actual, c.Expected) << c.Name;
}
void ExpectBools(const std::vector<TBoolCase>& cases) {
  for (const TBoolCase& c : cases) EXPECT_EQ(c.Actual, c.Expected) << c.Name;
}

// With neither a data folder nor "-af", the program data folder equals the application folder. The
// ini name is still computed although no such file is there, and every key then takes its default.
TEST_F(VarnikConfigTest, NoParametersAndNoIniGiveTheApplicationFolderAndEveryDefault) {
  const auto config = StartConfig("");
  const TGClass_VarnikConfigSystem& system = *config->ConfigSystem();
  // InstallSource and LocalRTFFolder have no value here, yet they come out as "\" and not as an
  // empty text. Code that wants to know whether they were configured cannot test for empty.
  ExpectTexts({
      {"ApplicationFolder", system.ApplicationFolder(), "C:\\P\\Svc\\"},
      {"ProgramDataFolder", system.ProgramDataFolder(), "C:\\P\\Svc\\"},
      {"VarnikIniFileName", config->VarnikIniFileName(), "C:\\P\\Svc\\VARNIK.INI"},
      {"SyslibFolder", system.SyslibFolder(), "C:\\P\\Svc\\SYSLIB\\"},
      {"ExecuteFolder", config->ExecuteFolder(), "C:\\P\\Svc\\bin\\"},
      {"InstallSource", system.InstallSource, "\\"},
      {"LocalRTFFolder", config->LocalRTFFolder(), "\\"},
      {"DefaultDatabase", config->ConfigDatabase()->DefaultDatabase, ""},
  });
  const TGClass_VarnikConfigDatabase& database = *config->ConfigDatabase();
  const TGClass_VarnikConfigSpecialFunctions& special = *config->ConfigSpecialFunctions();
  // AutoCalcTK25SetFalse is false here because the key is missing. With "AutoCalcTK25=0" in the
  // full ini it becomes true while AutoCalcTK25 is false in both cases, so the pair tells
  // "switched off on purpose" from "not configured".
  ExpectBools({
      {"SystemEdit", system.SystemEdit, true},
      {"SystemPasswordOK", system.SystemPasswordOK, false},
      {"EditKorvelConfig", system.EditKorvelConfig, false},
      {"UserInterfaceEffects", system.UserInterfaceEffects, true},
      {"UseOnlineUpdate", system.UseOnlineUpdate, false},
      {"AutoSave", database.AutoSave, true},
      {"AutoCalcTK25", database.AutoCalcTK25, false},
      {"AutoCalcTK25SetFalse", database.AutoCalcTK25SetFalse, false},
      {"UserDatabases", database.UserDatabases, true},
      {"UseG78", database.UseG78, true},
      {"IgnoreDefaultDatabase", database.IgnoreDefaultDatabase, false},
      {"ObjectCompare", special.ObjectCompare, false},
      {"customer switch 1", special.CustomerSwitch(1), false},
      {"ShowMethod_ImportExtData", special.ShowMethod_ImportExtData(), false},
  });
  // 112 is the key code of F1, the default for a missing shortcut.
  EXPECT_EQ(system.LongHelpShortCut, 112);
  EXPECT_EQ(database.QueryMesEditCount, 0);
  EXPECT_TRUE(config->SystemDatabasesGroups()->Empty());
  EXPECT_EQ(config->DataseqCalculations()->Count(), 0);
  // An empty create list means no restriction, so even the empty name is allowed. As soon as the
  // list has entries, only listed names pass, as the test of the full ini shows.
  for (const char* name : {"Main", "", "Beliebig Ä"}) EXPECT_TRUE(config->AllowProjectCreateInDatabase(name)) << name;
}

TEST_F(VarnikConfigTest, AfFolderHoldsTheIniWhileItsProgramDataKeyMovesEveryOtherFolder) {
  fs::create_directories(FRoot / "e" / "other" / "config");
  PutFileText(DataDisk() / "VARNIK.INI", "[System]\nProgramData=E:\\Other\nSysPath=$%VARNIKROOT$\\LIB\\\\\n");
  const auto config = StartConfig("", {"-afD:\\Data"});
  const TGClass_VarnikConfigSystem& system = *config->ConfigSystem();
  // The ini name stays on D:, where "-af" found it, while the computed folders follow ProgramData.
  // ApplicationFolder follows neither, since it comes from the executable.
  ExpectTexts({
      {"VarnikIniFileName", config->VarnikIniFileName(), "D:\\Data\\VARNIK.INI"},
      {"ApplicationFolder", system.ApplicationFolder(), "C:\\P\\Svc\\"},
      {"ProgramDataFolder", system.ProgramDataFolder(), "E:\\Other\\"},
      // The macro brings its own "\"; only the trailing ones are normalised.
      {"SyslibFolder", system.SyslibFolder(), "E:\\Other\\\\LIB\\"},
      {"LayoutFolder", system.LayoutFolder(), "E:\\Other\\LAYOUTS\\"},
      {"QueryDefFolder", system.QueryDefFolder(), "E:\\Other\\QUERYDEF\\"},
      {"SourceFolder", system.SourceFolder(), "E:\\Other\\SOURCE\\"},
      {"CGMLibFolder", system.CGMLibFolder(), "E:\\Other\\CGMLIB\\"},
      {"ConfigFolder", system.ConfigFolder(), "E:\\Other\\CONFIG\\"},
      {"PluginFolder", system.PluginFolder(), "E:\\Other\\PLUGIN\\"},
      {"PortalFolder", system.PortalFolder(), "E:\\Other\\PORTAL\\"},
      {"WebSitesFolder", system.WebSitesFolder(), "E:\\Other\\PORTAL\\WEBSITES\\"},
      {"WebTemplatesFolder", system.WebTemplatesFolder(), "E:\\Other\\PORTAL\\TEMPLATES\\"},
      {"SRTMCacheFolder", system.SRTMCacheFolder(), "E:\\Other\\EGIS\\SRTMCACHE\\"},
      {"EGISLayoutFolder", system.EGISLayoutFolder(), "E:\\Other\\EGIS\\LAYOUTS\\"},
      {"MxDatabasesFolder", system.MxDatabasesFolder(), "E:\\Other\\databases\\"},
      {"UpdateFolder", system.UpdateFolder(), "E:\\Other\\UPDATE\\"},
      {"UpdateShuttleFolder", system.UpdateShuttleFolder(), "E:\\Other\\UPDATESHUTTLE\\"},
      {"ShuttleFolder", system.ShuttleFolder(), "E:\\Other\\SHUTTLE\\"},
      {"ObjectsLstFile", system.ObjectsLstFile(), "E:\\Other\\OBJECTS.LST"},
      {"XMLTemplateFile", system.XMLTemplateFile(), "E:\\Other\\CONFIG\\XMLTemplates.vxc"},
      {"TMSConfigFile", system.TMSConfigFile(), "E:\\Other\\CONFIG\\TMSConfig.cfg"},
      {"GrainConfFile", system.GrainConfFile(), "E:\\Other\\CONFIG\\GrainConf.vxc"},
      {"VarnikGrainConfFile", system.VarnikGrainConfFile(), "E:\\Other\\CONFIG\\GrainConf.vxc"},
      {"KorvelConfFile", system.KorvelConfFile(), "E:\\Other\\CONFIG\\KorvelConfig.set"},
      {"UsersAndGroupsConfFile", system.UsersAndGroupsConfFile(), "E:\\Other\\CONFIG\\UsersAndGroups.set"},
      {"MethodRestrictionConfig", system.MethodRestrictionConfig(), "E:\\Other\\CONFIG\\MethodRestrictions.set"},
      {"SEP3ConvConf", system.SEP3ConvConf(), "E:\\Other\\CONFIG\\ABDBSEP3.CNV"},
      {"SurferTemplateFile", system.SurferTemplateFile(), "E:\\Other\\CONFIG\\InterpolationTemplates.set"},
      {"SystemConfigFile", config->SystemConfigFile(), "E:\\Other\\CONFIG\\SystemConfig.sys"},
  });

  // Moving the folder later moves every computed folder, not the stored ones.
  config->ConfigSystem()->SetProgramDataFolder("D:\\Neu Ä");
  EXPECT_EQ(system.LayoutFolder(), "D:\\Neu Ä\\LAYOUTS\\");
  // SysPath was turned into a plain path when the ini was read, so no macro is left that could
  // follow the new folder. The ini name is fixed in the same way, and the configuration keeps
  // naming the file it was started with.
  EXPECT_EQ(system.SyslibFolder(), "E:\\Other\\\\LIB\\");
  EXPECT_EQ(config->VarnikIniFileName(), "D:\\Data\\VARNIK.INI");

  // A given data folder wins over "-af".
  const auto given = StartConfig("E:\\Other", {"-afD:\\Data"});
  // E:\Other holds no VARNIK.INI in this test. The given folder decides the name even so; there is
  // no falling back to the folder that does have the file.
  EXPECT_EQ(given->VarnikIniFileName(), "E:\\Other\\VARNIK.INI");
}

// A folder written with "/" gets "/" as its closing separator and inside the computed folders,
// where a Windows path gets "\". The expected texts assume that the temporary path itself uses
// "/".
TEST_F(VarnikConfigTest, FoldersOfThisServerKeepTheirSlashes) {
  const std::string folder = DataDisk().string();
  const auto config = StartConfig(folder);
  const TGClass_VarnikConfigSystem& system = *config->ConfigSystem();
  EXPECT_EQ(system.ProgramDataFolder(), folder + "/");
  EXPECT_EQ(system.EGISLayoutFolder(), folder + "/EGIS/LAYOUTS/");
  EXPECT_EQ(system.SyslibFolder(), folder + "/SYSLIB/");
  EXPECT_EQ(config->VarnikIniFileName(), folder + "/VARNIK.INI");
}

TEST_F(VarnikConfigTest, CommandLineParametersTakeTheFirstRuleThatApplies) {
  // The file is in lower case on disk, while one case below asks for GRAFIK.VGR. It must be found
  // in any letter case, and the result keeps the spelling of the parameter.
  PutFileText(DataDisk() / "grafik.vgr", "x");
  struct Case {
    std::vector<std::string> Parameters;
    VARNIK_StartInfo Expected;
  };
  const std::string exe = "C:\\P\\Svc\\bin\\x.exe";
  // Builds the expected result from the four values that vary. The executable is the same for all
  // cases and the last flag stays false, even for "-Service" in whatever letter case.
  auto info = [&](bool tray, std::string af, std::string graphic, std::string method) {
    return VARNIK_StartInfo{tray, std::move(af), std::move(graphic), std::move(method), exe, false};
  };
  // The option letters are compared with their case and as a prefix: "-tirgendwas" counts as
  // "-ti", but "-TI" and "-AF" are not recognised. One pair of single or double quotes around a
  // parameter is removed. A folder must exist to be taken, so "-afD:\Fehlt" leaves the text empty,
  // and an accepted one ends in exactly one backslash. A parameter without an option counts as a
  // graphic only if the file exists; anything unknown is skipped without an error.
  const std::vector<Case> cases = {
      {{}, info(false, "", "", "")},
      {{"-ti"}, info(true, "", "", "")},
      {{"-tirgendwas"}, info(true, "", "", "")},
      {{"-TI"}, info(false, "", "", "")},
      {{"-afD:\\Data"}, info(false, "D:\\Data\\", "", "")},
      {{"-afd:\\DATA\\"}, info(false, "d:\\DATA\\", "", "")},
      {{"'-afD:\\Data'"}, info(false, "D:\\Data\\", "", "")},
      {{"\"-afD:\\Data\""}, info(false, "D:\\Data\\", "", "")},
      {{"-afD:\\Fehlt"}, info(false, "", "", "")},
      {{"-af"}, info(false, "", "", "")},
      {{"-AFD:\\Data"}, info(false, "", "", "")},
      {{"-emExportiere Größen"}, info(false, "", "", "Exportiere Größen")},
      {{"-Service"}, info(false, "", "", "")},
      {{"-sErViCe"}, info(false, "", "", "")},
      {{"D:\\Data\\GRAFIK.VGR"}, info(false, "", "D:\\Data\\GRAFIK.VGR", "")},
      {{"D:\\Data\\fehlt.vgr", "unbekannt", "-x"}, info(false, "", "", "")},
      {{"-ti", "-afD:\\Data", "-emA", "D:\\Data\\grafik.vgr"}, info(true, "D:\\Data\\", "D:\\Data\\grafik.vgr", "A")},
  };
  for (const Case& c : cases) {
    VARNIK_StartInfo actual;
    // The two preset values are stale on purpose. The first case passes no parameters at all, so
    // its expected false and empty text can come only from the parser clearing the structure.
    actual.StartAsTray = true;  // every field starts afresh
    actual.ExecuteMethod = "alt";
    ParseCommandLine(TVarnikProcessOrigin{exe, c.Parameters}, actual);
    // front() on an empty vector is undefined, hence the check. The label shows just the first
    // parameter, so the last case is reported as "-ti", the same as the second one.
    const std::string label = c.Parameters.empty() ? "(none)" : c.Parameters.front();
    EXPECT_EQ(actual.StartAsTray, c.Expected.StartAsTray) << label;
    EXPECT_EQ(actual.AF_Folder, c.Expected.AF_Folder) << label;
    EXPECT_EQ(actual.LoadGraphicFile, c.Expected.LoadGraphicFile) << label;
    EXPECT_EQ(actual.ExecuteMethod, c.Expected.ExecuteMethod) << label;
    EXPECT_EQ(actual.ApplicationEXE, exe) << label;
    EXPECT_FALSE(actual.StartAsService) << label;
  }
}

TEST_F(VarnikConfigTest, EverySectionOfTheIniFileIsRead) {
  PutFileText(DataDisk() / "VARNIK.INI", kFullIni);
  const auto config = StartConfig("", {"-afD:\\Data"});
  const TGClass_VarnikConfigSystem& system = *config->ConfigSystem();
  const TGClass_VarnikConfigDatabase& database = *config->ConfigDatabase();
  const TGClass_VarnikConfigSpecialFunctions& special = *config->ConfigSpecialFunctions();

  // Two readings of a flag appear here. A plain switch is on for "1" or "true" in any letter case,
  // and other words such as "ja" or "yes" leave it off. A not-false switch works the other way
  // round: "no" and "nein" are not recognised as false, so SysObjChange=no and AutoSave=nein leave
  // their flags on.
  ExpectBools({
      {"SysObjChange=no (not-false switch)", system.SystemEdit, true},
      {"EditKorvelConfig=TRUE", system.EditKorvelConfig, true},
      {"ComServerPlugins=1", system.ComServerPlugins, true},
      {"ChangeUGLGUID=true", system.ChangeUGLGUID, true},
      {"UseOnlineUpdate=True", system.UseOnlineUpdate, true},
      {"UserInterfaceEffects=0", system.UserInterfaceEffects, false},
      {"AutoSave=nein (not-false switch)", database.AutoSave, true},
      {"AutoCalcTK25=0", database.AutoCalcTK25, false},
      {"AutoCalcTK25SetFalse", database.AutoCalcTK25SetFalse, true},
      {"CheckLastLayerDepth=true", database.CheckLastLayerDepth, true},
      {"UserADODatabases=False", database.UserDatabases, false},
      {"GeotechnicalProjectDialog=1", database.GeotechnicalProjectDialog, true},
      {"GroundDescriptionUnitSymbol=ja (switch)", database.GroundDescriptionUnitSymbol, false},
      {"UseG78=FALSE", database.UseG78, false},
      {"ConvertSep2Dabo", special.ConvertSep2Dabo, true},
      {"LaborSolution", special.LaborSolution, true},
      {"DBSep3Convert", special.DBSep3Convert, false},
      {"ObjectCompare=yes (switch)", special.ObjectCompare, false},
      {"customer switch 1", special.CustomerSwitch(1), false},
      {"customer switch 2", special.CustomerSwitch(2), true},
      {"customer switch 4", special.CustomerSwitch(4), true},
      {"customer switch 6", special.CustomerSwitch(6), true},
      {"customer switch 7=yes", special.CustomerSwitch(7), false},
      {"customer switch 13", special.CustomerSwitch(13), true},
      {"customer switch 14 (none)", special.CustomerSwitch(14), false},
      {"ShowMethod_ImportExtData (switch 4)", special.ShowMethod_ImportExtData(), true},
  });
  // The key codes of F1 to F12 are consecutive, so F5 is 112 + 4 = 116.
  EXPECT_EQ(system.LongHelpShortCut, 116);
  EXPECT_EQ(database.QueryMesEditCount, 25);

  // In these paths the macro may be followed by a backslash or not: $%VARNIKROOT$\XTR\Straßen.xtr
  // and $%varnikroot$XTR\S2.xtr both end up below "D:\Data\XTR\" with a single separator. A path
  // without the macro, such as C:\Fest\A1.xtr, passes unchanged. An empty SysPath falls back to
  // SYSLIB below the data folder, while an empty InstallSource still becomes "\". ExecuteFolder is
  // kept as written, without a closing backslash.
  ExpectTexts({
      {"SyslibFolder (empty SysPath)", system.SyslibFolder(), "D:\\Data\\SYSLIB\\"},
      {"SystemPassword", system.SystemPassword, "Geheim-Öl-42"},
      {"ExecuteFolder", system.ExecuteFolder, "C:\\Programme\\Varnik"},
      {"SystemLayoutList", system.SystemLayoutList, "D:\\Data\\Listen\\System.VLL"},
      {"InstallSource", system.InstallSource, "\\"},
      {"GoogleAPIKey", system.GoogleAPIKey, "AIza-Schlüssel-777"},
      {"DefaultDatabase", database.DefaultDatabase, "Bohrungen Süd"},
      {"RARAVGetHoehe", special.RARAVGetHoehe, "sp_GetHöhe"},
      {"RARAVGetGemarkung", special.RARAVGetGemarkung, "sp_GetGemarkung"},
      {"DIZI_WFM_FireDACConnection", special.DIZI_WFM_FireDACConnection,
       "Server=db.intern;User=wfm;Password=Pa55-Wört"},
      {"DIZI_WFM_Procedure", special.DIZI_WFM_Procedure, "sp_ProjektInfo"},
      {"URL_FisBroker_Streets", special.FisBroker.URL_FisBroker_Streets, "https://fis.example/strassen?a=1"},
      {"URL_FisBroker_AdressList", special.FisBroker.URL_FisBroker_AdressList, "https://fis.example/adressen"},
      {"XTR_XmlToDS_Streets", special.FisBroker.XTR_XmlToDS_Streets, "D:\\Data\\XTR\\Straßen.xtr"},
      {"XTR_DSToXML_Streets", special.FisBroker.XTR_DSToXML_Streets, "D:\\Data\\XTR\\S2.xtr"},
      {"XTR_XmlToDS_Adress", special.FisBroker.XTR_XmlToDS_Adress, "C:\\Fest\\A1.xtr"},
      {"XTR_DSToXML_Adress", special.FisBroker.XTR_DSToXML_Adress, "D:\\Data\\XTR\\A2.xtr"},
      {"GISTK25", special.GISMaps.GISTK25, "D:\\Data\\GIS\\TK25.shp"},
      {"GISTK25FIELD", special.GISMaps.GISTK25FIELD, "BLATT"},
      {"GISDGK5", special.GISMaps.GISDGK5, "D:\\Data\\GIS\\DGK5.shp"},
      {"GISDGK5FIELD", special.GISMaps.GISDGK5FIELD, "KACHEL"},
      {"GISTK2", special.GISMaps.GISTK2, "D:\\Karten\\TK2.shp"},
      {"GISTK2FIELD", special.GISMaps.GISTK2FIELD, "NR"},
      {"LocalRTFFolder", config->LocalRTFFolder(), "D:\\Data\\RTF\\"},
      {"KorvelDefaultUnitSystem", config->KorvelDefaultUnitSystem(), "SI"},
      {"input category of pegel", config->ConfigInputCategories()->ObjectTypeInputCategory("pegel"), "Messstellen"},
      {"input category of BOHRUNG", config->ConfigInputCategories()->ObjectTypeInputCategory("BOHRUNG"),
       "Aufschlüsse"},
      {"input category of Schurf", config->ConfigInputCategories()->ObjectTypeInputCategory("Schurf"), ""},
  });

  using Lines = std::vector<std::string>;
  // The groups keep just the values of their lines, and they are sorted when the configuration
  // starts: the file has Zentrale, Archiv, Baugrund Ö. A later refresh delivers them in file order
  // instead, which the test of the concurrent refreshes depends on.
  EXPECT_EQ(LinesOf(*config->SystemDatabasesGroups()), (Lines{"Archiv", "Baugrund Ö", "Zentrale"}));
  EXPECT_EQ(LinesOf(config->DBCreateList()), (Lines{"Main", "Projekte Ü"}));
  EXPECT_EQ(LinesOf(config->DBHiddenList()), (Lines{"Old"}));
  // For this list, the text macros and the Cardo commands the whole "key=value" line is kept, in
  // file order, because the key carries meaning. The numbered lists around them drop their keys.
  EXPECT_EQ(LinesOf(config->DatTypesOrder()), (Lines{"GW=1", "BO=2"}));
  EXPECT_EQ(LinesOf(config->TextMacros()), (Lines{"DATUM=heute", "ORT=Köln"}));
  EXPECT_EQ(LinesOf(config->CardoCommands()), (Lines{"Start=cardo -x"}));
  EXPECT_EQ(LinesOf(config->SystemLayoutLists()), (Lines{"D:\\Data\\Listen\\A.VLL"}));
  EXPECT_EQ(LinesOf(config->SystemLayoutFolders()), (Lines{"D:\\Data\\LAYOUTS\\Extra"}));
  // This section holds bare lines without "=". The blanks around "  /srv/copies  " are trimmed,
  // and a path of this server is taken over as it stands.
  EXPECT_EQ(LinesOf(config->ImageCopyFolders()), (Lines{"D:\\Data\\Bilder", "/srv/copies"}));
  EXPECT_EQ(LinesOf(config->RegressionLogFolders()), (Lines{"D:\\Data\\Logs"}));
  EXPECT_TRUE(config->ProjectHistoryList().Empty());
  EXPECT_TRUE(config->GraphicHistoryList().Empty());
  EXPECT_TRUE(config->LayoutTypesList().Empty());

  struct CreateCase {
    const char* Name;
    bool Allowed;
  };
  // Names are matched ignoring case, umlauts included, so "PROJEKTE ü" finds "Projekte Ü". "Old"
  // is in the hidden list but also missing from the create list, so its refusal says nothing about
  // the hidden list by itself.
  for (const CreateCase& c : std::vector<CreateCase>{{"main", true}, {"PROJEKTE ü", true}, {"Old", false}, {"", false}})
    EXPECT_EQ(config->AllowProjectCreateInDatabase(c.Name), c.Allowed) << c.Name;

  // The macro is replaced by the folder with its own "\": two backslashes may follow.
  struct CalculationCase {
    std::string Name;
    TDataseqCalculationType Type;
  };
  // The ending decides the type: ".VLO" in any letter case makes a layout, any other text here a
  // formula. "DEPTH*2" therefore stays a formula and is not touched by the macro.
  const std::vector<CalculationCase> calculations = {
      {"D:\\Data\\\\CALC.VLO", tdsct_layout},
      {"DEPTH*2", tdsct_formula},
      {"D:\\Data\\Layouts\\tiefe.vlo", tdsct_layout},
  };
  const TGClass_DataseqCalculations& read = *config->DataseqCalculations();
  // This has to be an ASSERT. The loop below is bounded by the count that was read and indexes the
  // expected vector with it, so a larger count would run past its end.
  ASSERT_EQ(read.Count(), static_cast<std::int32_t>(calculations.size()));
  for (std::int32_t i = 0; i < read.Count(); ++i) {
    EXPECT_EQ(read.Calculation(i)->Name(), calculations[static_cast<std::size_t>(i)].Name);
    EXPECT_EQ(read.Calculation(i)->CalculationType(), calculations[static_cast<std::size_t>(i)].Type);
  }
}

TEST_F(VarnikConfigTest, CustomerSettingsAreReadOnlyUnderTheirSwitch) {
  // Switch 5 is enough for ShowMethod_ImportExtData, which the full ini reaches through switch 4.
  // It does not open the street service or the map keys: both are present in the file, yet their
  // fields stay empty.
  PutFileText(DataDisk() / "VARNIK.INI",
            "[SpecialFunctions]\nCustomerSwitch5=1\nURL_FisBroker_Streets=https://x\nGISTK25=$%VARNIKROOT$\\a.shp\n");
  const auto config = StartConfig("D:\\Data");
  const TGClass_VarnikConfigSpecialFunctions& special = *config->ConfigSpecialFunctions();
  EXPECT_TRUE(special.ShowMethod_ImportExtData());
  EXPECT_EQ(special.FisBroker.URL_FisBroker_Streets, "");
  EXPECT_EQ(special.GISMaps.GISTK25, "");
}

TEST_F(VarnikConfigTest, HelpShortCutTakesOnlyF1ToF12) {
  struct Case {
    std::string Value;
    std::uint16_t Key;
  };
  // The code is 111 plus the number, so F12 gives 123. Everything outside F1 to F12 falls back to
  // 112: a number out of range, a lower-case "f", a missing number or a sign. The fallback equals
  // the code of F1, so the result alone does not show whether the value was valid.
  const std::vector<Case> cases = {
      {"F1", 112}, {"F5", 116}, {"F12", 123}, {"F13", 112}, {"f5", 112}, {"Fx", 112},
      {"5", 112},  {"F0", 112}, {"F", 112},   {"", 112},    {"F-1", 112}, {"FÄ", 112},
  };
  for (const Case& c : cases) {
    PutFileText(DataDisk() / "help.ini", "[System]\nLongHelpShortCut=" + c.Value + "\n");
    // Each case gets a new section object. With a shared one, a key left over from the case before
    // could pass for the fallback.
    auto system = TG_Varnik::CreateRoot<TGClass_VarnikConfigSystem>();
    system->ReadFromVarnikIni(TExtIniFile((DataDisk() / "help.ini").string()));
    EXPECT_EQ(system->LongHelpShortCut, c.Key) << c.Value;
  }
}

TEST_F(VarnikConfigTest, DictionaryLinesStayOnlyForTheirUsers) {
  PutFileText(DataDisk() / "VARNIK.INI", kFullIni);
  const TExtIniFile ini((DataDisk() / "VARNIK.INI").string());
  struct Case {
    std::string User;
    std::vector<std::string> Dictionaries;
  };
  // A line such as "LITHO=anna, BEN" names the dictionary and then its users, separated by commas.
  // Blanks around a user and letter case do not matter. The empty user matches nothing, not even
  // "FARBE=" with its empty user list.
  const std::vector<Case> cases = {
      {"ben", {"LITHO"}}, {"ANNA", {"LITHO"}}, {"Carl", {"STRAT"}}, {"dora", {}}, {"", {}},
  };
  for (const Case& c : cases) {
    auto section = TG_Varnik::CreateRoot<TGClass_VarnikConfigDictionaryEdit>();
    section->ReadFromVarnikIni(ini, c.User);
    EXPECT_EQ(LinesOf(section->Dictionaries), c.Dictionaries) << c.User;
  }

  auto config = StartConfig("D:\\Data");
  // Start has already read this section. Reading it again for a fixed user makes the following
  // checks independent of who runs the test, and it must replace the earlier lines, not add to
  // them.
  config->ConfigDictionaryEdit()->ReadFromVarnikIni(ini, "BEN");
  TGClass_VarnikConfigSystem& system = *config->ConfigSystem();
  // The full ini leaves SystemEdit on, since "SysObjChange=no" does not count as false. It is
  // switched off here so that the lines of the user decide.
  system.SystemEdit = false;
  EXPECT_TRUE(config->CanEditDictionary("litho"));
  EXPECT_FALSE(config->CanEditDictionary("STRAT"));
  system.FreeLookSysObjects();
  EXPECT_TRUE(system.SystemPasswordOK);
  // BEN is not listed for STRAT. The permission comes from FreeLookSysObjects alone, which lifts
  // the limit to the user's own dictionaries.
  EXPECT_TRUE(config->CanEditDictionary("STRAT"));
}

TEST_F(VarnikConfigTest, SystemLayoutListComparesIgnoringCase) {
  PutFileText(DataDisk() / "VARNIK.INI", kFullIni);
  const auto config = StartConfig("D:\\Data");
  const TGClass_VarnikConfigSystem& system = *config->ConfigSystem();
  // The comparison works on the expanded path, not on the macro or the raw ini text, and it needs
  // no file: System.VLL does not exist on disk here. An empty name does not match the configured
  // list.
  EXPECT_TRUE(system.FileIsSystemLayoutList("d:\\data\\listen\\system.vll"));
  EXPECT_FALSE(system.FileIsSystemLayoutList("D:\\Data\\Listen\\Andere.VLL"));
  EXPECT_FALSE(system.FileIsSystemLayoutList(""));
}

TEST_F(VarnikConfigTest, RootMacroExpandsAndCollapsesInAnyCase) {
  // This folder does not exist below the mapped drive. A data folder given to Start is taken
  // without that check, unlike the folder of "-af", which is ignored when missing.
  const auto config = StartConfig("D:\\Daten Ä");
  struct Case {
    std::string Path;
    std::string Expected;
  };
  // If some macro in the path is followed by "\", the folder is inserted without its closing
  // backslash, otherwise with it. The fourth case shows the price: its second macro has no "\"
  // behind it, so "$%varnikroot$b" becomes "D:\Daten Äb". A macro without its closing "$" is left
  // as plain text.
  const std::vector<Case> expand = {
      {"$%varnikroot$\\X.VLO", "D:\\Daten Ä\\X.VLO"},
      {"$%VARNIKROOT$X.VLO", "D:\\Daten Ä\\X.VLO"},
      {"$%VarnikRoot$\\Größe\\Y.vlo", "D:\\Daten Ä\\Größe\\Y.vlo"},
      // One macro followed by "\" decides for every macro of the path.
      {"$%VARNIKROOT$\\a;$%varnikroot$b", "D:\\Daten Ä\\a;D:\\Daten Äb"},
      {"C:\\Fest\\X.VLO", "C:\\Fest\\X.VLO"},
      {"$%VARNIKROOT", "$%VARNIKROOT"},
      {"", ""},
  };
  for (const Case& c : expand) EXPECT_EQ(config->ExpandRootMacro(c.Path), c.Expected) << c.Path;

  // The folder is recognised together with its closing backslash. That is why "D:\Daten Äxyz\X"
  // does not match by its beginning, and why the bare "D:\Daten Ä" stays as it is. Letter case is
  // ignored, also for "Ä", and the macro is always written in upper case followed by "\".
  const std::vector<Case> collapse = {
      {"d:\\daten ä\\X.VLO", "$%VARNIKROOT$\\X.VLO"},
      {"D:\\DATEN Ä\\Sub\\Y.vlo", "$%VARNIKROOT$\\Sub\\Y.vlo"},
      {"D:\\Daten Ä\\a;D:\\Daten Ä\\b", "$%VARNIKROOT$\\a;$%VARNIKROOT$\\b"},
      {"D:\\Daten Äxyz\\X", "D:\\Daten Äxyz\\X"},
      {"D:\\Daten Ä", "D:\\Daten Ä"},
      {"C:\\x", "C:\\x"},
      {"", ""},
  };
  for (const Case& c : collapse) EXPECT_EQ(config->CollapseRootMacro(c.Path), c.Expected) << c.Path;

  // The way back holds for paths in this direction and in the folder's own spelling. Starting from
  // a macro it need not: "$%VARNIKROOT$X.VLO" expands to "D:\Daten Ä\X.VLO" and collapses to
  // "$%VARNIKROOT$\X.VLO".
  for (const std::string path : {"D:\\Daten Ä\\Layouts\\A.VLO", "D:\\Daten Ä\\B"})
    EXPECT_EQ(config->ExpandRootMacro(config->CollapseRootMacro(path)), path);
}

TEST_F(VarnikConfigTest, ConnectionFilesNameTheSystemDatabases) {
  const fs::path configFolder = FRoot / "e" / "other" / "config";
  // The database name is the file name up to its first dot, so "Old.2019.CON" gives "Old". The
  // extension counts in any letter case. "CON" has no extension and is skipped like "notes.txt",
  // and the file in the subfolder does not appear because the search does not descend.
  for (const char* name : {"Main.CON", "Old.2019.CON", "zeta.con", "Bohrdaten Süd.CON", "notes.txt", "CON"})
    PutFileText(configFolder / name, "Provider=x;Password=geheim");
  PutFileText(configFolder / "sub" / "Deep.CON", "x");
  const auto config = StartConfig("E:\\Other");
  const std::shared_ptr<const TStringList> databases = config->SystemDataBases();
  EXPECT_EQ(LinesOf(*databases), (std::vector<std::string>{"Bohrdaten Süd", "Main", "Old", "zeta"}));

  // A later call builds a new list; the one taken before stays as it was.
  fs::remove(configFolder / "Main.CON");
  const std::shared_ptr<const TStringList> again = config->GetSystemDataBases();
  EXPECT_EQ(LinesOf(*again), (std::vector<std::string>{"Bohrdaten Süd", "Old", "zeta"}));
  // The first list still has four names, among them the removed "Main": lists handed out are
  // shared, read-only snapshots.
  EXPECT_EQ(databases->Count(), 4);
}

TEST_F(VarnikConfigTest, RefreshedGroupsAreSwappedInWholeWhileOthersRead) {
  const fs::path iniFile = DataDisk() / "VARNIK.INI";
  const std::string oldGroups = "[SystemDataBasesGroups]\n1=Zentrale\n2=Archiv\n3=Baugrund Ö\n";
  const std::string newGroups = "[SystemDataBasesGroups]\na=Nord\nb=Süd\nc=Ost\nd=West\ne=Mitte\n";
  const std::vector<std::string> oldSorted = {"Archiv", "Baugrund Ö", "Zentrale"};
  // The same groups as above in file order. Start sorts them and a refresh does not, so the list
  // before the first refresh differs from every later one.
  const std::vector<std::string> oldRefreshed = {"Zentrale", "Archiv", "Baugrund Ö"};
  const std::vector<std::string> newRefreshed = {"Nord", "Süd", "Ost", "West", "Mitte"};
  PutFileText(iniFile, oldGroups);
  fs::create_directories(DataDisk() / "config");
  // A single connection file that stays unchanged, so each rebuilt database list must be exactly
  // "Main".
  PutFileText(DataDisk() / "config" / "Main.CON", "x");
  const auto config = StartConfig("D:\\Data");

  // A reader keeps the list it took, whatever happens afterwards.
  const std::shared_ptr<const TStringList> taken = config->SystemDatabasesGroups();
  PutFileText(iniFile, newGroups);
  config->RefreshSystemDatabases();
  EXPECT_EQ(LinesOf(*taken), oldSorted);
  EXPECT_EQ(LinesOf(*config->SystemDatabasesGroups()), newRefreshed);

  // The refresh above has to come before the threads start. Until then the groups are in sorted
  // order, which the readers do not accept and would count as torn.
  std::atomic<bool> stop{false};
  std::atomic<int> torn{0};
  std::atomic<int> reads{0};
  auto reader = [&] {
    while (!stop.load()) {
      // The local pointer keeps this list alive while the main thread swaps in another one.
      // Reading the lines through it must give one of the two complete lists; a mixture such as
      // "Nord, Archiv" raises the counter.
      const std::shared_ptr<const TStringList> groups = config->SystemDatabasesGroups();
      const std::vector<std::string> lines = LinesOf(*groups);
      if (lines != oldRefreshed && lines != newRefreshed) ++torn;
      const std::shared_ptr<const TStringList> databases = config->SystemDataBases();
      if (LinesOf(*databases) != std::vector<std::string>{"Main"}) ++torn;
      ++reads;
    }
  };
  std::vector<std::thread> readers;
  for (int i = 0; i < 3; ++i) readers.emplace_back(reader);
  for (int round = 0; round < 60; ++round) {
    // One thread writes the file and then refreshes, so a refresh cannot meet a half-written ini.
    // Even rounds write the old groups and odd rounds the new ones, which makes each refresh
    // exchange the content.
    PutFileText(iniFile, round % 2 == 0 ? oldGroups : newGroups);
    config->RefreshSystemDatabases();
    // Builds and installs a new database list as well, so the readers' second check also runs
    // against a list being replaced.
    config->GetSystemDataBases();
  }
  // Must be set before the joins, because the readers loop until they see it.
  stop = true;
  for (std::thread& thread : readers) thread.join();
  EXPECT_EQ(torn.load(), 0);
  // Without this the test would also pass if no reader had ever completed a round.
  EXPECT_GT(reads.load(), 0);
}

TEST_F(VarnikConfigTest, SecretsNeverReachAnErrorText) {
  const fs::path iniFile = DataDisk() / "VARNIK.INI";
  PutFileText(iniFile, kFullIni);
  const auto config = StartConfig("D:\\Data");
  // Shows that the secrets really were loaded. Otherwise their absence from the error texts below
  // would prove nothing.
  ASSERT_EQ(config->ConfigSystem()->SystemPassword, "Geheim-Öl-42");
  // The ini file turns into a folder: every write and every re-read of it fails.
  fs::remove(iniFile);
  fs::create_directories(iniFile);

  // The first three come from the full ini and are held by the running configuration. The last one
  // is part of the value the failing writes are given.
  const std::vector<std::string> secrets = {"Geheim-Öl-42", "AIza-Schlüssel-777", "Pa55-Wört", "Neu-Geheim-Ü"};
  struct Case {
    const char* Section;
    const char* Ident;
  };
  const std::vector<Case> writes = {{"System", "SysPassword"}, {"System", "GoogleAPIKey"}, {"DIZI_WFM", "FireDACConnection"}};
  for (const Case& c : writes) {
    try {
      config->WriteString(c.Section, c.Ident, "Server=x;Password=Neu-Geheim-Ü");
      ADD_FAILURE() << c.Ident << ": no error";
    } catch (const EVarnikError& error) {
      // Both the collected text of the error and what() are searched, since a secret could slip
      // into either. Section key and file name must be there, so the message stays useful without
      // the value.
      const std::string text = ErrorListText(error, true) + error.what();
      EXPECT_NE(text.find(c.Ident), std::string::npos) << text;
      EXPECT_NE(text.find("VARNIK.INI"), std::string::npos) << text;
      for (const std::string& secret : secrets) EXPECT_EQ(text.find(secret), std::string::npos) << text;
    }
  }
  try {
    config->RefreshSystemDatabases();
    ADD_FAILURE() << "refresh: no error";
  } catch (const std::exception& error) {
    // A failed refresh may raise any standard exception, so no particular wording is asked for
    // here, just the absence of the secrets.
    const std::string text = ErrorListText(error, true);
    for (const std::string& secret : secrets) EXPECT_EQ(text.find(secret), std::string::npos) << text;
  }
}

TEST_F(VarnikConfigTest, WrittenKeysReachTheIniFile) {
  const fs::path iniFile = DataDisk() / "VARNIK.INI";
  PutFileText(iniFile, "[Database]\nDefaultDB=Alt\n");
  const auto config = StartConfig("D:\\Data");
  config->WriteString("Database", "DefaultDB", "Neu Ä");
  config->SaveVarnikIniFile("ignoriert.ini");
  // A new reader opens the file from disk, so a value kept merely in memory would not pass. It
  // opens VARNIK.INI and not the name given to the save call, and it finds section and key
  // although they are written in lower case.
  EXPECT_EQ(TExtIniFile(iniFile.string()).ReadString("database", "defaultdb", ""), "Neu Ä");
}

TEST_F(VarnikConfigTest, CustomerSwitchTableNamesEachSwitchOnceAndReadsOnlyItsOwn) {
  std::set<std::string_view> names;
  for (std::size_t index = 0; index < kCustomerSwitchTable.size(); ++index) {
    const TCustomerSwitchEntry& entry = kCustomerSwitchTable[index];
    // Numbers start at 1 and follow the position without gaps. The lookup by "Number - 1" further
    // down depends on this.
    EXPECT_EQ(entry.Number, static_cast<int>(index) + 1) << entry.Name;
    // insert() reports false for a name that is already in the set, which exposes a duplicate.
    EXPECT_TRUE(names.insert(entry.Name).second) << entry.Name;
    // Holds in both directions: an entry named "Unassigned..." must not describe a use, and an
    // entry with any other name must.
    EXPECT_EQ(entry.Name.starts_with("Unassigned"), entry.Enables.empty()) << entry.Name;
  }
  const struct {
    int Number;
    std::string_view Name;
  } named[] = {{kMapSeriesFormulasSwitch, "MapSeriesFormulasSwitch"},
               {kStreetAddressServiceSwitch, "StreetAddressServiceSwitch"},
               {kBorePointMapSwitch, "BorePointMapSwitch"},
               {kDirectoryUserSwitch, "DirectoryUserSwitch"},
               {kLGRBFormulasSwitch, "LGRBFormulasSwitch"},
               {kTimeLineWizardSwitch, "TimeLineWizardSwitch"},
               {kMvpSwitch, "MvpSwitch"},
               {kSahSwitch, "SahSwitch"},
               {kHLUGDualCoordinatesSwitch, "HLUGDualCoordinatesSwitch"},
               {kFurtherCustomerToolsSwitch, "FurtherCustomerToolsSwitch"}};
  for (const auto& c : named) EXPECT_EQ(kCustomerSwitchTable[static_cast<std::size_t>(c.Number - 1)].Name, c.Name);

  // The process-wide reading: nothing without a configuration, then exactly the switches set.
  const std::string oldModelFolder = ProgramDataFolder();
  const std::uint16_t oldHelpKey = HelpShortCutKey;
  const LocaleSettings oldLocale = CurrentLocaleSettings();
  ASSERT_EQ(VarnikConfig(), nullptr);
  EXPECT_FALSE(CustomerSwitch(kBorePointMapSwitch));
  PutFileText(DataDisk() / "VARNIK.INI", "[SpecialFunctions]\nCustomerSwitch6=true\nCustomerSwitch11=1\n");
  StartVarnikConfig(DataDisk().string());
  // The ini sets 6 and 11, so this relies on kBorePointMapSwitch being 6. Walking the whole table
  // also shows that no other switch is turned on by its neighbours.
  for (const TCustomerSwitchEntry& entry : kCustomerSwitchTable)
    EXPECT_EQ(CustomerSwitch(entry.Number), entry.Number == kBorePointMapSwitch || entry.Number == 11) << entry.Name;
  StopVarnikConfig();
  HelpShortCutKey = oldHelpKey;
  // The locale goes back before InitProgramDateFormat(), which works out the program's date format
  // from the installed locale.
  InstallLocaleSettings(oldLocale);
  InitProgramDateFormat();
  SetProgramDataFolder(oldModelFolder);
}

TEST_F(VarnikConfigTest, ProcessInstancePublishesItsFolderHelpKeyAndDateFormat) {
  const std::string folder = DataDisk().string();
  PutFileText(DataDisk() / "VARNIK.INI", "[System]\nLongHelpShortCut=F12\n");
  const std::uint16_t oldHelpKey = HelpShortCutKey;
  const LocaleSettings oldLocale = CurrentLocaleSettings();
  const std::string oldModelFolder = ProgramDataFolder();

  // An instance of its own publishes nothing.
  const auto own = StartConfig("D:\\Data");
  // F12 was read into this instance as 123, so the unchanged global key below is no accident of a
  // missing or default value.
  EXPECT_EQ(own->ConfigSystem()->LongHelpShortCut, 123);
  EXPECT_EQ(HelpShortCutKey, oldHelpKey);
  EXPECT_EQ(ProgramDataFolder(), oldModelFolder);
  EXPECT_EQ(VarnikConfig(), nullptr);
  EXPECT_EQ(ExpandVarnikRootMacro("$%VARNIKROOT$\\a"), "$%VARNIKROOT$\\a");

  LocaleSettings american = oldLocale;
  // Without padding and in lower case, so the "MM/DD/YYYY" expected after the start can only come
  // from the conversion to the program's own format, which is also written back into the locale.
  american.ShortDateFormat = "M/d/yyyy";
  InstallLocaleSettings(american);
  StartVarnikConfig(folder);
  ASSERT_NE(VarnikConfig(), nullptr);
  EXPECT_EQ(VarnikConfig()->ProgramDataFolder(), folder + "/");
  EXPECT_EQ(ProgramDataFolder(), folder + "/");
  EXPECT_EQ(HelpShortCutKey, 123);
  EXPECT_EQ(ProgramDateFormat(), "MM/DD/YYYY");
  EXPECT_EQ(CurrentLocaleSettings().ShortDateFormat, "MM/DD/YYYY");
  // With a "/" folder, a "/" after the macro is treated like "\" on Windows paths: no separator is
  // doubled on the way out, and collapsing restores the same text.
  EXPECT_EQ(ExpandVarnikRootMacro("$%VARNIKROOT$/a"), folder + "/a");
  EXPECT_EQ(CollapseVarnikRootMacro(folder + "/a"), "$%VARNIKROOT$/a");
  // On the process-wide instance this setter also passes the folder on to the global
  // ProgramDataFolder(), closing separator included.
  VarnikConfig()->ConfigSystem()->SetProgramDataFolder(folder + "/neu");
  EXPECT_EQ(ProgramDataFolder(), folder + "/neu/");

  StopVarnikConfig();
  EXPECT_EQ(VarnikConfig(), nullptr);
  // Without an instance there is no folder to compare with, so the macro functions return their
  // input unchanged.
  EXPECT_EQ(CollapseVarnikRootMacro(folder + "/a"), folder + "/a");

  HelpShortCutKey = oldHelpKey;
  InstallLocaleSettings(oldLocale);
  InitProgramDateFormat();
  SetProgramDataFolder(oldModelFolder);
}

TEST_F(VarnikConfigTest, SystemLibraryFolderIsTheProcessInstancesAndEmptyWithoutOne) {
  const std::string folder = DataDisk().string();
  // An empty section means no SysPath, so the library folder is the default SYSLIB below the data
  // folder.
  PutFileText(DataDisk() / "VARNIK.INI", "[System]\n");
  const std::uint16_t oldHelpKey = HelpShortCutKey;
  const LocaleSettings oldLocale = CurrentLocaleSettings();
  const std::string oldModelFolder = ProgramDataFolder();

  ASSERT_EQ(VarnikConfig(), nullptr);
  EXPECT_EQ(SystemLibraryFolder(), "");
  StartVarnikConfig(folder);
  ASSERT_NE(VarnikConfig(), nullptr);
  EXPECT_EQ(SystemLibraryFolder(), folder + "/SYSLIB/");
  EXPECT_EQ(SystemLibraryFolder(), VarnikConfig()->ConfigSystem()->SyslibFolder());
  StopVarnikConfig();
  // The folder is taken from the instance at each call, not remembered: once the instance is gone,
  // the text is empty again.
  EXPECT_EQ(SystemLibraryFolder(), "");

  HelpShortCutKey = oldHelpKey;
  InstallLocaleSettings(oldLocale);
  InitProgramDateFormat();
  SetProgramDataFolder(oldModelFolder);
}

TEST_F(VarnikConfigTest, CalculationsAndTreeNodeDataKeepTheirItemsThroughTheClassStream) {
  auto calculations = TG_Varnik::CreateRoot<TGClass_DataseqCalculations>();
  // The collection creates the item from the class it is given and returns it as a general
  // pointer. The cast is valid because exactly this class was passed in.
  auto* fresh = static_cast<TGClass_DataseqCalculation*>(
      calculations->AddClassToCollection(TGClass_DataseqCalculation::StaticVarnikClass()));
  // A new item starts as a layout. Its type is a field of its own and is stored with it, so both
  // items must come back with name and type.
  EXPECT_EQ(fresh->CalculationType(), tdsct_layout);
  fresh->SetName("D:\\Data\\Tiefe.VLO");
  calculations->AddCalculation("TIEFE*2 + Ä", tdsct_formula);

  TVarnikStream stream;
  calculations->SaveVarnikClassToStream(stream);
  // Saving leaves the position behind the last byte written. Without going back to the start, the
  // load would find nothing to read.
  stream.SetPosition(0);
  auto loaded = TG_Varnik::CreateRoot<TGClass_DataseqCalculations>();
  loaded->LoadVarnikClassFromStream(stream);
  ASSERT_EQ(loaded->Count(), 2);
  EXPECT_EQ(loaded->Calculation(0)->Name(), "D:\\Data\\Tiefe.VLO");
  EXPECT_EQ(loaded->Calculation(0)->CalculationType(), tdsct_layout);
  EXPECT_EQ(loaded->Calculation(1)->Name(), "TIEFE*2 + Ä");
  EXPECT_EQ(loaded->Calculation(1)->CalculationType(), tdsct_formula);
  // The valid positions are 0 and 1. One past the end gives null and no error, so callers have to
  // check.
  EXPECT_EQ(loaded->Calculation(2), nullptr);

  auto node = TG_Varnik::CreateRoot<TGClass_TreeNodeData>();
  node->SetName("Blei");
  node->SetDescriptor("PB");
  node->SetMesUnit("mg/l");
  node->SetSymbolCAS("7439-92-1");
  // A negative number shows that the sign survives the stream.
  node->SetImageIndex(-7);
  TVarnikStream nodeStream;
  node->SaveVarnikClassToStream(nodeStream);
  nodeStream.SetPosition(0);
  auto nodeCopy = TG_Varnik::CreateRoot<TGClass_TreeNodeData>();
  nodeCopy->LoadVarnikClassFromStream(nodeStream);
  // The grid tree list reads items 1 to 4 as texts by number.
  const std::vector<std::string> texts = {"Blei", "PB", "mg/l", "7439-92-1"};
  // Items are numbered from 1, the vector from 0. The order name, descriptor, unit, CAS symbol is
  // thus fixed by the item numbers, and the image index follows as item 5.
  for (int ident = 1; ident <= 4; ++ident)
    EXPECT_EQ(nodeCopy->GetPVString(ident), texts[static_cast<std::size_t>(ident - 1)]) << ident;
  EXPECT_EQ(nodeCopy->GetPVInt32(5), -7);
}

TEST_F(VarnikConfigTest, ConfigurationClassesCarryTheirClassIDs) {
  struct Case {
    // A reference is enough here, since the class descriptions are static objects that outlive the
    // table.
    const TVarnikClass& Class;
    std::uint16_t ID;
  };
  // The numbers are written out and not taken from the classes, so that a changed or swapped ID
  // shows up here.
  const std::vector<Case> cases = {
      {TGClass_VarnikConfig::StaticVarnikClass(), 731},
      {TGClass_VarnikConfigSystem::StaticVarnikClass(), 732},
      {TGClass_VarnikConfigSpecialFunctions::StaticVarnikClass(), 733},
      {TGClass_VarnikConfigDatabase::StaticVarnikClass(), 734},
      {TGClass_DataseqCalculation::StaticVarnikClass(), 881},
      {TGClass_DataseqCalculations::StaticVarnikClass(), 882},
      {TGClass_VarnikConfigDictionaryEdit::StaticVarnikClass(), 889},
      {TGClass_TreeNodeData::StaticVarnikClass(), 1142},
      {TGClass_VarnikConfigInputCategories::StaticVarnikClass(), 1318},
  };
  for (const Case& c : cases) EXPECT_EQ(c.Class.ClassID(), c.ID) << c.Class.Name();

  // The sections are the configuration's items 1 to 5 and store nothing of their own.
  const auto config = TG_Varnik::CreateRoot<TGClass_VarnikConfig>();
  // The sections exist as soon as the configuration object is created, before any Start. The
  // ASSERT protects the dereference in the next check.
  ASSERT_NE(config->ConfigInputCategories(), nullptr);
  EXPECT_EQ(config->ConfigInputCategories()->Ident(), 5);
  EXPECT_EQ(config->ConfigSystem()->Count(), 0);
}

}  // namespace
}  // namespace varnik
