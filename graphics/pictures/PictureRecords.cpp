// The picture records' declarations with their defaults, the bar-code angle mapping, and the
// data source's embedded picture: loading from files, decoding once, saving filters.
#include "graphics/pictures/PictureRecords.h"

#include <initializer_list>

#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassRegistry.h"
#include "core/text/TextCase.h"
#include "core/util/ClassStream.h"
#include "core/util/FileFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/PathResolver.h"
#include "core/util/SafeFile.h"
#include "graphics/document/Graphic.h"
#include "graphics/pictures/JPGImage.h"
#include "graphics/pictures/Metafile.h"
#include "graphics/pictures/RasterDecoders.h"
#include "graphics/styles/LineStyles.h"
#include "model/documents/DocumentItem.h"

namespace varnik {

namespace {

// Declares the properties, children and defaults of the picture records and manages the picture
// embedded in a data source. Loading a file puts encoded bytes, a picture type and a subtype into
// the record; PreparePictureClass later decodes those bytes into a metafile, a graphic or a raster
// image, and drawing, size queries and save filters use the result. The decoded object is a cache
// of the stored bytes, so whatever replaces the bytes must also call ClearPRDATA.
// ProvidePictureClasses makes the record classes and their attribute names known to the registry.
constexpr std::int32_t kPortalLinkObjectIndexIdent = 1, kPortalLinkConditionLinksIdent = 2;

// Counted per thread, so graphics being loaded or drawn on one thread do not use up the nesting
// allowance of another.
thread_local std::int32_t tPictureGraphicDepth = 0;

}  // namespace

TPictureGraphicLevel::TPictureGraphicLevel() {
  // The test comes before the increment: a constructor that throws gets no destructor call, so
  // counting first would leave the depth one too high for good.
  if (tPictureGraphicDepth >= kMaxPictureGraphicDepth) RaiseImageFileError("VGF");
  ++tPictureGraphicDepth;
}

// Leaving the scope takes the level back, also when an exception ends the load or the drawing.
TPictureGraphicLevel::~TPictureGraphicLevel() { --tPictureGraphicDepth; }

std::int32_t TPictureGraphicLevel::Depth() { return tPictureGraphicDepth; }

// ---- Data source ----

VARNIK_CLASS_DEFINE(TGClass_PictureDataSource, TG_Varnik, "TGClass_PictureDataSource")

TGClass_PictureDataSource::~TGClass_PictureDataSource() { FreeRuntime(); }

// A default is set only where InitProperty returns true; where it returns false the present value
// is left alone. Properties without a setter here keep the initial value of their property type.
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
  // Only the reference to the document is dropped here, while the decoded pictures on the next
  // line belong to this object and are destroyed.
  FCurrentADCObject = nullptr;
  ClearPRDATA();
}

// Takes over the document reference but none of the decoded objects; the receiver decodes its own
// stored bytes when it is next prepared. A source of another class changes nothing.
void TGClass_PictureDataSource::AssignRuntime(const TG_Varnik& source) {
  if (const auto* dataSource = dynamic_cast<const TGClass_PictureDataSource*>(&source)) {
    FCurrentADCObject = dataSource->FCurrentADCObject;
  }
}

std::string TGClass_PictureDataSource::GetUserClassName() const { return GetResourceText(kMsgDataSource); }

const TVarnikClass& TGClass_PictureDataSource::GetFrameClass() const {
  // The frame depends on where the data source sits: below a variable picture element it gets the
  // frame made for that, elsewhere the inherited one.
  if (GetParentClass(kDrawVarPictureClassID) != nullptr) return TGFrame_VarPictureDataSource::StaticVarnikClass();
  return TG_Varnik::GetFrameClass();
}

VARNIK_CLASS_DEFINE(TGFrame_VarPictureDataSource, TG_Varnik, "TGFrame_VarPictureDataSource")

// Every kind is loaded completely before the data source changes: a file that cannot be read
// leaves the old picture in place.
void TGClass_PictureDataSource::NewPictureFromFile(const std::string& AFileName) {
  // The extension alone selects the loader, and it is compared in upper case with its dot, so
  // "logo.wmf" is read as a metafile. Any extension not named below is treated as a raster
  // picture.
  const std::string extension = UpperCaseAscii(ExtractFileExt(AFileName));
  // Stored names may use backslashes and any letter case: the file is looked up once.
  const std::string resolved = ResolveStoredPath(AFileName);
  // If the lookup finds nothing, the name is used as given, and the loader then reports the
  // failure.
  const std::string path = resolved.empty() ? AFileName : resolved;
  if (extension == ".WMF" || extension == ".EMF") {
    // Refused unread: the metafile reader takes the whole file into memory.
    if (GetFileSizeByName(path) > kMaxMetafileBytes) throw EVarnikError::CreateRes(kMsgInvalidMetafile);
    TSMetafile metafile;
    metafile.LoadFromFile(path);
    // The bytes come from the metafile object after a successful load, so a file that does not
    // parse never reaches the record.
    ReplaceStoredPicture(metafile.Image().Bytes(), gpt_wmf, gifmt_unknown);
  } else if (extension == ".VGF") {
    // The graphic is loaded and written out again, so the record holds a fresh serialisation and
    // not a copy of the file's bytes.
    auto graphic = CreateRoot<TGClass_Graphic>();
    graphic->LoadVarnikClassFromFile(path, true);
    TVarnikStream stream;
    graphic->SaveVarnikClassToStream(stream);
    ReplaceStoredPicture(stream.Bytes(), gpt_varnik, gifmt_unknown);
  } else {
    TSJPGImage image;
    // This load proves that the picture can be decoded and finds its format; the decoded image
    // itself is thrown away at the end of the branch.
    image.LoadFromFile(AFileName);
    std::vector<std::uint8_t> bytes;
    try {
      // The limit is tested before the file is read as a whole. The error raised here is caught
      // below and raised anew, so an oversized file and an unreadable one look the same to the
      // caller.
      if (GetFileSizeByName(path) > kMaxPictureSourceBytes) RaiseImageFileError(AFileName);
      const std::string content = ReadWholeFile(path);
      // The file's own bytes are kept instead of a re-encoded image, so a compressed picture loses
      // no quality by being embedded.
      bytes.assign(content.begin(), content.end());
    } catch (const std::exception&) {
      RaiseImageFileError(AFileName);
    }
    ReplaceStoredPicture(bytes, gpt_mcm, image.ImageType());
  }
}

// The decoded picture goes too: a picture decoded from the old bytes would otherwise be drawn
// in place of the new one.
void TGClass_PictureDataSource::PictureFromStream(TVarnikStream& AImageStream) {
  // The bytes are recorded as a bitmap without being decoded; an error in them shows up only in
  // PreparePictureClass.
  ReplaceStoredPicture(AImageStream.Bytes(), gpt_mcm, gifmt_bmp);
}

void TGClass_PictureDataSource::ReplaceStoredPicture(const std::vector<std::uint8_t>& bytes,
                                                     TGraphPictureType type, TVarnikImageFormat subType) {
  // The argument must not refer to this stream's own contents, because the stream is cleared
  // before the new bytes are written.
  TVarnikStream& data = PictureDataNeeded();
  data.Clear();
  data.Write(bytes.data(), static_cast<std::int64_t>(bytes.size()));
  // Writing leaves the position at the end, where a reader would find nothing.
  data.SetPosition(0);
  SetPictureType(type);
  SetPictureSubType(subType);
  // Without this, PreparePictureClass would find the old decoded object and skip the new bytes.
  ClearPRDATA();
}

// Decodes the stored bytes on the first call and returns at once on later ones, as long as the
// object for the current type exists. Types without a case here, such as stored documents and
// layout list entries, are left to other code.
void TGClass_PictureDataSource::PreparePictureClass() {
  try {
    switch (PictureType()) {
      case gpt_empty: ClearPRDATA(); return;
      case gpt_wmf:
        if (FMetafile == nullptr) {
          // Clearing first removes an object left from another type, so at most one of the three
          // decoded members is set.
          ClearPRDATA();
          auto metafile = std::make_unique<TSMetafile>();
          metafile->LoadFromStream(RewoundPictureData());
          // The member is set only after the load has succeeded, so a half-read metafile is never
          // taken for a prepared one.
          FMetafile = std::move(metafile);
        }
        return;
      case gpt_varnik:
        if (FGraphic == nullptr) {
          ClearPRDATA();
          // A graphic can hold pictures that are graphics themselves. The level covers both
          // loading and preparing, so nesting that is too deep ends in an image file error instead
          // of exhausting the stack.
          const TPictureGraphicLevel level;
          auto graphic = CreateRoot<TGClass_Graphic>();
          graphic->LoadVarnikClassFromStream(RewoundPictureData());
          graphic->PrepareDrawVarnikClass(nullptr);
          FGraphic = std::move(graphic);
        }
        return;
      case gpt_mcm:
        if (FImage == nullptr) {
          ClearPRDATA();
          auto image = std::make_unique<TSJPGImage>();
          // The stored subtype tells the decoder which format to expect; NewPictureFromFile
          // recorded it when the picture was loaded.
          image->LoadFromStream(RewoundPictureData(), PictureSubType());
          FImage = std::move(image);
        }
        return;
      default: return;
    }
  } catch (...) {
    ClearPRDATA();
    // An empty type keeps later calls from decoding the same bad bytes again. The bytes stay in
    // the stream, and the exception still reaches the caller.
    SetPictureType(gpt_empty);
    throw;
  }
}

// Decoding can happen more than once for the same bytes, and each read moves the position, so
// every load starts from a rewound stream.
TVarnikStream& TGClass_PictureDataSource::RewoundPictureData() {
  TVarnikStream& data = PictureDataNeeded();
  data.SetPosition(0);
  return data;
}

// Empties all three sources of a picture: the decoded object, the document and the stored bytes.
// The subtype keeps its old value, which has no effect while the type is empty.
void TGClass_PictureDataSource::ClearPicture() {
  ClearPRDATA();
  ClearADCObject();
  // An existing stream is emptied but a missing one is not created, unlike in PictureDataNeeded.
  if (TVarnikStream* data = PictureData()) data->Clear();
  SetPictureType(gpt_empty);
}

void TGClass_PictureDataSource::ClearPRDATA() {
  FMetafile.reset();
  FGraphic.reset();
  FImage.reset();
}

TVarnikStream& TGClass_PictureDataSource::PictureDataNeeded() {
  // The stream is created on first need, so callers can write or rewind without testing for null.
  if (PictureData() == nullptr) SetStreamProperty(PictureDataIdent, std::make_unique<TVarnikStream>());
  return *PictureData();
}

std::string TGClass_PictureDataSource::GetSaveFileFilter() const {
  switch (PictureType()) {
    case gpt_bmp: return GetResourceText(kMsgBitmapFilter);
    case gpt_wmf: return GetResourceText(kMsgMetafileFilter);
    case gpt_varnik: return GetResourceText(kMsgGraphicFilter);
    // The exact filter is known only once the picture is decoded; before that, JPEG stands in, as
    // it does for the extension below.
    case gpt_mcm: return FImage != nullptr ? FImage->GetSaveFileFilter() : GetResourceText(kMsgJpegFilter);
    default: return {};
  }
}

std::string TGClass_PictureDataSource::GetSaveFileExtention() const {
  switch (PictureType()) {
    case gpt_bmp: return ".BMP";
    case gpt_wmf: return ".WMF";
    case gpt_varnik: return ".VGF";
    case gpt_mcm: return FImage != nullptr ? FImage->GetSaveFileExt() : ".JPG";
    default: return {};
  }
}

bool TGClass_PictureDataSource::GetImageSize(std::int32_t& W, std::int32_t& H) const {
  // Both sizes are zero whenever the result is false, so a caller never sees values left from an
  // earlier query.
  W = 0;
  H = 0;
  if (PictureType() == gpt_mcm && FImage != nullptr && !FImage->IsEmpty()) {
    W = FImage->Width();
    H = FImage->Height();
    return true;
  }
  if (PictureType() == gpt_adc && FCurrentADCObject != nullptr && FCurrentADCObject->ADC_PRDATA() != nullptr) {
    if (FCurrentADCObject->ADC_PRDATA()->RasterSize(W, H)) return true;
    // RasterSize may have written to the sizes before it returned false, so they are cleared
    // again.
    W = 0;
    H = 0;
  }
  return false;
}

TSJPGImage* TGClass_PictureDataSource::GetMCMImage() const {
  if (PictureType() == gpt_mcm) return FImage.get();
  if (PictureType() == gpt_adc && FCurrentADCObject != nullptr) {
    // A document that is not prepared yields a null pointer, which the cast passes on as null, and
    // the function then returns null.
    if (auto* raster = dynamic_cast<IPreparedRasterPicture*>(FCurrentADCObject->ADC_PRDATA()))
      return raster->PreparedRasterPicture();
  }
  return nullptr;
}

// Gives the encoded bytes of the same picture that GetMCMImage gives decoded: from the record
// itself or from the linked document.
const TVarnikStream* TGClass_PictureDataSource::GetMCMPictureData() const {
  if (PictureType() == gpt_mcm) return PictureData();
  if (PictureType() == gpt_adc && FCurrentADCObject != nullptr) return FCurrentADCObject->ADC_DATA();
  return nullptr;
}

// ---- Draw options ----

VARNIK_CLASS_DEFINE(TGClass_PictureDrawOptions, TG_Varnik, "TGClass_PictureDrawOptions")

void TGClass_PictureDrawOptions::InitProperties() {
  InitProperty<TG_PropertyByte>(TransparentIdent);
  InitProperty<TG_PropertyInt32>(MonochromeColorIdent);
  // The aspect ratio is kept by default, which agrees with TGClass_Picture::KeepsAspect when there
  // are no options at all.
  if (InitProperty<TG_PropertyByte>(KeepAspectIdent)) SetKeepAspect(true);
  InitProperty<TG_PropertyByte>(TransparentByColorIdent);
  // White is the default colour key, the same value WorldDrawDC uses for a picture without draw
  // options.
  if (InitProperty<TG_PropertyInt32>(TransparentColorIdent)) SetTransparentColor(0xFFFFFF);
  InitVarnikClass<TGClass_Line>(VarnikObjectLineStyleIdent);
}

std::string TGClass_PictureDrawOptions::GetUserClassName() const { return GetResourceText(kMsgPresentationOptions); }

void TGClass_PictureDrawOptions::TreeViewUI_CreateChildNodes() {
  const auto* picture = dynamic_cast<const TGClass_Picture*>(GetParentClass(kPictureClassID));
  const TGClass_PictureDataSource* source = picture != nullptr ? picture->PictureDataSource() : nullptr;
  // The line style is offered in the tree only when the picture comes from class data; the child
  // itself exists in either case.
  if (source != nullptr && source->VarPictureSource() == gvps_classdata) TreeViewUI_AddChildClass(VarnikObjectLineStyle());
}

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
  // Angles are in tenths of a degree and are cut down to a quarter turn, not rounded: 899 gives
  // ra0, 900 gives raPlus90, 2699 gives ra180 and 2700 gives raMinus90. Negative angles fall into
  // ra0.
  if (angle > 2699) return raMinus90;
  if (angle < 1800) return angle > 899 ? raPlus90 : ra0;
  return ra180;
}

// Returns the lowest angle of each range, so converting a rotation to an angle and back gives the
// same rotation.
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

void TGClass_PictureEffects::TreeViewUI_CreateChildNodes() {
  // With effects switched off the four children stay in the record but do not appear in the tree.
  if (!UseEffects()) return;
  for (TG_Varnik* effect : std::initializer_list<TG_Varnik*>{EffectShadow(), EffectColoring(), EffectVignette(),
                                                              EffectTransparency()})
    TreeViewUI_AddChildClass(effect);
}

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
  // The portal link class is found through the registry by its id, as this code handles it only as
  // a TG_Varnik. It must therefore be registered before a picture is initialised.
  InitVarnikClass(RegisteredClassOf(kGLPortalLinkClassID), GLPortalLinkIdent);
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

std::uint16_t TGClass_Picture::PortalLinkObjectIndex() const {
  const TG_Varnik* link = GLPortalLink();
  // The property is looked up before it is read; without a link or without the property the index
  // is 1, the first object.
  if (link == nullptr || link->FindProperty(kPortalLinkObjectIndexIdent) == nullptr) return 1;
  return link->GetPVWord16(kPortalLinkObjectIndexIdent);
}

TG_Varnik* TGClass_Picture::GLPortalConditionLinks() const {
  const TG_Varnik* link = GLPortalLink();
  // Null can mean either that the picture has no portal link or that the link has no condition
  // links.
  return link != nullptr ? ChildOf(*link, kPortalLinkConditionLinksIdent) : nullptr;
}

TGClass_PictureBarCodeOptions* TGClass_Picture::PictureBarCodeOptions() const {
  return ChildAs<TGClass_PictureBarCodeOptions>(*this, PictureBarCodeOptionsIdent);
}

void TGClass_Picture::PreparePicture() {
  // Decoding comes first because the effects work on the decoded image. If it throws, the effects
  // are not prepared and the exception goes on to the caller.
  if (TGClass_PictureDataSource* dataSource = PictureDataSource()) dataSource->PreparePictureClass();
  PrepareEffects();
}

namespace {

void RegisterPictureAttributes() {
  // The picture's numbers skip 4, so they must not be taken for positions in the list.
  RegisterVarnikAttributes(TGClass_Picture::StaticVarnikClass(),
                           {{1, "PictureDataSource", "TGClass_PictureDataSource"},
                            {2, "PictureDrawOptions", "TGClass_PictureDrawOptions"},
                            {3, "GLPortalLink", "TGClass_GLPortalLink"},
                            {5, "PictureBarCodeOptions", "TGClass_PictureBarCodeOptions"}});
  // Flags such as PrintIcon are created as byte properties but announced here as Boolean, so the
  // attribute table tells a flag from a number where the storage does not.
  RegisterVarnikAttributes(TGClass_PictureDataSource::StaticVarnikClass(),
                           {{1, "PictureType", "TG_PropertyByte"},
                            {2, "PictureSubType", "TG_PropertyByte"},
                            {3, "DataSourceName", "TG_PropertyString"},
                            {4, "PictureData", "TG_PropertyStream"},
                            {5, "VarPictureSource", "TG_PropertyByte"},
                            {6, "PictureADCLink", "TG_PropertyByte"},
                            {7, "PictureSourceMacro", "TG_PropertyString"},
                            {8, "MacroTRC", "TG_PropertyByte"},
                            {9, "PrintIcon", "TG_PropertyBoolean"},
                            {10, "MacroDataSource", "TG_PropertyString"},
                            {11, "ShowSingleDocOnEveryPage", "TG_PropertyBoolean"}});
  RegisterVarnikAttributes(TGClass_PictureDrawOptions::StaticVarnikClass(),
                           {{1, "Transparent", "TG_PropertyBoolean"},
                            {2, "MonochromeColor", "TG_PropertyInt32"},
                            {3, "KeepAspect", "TG_PropertyBoolean"},
                            {4, "TransparentByColor", "TG_PropertyBoolean"},
                            {5, "TransparentColor", "TG_PropertyInt32"},
                            {6, "VarnikObjectLineStyle", "TGClass_Line"}});
  RegisterVarnikAttributes(TGClass_PictureBarCodeOptions::StaticVarnikClass(),
                           {{1, "BarCodeSymbology", "TG_PropertyByte"},
                            {2, "ShowText", "TG_PropertyBoolean"},
                            {3, "RotationAngle", "TG_PropertyInt16"},
                            {4, "Color", "TG_PropertyInt32"}});
  RegisterVarnikAttributes(TGClass_PictureCreateFromURL::StaticVarnikClass(),
                           {{1, "CreateFromURL", "TG_PropertyBoolean"}});
  RegisterVarnikAttributes(TGClass_PictureEffects::StaticVarnikClass(),
                           {{1, "UseEffects", "TG_PropertyBoolean"},
                            {2, "EffectShadow", "TGClass_PictureEffectShadow"},
                            {3, "EffectColoring", "TGClass_PictureEffectColoring"},
                            {4, "EffectVignette", "TGClass_PictureEffectVignette"},
                            {5, "EffectTransparency", "TGClass_PictureEffectTransparency"}});
  RegisterVarnikAttributes(TGClass_PictureEffectShadow::StaticVarnikClass(),
                           {{1, "DrawShadow", "TG_PropertyBoolean"},
                            {2, "XOffset", "TG_PropertyInt16"},
                            {3, "YOffset", "TG_PropertyInt16"},
                            {4, "Alpha", "TG_PropertyByte"},
                            {5, "Color", "TG_PropertyInt32"}});
  RegisterVarnikAttributes(TGClass_PictureEffectColoring::StaticVarnikClass(),
                           {{1, "Coloring", "TG_PropertyBoolean"},
                            {2, "Hue", "TG_PropertyByte"},
                            {3, "Saturation", "TG_PropertyByte"},
                            {4, "Brightness", "TG_PropertyInt16"}});
  RegisterVarnikAttributes(TGClass_PictureEffectVignette::StaticVarnikClass(),
                           {{1, "DrawVignette", "TG_PropertyBoolean"}, {2, "Dimension", "TG_PropertyInt16"}});
  RegisterVarnikAttributes(TGClass_PictureEffectTransparency::StaticVarnikClass(),
                           {{1, "UseTransparency", "TG_PropertyBoolean"}, {2, "Transparency", "TG_PropertyByte"}});
}

}  // namespace

// Gives each record class its id and tree image. The frame class TGFrame_VarPictureDataSource is
// not among them; GetFrameClass hands it out directly.
void ProvidePictureClasses() {
  ProvideVarnikClass(kPictureClassID, TGClass_Picture::StaticVarnikClass(), {.ImageIndex = 33});
  ProvideVarnikClass(kPictureDataSourceClassID, TGClass_PictureDataSource::StaticVarnikClass(), {.ImageIndex = 25});
  ProvideVarnikClass(kPictureDrawOptionsClassID, TGClass_PictureDrawOptions::StaticVarnikClass(), {.ImageIndex = 70});
  ProvideVarnikClass(kPictureCreateFromURLClassID, TGClass_PictureCreateFromURL::StaticVarnikClass(),
                     {.ImageIndex = 70});
  ProvideVarnikClass(kPictureEffectColoringClassID, TGClass_PictureEffectColoring::StaticVarnikClass(),
                     {.ImageIndex = 68});
  ProvideVarnikClass(kPictureEffectsClassID, TGClass_PictureEffects::StaticVarnikClass(), {.ImageIndex = 85});
  ProvideVarnikClass(kPictureEffectShadowClassID, TGClass_PictureEffectShadow::StaticVarnikClass(), {.ImageIndex = 4});
  ProvideVarnikClass(kPictureEffectVignetteClassID, TGClass_PictureEffectVignette::StaticVarnikClass(),
                     {.ImageIndex = 69});
  ProvideVarnikClass(kPictureBarCodeOptionsClassID, TGClass_PictureBarCodeOptions::StaticVarnikClass(),
                     {.ImageIndex = 531});
  ProvideVarnikClass(kPictureEffectTransparencyClassID, TGClass_PictureEffectTransparency::StaticVarnikClass(),
                     {.ImageIndex = 450});
  // The attribute names follow once all the classes they describe have been provided.
  RegisterPictureAttributes();
}

}  // namespace varnik
