// The variable picture in a test frame with a test object and a frame query answered by test
// services: the picture chosen per source, one page per record, the problems it reports, storing
// without the produced picture and the map document it takes over.
#include "drawings/frames/VariablePicture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/model/ClassRegistry.h"
#include "core/util/ClassStream.h"
#include "core/util/Messages.h"
#include "database/model/Database.h"
#include "drawings/tests/support/DrawingTestClasses.h"
#include "drawings/tests/support/FrameQueryTestSupport.h"
#include "graphics/elements/ElementDataServices.h"
#include "graphics/elements/ElementDocumentPictures.h"
#include "graphics/pictures/PictureRecords.h"
#include "graphics/tests/ElementTestFrame.h"
#include "model/documents/DocumentItem.h"
#include "model/documents/DocumentStructure.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableData.h"
#include "objects/location/VarnikObject.h"
#include "objects/tests/support/GeneralDataObject.h"
#include "query/LoadedResults.h"

namespace varnik {
namespace {

// Fixture shared by the tests below. The constructor connects one object and one query to the
// frame, NewPicture adds a configured picture to that frame, and a test then starts the
// calculation itself with CreateElementPictures. The frame gets no database here, so a test that
// depends on one has to set FFrame->Database first.
class VariablePictureTest : public TDrawingTest {
 protected:
  VariablePictureTest() : TDrawingTest("variable-picture") {
    AddType(*FDefinitions, kTestObjectType, {"VPXGEN"});
    // The type and its table must be in the definitions before this point, because the object is
    // initialised from them and the record added below goes into that table.
    AddTable(*FDefinitions, "VPXGEN", 1, {"PRJ_ID", "LOCID", "LONGNAME"});
    FObject = TGClass_VarnikObject::Empty_Create();
    FObject->RUNTIME_Initialisation("PRJ001", 1, *FDefinitions, kTestObjectType);
    // This value is what $LONGNAME$ in a macro resolves to, so "$LONGNAME$.png" becomes "Borehole
    // North 1.png".
    AddTestRecord(*FObject, "VPXGEN", {{"LONGNAME", "Borehole North 1"}});
    FFrame->Objects = {FObject.get()};
    FFrame->Query = FQueryObject.get();
    // A picture reaches the query rows only when its macro data source is this same name; "->
    // Other" ends in message 1662 instead.
    FFrame->QueryName = "-> Pictures";
    FFrame->QueryHelper = FQueryObject.get();
    FFrame->Services = &FServices;
  }

  // Sets the inputs only and calculates nothing, so a test can still change the frame between this
  // call and CreateElementPictures. The picture becomes a child of FFrame, and the returned
  // pointer must not outlive the frame.
  TGClass_DrawVarPicture* NewPicture(TGraphVarPictureSource ASource, std::string_view AMacro,
                                     std::string_view AMacroDataSource = {}) {
    auto* picture = FFrame->AddChild<TGClass_DrawVarPicture>();
    TGClass_PictureDataSource* D = picture->DataSource();
    D->SetVarPictureSource(ASource);
    D->SetPictureSourceMacro(AMacro);
    D->SetMacroDataSource(AMacroDataSource);
    return picture;
  }

  // The query's result rows, one field FILE.
  void SetRows(const std::vector<std::string>& AFiles) {
    // A fresh table replaces the previous one, so a second call does not add to the first. An
    // empty list leaves a table that has its field but no records, which is how a query without
    // results is set up.
    FResult.ResultTable = TG_Varnik::CreateRoot<TGClass_Table>();
    FResult.ResultTable->GetFieldDefs()->AddField("FILE", "C", 40, 0);
    // Records are numbered from 1 by taking the current count plus one, so three files become
    // records 1, 2 and 3. Index 0 is FILE, the only field.
    for (const std::string& file : AFiles)
      FResult.ResultTable->GetTableData()
          ->AppendRecord(FResult.ResultTable->RecordCount() + 1, false)
          ->SetValue(0, file);
  }

  // Reads the document list in page order. It dereferences GraphicADCs and ADCList unchecked, so
  // call it only after a calculation that filled the list.
  static std::vector<std::string> Names(const TGClass_DrawVarPicture& APicture) {
    std::vector<std::string> names;
    const TGClass_DocumentItems& list = *APicture.GraphicADCs->ADCList;
    for (std::int32_t i = 0; i < list.Count(); ++i) names.push_back(list.GetDocumentName(i));
    return names;
  }

  // Tests compare whole English message texts, so the English table has to be loaded for as long
  // as the other members live; being declared first, it is destroyed last.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  std::unique_ptr<TGClass_ObjectTypeDefinitions> FDefinitions = NewDefinitions();
  std::unique_ptr<TGClass_VarnikObject> FObject;
  std::unique_ptr<TGClass_Database> FDatabase = TG_Varnik::CreateRoot<TGClass_Database>();
  std::unique_ptr<TG_Varnik> FQueryObject = TG_Varnik::CreateRoot<TGClass_Record>();
  // The services below are given the address of this result, so it is declared ahead of them and
  // outlives them. Its table is filled later by SetRows.
  TLoadedSingleQueryResult FResult{tmofot_location, "", nullptr};
  TFrameQueryTestServices FServices{&FResult};
  // Declared last and so destroyed first: the frame holds plain pointers to the object, the query
  // object and the services, and these are still alive while it goes away.
  std::unique_ptr<TFrameQueryTestFrame> FFrame = TG_Varnik::CreateRoot<TFrameQueryTestFrame>();
};

TEST_F(VariablePictureTest, ClassAndItems) {
  // Creating by number instead of by type also proves that the class is registered under 212.
  const std::unique_ptr<TG_Varnik> made = CreateRootByClassID(212);
  auto* picture = dynamic_cast<TGClass_DrawVarPicture*>(made.get());
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->BasicRecord()->Ident(), GLOT_DrawVarPicture);
  EXPECT_EQ(picture->GetUserClassName(), "Variable image");
  EXPECT_EQ(picture->GetObjName(), "Variable image");
  // The map layout is kept as stored until maps are shown.
  ASSERT_NE(picture->GetEGISMapLayout(), nullptr);
  EXPECT_EQ(picture->GetEGISMapLayout()->GetVarnikClassRegGUID(), 884);
}

TEST_F(VariablePictureTest, OneNameFromTheObject) {
  const struct {
    TGraphVarPictureSource Source;
    TGraphPictureType Type;
    const char* DataSourceName;
  } cases[] = {
      {gvps_layoutlist, gpt_Layoutlist, "Borehole North 1.png"},
      {gvps_BarCode, gpt_BarCode, "Borehole North 1.png"},
  };
  // These two sources accept the resolved name without a file of that name existing, whereas
  // gvps_file with the same macro reports a problem.
  for (const auto& c : cases) {
    TGClass_DrawVarPicture* picture = NewPicture(c.Source, "$LONGNAME$.png");
    picture->CreateElementPictures();
    EXPECT_EQ(picture->DataSource()->PictureType(), c.Type) << c.Source;
    EXPECT_EQ(picture->DataSource()->DataSourceName(), c.DataSourceName) << c.Source;
  }
  // Without an object the macro is the name.
  FFrame->Objects.clear();
  TGClass_DrawVarPicture* picture = NewPicture(gvps_BarCode, "$LONGNAME$");
  picture->CreateElementPictures();
  EXPECT_EQ(picture->DataSource()->DataSourceName(), "$LONGNAME$");
}

TEST_F(VariablePictureTest, NothingWithoutAMacroAndClassDataOnlyNamed) {
  TGClass_DrawVarPicture* empty = NewPicture(gvps_file, "");
  empty->CreateElementPictures();
  EXPECT_EQ(empty->DataSource()->PictureType(), gpt_empty);
  // An empty macro counts as not configured, not as an error, so no problem text may appear.
  EXPECT_TRUE(empty->GraphicADCs->ActProblem.empty());
  EXPECT_EQ(empty->CALC_GetPageCount(), 0);

  // For class data the macro plays no part: the macro data source decides. "LAYERS" gives
  // gpt_classdata, and the same picture without a source name stays gpt_empty.
  TGClass_DrawVarPicture* classData = NewPicture(gvps_classdata, "ignored", "LAYERS");
  classData->CreateElementPictures();
  EXPECT_EQ(classData->DataSource()->PictureType(), gpt_classdata);
  TGClass_DrawVarPicture* unnamed = NewPicture(gvps_classdata, "ignored");
  unnamed->CreateElementPictures();
  EXPECT_EQ(unnamed->DataSource()->PictureType(), gpt_empty);
}

TEST_F(VariablePictureTest, AMissingFileIsAProblemWithItsSolution) {
  FFrame->Database = FDatabase.get();
  TGClass_DrawVarPicture* picture = NewPicture(gvps_file, "$LONGNAME$.png");
  picture->CreateElementPictures();
  EXPECT_EQ(picture->GraphicADCs->ActProblemMsgID, 2951);
  EXPECT_EQ(picture->GraphicADCs->ActProblem, "No image file with the name 'Borehole North 1.png' could be found.");
  TGL_ProblemInfo info;
  picture->GetProblemInfo(info);
  EXPECT_EQ(info.TheProblemStr, picture->GraphicADCs->ActProblem);
  EXPECT_EQ(info.TheLoesung, 3164);

  // The message number is set by hand to reach the second pairing of problem and solution: 2951
  // leads to 3164, 2861 to 3254.
  picture->GraphicADCs->ActProblemMsgID = 2861;
  info = {};
  picture->GetProblemInfo(info);
  EXPECT_EQ(info.TheLoesung, 3254);
  // Without a database the picture's own problem is not reported.
  FFrame->Database = nullptr;
  // Cleared first, since a text left over from the previous call would hide whether this one wrote
  // anything.
  info = {};
  picture->GetProblemInfo(info);
  EXPECT_TRUE(info.TheProblemStr.empty());
}

TEST_F(VariablePictureTest, OnePicturePerQueryRecord) {
  FFrame->Database = FDatabase.get();
  SetRows({"a.png", "b.png", "c.png"});
  const struct {
    TGraphVarPictureSource Source;
    TGraphPictureType Type;
  } cases[] = {{gvps_file, gpt_empty}, {gvps_layoutlist, gpt_Layoutlist}, {gvps_BarCode, gpt_BarCode}};
  // The macro is resolved once per record, so "plan-$FILE$" with a.png gives "plan-a.png". For
  // gvps_file the names and the three pages are there although the picture type stays gpt_empty.
  for (const auto& c : cases) {
    TGClass_DrawVarPicture* picture = NewPicture(c.Source, "plan-$FILE$", "-> Pictures");
    picture->CreateElementPictures();
    EXPECT_EQ(picture->CALC_GetPageCount(), 3) << c.Source;
    EXPECT_EQ(Names(*picture), (std::vector<std::string>{"plan-a.png", "plan-b.png", "plan-c.png"})) << c.Source;
    EXPECT_EQ(picture->DataSource()->PictureType(), c.Type) << c.Source;
    // A second calculation starts again.
    picture->CreateElementPictures();
    // Three again, not six: the list is rebuilt and not appended to.
    EXPECT_EQ(picture->CALC_GetPageCount(), 3) << c.Source;
  }
}

TEST_F(VariablePictureTest, AQueryWithoutRecordsOrDatabase) {
  SetRows({"a.png"});
  // A row is available here, so the missing database alone accounts for the zero pages, and it
  // passes without a problem text.
  TGClass_DrawVarPicture* noDatabase = NewPicture(gvps_file, "$FILE$", "-> Pictures");
  noDatabase->CreateElementPictures();
  EXPECT_EQ(noDatabase->CALC_GetPageCount(), 0);
  EXPECT_TRUE(noDatabase->GraphicADCs->ActProblem.empty());

  FFrame->Database = FDatabase.get();
  SetRows({});
  TGClass_DrawVarPicture* noRecords = NewPicture(gvps_file, "$FILE$", "-> Pictures");
  noRecords->CreateElementPictures();
  EXPECT_EQ(noRecords->CALC_GetPageCount(), 0);
  EXPECT_EQ(noRecords->GraphicADCs->ActProblem, "The query used as data source has no results.");
  // The result still has no records, yet the unknown name is what gets reported, not the empty
  // result.
  TGClass_DrawVarPicture* unknownQuery = NewPicture(gvps_file, "$FILE$", "-> Other");
  unknownQuery->CreateElementPictures();
  EXPECT_EQ(unknownQuery->GraphicADCs->ActProblemMsgID, 1662);
}

TEST_F(VariablePictureTest, StoredWithoutTheProducedPicture) {
  TGClass_DrawVarPicture* picture = NewPicture(gvps_file, "$LONGNAME$.png");
  TGClass_PictureDataSource* D = picture->DataSource();
  const std::vector<std::uint8_t> bytes = {1, 2, 3, 4};
  // Bytes and type are put in by hand in place of a calculated picture, so that saving has
  // something to leave out.
  D->PictureDataNeeded().Write(bytes.data(), static_cast<std::int64_t>(bytes.size()));
  D->SetPictureType(gpt_bmp);

  TVarnikStream stream;
  picture->SaveVarnikClassToStream(stream);
  // In memory the picture is back.
  EXPECT_EQ(D->PictureType(), gpt_bmp);
  EXPECT_EQ(D->PictureData()->Bytes(), bytes);

  const std::unique_ptr<TG_Varnik> loaded = CreateRootByClassID(212);
  // Writing left the position at the end of the stream; loading has to start from the beginning.
  stream.SetPosition(0);
  loaded->LoadVarnikClassFromStream(stream);
  const TGClass_PictureDataSource* stored = static_cast<TGClass_DrawVarPicture*>(loaded.get())->DataSource();
  EXPECT_EQ(stored->PictureType(), gpt_empty);
  EXPECT_TRUE(stored->PictureData() == nullptr || stored->PictureData()->Size() == 0);
  // The macro must survive storing, because the picture can only be produced again from it.
  EXPECT_EQ(stored->PictureSourceMacro(), "$LONGNAME$.png");
}

TEST_F(VariablePictureTest, DocumentsChangedOnlyForItsDatabase) {
  FFrame->Database = FDatabase.get();
  // A second database of the same class shows that the answer depends on which database is passed,
  // not merely on there being one.
  const std::unique_ptr<TGClass_Database> other = TG_Varnik::CreateRoot<TGClass_Database>();
  TGClass_DrawVarPicture* documents = NewPicture(gvps_adc, "Plan");
  documents->CreateElementPictures();
  ASSERT_EQ(documents->DataSource()->PictureType(), gpt_adc);
  EXPECT_FALSE(documents->DOCUMENTS_ADCDataChanged(other.get()));
  EXPECT_TRUE(documents->DOCUMENTS_ADCDataChanged(FDatabase.get()));
  TGClass_DrawVarPicture* file = NewPicture(gvps_BarCode, "Plan");
  file->CreateElementPictures();
  EXPECT_FALSE(file->DOCUMENTS_ADCDataChanged(FDatabase.get()));
}

TEST_F(VariablePictureTest, AMapDocumentIsTakenOnlyByAMapMacro) {
  const std::unique_ptr<TGClass_DocumentItem> map = TG_Varnik::CreateRoot<TGClass_DocumentItem>();
  map->SetADC_ID(42);
  // The macro must be the whole word "map" in upper or lower case, so "Maps" is refused, as is a
  // bar code with the right macro. Link types 5, 4, 6 and 1 become location, project, invid and
  // database. In the refused rows the Link value is only a filler and is not compared.
  const struct {
    TGraphVarPictureSource Source;
    const char* Macro;
    std::int32_t LinkType;
    bool Taken;
    TGraphPictureADCLink Link;  // when taken
  } cases[] = {
      {gvps_adc, "Map", 5, true, gpadcl_location},  {gvps_adc, "MAP", 4, true, gpadcl_project},
      {gvps_adc, "map", 6, true, gpadcl_invid},     {gvps_adc, "Map", 1, true, gpadcl_database},
      {gvps_adc, "Maps", 5, false, gpadcl_database}, {gvps_BarCode, "Map", 5, false, gpadcl_database},
  };
  for (const auto& c : cases) {
    // Each case needs its own picture, because taking a map overwrites the macro: document 42
    // turns "Map" into "%ADC_ID=42".
    TGClass_DrawVarPicture* picture = NewPicture(c.Source, c.Macro);
    // No calculation runs in this test, so the type it would have produced is set directly.
    picture->DataSource()->SetPictureType(c.Source == gvps_adc ? gpt_adc : gpt_BarCode);
    // Remembered because a refused map must leave the link as it was.
    const TGraphPictureADCLink before = picture->DataSource()->PictureADCLink();
    EXPECT_EQ(picture->EGIS_AssignMap(map.get(), c.LinkType), c.Taken) << c.Macro << c.LinkType;
    EXPECT_EQ(picture->DataSource()->PictureADCLink(), c.Taken ? c.Link : before) << c.Macro << c.LinkType;
    EXPECT_EQ(picture->DataSource()->PictureSourceMacro(), c.Taken ? "%ADC_ID=42" : c.Macro);
  }
}

}  // namespace
}  // namespace varnik
