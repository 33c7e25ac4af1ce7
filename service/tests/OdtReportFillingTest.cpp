// An OpenDocument template filled through the real graphics engine: a layout whose text element
// "Depth" holds 12.5, in both replace modes, and a layout outside the template's folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/tests/support/TestSupport.h"
#include "core/util/SafeFile.h"
#include "core/util/ZipArchive.h"
#include "exchange/odt/OpenDocumentText.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/elements/TextElement.h"
#include "graphics/styles/TextBundle.h"
#include "service/ServerRegistration.h"

namespace varnik {
namespace {

// Packs a small OpenDocument template with one field naming a layout in the template's folder and
// one naming a layout outside it, then has the document class fill it. The fixture saves the
// layout in both places and zips the hand-written parts, so every path the fields name exists on
// disk. The test opens, fills, reads and closes the document once for each replace mode.
constexpr std::string_view kField = "#Varnik:gettext?LAYOUT=a.vlo&amp;ElementName=Depth#";

class OdtReportFillingTest : public TTempFolderTest {
 protected:
  // Runs before the first fixture is constructed, whose constructor already creates graphic
  // objects and needs their classes registered.
  static void SetUpTestSuite() { RegisterVarnikServer("OdtReportFillingTest"); }

  OdtReportFillingTest() : TTempFolderTest("odt-engine") {
    std::filesystem::create_directories(PathOf("templates"));
    auto layout = TG_Varnik::CreateRoot<TGClass_Graphic>();
    layout->SetIsLayout(true);
    TGClass_GraphicObjects* objects = layout->GraphicObjects();
    auto* text = objects->InsertItem(TG_Varnik::CreateWithParent<TGClass_DrawText>(objects));
    text->SetLayer(1);
    // Has to equal the ElementName in the field, which is how the text is found.
    text->SetElementName("Depth");
    text->TextParams()->SetText("12.5");
    text->SetElementPosition(200, 200, 1200, 200);
    // Saved beside the template, because the field's LAYOUT=a.vlo carries no folder and is looked
    // up there.
    layout->SaveToFile(PathOf("templates/a.vlo"));
    // A layout beside the templates' folder, which no field may reach.
    layout->SaveToFile(PathOf("x.vlo"));

    const std::string source = PathOf("source/");
    std::filesystem::create_directories(source);
    WriteFileAtomically(source + "mimetype", "application/vnd.oasis.opendocument.text");
    WriteFileAtomically(source + "styles.xml", "<office:document-styles/>");
    WriteFileAtomically(source + "content.xml",
                        "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                        "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body><office:text>"
                        "<text:p>" + std::string(kField) + "</text:p>"
                        "<text:p>#Varnik:gettext?LAYOUT=../x.vlo&amp;ElementName=Depth#</text:p>"
                        "</office:text></office:body></office:document-content>");
    // Comes last, when mimetype, styles.xml and content.xml are all written.
    ZipFolder(source, source, PathOf("templates/report.odt"), 0);
  }
};

TEST_F(OdtReportFillingTest, TextFieldsComeFromTheLayout) {
  for (const bool replace : {false, true}) {
    SCOPED_TRACE(replace);
    // A new document per mode, so the second round starts from the unfilled template.
    auto document = TG_Varnik::CreateRoot<TGCLASS_VarnikOpenDocumentText>();
    document->OpenDocument(PathOf("templates/report.odt"));
    document->ProduceLayouts("", "", "", replace);
    // A reference into the document, so the text is checked before CloseDocument.
    const std::string& text = document->Document();
    // When replacing, the value is all that stays in the paragraph; otherwise the field's own text
    // is kept in a span and 12.5 follows it.
    const std::string expected = replace ? "<text:p>12.5</text:p>"
                                         : "ElementName=Depth#</text:span>12.5</text:p>";
    EXPECT_NE(text.find(expected), std::string::npos) << text;
    // The layout outside the templates' folder is marked red and never read.
    EXPECT_NE(text.find("LAYOUT=../x.vlo&amp;ElementName=Depth#The layout ../x.vlo lies outside"), std::string::npos)
        << text;
    document->CloseDocument();
  }
}

}  // namespace
}  // namespace varnik
