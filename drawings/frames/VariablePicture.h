// The variable picture (class 212): a picture element whose picture is chosen at calculation
// time from the frame's object: a file, a layout-list picture, stored documents, class data or a
// bar code, named by a macro, once or per record of a frame query. A map document is drawn with
// the map layout the element stores (item 4), through the layout's IVarnikVariablePictureMapLayout.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "graphics/GraphicTypes.h"
#include "graphics/elements/PictureElement.h"

namespace varnik {

class TVarnikStream;
class TGClass_DocumentItem;
class IVarnikVariablePictureMapLayout;

class TGClass_DrawVarPicture : public TGClass_DrawPicture {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { EGISMapLayoutIdent = 4 };

  TGClass_DrawVarPicture();
  ~TGClass_DrawVarPicture() override;

  // ---- Operations of the persistent base ----
  void InitProperties() override;
  void AfterInitProperties() override;
  // The produced picture is set aside while the element is written, and put back afterwards.
  void BeforeTGStore() override;
  void AfterTGStore() override;
  std::string GetUserClassName() const override;  // ElementName, else 1511 "Variable image"
  // 2715
  std::string TabList_GetInfoHint() const override;
  // For the data source: "(Automatic)", the object manager's query and the frame's queries.
  void TabList_AddListItems(TG_Varnik* propVarnik, std::int32_t propID, TStringList& list) override;
  // The object type's parameters while no query names the pictures.
  bool BuildParameterTree(TG_Varnik* propVarnik, std::int32_t propID, TGClass_VarnikTree& tree,
                          std::string& hint) override;

  // ---- The element base's operations ----
  TG_Varnik* GetEGISMapLayout() const override;
  // The frame's problems, then the picture's problem with its solution (3254 or 3164).
  void GetProblemInfo(TGL_ProblemInfo& ProblemInfo) override;
  void DRAW_GetElementList(TGClass_GraphicObjects&, const TWO_System&, std::int32_t) override {}
  std::string GetObjName() const override;  // 1511
  void ClearElementPictures() override;
  void CreateElementPictures() override;
  std::int32_t CALC_GetPageCount() override;
  bool DOCUMENTS_ADCDataChanged(TG_Varnik* DataBase) override;
  bool EGIS_AssignMap(TG_Varnik* MapADC, std::int32_t MapLinkType) override;

  // ---- The map branch (VariablePictureMap.cpp) ----
  void BeforeADCPrepare() override;
  bool INFO_NeedPrintReCalc() override;
  TADC_EGISMapInfo* EGIS_GetMapInfo() override;
  void CalcDraw(TDeviceContext* CalcDC) override;
  void CornerMove(TDeviceContext* CalcDC, std::uint8_t ActCorner, bool CtrlPressed, std::int32_t ByX, std::int32_t ByY,
                  std::int32_t World2) override;
  // Widened by a legend beside or above the map, then by 100 on every side.
  TRect32 CalculateScreenRefreshRectangle() override;
  void DrawToDevice(TDeviceContext* DrawDC, TG_Varnik* ParentClass, const TWO_System& World,
                    const TGL_DrawOptions& DrawOpt) override;
  // The map rotation (1368): the north arrow's angle.
  TGClass_GraphicElementar* QView_IAmQVClassHandler(TG_Varnik& Config) override;
  bool QView_PrepareConfigClass(TG_Varnik& Config) override;
  void QView_DoPropChange(TG_Varnik& Config, std::int32_t TheAction) override;
  void EGIS_RefreshMapInfo();
  // The user centre placed on the object's point, converted to the map's system.
  void EGIS_CheckUserCenterCoordinates();
  // Frames, north arrow, scale bar and legend over a map that was drawn.
  void EGIS_DrawFeatures(TDeviceContext* DrawDC, TG_Varnik* ParentClass, const TWO_System& World,
                         const TGL_DrawOptions& DrawOpt);
  // The map layout's interface; null when item 4 does not offer it.
  IVarnikVariablePictureMapLayout* MapLayout() const;
  // The current document when it is a map document, else null.
  TGClass_DocumentItem* ShownMapDocument() const;

 private:
  // Steps 5 and 6 of the choice: one name, or one per record of the frame query.
  void CreateFromName(TGClass_PictureDataSource& D, std::string_view AName);
  void CreateFromQueryRecords(TGClass_PictureDataSource& D, std::string_view AMacro, TG_Varnik* AObject,
                              std::int32_t ALanguage);
  void AddRecordPicture(TGClass_PictureDataSource& D, std::string_view AName);
  void ReadForeignDocuments();
  void SetProblem(std::uint16_t AMessageID, std::string_view AName);

  TGraphPictureType OriginalPictureType = gpt_empty;
  std::unique_ptr<TVarnikStream> OriginalPictureData;
};

void ProvideVariablePictureClasses();

}  // namespace varnik
