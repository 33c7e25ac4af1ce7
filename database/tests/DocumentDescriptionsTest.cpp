// Document descriptions: description rows, borehole-picture placements, map display options,
// links and the look-ups of files already linked.
#include "database/model/DocumentDescriptions.h"

#include <filesystem>
#include <string>
#include <vector>

#include "core/util/Messages.h"
#include "database/model/DocumentStore.h"
#include "database/tests/support/ModelTestDatabase.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/documents/DocumentItem.h"
#include "model/documents/DocumentStructure.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "sql/DocumentSettings.h"

namespace varnik {
namespace {

class DocumentDescriptionsTest : public TModelDatabaseTest {
 protected:
  DocumentDescriptionsTest() : TModelDatabaseTest("documentdesc") {}

  static void AddDescriptionType(TGClass_ObjectTypeDefinitions& definitions, std::string_view descriptor,
                                 std::initializer_list<const char*> fields) {
    auto* objectType = static_cast<TGClass_ObjectType*>(
        definitions.GetObjectTypes()->AddClassToCollection(TGClass_ObjectType::StaticVarnikClass()));
    objectType->SetDescriptor(descriptor);
    objectType->AddCoreTableDescriptor(descriptor);
    TGClass_TableStructure* structure = definitions.AddCoreTableStructure(descriptor);
    structure->GetDescription()->SetTab_Type(33);
    std::uint16_t count = 1;
    for (const std::string field : fields) {
      const bool text = field == "EGISDISOPT";
      structure->GetFieldDefs()->AddField(field, text ? "C" : "N", text ? 40 : 20, text || field == "ADC_ID" ? 0 : 4,
                                          count++, 0, "");
    }
  }

  // Documents enabled, their tables, and three description types: depths as FROM/TO, as
  // TOP/BOT, and none.
  void Prepare(TGClass_Database& database) const {
    TDocumentStore store(database);
    TGClass_DatabaseSettingsDocuments* settings = store.DOCUMENTS_GetObjectTypeDefs();
    ASSERT_NE(settings, nullptr);
    settings->SetEnabled(true);
    store.DOCUMENTS_CheckOrCreateDatabaseTables(tddl_CheckOrCreate);
    database.ObjectTypeDefinitions = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
    AddDescriptionType(*database.ObjectTypeDefinitions, "AD_BILD",
                       {"ADC_ID", "DEPTHFROM", "DEPTHTO", "PIXTOP", "PIXBOTTOM", "ANGLE", "PIXLEFT"});
    AddDescriptionType(*database.ObjectTypeDefinitions, "AD_LOG", {"ADC_ID", "DEPTHTOP", "DEPTHBOT", "PIXHEADTOP"});
    AddDescriptionType(*database.ObjectTypeDefinitions, "AD_KARTE", {"ADC_ID", "EGISDISOPT"});
    for (const char* type : {"AD_BILD", "AD_LOG", "AD_KARTE"}) database.OBJECTTYPE_CheckObjectTypeADCTables(type);
  }

  static void Insert(TGClass_Database& database, std::string_view table, std::string_view columns,
                     const TVDOParams& values) {
    std::string placeholders;
    for (std::size_t i = 1; i <= values.size(); ++i) placeholders += (i > 1 ? ",:P" : ":P") + std::to_string(i);
    database.VDODatabase->VDO_ExecuteSQL("INSERT INTO " + database.SQL_GetTableName(table) + " (" +
                                             std::string(columns) + ") VALUES (" + placeholders + ")",
                                         values);
  }

  static TGClass_DocumentItem* AddItem(TGClass_DocumentItems& items, std::int32_t id, std::string_view desc) {
    TGClass_DocumentItem* item = items.AddItem();
    item->SetADC_ID(id);
    item->SetADC_NAME("Bild " + std::to_string(id));
    item->SetADC_DESC(desc);
    return item;
  }
};

TEST_F(DocumentDescriptionsTest, BoreholePicturesKeepOnlyThoseWithADepthRange) {
  OnEveryEngine([&](TGClass_Database& database) {
    Prepare(database);
    auto p = [](std::int64_t v) { return TVDOValue(v); };
    Insert(database, "ADC_AD_BILD", "ADC_ID,DEPTHFROM,DEPTHTO,PIXTOP,PIXBOTTOM,ANGLE",
           {{"P1", p(1)}, {"P2", 2.5}, {"P3", 7.25}, {"P4", p(10)}, {"P5", p(900)}, {"P6", p(90)}});
    Insert(database, "ADC_AD_BILD", "ADC_ID,DEPTHFROM,DEPTHTO", {{"P1", p(2)}, {"P2", 3.0}, {"P3", 3.0}});
    Insert(database, "ADC_AD_LOG", "ADC_ID,DEPTHTOP,DEPTHBOT,PIXHEADTOP",
           {{"P1", p(3)}, {"P2", 0.0}, {"P3", 12.0}, {"P4", p(44)}});
    Insert(database, "ADC_AD_KARTE", "ADC_ID,EGISDISOPT", {{"P1", p(4)}, {"P2", std::string("Punkte")}});
    auto items = TG_Varnik::CreateRoot<TGClass_DocumentItems>();
    AddItem(*items, 1, "AD_BILD");
    AddItem(*items, 2, "AD_BILD");    // top equals bottom
    AddItem(*items, 3, "AD_LOG");
    AddItem(*items, 4, "AD_KARTE");   // no depth columns
    AddItem(*items, 5, "UNBEKANNT");  // no description table
    TDocumentDescriptions(database).DOCUMENTS_LoadBoreholeImageDescriptions(*items, "");
    ASSERT_EQ(items->Count(), 2);
    struct TExpected {
      std::int32_t ID;
      double Top, Bottom;
      std::int32_t PixTop, PixBottom, Angle, PixLeft, PixHeaderTop;
    };
    const std::vector<TExpected> expected = {{1, 2.5, 7.25, 10, 900, 90, 0, 0}, {3, 0.0, 12.0, 0, 0, 0, 0, 44}};
    for (std::int32_t i = 0; i < items->Count(); ++i) {
      const TGClass_DocumentItem& item = *items->Item(i);
      const TExpected& e = expected[static_cast<std::size_t>(i)];
      EXPECT_EQ(item.ADC_ID(), e.ID);
      ASSERT_NE(item.ADC_PicLogInfo(), nullptr);
      const TADCPicLogInfo& info = *item.ADC_PicLogInfo();
      EXPECT_DOUBLE_EQ(info.DepthTop, e.Top) << e.ID;
      EXPECT_DOUBLE_EQ(info.DepthBottom, e.Bottom) << e.ID;
      EXPECT_EQ(info.PixTop, e.PixTop) << e.ID;
      EXPECT_EQ(info.PixBottom, e.PixBottom) << e.ID;
      EXPECT_EQ(info.Angle, e.Angle) << e.ID;
      EXPECT_EQ(info.PixLeft, e.PixLeft) << e.ID;
      EXPECT_EQ(info.PixHeaderTop, e.PixHeaderTop) << e.ID;
    }
  });
}

TEST_F(DocumentDescriptionsTest, DescriptionRowAndMapDisplayOption) {
  OnEveryEngine([&](TGClass_Database& database) {
    Prepare(database);
    Insert(database, "ADC_AD_KARTE", "ADC_ID,EGISDISOPT", {{"P1", TVDOValue(std::int64_t{4})}, {"P2", std::string("Punkte")}});
    auto items = TG_Varnik::CreateRoot<TGClass_DocumentItems>();
    TDocumentDescriptions descriptions(database);
    EXPECT_EQ(descriptions.DOCUMENTS_GetEGISDocInfo(*AddItem(*items, 4, "AD_KARTE")), "Punkte");
    // Without a row the record holds only the ID; without a description table nothing is read.
    TGClass_DocumentItem& missing = *AddItem(*items, 9, "AD_KARTE");
    EXPECT_EQ(descriptions.DOCUMENTS_GetEGISDocInfo(missing), "");
    ASSERT_NE(missing.ADC_DESCRecord(), nullptr);
    EXPECT_EQ(missing.ADC_DESCRecord()->GetValue(0), "9");
    TGClass_DocumentItem& unknown = *AddItem(*items, 5, "UNBEKANNT");
    EXPECT_EQ(descriptions.DOCUMENTS_GetEGISDocInfo(unknown), "");
    EXPECT_EQ(unknown.ADC_DESCRecord(), nullptr);
  });
}

TEST_F(DocumentDescriptionsTest, FilesAlreadyLinked) {
  OnEveryEngine([&](TGClass_Database& database) {
    Prepare(database);
    TDocumentStore store(database);
    struct TRow {
      std::string Type;
      std::string File;
    };
    const std::vector<TRow> rows = {{"pdf", PathOf("Plan.pdf")},  {"URL", "https://karte.example/"},
                                    {"NULL", PathOf("leer")},      {"ADCL", "Ziel"},
                                    {"txt", PathOf("LIESMICH")},   {"pdf", PathOf("Plan.pdf")}};
    auto owner = TG_Varnik::CreateRoot<TGClass_DocumentsOfObject>();
    for (const TRow& row : rows) {
      TGClass_DocumentItem* item = owner->DocumentItems()->AddItem();
      item->SetADC_NAME("Dokument");
      item->SetADC_TYPE(row.Type);
      item->SetADC_FILE(row.File);
      item->SetADCLink_PRJID("DBDEF");
      item->SetADCLink_INVID("DATABASE");
      store.DOCUMENTS_AddDocument(*item, false);
    }
    TDocumentDescriptions descriptions(database);
    TStringList files;
    descriptions.DOCUMENTS_GetLinkedDocumentFileNames(files, true);
    // Web links, empty documents and document links are no files; a file linked twice is listed once.
    ASSERT_EQ(files.Count(), 2);
    EXPECT_EQ(files[0], PathOf("Plan.pdf"));
    EXPECT_EQ(files[1], PathOf("LIESMICH"));

    TStringList input;
    input.Add(PathOf("plan.PDF"));
    input.Add(PathOf("neu.pdf"));
    TStringList result;
    TStringList alreadyIn;
    descriptions.DOCUMENTS_CheckAlreadyInserted(nullptr, input, result, alreadyIn);
    EXPECT_EQ(result.Count(), 2);
    EXPECT_EQ(alreadyIn.Count(), 0);
    descriptions.DOCUMENTS_CheckAlreadyInserted(owner.get(), input, result, alreadyIn);
    ASSERT_EQ(result.Count(), 1);
    EXPECT_EQ(result[0], PathOf("neu.pdf"));
    ASSERT_EQ(alreadyIn.Count(), 1);
    EXPECT_EQ(alreadyIn[0], std::to_string(owner->DocumentItems()->Item(0)->ADC_ID()));
    EXPECT_EQ(descriptions.DOCUMENTS_CheckAlreadyInsertedFile(owner.get(), PathOf("neu.pdf")), -1);
  });
}

}  // namespace
}  // namespace varnik
