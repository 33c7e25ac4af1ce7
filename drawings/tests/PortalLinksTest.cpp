// Portal links: the requests the link types build, the page a page change leads to, values that
// must not change the request or leave their attribute, the field names and the link types.
#include "core/model/ClassIds.h"
#include "drawings/layouts/PortalLinks.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassRegistry.h"
#include "core/text/StringBuild.h"
#include "core/text/StringList.h"
#include "core/util/Messages.h"
#include "core/util/SharedRecords.h"
#include "drawings/tests/support/DrawingTestClasses.h"
#include "drawings/tests/support/PortalLinkStandIns.h"
#include "drawings/tests/support/PortalLinkTestElement.h"
#include "graphics/document/DrawingExtensions.h"
#include "graphics/elements/ElementInterfaces.h"
#include "model/tables/Record.h"
#include "model/tables/TableStructure.h"
#include "objects/location/VarnikObject.h"
#include "objects/tests/support/GeneralDataObject.h"

namespace varnik {

// ---- Stand-ins of the parameter objects, with their stored items, until those are built ----

#define PORTAL_LINK_STAND_IN(Type, Name, Body)         \
  class Type : public TG_Varnik {                      \
    VARNIK_CLASS_DECLARE()                             \
                                                       \
   public:                                             \
    void InitProperties() override { Body }            \
  };                                                   \
  VARNIK_CLASS_DEFINE(Type, TG_Varnik, Name)

namespace {

// The item numbers given here are what the tests address by number: P().SetPVByte(5, ...) on a
// portal page reaches the byte item 5 of its class, and AddMember(P(), 3, 496) its queries. A
// collection names its member class through StaticVarnikClass(), so each member class has to stand
// above its collection, and each collection above the class that holds it.
PORTAL_LINK_STAND_IN(TStandIn_GLObjectID, "TGClass_GLObjectID", InitProperty<TG_PropertyString>(1);)
PORTAL_LINK_STAND_IN(TStandIn_GLObjectIDs, "TGClass_GLObjectIDs",
                     LoadClassCollection(TStandIn_GLObjectID::StaticVarnikClass());)
PORTAL_LINK_STAND_IN(TStandIn_GLQueryParam, "TGClass_GLQueryParam", InitProperty<TG_PropertyString>(1);)
PORTAL_LINK_STAND_IN(TStandIn_GLQueryParams, "TGClass_GLQueryParams",
                     LoadClassCollection(TStandIn_GLQueryParam::StaticVarnikClass());)
PORTAL_LINK_STAND_IN(TStandIn_GLQuery, "TGClass_GLQuery", InitProperty<TG_PropertyString>(1);
                     InitVarnikClass<TStandIn_GLQueryParams>(2); InitProperty<TG_PropertyString>(3);)
PORTAL_LINK_STAND_IN(TStandIn_GLQueries, "TGClass_GLQueries", LoadClassCollection(TStandIn_GLQuery::StaticVarnikClass());)
PORTAL_LINK_STAND_IN(TStandIn_GLQLSettingParam, "TGClass_GLQLSettingParam", InitProperty<TG_PropertyString>(1);)
PORTAL_LINK_STAND_IN(TStandIn_GLQLSettingParams, "TGClass_GLQLSettingParams",
                     LoadClassCollection(TStandIn_GLQLSettingParam::StaticVarnikClass());)
PORTAL_LINK_STAND_IN(TStandIn_GLQLSetting, "TGClass_GLQLSetting", InitProperty<TG_PropertyWord16>(1);
                     InitVarnikClass<TStandIn_GLQLSettingParams>(2);)
PORTAL_LINK_STAND_IN(TStandIn_GLQLSettings, "TGClass_GLQLSettings",
                     LoadClassCollection(TStandIn_GLQLSetting::StaticVarnikClass());)
PORTAL_LINK_STAND_IN(TStandIn_GLGetPortalPage, "TGClass_GLGetPortalPage", InitProperty<TG_PropertyString>(1);
                     InitVarnikClass<TStandIn_GLObjectIDs>(2); InitVarnikClass<TStandIn_GLQueries>(3);
                     InitVarnikClass<TStandIn_GLQLSettings>(4); InitProperty<TG_PropertyByte>(5);)
PORTAL_LINK_STAND_IN(TStandIn_GLGoToPage, "TGClass_GLGoToPage", InitProperty<TG_PropertyByte>(1);
                     InitProperty<TG_PropertyByte>(2);)
PORTAL_LINK_STAND_IN(TStandIn_GLGoToURL, "TGClass_GLGoToURL", InitProperty<TG_PropertyString>(1);)
PORTAL_LINK_STAND_IN(TStandIn_GLGetPortalReport, "TGClass_GLGetPortalReport", InitProperty<TG_PropertyString>(1);
                     InitProperty<TG_PropertyString>(2); InitVarnikClass<TStandIn_GLObjectIDs>(3);
                     InitVarnikClass<TStandIn_GLQueries>(4);)
PORTAL_LINK_STAND_IN(TStandIn_GLShowDocument, "TGClass_GLShowDocument", InitProperty<TG_PropertyString>(1);
                     InitVarnikClass<TStandIn_GLObjectIDs>(2);)
PORTAL_LINK_STAND_IN(TStandIn_GLGetPortalData, "TGClass_GLGetPortalData", InitProperty<TG_PropertyString>(1);
                     InitProperty<TG_PropertyByte>(2); InitVarnikClass<TStandIn_GLObjectIDs>(3);
                     InitVarnikClass<TStandIn_GLQueries>(4); InitVarnikClass<TStandIn_GLQLSettings>(5);)
PORTAL_LINK_STAND_IN(TStandIn_GLConditionLink, "TGClass_GLConditionLink",
                     InitVarnikClass(RegisteredClassOf(498), 5);)

}  // namespace

// Pairs each class made by the macro above with its class ID, one call for each class. The tests
// and the link model reach these classes by ID, as AddMember does with 610, so a class added above
// stays unreachable that way until it has its line here.
void ProvidePortalLinkStandIns() {
  ProvideStandInVarnikClass(kGLObjectIDClassID, TStandIn_GLObjectID::StaticVarnikClass());
  ProvideStandInVarnikClass(kGLObjectIDsClassID, TStandIn_GLObjectIDs::StaticVarnikClass());
  ProvideStandInVarnikClass(kGLQueryParamClassID, TStandIn_GLQueryParam::StaticVarnikClass());
  ProvideStandInVarnikClass(kGLQueryParamsClassID, TStandIn_GLQueryParams::StaticVarnikClass());
  ProvideStandInVarnikClass(kGLQueryClassID, TStandIn_GLQuery::StaticVarnikClass());
  ProvideStandInVarnikClass(kGLQueriesClassID, TStandIn_GLQueries::StaticVarnikClass());
  ProvideStandInVarnikClass(kGLQLSettingParamClassID, TStandIn_GLQLSettingParam::StaticVarnikClass());
  ProvideStandInVarnikClass(kGLQLSettingParamsClassID, TStandIn_GLQLSettingParams::StaticVarnikClass());
  ProvideStandInVarnikClass(kGLQLSettingClassID, TStandIn_GLQLSetting::StaticVarnikClass());
  ProvideStandInVarnikClass(kGLQLSettingsClassID, TStandIn_GLQLSettings::StaticVarnikClass());
  ProvideStandInVarnikClass(kGLGetPortalPageClassID, TStandIn_GLGetPortalPage::StaticVarnikClass());
  ProvideStandInVarnikClass(kGLGoToPageClassID, TStandIn_GLGoToPage::StaticVarnikClass());
  ProvideStandInVarnikClass(kGLGoToURLClassID, TStandIn_GLGoToURL::StaticVarnikClass());
  ProvideStandInVarnikClass(kGLGetPortalReportClassID, TStandIn_GLGetPortalReport::StaticVarnikClass());
  ProvideStandInVarnikClass(kGLShowDocumentClassID, TStandIn_GLShowDocument::StaticVarnikClass());
  ProvideStandInVarnikClass(kGLGetPortalDataClassID, TStandIn_GLGetPortalData::StaticVarnikClass());
  ProvideStandInVarnikClass(kGLConditionLinkClassID, TStandIn_GLConditionLink::StaticVarnikClass());
}

namespace {
// The comma expression stores the function's address while the static objects of the program are
// initialized; the constant exists to carry that side effect, and its value is true in any case.
// The classes themselves are registered when the hook is called, not here.
const bool kStandInsHooked = (ProvidePortalLinkStandInsHook = &ProvidePortalLinkStandIns, true);
}  // namespace

namespace {

// Values for item 5 of a portal page. The first keeps "/getportalpage?" and adds "IMAGEONLY=1";
// the second turns the request into "/getimage?" with "ImageType=PDF".
constexpr std::uint8_t kCreateImageOnly = 1, kCreatePDF = 2;
// Values for item 1 of a page change, the action that picks the target page.
constexpr std::uint8_t kFirst = 0, kPrev = 1, kNext = 2, kLast = 3;

// Holds one link at a time: NewLink replaces it, the helpers fill its parameter object, Build
// writes the outcome to FParams, and Built joins that to one string. The link hangs below
// FElement, whose Page supplies the numbers for a page change. A test therefore has to call
// NewLink before P() or Build, and Build before Built.
class PortalLinksTest : public TDrawingTest {
 protected:
  PortalLinksTest() : TDrawingTest("portal-links") {
    // Stands in the body because the default member initializers have run by then; the nullptr of
    // FLayers cannot overwrite the table that is handed back here.
    TPortalLinkTestObject::Make(FDefinitions, FObject, FLayers);
  }

  // Destroys the previous link, so a reference obtained from P() or from an earlier call is dead
  // afterwards. The new link starts with empty parameters, which is why one test can build several
  // requests in a row.
  TGClass_GLLink& NewLink(TGLinkType type) {
    FLink = TG_Varnik::CreateRuntime<TGClass_GLLink>(FElement.get());
    FLink->SetLinkType(type);
    return *FLink;
  }
  // Looks the object up by the current link type on every call. Not for a link of glinkt_None:
  // LinkParameters returns null for it, and there would be nothing to dereference.
  TG_Varnik& P() { return *FLink->LinkParameters(FLink->LinkType()); }

  // The ident is the item number of the collection inside the owner, not of the new member. The
  // member is appended, and its position later gives the number in the request: the second object
  // ID becomes "ObjectID2".
  static TG_Varnik& AddMember(TG_Varnik& owner, std::int32_t ident, std::uint16_t memberClassID) {
    return *ChildOf(owner, ident)->AddClassToCollection(memberClassID);
  }
  // The collection's ident depends on the link type: 2 for a portal page and a document, 3 for a
  // report and portal data.
  static void AddObjectID(TG_Varnik& owner, std::int32_t ident, const std::string& id) {
    AddMember(owner, ident, 610).SetPVString(1, id);
  }
  // Fills the three items of a query: name, parameter collection, extended text. An empty
  // parameter is still added as a member, so the ones behind it keep their numbers. The queries
  // are item 3 of a portal page and item 4 of portal data.
  static void AddQuery(TG_Varnik& owner, std::int32_t ident, const std::string& name,
                       const std::vector<std::string>& params, const std::string& extended = {}) {
    TG_Varnik& query = AddMember(owner, ident, 496);
    query.SetPVString(1, name);
    for (const std::string& param : params) AddMember(query, 2, 494).SetPVString(1, param);
    query.SetPVString(3, extended);
  }
  // Only a portal page (item 4) and portal data (item 5) have this collection. The class ID opens
  // the value and the parameters follow: 9 with {"a"} is written as "QLConfig1=9~Param1=a".
  static void AddQLSetting(TG_Varnik& owner, std::int32_t ident, std::uint16_t classID,
                           const std::vector<std::string>& params) {
    TG_Varnik& setting = AddMember(owner, ident, 524);
    setting.SetPVWord16(1, classID);
    for (const std::string& param : params) AddMember(setting, 2, 522).SetPVString(1, param);
  }

  // The record's NAME is what "$NAME$" in a macro resolves to, so a test chooses the substituted
  // value through this argument.
  TGClass_Record* Row(const std::string& name) {
    return AddTestRecord(*FObject, "LAYERS", {{"NAME", name}, {"CODE", "C1"}});
  }

  // Builds without object and record, the HREF item marked first to see whether it is touched.
  bool Build(TGClass_Record* record = nullptr) {
    // A new result object for each build keeps the request of an earlier link from showing up in
    // the checks of the next one.
    FParams = TG_Varnik::CreateRoot<TGClass_GLLinkParams>();
    FParams->SetHREFMacro("untouched");
    // Object, record and table structure are passed together or all as null, so a build without a
    // row has no record values to substitute.
    return FLink->GetLinkParams(*FParams, {}, record != nullptr ? FObject.get() : nullptr, record,
                                record != nullptr ? FLayers : nullptr);
  }
  // Joined so that one comparison covers the whole request, and an empty string shows that neither
  // part was written. Which of the two parts holds a piece of text is not visible here; tests that
  // care compare them separately.
  std::string Built() const { return FParams->VarnikServiceAction() + FParams->URLParams(); }

  // Fixes the language, since the class tests compare English texts such as "Portal link". As the
  // first member it is in place before the others are created and goes after them.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  std::unique_ptr<TGClass_ObjectTypeDefinitions> FDefinitions;
  std::unique_ptr<TGClass_VarnikObject> FObject;
  TGClass_TableStructure* FLayers = nullptr;
  // Declared ahead of FLink, because members are destroyed in reverse order: the link, created
  // with this element as its parent, has to go first.
  std::unique_ptr<TPortalLinkTestElement> FElement = TG_Varnik::CreateRoot<TPortalLinkTestElement>();
  std::unique_ptr<TGClass_GLLink> FLink;
  std::unique_ptr<TGClass_GLLinkParams> FParams;
};

TEST_F(PortalLinksTest, ClassesAndDefaults) {
  // Created by number instead of by type, so the test also shows that the ID leads to the real
  // link class.
  const std::unique_ptr<TG_Varnik> link = CreateRootByClassID(498);
  ASSERT_NE(dynamic_cast<TGClass_GLLink*>(link.get()), nullptr);
  const auto& gl = static_cast<TGClass_GLLink&>(*link);
  EXPECT_EQ(gl.LinkType(), glinkt_None);
  EXPECT_EQ(gl.GetUserClassName(), "Portal link");
  EXPECT_EQ(gl.GetImageIndex(), 112);
  EXPECT_EQ(gl.GetClassChangeMsg(), 203);
  for (TGLinkType type : {glinkt_GetPortalPage, glinkt_GoToPage, glinkt_GoToURL, glinkt_GetPortalReport,
                          glinkt_ShowDocument, glinkt_GetPortalData})
    EXPECT_NE(gl.LinkParameters(type), nullptr) << int(type);
  // A link without a type has no parameter object; callers have to expect null here.
  EXPECT_EQ(gl.LinkParameters(glinkt_None), nullptr);
  EXPECT_EQ(ChildOf(gl, TGClass_GLLink::LinkGetPortalDataIdent)->GetVarnikClassRegGUID(), 998);

  const std::unique_ptr<TG_Varnik> params = CreateRootByClassID(583);
  ASSERT_NE(dynamic_cast<TGClass_GLLinkParams*>(params.get()), nullptr);
  EXPECT_EQ(static_cast<TGClass_GLLinkParams&>(*params).ClientJumpPageNumber, 0);
}

// Each block takes a new link, sets its items by number and compares the complete text, so the
// order of the parts is fixed as well: layout, image setting, object IDs, queries, selector
// settings.
TEST_F(PortalLinksTest, LinkTypesBuildTheirRequests) {
  // The two examples, byte for byte.
  NewLink(glinkt_GetPortalPage);
  P().SetPVString(1, "Log");
  // PDF output changes the service and not just a parameter: the action becomes "/getimage?", and
  // the type is written right behind the layout.
  P().SetPVByte(5, kCreatePDF);
  AddObjectID(P(), 2, "17");
  AddQuery(P(), 3, "Q1", {"5"});
  EXPECT_TRUE(Build());
  EXPECT_EQ(FParams->VarnikServiceAction(), "/getimage?");
  EXPECT_EQ(FParams->URLParams(), "LAYOUT=Log&ImageType=PDF&ObjectID1=17&Query1=Q1~Param1=5");
  EXPECT_EQ(FParams->HREFMacro(), "");

  NewLink(glinkt_GetPortalReport);
  P().SetPVString(1, "Main");
  P().SetPVString(2, "Daily");
  EXPECT_TRUE(Build());
  EXPECT_EQ(FParams->VarnikServiceAction(), "/getportalreport?");
  EXPECT_EQ(FParams->URLParams(), "LAYOUTLIST=Main&REPORTNAME=Daily");

  // Parameters skipped by number, empty selector values kept, extended parameters behind "~".
  NewLink(glinkt_GetPortalPage);
  P().SetPVString(1, "Log");
  P().SetPVByte(5, kCreateImageOnly);
  AddObjectID(P(), 2, "A");
  AddObjectID(P(), 2, "B");
  // The empty second value is left out but still counts, giving "Param1=x~Param3=z". Closing the
  // gap would hand "z" to the wrong parameter.
  AddQuery(P(), 3, "Q1", {"x", "", "z"}, "Depth>2");
  // A query without parameters or extended text is written as its bare name, "Query2=Q2", with no
  // "~" behind it.
  AddQuery(P(), 3, "Q2", {});
  // Unlike in a query, the empty second value is written here, as "~Param2=".
  AddQLSetting(P(), 4, 1150, {"1", ""});
  EXPECT_TRUE(Build());
  EXPECT_EQ(Built(),
            "/getportalpage?LAYOUT=Log&IMAGEONLY=1&ObjectID1=A&ObjectID2=B&Query1=Q1~Param1=x~Param3=z~Depth>2"
            "&Query2=Q2&QLConfig1=1150~Param1=1~Param2=");

  NewLink(glinkt_GetPortalData);
  P().SetPVString(1, "Data");
  AddObjectID(P(), 3, "7");
  AddQLSetting(P(), 5, 9, {"a"});
  EXPECT_TRUE(Build());
  // "Dataformat=1" is part of the request although this block leaves item 2 unset.
  EXPECT_EQ(Built(), "/getportaldata?LAYOUT=Data&Dataformat=1&ObjectID1=7&QLConfig1=9~Param1=a");

  NewLink(glinkt_ShowDocument);
  P().SetPVString(1, "Plan.pdf");
  AddObjectID(P(), 2, "3");
  // "$VARNIKHREF$" has to come through the build unreplaced, while other field names in the macro
  // are substituted.
  FLink->SetHREFMacro("HREF=\"$VARNIKHREF$\" target=\"_blank\"");
  EXPECT_TRUE(Build());
  EXPECT_EQ(Built(), "/showdocument?DOCUMENT=Plan.pdf&ObjectID1=3");
  EXPECT_EQ(FParams->HREFMacro(), "HREF=\"$VARNIKHREF$\" target=\"_blank\"");

  NewLink(glinkt_GoToURL);
  // An address is passed on without a service in front, and the author's own "?", "/" and "=" stay
  // as written.
  P().SetPVString(1, "https://example.org/a?b=1");
  EXPECT_TRUE(Build());
  EXPECT_EQ(Built(), "https://example.org/a?b=1");
}

// A missing destination has to end the build before anything is written. The "untouched" mark from
// Build tells this early end from a later failure, which leaves the macro item empty instead.
TEST_F(PortalLinksTest, EmptyDestinationEndsEarlyAndLeavesTheHrefItem) {
  struct TCase {
    TGLinkType Type;
    std::int32_t Ident;  // the item left empty; 0: none set
    const char* Other;   // a second destination item set, or null
  };
  // A report needs both of its items, so it appears twice, each time with the other one missing.
  for (const TCase& c : {TCase{glinkt_GetPortalPage, 1, nullptr}, TCase{glinkt_GetPortalData, 1, nullptr},
                         TCase{glinkt_GetPortalReport, 2, "Main"}, TCase{glinkt_GetPortalReport, 1, "Daily"},
                         TCase{glinkt_ShowDocument, 1, nullptr}}) {
    NewLink(c.Type);
    FLink->SetHREFMacro("HREF=\"$VARNIKHREF$\"");
    // Sets the item that is not under test: with Ident 2 empty, "Main" goes to item 1; with Ident
    // 1 empty, "Daily" goes to item 2.
    if (c.Other != nullptr) P().SetPVString(c.Ident == 1 ? 2 : 1, c.Other);
    // An object ID is present in each case, so an empty result shows that the destination decides
    // and that no partial request gets out.
    AddObjectID(P(), c.Type == glinkt_GetPortalData || c.Type == glinkt_GetPortalReport ? 3 : 2, "17");
    EXPECT_FALSE(Build()) << int(c.Type);
    EXPECT_EQ(Built(), "") << int(c.Type);
    EXPECT_EQ(FParams->HREFMacro(), "untouched") << int(c.Type);
  }
  // No type, and an address that resolves to nothing: false, but the macro is built.
  NewLink(glinkt_None);
  EXPECT_FALSE(Build());
  EXPECT_EQ(FParams->HREFMacro(), "");
  NewLink(glinkt_GoToURL);
  // The macro itself is not empty; only its value from the row is. The check for an empty address
  // therefore has to follow the substitution.
  P().SetPVString(1, "$NAME$");
  EXPECT_FALSE(Build(Row("")));
  EXPECT_EQ(FParams->HREFMacro(), "");
}

TEST_F(PortalLinksTest, PageChangeTargetsAndCopiedQuery) {
  struct TCase {
    bool Tiled;
    std::int32_t Current, Last;
    std::uint8_t Action;
    std::int32_t Target;
  };
  // The target stays between the first and last page: previous from 1 gives 1, next from 3 of 3
  // gives 3. With a page count of 0 the upper limit wins and the target is 0, even for next from
  // page 1.
  for (const TCase& c : {TCase{false, 1, 3, kPrev, 1}, TCase{false, 3, 3, kNext, 3}, TCase{false, 2, 3, kNext, 3},
                         TCase{false, 2, 3, kFirst, 1}, TCase{false, 2, 5, kLast, 5}, TCase{false, 1, 0, kLast, 0},
                         TCase{false, 1, 0, kNext, 0}, TCase{true, 4, 6, kPrev, 3}, TCase{true, 6, 6, kNext, 6}}) {
    NewLink(glinkt_GoToPage);
    P().SetPVByte(1, c.Action);
    // Resets all fields, so no count of the previous case survives.
    FElement->Page = {};
    FElement->Page.IsTiledQuickLayout = c.Tiled;
    // The other pair of counts disagrees, so a mix-up shows.
    (c.Tiled ? FElement->Page.Tiled_CurrentPage : FElement->Page.LinkMapItemsPageNumber) = c.Current;
    (c.Tiled ? FElement->Page.Tiled_MaxPageCount : FElement->Page.PageCount) = c.Last;
    (c.Tiled ? FElement->Page.LinkMapItemsPageNumber : FElement->Page.Tiled_CurrentPage) = 50;
    (c.Tiled ? FElement->Page.PageCount : FElement->Page.Tiled_MaxPageCount) = 99;
    // This query has no "PageNumber" of its own, so the number is appended at the end.
    FElement->Page.PortalServiceQuery = "LAYOUT=L";
    EXPECT_TRUE(Build());
    EXPECT_EQ(FParams->ClientJumpPageNumber, c.Target) << c.Current << "/" << c.Last << " " << int(c.Action);
    EXPECT_EQ(Built(), "/getportalpage?LAYOUT=L&PageNumber=" + std::to_string(c.Target));
  }

  // "PORTAL" and secrets leave, the rest keeps its order, "PageNumber" its place.
  NewLink(glinkt_GoToPage);
  P().SetPVByte(1, kNext);
  // The second item of a page change adds "IMAGEONLY=1", written behind everything copied from the
  // page's query.
  P().SetPVBoolean(2, true);
  FElement->Page = {};
  FElement->Page.LinkMapItemsPageNumber = 1;
  FElement->Page.PageCount = 2;
  // Traced by part: both spellings of "portal" go, the blanks around "LAYOUT=L" are trimmed,
  // "PageNumber=1" becomes 2 where it stands, and the empty part between "&&" disappears.
  // "Password" goes, and so does "ACCESS%5FTOKEN", whose name must be decoded to be recognized.
  // "A%26B" and "Q%2B5" stay encoded; decoding them on output would split the parameter or turn
  // the plus into a blank.
  FElement->Page.PortalServiceQuery =
      "PORTAL=1& LAYOUT=L &PageNumber=1&&Password=x&portal=2&A%26B=1&ACCESS%5FTOKEN=t&X=Q%2B5";
  EXPECT_TRUE(Build());
  EXPECT_EQ(Built(), "/getportalpage?LAYOUT=L&PageNumber=2&A%26B=1&X=Q%2B5&IMAGEONLY=1");

  // Off any page: no request, but the macro is built.
  FElement->OnPage = false;
  EXPECT_FALSE(Build());
  EXPECT_EQ(Built(), "");
  EXPECT_EQ(FParams->HREFMacro(), "");
}

TEST_F(PortalLinksTest, SubstitutedValuesStayInsideTheirParameterAndAttribute) {
  // Written unencoded, this value would end its parameter at "&" and add a second LAYOUT to the
  // request.
  TGClass_Record* row = Row("A&LAYOUT=X");
  NewLink(glinkt_GetPortalPage);
  P().SetPVString(1, "Log");
  AddQuery(P(), 3, "$NAME$", {"Q+5", "$NAME$ #1"});
  FLink->SetHREFMacro("onclick=\"show('$NAME$')\" HREF=\"$VARNIKHREF$\"");
  EXPECT_TRUE(Build(row));
  // The author's "Q+5" as written; the value encoded whole, the author's text behind it not.
  EXPECT_EQ(FParams->URLParams(), "LAYOUT=Log&Query1=A%26LAYOUT%3DX~Param1=Q+5~Param2=A%26LAYOUT%3DX #1");
  // In the attribute "&" and "=" may stay, because neither can end a quoted value; the request
  // above needs them encoded.
  EXPECT_EQ(FParams->HREFMacro(), "onclick=\"show('A&LAYOUT=X')\" HREF=\"$VARNIKHREF$\"");

  // Holds both kinds of quotes, since an attribute or a script string inside it can be delimited
  // by either.
  row = Row("x\" onmouseover=\"alert('1')");
  NewLink(glinkt_GetPortalReport);
  P().SetPVString(1, "Main");
  P().SetPVString(2, "$NAME$");
  FLink->SetHREFMacro("title=\"$NAME$\"");
  EXPECT_TRUE(Build(row));
  EXPECT_EQ(FParams->URLParams(), "LAYOUTLIST=Main&REPORTNAME=x%22%20onmouseover%3D%22alert%28%271%27%29");
  // Only the quotes are encoded here, as %22 and %27; blanks, "=" and brackets stay readable. The
  // same value in the request is encoded throughout.
  EXPECT_EQ(FParams->HREFMacro(), "title=\"x%22 onmouseover=%22alert(%271%27)\"");
}

// A link passes the object it is drawn for by the object's location INVID, the stored form of an
// object ID; the location ID alone is a number without the project.
TEST_F(PortalLinksTest, AnObjectIDPartNamesTheObjectInItsStoredForm) {
  // The variables every loaded definitions file gains.
  FObject->OwnObjectTypeDefinitions()->AddRuntimeObjectTypeVars();
  // Needed before the build: the two object ID macros below name such run-time variables, not
  // fields of the row.
  NewLink(glinkt_GetPortalReport);
  P().SetPVString(1, "Reports");
  P().SetPVString(2, "Logs");
  AddObjectID(P(), 3, "$%INVID$");
  AddObjectID(P(), 3, "$%LOCID$");
  EXPECT_TRUE(Build(Row("L1")));
  const std::string invid = FObject->INVID_GetLocationINVID();
  // Pins the stored form independently. The comparison that follows uses the object's own answer,
  // so by itself it would not notice a wrong one.
  ASSERT_EQ(invid.substr(0, 10), "PRJ0010012") << invid;
  EXPECT_EQ(FParams->URLParams(), "LAYOUTLIST=Reports&REPORTNAME=Logs&ObjectID1=" + EncodeURLQueryValue(invid) +
                                      "&ObjectID2=12");
}

// A substituted value may bring a scheme only from the accepted kinds; a scheme written by the
// author in the macro stands as it is.
TEST_F(PortalLinksTest, GoToUrlRefusesAValuesOwnScheme) {
  struct TCase {
    const char* Macro;
    const char* Value;
    const char* Built;  // empty: no link
  };
  for (const TCase& c : {TCase{"$NAME$", "https://example.org/x?a=1&b=2", "https://example.org/x?a=1&b=2"},
                         TCase{"$NAME$", "mailto:a@b.de", "mailto:a@b.de"},
                         TCase{"$NAME$", "FTP://host/f", "FTP://host/f"},
                         TCase{"http://host/$NAME$", "javascript:x", "http://host/javascript:x"},
                         TCase{"$NAME$", "page.htm?x=a:b", "page.htm?x=a:b"},
                         TCase{"$NAME$", "javascript:alert(1)", ""},
                         TCase{"$NAME$", " JavaScript:alert(1)", ""},
                         TCase{"$NAME$", "\x01java\tscript:alert(1)", ""},
                         TCase{" $NAME$", "data:text/html,x", ""},
                         TCase{"javascript:show('$NAME$')", "x", "javascript:show('x')"},
                         TCase{"JAVASCRIPT:$NAME$", "javascript:x", "JAVASCRIPT:javascript:x"}}) {
    NewLink(glinkt_GoToURL);
    P().SetPVString(1, c.Macro);
    // The expected text doubles as the expected result: an empty one means that Build returns
    // false.
    EXPECT_EQ(Build(Row(c.Value)), *c.Built != '\0') << c.Macro << " " << c.Value;
    EXPECT_EQ(Built(), c.Built) << c.Macro << " " << c.Value;
  }
}

TEST_F(PortalLinksTest, QueryFieldNamesByLinkType) {
  NewLink(glinkt_GetPortalData);
  P().SetPVString(1, "$LAYOUTFIELD$");
  AddObjectID(P(), 3, "$OBJ:ID$");
  // One parameter can name several fields. "LAYERS:DEPTH" is listed with a dot and "min" in
  // capitals; the ">" between them is ignored.
  AddQuery(P(), 4, "$QNAME$", {"$LAYERS:DEPTH$ > $min$"});
  AddQLSetting(P(), 5, 9, {"$QLV$"});
  FLink->SetHREFMacro("title=\"$HINT$\"");
  // The list arrives with a name that the query uses too. It must keep its place and not be added
  // again.
  TStringList names{"QNAME"};
  FLink->AddQueryFieldNames(names);
  EXPECT_EQ(names, (TStringList{"QNAME", "LAYOUTFIELD", "OBJ.ID", "LAYERS.DEPTH", "MIN", "QLV", "HINT"}));

  NewLink(glinkt_GetPortalReport);
  // The first item of a report is listed as a name even without "$" signs, while the second gives
  // only the name between them.
  P().SetPVString(1, "LIST");
  P().SetPVString(2, "$REP$");
  TStringList report;
  FLink->AddQueryFieldNames(report);
  EXPECT_EQ(report, (TStringList{"LIST", "REP"}));

  NewLink(glinkt_GoToURL);
  P().SetPVString(1, "http://h/$a$/$b:c$");
  TStringList url;
  FLink->AddQueryFieldNames(url);
  EXPECT_EQ(url, (TStringList{"A", "B.C"}));
}

TEST_F(PortalLinksTest, DestinationLayoutAndAvailableTypes) {
  for (TGLinkType type : {glinkt_GetPortalPage, glinkt_GetPortalData}) {
    NewLink(type);
    // The layout name is handed back as written, with its macro unresolved.
    P().SetPVString(1, "$LAYOUT$");
    std::string name = "before";
    EXPECT_TRUE(FLink->GetDestinationLayout(name));
    EXPECT_EQ(name, "$LAYOUT$");
  }
  NewLink(glinkt_GetPortalReport);
  P().SetPVString(1, "List");
  std::string name = "before";
  // A report has no single destination layout; the caller's string must stay as it was.
  EXPECT_FALSE(FLink->GetDestinationLayout(name));
  EXPECT_EQ(name, "before");

  // Page changes only inside a variable text, at any depth.
  EXPECT_FALSE(FLink->LinkTypeAvailable(glinkt_GoToPage));
  EXPECT_TRUE(FLink->LinkTypeAvailable(glinkt_GetPortalData));
  EXPECT_TRUE(FLink->LinkTypeAvailable(glinkt_None));
  EXPECT_FALSE(FLink->LinkTypeAvailable(static_cast<TGLinkType>(7)));
  const std::unique_ptr<TG_Varnik> varText = CreateRootByClassID(209);
  // The holder sits between the variable text and the link, so a look at the direct parent alone
  // would not find the variable text.
  const auto holder = TG_Varnik::CreateRuntime<TPortalLinkTestElement>(varText.get());
  const auto inside = TG_Varnik::CreateRuntime<TGClass_GLLink>(holder.get());
  EXPECT_TRUE(inside->LinkTypeAvailable(glinkt_GoToPage));
}

TEST_F(PortalLinksTest, ModelBuildsTheConditionLinksPortalLink) {
  const TLayoutPortalLinkModel model;
  const std::unique_ptr<TG_Varnik> condition = CreateRootByClassID(572);
  // Points to the link inside the condition. What is set through it is what the model reads from
  // the condition further down.
  TGClass_GLLink* link = TLayoutPortalLinkModel::ConditionPortalLink(*condition);
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(model.GetLinkType(*condition), glinkt_None);
  link->SetLinkType(glinkt_GetPortalReport);
  link->LinkParameters(glinkt_GetPortalReport)->SetPVString(1, "ReportsTest");
  link->LinkParameters(glinkt_GetPortalReport)->SetPVString(2, "Logs");
  EXPECT_EQ(model.GetLinkType(*condition), glinkt_GetPortalReport);

  const std::unique_ptr<TG_Varnik> params = model.CreateLinkParams();
  // The object ID "OBJ1" does not appear in the request, because the link has no object ID part.
  // Stops the test on failure, as the values read next would mean nothing.
  ASSERT_TRUE(model.GetLinkParams(*condition, *params, "OBJ1", nullptr, nullptr, nullptr));
  const TPortalLinkParams read = model.ReadLinkParams(*params);
  EXPECT_EQ(read.VarnikServiceAction, "/getportalreport?");
  EXPECT_EQ(read.URLParams, "LAYOUTLIST=ReportsTest&REPORTNAME=Logs");
  EXPECT_EQ(read.ClientJumpPageNumber, 0);
  // The model registered at start-up is this one.
  EXPECT_NE(dynamic_cast<const TLayoutPortalLinkModel*>(&DrawingExtensions().PortalLinkModel()), nullptr);
}

}  // namespace
}  // namespace varnik
