// The demonstration layouts: the start page (a title, portal links to the other pages, a small
// site plan), published as a cached portal page, the report's overview (a table of the request's
// objects) and the object frame whose variable text shows its object's long name.
#include "service/host/DemoLayout.h"

#include <initializer_list>
#include <utility>

#include "core/model/ObjectRegistry.h"
#include "core/text/TextCase.h"
#include "core/util/ClassStream.h"
#include "core/util/FileFunctions.h"
#include "database/model/Database.h"
#include "database/model/Databases.h"
#include "database/model/DemoDatabase.h"
#include "drawings/layouts/ConditionalLinks.h"
#include "drawings/layouts/PortalLinkParams.h"
#include "drawings/layouts/PortalLinks.h"
#include "drawings/frames/MultiObjectFrame.h"
#include "drawings/frames/SingleObjectFrame.h"
#include "drawings/frames/VariableText.h"
#include "graphics/GraphicTypes.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/document/QuickViewConfig.h"
#include "graphics/document/WebLayoutConfig.h"
#include "graphics/elements/ElementRecords.h"
#include "graphics/elements/PictureElement.h"
#include "graphics/elements/ShapeElements.h"
#include "graphics/elements/ShapeLine.h"
#include "graphics/elements/TextElement.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/styles/SignReferences.h"
#include "graphics/styles/TextBundle.h"
#include "graphics/pictures/PictureRecords.h"
#include "service/HttpServerObject.h"
#include "service/VarnikServiceCore.h"
#include "service/data/WebSites.h"
#include "service/host/DemoLogLayout.h"
#include "service/host/DemoSectionLayout.h"
#include "service/host/DemoSitePlanLayout.h"
#include "service/host/DemoStart.h"
#include "service/host/DemoTimeLineLayout.h"
#include "service/host/DemoXYLayout.h"
#include "sql/VDODatabase.h"

namespace varnik {

namespace {

constexpr std::int32_t kSolidBrushStyle = 1;
constexpr std::int32_t kBlack = 0;
// By that order 0xE0C8A0 is red 160, green 200 and blue 224.
constexpr std::int32_t kLinkColour = 0xE0C8A0;  // a pale blue, red in the low byte
constexpr std::int32_t kPageWidth = 2100, kPageHeight = 2970;
// The object texts: three columns side by side, so a reader sees the positions' order.
constexpr std::int32_t kObjectTextLeft = 100, kObjectTextTop = 300, kObjectTextWidth = 600, kObjectTextHeight = 100,
                       kObjectTextStep = 650;
// The start page: the links one under another, then the small site plan of the project.
constexpr std::int32_t kStartLeft = 200, kStartWidth = 1700, kLinkTop = 560, kLinkStep = 150, kLinkWidth = 900,
                       kLinkHeight = 110, kLinkTextInset = 40;
// The caption in MakeDemoLayout names 1:4000 and 100 m as fixed text and stands 220 above Top. A
// change of scale or grid here needs the same change there.
constexpr TDemoSitePlanPlace kStartSitePlanPlace{4000, 100, 350, 1780};

// The report's overview: a title, the project and a table of the objects,
// one row per frame position. No element lists a frame's objects as table rows by itself (the
// report tables are not built), so each cell is a variable text bound to its position.
struct TOverviewColumn {
  // An empty Unit marks a column of names: AddOverviewTable then leaves out the unit line and
  // aligns the column left instead of right.
  std::string_view Heading, Unit, Template;
  std::int32_t Width;
};
// The widths add up to kOverviewWidth (500 + 4 * 300 = 1700), the length of the rules above and
// below the headings. A column added or widened must keep that sum, or the rules no longer match
// the table.
constexpr TOverviewColumn kOverviewColumns[] = {
    {"Borehole", "", "$LONGNAME$", 500},
    {"Easting X", "(m)", "$XCOORD@0.2$", 300},
    {"Northing Y", "(m)", "$YCOORD@0.2$", 300},
    {"Ground level", "(m a.s.l.)", "$ZCOORDB@0.2$", 300},
    {"End depth", "(m)", "$ZCOORDE@0.2$", 300},
};
// Rows for more objects than a report of the demonstration asks for; a position without an
// object draws nothing.
constexpr std::uint16_t kOverviewRows = 12;
// Downwards: headings from 560 to 610, units from 610 to 660, rows from 700. The last of the
// twelve rows starts at 700 + 11 * 70 = 1470 and ends at 1530. The inset is taken off both sides
// of a cell.
constexpr std::int32_t kOverviewLeft = 200, kOverviewWidth = 1700, kOverviewHeadingTop = 560,
                       kOverviewHeadingLine = 50, kOverviewRowsTop = 700, kOverviewRowStep = 70,
                       kOverviewRowHeight = 60, kOverviewCellInset = 20;

// APosition counts from 1: the callers pass 1 for the first object of the frame. The text must go
// into the objects of a frame, since the position refers to what that frame is bound to. The
// returned text lets the caller set what the shared font settings leave alone, such as the
// alignment.
TGClass_DrawVarText* AddObjectText(TGClass_GraphicObjects& AObjects, std::string_view ATemplate, std::uint16_t APosition,
                                   std::int32_t ASize, std::int32_t AX, std::int32_t AY, std::int32_t AWidth,
                                   std::int32_t AHeight) {
  auto* text = InsertDemoElement<TGClass_DrawVarText>(AObjects);
  text->SetTemplateText(ATemplate);
  text->GraphicObjectLink()->SetMFrameObjIndex(APosition);
  SetDemoTextFont(*text->GetFont(), ASize);
  text->SetElementPosition(AX, AY, AWidth, AHeight);
  return text;
}

// A frame over the whole page holding one long-name text per object position, left to right.
template <class TFrame>
void AddLongNameFrame(TGClass_Graphic& AGraphic, std::initializer_list<std::uint16_t> APositions) {
  // The frame is inserted first and the texts go into its own group, not onto the page, so that
  // their positions have a frame to refer to.
  auto* frame = InsertDemoElement<TFrame>(*AGraphic.GraphicObjects());
  frame->SetElementPosition(0, 0, kPageWidth, kPageHeight);
  // Counts the places used, whatever the position numbers are: places 0, 1 and 2 start at 100, 750
  // and 1400. The third ends at 2000, inside the page width of 2100; a fourth would run past the
  // edge.
  std::int32_t column = 0;
  for (const std::uint16_t position : APositions)
    AddObjectText(*frame->GroupObjects(), kDemoLongNameTemplate, position, 12,
                  kObjectTextLeft + column++ * kObjectTextStep, kObjectTextTop, kObjectTextWidth, kObjectTextHeight);
}

// The height of 0 keeps the line horizontal; AY is its place on the page.
void AddOverviewRule(TGClass_GraphicObjects& AObjects, std::int32_t AY, std::uint8_t AWidth) {
  auto* rule = InsertDemoElement<TGClass_DrawLine>(AObjects);
  rule->SetElementPosition(kOverviewLeft, AY, kOverviewWidth, 0);
  SetDemoSolidLine(*rule->GetOutLine(), AWidth, kBlack);
}

// Fills the table column by column: x moves on by the column's width, and the heading, the unit
// and the twelve cells share one left edge and width. Nothing here depends on how many objects the
// request brings.
void AddOverviewTable(TGClass_GraphicObjects& AObjects) {
  AddOverviewRule(AObjects, kOverviewHeadingTop - 15, 2);
  std::int32_t x = kOverviewLeft;
  for (const TOverviewColumn& column : kOverviewColumns) {
    // Numbers stand right-aligned under right-aligned headings; the name column reads from the left.
    const std::uint16_t align = column.Unit.empty() ? 0 : kTextAlignRightBit;
    // For the first column this gives a cell from 220 with a width of 460; the second column
    // starts at 700, so its cell runs from 720 with a width of 260.
    const std::int32_t cellX = x + kOverviewCellInset, cellWidth = column.Width - 2 * kOverviewCellInset;
    TGClass_DrawText* heading =
        AddDemoText(AObjects, column.Heading, 9, cellX, kOverviewHeadingTop, cellWidth, kOverviewHeadingLine);
    // Set after AddDemoText, which gives the font its common settings but touches neither boldness
    // nor alignment.
    heading->GetFont()->SetFontBold(true);
    heading->GetFont()->SetTextAlign(align);
    if (!column.Unit.empty())
      AddDemoText(AObjects, column.Unit, 9, cellX, kOverviewHeadingTop + kOverviewHeadingLine, cellWidth,
                  kOverviewHeadingLine)
          ->GetFont()
          ->SetTextAlign(align);
    // Row 0 is bound to position 1, row 11 to position 12. The same row number in each column
    // means the same position, which is what makes the separate texts read as one line about one
    // object.
    for (std::uint16_t row = 0; row < kOverviewRows; ++row)
      AddObjectText(AObjects, column.Template, row + 1, 10, cellX, kOverviewRowsTop + row * kOverviewRowStep, cellWidth,
                    kOverviewRowHeight)
          ->GetFont()
          ->SetTextAlign(align);
    x += column.Width;
  }
  // At 680, between the end of the unit line at 660 and the first row at 700.
  AddOverviewRule(AObjects, kOverviewRowsTop - 20, 1);
}

// The object ID (the location INVID) of a demonstration short name; empty without the object.
std::string DemoObjectID(TGClass_Database* ADatabase, std::string_view AShortName) {
  std::string projectID;
  std::int32_t locationID = 0;
  // The null test has to come first, because the search takes the database by reference. The
  // search also fills in the two keys that the registry row is then read with.
  if (ADatabase == nullptr || !FindDemoObject(*ADatabase, AShortName, projectID, locationID)) return {};
  TObjectLOCRegistry row;
  ADatabase->OBJECT_ReadLOCREG(projectID, locationID, row);
  return row.INVID;
}

// A name without an object is passed over, so the list can end up shorter than the names given,
// and it stays empty without a database. The IDs keep the order of the names.
void AddObjectIDs(TGClass_GLObjectIDs& AList, TGClass_Database* ADatabase,
                  std::initializer_list<std::string_view> AShortNames) {
  for (const std::string_view name : AShortNames)
    if (const std::string id = DemoObjectID(ADatabase, name); !id.empty())
      static_cast<TGClass_GLObjectID*>(AList.AddClassToCollection(TGClass_GLObjectID::StaticVarnikClass()))
          ->SetObjectID(id);
}

// One link of the start page: a pale button with its caption, and over it a picture element
// without a picture whose portal link becomes the page's link map entry.
TGClass_GLLink& AddStartLink(TGClass_GraphicObjects& AObjects, std::int32_t ARow, std::string_view ACaption,
                             TGLinkType AType) {
  // Row 0 starts at 560 and row 5 at 560 + 5 * 150 = 1310, ending at 1420. The step of 150 leaves
  // 40 between two buttons of height 110.
  const std::int32_t top = kLinkTop + ARow * kLinkStep;
  auto* button = InsertDemoElement<TGClass_DrawRectangle>(AObjects);
  button->SetElementPosition(kStartLeft, top, kLinkWidth, kLinkHeight);
  SetDemoSolidFill(*button->GetSignOutLine(), kLinkColour);
  // The caption gets 40 of room at the left and right but 20 above and below: a box of 820 by 70
  // in a button of 900 by 110.
  AddDemoText(AObjects, ACaption, 11, kStartLeft + kLinkTextInset, top + kLinkTextInset / 2,
              kLinkWidth - 2 * kLinkTextInset, kLinkHeight - kLinkTextInset);
  // Inserted last, with the button's exact bounds, so that it lies over both the button and its
  // caption. The returned link belongs to that area and is still without its target, which the
  // caller fills in.
  return AddDemoLinkArea(AObjects, kStartLeft, top, kLinkWidth, kLinkHeight, AType);
}

// Without object names the link carries the layout's name and no IDs, as the cross-section and the
// site plan use it.
void AddPageLink(TGClass_GraphicObjects& AObjects, std::int32_t ARow, std::string_view ACaption,
                 std::string_view ALayout, TGClass_Database* ADatabase, std::initializer_list<std::string_view> AObjectNames) {
  // The link type is given twice, once to set up the link and once to fetch its parameters. Both
  // must name the portal page, because the cast to the page's parameter class is not checked at
  // run time.
  auto* page = static_cast<TGClass_GLGetPortalPage*>(
      AddStartLink(AObjects, ARow, ACaption, glinkt_GetPortalPage).LinkParameters(glinkt_GetPortalPage));
  page->SetLayoutName(ALayout);
  AddObjectIDs(*page->ObjectIDs(), ADatabase, AObjectNames);
}

// Ignores ASCII case, so an entry "demo" counts as present when "Demo" is asked for. Empty places
// in the collection are skipped.
bool HasLayout(const TGClass_VarnikConfigWebLayouts& ALayouts, std::string_view AName) {
  for (std::int32_t i = 0; i < ALayouts.Count(); ++i)
    if (const TGClass_VarnikConfigWebLayout* layout = ALayouts.Layout(i); layout && SameTextAscii(layout->URLName(), AName))
      return true;
  return false;
}

}  // namespace

// Walks from the service over its server and configuration to the sites; null when a step on the
// way is absent or no site has the name. The site name must match exactly, case included. The
// result points into the service's configuration, so changes made through it last beyond this call
// until SaveServiceConfigFile writes them out.
TGClass_VarnikConfigWebSite* DemoWebSite(TGClass_VarnikService& AService) {
  TGClass_HTTP_Server* server = AService.HTTP_Server();
  TGClass_HTTP_ServerConfig* config = server != nullptr ? server->ServerConfig() : nullptr;
  auto* sites = dynamic_cast<TGClass_VarnikConfigWebSites*>(config != nullptr ? config->ConfigWebSites() : nullptr);
  for (std::int32_t i = 0; sites != nullptr && i < sites->Count(); ++i)
    if (sites->WebSite(i)->Name() == kDemoWebSiteName) return sites->WebSite(i);
  return nullptr;
}

// The common start of the demonstration layouts, owned by the caller. The portal functions are
// switched on where the graphic has the extended configuration; without it the layout is returned
// all the same.
std::unique_ptr<TGClass_Graphic> NewDemoLayout(std::string_view ADescription) {
  auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  graphic->SetIsLayout(true);
  graphic->SetDescription(ADescription);
  if (auto* extensions = dynamic_cast<TGClass_GraphicExtConfig*>(graphic->GraphicExtConfig()))
    extensions->SetEnablePortalFunctions(true);
  return graphic;
}

// Null without configured databases. MakeDemoLayout accepts that and makes the page without the
// plan and the object IDs.
TGClass_Database* OpenDemoDatabase() {
  TGClass_Databases* databases = ConfiguredDatabases();
  return databases != nullptr ? databases->WebServiceDataBaseNeeded(kDemoDatabaseName, "", "", false) : nullptr;
}

// A bare name, so "Page" gives "Page.vlo". AddDemoSiteFile puts the site's root directly in front
// of it and adds no separator.
std::string DemoLayoutFileName(std::string_view AName) { return std::string(AName) + ".vlo"; }

// Adds an entry at each call without looking for an equal one, so call it once per class. A
// graphic whose quick view configuration is of another class raises std::bad_cast.
void OfferDemoQuickSetting(TGClass_Graphic& AGraphic, std::uint16_t AClassID) {
  TGClass_GraphicQVClasses& offered = *dynamic_cast<TGClass_GraphicQVConfig&>(*AGraphic.QVConfig()).GetGraphicQVClasses();
  static_cast<TGClass_GraphicQVClass*>(offered.AddClassToCollection(TGClass_GraphicQVClass::StaticVarnikClass()))
      ->SetQVClassID(AClassID);
}

// Leaves boldness and alignment as they are; callers that need them set them on the same font.
void SetDemoTextFont(TGClass_Font& AFont, std::int32_t ASize) {
  AFont.SetFontName("Arial");
  AFont.SetFontSize(ASize);
  AFont.SetFontColor(kBlack);
  AFont.SetTransparent(true);
}

TGClass_DrawText* AddDemoText(TGClass_GraphicObjects& AObjects, std::string_view AText, std::int32_t ASize,
                              std::int32_t AX, std::int32_t AY, std::int32_t AWidth, std::int32_t AHeight) {
  auto* text = InsertDemoElement<TGClass_DrawText>(AObjects);
  text->TextParams()->SetText(AText);
  SetDemoTextFont(*text->GetFont(), ASize);
  text->SetElementPosition(AX, AY, AWidth, AHeight);
  return text;
}

// The colour goes both into the brush and into the sign's background colour, and the two must be
// changed together. The border becomes a black line whose width stays as it was.
void SetDemoSolidFill(TGClass_SignOutLine& AOutline, std::int32_t AColour) {
  AOutline.SetBrushSign(kSolidBrushStyle, AColour);
  AOutline.Sign()->Colors()->SetBackColor(AColour);
  AOutline.OutLine()->SetStyle(1);
  AOutline.OutLine()->SetColor(kBlack);
}

void SetDemoSolidLine(TGClass_Line& ALine, std::uint8_t AWidth, std::int32_t AColour) {
  ALine.SetStyle(1);
  ALine.SetWidth(AWidth);
  ALine.SetColor(AColour);
}

// The picture element gets no picture data; its bounds are the area that reacts. The one link in
// its list has no condition, so it applies whatever the data. The caller gets a reference into the
// element and sets the parameters for AType through it.
TGClass_GLLink& AddDemoLinkArea(TGClass_GraphicObjects& AObjects, std::int32_t AX, std::int32_t AY, std::int32_t AWidth,
                                std::int32_t AHeight, TGLinkType AType) {
  auto* area = InsertDemoElement<TGClass_DrawPicture>(AObjects);
  area->SetElementPosition(AX, AY, AWidth, AHeight);
  auto* portalLink = dynamic_cast<TGClass_GLPortalLink*>(area->Picture()->GLPortalLink());
  auto& link = static_cast<TGClass_GLConditionLink&>(
      *portalLink->GLConditionLinks()->AddClassToCollection(TGClass_GLConditionLink::StaticVarnikClass()));
  link.SetConditionLinkType(tcl_withoutcondition);
  link.GetGLLink()->SetLinkType(AType);
  return *link.GetGLLink();
}

// Stores AContent as a class stream inside the picture, so the graphic passed in can be destroyed
// afterwards, as the plan in MakeDemoLayout is at the end of its block. The picture starts at the
// page's origin; an offset has to be part of the content.
TGClass_DrawPicture* AddDemoPicture(TGClass_GraphicObjects& AObjects, TGClass_Graphic& AContent, std::int32_t AWidth,
                                    std::int32_t AHeight) {
  auto* picture = InsertDemoElement<TGClass_DrawPicture>(AObjects);
  picture->SetElementPosition(0, 0, AWidth, AHeight);
  TGClass_PictureDataSource* source = picture->Picture()->PictureDataSource();
  TVarnikStream& data = source->PictureDataNeeded();
  // Emptied first, so that the stream holds this one graphic and nothing from before.
  data.Clear();
  AContent.SaveVarnikClassToStream(data);
  // Must agree with the data: the stream written above is a class stream, not an image file.
  source->SetPictureType(gpt_varnik);
  source->SetPictureSubType(gifmt_unknown);
  return picture;
}

// Elements inserted later lie over earlier ones, so the order of the calls is the order of the
// layers: plan, titles, then the frame with the links. With a null database the page still has its
// titles and all six links, but no plan, and the links carry no object IDs.
std::unique_ptr<TGClass_Graphic> MakeDemoLayout(TGClass_Database* ADatabase) {
  std::unique_ptr<TGClass_Graphic> graphic = NewDemoLayout("Varnik demonstration");
  TGClass_GraphicObjects& objects = *graphic->GraphicObjects();
  // The plan first: its page-sized picture lies under the texts and links.
  if (ADatabase != nullptr) {
    // The plan is a page of its own with the drawing already moved to its place, so it is inserted
    // at its full page size and not scaled to the small area it shows.
    std::unique_ptr<TGClass_Graphic> plan = MakeDemoSitePlanGraphicAt(*ADatabase, kStartSitePlanPlace);
    AddDemoPicture(objects, *plan, plan->GetPageSizeX(), plan->GetPageSizeY());
    AddDemoText(objects, "Site plan of Demo project North, 1:4000, grid 100 m", 11, kStartLeft,
                kStartSitePlanPlace.Top - 220, kStartWidth, 80);
  }
  AddDemoText(objects, "Varnik demonstration", 24, kStartLeft, 150, kStartWidth, 150);
  AddDemoText(objects, "Demo project North: boreholes B1 to B3 with layers and a well, N1 to N3 with water analyses",
              10, kStartLeft, 330, kStartWidth, 120);

  // Links compute their targets when their frame binds its data (an empty frame too); an
  // element on the page itself computes none.
  auto* frame = InsertDemoElement<TGClass_SObjectFrame>(objects);
  frame->SetElementPosition(0, 0, kPageWidth, kPageHeight);
  TGClass_GraphicObjects& links = *frame->GroupObjects();
  AddPageLink(links, 0, "Borehole log of B1, 1:100", kDemoLogLayoutName, ADatabase, {"B1"});
  AddPageLink(links, 1, "Cross-section west to east", kDemoSectionLayoutName, ADatabase, {});
  AddPageLink(links, 2, "Site plan, 1:2000", kDemoSitePlanLayoutName, ADatabase, {});
  AddPageLink(links, 3, "Water analyses of N1: time line of CA", kDemoTimeLineLayoutName, ADatabase, {"N1"});
  AddPageLink(links, 4, "Water analyses of N1: MG over CA", kDemoXYLayoutName, ADatabase, {"N1"});
  // The report link follows the page links in row 5 and names a collection and a report instead of
  // one layout. Its three IDs are the objects the report is asked for.
  auto* report = static_cast<TGClass_GLGetPortalReport*>(
      AddStartLink(links, 5, "Report: the logs of B1 to B3 (PDF)", glinkt_GetPortalReport)
          .LinkParameters(glinkt_GetPortalReport));
  report->SetLayoutListName(kDemoReportCollectionName);
  report->SetReportName(kDemoLogReportName);
  AddObjectIDs(*report->ObjectIDs(), ADatabase, {"B1", "B2", "B3"});

  // Set where the graphic has a web configuration; without one the page is made uncached.
  if (TGClass_GLGraphicWebConfig* web = GraphicWebConfigOf(graphic.get())) web->SetUseWebCache(true);
  return graphic;
}

// A frame for several objects, so that one page can show the objects of the whole request: row n
// of the table takes the object at position n. The texts and the table all go into this frame's
// group.
std::unique_ptr<TGClass_Graphic> MakeDemoObjectsLayout() {
  std::unique_ptr<TGClass_Graphic> graphic = NewDemoLayout("Varnik demonstration objects");
  auto* frame = InsertDemoElement<TGClass_MObjectFrame>(*graphic->GraphicObjects());
  frame->SetElementPosition(0, 0, kPageWidth, kPageHeight);
  TGClass_GraphicObjects& objects = *frame->GroupObjects();
  AddDemoText(objects, "Borehole logs: overview", 18, kOverviewLeft, 200, kOverviewWidth, 120);
  // A fixed text: objects bound by their IDs carry no project name (the binding's project
  // parameters, which hold only the ID, overwrite the cached project's when an object loads).
  AddDemoText(objects, "Project: Demo project North (N-01)", 11, kOverviewLeft, 340, kOverviewWidth, 70);
  AddDemoText(objects, "Location, ground level and end depth of each borehole; the logs follow, one per borehole.", 9,
              kOverviewLeft, 420, kOverviewWidth, 60);
  AddOverviewTable(objects);
  return graphic;
}

// A frame for a single object, hence the one text at position 1.
std::unique_ptr<TGClass_Graphic> MakeDemoObjectLayout() {
  std::unique_ptr<TGClass_Graphic> graphic = NewDemoLayout("Varnik demonstration object");
  AddLongNameFrame<TGClass_SObjectFrame>(*graphic, {1});
  return graphic;
}

// The file and the site's entry are checked separately, and what exists is kept: a file already
// there is not written again, and an entry already there keeps its file name. The result is true
// when at least one of them was made, so a second run gives false; a missing site gives false too.
bool AddDemoSiteFile(TGClass_VarnikService& AService, std::string_view AName, std::string_view AFileName,
                     const std::function<void(const std::string&)>& AWrite) {
  TGClass_VarnikConfigWebSite* site = DemoWebSite(AService);
  TGClass_VarnikConfigWebLayouts* layouts = site != nullptr ? site->GetLayouts() : nullptr;
  if (layouts == nullptr) return false;
  const std::string fileName = site->GetWebSiteRoot() + std::string(AFileName);
  bool made = false;
  // The file comes before the entry: if AWrite raises, the configuration has gained no entry for a
  // file that was not written.
  if (!FileExists(fileName)) {
    ForceFileFolder(fileName);
    AWrite(fileName);
    made = true;
  }
  if (!HasLayout(*layouts, AName)) {
    // Asked before the new entry joins the collection, so that the entry cannot influence the
    // answer. A start layout chosen earlier is kept.
    const bool hasStart = layouts->GetStartLayout() != nullptr;
    auto* layout = static_cast<TGClass_VarnikConfigWebLayout*>(
        layouts->AddClassToCollection(TGClass_VarnikConfigWebLayout::StaticVarnikClass()));
    layout->SetURLName(AName);
    layout->SetFileName(fileName);
    if (!hasStart) layout->SetIsStartLayout(true);
    // Saved right after the entry is complete. A file written for an entry that already exists
    // changes no configuration and needs no save.
    AService.SaveServiceConfigFile();
    made = true;
  }
  return made;
}

// AMake runs when the file is missing and not otherwise, so an existing layout costs neither the
// building nor what it needs, such as opening the database for the start page.
bool AddDemoSiteLayout(TGClass_VarnikService& AService, std::string_view AName, std::string_view AFileName,
                       const std::function<std::unique_ptr<TGClass_Graphic>()>& AMake) {
  return AddDemoSiteFile(AService, AName, AFileName,
                         [&AMake](const std::string& AFile) { AMake()->SaveToFile(AFile); });
}

bool CreateDemoLayout(TGClass_VarnikService& AService) {
  // "Demo" first: it becomes the site's start layout when the site has none.
  bool made = false;
  // Wrapped in a function so that the database is opened when the start page is really made, not
  // while the list is set up.
  const auto start = [] { return MakeDemoLayout(OpenDemoDatabase()); };
  // The call stands to the left of the "||" on purpose: with the operands swapped, the first
  // layout made would keep the remaining ones from being added.
  for (const auto& [name, make] :
       {std::pair<std::string_view, std::function<std::unique_ptr<TGClass_Graphic>()>>{kDemoLayoutName, start},
        {kDemoObjectsLayoutName, &MakeDemoObjectsLayout},
        {kDemoObjectLayoutName, &MakeDemoObjectLayout}})
    made = AddDemoSiteLayout(AService, name, DemoLayoutFileName(name), make) || made;
  return made;
}

}  // namespace varnik
