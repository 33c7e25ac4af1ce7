// The web, portal and overview settings of a graphic: their items and defaults, the JSON record
// of the web settings, the image size that follows the page size, and the answers of the
// extension configuration that these classes give themselves.
#include "graphics/document/WebLayoutConfig.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassRegistry.h"
#include "core/model/Clipboard.h"
#include "core/model/NamedTree.h"
#include "core/model/ValueLists.h"
#include "core/text/StringList.h"
#include "core/util/FileFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/model/ClassSearch.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicInterface.h"
#include "graphics/elements/ElementDataServices.h"
#include "graphics/elements/FrameDataSource.h"

namespace varnik {

namespace {



// Stores the web, portal and overview settings of a graphic as a tree of items and answers for
// them when the graphic is asked. The extension configuration sits at the top, the portal
// configuration below it holds the web settings, and those hold the cache settings.
// GraphicExtConfigOf and GraphicWebConfigOf walk down this path and give null as soon as a step is
// missing, which the IGraphicExtensionConfig answers turn into defaults, empty text or no action.
// Web settings also travel as a record, and setters limit what comes back to the range of the
// stored item. ProvideWebLayoutConfigClasses registers the classes and their item names.
std::int16_t SaturatedInt16(std::int64_t value) {
  return static_cast<std::int16_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int16_t>::min(),
                                                            std::numeric_limits<std::int16_t>::max()));
}

// BuildParameterTree offers the files that match one of these masks as page templates.
constexpr std::string_view kTemplateFileMasks = "*.HTM;*.HTML;*.ASP;*.ASPX;*.PHP;*.CSHTML;*.VBHTML";

std::int32_t LongerSide(std::int32_t x, std::int32_t y) { return x < y ? y : x; }

}  // namespace

// ---- TGClass_WebCacheConfig ----

VARNIK_CLASS_DEFINE(TGClass_WebCacheConfig, TG_Varnik, "TGClass_WebCacheConfig")

void TGClass_WebCacheConfig::InitProperties() {
  // The default goes in only when InitProperty answers true; written without that test it would
  // replace a value the item already holds.
  if (InitProperty(TPropertyKind::Word32, ExpirationTimeIdent)) SetPVWord32(ExpirationTimeIdent, 60);
  InitProperty(TPropertyKind::Byte, RenewExpirationTimeIdent);
}

std::string TGClass_WebCacheConfig::GetUserClassName() const { return GetResourceText(10180); }

void TGClass_WebCacheConfig::SetExpirationTime(std::uint32_t value) { SetPVWord32(ExpirationTimeIdent, value); }
void TGClass_WebCacheConfig::SetRenewExpirationTime(bool value) { SetPVBoolean(RenewExpirationTimeIdent, value); }

TJSON_WebCacheConfig TGClass_WebCacheConfig::GetJSON_WebCacheConfig() const {
  // The record's field is signed: an expiration beyond its range is the longest it can say.
  const std::uint32_t minutes = ExpirationTime();
  // 3000000000 minutes become 2147483647 here; a bare cast would turn them into a negative number.
  return TJSON_WebCacheConfig{
      static_cast<std::int32_t>(std::min<std::uint32_t>(minutes, std::numeric_limits<std::int32_t>::max())),
      RenewExpirationTime()};
}

const std::string& TGClass_WebCacheConfig::JSON_WebCacheConfig() const {
  // The method is const but fills FJSON on first use, so the lock keeps two threads from building
  // the text at the same time.
  const std::lock_guard lock(FJSONLock);
  // Empty text serves as the mark for not built yet, which works because the finished text has at
  // least its braces.
  if (FJSON.empty()) {
    // The time is written as the unsigned number it is stored as, without the limit that applies
    // to the signed field of the record.
    FJSON = "{\"expirationTime\":" + std::to_string(ExpirationTime()) +
            ",\"renewExpirationTime\":" + (RenewExpirationTime() ? "true" : "false") + "}";
  }
  // The reference points at the member itself, so it must not be kept longer than this object.
  return FJSON;
}

// ---- TGClass_GLGraphicWebConfig ----

VARNIK_CLASS_DEFINE(TGClass_GLGraphicWebConfig, TG_Varnik, "TGClass_GLGraphicWebConfig")

void TGClass_GLGraphicWebConfig::InitProperties() {
  // Resolution, background colour, image type and alignment start with a value of their own, each
  // under the same test as the expiration time; the remaining simple items are created without
  // one.
  if (InitProperty(TPropertyKind::Int16, ResolutionIdent)) SetPVInt16(ResolutionIdent, kDefaultResolution);
  InitProperty(TPropertyKind::Int16, RefreshIntervallIdent);
  if (InitProperty(TPropertyKind::Int32, BKColorIdent)) SetPVInt32(BKColorIdent, kWhite);
  InitProperty(TPropertyKind::String, HTMLTemplateFileIdent);
  if (InitProperty(TPropertyKind::Byte, PortalImageTypeIdent)) SetPVByte(PortalImageTypeIdent, gpimt_png);
  if (InitProperty(TPropertyKind::Byte, ImageAlignIdent)) SetPVByte(ImageAlignIdent, 2);
  InitProperty(TPropertyKind::Byte, UseWebCacheIdent);
  InitVarnikClass<TGClass_WebCacheConfig>(WebCacheConfigIdent);
}

std::string TGClass_GLGraphicWebConfig::GetUserClassName() const { return GetResourceText(5915); }

// The item holds 16 bits, so the value is limited before it is stored: 40000 becomes 32767, where
// plain narrowing would give -25536.
void TGClass_GLGraphicWebConfig::SetResolution(std::int32_t value) { SetPVInt16(ResolutionIdent, SaturatedInt16(value)); }

// A stored value of zero or below means that no resolution was chosen, and the default stands in
// for it. Resolution() still returns the stored number, so code that needs a usable size should
// ask here.
std::int32_t TGClass_GLGraphicWebConfig::EffectiveResolution() const {
  const std::int32_t stored = Resolution();
  return stored > 0 ? stored : kDefaultResolution;
}

// Limited to 16 bits in the same way as the resolution.
void TGClass_GLGraphicWebConfig::SetRefreshIntervall(std::int32_t value) {
  SetPVInt16(RefreshIntervallIdent, SaturatedInt16(value));
}

// Any stored byte other than gpimt_jpg reads as PNG, so callers get one of two values whatever the
// item contains.
TVarnikPortalImageType TGClass_GLGraphicWebConfig::GetPortalImageType() const {
  return GetPVByte(PortalImageTypeIdent) == gpimt_jpg ? gpimt_jpg : gpimt_png;
}

void TGClass_GLGraphicWebConfig::SetPortalImageType(TVarnikPortalImageType value) {
  SetPVByte(PortalImageTypeIdent, value);
}

TGClass_WebCacheConfig* TGClass_GLGraphicWebConfig::GetWebCacheConfig() const {
  return ChildAs<TGClass_WebCacheConfig>(*this, WebCacheConfigIdent);
}

// Copies the stored resolution, not the effective one, so that a zero survives the way out and
// back. Template file, image type and alignment are not part of this record.
TJSON_GLGraphicWebConfig TGClass_GLGraphicWebConfig::GetJSON_GLGraphicWebConfig() const {
  TJSON_GLGraphicWebConfig record;
  record.FResolution = Resolution();
  record.FRefreshIntervall = RefreshIntervall();
  record.FBKColor = BKColor();
  record.FUseWebCache = UseWebCache();
  // Without a cache item the record's cache part is left as it was constructed, and
  // AssignJSON_GLGraphicWebConfig tests for that part before using it.
  if (const TGClass_WebCacheConfig* cache = GetWebCacheConfig()) record.FJSON_WebCacheConfig = cache->GetJSON_WebCacheConfig();
  return record;
}

// Takes over the values through the setters, so resolution and refresh interval are limited to 16
// bits on the way in. Items the record does not carry keep their values.
void TGClass_GLGraphicWebConfig::AssignJSON_GLGraphicWebConfig(const TJSON_GLGraphicWebConfig& record) {
  SetResolution(record.FResolution);
  SetRefreshIntervall(record.FRefreshIntervall);
  SetBKColor(record.FBKColor);
  SetUseWebCache(record.FUseWebCache);
  TGClass_WebCacheConfig* cache = GetWebCacheConfig();
  // The cache settings change only when the item exists and the record brings a cache part; a
  // record without one leaves them alone.
  if (cache != nullptr && record.FJSON_WebCacheConfig) {
    // A negative time from a form would wrap to years: it counts as no live time.
    cache->SetExpirationTime(static_cast<std::uint32_t>(std::max(0, record.FJSON_WebCacheConfig->FExpirationTime)));
    cache->SetRenewExpirationTime(record.FJSON_WebCacheConfig->FRenewExpirationTime);
  }
}

// Offers the template files that lie in the same folder as the graphic's own file.
bool TGClass_GLGraphicWebConfig::BuildParameterTree(TG_Varnik* /*propVarnik*/, std::int32_t /*propID*/,
                                                    TGClass_VarnikTree& tree, std::string& hint) {
  hint.clear();
  const auto* graphic = GetParentClass<TGClass_Graphic>();
  const std::string graphicFile = graphic != nullptr ? graphic->GetClassFileName() : std::string();
  // A graphic without a file name has no folder to search. The tree is still untouched here, and
  // false tells the caller that there is no choice to show.
  if (graphicFile.empty()) return false;
  TStringList files;
  FindFilesInFolders(ExtractFilePath(graphicFile), kTemplateFileMasks, files, false);
  // The heading node is added even when no file matched, and the answer is still true.
  TGClass_VarnikTreeNode* node = tree.AddNameNode(nullptr, GetResourceText(kMsgAvailableFiles), -1, nullptr);
  // Only the bare name is shown, without the folder.
  for (const std::string& file : files) tree.AddNameNode(node, ExtractFileName(file), -1, nullptr);
  return true;
}

// Keeps the image scale when the page size changes: the resolution grows or shrinks with the
// longer side of the page.
void TGClass_GLGraphicWebConfig::PageSizeChanged(std::int32_t OldPageX, std::int32_t OldPageY, std::int32_t NewPageX,
                                                 std::int32_t NewPageY) {
  // A zero among the sizes leaves the resolution alone; a zero old size would otherwise end in a
  // division by zero.
  if (OldPageX == 0 || OldPageY == 0 || NewPageX == 0 || NewPageY == 0) return;
  // From 210 x 297 to 297 x 420 a resolution of 1000 becomes 1000 * 420 / 297, about 1414.1, and
  // is stored as 1414. Turning a page from portrait to landscape changes nothing, since the longer
  // side stays the same. A stored 0 stays 0 and so goes on meaning the default.
  const double factor = static_cast<double>(Resolution()) / LongerSide(OldPageX, OldPageY);
  // nearbyint rounds in the default mode: to nearest, halves to the even neighbour.
  const double scaled = std::nearbyint(LongerSide(NewPageX, NewPageY) * factor);
  // The limits come before the cast because converting a double outside the range of the integer
  // type is undefined in C++. SetResolution then narrows the result to 16 bits.
  SetResolution(static_cast<std::int32_t>(
      std::clamp(scaled, static_cast<double>(std::numeric_limits<std::int32_t>::min()),
                 static_cast<double>(std::numeric_limits<std::int32_t>::max()))));
}

// ---- TGClass_GLGraphicPortalConfig ----

VARNIK_CLASS_DEFINE(TGClass_GLGraphicPortalConfig, TG_Varnik, "TGClass_GLGraphicPortalConfig")

void TGClass_GLGraphicPortalConfig::InitProperties() { InitVarnikClass<TGClass_GLGraphicWebConfig>(WebConfigIdent); }

std::string TGClass_GLGraphicPortalConfig::GetUserClassName() const { return GetResourceText(5913); }

TGClass_GLGraphicWebConfig* TGClass_GLGraphicPortalConfig::GetWebConfig() const {
  return ChildAs<TGClass_GLGraphicWebConfig>(*this, WebConfigIdent);
}

// ---- TGClass_GraphicLayoutOverviewConfig ----

VARNIK_CLASS_DEFINE(TGClass_GraphicLayoutOverviewConfig, TG_Varnik, "TGClass_GraphicLayoutOverviewConfig")

void TGClass_GraphicLayoutOverviewConfig::InitProperties() { InitProperty(TPropertyKind::String, ObjectConditionIdent); }

std::string TGClass_GraphicLayoutOverviewConfig::GetUserClassName() const { return GetResourceText(8876); }

bool TGClass_GraphicLayoutOverviewConfig::BuildParameterTree(TG_Varnik*, std::int32_t, TGClass_VarnikTree& Tree,
                                                             std::string& InfoHint) {
  InfoHint.clear();
  // The cast goes to the IVarnikGraphic interface and also accepts a null parent, so a
  // configuration outside a graphic simply ends up without an object.
  const auto* graphic = dynamic_cast<const IVarnikGraphic*>(GetParentClass(kGraphicClassID));
  // The parameters come from the graphic's first frame object. Without one the tree gets no
  // entries, yet the answer is true, unlike in the web settings, where a missing file name gives
  // false.
  if (TG_Varnik* object = graphic != nullptr ? graphic->GetFirstFrameObject() : nullptr)
    FrameDataSource().ElementData().ObjectTypeParameters(*object, Tree, -1, -1,
                                                         {lbtvo_addallheadtables, lbtvo_locvars});
  return true;
}

// ---- TGClass_GraphicExtConfig ----

VARNIK_CLASS_DEFINE(TGClass_GraphicExtConfig, TG_Varnik, "TGClass_GraphicExtConfig")

void TGClass_GraphicExtConfig::InitProperties() {
  InitProperty(TPropertyKind::Byte, EnablePortalFunctionsIdent);
  InitVarnikClass<TGClass_GLGraphicPortalConfig>(GLGraphicPortalConfigIdent);
  InitVarnikClass<TGClass_StringList>(GraphicExtParametersIdent);
  InitProperty(TPropertyKind::Byte, LayoutOverviewConfigurationIdent);
  InitVarnikClass<TGClass_GraphicLayoutOverviewConfig>(LayoutOverviewConfigIdent);
  InitProperty(TPropertyKind::Byte, EnableEmbeddedLayoutsIdent);
  // The class is found by its ID in the registry because its type is not known here, which is also
  // why GetEmbeddedLayoutsConfig returns a plain TG_Varnik.
  InitVarnikClass(RegisteredClassOf(kEmbeddedLayoutsConfigClassID), EmbeddedLayoutsConfigIdent);
}

std::string TGClass_GraphicExtConfig::GetUserClassName() const { return GetResourceText(5912); }

// Gives an empty record for every clipboard class.
void TGClass_GraphicExtConfig::GetClipboardInfo(const TVarnikClass&, TTG_ClipboardInfo& clipboardInfo) const {
  clipboardInfo = {};
}

TGClass_GLGraphicPortalConfig* TGClass_GraphicExtConfig::GetGLGraphicPortalConfig() const {
  return ChildAs<TGClass_GLGraphicPortalConfig>(*this, GLGraphicPortalConfigIdent);
}

TGClass_StringList* TGClass_GraphicExtConfig::GetGraphicExtParameters() const {
  return ChildAs<TGClass_StringList>(*this, GraphicExtParametersIdent);
}

std::string TGClass_GraphicExtConfig::GetExtParameter(std::string_view AName) const {
  const TGClass_StringList* parameters = GetGraphicExtParameters();
  // A missing list reads as empty text, so callers need no test of their own.
  return parameters != nullptr ? parameters->GetValue(AName) : std::string();
}

void TGClass_GraphicExtConfig::SetExtParameter(std::string_view AName, std::string_view AValue) {
  // Without a list the value is dropped silently; the list is not created here.
  if (TGClass_StringList* parameters = GetGraphicExtParameters()) parameters->SetValue(AName, AValue);
}

TGClass_GraphicLayoutOverviewConfig* TGClass_GraphicExtConfig::GetLayoutOverviewConfig() const {
  return ChildAs<TGClass_GraphicLayoutOverviewConfig>(*this, LayoutOverviewConfigIdent);
}

TG_Varnik* TGClass_GraphicExtConfig::GetEmbeddedLayoutsConfig() const { return ChildOf(*this, EmbeddedLayoutsConfigIdent); }

// Accepts null. The object passed has to be a graphic, because GraphicExtConfigIdent is an item
// number of TGClass_Graphic and would address something else in another class.
TGClass_GraphicExtConfig* GraphicExtConfigOf(const TG_Varnik* AGraphic) {
  return AGraphic != nullptr ? ChildAs<TGClass_GraphicExtConfig>(*AGraphic, TGClass_Graphic::GraphicExtConfigIdent) : nullptr;
}

// Each step down is tested, so one null check on the result covers a missing graphic, extension,
// portal or web configuration.
TGClass_GLGraphicWebConfig* GraphicWebConfigOf(const TG_Varnik* AGraphic) {
  const TGClass_GraphicExtConfig* extensions = GraphicExtConfigOf(AGraphic);
  const TGClass_GLGraphicPortalConfig* portal = extensions != nullptr ? extensions->GetGLGraphicPortalConfig() : nullptr;
  return portal != nullptr ? portal->GetWebConfig() : nullptr;
}

// ---- The extension configuration's answers from the graphic's own items ----

std::optional<std::string> IGraphicExtensionConfig::LayoutOverviewCondition(const TGClass_Graphic& AGraphic) const {
  const TGClass_GraphicExtConfig* extensions = GraphicExtConfigOf(&AGraphic);
  // No value means that the overview is switched off or not configured. Empty text means that it
  // is switched on without a condition, so callers must keep the two apart.
  if (extensions == nullptr || !extensions->LayoutOverviewConfiguration()) return std::nullopt;
  const TGClass_GraphicLayoutOverviewConfig* overview = extensions->GetLayoutOverviewConfig();
  return overview != nullptr ? overview->ObjectCondition() : std::string();
}

std::string IGraphicExtensionConfig::GetExtParameter(const TGClass_Graphic& AGraphic, std::string_view AName) const {
  const TGClass_GraphicExtConfig* extensions = GraphicExtConfigOf(&AGraphic);
  return extensions != nullptr ? extensions->GetExtParameter(AName) : std::string();
}

// Does nothing when the graphic has no extension configuration.
void IGraphicExtensionConfig::SetExtParameter(TGClass_Graphic& AGraphic, std::string_view AName,
                                              std::string_view AValue) const {
  if (TGClass_GraphicExtConfig* extensions = GraphicExtConfigOf(&AGraphic)) extensions->SetExtParameter(AName, AValue);
}

bool IGraphicExtensionConfig::EnableEmbeddedLayouts(const TGClass_Graphic& AGraphic) const {
  const TGClass_GraphicExtConfig* extensions = GraphicExtConfigOf(&AGraphic);
  // A missing configuration counts as switched off.
  return extensions != nullptr && extensions->EnableEmbeddedLayouts();
}

TGraphicWebSettings IGraphicExtensionConfig::WebSettings(const TGClass_Graphic& AGraphic) const {
  TGraphicWebSettings settings;
  const TGClass_GLGraphicWebConfig* web = GraphicWebConfigOf(&AGraphic);
  // Without web settings the caller gets the defaults of TGraphicWebSettings, not those that
  // InitProperties stores.
  if (web == nullptr) return settings;
  // This is the stored number, which may be zero or negative; EffectiveResolution is not applied
  // here.
  settings.Resolution = web->Resolution();
  settings.RefreshIntervall = web->RefreshIntervall();
  // The cast to unsigned keeps the bits of the colour: a stored -1 would arrive as 4294967295.
  settings.BKColor = static_cast<std::uint32_t>(web->BKColor());
  settings.HTMLTemplateFile = web->HTMLTemplateFile();
  settings.PortalImageType = web->GetPortalImageType();
  settings.ImageAlign = web->ImageAlign();
  settings.UseWebCache = web->UseWebCache();
  // Points at the graphic's own cache item, or is null, so the settings must not be used after
  // that item is gone.
  settings.WebCacheConfig = web->GetWebCacheConfig();
  return settings;
}

void ProvideWebLayoutConfigClasses() {
  ProvideVarnikClass(kWebCacheConfigClassID, TGClass_WebCacheConfig::StaticVarnikClass());
  ProvideVarnikClass(kGLGraphicWebConfigClassID, TGClass_GLGraphicWebConfig::StaticVarnikClass());
  ProvideVarnikClass(kGLGraphicPortalConfigClassID, TGClass_GLGraphicPortalConfig::StaticVarnikClass());
  ProvideVarnikClass(kGraphicLayoutOverviewConfigClassID, TGClass_GraphicLayoutOverviewConfig::StaticVarnikClass());
  ProvideVarnikClass(kGraphicExtConfigClassID, TGClass_GraphicExtConfig::StaticVarnikClass());
  // The numbers in these tables are the item numbers under which InitProperties creates the items.
  // If one side changes alone, a name leads to the wrong item.
  RegisterVarnikAttributes(TGClass_WebCacheConfig::StaticVarnikClass(),
                           {{1, "ExpirationTime", "TG_PropertyWord32"},
                            {2, "RenewExpirationTime", "TG_PropertyBoolean"}});
  // On/off items such as UseWebCache are created as bytes but named TG_PropertyBoolean here, while
  // PortalImageType and ImageAlign stay TG_PropertyByte because they hold more than a yes or no.
  RegisterVarnikAttributes(TGClass_GLGraphicWebConfig::StaticVarnikClass(),
                           {{1, "Resolution", "TG_PropertyInt16"},
                            {2, "RefreshIntervall", "TG_PropertyInt16"},
                            {3, "BKColor", "TG_PropertyInt32"},
                            {4, "HTMLTemplateFile", "TG_PropertyString"},
                            {5, "PortalImageType", "TG_PropertyByte"},
                            {6, "ImageAlign", "TG_PropertyByte"},
                            {7, "UseWebCache", "TG_PropertyBoolean"},
                            {8, "WebCacheConfig", "TGClass_WebCacheConfig"}});
  RegisterVarnikAttributes(TGClass_GLGraphicPortalConfig::StaticVarnikClass(),
                           {{1, "WebConfig", "TGClass_GLGraphicWebConfig"}});
  RegisterVarnikAttributes(TGClass_GraphicLayoutOverviewConfig::StaticVarnikClass(),
                           {{1, "ObjectCondition", "TG_PropertyString"}});
  // The class of item 7 is given by name only, as InitProperties reaches it by ID only.
  RegisterVarnikAttributes(TGClass_GraphicExtConfig::StaticVarnikClass(),
                           {{1, "EnablePortalFunctions", "TG_PropertyBoolean"},
                            {2, "GLGraphicPortalConfig", "TGClass_GLGraphicPortalConfig"},
                            {3, "GraphicExtParameters", "TGClass_StringList"},
                            {4, "LayoutOverviewConfiguration", "TG_PropertyBoolean"},
                            {5, "LayoutOverviewConfig", "TGClass_GraphicLayoutOverviewConfig"},
                            {6, "EnableEmbeddedLayouts", "TG_PropertyBoolean"},
                            {7, "EmbeddedLayoutsConfig", "TGClass_EmbeddedLayoutsConfig"}});
}

}  // namespace varnik
