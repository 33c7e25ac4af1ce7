// The data publisher and the HTML templates: class declarations, stream identifiers, display
// names and the look-ups of publications and user snippets.
#include "service/data/DataPublisher.h"

#include "core/model/ChildLookup.h"
#include "core/model/ClassIds.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassJson.h"
#include "core/model/CollectionOptions.h"
#include "core/util/StreamIdentifiers.h"
#include "core/model/ClassRegistry.h"
#include "exchange/publications/SQLPublication.h"

namespace varnik {

namespace {

// Builds two stored object trees: a publisher root with its list of SQL publications, and a
// templates root with the quick-settings parts and the user snippets. The InitProperties methods
// create children and properties under fixed numbers, and the getters fetch them by the same
// numbers. RegisterDataPublisherAttributes gives those numbers their names, so all three places
// must agree. ProvideDataPublisherClasses has to run before such a tree is built, because member
// classes are looked up in the registry by class ID.
constexpr std::uint16_t kQVCClassIDs[] = {447, 467, 492, 448, 476, 500};

// Both identifiers must be known to FindStreamIdentifier, as its result is dereferenced right
// where the two root classes are defined.
constexpr std::string_view kPublisherStreamID = "Varnik-HTTP-SQLPublications";
constexpr std::string_view kTemplatesStreamID = "Varnik-HTML-Templates";

// The form posts back to the page with the request's fields in its URL: encoded per field, so
// that a "&" inside a value does not split it.
constexpr std::string_view kDefaultBeforeQVC =
    "<form class=\"userform\" method=\"post\" action=\"<#BaseURL>/GetPortalPage?<#QueryFields Encoding=URL>\" "
    "accept-charset=\"ISO-8859-1\">\r\n";
// The default opening that earlier files stored: only HTML-escaped, a value could split its field.
constexpr std::string_view kFormerDefaultBeforeQVC =
    "<form class=\"userform\" method=\"post\" action=\"<#BaseURL>/GetPortalPage?<#QueryFields>\" "
    "accept-charset=\"ISO-8859-1\">\r\n";
// Closes the form that the BeforeQVC text opens, so the two defaults have to be changed together.
constexpr std::string_view kDefaultAfterQVC =
    "<button type=\"submit\" name=\"Submit\" value=\"%s\" class=\"ui-btn-right ui-btn "
    "ui-btn-inline ui-mini ui-corner-all ui-btn-icon-left ui-icon-check\">Ok</Button>\r\n"
    "</form>";

}  // namespace

// ---- Data publisher ----

VARNIK_CLASS_DEFINE(TGClass_HTTP_DataPublications, TG_Varnik, "TGClass_HTTP_DataPublications")

void TGClass_HTTP_DataPublications::InitProperties() {
  // The member class is looked up by its ID, which requires that ProvidePublicationClasses has
  // registered it.
  LoadClassCollection(RegisteredClassOf(kPublicationElementSQLExecuteClassID));
}

void TGClass_HTTP_DataPublications::GetCollectionClassInfo(TCollectionOptions& options) const {
  // The base class fills the options first; called last, it could overwrite the member class set
  // here.
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &RegisteredClassOf(kPublicationElementSQLExecuteClassID);
  options.MinItemCount = 0;
}

std::string TGClass_HTTP_DataPublications::GetUserClassName() const {
  return GetResourceText(kMsgPublications);
}

TGClass_PublicationElementSQLExecute* TGClass_HTTP_DataPublications::FindPublication(
    std::string_view requestData) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_PublicationElementSQLExecute* publication = PublicationAt(i);
    // Of two publications with the same name, the later one cannot be reached by name. The null
    // test covers members that PublicationAt could not cast.
    if (publication != nullptr && publication->GetUserClassName() == requestData) return publication;
  }
  return nullptr;
}

TGClass_PublicationElementSQLExecute* TGClass_HTTP_DataPublications::PublicationAt(std::int32_t index) const {
  // The item is dereferenced at once, so index must lie between 0 and Count() - 1. A member of
  // another class comes back as null.
  return dynamic_cast<TGClass_PublicationElementSQLExecute*>(At(index)->AsVarnik());
}

VARNIK_CLASS_DEFINE_STREAM(TGClass_HTTP_DataPublisher, TG_Varnik, "TGClass_HTTP_DataPublisher",
                           TVarnikStreamMetadata{.StreamIdentifier = *FindStreamIdentifier(kPublisherStreamID)})

void TGClass_HTTP_DataPublisher::InitProperties() {
  // The 1 is also the number in GetHTTP_DataPublications and in the registered attributes; a
  // change here must be made there too.
  InitVarnikClass<TGClass_HTTP_DataPublications>(1);
}

std::string TGClass_HTTP_DataPublisher::GetUserClassName() const {
  return GetResourceText(kMsgPublishedData);
}

TGClass_HTTP_DataPublications* TGClass_HTTP_DataPublisher::GetHTTP_DataPublications() const {
  return dynamic_cast<TGClass_HTTP_DataPublications*>(ChildOf(*this, 1));
}

// ---- HTML templates ----

VARNIK_CLASS_DEFINE(TGClass_HTTP_UserSnippet, TG_Varnik, "TGClass_HTTP_UserSnippet")

void TGClass_HTTP_UserSnippet::InitProperties() {
  InitProperty<TG_PropertyString>(IdIdent);
  InitProperty<TG_PropertyString>(ContentIdent);
  // The default is set only when InitProperty answers true; otherwise the property keeps what it
  // holds.
  if (InitProperty<TG_PropertyByte>(EffectiveSectionIdent)) SetEffectiveSection(es_All);
}

std::string TGClass_HTTP_UserSnippet::GetUserClassName() const {
  std::string id = Id();
  return id.empty() ? GetResourceText(kMsgUntitled) : id;
}

TEffectiveSection TGClass_HTTP_UserSnippet::GetEffectiveSection() const {
  // The stored byte is not checked against the enumerators. A value such as 7 comes back as it is
  // and acts like es_All, since ContentForPage tests only for es_QuickSettings.
  return static_cast<TEffectiveSection>(GetPVByte(EffectiveSectionIdent));
}

void TGClass_HTTP_UserSnippet::SetEffectiveSection(TEffectiveSection value) {
  SetPVByte(EffectiveSectionIdent, value);
}

std::string TGClass_HTTP_UserSnippet::ContentForPage(bool pageHasQuickSettings) const {
  // A withheld snippet gives an empty text and no error, so the page simply shows nothing in its
  // place.
  if (GetEffectiveSection() == es_QuickSettings && !pageHasQuickSettings) return {};
  return Content();
}

VARNIK_CLASS_DEFINE(TGClass_HTTP_UserSnippets, TG_Varnik, "TGClass_HTTP_UserSnippets")

void TGClass_HTTP_UserSnippets::InitProperties() {
  LoadClassCollection(TGClass_HTTP_UserSnippet::StaticVarnikClass());
}

void TGClass_HTTP_UserSnippets::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_HTTP_UserSnippet::StaticVarnikClass();
  options.MinItemCount = 0;
}

std::string TGClass_HTTP_UserSnippets::GetUserClassName() const {
  return GetResourceText(kMsgHTMLSnippets);
}

TGClass_HTTP_UserSnippet* TGClass_HTTP_UserSnippets::FindUserSnippet(std::string_view name) const {
  // A null from the search passes through the cast, so one null test is enough for the caller.
  return dynamic_cast<TGClass_HTTP_UserSnippet*>(CollectionClassItemByName(name, false));
}

VARNIK_CLASS_DEFINE(TGClass_HTTP_QVCs, TG_Varnik, "TGClass_HTTP_QVCs")

void TGClass_HTTP_QVCs::InitProperties() {
  std::int32_t ident = QVC_ScaleParamsVerScaleIdent;
  // Pairs the class IDs with the idents by position: 447 gets 1, 467 gets 2, up to 500 with 6.
  // Reordering the array would put templates under the wrong getters, and a seventh entry would
  // take 7, the number of BeforeQVC. All six classes must be registered before this runs.
  for (std::uint16_t classID : kQVCClassIDs) InitVarnikClass(RegisteredClassOf(classID), ident++);
  if (InitProperty<TG_PropertyString>(BeforeQVCIdent)) SetBeforeQVC(kDefaultBeforeQVC);
  if (InitProperty<TG_PropertyString>(AfterQVCIdent)) SetAfterQVC(kDefaultAfterQVC);
}

// The comparison is exact: a stored text that differs from the former default in a single
// character, even a line end, is kept. Once replaced, the text no longer matches, so a further
// load changes nothing.
void TGClass_HTTP_QVCs::AfterTGLoad() {
  // Only the untouched default is replaced: an administrator's own opening stays as written.
  if (BeforeQVC() == kFormerDefaultBeforeQVC) SetBeforeQVC(kDefaultBeforeQVC);
}

std::string TGClass_HTTP_QVCs::GetUserClassName() const {
  return GetResourceText(kMsgQuicksettings);
}

// Answers with the base type because the selector classes are known here only by their IDs.
TG_Varnik* TGClass_HTTP_QVCs::Child(std::int32_t ident) const { return ChildOf(*this, ident); }

VARNIK_CLASS_DEFINE_STREAM(TGClass_HTTP_Templates, TG_Varnik, "TGClass_HTTP_Templates",
                           TVarnikStreamMetadata{.StreamIdentifier = *FindStreamIdentifier(kTemplatesStreamID)})

void TGClass_HTTP_Templates::InitProperties() {
  // GetHTTP_QVCs and GetHTTP_UserSnippets fetch these children by the same 1 and 2.
  InitVarnikClass<TGClass_HTTP_QVCs>(1);
  InitVarnikClass<TGClass_HTTP_UserSnippets>(2);
}

std::string TGClass_HTTP_Templates::GetUserClassName() const {
  return GetResourceText(kMsgTemplates);
}

TGClass_HTTP_QVCs* TGClass_HTTP_Templates::GetHTTP_QVCs() const {
  return dynamic_cast<TGClass_HTTP_QVCs*>(ChildOf(*this, 1));
}

TGClass_HTTP_UserSnippets* TGClass_HTTP_Templates::GetHTTP_UserSnippets() const {
  return dynamic_cast<TGClass_HTTP_UserSnippets*>(ChildOf(*this, 2));
}

namespace {

// The numbers repeat the idents of the classes, and 0 stands for the members of a collection. For
// TGClass_HTTP_QVCs, entries 1 to 6 must also follow the order of kQVCClassIDs.
void RegisterDataPublisherAttributes() {
  RegisterVarnikAttributes(TGClass_HTTP_DataPublications::StaticVarnikClass(),
                           {{0, "PublicationElementSQLExecute",
                             "TGClass_PublicationElementSQLExecute"}});
  RegisterVarnikAttributes(TGClass_HTTP_DataPublisher::StaticVarnikClass(),
                           {{1, "HTTP_DataPublications", "TGClass_HTTP_DataPublications"}});
  RegisterVarnikAttributes(TGClass_HTTP_UserSnippet::StaticVarnikClass(),
                           {{1, "id", "TG_PropertyString"},
                            {2, "Content", "TG_PropertyString"},
                            {3, "EffectiveSection", "TG_PropertyByte"}});
  RegisterVarnikAttributes(TGClass_HTTP_UserSnippets::StaticVarnikClass(),
                           {{0, "HTTP_UserSnippet", "TGClass_HTTP_UserSnippet"}});
  RegisterVarnikAttributes(
      TGClass_HTTP_QVCs::StaticVarnikClass(),
      {{1, "QVC_ScaleParamsVerScale", "TGClass_QVC_ScaleParamsVerScale"},
       {2, "QVC_ScaleParamsHorScale", "TGClass_QVC_ScaleParamsHorScale"},
       {3, "QVC_DataSeqRangeSelElement", "TGClass_QVC_DataSeqRangeSelElement"},
       {4, "QVC_TimeLineStartRelative", "TGClass_QVC_TimeLineStartRelative"},
       {5, "QVC_TimeLineAxisRange", "TGClass_QVC_TimeLineAxisRange"},
       {6, "QVC_SelectionSelElement", "TGClass_QVC_SelectionSelElement"},
       {7, "BeforeQVC", "TG_PropertyString"},
       {8, "AfterQVC", "TG_PropertyString"}});
  RegisterVarnikAttributes(TGClass_HTTP_Templates::StaticVarnikClass(),
                           {{1, "HTTP_QVCs", "TGClass_HTTP_QVCs"},
                            {2, "HTTP_UserSnippets", "TGClass_HTTP_UserSnippets"}});
}

}  // namespace

void ProvideDataPublisherClasses() {
  // The publications' members.
  ProvidePublicationClasses();
  ProvideVarnikClass(kHTTP_DataPublicationsClassID, TGClass_HTTP_DataPublications::StaticVarnikClass());
  ProvideVarnikClass(kHTTP_DataPublisherClassID, TGClass_HTTP_DataPublisher::StaticVarnikClass());
  ProvideVarnikClass(kHTTP_UserSnippetClassID, TGClass_HTTP_UserSnippet::StaticVarnikClass());
  ProvideVarnikClass(kHTTP_UserSnippetsClassID, TGClass_HTTP_UserSnippets::StaticVarnikClass());
  // Only the container of the selector templates is provided here; the six selector classes have
  // to be registered elsewhere.
  ProvideVarnikClass(kHTTP_QVCsClassID, TGClass_HTTP_QVCs::StaticVarnikClass());
  ProvideVarnikClass(kHTTP_TemplatesClassID, TGClass_HTTP_Templates::StaticVarnikClass());
  RegisterDataPublisherAttributes();
}

}  // namespace varnik
