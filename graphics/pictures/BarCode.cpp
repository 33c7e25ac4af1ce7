// Bar codes through zint's vector output: the symbol's rectangles and texts are laid out in
// module units, scaled into the target rectangle and turned by quarter turns, then drawn with
// the device's own calls. Bars keep their edges on whole device units, rounded edge by edge, so
// neighbouring bars never overlap or leave a gap.
#include "graphics/pictures/BarCode.h"

#include <zint.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "core/text/StringBuild.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "graphics/device/FigureGeometry.h"
#include "graphics/device/TextRun.h"

namespace varnik {
namespace {

// A linear symbol's bar height in modules: at least one, at most zint's limit.
constexpr float kMinBarHeight = 1.0F;
constexpr float kMaxBarHeight = 2000.0F;

constexpr double kFontPoints = 8.0;

struct TSymbologyEntry {
  int ZintSymbology;
  const char* DisplayName;
};

// By TBarCodeSymbology ordinal.
constexpr std::array<TSymbologyEntry, kBarCodeSymbologyCount> kSymbologies{{
    {BARCODE_EANX, "EAN-13"},
    {BARCODE_EANX, "EAN-8"},
    {BARCODE_UPCA, "UPC-A"},
    {BARCODE_UPCE, "UPC-E"},
    {BARCODE_CODE128, "Code 128"},
    {BARCODE_ITF14, "ITF-Code"},
    {BARCODE_C25INTER, "Interleaved 2 of 5"},
    {BARCODE_CODE39, "Code 39"},
    {BARCODE_EXCODE39, "Code 39 Extended"},
    {BARCODE_CODE93, "Code 93"},
    {BARCODE_CODE93, "Code 93 Extended"},
    {BARCODE_MSI_PLESSEY, "MSI"},
    {BARCODE_CODE11, "Code 11"},
    {BARCODE_QRCODE, "QR-Code"},
}};

TBarCodeSymbology KnownSymbology(TBarCodeSymbology Symbology) {
  return Symbology < kBarCodeSymbologyCount ? Symbology : CodeEAN13;
}

using TZintSymbol = std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)>;

// What zint is asked to encode, or the message of a check of our own that refused it, where
// zint would encode what the symbology does not take.
struct TEncodingRequest {
  int ZintSymbology = BARCODE_EANX;
  int Option2 = 0;
  std::string Data;
  std::uint16_t RefusedMsgID = 0;
};

bool AllDigits(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The 43 data characters of Code 39; plain Code 93 shares them (its four further symbols are
// shifts into full ASCII). zint would upper-case Code 39 and encode full ASCII in Code 93.
bool Code39CharactersOnly(std::string_view s) {
  constexpr std::string_view kCharacters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";
  return std::all_of(s.begin(), s.end(), [&](char c) { return kCharacters.find(c) != std::string_view::npos; });
}

// zint's EAN takes up to 5 digits as an add-on symbol and 8 to 12 as EAN-13: short numbers are
// padded here so the chosen symbol is always drawn. Digits after "+" stay the add-on.
void PrepareEan(TBarCodeSymbology Symbology, TEncodingRequest& Request) {
  const std::size_t plus = Request.Data.find('+');
  std::string main = Request.Data.substr(0, plus);
  const std::string addOn = plus == std::string::npos ? std::string() : Request.Data.substr(plus);
  if (main.empty() || !AllDigits(main)) return;  // zint names the fault
  if (Symbology == CodeEAN13) {
    if (main.size() < 12) main.insert(0, 12 - main.size(), '0');
  } else if (main.size() == 8) {
    Request.ZintSymbology = BARCODE_EANX_CHK;  // 8 digits carry their check digit
  } else if (main.size() < 8) {
    main.insert(0, 7 - main.size(), '0');
  } else {
    Request.RefusedMsgID = kMsgBarCodeEan8Length;
    return;
  }
  Request.Data = main + addOn;
}

TEncodingRequest RequestFor(TBarCodeSymbology Symbology, std::string Data) {
  TEncodingRequest request;
  request.ZintSymbology = kSymbologies[Symbology].ZintSymbology;
  request.Data = std::move(Data);
  switch (Symbology) {
    case CodeEAN13:
    case CodeEAN8: PrepareEan(Symbology, request); break;
    case Code39:
    case Code93:
      if (!Code39CharactersOnly(request.Data)) request.RefusedMsgID = kMsgBarCodeCode39CharactersOnly;
      break;
    case CodeMSI: request.Option2 = 1; break;  // one modulo-10 check digit, as readers expect
    default: break;
  }
  return request;
}

// Encodes with the bar height (modules) given, or zint's default for 0; answers zint's result.
int Encode(zint_symbol& Symbol, const TEncodingRequest& Request, bool ShowText, float BarHeight) {
  ZBarcode_Clear(&Symbol);
  Symbol.symbology = Request.ZintSymbology;
  Symbol.option_2 = Request.Option2;
  Symbol.input_mode = UNICODE_MODE;
  Symbol.output_options = BARCODE_QUIET_ZONES;
  Symbol.show_hrt = ShowText ? 1 : 0;
  Symbol.scale = 0.5F;  // vector units of one module
  Symbol.height = BarHeight;
  const int result = ZBarcode_Encode(&Symbol, reinterpret_cast<const unsigned char*>(Request.Data.data()),
                                     static_cast<int>(Request.Data.size()));
  if (result >= ZINT_ERROR) return result;
  return ZBarcode_Buffer_Vector(&Symbol, 0);
}

// Device units per module: whole ones where a module covers one unit or more. Modules of 2 and 3
// units side by side, as a scale of 2.5 rounds them, are more than readers tolerate.
double ModuleScale(double Scale) { return Scale >= 1 ? std::floor(Scale) : Scale; }

// Where the symbol's layout lands on the device: a box of the rectangle's size, its sides
// exchanged for quarter turns, the symbol scaled into it and centred, then turned.
class TSymbolPlacement {
 public:
  TSymbolPlacement(const TRect32& Rect, TBarCodeRotation Rotation) : FRect(Rect), FRotation(Rotation) {
    const double width = Rect.right - Rect.left, height = Rect.bottom - Rect.top;
    const bool quarter = Rotation == raPlus90 || Rotation == raMinus90;
    FBoxWidth = quarter ? height : width;
    FBoxHeight = quarter ? width : height;
  }

  double BoxWidth() const { return FBoxWidth; }
  double BoxHeight() const { return FBoxHeight; }
  void Fit(double SymbolWidth, double SymbolHeight) {
    if (SymbolWidth <= 0 || SymbolHeight <= 0) return;
    FScale = ModuleScale(std::min(FBoxWidth / SymbolWidth, FBoxHeight / SymbolHeight));
    FOffsetU = (FBoxWidth - SymbolWidth * FScale) / 2;
    FOffsetV = (FBoxHeight - SymbolHeight * FScale) / 2;
  }
  // A point of the symbol (vector units) on the device, unrounded.
  std::array<double, 2> SymbolPoint(double X, double Y) const {
    return BoxPoint(FOffsetU + X * FScale, FOffsetV + Y * FScale);
  }
  // A point of the box on the device: raPlus90 brings the box's top to the left.
  std::array<double, 2> BoxPoint(double U, double V) const {
    switch (FRotation) {
      case raPlus90: return {FRect.left + V, FRect.bottom - U};
      case raMinus90: return {FRect.right - V, FRect.top + U};
      case ra180: return {FRect.right - U, FRect.bottom - V};
      default: return {FRect.left + U, FRect.top + V};
    }
  }
  std::int32_t Escapement() const {
    switch (FRotation) {
      case raPlus90: return 900;
      case raMinus90: return 2700;
      case ra180: return 1800;
      default: return 0;
    }
  }

 private:
  TRect32 FRect;
  TBarCodeRotation FRotation;
  double FBoxWidth = 0;
  double FBoxHeight = 0;
  double FScale = 0;
  double FOffsetU = 0;
  double FOffsetV = 0;
};

std::int32_t DeviceUnit(double Value) { return static_cast<std::int32_t>(std::floor(Value + 0.5)); }
TPoint32 DevicePoint(const std::array<double, 2>& Point) { return {DeviceUnit(Point[0]), DeviceUnit(Point[1])}; }

// Fills [Left, Right) x [Top, Bottom): the null pen leaves out the right and bottom edge.
void FillBox(TDeviceContext& DC, TPoint32 A, TPoint32 B) {
  const std::int32_t left = std::min(A.x, B.x), right = std::max(A.x, B.x);
  const std::int32_t top = std::min(A.y, B.y), bottom = std::max(A.y, B.y);
  if (left < right && top < bottom) DC.Rectangle(left, top, right + 1, bottom + 1);
}

TFont BarCodeFont(const TDeviceContext& DC, std::int32_t Escapement) {
  TLogFont font;
  font.FaceName = "Tahoma";
  font.Height = -DeviceUnit(kFontPoints * DC.GetDeviceCaps(LOGPIXELSY) / 72.0);
  font.Escapement = Escapement;
  return CreateFont(std::move(font));
}

std::uint32_t TextAlignOf(int HAlign) {
  switch (HAlign) {
    case 1: return TA_LEFT | TA_BASELINE;
    case 2: return TA_RIGHT | TA_BASELINE;
    default: return TA_CENTER | TA_BASELINE;
  }
}

void DrawSymbol(TDeviceContext& DC, const TRect32& Rect, const zint_vector& Vector, TSymbolPlacement& Placement) {
  Placement.Fit(Vector.width, Vector.height);
  for (const zint_vector_rect* bar = Vector.rectangles; bar != nullptr; bar = bar->next)
    FillBox(DC, DevicePoint(Placement.SymbolPoint(bar->x, bar->y)),
            DevicePoint(Placement.SymbolPoint(bar->x + bar->width, bar->y + bar->height)));
  for (const zint_vector_string* text = Vector.strings; text != nullptr; text = text->next) {
    const TPoint32 at = DevicePoint(Placement.SymbolPoint(text->x, text->y));
    DC.SetTextAlign(TextAlignOf(text->halign));
    ExtTextOut(DC, at.x, at.y, ETO_CLIPPED, Rect,
               std::string_view(reinterpret_cast<const char*>(text->text), static_cast<std::size_t>(text->length)));
  }
}

void DrawErrorText(TDeviceContext& DC, const TRect32& Rect, std::string_view Text, const TSymbolPlacement& Placement) {
  if (Text.empty()) return;
  const std::int32_t height = GetTextExtentPoint(DC, Text).Height;
  const TPoint32 at = DevicePoint(Placement.BoxPoint(Placement.BoxWidth() / 2, (Placement.BoxHeight() - height) / 2));
  DC.SetTextAlign(TA_CENTER | TA_TOP);
  ExtTextOut(DC, at.x, at.y, ETO_CLIPPED, Rect, Text);
}

std::string PrintableAscii(std::string_view Text) {
  std::string result;
  for (const char c : Text)
    if (c >= 32 && c < 127) result += c;
  return result;
}

// Encodes the request, a linear symbol once more with the bar height that fills the box's height
// at the scale its width allows (its height is free); answers zint's error text, empty on success.
std::string EncodeToFit(zint_symbol& Symbol, const TEncodingRequest& Request, bool ShowText,
                        const TSymbolPlacement& Placement) {
  if (Encode(Symbol, Request, ShowText, 0) >= ZINT_ERROR) return PrintableAscii(Symbol.errtxt);
  if (ZBarcode_Cap(Request.ZintSymbology, ZINT_CAP_FIXED_RATIO) != 0) return {};
  const zint_vector& vector = *Symbol.vector;
  if (vector.width <= 0 || Placement.BoxWidth() <= 0) return {};
  const double wanted = Placement.BoxHeight() / ModuleScale(Placement.BoxWidth() / vector.width);
  const float barHeight =
      std::clamp(static_cast<float>(Symbol.height + (wanted - vector.height)), kMinBarHeight, kMaxBarHeight);
  if (Encode(Symbol, Request, ShowText, barHeight) >= ZINT_ERROR) return PrintableAscii(Symbol.errtxt);
  return {};
}

}  // namespace

std::string BarCodeSymbologyDisplayName(TBarCodeSymbology Symbology) {
  return kSymbologies[KnownSymbology(Symbology)].DisplayName;
}

void DrawBarCode(TDeviceContext& DC, const TRect32& Rect, std::string_view Text, TBarCodeSymbology Symbology,
                 bool ShowText, TBarCodeRotation Rotation, TColorRef Color) {
  const TRect32 box = Normalized(Rect);
  if (box.left == box.right || box.top == box.bottom) return;
  TSavedDeviceState saved(&DC);
  DC.SelectPen(StockPen(NULL_PEN));
  DC.SelectBrush(StockBrush(WHITE_BRUSH));
  FillBox(DC, {box.left, box.top}, {box.right, box.bottom});

  TSymbolPlacement placement(box, Rotation);
  DC.SelectBrush(CreateBrush({BS_SOLID, Color}));
  DC.SelectFont(BarCodeFont(DC, placement.Escapement()));
  DC.SetTextColor(Color);
  DC.SetBkMode(TRANSPARENT);

  const TEncodingRequest request = RequestFor(KnownSymbology(Symbology), RemoveControlChars(Text));
  if (request.RefusedMsgID != 0) {
    DrawErrorText(DC, box, GetResourceText(request.RefusedMsgID), placement);
    return;
  }
  const TZintSymbol symbol(ZBarcode_Create(), &ZBarcode_Delete);
  if (!symbol) return;
  const std::string error = EncodeToFit(*symbol, request, ShowText, placement);
  if (!error.empty())
    DrawErrorText(DC, box, error, placement);
  else if (symbol->vector != nullptr)
    DrawSymbol(DC, box, *symbol->vector, placement);
}

}  // namespace varnik
