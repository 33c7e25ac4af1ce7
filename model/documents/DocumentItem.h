// The document item: one document attached to a database, project, object or measuring point,
// with its metadata items, its loaded content (shared, immutable bytes) and its prepared form,
// the storage form (a one-entry zip archive) and the gate through which linked files are read.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/Varnik.h"

namespace varnik {

class TVarnikStream;
class TGClass_Record;
class TADC_EGISMapInfo;

// The gate of every file that stored data name (linked documents, picture files): RealFileName
// through ResolveStoredPath (a relative name below BaseFolder), then confined to one of Roots,
// links followed. A root naming the whole file system or nothing confines nothing; AnyRoot tells
// whether a usable one was there. Resolved is empty when the answer is false.
bool ConfineToDocumentRoots(const std::vector<std::string>& Roots, const std::string& RealFileName,
                            std::string& Resolved, bool& AnyRoot, const std::string& BaseFolder = {});

// Loaded content is never changed in place: items that show one document share its bytes.
using TDocumentBytes = std::shared_ptr<const TVarnikStream>;

// At most this much is expanded from a stored archive: it bounds what one request can make
// the server hold, lies far above the document-type limits and keeps ADC_SIZE within 32 bits.
inline constexpr std::uint64_t kMaxExpandedDocumentSize = std::uint64_t{256} << 20;

// Replaces the stream by the first entry of the archive it holds, expanded to at most
// kMaxExpandedDocumentSize: every archive stored in a database (documents, data sequences)
// is unpacked this way.
void UnzipStoredArchiveInPlace(TVarnikStream& AStream);

// An integer rectangle in device or paper units; empty when Right <= Left or Bottom <= Top.
struct TDocumentRect {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Right = 0;
  std::int32_t Bottom = 0;
  std::int32_t Width() const { return Right - Left; }
  std::int32_t Height() const { return Bottom - Top; }
  bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  friend bool operator==(const TDocumentRect&, const TDocumentRect&) = default;
};

// A world extent (map coordinates); all zero is the empty extent.
struct TDocumentExtent {
  double XMin = 0;
  double YMin = 0;
  double XMax = 0;
  double YMax = 0;
  friend bool operator==(const TDocumentExtent&, const TDocumentExtent&) = default;
};

// Where prepared content is drawn. The display list registers the real target; the item
// itself only fills a preview background and writes an info text.
class IDocumentDrawTarget {
 public:
  virtual TDocumentRect ClientRect() const = 0;
  virtual std::int32_t PixelsPerInchX() const = 0;
  virtual void FillRectWhite(const TDocumentRect& Rect) = 0;
  virtual void DrawWrappedText(const TDocumentRect& Rect, std::string_view Text) = 0;

 protected:
  ~IDocumentDrawTarget() = default;
};

// What kind of prepared content an item holds; graphic and map keep their class IDs.
enum class TPreparedDocumentKind : std::uint16_t {
  Metafile = 1,
  Raster = 2,
  Info = 3,
  Graphic = 135,
  Map = 684,
};

// The parameters of one StrBlt call, handed on to the prepared content.
struct TDocumentDrawRequest {
  TDocumentRect DestRect;
  TDocumentRect ClipRect;
  bool Fit = false;
  bool DisplayInGraph = false;
  std::int32_t PixelsPerInch = 96;
  TADC_EGISMapInfo* MapInfo = nullptr;  // the item's map display settings, may be null
};

// The narrow interface through which the item reaches its prepared content (metafile,
// raster, graphic, map or info record). Later layers supply the drawable kinds.
class IDocumentPreparedContent {
 public:
  virtual ~IDocumentPreparedContent() = default;
  virtual TPreparedDocumentKind Kind() const = 0;
  // Draws into Request.DestRect; the result is what StrBlt answers.
  virtual bool DrawTo(IDocumentDrawTarget& Target, const TDocumentDrawRequest& Request) = 0;
  // The pixel size of a raster picture; false for every other kind.
  virtual bool RasterSize(std::int32_t& Width, std::int32_t& Height) const {
    Width = -1;
    Height = -1;
    return false;
  }
  // Turns a raster picture in place by Degrees (a borehole picture's stored angle); every other
  // kind stays as it is.
  virtual void RotateImage(std::int32_t /*Degrees*/) {}
};

// The message that stands in place of content that could not be prepared.
class TADCInfo final : public IDocumentPreparedContent {
 public:
  std::string ADC_Info;
  std::uint16_t ADC_MsgID = 0;

  TPreparedDocumentKind Kind() const override { return TPreparedDocumentKind::Info; }
  // Writes ADC_Info word-wrapped only outside a graphic; answers false either way.
  bool DrawTo(IDocumentDrawTarget& Target, const TDocumentDrawRequest& Request) override;
};

// Placement of a borehole picture, all zero after construction.
struct TADCPicLogInfo {
  double DepthBottom = 0;
  double DepthTop = 0;
  double OverFrom = 0;
  double OverTo = 0;
  std::int32_t Angle = 0;
  std::int32_t PixHeaderTop = 0;
  std::int32_t PixHeaderBottom = 0;
  std::int32_t PixTop = 0;
  std::int32_t PixBottom = 0;
  std::int32_t PixLeft = 0;
  std::int32_t PixRight = 0;
};

// The depth range of a document that carries one; the description row takes it on insert.
struct TADCDepthInfo {
  double DepthTop = 0;
  double DepthBottom = 0;
};

// Offered by a map layout; the maps library implements it.
class IVarnikEGISMapLayout {
 public:
  virtual bool DrawNorthArrow() const = 0;
  virtual bool DrawScalebar() const = 0;
  virtual bool DrawLegend() const = 0;
  virtual std::int32_t ScalebarXPos() const = 0;
  virtual std::int32_t ScalebarYPos() const = 0;
  virtual double ScalebarWidthPercent() const = 0;
  virtual std::int32_t LegendXPos() const = 0;
  virtual std::int32_t LegendYPos() const = 0;
  virtual std::int32_t LegendXWide() const = 0;
  virtual bool UseUserExtent() const = 0;
  virtual TDocumentExtent UserExtent() const = 0;
  virtual bool UseUserCenter() const = 0;
  virtual TDocumentExtent UserCenter() const = 0;
  virtual bool RoundMapLimits() const = 0;
  virtual double RoundStep() const = 0;

 protected:
  ~IVarnikEGISMapLayout() = default;
};

// Offered by a map; the maps library implements it.
class IVarnikEGISMapPrint {
 public:
  virtual TDocumentExtent PRINT_MapExtent() const = 0;
  virtual std::string PRINT_MapUnits() const = 0;
  virtual std::int32_t PRINT_MapEPSG() const = 0;

 protected:
  ~IVarnikEGISMapPrint() = default;
};

// Display settings of a map document inside a drawing element. A layout or map that is
// missing or offers no interface reads as false, 0 or the empty extent.
class TADC_EGISMapInfo {
 public:
  TG_Varnik* FEGIS_MapLayout = nullptr;  // not owned
  TG_Varnik* FVarnikMap = nullptr;       // not owned
  TDocumentExtent PrintExtent;
  TDocumentRect MapLayoutRect;
  bool UseScreenBuffer = true;

  void ConnectMap(TG_Varnik* AVarnikMap) { FVarnikMap = AVarnikMap; }
  void ConnectLayout(TG_Varnik* AMapLayout) { FEGIS_MapLayout = AMapLayout; }
  TG_Varnik* EGIS_MapLayout() const { return FEGIS_MapLayout; }

  bool DrawNorthArrow() const;
  bool DrawScalebar() const;
  bool DrawLegend() const;
  std::int32_t ScalebarX1Pos() const;
  std::int32_t ScalebarY1Pos() const;
  std::int32_t ScalebarWidth() const;
  std::int32_t LegendXPos() const;
  std::int32_t LegendYPos() const;
  std::int32_t LegendXWide() const;
  bool UseUserExtent() const;
  TDocumentExtent UserExtent() const;
  bool UseUserCenter() const;
  TDocumentExtent UserCenter() const;
  bool RoundMapLimits() const;
  double RoundStep() const;
  TDocumentExtent PRINT_MapExtent() const;
  std::string PRINT_MapUnits() const;
  std::int32_t PRINT_MapEPSG() const;

  bool HasUserExtent() const;
  bool HasUserCenter() const;
  double CheckRoundExtentMin(double Value) const;
  double CheckRoundExtentMax(double Value) const;
  TDocumentExtent DisplayExtent() const;
  double GetCenterX() const;
  double GetCenterY() const;
  // Nothing when AScale is 0; else the extent's size at the scale, in tenths of a millimetre.
  void CalculateScaleSize(double AScale, std::int32_t& Width, std::int32_t& Height) const;

 private:
  const IVarnikEGISMapLayout* Layout() const;
  const IVarnikEGISMapPrint* Map() const;
};

// True for the marker types "URL", "ADCL" and "NULL" (ignoring case).
bool IsUANFileType(std::string_view FileType);
// True for the GIS data file types ("SHP", "DXF", ..., ignoring case).
bool IsGISDataFileType(std::string_view FileType);

// The document item. No class ID and no stream: built from table rows and copied in memory.
class TGClass_DocumentItem : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    ADC_IDIdent = 1,
    ADC_NAMEIdent,
    ADC_TYPEIdent,
    ADC_DESCIdent,
    ADC_OPTIdent,
    ADC_FILEIdent,
    ADC_DATETIMEIdent,
    ADC_SIZEIdent,
    ADC_GUIDIdent,
    ADCLink_DatabaseNameIdent,
    ADCLink_PRJIDIdent,
    ADCLink_INVIDIdent,
  };
  // Bits of ADC_OPT.
  enum : std::int32_t { OptDataCompressed = 0, OptIsReadOnly = 1, OptNoOLEEdit = 2 };

  TGClass_DocumentItem();
  ~TGClass_DocumentItem() override;

  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  void AssignRuntime(const TG_Varnik& Source) override;

  // ---- Numbered items ----
  std::int32_t ADC_ID() const { return GetPVInt32(ADC_IDIdent); }
  void SetADC_ID(std::int32_t Value) { SetPVInt32(ADC_IDIdent, Value); }
  std::string ADC_NAME() const { return GetPVString(ADC_NAMEIdent); }
  void SetADC_NAME(std::string_view Value) { SetPVString(ADC_NAMEIdent, Value); }
  std::string ADC_TYPE() const { return GetPVString(ADC_TYPEIdent); }
  void SetADC_TYPE(std::string_view Value) { SetPVString(ADC_TYPEIdent, Value); }
  std::string ADC_DESC() const { return GetPVString(ADC_DESCIdent); }
  void SetADC_DESC(std::string_view Value) { SetPVString(ADC_DESCIdent, Value); }
  std::int32_t ADC_OPT() const { return GetPVInt32(ADC_OPTIdent); }
  void SetADC_OPT(std::int32_t Value) { SetPVInt32(ADC_OPTIdent, Value); }
  std::string ADC_FILE() const { return GetPVString(ADC_FILEIdent); }
  void SetADC_FILE(std::string_view Value) { SetPVString(ADC_FILEIdent, Value); }
  double ADC_DATETIME() const { return GetPVTDateTime(ADC_DATETIMEIdent); }
  void SetADC_DATETIME(double Value) { SetPVTDateTime(ADC_DATETIMEIdent, Value); }
  std::int32_t ADC_SIZE() const { return GetPVInt32(ADC_SIZEIdent); }
  void SetADC_SIZE(std::int32_t Value) { SetPVInt32(ADC_SIZEIdent, Value); }
  std::string ADC_GUID() const { return GetPVString(ADC_GUIDIdent); }
  void SetADC_GUID(std::string_view Value) { SetPVString(ADC_GUIDIdent, Value); }
  std::string ADCLink_DatabaseName() const { return GetPVString(ADCLink_DatabaseNameIdent); }
  void SetADCLink_DatabaseName(std::string_view Value) { SetPVString(ADCLink_DatabaseNameIdent, Value); }
  std::string ADCLink_PRJID() const { return GetPVString(ADCLink_PRJIDIdent); }
  void SetADCLink_PRJID(std::string_view Value) { SetPVString(ADCLink_PRJIDIdent, Value); }
  std::string ADCLink_INVID() const { return GetPVString(ADCLink_INVIDIdent); }
  void SetADCLink_INVID(std::string_view Value) { SetPVString(ADCLink_INVIDIdent, Value); }

  bool DataCompressed() const { return GetItemOption(ADC_OPTIdent, OptDataCompressed); }
  void SetDataCompressed(bool Value) { SetItemOption(ADC_OPTIdent, OptDataCompressed, Value); }
  bool IsReadOnly() const { return GetItemOption(ADC_OPTIdent, OptIsReadOnly); }
  void SetIsReadOnly(bool Value) { SetItemOption(ADC_OPTIdent, OptIsReadOnly, Value); }
  bool NoOLEEdit() const { return GetItemOption(ADC_OPTIdent, OptNoOLEEdit); }

  // ---- Run-time members ----
  // The loaded content, or null. Shared with every copy; replaced, never changed.
  const TVarnikStream* ADC_DATA() const { return FData.get(); }
  const TDocumentBytes& SharedADC_DATA() const { return FData; }
  void SetADC_DATA(TDocumentBytes Data) { FData = std::move(Data); }
  void SetADC_DATABytes(std::vector<std::uint8_t> Bytes);

  // The prepared content, or null; owned unless ADC_ForeignPRDATA.
  IDocumentPreparedContent* ADC_PRDATA() const { return FPrepared; }
  bool ADC_ForeignPRDATA() const { return FForeignPrepared; }
  void SetPrepared(std::unique_ptr<IDocumentPreparedContent> Content);
  void SetForeignPrepared(IDocumentPreparedContent* Content);

  TGClass_Record* ADC_DESCRecord() const { return FDescRecord.get(); }
  void SetADC_DESCRecord(std::unique_ptr<TGClass_Record> Record);
  TADCPicLogInfo* ADC_PicLogInfo() const { return FPicLogInfo.get(); }
  void SetADC_PicLogInfo(std::unique_ptr<TADCPicLogInfo> Info) { FPicLogInfo = std::move(Info); }
  TADC_EGISMapInfo* ADC_EGISMapInfo() const { return FMapInfo.get(); }
  const std::optional<TADCDepthInfo>& ADC_DepthInfo() const { return FDepthInfo; }
  void SetADC_DepthInfo(std::optional<TADCDepthInfo> Info) { FDepthInfo = Info; }

  bool ADC_PRINTICON = false;
  bool ADC_CreateFromURL = false;

  // The document roots of the item's database, handed over by the store when it fills the
  // item. Never stored: the document tables cannot decide which server files are read.
  const std::vector<std::string>& DocumentRoots() const { return FDocumentRoots; }
  void SetDocumentRoots(std::vector<std::string> Roots) { FDocumentRoots = std::move(Roots); }

  // ---- Content and state ----
  void UnLoadData();
  void UnPrepareData();
  void ClearData();
  void ResetDocumentItem();
  // Shares the source's loaded content (null when it has none).
  void CopyADC_DATA(const TGClass_DocumentItem& SourceADCObject);

  // ---- Storage form ----
  std::string GetZipName() const;
  // Compresses ADC_DATA into a one-entry archive; answers the size before compression.
  std::int64_t ZipData();
  // Expands the first entry of the archive in ADC_DATA (at most kMaxExpandedDocumentSize).
  // On failure EVarnikError with line 2916 (EC_WebRequestError); the item is unchanged.
  void UnZip(bool WithObjParams);
  // Saving in percent, one decimal; 0.0 for OriSize 0.
  static double ZipProzent(std::int64_t OriSize, std::int64_t ZipSize);

  // ---- Type tests ----
  bool IsURL() const;
  bool IsNULL() const;
  bool IsADCL() const;
  bool IsUAN() const;
  bool IsRTF() const;
  bool IsPDF() const;
  bool IsEGISMap() const;
  bool IsFileType(std::string_view AFileType) const;
  bool IsVarnikInternal() const;
  bool StoredInDB() const;
  bool IsLinkToFile() const;
  bool DoShowWithExplorer() const;
  bool IsPreparedVarnikGraphic() const;
  bool IsPreparedEGISMap() const;

  // ---- Names, sizes and dates ----
  std::string GetStoredFileName() const { return ADC_FILE(); }
  std::string GetFileNameString(const std::string& RealFileName) const;
  std::string GetParentDocumentName() const;
  std::string GetDocumentTypeName() const;
  std::string GetFileSaveFilter() const;
  // The linked-file gate: RealFileName through ResolveStoredPath, then confined to one of the
  // document roots, links followed. False (a warning logged without the resolved path) when
  // no root takes it; Resolved is then empty.
  bool ResolveLinkedFile(const std::string& RealFileName, std::string& Resolved) const;
  std::int64_t GetSize(const std::string& RealFileName) const;
  std::string GetSizeString(const std::string& RealFileName) const;
  double GetLastDate(const std::string& RealFileName) const;
  std::string GetLastDateString(const std::string& RealFileName) const;
  std::int32_t GetTreeViewImageIndex() const;

  // ---- Links ----
  void ChangeADCLink(std::string_view NewPrjID, std::int32_t NewLocID);
  std::string GetVarnikProjectID() const;
  std::string GetINVID_PRJID() const;

  // ---- Drawing ----
  bool GetImageSize(std::int32_t& AWidth, std::int32_t& AHeight) const;
  bool StrBlt(IDocumentDrawTarget& DrawDC, const TDocumentRect& DestRect, const TDocumentRect& ClipRect, bool Fit,
              bool DisplayInGraph, std::int32_t PixelsPerInch);
  void DrawPreview(IDocumentDrawTarget& PaintBox);
  // Creates the map display settings once, connected to AMapLayout; an existing one is kept.
  void EGIS_CreateMapInfo(TG_Varnik* AMapLayout);

 private:
  TDocumentBytes FData;
  std::unique_ptr<IDocumentPreparedContent> FOwnedPrepared;
  IDocumentPreparedContent* FPrepared = nullptr;
  bool FForeignPrepared = false;
  std::unique_ptr<TGClass_Record> FDescRecord;
  std::unique_ptr<TADCPicLogInfo> FPicLogInfo;
  std::unique_ptr<TADC_EGISMapInfo> FMapInfo;
  std::optional<TADCDepthInfo> FDepthInfo;
  std::vector<std::string> FDocumentRoots;
};

}  // namespace varnik
