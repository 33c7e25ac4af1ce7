// The picture records: a picture (147) with its data source (203), draw options (204), portal
// link (877, a class of the layouts) and bar-code options (1043), the URL option (742)
// and the effects records (894, 895, 847, 896, 1167), which are kept as stored data only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/Varnik.h"
#include "core/util/Geometry.h"
#include "core/util/ImageTypes.h"
#include "graphics/GraphicTypes.h"
#include "graphics/device/Bitmap.h"
#include "graphics/pictures/BarCode.h"

namespace varnik {

class TDeviceContext;
class TGClass_DocumentItem;
class TGClass_Graphic;
class TGClass_Line;
class TSJPGImage;
class TSMetafile;
class TVarnikStream;
class TWO_System;

// Graphics drawn as pictures inside graphics nest at most this deep: each level is a stream of
// its own, so the class reader's depth bound does not reach across levels.
inline constexpr std::int32_t kMaxPictureGraphicDepth = 8;

// One level of a graphic prepared or drawn as a picture, for its scope, counted per thread (a
// drawing on another thread has its own levels). Past kMaxPictureGraphicDepth it raises
// EVarnikError 2816 with "VGF".
class TPictureGraphicLevel {
 public:
  TPictureGraphicLevel();
  ~TPictureGraphicLevel();
  TPictureGraphicLevel(const TPictureGraphicLevel&) = delete;
  TPictureGraphicLevel& operator=(const TPictureGraphicLevel&) = delete;
  // The levels open on this thread.
  static std::int32_t Depth();
};

// What a stored document's prepared raster content offers a document picture: its raster
// picture, whose drawing settings the picture's draw options set.
class IPreparedRasterPicture {
 public:
  virtual TSJPGImage* PreparedRasterPicture() = 0;

 protected:
  ~IPreparedRasterPicture() = default;
};

// Class ID 203: where a picture comes from, with its embedded bytes and, at run time, the
// picture decoded from them (decoded once, kept until the data change).
class TGClass_PictureDataSource : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    PictureTypeIdent = 1, PictureSubTypeIdent, DataSourceNameIdent, PictureDataIdent, VarPictureSourceIdent,
    PictureADCLinkIdent, PictureSourceMacroIdent, MacroTRCIdent, PrintIconIdent, MacroDataSourceIdent,
    ShowSingleDocOnEveryPageIdent, PictureCreateFromURLIdent
  };

  TGClass_PictureDataSource() = default;
  ~TGClass_PictureDataSource() override;

  void InitProperties() override;
  void FreeRuntime() override;
  // Only the document reference is copied; the decoded picture is made again when needed.
  void AssignRuntime(const TG_Varnik& source) override;
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 202; }
  // Inside a variable picture element its own frame.
  const TVarnikClass& GetFrameClass() const override;

  TGraphPictureType PictureType() const { return static_cast<TGraphPictureType>(GetPVByte(PictureTypeIdent)); }
  void SetPictureType(TGraphPictureType value) { SetPVByte(PictureTypeIdent, value); }
  TVarnikImageFormat PictureSubType() const {
    return static_cast<TVarnikImageFormat>(GetPVByte(PictureSubTypeIdent));
  }
  void SetPictureSubType(TVarnikImageFormat value) { SetPVByte(PictureSubTypeIdent, value); }
  std::string DataSourceName() const { return GetPVString(DataSourceNameIdent); }
  void SetDataSourceName(std::string_view value) { SetPVString(DataSourceNameIdent, value); }
  // Null when the item holds no stream.
  TVarnikStream* PictureData() const { return GetStreamProperty(PictureDataIdent); }
  TGraphVarPictureSource VarPictureSource() const {
    return static_cast<TGraphVarPictureSource>(GetPVByte(VarPictureSourceIdent));
  }
  void SetVarPictureSource(TGraphVarPictureSource value) { SetPVByte(VarPictureSourceIdent, value); }
  TGraphPictureADCLink PictureADCLink() const {
    return static_cast<TGraphPictureADCLink>(GetPVByte(PictureADCLinkIdent));
  }
  void SetPictureADCLink(TGraphPictureADCLink value) { SetPVByte(PictureADCLinkIdent, value); }
  std::string PictureSourceMacro() const { return GetPVString(PictureSourceMacroIdent); }
  void SetPictureSourceMacro(std::string_view value) { SetPVString(PictureSourceMacroIdent, value); }
  std::uint8_t MacroTRC() const { return GetPVByte(MacroTRCIdent); }
  void SetMacroTRC(std::uint8_t value) { SetPVByte(MacroTRCIdent, value); }
  bool PrintIcon() const { return GetPVBoolean(PrintIconIdent); }
  void SetPrintIcon(bool value) { SetPVBoolean(PrintIconIdent, value); }
  std::string MacroDataSource() const { return GetPVString(MacroDataSourceIdent); }
  void SetMacroDataSource(std::string_view value) { SetPVString(MacroDataSourceIdent, value); }
  bool ShowSingleDocOnEveryPage() const { return GetPVBoolean(ShowSingleDocOnEveryPageIdent); }
  void SetShowSingleDocOnEveryPage(bool value) { SetPVBoolean(ShowSingleDocOnEveryPageIdent, value); }
  // Item 12 is not declared here: always none.
  TG_Varnik* PictureCreateFromURL() const { return nullptr; }

  // ---- Pictures ----
  // Replaces the embedded picture by the file, by its extension in upper case: ".WMF"/".EMF" a
  // metafile, ".VGF" a graphic document, anything else a raster picture (its bytes unchanged).
  // The file is loaded first: one that cannot be loaded raises and changes nothing.
  void NewPictureFromFile(const std::string& AFileName);
  // Embeds the whole stream's bytes as a BMP raster picture; the old decoded picture is freed.
  void PictureFromStream(TVarnikStream& AImageStream);
  // Decodes item 4 when no decoded picture of the type's class exists. Any failure frees the
  // decoded picture, sets gpt_empty and is raised again.
  void PreparePictureClass();
  void ClearPicture();
  void ClearPRDATA();
  void ClearADCObject() { FCurrentADCObject = nullptr; }
  // Item 4, created when missing.
  TVarnikStream& PictureDataNeeded();

  std::string GetSaveFileFilter() const;
  std::string GetSaveFileExtention() const;
  // The pixel size of the raster drawn (gpt_mcm, or the shown document's raster for gpt_adc);
  // false with 0 and 0 otherwise.
  bool GetImageSize(std::int32_t& W, std::int32_t& H) const;
  bool IsVarnikGraphic() const { return FGraphic != nullptr; }
  TSJPGImage* GetMCMImage() const;
  const TVarnikStream* GetMCMPictureData() const;

  // ---- Run-time state ----
  // The stored document a document picture shows; not owned.
  TGClass_DocumentItem* CurrentADCObject() const { return FCurrentADCObject; }
  void SetCurrentADCObject(TGClass_DocumentItem* value) { FCurrentADCObject = value; }
  // The decoded picture, of at most one of the three kinds.
  bool HasPRDATA() const { return FMetafile || FGraphic || FImage; }
  TSMetafile* CurrentMetafile() const { return FMetafile.get(); }
  TGClass_Graphic* CurrentGraphic() const { return FGraphic.get(); }
  TSJPGImage* CurrentImage() const { return FImage.get(); }

 private:
  void ReplaceStoredPicture(const std::vector<std::uint8_t>& bytes, TGraphPictureType type,
                            TVarnikImageFormat subType);
  TVarnikStream& RewoundPictureData();

  TGClass_DocumentItem* FCurrentADCObject = nullptr;
  std::unique_ptr<TSMetafile> FMetafile;
  std::unique_ptr<TGClass_Graphic> FGraphic;
  std::unique_ptr<TSJPGImage> FImage;
};

// The editor frame of a variable picture element's data source; the server shows no editor.
class TGFrame_VarPictureDataSource : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
};

// Class ID 204: how a picture is drawn; the line style is the pen of class-data pictures.
class TGClass_PictureDrawOptions : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    TransparentIdent = 1, MonochromeColorIdent, KeepAspectIdent, TransparentByColorIdent, TransparentColorIdent,
    VarnikObjectLineStyleIdent
  };

  void InitProperties() override;
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 201; }
  // The line style only for a picture drawn from the object's class data.
  void TreeViewUI_CreateChildNodes() override;

  bool Transparent() const { return GetPVBoolean(TransparentIdent); }
  void SetTransparent(bool value) { SetPVBoolean(TransparentIdent, value); }
  std::int32_t MonochromeColor() const { return GetPVInt32(MonochromeColorIdent); }
  void SetMonochromeColor(std::int32_t value) { SetPVInt32(MonochromeColorIdent, value); }
  bool KeepAspect() const { return GetPVBoolean(KeepAspectIdent); }
  void SetKeepAspect(bool value) { SetPVBoolean(KeepAspectIdent, value); }
  bool TransparentByColor() const { return GetPVBoolean(TransparentByColorIdent); }
  void SetTransparentByColor(bool value) { SetPVBoolean(TransparentByColorIdent, value); }
  std::int32_t TransparentColor() const { return GetPVInt32(TransparentColorIdent); }
  void SetTransparentColor(std::int32_t value) { SetPVInt32(TransparentColorIdent, value); }
  TGClass_Line* VarnikObjectLineStyle() const;
};

// Class ID 1043: a bar code's symbology, text line, angle in tenths of a degree and colour.
class TGClass_PictureBarCodeOptions : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { BarCodeSymbologyIdent = 1, ShowTextIdent, RotationAngleIdent, ColorIdent };

  void InitProperties() override;
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 201; }

  TBarCodeSymbology BarCodeSymbology() const {
    return static_cast<TBarCodeSymbology>(GetPVByte(BarCodeSymbologyIdent));
  }
  void SetBarCodeSymbology(TBarCodeSymbology value) { SetPVByte(BarCodeSymbologyIdent, value); }
  bool ShowText() const { return GetPVBoolean(ShowTextIdent); }
  void SetShowText(bool value) { SetPVBoolean(ShowTextIdent, value); }
  std::int16_t RotationAngle() const { return GetPVInt16(RotationAngleIdent); }
  void SetRotationAngle(std::int16_t value) { SetPVInt16(RotationAngleIdent, value); }
  std::int32_t Color() const { return GetPVInt32(ColorIdent); }
  void SetColor(std::int32_t value) { SetPVInt32(ColorIdent, value); }
  // The stored angle as one of the four turns, and back (900, 2700, 1800, 0).
  TBarCodeRotation CXRotationAngle() const { return RotationOfAngle(RotationAngle()); }
  void SetCXRotationAngle(TBarCodeRotation value) { SetRotationAngle(AngleOfRotation(value)); }
  static TBarCodeRotation RotationOfAngle(std::int16_t angle);
  static std::int16_t AngleOfRotation(TBarCodeRotation rotation);
};

// Class ID 742: whether a picture is made from a URL.
class TGClass_PictureCreateFromURL : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { CreateFromURLIdent = 1 };

  void InitProperties() override;
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 202; }

  bool CreateFromURL() const { return GetPVBoolean(CreateFromURLIdent); }
  void SetCreateFromURL(bool value) { SetPVBoolean(CreateFromURLIdent, value); }
};

// ---- Effects records: stored data; no picture on the server is drawn with effects ----

class TGClass_PictureEffectShadow;
class TGClass_PictureEffectColoring;
class TGClass_PictureEffectVignette;
class TGClass_PictureEffectTransparency;

// Class ID 894.
class TGClass_PictureEffects : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    UseEffectsIdent = 1, EffectShadowIdent, EffectColoringIdent, EffectVignetteIdent, EffectTransparencyIdent
  };

  void InitProperties() override;
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 216; }
  // The effects show only while they are used.
  void TreeViewUI_CreateChildNodes() override;

  bool UseEffects() const { return GetPVBoolean(UseEffectsIdent); }
  void SetUseEffects(bool value) { SetPVBoolean(UseEffectsIdent, value); }
  TGClass_PictureEffectShadow* EffectShadow() const;
  TGClass_PictureEffectColoring* EffectColoring() const;
  TGClass_PictureEffectVignette* EffectVignette() const;
  TGClass_PictureEffectTransparency* EffectTransparency() const;
};

// Class ID 895.
class TGClass_PictureEffectShadow : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { DrawShadowIdent = 1, XOffsetIdent, YOffsetIdent, AlphaIdent, ColorIdent };

  void InitProperties() override;
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 217; }

  bool DrawShadow() const { return GetPVBoolean(DrawShadowIdent); }
  void SetDrawShadow(bool value) { SetPVBoolean(DrawShadowIdent, value); }
  std::int16_t XOffset() const { return GetPVInt16(XOffsetIdent); }
  void SetXOffset(std::int16_t value) { SetPVInt16(XOffsetIdent, value); }
  std::int16_t YOffset() const { return GetPVInt16(YOffsetIdent); }
  void SetYOffset(std::int16_t value) { SetPVInt16(YOffsetIdent, value); }
  std::uint8_t Alpha() const { return GetPVByte(AlphaIdent); }
  void SetAlpha(std::uint8_t value) { SetPVByte(AlphaIdent, value); }
  std::int32_t Color() const { return GetPVInt32(ColorIdent); }
  void SetColor(std::int32_t value) { SetPVInt32(ColorIdent, value); }
  // The editor's opacity: 255 minus the stored Alpha.
  std::uint8_t GUIAlpha() const { return static_cast<std::uint8_t>(255 - Alpha()); }
  void SetGUIAlpha(std::uint8_t value) { SetAlpha(static_cast<std::uint8_t>(255 - value)); }
};

// Class ID 847.
class TGClass_PictureEffectColoring : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { ColoringIdent = 1, HueIdent, SaturationIdent, BrightnessIdent };

  void InitProperties() override;
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 218; }

  bool Coloring() const { return GetPVBoolean(ColoringIdent); }
  void SetColoring(bool value) { SetPVBoolean(ColoringIdent, value); }
  std::uint8_t Hue() const { return GetPVByte(HueIdent); }
  void SetHue(std::uint8_t value) { SetPVByte(HueIdent, value); }
  std::uint8_t Saturation() const { return GetPVByte(SaturationIdent); }
  void SetSaturation(std::uint8_t value) { SetPVByte(SaturationIdent, value); }
  std::int16_t Brightness() const { return GetPVInt16(BrightnessIdent); }
  void SetBrightness(std::int16_t value) { SetPVInt16(BrightnessIdent, value); }
};

// Class ID 896.
class TGClass_PictureEffectVignette : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { DrawVignetteIdent = 1, DimensionIdent };

  void InitProperties() override;
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 219; }

  bool DrawVignette() const { return GetPVBoolean(DrawVignetteIdent); }
  void SetDrawVignette(bool value) { SetPVBoolean(DrawVignetteIdent, value); }
  std::int16_t Dimension() const { return GetPVInt16(DimensionIdent); }
  void SetDimension(std::int16_t value) { SetPVInt16(DimensionIdent, value); }
};

// Class ID 1167.
class TGClass_PictureEffectTransparency : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { UseTransparencyIdent = 1, TransparencyIdent };

  void InitProperties() override;
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 220; }

  bool UseTransparency() const { return GetPVBoolean(UseTransparencyIdent); }
  void SetUseTransparency(bool value) { SetPVBoolean(UseTransparencyIdent, value); }
  std::uint8_t Transparency() const { return GetPVByte(TransparencyIdent); }
  void SetTransparency(std::uint8_t value) { SetPVByte(TransparencyIdent, value); }
  // The editor's opacity: 255 minus the stored Transparency.
  std::uint8_t GUITransparency() const { return static_cast<std::uint8_t>(255 - Transparency()); }
  void SetGUITransparency(std::uint8_t value) { SetTransparency(static_cast<std::uint8_t>(255 - value)); }
};

// Class ID 147: a picture, drawn into a world rectangle.
class TGClass_Picture : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    PictureDataSourceIdent = 1, PictureDrawOptionsIdent, GLPortalLinkIdent, PictureEffectsIdent,
    PictureBarCodeOptionsIdent
  };

  void InitProperties() override;
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 202; }

  TGClass_PictureDataSource* PictureDataSource() const;
  TGClass_PictureDrawOptions* PictureDrawOptions() const;
  // The portal link record (877), a class of the layouts: read here by its item numbers.
  TG_Varnik* GLPortalLink() const;
  // Its item 1: the frame object (from 1) whose data the links use; 1 while the record lacks it.
  std::uint16_t PortalLinkObjectIndex() const;
  // Its item 2: the conditional links; null while the record lacks them.
  TG_Varnik* GLPortalConditionLinks() const;
  TGClass_PictureBarCodeOptions* PictureBarCodeOptions() const;
  // Item 4 is not declared here: always none.
  TGClass_PictureEffects* PictureEffects() const { return nullptr; }

  // Draws into the world rectangle OutRect; false when nothing could be drawn. Raises only
  // what drawing a graphic document or a stored document raises (2816 "VGF" past the nesting
  // bound).
  bool WorldDrawDC(const TWO_System& World, TDeviceContext& DC, const TGL_DrawOptions& DrawOpt,
                   const TRect32& OutRect);
  // The data source's PreparePictureClass, then PrepareEffects.
  void PreparePicture();

  // Effects are never drawn on the server: these hooks do nothing.
  void PrepareEffects() {}
  void PictureEffectsChanged() {}
  void PreparePictureEffectShadow() {}
  void RemovePictureEffectShadow() {}
  void PreparePictureEffectColoring() {}
  void RemovePictureEffectColoring() {}
  void PreparePictureEffectVignette() {}
  void RemovePictureEffectVignette() {}
  void PreparePictureEffectTransparency() {}
  void RemovePictureEffectTransparency() {}

  // While drawing the device rectangle, afterwards the world rectangle actually covered.
  TRect32 LastDrawRectangle{};

 private:
  // The draw options' KeepAspect; a picture without draw options keeps its aspect.
  bool KeepsAspect() const;
  bool DrawStoredDocument(const TWO_System& World, TDeviceContext& DC, const TGL_DrawOptions& DrawOpt,
                          const TRect32& OutRect, std::int32_t PixelsPerInch);
  bool DrawLayoutListPicture(const TWO_System& World, TDeviceContext& DC, const TGL_DrawOptions& DrawOpt,
                             const TRect32& OutRect);
  bool DrawGraphic(const TWO_System& World, TDeviceContext& DC, const TGL_DrawOptions& DrawOpt,
                   std::int32_t PixelsPerInch);
  void DrawDocumentPlaceholder(const TWO_System& World, TDeviceContext& DC, const TRect32& OutRect,
                               const TGClass_DocumentItem& Document, const std::optional<TBitmap>& Icon);
};

// The icon of a stored document that cannot be displayed. The server has no file-type icons, so
// the neutral answer is none; tests set one to see the placeholder drawn.
using TDocumentIconHook = std::function<std::optional<TBitmap>(const TGClass_DocumentItem&)>;
TDocumentIconHook ReplaceDocumentIconHook(TDocumentIconHook hook);

void ProvidePictureClasses();

}  // namespace varnik
