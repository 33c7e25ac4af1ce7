// Document settings read from the database configuration ini file, document types and the
// alias names of document paths.
#include "sql/DocumentSettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/tests/support/ClassAttributesCheck.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/ExtIniFile.h"

namespace varnik {
namespace {

// gtest builds a new fixture for each test, so each one starts with settings that hold their
// defaults. What Read changes in one test is not seen by the next.
class DocumentSettingsTest : public ::testing::Test {
 protected:
  DocumentSettingsTest() {
    // Runs in each test because the constructor does, hence the once-only registration. It comes
    // before the first CreateRoot of a settings class.
    RegisterCoreClassesOnce(&ProvideDocumentSettingsClasses);
    FSettings = TG_Varnik::CreateRoot<TGClass_DatabaseSettingsDocuments>();
  }

  // Parses the text into an ini object in memory and applies it to the present FSettings. Nothing
  // is reset first: a second call appends document types, replaces the trees it names and keeps
  // items whose keys are absent.
  void Read(std::string_view iniText) {
    TExtMemIniFile ini;
    ini.SetStringsFromString(iniText);
    FSettings->ReadFromConfigFile(ini);
  }

  // The pointer is borrowed from the collection inside FSettings, so it dangles once FSettings is
  // replaced. The index follows the order of the entries in [DocumentTypes].
  TGClass_DatabaseSettingsDocType* DocType(std::int32_t index) const {
    return FSettings->DatabaseSettingsDocTypes()->DocType(index);
  }

  std::unique_ptr<TGClass_DatabaseSettingsDocuments> FSettings;
};

// No ini text is read here, so these are the values that other tests fall back on when a key is
// absent or its value cannot be used.
TEST_F(DocumentSettingsTest, DefaultsAllowEverywhere) {
  EXPECT_TRUE(FSettings->Enabled());
  EXPECT_FALSE(FSettings->VOMHideEmptyAutoFolders());
  EXPECT_FALSE(FSettings->FolderStructureReadOnly());
  EXPECT_FALSE(FSettings->RegisteredDocTypesOnly());
  EXPECT_TRUE(FSettings->AllowURL());
  EXPECT_TRUE(FSettings->AllowLinks());
  EXPECT_TRUE(FSettings->AllowNULL());
  EXPECT_FALSE(FSettings->AllowEditAutoDocuments);
  EXPECT_EQ(FSettings->ObjectNodes(), TADCObjectNodes({adcn_DataBase, adcn_Project, adcn_Location,
                                                       adcn_Measurementpoint}));
  EXPECT_EQ(FSettings->HelpClassID(), 11370);
  EXPECT_EQ(FSettings->DatabaseSettingsDocTypes()->Count(), 0);

  // A document type can also be created as a root of its own, which shows its defaults without any
  // settings object or ini section around it.
  auto docType = TG_Varnik::CreateRoot<TGClass_DatabaseSettingsDocType>();
  EXPECT_EQ(docType->ZipType(), zo_Userdefined);
  EXPECT_TRUE(docType->AllowStoreDB());
  EXPECT_TRUE(docType->AllowStoreLink());
  EXPECT_TRUE(docType->AllowEdit());
  EXPECT_TRUE(docType->CanAdd());
  EXPECT_EQ(docType->MaxDBSize(), 2048u);
  EXPECT_EQ(docType->HelpClassID(), 11375);
}

TEST_F(DocumentSettingsTest, DocumentsSectionBooleans) {
  // VOMHideEmptyAutoFolders is false only for "false"/"0"; the other two true only for
  // "true"/"1"; an empty or missing value keeps what was there.
  struct TCase {
    std::string Value;
    bool HideEmpty;
    bool ReadOnlyAndEditAuto;
  };
  // "ja" shows the two rules apart: it is not "false" or "0", so HideEmpty becomes true, and it is
  // not "true" or "1", so the other two become false. The empty value leaves all three at their
  // default, false.
  const std::vector<TCase> cases = {
      {"true", true, true}, {"1", true, true},   {"TRUE", true, true},  {"false", false, false},
      {"0", false, false},  {"ja", true, false}, {"Größe", true, false}, {"", false, false},
  };
  for (const TCase& c : cases) {
    // Each case needs new settings. Otherwise the last row, with its empty value, would keep the
    // true that "Größe" left in VOMHideEmptyAutoFolders.
    FSettings = TG_Varnik::CreateRoot<TGClass_DatabaseSettingsDocuments>();
    Read("[Documents]\nVOMHideEmptyAutoFolders=" + c.Value + "\nFolderStructureReadOnly=" +
         c.Value + "\nAllowEditAutoDocuments=" + c.Value + "\n");
    EXPECT_EQ(FSettings->VOMHideEmptyAutoFolders(), c.HideEmpty) << c.Value;
    EXPECT_EQ(FSettings->FolderStructureReadOnly(), c.ReadOnlyAndEditAuto) << c.Value;
    EXPECT_EQ(FSettings->AllowEditAutoDocuments, c.ReadOnlyAndEditAuto) << c.Value;
  }
}

TEST_F(DocumentSettingsTest, MissingKeysKeepTheItems) {
  // The items are first set to the opposite of their defaults, so a read that put defaults back
  // would be noticed.
  FSettings->SetPVBoolean(TGClass_DatabaseSettingsDocuments::VOMHideEmptyAutoFoldersIdent, true);
  FSettings->SetPVBoolean(TGClass_DatabaseSettingsDocuments::FolderStructureReadOnlyIdent, true);
  FSettings->AllowEditAutoDocuments = true;
  FSettings->SetAllowOnLocation(false);
  // Both sections exist but hold none of the wanted keys. An empty [DocumentLinks] does not clear
  // the owner kinds: Location stays off as set above and Database stays on.
  Read("[Documents]\nOther=1\n[DocumentLinks]\n");
  EXPECT_TRUE(FSettings->VOMHideEmptyAutoFolders());
  EXPECT_TRUE(FSettings->FolderStructureReadOnly());
  EXPECT_TRUE(FSettings->AllowEditAutoDocuments);
  EXPECT_TRUE(FSettings->AllowOnDatabase());
  EXPECT_FALSE(FSettings->AllowOnLocation());
  EXPECT_EQ(FSettings->DatabaseSettingsDocTypes()->Count(), 0);
}

TEST_F(DocumentSettingsTest, DocumentLinksListTheOwnerKinds) {
  struct TCase {
    std::string Section;
    TADCObjectNodes Expected;
  };
  // Only the values count; the key names L1, A or X are free. One entry is enough to replace the
  // default set of four, so "L1=Project" leaves Project alone. Case is ignored and unknown words
  // are skipped, so a section with nothing but "Straße" ends in the empty set, not in the default.
  const std::vector<TCase> cases = {
      {"L1=Project\n", TADCObjectNodes({adcn_Project})},
      {"A=database\nB=MEASUREMENTPOINT\n", TADCObjectNodes({adcn_DataBase, adcn_Measurementpoint})},
      {"X=Location\nY=Project\nZ=Unbekannt\n", TADCObjectNodes({adcn_Project, adcn_Location})},
      {"X=Straße\n", TADCObjectNodes()},
  };
  for (const TCase& c : cases) {
    FSettings = TG_Varnik::CreateRoot<TGClass_DatabaseSettingsDocuments>();
    Read("[DocumentLinks]\n" + c.Section);
    EXPECT_EQ(FSettings->ObjectNodes(), c.Expected) << c.Section;
  }
}

TEST_F(DocumentSettingsTest, DocumentTypesFromTheirSections) {
  // T2 holds just a blank and yields no type, so five entries give four types: PDF, DWG, TXT and
  // DOC at indexes 0 to 3. Each name is also the section where the details of that type are looked
  // up.
  Read(
      "[DocumentTypes]\nT1=PDF\nT2= \nT3=DWG\nT4=TXT\nT5=DOC\n"
      "[PDF]\nCompression=yes\nStoreInDB=false\nLinkToFile=FALSE\nMaxDBDocSize=abc\n"
      "[DWG]\nCompression=false\nEditDocument=nein\nMaxDBDocSize=512\nPossible=x\n"
      "[TXT]\nCompression=True\nStoreInDB=true\nMaxDBDocSize=-5\n");
  ASSERT_EQ(FSettings->DatabaseSettingsDocTypes()->Count(), 4);

  const TGClass_DatabaseSettingsDocType* pdf = DocType(0);
  EXPECT_EQ(pdf->DocExtension(), "PDF");
  // "yes" is neither true nor false for Compression, so the default stays.
  EXPECT_EQ(pdf->ZipType(), zo_Userdefined);
  EXPECT_FALSE(pdf->AllowStoreDB());
  EXPECT_FALSE(pdf->AllowStoreLink());
  // [PDF] turns off both ways of storing, in the database and as a link, and with neither left
  // nothing can be added.
  EXPECT_FALSE(pdf->CanAdd());
  EXPECT_TRUE(pdf->AllowEdit());
  // "abc" is no number, so the default of 2048 stays. The negative size in [TXT] ends the same
  // way.
  EXPECT_EQ(pdf->MaxDBSize(), 2048u);

  const TGClass_DatabaseSettingsDocType* dwg = DocType(1);
  EXPECT_EQ(dwg->DocExtension(), "DWG");
  EXPECT_EQ(dwg->ZipType(), zo_uncompressedOnly);
  // Unlike Compression, EditDocument takes an unknown word such as "nein" as false. An absent key
  // keeps true, as with PDF above.
  EXPECT_FALSE(dwg->AllowEdit());
  EXPECT_TRUE(dwg->CanAdd());
  EXPECT_EQ(dwg->MaxDBSize(), 512u);

  const TGClass_DatabaseSettingsDocType* txt = DocType(2);
  EXPECT_EQ(txt->ZipType(), zo_compressedOnly);
  EXPECT_TRUE(txt->AllowStoreDB());
  EXPECT_EQ(txt->MaxDBSize(), 2048u);

  // No own section: all defaults.
  const TGClass_DatabaseSettingsDocType* doc = DocType(3);
  EXPECT_EQ(doc->DocExtension(), "DOC");
  EXPECT_EQ(doc->ZipType(), zo_Userdefined);
  EXPECT_TRUE(doc->AllowStoreDB() && doc->AllowStoreLink() && doc->AllowEdit());
}

// Reading does not clear the collection or look for duplicates, so the same extension stands at
// index 0 and at index 1. A caller that wants a clean reload needs a new settings object.
TEST_F(DocumentSettingsTest, ReadingTwiceAppendsTheTypesAgain) {
  const std::string ini = "[DocumentTypes]\nT1=PDF\n";
  Read(ini);
  Read(ini);
  ASSERT_EQ(FSettings->DatabaseSettingsDocTypes()->Count(), 2);
  EXPECT_EQ(DocType(1)->DocExtension(), "PDF");
}

TEST_F(DocumentSettingsTest, GetDocTypeIntfMatchesTheExtensionExactly) {
  Read("[DocumentTypes]\nT1=PDF\nT2=JPG\n[JPG]\nEditDocument=false\nCompression=TRUE\n");
  IVarnikDatabaseSettingsDocType* jpg = FSettings->GetDocTypeIntf("JPG");
  ASSERT_NE(jpg, nullptr);
  EXPECT_FALSE(jpg->AllowEdit());
  EXPECT_EQ(jpg->ZipType(), zo_compressedOnly);
  // The interface points at the object inside the collection, not at a copy, so both changes must
  // show through DocType(1).
  jpg->SetAllowEdit(true);
  jpg->SetZipType(zo_uncompressedOnly);
  EXPECT_TRUE(DocType(1)->AllowEdit());
  EXPECT_EQ(DocType(1)->ZipType(), zo_uncompressedOnly);

  // Extensions are compared with their case, unlike the owner kinds and alias names. No match
  // gives a null pointer, which callers have to check for.
  EXPECT_EQ(FSettings->GetDocTypeIntf("jpg"), nullptr);
  EXPECT_EQ(FSettings->GetDocTypeIntf("TIF"), nullptr);
}

TEST_F(DocumentSettingsTest, DefaultTreesPerOwnerKind) {
  // Before any read there is no tree object at all: the answer is null and not an empty list.
  for (TADC_TreeEntryType kind : {AdcTet_Unknown, AdcTet_Folder, AdcTet_Document, AdcTet_Database,
                                  AdcTet_Project, AdcTet_Location, AdcTet_InvId})
    EXPECT_EQ(FSettings->GetDefTree(kind), nullptr) << int(kind);

  Read(
      "[DataBase_DocumentTree]\nF1=Gutachten\n"
      "[Project_DocumentTree]\nF1=Pläne\nF2=Fotos\n"
      "[Measurementpoint_DocumentTree]\nM=Messwerte\n");
  ASSERT_NE(FSettings->GetDefTree(AdcTet_Database), nullptr);
  // A tree keeps the lines of its section as they stand, key included, and Text ends each one with
  // CR LF.
  EXPECT_EQ(FSettings->GetDefTree(AdcTet_Database)->Text(), "F1=Gutachten\r\n");
  ASSERT_NE(FSettings->GetDefTree(AdcTet_Project), nullptr);
  EXPECT_EQ(FSettings->GetDefTree(AdcTet_Project)->Count(), 2);
  EXPECT_EQ((*FSettings->GetDefTree(AdcTet_Project))[0], "F1=Pläne");
  EXPECT_EQ(FSettings->GetDefTree(AdcTet_Location), nullptr);
  // The section for measuring points is named Measurementpoint_DocumentTree, but its tree is found
  // under AdcTet_InvId.
  ASSERT_NE(FSettings->GetDefTree(AdcTet_InvId), nullptr);
  EXPECT_EQ((*FSettings->GetDefTree(AdcTet_InvId))[0], "M=Messwerte");
  EXPECT_EQ(FSettings->GetDefTree(AdcTet_Folder), nullptr);

  // A second read replaces a tree; an absent section keeps it.
  Read("[Project_DocumentTree]\nF1=Berichte\n");
  // The two earlier lines are gone: the new section replaces the tree and is not merged into it.
  EXPECT_EQ(FSettings->GetDefTree(AdcTet_Project)->Count(), 1);
  EXPECT_EQ((*FSettings->GetDefTree(AdcTet_Project))[0], "F1=Berichte");
  EXPECT_EQ(FSettings->GetDefTree(AdcTet_Database)->Count(), 1);
}

TEST_F(DocumentSettingsTest, ClassJsonRoundTripKeepsTypes) {
  Read("[DocumentTypes]\nT1=PDF\n[PDF]\nCompression=false\nMaxDBDocSize=100\n"
       "[DocumentLinks]\nA=Project\n");
  const std::string json = FSettings->SaveToClassJSONString();
  // The target starts with defaults, where Database is allowed and no type exists. The values
  // checked below differ from those defaults, so they must have come from the JSON text.
  auto loaded = TG_Varnik::CreateRoot<TGClass_DatabaseSettingsDocuments>();
  loaded->LoadFromClassJSONString(json);
  EXPECT_FALSE(loaded->AllowOnDatabase());
  EXPECT_TRUE(loaded->AllowOnProject());
  ASSERT_EQ(loaded->DatabaseSettingsDocTypes()->Count(), 1);
  const TGClass_DatabaseSettingsDocType* pdf = loaded->DatabaseSettingsDocTypes()->DocType(0);
  EXPECT_EQ(pdf->DocExtension(), "PDF");
  EXPECT_EQ(pdf->ZipType(), zo_uncompressedOnly);
  EXPECT_EQ(pdf->MaxDBSize(), 100u);
}

TEST_F(DocumentSettingsTest, ClassesNameTheirItems) {
  ExpectRealClassesNameTheirItems(
      {"TGClass_DatabaseSettingsDocuments", "TGClass_DatabaseSettingsDocType",
       "TGClass_DatabaseSettingsDocTypes", "TGClass_VirtualProjectSetting",
       "TGClass_VirtualProjectSettings", "TGClass_VirtualProjectManagement",
       "TGClass_DatabaseSettingsList"});
}

// ---- Alias names ----

TEST(ADCAliasNamesTest, AliasLookupAndPhysicalNames) {
  TADCAliasNames aliases;
  // Builds an entry and hands it over to the collection, which owns it from then on. The order of
  // the calls gives the indexes used with At below.
  auto add = [&](std::string alias, std::string param) {
    auto name = std::make_unique<TADCAliasName>();
    name->Alias = std::move(alias);
    name->Param = std::move(param);
    aliases.Insert(std::move(name));
  };
  add("$DOCS$", "C:\\Data");
  add("$ÄRCHIV$", "D:\\Ablage");

  // The lookup ignores case, for umlauts too: "$ärchiv$" finds "$ÄRCHIV$". It returns the
  // collection's own entry, so the pointers can be compared.
  EXPECT_EQ(aliases.GetAlias("$docs$"), aliases.At(0));
  EXPECT_EQ(aliases.GetAlias("$ärchiv$"), aliases.At(1));
  EXPECT_TRUE(aliases.HasAlias("$Docs$"));
  // The whole alias must match; a shorter name that is merely similar is not accepted.
  EXPECT_FALSE(aliases.HasAlias("$DOC$"));
  EXPECT_TRUE(aliases.At(0)->RemoveFolders.empty() && aliases.At(0)->RemoveFoldersM.empty());

  struct TCase {
    std::string Aliased;
    std::string Physical;
  };
  // Aliases are replaced wherever they occur, not just at the start: in the second row the inner
  // "$Docs$" becomes "C:\Data" as well. A path without an alias comes back unchanged.
  const std::vector<TCase> cases = {
      {"$docs$\\a.pdf", "C:\\Data\\a.pdf"},
      {"$DOCS$\\x\\$Docs$.txt", "C:\\Data\\x\\C:\\Data.txt"},
      {"$ärchiv$\\Bericht Müller.pdf", "D:\\Ablage\\Bericht Müller.pdf"},
      {"E:\\plain.pdf", "E:\\plain.pdf"},
      {"", ""},
  };
  for (const TCase& c : cases) EXPECT_EQ(aliases.GetPhysicalFileName(c.Aliased), c.Physical);
}

TEST(ADCAliasNamesTest, EmptyCollection) {
  TADCAliasNames aliases;
  // With no entries the lookup gives null, and the path keeps its alias text without an error.
  EXPECT_EQ(aliases.GetAlias("$DOCS$"), nullptr);
  EXPECT_EQ(aliases.GetPhysicalFileName("$DOCS$\\a.pdf"), "$DOCS$\\a.pdf");
}

}  // namespace
}  // namespace varnik
