// Portal links: the request a link builds from its parameter objects, the record fields its
// macros need, and the layouts' side of the elements' portal-link model.
#include "drawings/layouts/PortalLinks.h"

#include <cctype>
#include <exception>
#include <optional>

#include "core/model/ChildLookup.h"
#include "core/model/ClassCast.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassRegistry.h"
#include "core/model/ClassSearch.h"
#include "core/text/MacroText.h"
#include "core/text/StringBuild.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/text/TextLists.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/SharedRecords.h"
#include "graphics/document/GraphicInterface.h"
#include "graphics/elements/ElementBase.h"
#include "graphics/elements/ElementInterfaces.h"
#include "model/definitions/ObjectTypeVars.h"
#include "model/tables/Record.h"
#include "model/tables/TableStructure.h"
#include "objects/location/ObjectTranslation.h"
#include "objects/location/VarnikObject.h"

namespace varnik {

namespace {

// Turns a stored portal link into a request path, a parameter string and a translated HREF macro.
// LinkType picks one parameter object; GetLinkParams reads it by item number and lets a
// TLinkBuilder, which lives for that one call, collect the parameters in FURLParams.
// AddQueryFieldNames walks the same objects to name the record fields, so a record read with those
// fields can serve the later translation. TLayoutPortalLinkModel offers this to the elements
// through general TG_Varnik references: it finds the link inside a conditional link, casts the
// arguments and reads the finished values back.
constexpr std::int32_t kConditionLinkGLLinkIdent = 5;

// Items of the parameter objects, as they are stored.
enum : std::int32_t { kPageLayoutName = 1, kPageObjectIDs, kPageQueries, kPageQLSettings, kPagePortalPageOption };
enum : std::int32_t { kGoToPageAction = 1, kGoToPageCreateImageOnly };
enum : std::int32_t { kURLMacro = 1 };
enum : std::int32_t { kReportLayoutListName = 1, kReportReportName, kReportObjectIDs, kReportQueries };
enum : std::int32_t { kDocumentParams = 1, kDocumentObjectIDs };
enum : std::int32_t { kDataLayoutName = 1, kDataPortalDataFormat, kDataObjectIDs, kDataQueries, kDataQLSettings };
enum : std::int32_t { kObjectIDObjectID = 1 };
enum : std::int32_t { kQueryQueryName = 1, kQueryQueryParams, kQueryExtendedParams };
enum : std::int32_t { kQueryParamParam = 1 };
enum : std::int32_t { kQLSettingQVClassID = 1, kQLSettingQVCParams };
enum : std::int32_t { kQLSettingParamParam = 1 };

// Where a parameter object keeps its lists; 0 for a list it does not have.
struct TListIdents {
  std::int32_t ObjectIDs, Queries, QLSettings;
};
constexpr TListIdents kPageLists{kPageObjectIDs, kPageQueries, kPageQLSettings};
constexpr TListIdents kDataLists{kDataObjectIDs, kDataQueries, kDataQLSettings};
constexpr TListIdents kReportLists{kReportObjectIDs, kReportQueries, 0};
constexpr TListIdents kDocumentLists{kDocumentObjectIDs, 0, 0};

enum : std::uint8_t { ppo_CreateHTMLPage, ppo_CreateImageOnly, ppo_CreatePDF };
enum : std::uint8_t { gotopa_first, gotopa_prev, gotopa_next, gotopa_last };
enum : std::uint8_t { gpdftm_csv };

// Schemes a record value may bring into a go-to-URL address.
constexpr std::string_view kAllowedURLSchemes[] = {"http", "https", "ftp", "mailto"};

// The members of a collection child of Owner, in order; none when the child is missing or
// the ident is 0.
template <class F>
void ForEachMember(const TG_Varnik& Owner, std::int32_t Ident, F&& AVisit) {
  const TG_Varnik* collection = Ident != 0 ? ChildOf(Owner, Ident) : nullptr;
  const std::int32_t count = collection != nullptr ? collection->Count() : 0;
  // The visitor gets a number counted from 1, taken from the position in the collection. A null
  // member is skipped but still uses up its number: with the second of three missing, the visitor
  // sees 1 and 3.
  for (std::int32_t i = 0; i < count; ++i)
    if (const TG_Varnik* member = collection->CollectionItemClass(i)) AVisit(i + 1, *member);
}

// The scheme an address begins with (lower case, leading blanks and controls ignored, tabs and
// breaks inside dropped as a browser drops them); empty when it names none.
std::string AddressScheme(std::string_view AAddress) {
  std::string scheme;
  std::size_t i = 0;
  while (i < AAddress.size() && static_cast<unsigned char>(AAddress[i]) <= ' ') ++i;
  for (; i < AAddress.size(); ++i) {
    const char ch = AAddress[i];
    if (ch == '\t' || ch == '\n' || ch == '\r') continue;
    if (ch == ':') return scheme;
    const bool letter = std::isalpha(static_cast<unsigned char>(ch)) != 0;
    const bool schemeChar = letter || std::isdigit(static_cast<unsigned char>(ch)) != 0 || ch == '+' || ch == '-' ||
                            ch == '.';
    // A scheme has to start with a letter, so "1a:" names none. A slash, a question mark or a "$"
    // ahead of the colon also ends the search.
    if (!schemeChar || (scheme.empty() && !letter)) return {};
    scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  }
  // The text ended without a colon, so what was collected is an ordinary word such as a relative
  // file name.
  return {};
}

// A built address may lead to a scheme of its own only when its author wrote that scheme.
bool AddressSchemeAllowed(std::string_view ABuilt, std::string_view AMacro) {
  const std::string scheme = AddressScheme(ABuilt);
  // An address without a scheme, such as a relative path, stays within the scheme of the page that
  // shows it and needs no comparison.
  if (scheme.empty()) return true;
  for (std::string_view allowed : kAllowedURLSchemes)
    if (scheme == allowed) return true;
  // The macro "tel:$NR$" names "tel" itself, so a built "tel:123" passes. The macro "$URL$" names
  // no scheme, so a value that brings in "tel:" is refused, while one that brings in "https:" has
  // already passed the list above.
  return AddressScheme(AMacro) == scheme;
}

// One build: the translation of the link's texts and the URL parameters they go into.
class TLinkBuilder {
 public:
  TLinkBuilder(const TGClass_GLLink& ALink, TGClass_VarnikObject* AObject,
               TGClass_Record* ARecord, TGClass_TableStructure* AStructure)
      : FLink(ALink), FObject(AObject), FRecord(ARecord), FStructure(AStructure) {
    // A link without a supporting parent element is still usable: FElement starts as null, FVars
    // then gets no macro parameters from an element, and the page-change case tests Element()
    // before using it.
    if (ALink.ParentSupports(FElement)) FElement->INFO_AppendMacroParameters(FVars);
    FUnitSystem = ElementUnitSystem();
  }

  IVarnikGraphicElementar* Element() const { return FElement; }

  // T(text): the general data of the location object, then the record.
  std::string Translate(std::string_view AText, TMacroValueEncoding AEncoding) {
    // The scope object lives until the function returns, so it covers each translation call below.
    // Declaring it after one of them would leave that call outside the requested encoding.
    const TMacroValueEncodingScope encoding(AEncoding);
    // The record counts only together with its table structure; if either is null, the text is
    // handled as if there were no record.
    const bool withRecord = FRecord != nullptr && FStructure != nullptr;
    TSVO_TransOpts options{to_DateToFloat};
    // The option goes to the general pass only when a record pass follows, and that second pass
    // runs without it.
    if (withRecord) options.Include(to_WithOutCalc);
    if (FObject != nullptr) {
      std::string text = FObject->TRANSLATE_GeneralData(AText, 0, FUnitSystem, &FVars, options);
      // The record pass works on the result of the general pass, not on AText, so the two must
      // stay in this order.
      if (withRecord) text = FObject->TRANSLATE_RecordData(text, 0, {}, FRecord, FStructure, {to_DateToFloat});
      return text;
    }
    if (withRecord) {
      // Record translation is a method of the location object, so a temporary one stands in when
      // the caller has none. FVars and FUnitSystem are not used on this path.
      const std::unique_ptr<TGClass_VarnikObject> sysVars = TGClass_VarnikObject::TranslateSysVars_Create();
      return sysVars->TRANSLATE_RecordData(AText, 0, {}, FRecord, FStructure, {to_DateToFloat});
    }
    // With neither a location object nor a complete record the text comes back unchanged, macros
    // included.
    return std::string(AText);
  }

  // Appends without translation or encoding, so callers pass fixed names, separators and numbers,
  // or text that has already been prepared.
  void Plain(std::string_view AText) { FURLParams += AText; }
  // A parameter text: its substituted values may not add or change request parameters.
  void Translated(std::string_view AText) { FURLParams += Translate(AText, TMacroValueEncoding::URLQuery); }

  // Object IDs, queries and quick-view settings, in this order.
  void Lists(const TG_Varnik& P, const TListIdents& AIdents) {
    ObjectIDs(P, AIdents.ObjectIDs);
    Queries(P, AIdents.Queries);
    QLSettings(P, AIdents.QLSettings);
  }

  void ObjectIDs(const TG_Varnik& P, std::int32_t AIdent) {
    ForEachMember(P, AIdent, [this](std::int32_t i, const TG_Varnik& id) {
      // Two IDs "7" and "9" give "&ObjectID1=7&ObjectID2=9". An empty ID still writes its name and
      // the equals sign.
      Plain("&ObjectID" + std::to_string(i) + "=");
      Translated(id.GetPVString(kObjectIDObjectID));
    });
  }

  void Queries(const TG_Varnik& P, std::int32_t AIdent) {
    ForEachMember(P, AIdent, [this](std::int32_t i, const TG_Varnik& query) {
      // The parts of one query are joined by "~", since "&" starts the next request parameter. A
      // first query Q with parameters "a", "" and "c" and the extended text "E=5" gives
      // "&Query1=Q~Param1=a~Param3=c~E=5".
      Plain("&Query" + std::to_string(i) + "=");
      Translated(query.GetPVString(kQueryQueryName));
      ForEachMember(query, kQueryQueryParams, [this](std::int32_t j, const TG_Varnik& param) {
        const std::string text = param.GetPVString(kQueryParamParam);
        // The stored text is tested, not the translated one: a macro that resolves to nothing
        // still writes "~Param1=". The numbers of later parameters do not move up when one is left
        // out.
        if (text.empty()) return;
        Plain("~Param" + std::to_string(j) + "=");
        Translated(text);
      });
      const std::string extended = query.GetPVString(kQueryExtendedParams);
      if (!extended.empty()) {
        Plain("~");
        Translated(extended);
      }
    });
  }

  void QLSettings(const TG_Varnik& P, std::int32_t AIdent) {
    ForEachMember(P, AIdent, [this](std::int32_t i, const TG_Varnik& setting) {
      // The class ID is written as a decimal number and needs no translation. Unlike query
      // parameters, empty setting parameters are kept: class 300 with "a" and "" gives
      // "&QLConfig1=300~Param1=a~Param2=".
      Plain("&QLConfig" + std::to_string(i) + "=" + std::to_string(setting.GetPVWord16(kQLSettingQVClassID)));
      ForEachMember(setting, kQLSettingQVCParams, [this](std::int32_t j, const TG_Varnik& param) {
        Plain("~Param" + std::to_string(j) + "=");
        Translated(param.GetPVString(kQLSettingParamParam));
      });
    });
  }

  std::string FURLParams;

 private:
  std::string ElementUnitSystem() const {
    const auto* element = FLink.GetParentClass<TGClass_GraphicElementar>();
    IVarnikGraphic* graphic = nullptr;
    // The name stays empty when the link has no graphic element above it or that element yields no
    // graphic.
    return element != nullptr && element->GetGraphicInterface(graphic) ? graphic->UnitSystemName() : std::string();
  }

  const TGClass_GLLink& FLink;
  TGClass_VarnikObject* FObject;
  TGClass_Record* FRecord;
  TGClass_TableStructure* FStructure;
  IVarnikGraphicElementar* FElement = nullptr;
  TLTO_CalculatedLocTypeVars FVars;
  std::string FUnitSystem;
};

// The page a page-change link leads to.
std::int32_t TargetPage(const TPageInformation& AInfo, std::uint8_t AAction) {
  // A tiled quick layout counts its pages in fields of its own. Current and last page must come
  // from the same pair, or the limits below would not fit the current page.
  const std::int32_t current = AInfo.IsTiledQuickLayout ? AInfo.Tiled_CurrentPage : AInfo.LinkMapItemsPageNumber;
  const std::int32_t last = AInfo.IsTiledQuickLayout ? AInfo.Tiled_MaxPageCount : AInfo.PageCount;
  // Page 1 serves the first-page action and also a stored action byte that matches none of the
  // cases.
  std::int32_t target = 1;
  switch (AAction) {
    case gotopa_prev:
      target = current - 1;
      break;
    case gotopa_next:
      target = current + 1;
      break;
    case gotopa_last:
      target = last;
      break;
    default:
      break;
  }
  // Stepping past either end stays on the end page: back from page 1 gives 0 and becomes 1,
  // forward from page 7 of 7 gives 8 and becomes 7.
  if (target < 1) target = 1;
  if (target > last) target = last;
  return target;
}

// The request of the current page on another page: without the portal number, which the link
// map adds, and without secrets, which a link must not carry into the page.
std::string PageChangeQuery(std::string_view AServiceQuery, std::int32_t ATarget) {
  TStringList lines;
  SplitAtChar(AServiceQuery, U'&', lines, true, true);
  // Runs from the end because deleting a line moves the later ones down; going forward would skip
  // the line after each deleted one.
  for (std::int32_t i = lines.Count() - 1; i >= 0; --i) {
    // A part without "=" has no name, so the whole part is tested as one. Escapes are decoded
    // first, so "P%4FRTAL=3" is recognised as PORTAL and removed too.
    const std::string name = DecodePercentEscapes(lines.Names(i).empty() ? lines[i] : lines.Names(i));
    if (SameTextAscii(name, "PORTAL") || IsSecretFieldName(name)) lines.Delete(i);
  }
  // Set after the sweep, on what remains: "LAYOUT=A&PORTAL=3" with target 4 becomes
  // "LAYOUT=A&PageNumber=4".
  SetListValue(lines, "PageNumber", std::to_string(ATarget));
  return JoinNonEmptyLines(lines, "&");
}

void AddStripped(TStringList& AList, std::string_view AText) {
  // The whole text is taken as one name, so "$ORDER$" is added as "ORDER". Texts that mix fixed
  // words and macros go through CollectMacroNamesUpper instead.
  AList.Add(StripEnclosingChar(AText, U'$'));
}

void AddObjectIDNames(TStringList& AList, const TG_Varnik& P, std::int32_t AIdent) {
  ForEachMember(P, AIdent,
                [&AList](std::int32_t, const TG_Varnik& id) { AddStripped(AList, id.GetPVString(kObjectIDObjectID)); });
}

void AddQueryNames(TStringList& AList, const TG_Varnik& P, std::int32_t AIdent) {
  ForEachMember(P, AIdent, [&AList](std::int32_t, const TG_Varnik& query) {
    AddStripped(AList, query.GetPVString(kQueryQueryName));
    ForEachMember(query, kQueryQueryParams, [&AList](std::int32_t, const TG_Varnik& param) {
      // A query parameter can hold several macros among other text, so it is parsed, whereas the
      // query name above is added as a single name.
      CollectMacroNamesUpper(param.GetPVString(kQueryParamParam), AList);
    });
  });
}

void AddQLSettingNames(TStringList& AList, const TG_Varnik& P, std::int32_t AIdent) {
  ForEachMember(P, AIdent, [&AList](std::int32_t, const TG_Varnik& setting) {
    ForEachMember(setting, kQLSettingQVCParams, [&AList](std::int32_t, const TG_Varnik& param) {
      CollectMacroNamesUpper(param.GetPVString(kQLSettingParamParam), AList);
    });
  });
}

// Object IDs and query names stripped, query and setting parameters parsed.
void AddListNames(TStringList& AList, const TG_Varnik& P, const TListIdents& AIdents) {
  AddObjectIDNames(AList, P, AIdents.ObjectIDs);
  AddQueryNames(AList, P, AIdents.Queries);
  AddQLSettingNames(AList, P, AIdents.QLSettings);
}

}  // namespace

// ---- The built link ----

VARNIK_CLASS_DEFINE(TGClass_GLLinkParams, TG_Varnik, "TGClass_GLLinkParams")

void TGClass_GLLinkParams::InitProperties() {
  InitProperty<TG_PropertyString>(VarnikServiceActionIdent);
  InitProperty<TG_PropertyString>(URLParamsIdent);
  InitProperty<TG_PropertyString>(HREFMacroIdent);
}

void TGClass_GLLinkParams::InitRuntime() {
  TG_Varnik::InitRuntime();
  // The page number has no item among the properties, so it gets its starting value here, after
  // the base class has done its part.
  ClientJumpPageNumber = 0;
}

// ---- The link ----

VARNIK_CLASS_DEFINE(TGClass_GLLink, TG_Varnik, "TGClass_GLLink")

void TGClass_GLLink::InitProperties() {
  InitProperty<TG_PropertyByte>(LinkTypeIdent);
  // Each link type has an item of its own for its parameters, so changing LinkType selects another
  // object and does not overwrite the settings of the previous type.
  InitVarnikClass(RegisteredClassOf(kGLGetPortalPageClassID), LinkGetPortalPageIdent);
  InitVarnikClass(RegisteredClassOf(kGLGoToPageClassID), LinkGoToPageIdent);
  InitVarnikClass(RegisteredClassOf(kGLGoToURLClassID), LinkGoToURLIdent);
  InitVarnikClass(RegisteredClassOf(kGLGetPortalReportClassID), LinkGetPortalReportIdent);
  InitVarnikClass(RegisteredClassOf(kGLShowDocumentClassID), LinkShowDocumentIdent);
  InitProperty<TG_PropertyString>(HREFMacroIdent);
  InitVarnikClass(RegisteredClassOf(kGLGetPortalDataClassID), LinkGetPortalDataIdent);
}

std::string TGClass_GLLink::GetUserClassName() const { return GetResourceText(kMsgPortalLink); }

void TGClass_GLLink::TreeViewUI_CreateChildNodes() {
  if (!TreeViewUI_HasConnection()) return;
  // A link of type glinkt_None has no parameter object and therefore shows no child node.
  if (TG_Varnik* params = LinkParameters(LinkType())) TreeViewUI_AddChildClass(params);
}

TG_Varnik* TGClass_GLLink::GetFrameInfoHandler() { return GetParentGraphicElementar(); }

TG_Varnik* TGClass_GLLink::LinkParameters(TGLinkType ALinkType) const {
  // There is no default label, so a compiler that checks enum switches can point out a newly added
  // type. LinkType is cast from a stored byte, and a value outside the enumeration reaches the
  // null return at the end.
  switch (ALinkType) {
    case glinkt_GetPortalPage:
      return ChildOf(*this, LinkGetPortalPageIdent);
    case glinkt_GoToPage:
      return ChildOf(*this, LinkGoToPageIdent);
    case glinkt_GoToURL:
      return ChildOf(*this, LinkGoToURLIdent);
    case glinkt_GetPortalReport:
      return ChildOf(*this, LinkGetPortalReportIdent);
    case glinkt_ShowDocument:
      return ChildOf(*this, LinkShowDocumentIdent);
    case glinkt_GetPortalData:
      return ChildOf(*this, LinkGetPortalDataIdent);
    case glinkt_None:
      break;
  }
  return nullptr;
}

bool TGClass_GLLink::GetLinkParams(TGClass_GLLinkParams& GLLinkParams, std::string_view /*ActFrameObjectID*/,
                                   TGClass_VarnikObject* VarnikObject, TGClass_Record* DS,
                                   TGClass_TableStructure* TableStructure) const {
  // Both items are cleared first because GLLinkParams may hold an earlier link. The early returns
  // below happen before anything new is stored, so after them path and parameters are empty.
  GLLinkParams.SetURLParams({});
  GLLinkParams.SetVarnikServiceAction({});
  TLinkBuilder build(*this, VarnikObject, DS, TableStructure);
  const TGLinkType type = LinkType();
  const TG_Varnik* P = LinkParameters(type);
  std::string action;
  // Without a parameter object the switch is skipped, but the HREF macro is still translated below
  // and the result is false.
  if (P != nullptr) {
    switch (type) {
      case glinkt_GetPortalPage: {
        const std::string layout = P->GetPVString(kPageLayoutName);
        if (layout.empty()) return false;
        const std::uint8_t option = P->GetPVByte(kPagePortalPageOption);
        // A PDF is requested through the image path and the other two options through the page
        // path. Layout "Plan" as image only with object ID "7" gives
        // "LAYOUT=Plan&IMAGEONLY=1&ObjectID1=7".
        action = option == ppo_CreatePDF ? "/getimage?" : "/getportalpage?";
        build.Plain("LAYOUT=");
        build.Translated(layout);
        if (option == ppo_CreateImageOnly) build.Plain("&IMAGEONLY=1");
        if (option == ppo_CreatePDF) build.Plain("&ImageType=PDF");
        build.Lists(*P, kPageLists);
        break;
      }
      case glinkt_GetPortalData: {
        const std::string layout = P->GetPVString(kDataLayoutName);
        if (layout.empty()) return false;
        action = "/getportaldata?";
        build.Plain("LAYOUT=");
        build.Translated(layout);
        if (P->GetPVByte(kDataPortalDataFormat) == gpdftm_csv) build.Plain("&Dataformat=1");
        build.Lists(*P, kDataLists);
        break;
      }
      case glinkt_GetPortalReport: {
        const std::string list = P->GetPVString(kReportLayoutListName);
        const std::string report = P->GetPVString(kReportReportName);
        // A report needs both names; one alone stops the build.
        if (list.empty() || report.empty()) return false;
        action = "/getportalreport?";
        build.Plain("LAYOUTLIST=");
        build.Translated(list);
        build.Plain("&REPORTNAME=");
        build.Translated(report);
        build.Lists(*P, kReportLists);
        break;
      }
      case glinkt_ShowDocument: {
        const std::string params = P->GetPVString(kDocumentParams);
        if (params.empty()) return false;
        action = "/showdocument?";
        build.Plain("DOCUMENT=");
        build.Translated(params);
        build.Lists(*P, kDocumentLists);
        break;
      }
      case glinkt_GoToURL: {
        // The value may be the whole address; only a scheme its author did not write is refused.
        const std::string macro = P->GetPVString(kURLMacro);
        std::string address = build.Translate(macro, TMacroValueEncoding::AsIs);
        // A refused address leaves the parameters empty, so the method returns false. The path
        // stays empty for this type in either case, because the address stands on its own.
        if (AddressSchemeAllowed(address, macro)) build.Plain(address);
        break;
      }
      case glinkt_GoToPage: {
        TPageInformation info;
        // Leaves the switch rather than the method: without page information the parameters stay
        // empty and the result is false, yet the HREF macro is still translated.
        if (build.Element() == nullptr || !build.Element()->PORTAL_GetGraphicPageInfo(info)) break;
        const std::int32_t target = TargetPage(info, P->GetPVByte(kGoToPageAction));
        GLLinkParams.ClientJumpPageNumber = target;
        action = "/getportalpage?";
        // The query comes from the page's own request, not from a text of the link, so it is added
        // without macro translation.
        build.Plain(PageChangeQuery(info.PortalServiceQuery, target));
        if (P->GetPVBoolean(kGoToPageCreateImageOnly)) build.Plain("&IMAGEONLY=1");
        break;
      }
      case glinkt_None:
        break;
    }
  }
  GLLinkParams.SetVarnikServiceAction(action);
  GLLinkParams.SetURLParams(build.FURLParams);
  // The macro lands in the area's attributes and may reach a script: its values as link targets.
  GLLinkParams.SetHREFMacro(build.Translate(HREFMacro(), TMacroValueEncoding::LinkTarget));
  return !build.FURLParams.empty();
}

void TGClass_GLLink::AddQueryFieldNames(TStringList& List) const {
  // Names are gathered in a local list first, so the rewriting below touches only them and not
  // what the caller already has in List. The cases follow GetLinkParams: a macro translated there
  // needs its field named here, or the record may lack its value.
  TStringList names;
  const TGLinkType type = LinkType();
  if (const TG_Varnik* P = LinkParameters(type)) {
    switch (type) {
      case glinkt_GetPortalPage:
        AddStripped(names, P->GetPVString(kPageLayoutName));
        AddListNames(names, *P, kPageLists);
        break;
      case glinkt_GetPortalData:
        AddStripped(names, P->GetPVString(kDataLayoutName));
        AddListNames(names, *P, kDataLists);
        break;
      case glinkt_GetPortalReport:
        AddStripped(names, P->GetPVString(kReportLayoutListName));
        AddStripped(names, P->GetPVString(kReportReportName));
        AddListNames(names, *P, kReportLists);
        break;
      case glinkt_ShowDocument:
        CollectMacroNamesUpper(P->GetPVString(kDocumentParams), names);
        AddListNames(names, *P, kDocumentLists);
        break;
      case glinkt_GoToURL:
        CollectMacroNamesUpper(P->GetPVString(kURLMacro), names);
        break;
      // A page change is built from page information and holds no texts with macros.
      case glinkt_GoToPage:
      case glinkt_None:
        break;
    }
  }
  CollectMacroNamesUpper(HREFMacro(), names);
  for (const std::string& name : names) {
    const std::string fieldName = ReplaceAll(name, ":", ".");
    // The test uses the rewritten name, so "A:B" and "A.B" both become "A.B" and are added once.
    // Names the caller had put in List before also count as present.
    if (List.IndexOf(fieldName) < 0) List.Add(fieldName);
  }
}

bool TGClass_GLLink::GetDestinationLayout(std::string& LayoutName) const {
  const TGLinkType type = LinkType();
  // For other link types LayoutName is left untouched. On success it receives the stored text with
  // its macros untranslated, and that text may be empty.
  if (type != glinkt_GetPortalPage && type != glinkt_GetPortalData) return false;
  const TG_Varnik* P = LinkParameters(type);
  if (P == nullptr) return false;
  // Item 1 in both parameter objects.
  LayoutName = P->GetPVString(kPageLayoutName);
  return true;
}

bool TGClass_GLLink::LinkTypeAvailable(TGLinkType ALinkType) const {
  // The comparison treats glinkt_GetPortalData as the highest link type, so a type numbered after
  // it is reported as unavailable until this limit moves.
  if (ALinkType > glinkt_GetPortalData) return false;
  if (ALinkType == glinkt_GoToPage) return GetParentClass(kDrawVarTextClassID) != nullptr;
  return true;
}

// ---- The elements' model ----

TGClass_GLLink* TLayoutPortalLinkModel::ConditionPortalLink(const TG_Varnik& ConditionLink) {
  return ChildAs<TGClass_GLLink>(ConditionLink, kConditionLinkGLLinkIdent);
}

TGLinkType TLayoutPortalLinkModel::GetLinkType(const TG_Varnik& ConditionLink) const {
  const TGClass_GLLink* link = ConditionPortalLink(ConditionLink);
  // A conditional link without a portal link reads the same as one whose type is glinkt_None.
  return link != nullptr ? link->LinkType() : glinkt_None;
}

std::unique_ptr<TG_Varnik> TLayoutPortalLinkModel::CreateLinkParams() const {
  // The object has no owner in the model; the returned pointer owns it. Its class is the one
  // GetLinkParams and ReadLinkParams cast to.
  return TG_Varnik::CreateRoot<TGClass_GLLinkParams>();
}

bool TLayoutPortalLinkModel::GetLinkParams(TG_Varnik& ConditionLink, TG_Varnik& GLLinkParams,
                                           std::string_view ActFrameObjectID, TG_Varnik* VarnikObject,
                                           TG_Varnik* DS, TG_Varnik* TableStructure) const {
  const TGClass_GLLink* link = ConditionPortalLink(ConditionLink);
  auto* params = CachedDynamicCast<TGClass_GLLinkParams>(&GLLinkParams);
  // A missing link or a target of another class ends here, before anything in GLLinkParams is
  // changed.
  if (link == nullptr || params == nullptr) return false;
  return link->GetLinkParams(*params, ActFrameObjectID, CachedDynamicCast<TGClass_VarnikObject>(VarnikObject),
                             CachedDynamicCast<TGClass_Record>(DS),
                             CachedDynamicCast<TGClass_TableStructure>(TableStructure));
}

TPortalLinkParams TLayoutPortalLinkModel::ReadLinkParams(const TG_Varnik& GLLinkParams) const {
  const auto* params = dynamic_cast<const TGClass_GLLinkParams*>(&GLLinkParams);
  // An object of another class yields a value-initialised result instead of an error.
  if (params == nullptr) return {};
  return {params->VarnikServiceAction(), params->URLParams(), params->HREFMacro(), params->ClientJumpPageNumber};
}

}  // namespace varnik
