// The variable text in a test frame with test objects: the text per frame position, "?" only on
// screen, the rules without an object, line breaks, redrawing with run-time variables, the page
// macros, the quick-view settings it answers and the renamed frame queries.
#include "drawings/frames/VariableText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/model/ClassRegistry.h"
#include "core/model/Clipboard.h"
#include "core/text/StringList.h"
#include "core/util/Messages.h"
#include "core/text/StringBuild.h"
#include "core/util/VarnikError.h"
#include "database/model/Database.h"
#include "graphics/elements/ElementDataServices.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableData.h"
#include "query/LoadedResults.h"
#include "drawings/data/FrameMeasurementLists.h"
#include "drawings/quickview/QuickViewSelectors.h"
#include "drawings/tests/support/DrawingTestClasses.h"
#include "drawings/tests/support/FrameQueryTestSupport.h"
#include "graphics/device/DisplayList.h"
#include "graphics/device/EmfWriter.h"
#include "graphics/device/RasterContext.h"
#include "graphics/device/TextRun.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/document/Graphic.h"
#include "graphics/elements/ElementRecords.h"
#include "graphics/elements/GroupMeasurementData.h"
#include "graphics/tests/RenderingTestSupport.h"
#include "graphics/styles/TextBundle.h"
#include "graphics/tests/ElementTestFrame.h"
#include "model/definitions/ObjectTypeVars.h"
#include "model/documents/RtfText.h"
#include "model/definitions/ObjectType.h"
#include "objects/location/VarnikObject.h"
#include "objects/measurements/MeasurementList.h"
#include "objects/tests/support/GeneralDataObject.h"
#include "core/tests/support/BytesHash.h"

namespace varnik {
namespace {

// The shared fixture runs without a graphic: texts are children of a free-standing test frame, and
// a test steers them by setting the frame's public fields (Objects, Database, DBVarnikObject)
// before it calls the text directly. The one object type has a single table, VTXGEN, whose
// LONGNAME and SHORTNAME the templates name as macros. Tests that draw or run a whole calculation
// build their own graphic and frame and use this fixture only for definitions and objects.
class VariableTextTest : public TDrawingTest {
 protected:
  // FDefinitions is built by its member initialiser before this body runs, so the type and its
  // table can be added here. The table name given to AddType must match the one given to AddTable
  // and the one NewObject writes its record to.
  VariableTextTest() : TDrawingTest("variable-text") {
    FType = AddType(*FDefinitions, kTestObjectType, {"VTXGEN"});
    AddTable(*FDefinitions, "VTXGEN", 1, {"PRJ_ID", "LOCID", "LONGNAME", "SHORTNAME"});
  }

  // Makes an object with one VTXGEN record, numbered from the objects made so far: the first gets
  // 1, the second 2. FObjects owns it and the raw pointer goes to the frame. The pointer stays
  // valid when the vector grows, because only the unique_ptrs move. SHORTNAME is not filled, and
  // the printing test relies on that for its empty value.
  TGClass_VarnikObject* NewObject(std::string_view ALongName) {
    auto object = TGClass_VarnikObject::Empty_Create();
    object->RUNTIME_Initialisation("PRJ001", static_cast<std::uint32_t>(FObjects.size() + 1), *FDefinitions,
                                   kTestObjectType);
    AddTestRecord(*object, "VTXGEN", {{"LONGNAME", std::string(ALongName)}});
    FObjects.push_back(std::move(object));
    return FObjects.back().get();
  }

  // Adds a new text to the fixture's frame on each call, so the cases of a loop start from a text
  // without earlier output. AIndex counts from 1, and the default 1 picks the first entry of the
  // frame's Objects.
  TGClass_DrawVarText* NewText(std::string_view ATemplate, std::uint16_t AIndex = 1) {
    auto* text = FFrame->AddChild<TGClass_DrawVarText>();
    text->TextParams()->SetText(ATemplate);
    text->GraphicObjectLink()->SetMFrameObjIndex(AIndex);
    return text;
  }

  // Adds the variable to the type, so it applies to the objects of this type and not to a single
  // one. ACalcNumber decides whether drawing treats it as a run-time variable: in the tests below
  // "7" makes a text be produced again, "5" does not.
  void AddRuntimeVariable(std::string_view ADescriptor, std::string_view ACalcNumber) {
    auto* var = static_cast<TGClass_ObjectTypeVar*>(
        FType->ObjectTypeVars()->AddClassToCollection(TGClass_ObjectTypeVar::StaticVarnikClass()));
    var->SetDescriptor(ADescriptor);
    var->SetVarType(3);
    var->SetObjectTypeVarValue(ACalcNumber);
  }

  // Members are destroyed in reverse order, and the order here matters: the frame goes first, then
  // the objects its Objects list points at, then the definitions those objects were initialised
  // with. The message table is set first and released last, since some tests compare English
  // captions word for word.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  std::unique_ptr<TGClass_ObjectTypeDefinitions> FDefinitions = NewDefinitions();
  TGClass_ObjectType* FType = nullptr;
  std::vector<std::unique_ptr<TGClass_VarnikObject>> FObjects;
  std::unique_ptr<TFrameQueryTestFrame> FFrame = TG_Varnik::CreateRoot<TFrameQueryTestFrame>();
};

// With measurement data, a query result and a database: the measurement macros, then the "$"
// fields of the query's first record, then the second translation.
class VariableTextQueryTest : public VariableTextTest {
 protected:
  // The base fixture and this class's own members are complete here, so the frame can take their
  // addresses. The frame answers only to the query name "-> Values"; the tests use another name to
  // get no query. The result table has its one field but no rows, so a test that needs a first
  // record calls AddRow itself.
  VariableTextQueryTest() {
    FFrame->Objects = {NewObject("Borehole North 1")};
    FFrame->Database = FDatabase.get();
    FFrame->QueryHelper = FQuery.get();
    FFrame->Query = FQuery.get();
    FFrame->QueryName = "-> Values";
    FFrame->MesData = FMesDataHandle.get();
    FResult.ResultTable = TG_Varnik::CreateRoot<TGClass_Table>();
    FResult.ResultTable->GetFieldDefs()->AddField("VALUE", "C", 20, 0);
    FFrame->Services = &FServices;
    FSavedMacros = RegisterMeasurementTextMacros(
        [this](TG_Varnik& MesData, TGClass_VarnikObject* Object, const TGClass_Table* Table, std::string_view,
               std::string_view INVID, bool, std::int32_t, std::string& AMacro) {
          // The first flag is true only if the call carries this fixture's measurement list and
          // the object made in the constructor, compared by address. A text bound to an object
          // made later would log false.
          MacroCalls.push_back({&MesData == FMesData.get() && Object == FObjects.front().get(), Table != nullptr,
                                std::string(INVID)});
          AMacro = ReplaceAll(AMacro, "$MAX$", Table != nullptr ? "max-with-table" : "max");
        });
  }
  // The registered lambda holds a pointer to this fixture, so it has to be replaced before the
  // fixture is gone; otherwise a later test's text would call into a destroyed object.
  ~VariableTextQueryTest() override {
    RegisterMeasurementTextMacros(std::move(FSavedMacros));
  }

  // The new record's number is the current count plus 1, so the first row gets 1. Field 0 is
  // VALUE, the table's only field.
  void AddRow(std::string_view AValue) {
    FResult.ResultTable->GetTableData()
        ->AppendRecord(FResult.ResultTable->RecordCount() + 1, false)
        ->SetValue(0, std::string(AValue));
  }

  // The defaulted comparison lets a test check a whole list of calls at once, including their
  // number and order.
  struct TMacroCall {
    bool Bound;
    bool WithTable;
    std::string INVID;
    bool operator==(const TMacroCall&) const = default;
  };
  std::vector<TMacroCall> MacroCalls;
  std::unique_ptr<TGClass_Database> FDatabase = TG_Varnik::CreateRoot<TGClass_Database>();
  std::unique_ptr<TG_Varnik> FQuery = TG_Varnik::CreateRoot<TGClass_Record>();
  std::unique_ptr<TGClass_MesdataInvidList> FMesData = TG_Varnik::CreateRoot<TGClass_MesdataInvidList>();
  std::unique_ptr<IGroupMeasurementList> FMesDataHandle = MeasurementListHandle(*FMesData);
  TLoadedSingleQueryResult FResult{tmofot_location, "", nullptr};
  TFrameQueryTestServices FServices{&FResult};
  TMeasurementTextMacros FSavedMacros;
};

TEST_F(VariableTextTest, ClassAndItems) {
  const std::unique_ptr<TG_Varnik> made = CreateRootByClassID(209);
  auto* text = dynamic_cast<TGClass_DrawVarText*>(made.get());
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->BasicRecord()->Ident(), GLOT_DrawVarText);
  EXPECT_EQ(text->GraphicObjectLink()->MFrameObjIndex(), 1);
  EXPECT_EQ(text->GraphicObjectLink()->QueryName(), "->UTQREP");
  EXPECT_NE(text->ConditionLinks(), nullptr);
  EXPECT_EQ(text->GetUserClassName(), "Variable text");
  EXPECT_EQ(text->GetObjName(), "Variable text");
  // Both y values start at 1, so their sum would be 2 if the call left them alone; a sum of 0
  // shows that they were written. A width of -1 asks for the default, 300, while a given width
  // such as 120 comes back unchanged.
  std::int32_t wide = 0, yBegin = 1, yEnd = 1;
  EXPECT_TRUE(text->GetMinElWide(-1, wide, yBegin, yEnd));
  EXPECT_EQ(wide, 300);
  EXPECT_EQ(yBegin + yEnd, 0);
  EXPECT_TRUE(text->GetMinElWide(120, wide, yBegin, yEnd));
  EXPECT_EQ(wide, 120);
}

TEST_F(VariableTextTest, EachFramePositionShowsItsObject) {
  // The names are deliberately out of alphabetical order. Position 2 must give "Borehole North 1",
  // the second entry, so a lookup that sorted by name would fail here.
  FFrame->Objects = {NewObject("Borehole North 3"), NewObject("Borehole North 1"), NewObject("Borehole North 2")};
  const struct {
    std::uint16_t Index;
    const char* Text;
    bool ScreenOnly;
  } cases[] = {
      {1, "Borehole North 3", false},
      {2, "Borehole North 1", false},
      {3, "Borehole North 2", false},
      // No object there: outside a multi-object frame the template stays, on screen only.
      {4, "$LONGNAME$", true},
  };
  for (const auto& c : cases) {
    TGClass_DrawVarText* text = NewText("$LONGNAME$", c.Index);
    text->GetOutPutText(false);
    EXPECT_EQ(text->OutPutText, c.Text) << c.Index;
    EXPECT_EQ(text->OutScreenOnly, c.ScreenOnly) << c.Index;
  }
}

TEST_F(VariableTextTest, TheFirstPositionFallsBackToTheGraphicsObject) {
  // The graphic's object counts only with a database.
  const std::unique_ptr<TGClass_Database> database = TG_Varnik::CreateRoot<TGClass_Database>();
  // The Objects list stays empty, so the graphic's object is the only source. The same template is
  // tried before and after the database is set, and then at position 2, which must not fall back
  // even with the database present.
  FFrame->DBVarnikObject = NewObject("Borehole North 2");
  TGClass_DrawVarText* withoutDatabase = NewText("Name: $LONGNAME$", 1);
  withoutDatabase->GetOutPutText(false);
  EXPECT_EQ(withoutDatabase->OutPutText, "Name: $LONGNAME$");
  FFrame->Database = database.get();
  TGClass_DrawVarText* first = NewText("Name: $LONGNAME$", 1);
  TGClass_DrawVarText* second = NewText("Name: $LONGNAME$", 2);
  first->GetOutPutText(false);
  second->GetOutPutText(false);
  EXPECT_EQ(first->OutPutText, "Name: Borehole North 2");
  EXPECT_EQ(second->OutPutText, "Name: $LONGNAME$");
}

// All cases use position 1, where an object exists, so this covers the value being empty and not
// the object being absent. Without an object the same "$LONGNAME$" keeps its template, as
// WithoutAnObject shows. In both tests "\\" is one backslash in the template and comes out as a
// carriage return.
TEST_F(VariableTextTest, EmptyResultsAreShownAsQuestionMarkOnScreenOnly) {
  FFrame->Objects = {NewObject("")};
  const struct {
    const char* Template;
    const char* Text;
    bool ScreenOnly;
  } cases[] = {
      {"$LONGNAME$", "?", true},          // with an object: the value is empty
      {"Plain", "Plain", false},
      {"Line 1\\Line 2", "Line 1\rLine 2", false},  // a backslash starts a new line
  };
  for (const auto& c : cases) {
    TGClass_DrawVarText* text = NewText(c.Template);
    text->GetOutPutText(false);
    EXPECT_EQ(text->OutPutText, c.Text) << c.Template;
    EXPECT_EQ(text->OutScreenOnly, c.ScreenOnly) << c.Template;
  }
}

// Drawn on a page of a graphic: "?" and a lone "$" macro reach the screen, not the printer.
TEST_F(VariableTextTest, ScreenOnlyTextsAreNotPrinted) {
  const TRenderingPalettes palettes;
  const std::unique_ptr<TGClass_Graphic> graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  TGClass_GraphicObjects* objects = graphic->GraphicObjects();
  auto* frame = objects->InsertItem(TG_Varnik::CreateWithParent<TFrameQueryTestFrame>(objects));
  frame->SetElementPosition(0, 0, 2100, 2970);
  frame->Objects = {NewObject("Borehole North 1")};
  const TWO_System world = TWO_System::CreatePage(2100, 2970);
  const struct {
    const char* Template;
    std::uint16_t Index;
    const char* Screen;   // the text drawn on screen
    bool Printed;
  } cases[] = {
      {"$LONGNAME$", 1, "Borehole North 1", true},
      {"$SHORTNAME$", 1, "?", false},       // an empty value
      {"$LONGNAME$", 2, "$LONGNAME$", false},  // no object at position 2
      {"Plain", 2, "Plain", true},
  };
  for (const auto& c : cases) {
    auto* text = frame->AddChild<TGClass_DrawVarText>();
    text->TextParams()->SetText(c.Template);
    text->GraphicObjectLink()->SetMFrameObjIndex(c.Index);
    text->SetElementPosition(100, 100, 600, 50);
    // The text has to be calculated before it is drawn, as this is where its output and the
    // screen-only mark are worked out. Both destinations then draw from that one calculation.
    text->CalcDraw(nullptr);
    for (const TGL_DestType destination : {GLDT_Screen, GLDT_Printer}) {
      TGL_DrawOptions options;
      options.OutDest = destination;
      TRecordingContext dc(2100, 2970);
      text->DrawToDevice(&dc, nullptr, world, options);
      const TDisplayListPtr list = dc.Finish();
      // Joins the text of every text run in the recording. Nothing drawn gives an empty string,
      // which is what a screen-only text must leave on the printer. For "$SHORTNAME$" the screen
      // gives "?" and the printer "".
      std::string drawn;
      for (const TPrimitive& p : list->Primitives())
        if (const auto* run = std::get_if<TTextDraw>(&p.Body); run != nullptr && run->Run != nullptr)
          drawn += run->Run->Text;
      const bool expected = destination == GLDT_Screen || c.Printed;
      EXPECT_EQ(drawn, expected ? c.Screen : "") << c.Template << " " << int(destination);
    }
    // Removes the finished text from the frame, so the frame holds one text per case. The pointer
    // must not be used after this.
    frame->GroupObjects()->FreeI(text);
  }
}

// Neither Objects nor the graphic's object is set here. The number of "$" macros decides about
// printing: one unresolved macro stays on screen, while "$A$ and $B$" has two and is printed as it
// stands.
TEST_F(VariableTextTest, WithoutAnObject) {
  const struct {
    const char* Template;
    const char* Text;
    bool ScreenOnly;
  } cases[] = {
      {"", "?", true},
      {"No macros", "No macros", false},             // drawn unchanged, also in print
      {"$LONGNAME$", "$LONGNAME$", true},            // one "$" macro: screen only
      {"$A$ and $B$", "$A$ and $B$", false},         // more than one macro
      {"Line 1\\Line 2", "Line 1\rLine 2", false},
  };
  for (const auto& c : cases) {
    TGClass_DrawVarText* text = NewText(c.Template);
    text->GetOutPutText(false);
    EXPECT_EQ(text->OutPutText, c.Text) << c.Template;
    EXPECT_EQ(text->OutScreenOnly, c.ScreenOnly) << c.Template;
  }
}

TEST_F(VariableTextTest, RtfKeepsItsFormAndBreaksLinesInItsText) {
  // Starts from a minimal RTF string and then swaps its plain text, so the template passed on is
  // real RTF with APlain as its content. plainOf goes the other way, so that the checks do not
  // depend on the exact RTF codes.
  const auto rtfOf = [](std::string_view APlain) {
    TVarnikRTF rtf;
    rtf.SetRTFString("{\\rtf1\\ansi x}");
    rtf.SetPlainText(APlain);
    return rtf.RTFString();
  };
  const auto plainOf = [](std::string_view ARtf) {
    TVarnikRTF rtf;
    rtf.SetRTFString(ARtf);
    return rtf.PlainText();
  };
  TGClass_DrawVarText* text = NewText(rtfOf("Line 1\\Line 2"));
  text->TextParams()->SetAsRTF(true);
  text->GetOutPutText(false);
  EXPECT_TRUE(text->OutPutText.starts_with("{\\rtf1"));
  const std::string plain = plainOf(text->OutPutText);
  EXPECT_EQ(plain.find('\\'), std::string::npos) << plain;
  EXPECT_NE(plain.find("Line 1"), std::string::npos);
  EXPECT_GT(plain.find("Line 2"), plain.find("Line 1") + 6);
  // An object's empty result shows "?" inside the RTF, on screen only.
  FFrame->Objects = {NewObject("")};
  TGClass_DrawVarText* empty = NewText(rtfOf("$LONGNAME$"));
  empty->TextParams()->SetAsRTF(true);
  empty->GetOutPutText(false);
  EXPECT_TRUE(empty->OutScreenOnly);
}

// The argument of GetOutPutText tells drawing (true) from calculation (false). The planted
// "before" survives only if nothing was produced, so comparing with it shows whether the call did
// any work. The first case also writes the variable in lower case, which must still match
// "AKTBLATT".
TEST_F(VariableTextTest, DrawingProducesAgainOnlyForRuntimeVariables) {
  AddRuntimeVariable("AKTBLATT", "7");
  AddRuntimeVariable("CONSTANT", "5");  // a calculation number not in the list
  FFrame->Objects = {NewObject("Borehole North 1")};
  const struct {
    const char* Template;
    bool Produced;
  } cases[] = {
      {"$LONGNAME$ %aktblatt", true},
      {"$LONGNAME$ %CONSTANT", false},
      {"$LONGNAME$", false},
  };
  for (const auto& c : cases) {
    TGClass_DrawVarText* text = NewText(c.Template);
    text->OutPutText = "before";
    text->GetOutPutText(true);
    EXPECT_EQ(text->OutPutText != "before", c.Produced) << c.Template;
    // Calculation always produces.
    text->OutPutText = "before";
    text->GetOutPutText(false);
    EXPECT_NE(text->OutPutText, "before") << c.Template;
  }
  // Without an object an existing text stays on drawing.
  FFrame->Objects.clear();
  TGClass_DrawVarText* text = NewText("%AKTBLATT");
  text->OutPutText = "before";
  text->GetOutPutText(true);
  EXPECT_EQ(text->OutPutText, "before");
}

// Only "%" macros read the calculated variables: they are asked for when either pass's text holds
// a "%", also one that a field's value brought in for the second pass.
TEST_F(VariableTextTest, CalculatedVariablesOnlyForTextsWithPercentMacros) {
  // The last case has a "%" in the template and another in the object's name, so both passes see
  // one, yet the parameters may be asked for only once. In the fourth case the template has none,
  // and the request comes from the text after the first pass.
  const struct {
    const char* LongName;
    const char* Template;
    std::size_t Appended;
  } cases[] = {
      {"Borehole North 1", "$LONGNAME$", 0},
      {"Borehole North 1", "Plain", 0},
      {"Borehole North 1", "$LONGNAME$ $%AKTBLATT$", 1},
      {"Borehole $%AKTBLATT$", "$LONGNAME$", 1},
      {"50 %", "$LONGNAME$ %", 1},
  };
  for (const auto& c : cases) {
    FFrame->Objects = {NewObject(c.LongName)};
    TGClass_DrawVarText* text = NewText(c.Template);
    // The frame logs its calls by name over its whole life, so the log is emptied before each
    // production; otherwise the counts of earlier cases would add up.
    FFrame->Calls.clear();
    text->GetOutPutText(false);
    EXPECT_EQ(std::count(FFrame->Calls.begin(), FFrame->Calls.end(), "INFO_AppendMacroParameters"), c.Appended)
        << c.LongName << " / " << c.Template;
  }
}

// Only the template is looked at, as no text is produced here. The "%" is part of the match, so
// the bare word "CURRENTPAGE" does not count, and the print page macro is not a page count macro.
TEST_F(VariableTextTest, PageCountMacrosInAnyCase) {
  const struct {
    const char* Template;
    bool Has;
  } cases[] = {
      {"Page %CURRENTPAGE", true}, {"%currentPage", true}, {"%AktBlatt", true}, {"of %MAXIMUMPAGE", true},
      {"%maxblatt", true},         {"%PRNPAGE", false},    {"CURRENTPAGE", false},
  };
  for (const auto& c : cases) EXPECT_EQ(NewText(c.Template)->INFO_HasPageCountMakros(), c.Has) << c.Template;
}

TEST_F(VariableTextTest, PrintPageStartNumber) {
  // The start number sits inside the macro, after an "@" and before the closing "$". "Page
  // $%prnpage@7$ of 9" reads 7, and writing 12 replaces only those digits and leaves " of 9"
  // alone. With no number stored, 1 is read. A macro without both dollars reads 1 too, and writing
  // leaves the template as it was.
  const struct {
    const char* Template;
    std::int32_t Read;        // before writing
    std::int32_t Write;
    const char* Written;      // the template afterwards
  } cases[] = {
      {"Page $%PRNBLATT$", 1, 5, "Page $%PRNBLATT@5$"},
      {"Page $%prnpage@7$ of 9", 7, 12, "Page $%prnpage@12$ of 9"},
      {"$%PRNPAGE@x$", 1, 3, "$%PRNPAGE@3$"},       // not a whole number reads 1
      {"$A@B$ $%PRNPAGE$", 1, 2, "$A@B$ $%PRNPAGE@2$"},  // an "@" before the macro is not its own
      {"%PRNPAGE without dollars", 1, 4, "%PRNPAGE without dollars"},
      {"$%PRNPAGE not closed", 1, 4, "$%PRNPAGE not closed"},
      {"No macro", 1, 4, "No macro"},
  };
  for (const auto& c : cases) {
    TGClass_DrawVarText* text = NewText(c.Template);
    // Starts at -1, a value no case expects, so a read that left the variable unset would show.
    std::int32_t page = -1;
    text->GetSetPrnActPage(page, true);
    EXPECT_EQ(page, c.Read) << c.Template;
    page = c.Write;
    text->GetSetPrnActPage(page, false);
    EXPECT_EQ(text->TemplateText(), c.Written) << c.Template;
    // The conversion to std::string is needed because both sides are char pointers, and comparing
    // those would compare addresses. The read-back runs only where writing changed the template,
    // and it resets page to 0 first, so the number must come from the template.
    if (std::string(c.Written) != c.Template) {
      text->GetSetPrnActPage(page = 0, true);
      EXPECT_EQ(page, c.Write) << c.Template;
    }
  }
}

// A text answers with itself if it handles a setting and with null if not. For the page-start
// setting the template must hold the print page macro; for the text setting the quick
// configuration must be allowed, which is why the same text is asked before and after the flag is
// set.
TEST_F(VariableTextTest, QuickViewSettingsItHandles) {
  const std::unique_ptr<TG_Varnik> pageStart = CreateRootByClassID(491);
  const std::unique_ptr<TG_Varnik> textSetting = CreateRootByClassID(499);
  TGClass_DrawVarText* printed = NewText("$%PRNPAGE$");
  TGClass_DrawVarText* plain = NewText("Plain");
  EXPECT_EQ(printed->QView_IAmQVClassHandler(*pageStart), printed);
  EXPECT_EQ(plain->QView_IAmQVClassHandler(*pageStart), nullptr);
  EXPECT_EQ(plain->QView_IAmQVClassHandler(*textSetting), nullptr);
  plain->TextParams()->SetAllowQuickConfig(true);
  EXPECT_EQ(plain->QView_IAmQVClassHandler(*textSetting), plain);
  EXPECT_TRUE(printed->QView_PrepareConfigClass(*pageStart));
  // A text setting that refers to no element fills nothing.
  EXPECT_FALSE(plain->QView_PrepareConfigClass(*textSetting));
  // The page-start setting writes its start number into the page macro.
  pageStart->SetPVWord16(1, 5);
  printed->QView_DoPropChange(*pageStart, 0);
  EXPECT_EQ(printed->TemplateText(), "$%PRNPAGE@5$");
}

TEST_F(VariableTextTest, AQLConfigLineNaming499ChangesNoTemplate) {
  TGClass_DrawVarText* text = NewText("Template $LONGNAME$");
  text->TextParams()->SetAllowQuickConfig(true);
  const std::unique_ptr<TGClass_QVConfigs> configs = TG_Varnik::CreateRoot<TGClass_QVConfigs>();
  TG_Varnik* selector = configs->AddClassToCollection(499);
  ASSERT_NE(selector, nullptr);
  configs->SetPortalParams(TStringList{"499~P1=Replaced", "499~Text=Replaced"});
  // Makes sure that the text does accept this selector. Without this check the unchanged template
  // below could also mean that the text was never responsible for it.
  ASSERT_EQ(text->QView_IAmQVClassHandler(*selector), text);
  text->QView_DoPropChange(*selector, 0);
  EXPECT_EQ(text->TemplateText(), "Template $LONGNAME$");
}

// The old and new names are passed without the "-> " prefix, while the link and the collected list
// hold it. The list receives the name as it stands after renaming, so the first case lists "->
// Renamed". "->UTQREP", without the space, is neither renamed nor listed even when its name is
// given as the old one.
TEST_F(VariableTextTest, FrameQueryNames) {
  const struct {
    const char* QueryName;
    const char* OldName;
    const char* After;
    bool Listed;
  } cases[] = {
      {"-> Samples", "Samples", "-> Renamed", true},
      {"-> SamplesAll", "Samples", "-> SamplesAll", true},  // exactly the old name only
      {"-> Samples", "", "-> Samples", true},                // collecting only
      {"->UTQREP", "UTQREP", "->UTQREP", false},
  };
  for (const auto& c : cases) {
    TGClass_DrawVarText* text = NewText("x");
    text->GraphicObjectLink()->SetQueryName(c.QueryName);
    TStringList list;
    text->DATA_HandleFrameQueryNames(c.OldName, "Renamed", list);
    EXPECT_EQ(text->GraphicObjectLink()->QueryName(), c.After) << c.QueryName;
    EXPECT_EQ(list.IndexOf(c.After) >= 0, c.Listed) << c.QueryName;
  }
}

TEST_F(VariableTextTest, EditorListsOfTheObjectLink) {
  TGClass_DrawVarText* text = NewText("x");
  EXPECT_EQ(text->TabList_GetInfoHint(),
            "This list contains no values, when the current graphic element is not linked to an object.");
  TStringList list;
  // The entry for the object manager query comes first, then what the frame offers as sources. The
  // list is filled only when the object link asks; the text parameters of the same element get
  // nothing.
  text->TabList_AddListItems(text->GraphicObjectLink(), 1, list);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list[0], "25\tObject manager query [->UTQREP]");  // image index, tab, caption
  EXPECT_EQ(list[1], "FrameQuery");  // the test frame's data source
  TStringList other;
  text->TabList_AddListItems(text->TextParams(), 1, other);
  EXPECT_EQ(other.Count(), 0);
}

// ConditionFontColor keeps its value whether or not a link is set; the getter chooses between it
// and the font colour. At the end the link is gone and 16711680 is still stored, so reading 255
// from the field itself proves that producing the text overwrote it.
TEST_F(VariableTextTest, TheConditionColourOnlyWhileALinkIsSet) {
  TGClass_DrawVarText* text = NewText("x");
  text->GetFont()->SetFontColor(255);
  text->ConditionFontColor = 16711680;
  EXPECT_EQ(text->GetConditionFontColor(), 255u);
  text->GLLinkParams = CreateRootByClassID(583);
  EXPECT_EQ(text->GetConditionFontColor(), 16711680u);
  // Producing the text starts from the font colour.
  text->GLLinkParams.reset();
  text->GetOutPutText(false);
  EXPECT_EQ(text->ConditionFontColor, 255);
}

// The source sits at position 3 with its own query name, both different from the target's
// defaults, so each check can only pass if the paste copied the value. The target's x of 10 was
// set before the paste and must outlast it.
TEST_F(VariableTextTest, PasteTakesTheBindingButKeepsThePlace) {
  TGClass_DrawVarText* source = NewText("Source $LONGNAME$", 3);
  source->GraphicObjectLink()->SetQueryName("-> Samples");
  TGClass_DrawVarText* target = NewText("Target");
  target->SetElementPosition(10, 20, 300, 40);
  target->ExecutePasteFromClipboard(source, TG_Varnik::tclpo_PasteClass);
  EXPECT_EQ(target->TemplateText(), "Source $LONGNAME$");
  EXPECT_EQ(target->GraphicObjectLink()->MFrameObjIndex(), 3);
  EXPECT_EQ(target->GraphicObjectLink()->QueryName(), "-> Samples");
  EXPECT_EQ(target->XPos(), 10);
}

TEST_F(VariableTextQueryTest, MeasurementMacrosAndTheFirstRecord) {
  // Two rows are needed to show that only the first is read: "$VALUE$" must give 7, not 8.
  AddRow("7");
  AddRow("8");
  // In the "->UTQREP" cases one call without a table is expected, and a macro nobody knows, "$X$",
  // stays in the text. For "-> Values" the object's name, the field and the macro are all filled,
  // and the single call carries the table. A text with no "$" makes no macro call, and neither
  // does a query name the frame cannot resolve, whose "$VALUE$" stays as written.
  const struct {
    const char* QueryName;
    const char* Template;
    const char* Text;
    std::vector<TMacroCall> Calls;
  } cases[] = {
      // The object manager's query: the macros alone, then once more with the result table.
      {"->UTQREP", "$MAX$", "max", {{true, false, "MP0"}}},
      {"->utqrep", "$MAX$ $X$", "max $X$", {{true, false, "MP0"}}},
      // A frame query: its first record's fields, the macros only with its table.
      {"-> Values", "$LONGNAME$: $VALUE$ $MAX$", "Borehole North 1: 7 max-with-table", {{true, true, "MP0"}}},
      {"-> Values", "No fields", "No fields", {}},
      {"-> Unknown", "$VALUE$", "$VALUE$", {}},
  };
  for (const auto& c : cases) {
    MacroCalls.clear();
    TGClass_DrawVarText* text = NewText(c.Template);
    text->GraphicObjectLink()->SetQueryName(c.QueryName);
    text->GetOutPutText(false);
    EXPECT_EQ(text->OutPutText, c.Text) << c.QueryName << " " << c.Template;
    EXPECT_EQ(MacroCalls, c.Calls) << c.QueryName << " " << c.Template;
  }
}

TEST_F(VariableTextQueryTest, WithoutRecordsTheFieldsAreEmptyAndWithoutMeasurementsUntouched) {
  // The brackets keep the result from being empty as a whole, which would be shown as "?". They
  // make the empty field visible as "[]", distinct from the untouched "[$VALUE$]".
  TGClass_DrawVarText* text = NewText("[$VALUE$]");
  text->GraphicObjectLink()->SetQueryName("-> Values");
  text->GetOutPutText(false);
  EXPECT_EQ(text->OutPutText, "[]");
  // The whole step needs the measurement data.
  FFrame->MesData = nullptr;
  FFrame->Calls.clear();
  text->GetOutPutText(false);
  EXPECT_EQ(text->OutPutText, "[$VALUE$]");
  EXPECT_EQ(std::count(FFrame->Calls.begin(), FFrame->Calls.end(), "DATA_GetSourceQuery -> Values"), 0);
}

// The object's own fields are filled before the query is asked, so "$LONGNAME$" is already
// replaced when the failure comes. The error must not leave GetOutPutText; the part that needed
// the query just keeps its macro.
TEST_F(VariableTextQueryTest, AQueryErrorLeavesTheTextUnexpanded) {
  FServices.Fails = true;
  TGClass_DrawVarText* text = NewText("$LONGNAME$ $VALUE$");
  text->GraphicObjectLink()->SetQueryName("-> Values");
  text->GetOutPutText(false);
  EXPECT_EQ(text->OutPutText, "Borehole North 1 $VALUE$");
}

// A frame that calculates its texts twice, as a frame and its master's update do.
class TTwiceCalculatingFrame : public TFrameQueryTestFrame {
 public:
  void CalcDraw(TDeviceContext* CalcDC) override {
    for (int pass = 0; pass < 2; ++pass)
      for (TGClass_GraphicElementar* text : Texts) text->CalcDraw(CalcDC);
  }
  std::vector<TGClass_GraphicElementar*> Texts;
};

// Inside one whole-graphic calculation a text is produced once and kept for the others that
// calculate it; a "%" text (its frame variables move with the master) and a production that
// failed are produced every time, and so is a text calculated outside a whole calculation.
TEST_F(VariableTextQueryTest, AWholeCalculationProducesEachTextOnce) {
  AddRow("7");
  const struct {
    const char* Template;
    bool Fails;
    std::size_t Productions;
  } cases[] = {
      {"$LONGNAME$: $VALUE$", false, 1},
      {"$LONGNAME$: $VALUE$ %", false, 2},
      {"$LONGNAME$: $VALUE$", true, 2},
  };
  // Each production of these texts asks the frame for its source query once, so the number of
  // logged requests is the number of productions. This works only while the text is linked to "->
  // Values".
  const auto productions = [](const TFrameQueryTestFrame& AFrame) {
    return static_cast<std::size_t>(std::count(AFrame.Calls.begin(), AFrame.Calls.end(), "DATA_GetSourceQuery -> Values"));
  };
  for (const auto& c : cases) {
    const std::unique_ptr<TGClass_Graphic> graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
    TGClass_GraphicObjects* objects = graphic->GraphicObjects();
    auto* frame = objects->InsertItem(TG_Varnik::CreateWithParent<TTwiceCalculatingFrame>(objects));
    // The graphic needs a frame of its own, so the setup is copied from the fixture's frame.
    // Services is copied as a pointer, therefore setting FServices.Fails below also affects this
    // frame.
    frame->Objects = FFrame->Objects;
    frame->Database = FFrame->Database;
    frame->Services = FFrame->Services;
    frame->QueryHelper = FFrame->QueryHelper;
    frame->Query = FFrame->Query;
    frame->QueryName = FFrame->QueryName;
    frame->MesData = FFrame->MesData;
    auto* text = frame->AddChild<TGClass_DrawVarText>();
    text->TextParams()->SetText(c.Template);
    text->GraphicObjectLink()->SetQueryName("-> Values");
    frame->Texts = {text};
    FServices.Fails = c.Fails;
    graphic->CalcAllDraw();
    EXPECT_EQ(productions(*frame), c.Productions) << c.Template << (c.Fails ? " failing" : "");
    if (!c.Fails) {
      // "Borehole North 1" is 16 characters long, so the comparison covers just the object's name
      // and fits both templates, whatever follows it.
      EXPECT_EQ(text->OutPutText.substr(0, 16), "Borehole North 1") << c.Template;
    }

    // The next calculation produces again and finds another object; outside one, every time.
    frame->Objects = {NewObject("Borehole North 2")};
    frame->Calls.clear();
    graphic->CalcAllDraw();
    EXPECT_EQ(productions(*frame), c.Productions) << c.Template;
    if (!c.Fails) {
      EXPECT_EQ(text->OutPutText.substr(0, 16), "Borehole North 2") << c.Template;
    }
    frame->Calls.clear();
    // Called directly on the frame, with no whole calculation around it, so nothing is kept
    // between the two rounds and even the plain template is produced twice.
    frame->CalcDraw(nullptr);
    EXPECT_EQ(productions(*frame), 2U) << c.Template;
  }
}

// A page of a frame's texts as the recording holds it, byte for byte: drawing keeps what the
// calculation worked out, and a template set after it is worked out again on drawing.
TEST_F(VariableTextTest, AFramePageRecordsTheSameBytesEveryTime) {
  AddRuntimeVariable("AKTBLATT", "7");
  const TRenderingPalettes palettes;
  const std::unique_ptr<TGClass_Graphic> graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  TGClass_GraphicObjects* objects = graphic->GraphicObjects();
  auto* frame = objects->InsertItem(TG_Varnik::CreateWithParent<TFrameQueryTestFrame>(objects));
  frame->SetElementPosition(0, 0, 2100, 2970);
  frame->Objects = {NewObject("Borehole North 3"), NewObject("Borehole North 1")};
  std::vector<TGClass_DrawVarText*> texts;
  const struct {
    const char* Template;
    std::uint16_t Index;
  } cases[] = {{"$LONGNAME$", 1}, {"$LONGNAME$", 2}, {"Page %AKTBLATT of $LONGNAME$", 1}, {"Plain", 3}};
  for (const auto& c : cases) {
    auto* text = frame->AddChild<TGClass_DrawVarText>();
    text->TextParams()->SetText(c.Template);
    text->GraphicObjectLink()->SetMFrameObjIndex(c.Index);
    // The y position follows from the texts added so far, giving 100, 300, 500 and 700, so the 50
    // high texts do not overlap. Templates, positions and their order all go into the recorded
    // bytes, and changing any of them changes the hash checked below.
    text->SetElementPosition(100, 100 + 200 * static_cast<std::int32_t>(texts.size()), 900, 50);
    text->CalcDraw(nullptr);
    texts.push_back(text);
  }
  const TWO_System world = TWO_System::CreatePage(2100, 2970);
  // Uses a new recording device for each call, so two recordings can differ only through the texts
  // themselves. The destination is the printer, which leaves out screen-only output; "Plain" at
  // position 3 has no object but holds no macro and is drawn.
  const auto recorded = [&] {
    TRecordingContext dc(2100, 2970);
    TGL_DrawOptions options;
    options.OutDest = GLDT_Printer;
    for (TGClass_DrawVarText* text : texts) text->DrawToDevice(&dc, nullptr, world, options);
    return WriteEmf(*dc.Finish(), {0, 0, 2100, 2970});
  };
  const std::string first = recorded();
  EXPECT_EQ(recorded(), first);
  // FNV-1a of the bytes as recorded while every draw still looked through the type's variables.
  EXPECT_EQ(RecordedBytesHash(first), 3270212235001967025ull) << first.size();
  // No calculation follows the new template, so only the drawing can replace "before"; it does
  // because the template now names a run-time variable. The second text has no such variable and
  // must keep its calculated name through all three recordings.
  texts[0]->SetTemplateText("%aktblatt");
  texts[0]->OutPutText = "before";
  recorded();
  EXPECT_NE(texts[0]->OutPutText, "before");
  EXPECT_EQ(texts[1]->OutPutText, "Borehole North 1");
}

}  // namespace
}  // namespace varnik
