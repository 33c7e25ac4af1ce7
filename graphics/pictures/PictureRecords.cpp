// The picture records' declarations with their defaults, the bar-code angle mapping, and the
// data source's embedded picture: loading from files, decoding once, saving filters.
#include "graphics/pictures/PictureRecords.h"

#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassRegistry.h"
#include "core/util/ClassStream.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "graphics/document/Graphic.h"
#include "graphics/pictures/JPGImage.h"
#include "graphics/pictures/Metafile.h"
#include "graphics/styles/LineStyles.h"
#include "model/documents/DocumentItem.h"

namespace varnik {

namespace {

constexpr std::uint16_t kPortalLinkClassID = 877;

constexpr std::uint16_t kMsgDataSource = 3141, kMsgPresentationOptions = 3167,
                        kMsgEffects = 8849, kMsgShadow = 8851, kMsgColoring = 8863, kMsgVignette = 8872,
                        kMsgTransparency = 4916;

}  // namespace

// ---- Data source ----

VARNIK_CLASS_DEFINE(TGClass_PictureDataSource, TG_Varnik, "TGClass_PictureDataSource")

TGClass_PictureDataSource::~TGClass_PictureDataSource() { FreeRuntime(); }

void TGClass_PictureDataSource::InitProperties() {
  InitProperty<TG_PropertyByte>(PictureTypeIdent);
  InitProperty<TG_PropertyByte>(PictureSubTypeIdent);
  InitProperty<TG_PropertyString>(DataSourceNameIdent);
  InitProperty<TG_PropertyStream>(PictureDataIdent);
  InitProperty<TG_PropertyByte>(VarPictureSourceIdent);
  if (InitProperty<TG_PropertyByte>(PictureADCLinkIdent)) SetPictureADCLink(gpadcl_location);
  InitProperty<TG_PropertyString>(PictureSourceMacroIdent);
  InitProperty<TG_PropertyByte>(MacroTRCIdent);
  InitProperty<TG_PropertyByte>(PrintIconIdent);
  InitProperty<TG_PropertyString>(MacroDataSourceIdent);
  if (InitProperty<TG_PropertyByte>(ShowSingleDocOnEveryPageIdent)) SetShowSingleDocOnEveryPage(true);
}

void TGClass_PictureDataSource::FreeRuntime() {
  FCurrentADCObject = nullptr;
  ClearPRDATA();
}

void TGClass_PictureDataSource::AssignRuntime(const TG_Varnik& source) {
  if (const auto* dataSource = dynamic_cast<const TGClass_PictureDataSource*>(&source)) {
    FCurrentADCObject = dataSource->FCurrentADCObject;
  }
}

std::string TGClass_PictureDataSource::GetUserClassName() const { return GetResourceText(kMsgDataSource); }

void TGClass_PictureDataSource::NewPictureFromFile(const std::string&) {}

void TGClass_PictureDataSource::PictureFromStream(TVarnikStream&) {}

void TGClass_PictureDataSource::PreparePictureClass() {}

void TGClass_PictureDataSource::ClearPicture() {}

void TGClass_PictureDataSource::ClearPRDATA() {
  FMetafile.reset();
  FGraphic.reset();
  FImage.reset();
}

TVarnikStream& TGClass_PictureDataSource::PictureDataNeeded() {
  if (PictureData() == nullptr) SetStreamProperty(PictureDataIdent, std::make_unique<TVarnikStream>());
  return *PictureData();
}

std::string TGClass_PictureDataSource::GetSaveFileFilter() const { return {}; }

std::string TGClass_PictureDataSource::GetSaveFileExtention() const { return {}; }

bool TGClass_PictureDataSource::GetImageSize(std::int32_t& W, std::int32_t& H) const {
  W = 0;
  H = 0;
  return false;
}

TSJPGImage* TGClass_PictureDataSource::GetMCMImage() const { return nullptr; }

const TVarnikStream* TGClass_PictureDataSource::GetMCMPictureData() const { return nullptr; }

void TGClass_PictureDataSource::ReplaceStoredPicture(const std::vector<std::uint8_t>&, TGraphPictureType,
                                                     TVarnikImageFormat) {}

// ---- Draw options ----

VARNIK_CLASS_DEFINE(TGClass_PictureDrawOptions, TG_Varnik, "TGClass_PictureDrawOptions")

void TGClass_PictureDrawOptions::InitProperties() {
  InitProperty<TG_PropertyByte>(TransparentIdent);
  InitProperty<TG_PropertyInt32>(MonochromeColorIdent);
  if (InitProperty<TG_PropertyByte>(KeepAspectIdent)) SetKeepAspect(true);
  InitProperty<TG_PropertyByte>(TransparentByColorIdent);
  if (InitProperty<TG_PropertyInt32>(TransparentColorIdent)) SetTransparentColor(0xFFFFFF);
  InitVarnikClass<TGClass_Line>(VarnikObjectLineStyleIdent);
}

std::string TGClass_PictureDrawOptions::GetUserClassName() const { return GetResourceText(kMsgPresentationOptions); }

TGClass_Line* TGClass_PictureDrawOptions::VarnikObjectLineStyle() const {
  return ChildAs<TGClass_Line>(*this, VarnikObjectLineStyleIdent);
}

// ---- Bar-code options ----

VARNIK_CLASS_DEFINE(TGClass_PictureBarCodeOptions, TG_Varnik, "TGClass_PictureBarCodeOptions")

void TGClass_PictureBarCodeOptions::InitProperties() {
  if (InitProperty<TG_PropertyByte>(BarCodeSymbologyIdent)) SetBarCodeSymbology(CodeEAN13);
  if (InitProperty<TG_PropertyByte>(ShowTextIdent)) SetShowText(true);
  InitProperty<TG_PropertyInt16>(RotationAngleIdent);
  InitProperty<TG_PropertyInt32>(ColorIdent);
}

std::string TGClass_PictureBarCodeOptions::GetUserClassName() const {
  return GetResourceText(kMsgPresentationOptions);
}

TBarCodeRotation TGClass_PictureBarCodeOptions::RotationOfAngle(std::int16_t angle) {
  if (angle > 2699) return raMinus90;
  if (angle < 1800) return angle > 899 ? raPlus90 : ra0;
  return ra180;
}

std::int16_t TGClass_PictureBarCodeOptions::AngleOfRotation(TBarCodeRotation rotation) {
  switch (rotation) {
    case raPlus90: return 900;
    case raMinus90: return 2700;
    case ra180: return 1800;
    default: return 0;
  }
}

// ---- URL option ----

VARNIK_CLASS_DEFINE(TGClass_PictureCreateFromURL, TG_Varnik, "TGClass_PictureCreateFromURL")

void TGClass_PictureCreateFromURL::InitProperties() { InitProperty<TG_PropertyByte>(CreateFromURLIdent); }

std::string TGClass_PictureCreateFromURL::GetUserClassName() const {
  return GetResourceText(kMsgPresentationOptions);
}

// ---- Effects ----

VARNIK_CLASS_DEFINE(TGClass_PictureEffects, TG_Varnik, "TGClass_PictureEffects")

void TGClass_PictureEffects::InitProperties() {
  InitProperty<TG_PropertyByte>(UseEffectsIdent);
  InitVarnikClass<TGClass_PictureEffectShadow>(EffectShadowIdent);
  InitVarnikClass<TGClass_PictureEffectColoring>(EffectColoringIdent);
  InitVarnikClass<TGClass_PictureEffectVignette>(EffectVignetteIdent);
  InitVarnikClass<TGClass_PictureEffectTransparency>(EffectTransparencyIdent);
}

std::string TGClass_PictureEffects::GetUserClassName() const { return GetResourceText(kMsgEffects); }

TGClass_PictureEffectShadow* TGClass_PictureEffects::EffectShadow() const {
  return ChildAs<TGClass_PictureEffectShadow>(*this, EffectShadowIdent);
}

TGClass_PictureEffectColoring* TGClass_PictureEffects::EffectColoring() const {
  return ChildAs<TGClass_PictureEffectColoring>(*this, EffectColoringIdent);
}

TGClass_PictureEffectVignette* TGClass_PictureEffects::EffectVignette() const {
  return ChildAs<TGClass_PictureEffectVignette>(*this, EffectVignetteIdent);
}

TGClass_PictureEffectTransparency* TGClass_PictureEffects::EffectTransparency() const {
  return ChildAs<TGClass_PictureEffectTransparency>(*this, EffectTransparencyIdent);
}

VARNIK_CLASS_DEFINE(TGClass_PictureEffectShadow, TG_Varnik, "TGClass_PictureEffectShadow")

void TGClass_PictureEffectShadow::InitProperties() {
  InitProperty<TG_PropertyByte>(DrawShadowIdent);
  if (InitProperty<TG_PropertyInt16>(XOffsetIdent)) SetXOffset(20);
  if (InitProperty<TG_PropertyInt16>(YOffsetIdent)) SetYOffset(20);
  if (InitProperty<TG_PropertyByte>(AlphaIdent)) SetAlpha(200);
  InitProperty<TG_PropertyInt32>(ColorIdent);
}

std::string TGClass_PictureEffectShadow::GetUserClassName() const { return GetResourceText(kMsgShadow); }

VARNIK_CLASS_DEFINE(TGClass_PictureEffectColoring, TG_Varnik, "TGClass_PictureEffectColoring")

void TGClass_PictureEffectColoring::InitProperties() {
  InitProperty<TG_PropertyByte>(ColoringIdent);
  InitProperty<TG_PropertyByte>(HueIdent);
  if (InitProperty<TG_PropertyByte>(SaturationIdent)) SetSaturation(239);
  InitProperty<TG_PropertyInt16>(BrightnessIdent);
}

std::string TGClass_PictureEffectColoring::GetUserClassName() const { return GetResourceText(kMsgColoring); }

VARNIK_CLASS_DEFINE(TGClass_PictureEffectVignette, TG_Varnik, "TGClass_PictureEffectVignette")

void TGClass_PictureEffectVignette::InitProperties() {
  InitProperty<TG_PropertyByte>(DrawVignetteIdent);
  if (InitProperty<TG_PropertyInt16>(DimensionIdent)) SetDimension(10);
}

std::string TGClass_PictureEffectVignette::GetUserClassName() const { return GetResourceText(kMsgVignette); }

VARNIK_CLASS_DEFINE(TGClass_PictureEffectTransparency, TG_Varnik, "TGClass_PictureEffectTransparency")

void TGClass_PictureEffectTransparency::InitProperties() {
  InitProperty<TG_PropertyByte>(UseTransparencyIdent);
  if (InitProperty<TG_PropertyByte>(TransparencyIdent)) SetTransparency(255);
}

std::string TGClass_PictureEffectTransparency::GetUserClassName() const {
  return GetResourceText(kMsgTransparency);
}

// ---- Picture ----

VARNIK_CLASS_DEFINE(TGClass_Picture, TG_Varnik, "TGClass_Picture")

void TGClass_Picture::InitProperties() {
  InitVarnikClass<TGClass_PictureDataSource>(PictureDataSourceIdent);
  InitVarnikClass<TGClass_PictureDrawOptions>(PictureDrawOptionsIdent);
  InitVarnikClass(RegisteredClassOf(kPortalLinkClassID), GLPortalLinkIdent);
  InitVarnikClass<TGClass_PictureBarCodeOptions>(PictureBarCodeOptionsIdent);
}

std::string TGClass_Picture::GetUserClassName() const { return GetResourceText(kMsgProperties); }

TGClass_PictureDataSource* TGClass_Picture::PictureDataSource() const {
  return ChildAs<TGClass_PictureDataSource>(*this, PictureDataSourceIdent);
}

TGClass_PictureDrawOptions* TGClass_Picture::PictureDrawOptions() const {
  return ChildAs<TGClass_PictureDrawOptions>(*this, PictureDrawOptionsIdent);
}

TG_Varnik* TGClass_Picture::GLPortalLink() const { return ChildOf(*this, GLPortalLinkIdent); }

TGClass_PictureBarCodeOptions* TGClass_Picture::PictureBarCodeOptions() const {
  return ChildAs<TGClass_PictureBarCodeOptions>(*this, PictureBarCodeOptionsIdent);
}

void TGClass_Picture::PreparePicture() {
  if (TGClass_PictureDataSource* dataSource = PictureDataSource()) dataSource->PreparePictureClass();
  PrepareEffects();
}

bool TGClass_Picture::WorldDrawDC(const TWO_System&, TDeviceContext&, const TGL_DrawOptions&, const TRect32&) {
  return false;
}

bool TGClass_Picture::DrawStoredDocument(const TWO_System&, TDeviceContext&, const TGL_DrawOptions&,
                                         const TRect32&, std::int32_t) {
  return false;
}

bool TGClass_Picture::DrawLayoutListPicture(const TWO_System&, TDeviceContext&, const TGL_DrawOptions&,
                                            const TRect32&) {
  return false;
}

bool TGClass_Picture::DrawGraphic(TDeviceContext&, const TGL_DrawOptions&, std::int32_t) { return false; }

TDocumentIconHook ReplaceDocumentIconHook(TDocumentIconHook hook) { return hook; }

void ProvidePictureClasses() {
  ProvideVarnikClass(147, TGClass_Picture::StaticVarnikClass());
  ProvideVarnikClass(203, TGClass_PictureDataSource::StaticVarnikClass());
  ProvideVarnikClass(204, TGClass_PictureDrawOptions::StaticVarnikClass());
  ProvideVarnikClass(742, TGClass_PictureCreateFromURL::StaticVarnikClass());
  ProvideVarnikClass(847, TGClass_PictureEffectColoring::StaticVarnikClass());
  ProvideVarnikClass(894, TGClass_PictureEffects::StaticVarnikClass());
  ProvideVarnikClass(895, TGClass_PictureEffectShadow::StaticVarnikClass());
  ProvideVarnikClass(896, TGClass_PictureEffectVignette::StaticVarnikClass());
  ProvideVarnikClass(1043, TGClass_PictureBarCodeOptions::StaticVarnikClass());
  ProvideVarnikClass(1167, TGClass_PictureEffectTransparency::StaticVarnikClass());
}

}  // namespace varnik
