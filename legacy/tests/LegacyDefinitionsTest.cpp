// The older object type definitions, input-mask registration and masks: their field orders and
// version gates, the reading rules of their texts, and their conversion by the current loaders.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "catalogues/CatalogueServices.h"
#include "catalogues/masks/InputMask.h"
#include "catalogues/masks/InputMaskRegistration.h"
#include "core/app/LocalizeStrings.h"
#include "core/model/LegacyStream.h"
#include "core/model/ValueLists.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/CodePage.h"
#include "core/util/ClassStream.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "database/DatabaseClasses.h"
#include "legacy/LegacyStreamClasses.h"
#include "legacy/definitions/LegacyMasks.h"
#include "legacy/definitions/LegacyObjectTypes.h"
#include "legacy/definitions/LegacyTableFields.h"
#include "legacy/definitions/LegacyValidators.h"
#include "legacy/tests/support/LegacyDefinitionStreams.h"
#include "model/definitions/DefinitionsClasses.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/definitions/ObjectTypeVars.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/TableClasses.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"

namespace varnik {
namespace {

using namespace legacydefs;

// Puts together older class streams with the helpers of legacydefs and checks them on two levels:
// read object by object through FLegacy, with the raw fields compared, and written to a temporary
// file that the current loaders convert. The first level pins what each version stores and which
// defaults and scaling apply; the second pins what reaches the current objects, which must then
// survive a save and reload. The fixture registers both the current and the older classes before
// any read. The last test feeds cut or false streams to TSReader directly.
void ProvideDefinitionTestClasses() {
  ProvideTableClasses();
  ProvideDefinitionsClasses();
  ProvideDatabaseClasses();
  ProvideCatalogueClasses();
}

// Cyrillic bytes of code page 1251 ("Проба"): every byte 192 or above.
const std::string kCyrillicBytes = WideToAnsi("Проба", 1251);

class LegacyDefinitionsTest : public TTempFolderTest {
 protected:
  // Both registrations are needed: the older classes are found by their stream codes, and the
  // conversion tests create current objects from what those classes read.
  LegacyDefinitionsTest() : TTempFolderTest("legacydefs") {
    RegisterCoreClassesOnce(&ProvideDefinitionTestClasses);
    RegisterLegacyStreamClasses();
  }

  // The object the bytes hold, read in the string mode as a loader reads it.
  template <typename T>
  std::unique_ptr<T> Read(const std::string& bytes, std::uint8_t mode = 0) {
    return FLegacy.Read<T>(bytes, mode);
  }

  // Saved as a class stream and read back, the converted object is unchanged.
  template <typename T>
  void ExpectRoundTrip(T& converted) {
    // The reload works on a copy in a second stream, so the saved one needs no rewinding. The
    // comparison is an EXPECT, so a difference is reported and the calling test goes on.
    TVarnikStream saved;
    converted.SaveVarnikClassToStream(saved);
    TVarnikStream stream;
    stream.CopyFrom(saved);
    auto reloaded = TG_Varnik::CreateRoot<T>();
    reloaded->LoadVarnikClassFromStream(stream);
    EXPECT_TRUE(reloaded->Compare_ClassIdenticalWith(&converted));
  }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  TLegacyTestReader FLegacy;
  // Filled anew for each case of the damaged-stream test, before the TSReader on it is built. As a
  // member it outlives each of those readers.
  TVarnikStream FStream;
};

TEST_F(LegacyDefinitionsTest, EveryClassOfTheFamilyIsRegisteredUnderItsCode) {
  // The codes are written out as numbers because they are part of the stored files: a class
  // registered under another code could no longer be found when an existing file is read.
  const std::vector<std::pair<std::int16_t, const char*>> classes = {
      {1554, "TVAL_PictureValid"}, {1555, "TVAL_RealValid"},   {1556, "TVAL_RangeValid"}, {1557, "TVAL_LookUpValid"},
      {1558, "TVAL_DictValid"},    {2020, "TMEntry"},          {2021, "TMaske"},          {2022, "TMasken"},
      {2070, "TLTO_TblFldEntry"},  {2071, "TLTO_StrEntrys"},   {2073, "TLTO_GenericDes"}, {2076, "TLTO_LocType"},
      {2080, "TLTO_LocStrs"},      {2081, "TLTO_LTP"},         {2082, "TLTO_MaskList"},   {2083, "TLTO_MaskReg"},
      {2084, "TLTO_LocTypeVar"}};
  for (const auto& [code, name] : classes) {
    const TSObjectClass* found = FindStreamClass(code);
    // Stops at the first missing class, since the name check below dereferences the result.
    ASSERT_NE(found, nullptr) << code;
    EXPECT_EQ(found->Name, name);
  }
  // Codes between them belong to no class of this family.
  for (std::int16_t unused : {2072, 2074, 2075, 2077, 2078, 2079}) EXPECT_EQ(FindStreamClass(unused), nullptr) << unused;
}

TEST_F(LegacyDefinitionsTest, FieldEntryReadsItsTwelveFieldsAndAssignsOnlyItsOwnClass) {
  // The values are nearly all different, so two fields read in swapped order cannot pass
  // unnoticed. The negative options and the umlaut test the sign and the 8-bit text.
  const TStreamField stored{"TIEFE", 'N', 8, 2, 3, -5, "Tiefe ü", "DIC", "GRP", "m", "0.00", "1"};
  auto entry = Read<TLTO_TblFldEntry>(FieldEntry(stored));
  ASSERT_NE(entry, nullptr);
  const TLegacyFieldDef def = entry->FieldDef();
  EXPECT_EQ(def.Name, "TIEFE");
  EXPECT_EQ(def.Type, "N");
  EXPECT_EQ(def.Length, 8);
  EXPECT_EQ(def.Decimals, 2);
  EXPECT_EQ(def.Number, 3);
  // The entry keeps the signed value in FldOpt, and FieldDef gives the same bits unsigned: -5
  // becomes 0xFFFFFFFB.
  EXPECT_EQ(def.Options, static_cast<std::uint32_t>(-5));
  EXPECT_EQ(def.LongName, "Tiefe ü");
  EXPECT_EQ(def.Dictionary, "DIC");
  EXPECT_EQ(def.Group, "GRP");
  EXPECT_EQ(def.Unit, "m");
  EXPECT_EQ(def.Format, "0.00");
  EXPECT_EQ(def.Default, "1");

  TLTO_TblFldEntry copy;
  copy.Assign(*entry);
  EXPECT_EQ(copy.FieldDef().LongName, "Tiefe ü");
  EXPECT_EQ(copy.FldOpt, -5);
  // Another class of the same family is refused with std::invalid_argument, not with the
  // EVarnikError that damaged streams raise.
  EXPECT_THROW(copy.Assign(TLTO_GenericDes{}), std::invalid_argument);
}

TEST_F(LegacyDefinitionsTest, DictionaryInputTypeFollowsTheBitsOfItsOptions) {
  // The cases fit one order of tests. With bit 1 set, bit 2 gives NoEditC, else bit 0 decides
  // between EditK and NoEditK, and bits 3 and 4 do not count (0b11010). Without bit 1, bit 3 leads
  // to the TVQK kinds, and without both, bit 0 alone chooses between TVQC_Multi and TVQC_Single.
  // The value -1 has all bits set and must be caught first, or it would come out like 0b00111.
  const struct {
    std::int32_t Options;
    TVAL_InpFldType Expected;
  } cases[] = {
      {-1, TV_NoDict},          {0b00110, TVKK_NoEditC},    {0b00111, TVKK_NoEditC}, {0b00011, TVKK_EditK},
      {0b00010, TVKK_NoEditK},  {0b11010, TVKK_NoEditK},    {0b01001, TVQK_Multi},   {0b11000, TVQK_SingleNorm},
      {0b01000, TVQK_Single},   {0b00001, TVQC_Multi},      {0b10001, TVQC_Multi},   {0, TVQC_Single},
      {0b10100, TVQC_Single},
  };
  for (const auto& c : cases) {
    TVAL_DictValid valid;
    valid.Options = c.Options;
    EXPECT_EQ(valid.GetDictionaryInputType(), c.Expected) << c.Options;
  }
}

TEST_F(LegacyDefinitionsTest, TableStructureByTypePrefersAFirstMainTableElseTheLastMainAfterIt) {
  // Main is a single bit of the options, not the whole value: in the fourth case options 3 count
  // as main and options 2 do not.
  constexpr std::int32_t kMain = 1;
  // If the first structure of the asked type is main, it wins at once, even over later main ones.
  // If it is not, each later main one replaces the choice, so the last remains: options 0, 1, 1
  // give index 2. Without a main one the first stays.
  const struct {
    const char* Name;
    std::vector<std::pair<std::int32_t, std::int32_t>> Structures;  // type, options
    std::int32_t Asked;
    int Expected;  // index of the structure, -1 none
  } cases[] = {
      {"not main, main, main", {{5, 0}, {5, kMain}, {5, kMain}}, 5, 2},
      {"main first wins at once", {{5, kMain}, {5, kMain}}, 5, 0},
      {"no main: the first", {{5, 0}, {5, 0}}, 5, 0},
      {"other types passed over", {{3, kMain}, {5, 2}, {3, kMain}, {5, 3}}, 5, 3},
      {"no such type", {{3, kMain}}, 5, -1},
      {"none at all", {}, 5, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<std::string> structures;
    int n = 0;
    // The descriptor carries the position among all structures, other types included, so the name
    // found tells the index: in the fourth case the second structure of type 5 is "T3".
    for (const auto& [type, options] : c.Structures)
      structures.push_back(LocStrs({.Descriptor = "T" + std::to_string(n++), .Options = options, .Type = type}));
    auto ltp = Read<TLTO_LTP>(LTPFile(1, {}, structures));
    ASSERT_NE(ltp, nullptr);
    const TLTO_LocStrs* found = ltp->LTPTableStrucByType(c.Asked);
    // An unknown type and an empty list both give a null pointer, not an error, so callers have to
    // test the result.
    if (c.Expected < 0) {
      EXPECT_EQ(found, nullptr);
    } else {
      ASSERT_NE(found, nullptr);
      EXPECT_EQ(found->Descriptor, "T" + std::to_string(c.Expected));
    }
  }
}

TEST_F(LegacyDefinitionsTest, DefinitionsOfVersionOneConvertThroughTheDefinitionsLoader) {
  // The type name is passed as raw 1251 bytes and the stream gives no language for it, while the
  // variable in the same type has a Western umlaut. Both must come out right below.
  const std::string types = LocType("BOHRUNG", kCyrillicBytes, 12, {"LOCHEAD", "LOCBASE"},
                                    {LocTypeVar("makro", "Makro ä", 5, "Wert")});
  // A type without tables and variables, placed behind one that has both: empty lists must read
  // without disturbing what follows.
  const std::string plain = LocType("PEGEL", "Pegel", 0, {}, {});
  TStreamStructure head{.Descriptor = "LOCHEAD",
                        .DisplayName = "Kopfdaten ü",
                        .Options = 1,
                        .Type = 1,
                        .Language = 0,
                        .Investigation = "BG",
                        .Fields = {{.Name = "NAME", .Type = 'C', .Length = 20, .Long = "Name ö"},
                                   {.Name = "TIEFE", .Type = 'N', .Length = 8, .Decimals = 2, .Unit = "m"}}};
  // Here the structure states its language, unlike the object type above, so its texts need no
  // detection. The field text is included because it is read inside the structure and has to
  // follow the same language.
  TStreamStructure russian{.Descriptor = "LOCRU",
                           .DisplayName = "Проба",
                           .Type = 2,
                           .Language = 22,
                           .Fields = {{.Name = "F1", .Long = "Глубина"}}};
  WriteBytes("LTPDEF.SYS", LTPFile(1, {types, plain}, {LocStrs(head), LocStrs(russian)}));

  auto definitions = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
  // The ordinary load call of the current class takes the older file, so the conversion is tested
  // by the path a real file takes.
  definitions->LoadVarnikClassFromFile(PathOf("LTPDEF.SYS"), true);

  TGClass_ObjectType* bohrung = definitions->FindObjectType("BOHRUNG");
  ASSERT_NE(bohrung, nullptr);
  // Display names of object types are of unknown language: Cyrillic bytes are detected.
  EXPECT_EQ(bohrung->DisplayNameCLDefault(), "Проба");
  EXPECT_EQ(bohrung->Options(), 12u);
  // A sorted string list: the tables in sorted order.
  EXPECT_EQ(bohrung->CoreTableNames()->GetString(0), "LOCBASE");
  EXPECT_EQ(bohrung->CoreTableNames()->GetString(1), "LOCHEAD");
  // A variable is found by the descriptor of its object type together with its own.
  const TGClass_ObjectTypeVar* var = definitions->FindObjectTypeVarByDescriptor("BOHRUNG", "makro");
  ASSERT_NE(var, nullptr);
  EXPECT_EQ(var->DisplayNameCLDefault(), "Makro ä");
  EXPECT_EQ(var->ObjectTypeVarValue(), "Wert");
  EXPECT_NE(definitions->FindObjectType("PEGEL"), nullptr);

  TGClass_TableStructure* loadedHead = definitions->FindDefinitionsCoreStructure("LOCHEAD");
  ASSERT_NE(loadedHead, nullptr);
  const TGClass_TableDescription* description = loadedHead->GetDescription();
  EXPECT_EQ(description->DisplayNameCLDefault(), "Kopfdaten ü");
  EXPECT_EQ(description->Tab_Opt(), 1u);
  EXPECT_EQ(description->Tab_Type(), 1);
  EXPECT_EQ(description->Tab_InvestigationType(), "BG");
  const TGClass_FieldDef* depth = loadedHead->GetFieldDefs()->FindFieldDef("TIEFE");
  ASSERT_NE(depth, nullptr);
  EXPECT_EQ(depth->Field_Type(), "N");
  EXPECT_EQ(depth->Field_Len(), 8);
  EXPECT_EQ(depth->Field_Dec(), 2);
  EXPECT_EQ(depth->Field_Unit(), "m");

  // Language 22: the name and the field texts are read as Cyrillic.
  TGClass_TableStructure* loadedRussian = definitions->FindDefinitionsCoreStructure("LOCRU");
  ASSERT_NE(loadedRussian, nullptr);
  EXPECT_EQ(loadedRussian->GetDescription()->DisplayNameCLDefault(), "Проба");
  EXPECT_EQ(loadedRussian->GetDescription()->Tab_Language(), 22);
  ASSERT_NE(loadedRussian->GetFieldDefs()->FindFieldDef("F1"), nullptr);
  EXPECT_EQ(loadedRussian->GetFieldDefs()->FindFieldDef("F1")->Field_LongLocalizeStrings()->GetString(gstr_automatic),
            "Глубина");

  // Covers the converted texts in both scripts as well: they must survive in the current form,
  // where the older reading rules no longer apply.
  ExpectRoundTrip(*definitions);
}

TEST_F(LegacyDefinitionsTest, MaskRegistrationOfVersionOneConvertsThroughTheRegistrationLoader) {
  // "Erste ä" has one high byte among ASCII letters and must stay Western, while the name of M2
  // consists of high bytes only and is taken as Cyrillic. The options choose the mask type: 3
  // gives filter data, and 2 with 256 added, which is bit 8, gives sub-layer data.
  const std::string masks[] = {GenericDes("M1", WideToAnsi("Erste ä", 1252), 2 | 256), GenericDes("M2", kCyrillicBytes, 3),
                               GenericDes("M3", "Dritte", 0)};
  // LOCHEAD names its masks in another order than they are registered, and LOCBASE has an empty
  // list, which must load too.
  WriteBytes("MSKREG.SYS", MaskRegFile(1, {masks[0], masks[1], masks[2]},
                                       {MaskList("LOCHEAD", {"M3", "M1"}), MaskList("LOCBASE", {})}));
  auto registration = TG_Varnik::CreateRoot<TGClass_InputMaskRegistration>();
  registration->SetSystemFolder(PathOf("") + "/");
  registration->LoadVarnikClassFromFile(PathOf("MSKREG.SYS"), true);

  const TGClass_InputMaskRegistrationItem* first = registration->GetRegistrationItemByDescriptor("M1");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->DisplayNameCLDefault(), "Erste ä");
  // Bit 8 on a layer-data mask: a sub-layer mask.
  EXPECT_EQ(first->MaskType(), gmaskt_SubLayerData);
  const TGClass_InputMaskRegistrationItem* second = registration->GetRegistrationItemByDescriptor("M2");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->DisplayNameCLDefault(), "Проба");  // the names are read in the detecting mode
  EXPECT_EQ(second->MaskType(), gmaskt_FilterData);
  EXPECT_TRUE(registration->InputMaskListHasItem("LOCHEAD", "M1"));
  EXPECT_TRUE(registration->InputMaskListHasItem("LOCHEAD", "M3"));
  // M2 is registered but not listed for LOCHEAD: being known and being offered for a table are
  // separate things.
  EXPECT_FALSE(registration->InputMaskListHasItem("LOCHEAD", "M2"));

  ExpectRoundTrip(*registration);
}

// An older mask with one entry of every kind, as a file of the version.
TStreamMask MaskOfEveryKind() {
  // No size is given here; the helper's own values are the 600 x 400 that the tests expect from
  // version 3 on.
  TStreamMask mask{.Descriptor = "OLD", .DisplayName = "Alte Maske", .Caption = "Titel ä"};
  // The tests address these entries by position: 0 text, 1 frame, 2 the edit with all optional
  // fields set, 3 the dictionary combo, then memo and button. A new entry belongs at the end, and
  // the expected counts of 6 and 5 change with it.
  const std::vector<TStreamEntry> entries = {
      {.Left = 25, .Top = 5, .Width = 100, .Height = 21, .EType = METext, .EText = "Beschriftung"},
      {.Left = 10, .Top = 10, .Width = 50, .Height = 3, .EType = MEFrame},
      {.Left = 25, .Top = 40, .Width = 80, .Height = 21, .EType = MEEdit, .DataFld = "TIEFE", .VType = VRangeV,
       .Validator = RangeValid(-3, 9), .ShortHlp = "kurz", .Pflicht = true, .Disabled = true, .CharCase = 2,
       .AsMemo = true, .JoinFields = true, .Align = 2, .Border = 1, .Color = 0x0000FF},
      {.Left = 5, .Top = 70, .Width = 80, .Height = 21, .EType = MEEdit, .DataFld = "STRAT", .VType = VDictComboV,
       .Validator = DictValid(0)},
      {.Left = 5, .Top = 100, .Width = 80, .Height = 21, .EType = MEEdit, .DataFld = "BEM", .VType = VMemoV},
      {.Left = 50, .Top = 50, .Width = 40, .Height = 20, .EType = MEButton, .EText = "Los", .Border = 2},
  };
  mask.Pages = {{"Seite 1", entries}};
  return mask;
}

TEST_F(LegacyDefinitionsTest, MaskVersionsGateTheirEntryFieldsAndDefaults) {
  // The edit is stored with values unlike the defaults, so a field that a version lacks shows by
  // its default: alignment 2 becomes 1 and border 1 becomes 0 in version 1. Case, alignment,
  // border and colour arrive with version 2, size and scale with version 3, the memo and join
  // flags with version 4.
  const struct {
    std::uint8_t Version;
    bool Scaled;               // stored scaled (versions above 2 only)
    std::int32_t Width, Height;
    std::uint8_t EditCharCase;
    bool EditAsMemo;
    std::uint8_t EditAlign, EditBorder, FrameBorder;
    std::uint32_t EditColor;
    TMaskEType TextBecomes;
    std::int16_t EditLeft, FrameHeight;
  } cases[] = {
      // Version 1: no later fields; text entries become static ones; 506 x 281, scaled by 0.8.
      {1, false, 506, 281, 0, false, 1, 0, 1, 0, MEStatic, 20, 2},
      {2, false, 506, 281, 2, false, 2, 1, 0, 0xFF, METext, 20, 2},
      // Version 3: the size and scale are stored; no memo and join flags yet.
      {3, true, 600, 400, 2, false, 2, 1, 0, 0xFF, METext, 25, 3},
      {3, false, 600, 400, 2, false, 2, 1, 0, 0xFF, METext, 20, 2},
      {4, true, 600, 400, 2, true, 2, 1, 0, 0xFF, METext, 25, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.Version));
    TStreamMask stored = MaskOfEveryKind();
    stored.IsScaled = c.Scaled;
    auto mask = Read<TMasken>(MaskFile(stored, c.Version));
    ASSERT_NE(mask, nullptr);
    // Only the entries are scaled, not the mask: the unscaled version 3 mask keeps 600 x 400 while
    // its edit moves from 25 to 20.
    EXPECT_EQ(mask->Width, c.Width);
    EXPECT_EQ(mask->Height, c.Height);
    // True even where false was stored, because the reader has scaled the entries by then. A
    // second scaling by the caller would shrink them again.
    EXPECT_TRUE(mask->IsScaled);
    EXPECT_EQ(mask->MaskLanguage, 0);
    ASSERT_EQ(mask->Pages().size(), 1u);
    const std::vector<TMEntry*> entries = mask->Pages()[0]->Entries();
    ASSERT_EQ(entries.size(), 6u);
    const TMEntry& text = *entries[0];
    const TMEntry& frame = *entries[1];
    const TMEntry& edit = *entries[2];
    EXPECT_EQ(text.EType, c.TextBecomes);
    EXPECT_EQ(text.EText, "Beschriftung");
    if (c.Version == 1) {
      EXPECT_EQ(text.Align, 1);
      EXPECT_EQ(text.Border, 0);  // the replacing static entry has no border
      EXPECT_EQ(mask->Pages()[0]->CountEntryType(METext), 0);
      EXPECT_EQ(mask->Pages()[0]->CountEntryType(MEStatic), 1);
    }
    // Version 1 gives the frame a border of 1 though none was asked for; from version 2 on the
    // stored 0 is kept.
    EXPECT_EQ(frame.Border, c.FrameBorder);
    EXPECT_EQ(edit.CharCase, c.EditCharCase);
    EXPECT_EQ(edit.AsMemo, c.EditAsMemo);
    // One expected value serves both flags, since they enter the format together in version 4.
    EXPECT_EQ(edit.JoinFields, c.EditAsMemo);
    EXPECT_EQ(edit.Align, c.EditAlign);
    EXPECT_EQ(edit.Border, c.EditBorder);
    EXPECT_EQ(edit.Color, c.EditColor);
    EXPECT_TRUE(edit.Pflicht);
    EXPECT_TRUE(edit.Disabled);
    EXPECT_EQ(edit.Left, c.EditLeft);
    EXPECT_EQ(frame.Height, c.FrameHeight);
  }
}

TEST_F(LegacyDefinitionsTest, UnscaledMasksScaleByKindToTheEvenNeighbour) {
  // Left, top and width are multiplied by 0.8 for all kinds here but the button. The height
  // follows only for the frame: the variable text keeps 5, where scaling would give 4. 32767 tests
  // the upper end of the 16-bit range: 26213.6 becomes 26214.
  const struct {
    TMaskEType Kind;
    std::int16_t Left, Top, Width, Height;
    std::int16_t ELeft, ETop, EWidth, EHeight;
  } cases[] = {
      {MEEdit, 25, 5, 100, 21, 20, 4, 80, 21},     // the height of an edit stays
      {MEFrame, 25, 5, 100, 3, 20, 4, 80, 2},      // 2.4 rounds down
      {MEStatic, 3, 7, 11, 9, 2, 6, 9, 9},         // 2.4, 5.6, 8.8
      {MERadio, -25, 0, 1, 1, -20, 0, 1, 1},       // 0.8 rounds up
      {MEVarText, 32767, 1, 2, 5, 26214, 1, 2, 5},
      {MEButton, 25, 5, 100, 21, 25, 5, 100, 21},  // buttons keep their place
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.Kind));
    TStreamMask stored{.Descriptor = "S"};
    stored.Pages = {{"P", {{.Left = c.Left, .Top = c.Top, .Width = c.Width, .Height = c.Height, .EType = c.Kind}}}};
    // Version 2 stores no scale flag, so its entries are always scaled, and unlike version 1 it
    // does not replace text entries.
    auto mask = Read<TMasken>(MaskFile(stored, 2));
    ASSERT_NE(mask, nullptr);
    const TMEntry& entry = *mask->Pages()[0]->Entries()[0];
    EXPECT_EQ(entry.Left, c.ELeft);
    EXPECT_EQ(entry.Top, c.ETop);
    EXPECT_EQ(entry.Width, c.EWidth);
    EXPECT_EQ(entry.Height, c.EHeight);
  }
}

TEST_F(LegacyDefinitionsTest, ValidatorsAreReadOnlyForTheKindsThatStoreOne) {
  TStreamMask stored{.Descriptor = "V"};
  std::vector<TStreamEntry> entries;
  // The validator's bytes follow the entry directly. For a kind that stores none the string stays
  // empty, and a reader that still tried to read one would take the bytes of the next entry.
  const auto edit = [](std::uint8_t kind, std::string validator = {}) {
    return TStreamEntry{.EType = MEEdit, .DataFld = "F", .VType = kind, .Validator = std::move(validator)};
  };
  // The checks below use the positions in this order. Kinds without a validator stand before,
  // between and behind the others, so a wrong decision on one spoils the entries after it.
  entries.push_back(edit(VNoV));
  entries.push_back(edit(VPxPV, PictureValid("##.##")));
  entries.push_back(edit(VRangeV, RangeValid(-3, 9)));
  entries.push_back(edit(VStrLV, LookUpValid({"b", "a"})));
  entries.push_back(edit(VRealV, RealValid(1, 4, 0, 2, true)));
  entries.push_back(edit(VDictV, DictValid(0b01001)));
  entries.push_back(edit(VDictComboV, DictValid(0)));
  entries.push_back(edit(VMemoV));
  entries.push_back(edit(VUserBtn));
  // Two zero bytes are a class code of 0, which stands for no object. The count is given because a
  // plain literal would end at the first zero.
  entries.push_back(edit(VDictV, std::string(2, '\0')));  // an absent validator
  stored.Pages = {{"P", entries}};
  auto mask = Read<TMasken>(MaskFile(stored, 4));
  ASSERT_NE(mask, nullptr);
  const std::vector<TLegacyMaskEntry>& plain = mask->LegacyMask().Pages.at(0).Entries;
  ASSERT_EQ(plain.size(), entries.size());
  EXPECT_EQ(plain[1].Picture, "##.##");
  EXPECT_EQ(plain[2].RangeMin, -3);
  EXPECT_EQ(plain[2].RangeMax, 9);
  // Stored as b, a: the list comes back sorted.
  EXPECT_EQ(plain[3].Strings, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(plain[4].MinPreDecimals, 1);
  EXPECT_EQ(plain[4].MaxPreDecimals, 4);
  EXPECT_EQ(plain[4].MinDecimals, 0);
  EXPECT_EQ(plain[4].MaxDecimals, 2);
  EXPECT_TRUE(plain[4].Signed);
  EXPECT_EQ(plain[5].DictionaryInputType, TVQK_Multi);
  // The combo's stored 0 gains bit 1.
  EXPECT_EQ(plain[6].DictionaryInputType, TVKK_NoEditK);
  // The bit is set in the validator itself, not just in the converted value: 0 becomes 2, which is
  // 0b00010 and so TVKK_NoEditK. The plain dictionary kind at index 5 keeps its options.
  EXPECT_EQ(dynamic_cast<const TVAL_DictValid&>(*mask->Pages()[0]->Entries()[6]->VObj).Options, 2);
  // Index 9 is of a dictionary kind, but with no validator stored it ends as TV_NoDict like the
  // kinds that never have one. Code using VObj must expect null for it.
  for (std::size_t i : {0u, 7u, 8u, 9u}) {
    EXPECT_EQ(mask->Pages()[0]->Entries()[i]->VObj, nullptr) << i;
    EXPECT_EQ(plain[i].DictionaryInputType, TV_NoDict) << i;
  }
  EXPECT_EQ(plain[7].ValidationType, VMemoV);
}

TEST_F(LegacyDefinitionsTest, MasksOfVersionsOneAndThreeConvertThroughTheMaskLoader) {
  for (std::uint8_t version : {1, 3}) {
    SCOPED_TRACE(int(version));
    TStreamMask stored = MaskOfEveryKind();
    // Matters for version 3 only, which then keeps its places. Version 1 has no such flag and is
    // scaled regardless, hence the two sets of bounds below.
    stored.IsScaled = true;
    WriteBytes("OLD.VBM", MaskFile(stored, version));
    // A new registration for each version, since both passes write the same file name: a mask
    // loaded in the first pass cannot be handed out in the second.
    auto registration = TG_Varnik::CreateRoot<TGClass_InputMaskRegistration>();
    registration->SetSystemFolder(PathOf("") + "/");
    // The mask is asked for by descriptor; the loader finds "OLD.VBM" in the system folder set
    // above, so file and folder must be ready before this call.
    TGClass_Mask* mask = registration->LoadVarnikMask("OLD");
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->Descriptor(), "OLD");
    EXPECT_EQ(mask->Name(), "Alte Maske");
    EXPECT_EQ(mask->Width(), version == 1 ? 506 : 600);
    EXPECT_EQ(mask->Height(), version == 1 ? 281 : 400);
    ASSERT_EQ(mask->MaskPages()->Count(), 1);
    const TGClass_MaskItems& items = *mask->MaskPages()->Page(0)->MaskItems();
    // A text entry converts only as the static entry of version 1; the others are skipped.
    ASSERT_EQ(items.Count(), version == 1 ? 6 : 5);
    // The label of version 1 takes position 0 and moves the others up by one; in version 3 the
    // skipped text leaves no gap.
    const int first = version == 1 ? 1 : 0;
    if (version == 1) {
      const auto* label = dynamic_cast<TGClass_MaskItem_Label*>(items.CollectionItemClass(0));
      ASSERT_NE(label, nullptr);
      EXPECT_EQ(label->Position()->UnscaledBounds(), (TRect32{20, 4, 80, 21}));  // scaled by 0.8
      EXPECT_EQ(label->Border(), 0);
    }
    const auto* frame = dynamic_cast<TGClass_MaskItem_Bevel*>(items.CollectionItemClass(first));
    ASSERT_NE(frame, nullptr);
    // The last number is a height: 3 * 0.8 = 2.4 becomes 2 in version 1.
    EXPECT_EQ(frame->Position()->UnscaledBounds(), version == 1 ? (TRect32{8, 8, 40, 2}) : (TRect32{10, 10, 50, 3}));
    const auto* edit = dynamic_cast<TGClass_MaskItem_Edit*>(items.CollectionItemClass(first + 1));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->FieldName(), "TIEFE");
    // The sense is turned round: the stored Disabled flag becomes Enabled false.
    EXPECT_FALSE(edit->Enabled());
    EXPECT_TRUE(edit->Required());
    // The stored 2 means upper case, but version 1 has no such field and falls back to normal.
    EXPECT_EQ(edit->CharCase(), version == 1 ? miechc_Normal : miechc_Uppercase);
    EXPECT_FALSE(edit->Multiline());  // no memo flag before version 4
    EXPECT_EQ(edit->ValidationType(), VRangeV);
    EXPECT_EQ(edit->EditValidRange()->Min(), -3);
    const auto* combo = dynamic_cast<TGClass_MaskItem_Edit*>(items.CollectionItemClass(first + 2));
    ASSERT_NE(combo, nullptr);
    // The combo was stored with options 0, so the bit added while reading must reach the current
    // class too.
    EXPECT_EQ(combo->EditValidDictionary()->DictionaryInputType(), TVKK_NoEditK);

    ExpectRoundTrip(*mask);
  }
}

TEST_F(LegacyDefinitionsTest, DamagedStreamsFailWithAnErrorAndNeverLeaveTheStringModeChanged) {
  const std::string mask = MaskFile(MaskOfEveryKind(), 4);
  // The two bytes are the class code 0x0539, or 1337, which no class registered here uses. The
  // rest of the entry is whole, so the failure comes from the code and not from a lack of bytes.
  std::string wrongValidator = MaskFile(
      {.Descriptor = "W", .Pages = {{"P", {{.VType = VRangeV, .Validator = std::string("\x39\x05", 2)}}}}}, 4);
  const struct {
    const char* Name;
    std::string Bytes;
  } cases[] = {
      {"mask cut in an entry", mask.substr(0, mask.size() / 2)},
      {"mask cut before its last byte", mask.substr(0, mask.size() - 1)},
      {"unknown validator code", wrongValidator},
      // Cut in the field entries, which are read in the Cyrillic mode of language 22.
      {"definitions cut in a table structure",
       LTPFile(1, {}, {LocStrs({.Descriptor = "X", .Language = 22, .Fields = {{.Name = "FELD"}}})}).substr(0, 70)},
      // The header, then a collection claiming 2^31 - 1 items.
      {"registration with a huge count", MaskRegFile(1, {}, {}).substr(0, 21) + std::string("\x32\x00\xff\xff\xff\x7f", 6)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Replaced before the reader is built, so each case starts at the first byte of its own
    // stream.
    FStream = TVarnikStream(std::vector<std::uint8_t>(c.Bytes.begin(), c.Bytes.end()));
    TSReader reader(FStream);
    reader.StreamStringMode = 0;
    // The exact type matters: a huge count must end in EVarnikError, not in a failed allocation,
    // and a short stream likewise.
    EXPECT_THROW(reader.Get(), EVarnikError);
    // In the language 22 case the error leaves the reader in the middle of a changed mode. The old
    // mode has to be restored while the exception passes, or later texts from the same reader
    // would be read as Cyrillic.
    EXPECT_EQ(reader.StreamStringMode, 0);
  }
}

}  // namespace
}  // namespace varnik
