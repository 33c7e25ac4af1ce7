// The link map: its items, the MAP element and the static pages of an export.
#include "graphics/document/LinkMap.h"

#include <string_view>

#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/CollectionOptions.h"
#include "core/text/StringBuild.h"
#include "core/text/StringList.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/text/TextLists.h"
#include "graphics/styles/PointLists.h"

namespace varnik {

namespace {

constexpr std::string_view kCRLF = "\r\n";
constexpr std::string_view kMapStart = "<MAP NAME=\"LinkMap\">\r\n";
// Stands in for a map without items, covering a single pixel in the corner.
constexpr std::string_view kNullMapArea = "  <AREA SHAPE=RECT COORDS=\"0,0,1,1\" HREF=\"NULL\">";
constexpr std::string_view kMapEnd = "</MAP>\r\n";
// Marks the place in an item's HREF macro where GetHTML puts the link target; its case does not
// matter there.
constexpr std::string_view kHrefPlaceholder = "$VARNIKHREF$";
// These two calls decide in CheckAddStaticRef which links become static files; links containing
// neither keep their dynamic form.
constexpr std::string_view kPortalPageCall = "/getportalpage?";
constexpr std::string_view kPortalReportCall = "/getportalreport?";

}  // namespace

// ---- Item ----

VARNIK_CLASS_DEFINE(TGClass_LinkMapItem, TG_Varnik, "TGClass_LinkMapItem")

void TGClass_LinkMapItem::InitProperties() {
  InitProperty<TG_PropertyByte>(ItemTypeIdent);
  InitVarnikClass<TGClass_PolyPoints>(PolyPointsIdent);
  InitProperty<TG_PropertyString>(VarnikServiceActionIdent);
  InitProperty<TG_PropertyString>(URLParamsIdent);
  InitProperty<TG_PropertyString>(HintTextIdent);
  InitProperty<TG_PropertyString>(HREFMacroIdent);
  InitProperty<TG_PropertyWord16>(ClientJumpPageNumberIdent);
  InitProperty<TG_PropertyString>(DynamicREFIdent);
  InitProperty<TG_PropertyByte>(StaticCallIdent);
  InitProperty<TG_PropertyString>(StaticREFIdent);
  InitProperty<TG_PropertyByte>(StaticREFProducedIdent);
}

TGClass_PolyPoints* TGClass_LinkMapItem::PolyPoints() const {
  return ChildAs<TGClass_PolyPoints>(*this, PolyPointsIdent);
}

void TGClass_LinkMapItem::SetRectangle(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
  SetItemType(lmitype_rectangle);
  TGClass_PolyPoints* points = PolyPoints();
  // The old points must go first: GetRectangle reads points 0 and 1, so new corners added behind
  // old ones would have no effect.
  points->FreeAll();
  points->AddSimplePoint(left, top);
  points->AddSimplePoint(right, bottom);
}

TRect32 TGClass_LinkMapItem::GetRectangle() const {
  const TGClass_PolyPoints* points = PolyPoints();
  const TGClass_PolyPoint* topLeft = points != nullptr ? points->PointAt(0) : nullptr;
  const TGClass_PolyPoint* bottomRight = points != nullptr ? points->PointAt(1) : nullptr;
  // With a corner missing the result is the all-zero rectangle. FindItem cannot hit it, because no
  // x is both at least 0 and below 0.
  if (topLeft == nullptr || bottomRight == nullptr) return {};
  return {topLeft->X(), topLeft->Y(), bottomRight->X(), bottomRight->Y()};
}

std::string TGClass_LinkMapItem::HintURL() const {
  // A carriage return before each "&" puts every parameter on a line of its own, and bars become
  // spaces: "a&b|c" turns into "a", a line break, then "&b c".
  return ReplaceChar(ReplaceAll(FullURL(), "&", "\r&"), U'|', U' ');
}

std::string TGClass_LinkMapItem::GetStaticRefWithExtension() const {
  // The image extension depends on the list's ImageType, so an item outside a list has no file
  // name and gives an empty text. In a list whose ImageType is 0, an image item with the StaticREF
  // "Plan" gives "Plan.PNG"; any other ImageType gives "Plan.JPG".
  const auto* list = dynamic_cast<const TGClass_LinkMapItems*>(ParentVarnik);
  if (list == nullptr) return {};
  switch (StaticCall()) {
    case lmisc_html: return StaticREF() + ".html";
    case lmisc_image: return StaticREF() + (list->ImageType != 0 ? ".JPG" : ".PNG");
    case lmisc_report: return StaticREF() + ".PDF";
    default: return StaticREF() + ".unknown";
  }
}

// ---- List ----

VARNIK_CLASS_DEFINE(TGClass_LinkMapItems, TG_Varnik, "TGClass_LinkMapItems")

void TGClass_LinkMapItems::InitProperties() { LoadClassCollection(TGClass_LinkMapItem::StaticVarnikClass()); }

void TGClass_LinkMapItems::InitRuntime() {
  // Run-time state only. The values fit the methods below: page 1 is also what CheckPageNumber
  // falls back to, ImageType 0 means PNG names, and link parameters are scrambled until a caller
  // clears EncodeURL.
  FoundedItem = nullptr;
  PageNumber = 1;
  Resolution = 800;
  Portal = 0;
  Service.clear();
  ServiceQuery.clear();
  ImageURL.clear();
  TmpImageFileName.clear();
  ImageType = 0;
  EncodeURL = true;
  CreateImageOnly = false;
}

void TGClass_LinkMapItems::GetCollectionClassInfo(TCollectionOptions& options) const {
  // The base fills the options first, so that the member class set afterwards stands.
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_LinkMapItem::StaticVarnikClass();
}

TGClass_LinkMapItem* TGClass_LinkMapItems::ItemAt(std::int32_t index) const {
  return MemberAs<TGClass_LinkMapItem>(*this, index);
}

TGClass_LinkMapItem* TGClass_LinkMapItems::AddItem() {
  return static_cast<TGClass_LinkMapItem*>(AddClassToCollection(TGClass_LinkMapItem::StaticVarnikClass()));
}

TGClass_LinkMapItem* TGClass_LinkMapItems::FindItem(const TPoint32& point) {
  // Cleared before the search, so a miss does not leave the item of an earlier click behind. The
  // result is both returned and kept in FoundedItem.
  FoundedItem = nullptr;
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_LinkMapItem* item = ItemAt(i);
    if (item == nullptr || item->ItemType() != lmitype_rectangle) continue;
    const TRect32 rect = item->GetRectangle();
    // Left and top belong to the rectangle, right and bottom do not: with x from 10 to 20, 10 hits
    // and 20 misses. Of two touching areas only one can therefore match; where areas overlap, the
    // first in the list wins.
    if (point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom) {
      FoundedItem = item;
      break;
    }
  }
  return FoundedItem;
}

std::string TGClass_LinkMapItems::BuildDynamicREF(TGClass_LinkMapItem& item) const {
  const std::string action = item.VarnikServiceAction();
  if (action.empty()) {
    // Without a service action the parameters are the whole link and are taken as they are, with
    // no portal number and no scrambling.
    item.SetDynamicREF(item.URLParams());
  } else {
    // The portal number is appended before the scrambling, so it is scrambled along with the rest.
    // Service and action stay readable in front, which CheckAddStaticRef needs to recognize the
    // call.
    std::string params = item.URLParams() + "&PORTAL=" + std::to_string(Portal);
    if (EncodeURL) params = ScrambleLinkParams(params);
    item.SetDynamicREF(Service + action + params);
  }
  return item.DynamicREF();
}

std::string TGClass_LinkMapItems::GetHTML(TGClass_LinkMapItems* staticPages, bool createNullMap) {
  const bool hasItems = Count() > 0;
  // An empty list gives no map at all unless the caller asks for the null map. A list that holds
  // only items of other types still gives the start and end of a map, without areas.
  if (!hasItems && !createNullMap) return {};
  std::string html(kMapStart);
  if (!hasItems) return html.append(kNullMapArea).append(kMapEnd);
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_LinkMapItem* item = ItemAt(i);
    if (item == nullptr || item->ItemType() != lmitype_rectangle) continue;
    const TRect32 rect = item->GetRectangle();
    html.append("  <AREA SHAPE=RECT COORDS=\"")
        .append(std::to_string(rect.left)).append(",")
        .append(std::to_string(rect.top)).append(",")
        .append(std::to_string(rect.right)).append(",")
        .append(std::to_string(rect.bottom)).append("\" ");
    // Needed for static pages too: it stores the link in the item, and CheckAddStaticRef reads it
    // from there. Called the other way round, that method would see an old or empty link.
    const std::string dynamicREF = BuildDynamicREF(*item);
    // Targets carry database values: escaped for the attribute (and a script macro) they land in.
    const std::string target =
        EncodeLinkTarget(staticPages != nullptr ? staticPages->CheckAddStaticRef(*item) : dynamicREF);
    const std::string macro = item->HREFMacro();
    if (macro.empty()) {
      html.append("HREF=\"").append(target).append("\"");
    } else {
      // A macro replaces the whole HREF attribute, so it has to bring the attribute name and
      // quotes itself. The target appears only where the macro contains the placeholder.
      html.append(ReplaceAllIgnoreCase(macro, kHrefPlaceholder, target));
    }
    html.append(">").append(kCRLF);
  }
  return html.append(kMapEnd);
}

std::string TGClass_LinkMapItems::CheckAddStaticRef(const TGClass_LinkMapItem& item) {
  const std::string dynamicREF = item.DynamicREF();
  const bool pageCall = ContainsTextIgnoreCase(kPortalPageCall, dynamicREF);
  const bool reportCall = !pageCall && ContainsTextIgnoreCase(kPortalReportCall, dynamicREF);
  // Links to anything but a portal page or report have no static file and are returned unchanged,
  // without an entry in this list.
  if (!pageCall && !reportCall) return dynamicREF;
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_LinkMapItem* known = ItemAt(i);
    // The same dynamic link gets the same file, so a page linked from several areas is listed once
    // and need not be produced twice.
    if (known != nullptr && SameTextLocale(known->DynamicREF(), dynamicREF)) return known->GetStaticRefWithExtension();
  }
  // This list keeps its own copy, so the item of the page's map is not altered. The copy is added
  // before the name is formed, because the extension is looked up through the parent list and the
  // number below counts the new entry.
  auto* copy = static_cast<TGClass_LinkMapItem*>(AddClassCopyToCollection(&item));
  TStringList params;  // name=value pairs, names compared ignoring case
  SplitAtChar(CopyAfterChar(dynamicREF, U'?', false), U'&', params, false, false);
  // The file is named after the layout or the report in the link. If that parameter is missing or
  // empty, the entry's position in the list serves: the first entry becomes "Page0001", the
  // twelfth "Page0012".
  std::string staticREF = params.Values(pageCall ? "LAYOUT" : "REPORTNAME");
  if (staticREF.empty()) staticREF = "Page" + PadLeftChar(std::to_string(Count()), U'0', 4);
  copy->SetStaticREF(staticREF);
  if (reportCall) {
    copy->SetStaticCall(lmisc_report);
  } else {
    // A page call that mentions IMAGEONLY anywhere, in any case, becomes an image file; other page
    // calls become HTML.
    copy->SetStaticCall(ContainsTextIgnoreCase("IMAGEONLY", dynamicREF) ? lmisc_image : lmisc_html);
  }
  return copy->GetStaticRefWithExtension();
}

TGClass_LinkMapItem* TGClass_LinkMapItems::GetNotExecuted() const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_LinkMapItem* item = ItemAt(i);
    // Gives the first entry whose file is still to be made, or null when all are done. A caller
    // looping on it must set StaticREFProduced on each entry, or it gets the same one again.
    // Entries added meanwhile are found too, since the search starts from the front each time.
    if (item != nullptr && !item->StaticREFProduced()) return item;
  }
  return nullptr;
}

void TGClass_LinkMapItems::CheckPageNumber(std::int32_t pageCount) {
  // A page outside the range falls back to the first, not to the nearest: page 6 of 5 becomes 1.
  // With a count of 0 the result is 1 as well.
  if (PageNumber < 1 || PageNumber > pageCount) PageNumber = 1;
}

void ProvideLinkMapClasses() {
  // Both classes are made known under their ids before their attribute names and types are
  // registered.
  ProvideVarnikClass(kLinkMapItemClassID, TGClass_LinkMapItem::StaticVarnikClass());
  ProvideVarnikClass(kLinkMapItemsClassID, TGClass_LinkMapItems::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_LinkMapItem::StaticVarnikClass(),
                           {{1, "ItemType", "TG_PropertyByte"},
                            {2, "PolyPoints", "TGClass_PolyPoints"},
                            {3, "VarnikServiceAction", "TG_PropertyString"},
                            {4, "URLParams", "TG_PropertyString"},
                            {5, "HintText", "TG_PropertyString"},
                            {6, "HREFMacro", "TG_PropertyString"},
                            {7, "ClientJumpPageNumber", "TG_PropertyWord16"},
                            {8, "DynamicREF", "TG_PropertyString"},
                            {9, "StaticCall", "TG_PropertyByte"},
                            {10, "StaticREF", "TG_PropertyString"},
                            {11, "StaticREFProduced", "TG_PropertyBoolean"}});
  RegisterVarnikAttributes(TGClass_LinkMapItems::StaticVarnikClass(), {{0, "LinkMapItem", "TGClass_LinkMapItem"}});
}

}  // namespace varnik
