// The polyline import's sign table read through the SQL layer's Access connection: a file that
// is no Access database cannot be opened, and a table name that is no plain identifier never
// reaches SQL (the import then goes on without a sign table).
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "catalogues/CatalogueServices.h"
#include "core/tests/support/TestSupport.h"
#include "drawings/data/UngenerateSignTables.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicClasses.h"
#include "graphics/document/GraphicImport.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/elements/ShapePolyLine.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/StyleClasses.h"
#include "graphics/tests/ConcernFakesTestSupport.h"
#include "model/tables/TableClasses.h"

namespace varnik {
namespace {

// The program's reader of Access sign tables, answering for the test's lifetime.
class TProgramSignTableReader final : public IUngenerateSignTableReader {
 public:
  std::vector<TUngenerateSignRow> ReadSignTable(const std::string& AMDBFileName,
                                                std::string_view ATableName) const override {
    return AccessSignTableReader().ReadSignTable(AMDBFileName, ATableName);
  }
};

class UngenerateSignTablesTest : public TTempFolderTest {
 protected:
  UngenerateSignTablesTest() : TTempFolderTest("ungenerate-mdb") {
    RegisterCoreClassesOnce([] {
      ProvideTableClasses();
      ProvideCatalogueClasses();
      ProvideStyleClasses();
      ProvideGraphicClasses();
    });
    LoadDataFileMessagesOnce(gstr_english);
    FFakes = std::make_unique<TFrameDataSourceFakes>(
        TFrameDataFakes{.SignTableReader = std::make_unique<TProgramSignTableReader>()});
    FGraphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  }

  std::string WriteFiles(std::string_view AName) {
    std::ofstream(PathOf(std::string(AName) + ".MDB"), std::ios::binary) << "Standard Jet DB? not at all";
    const std::string lineFile = PathOf(std::string(AName) + ".lin");
    std::ofstream(lineFile, std::ios::binary) << "1\n10 20\n30 40\nEND\nEND\n";
    return lineFile;
  }

  std::unique_ptr<TGClass_Graphic> FGraphic;
  std::unique_ptr<TFrameDataSourceFakes> FFakes;
};

TEST_F(UngenerateSignTablesTest, AGarbageAccessFileRaises1044NamingIt) {
  const std::string lineFile = WriteFiles("Karte");
  TGL_ELM_UngResult result;
  const EVarnikError raised =
      RaisedError([&] { FGraphic->OBJECTS_LoadUngenerateLin(*FGraphic->GraphicObjects(), lineFile, 1, result); });
  EXPECT_EQ(raised.GDError(), 1044);
  EXPECT_NE(raised.Message().find("Karte.MDB"), std::string::npos) << raised.Message();
}

TEST_F(UngenerateSignTablesTest, ATableNameThatIsNoIdentifierGivesNoSignTable) {
  const std::string lineFile = WriteFiles("Karte-1; DROP");
  TGL_ELM_UngResult result;
  FGraphic->OBJECTS_LoadUngenerateLin(*FGraphic->GraphicObjects(), lineFile, 1, result);
  EXPECT_FALSE(result.HasSignDefs);
  EXPECT_EQ(result.PolyC, 1);
  auto* polyLine = dynamic_cast<TGClass_DrawPolyLine*>(FGraphic->GraphicObjects()->ElementAt(0));
  ASSERT_NE(polyLine, nullptr);
  EXPECT_EQ(polyLine->GetOutLine()->Color(), 255);
}

}  // namespace
}  // namespace varnik
