// Class 148, the element that shows one picture on a page: embedded, from the layout list, a
// stored document, a file of its document list, an object's class data or a bar code. Before
// drawing it chooses the picture of the current page and records why one is missing; what could
// not be drawn shows as the error placeholder in a colour that tells the reason.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "graphics/elements/ElementBase.h"
#include "graphics/pictures/PictureDisplayFile.h"

namespace varnik {

class TADCGraphicADCs;
class TGClass_DrawPicture;
class TGClass_Picture;
class TGClass_PictureDataSource;

// The map overlay manager a picture element may be connected to (the maps fill it in).
class IVarnikEGISOverlayManager {
 public:
  // The element goes away: it leaves the overlays.
  virtual void RemovePictureElement(TGClass_DrawPicture& AElement) = 0;

 protected:
  ~IVarnikEGISOverlayManager() = default;
};

// The placeholder colours (TColor, blue in the highest of the three bytes).
inline constexpr TColorRef kEmptyPictureColor = 0xFF0000;
inline constexpr TColorRef kDataPictureColor = 0xFF00FF;
inline constexpr TColorRef kMissingPictureColor = 0x0000FF;

class TGClass_DrawPicture : public TGClass_GraphicElementar {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { PictureIdent = 2 };

  TGClass_DrawPicture();
  ~TGClass_DrawPicture() override;

  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  void AfterInitProperties() override;
  // ElementName, or "Image".
  std::string GetUserClassName() const override;
  TG_Varnik* TreeViewUI_DefaultClass() override;
  // The link editor's fields and macros for the element's object and its data source.
  bool BuildParameterTree(TG_Varnik* PropVarnik, std::int32_t PropID, TGClass_VarnikTree& Tree,
                          std::string& InfoHint) override;
  void GetProblemInfo(TGL_ProblemInfo& ProblemInfo) override;
  bool BeforeUserDelete() override;
  void DrawToDevice(TDeviceContext* DrawDC, TG_Varnik* ParentClass, const TWO_System& World,
                    const TGL_DrawOptions& DrawOpt) override;
  void CalcDraw(TDeviceContext* CalcDC) override;
  std::string GetObjName() const override;
  void CreateElementPictures() override;
  void PORTAL_GetLinkMap(const TWO_System& World, TGClass_LinkMapItems& LinkMapItems) override;
  void DATA_HandleFrameQueryNames(std::string_view OldName, std::string_view NewName, TStringList& List) override;
  // Before a stored document is prepared; the variable picture element fills it in.
  virtual void BeforeADCPrepare() {}

  TGClass_Picture* Picture() const;
  // The picture's data source; null without a picture.
  TGClass_PictureDataSource* DataSource() const;

  // Makes the picture ready for the current page; never raises (problems go to ActProblem).
  void PreparePictureElement();
  void CheckLoadGraphDisplayFile(std::string_view APictureName);
  void CheckADCPrepare();
  // Where picture files of the document list may lie: the graphic's folder and the database's
  // document roots.
  TPictureFileGate PictureFileGate();

  void ConnectOvlManager(TG_Varnik* AOVLManager) { FOVLManager = AOVLManager; }
  void DisconnectOvlManager() { FOVLManager = nullptr; }
  TG_Varnik* OvlManager() const { return FOVLManager; }

  // The whole page.
  void ScaleToPage();
  // Pixel for pixel when the page is rendered PortalW x PortalH; nothing for a 0 or a picture
  // without a pixel size.
  void ScaleToPortalResolution(std::int32_t PortalW, std::int32_t PortalH);

  // Effects are never drawn: the chain calls the picture's hooks, which do nothing.
  void PictureEffectsChanged();
  void PictureEffectsShadowChanged();
  void PictureEffectsColoringChanged();
  void PictureEffectsVignetteChanged();
  void PictureEffectsTransparencyChanged();

  // ---- Run-time fields (never stored) ----
  std::unique_ptr<TADCGraphicADCs> GraphicADCs;
  bool LastDrawOK = false;
  std::unique_ptr<TG_Varnik> GLLinkParams;

 private:
  void SetActProblem(std::uint16_t AMessageID, std::string AText);
  void ClearActProblem();
  void PrepareDocumentOfPage(TGClass_PictureDataSource& D);
  void PrepareLayoutListPicture(std::string_view AName);
  bool DrawClassData(TDeviceContext& DrawDC, const TWO_System& World, TGClass_PictureDataSource& D);
  bool DrawBarCodePicture(TDeviceContext& DrawDC, const TWO_System& World, TGClass_PictureDataSource& D);
  TColorRef PlaceholderColor() const;

  TG_Varnik* FOVLManager = nullptr;  // not owned
  std::int32_t FConditionFontColor = 0;
};

void ProvidePictureElementClasses();

}  // namespace varnik
