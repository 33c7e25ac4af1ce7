// The symbol and sign libraries of older releases (".SYM", ".SGN" of version 1 or lower): their
// drawing primitives, symbols, signs and library objects, read only; the libraries convert them
// through the plain tables the library objects fill.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/model/LegacyStream.h"
#include "core/util/Geometry.h"
#include "graphics/SignTypes.h"
#include "graphics/signs/LegacySigns.h"
#include "graphics/signs/SymbolLibrary.h"
#include "legacy/graphics/LegacyGraphicVersion.h"
#include "legacy/stream/LegacyCollections.h"

namespace varnik {

inline constexpr std::string_view kLegacySymbolLibIdentifier = "Varnik20-SYMLIB";
inline constexpr std::string_view kLegacySignLibIdentifier = "Varnik20-SGNLIB";

// The embedded header of a library or palette object, then V and H at the supported 0.18 for
// its body: such a file has no graphic header, and the version another load left must not
// steer its records. The V and H from before the header come back on every path.
class TLegacyLibraryBodyScope {
 public:
  TLegacyLibraryBodyScope(TSReader& reader, std::string_view identifier);

 private:
  TLegacyGraphicVersionScope FOuter;
  std::optional<TLegacyGraphicVersionScope> FBody;
};

// A drawing primitive; the point fields its kind stores are read by the derived classes.
class TSymBase : public TSObject {
 public:
  void Load(TSReader& reader) override;
  // The primitive as the libraries' conversion takes it.
  virtual TLegacyDrawCommand DrawCommand() const;

  std::uint8_t DrawType = 0;  // a TSymDrawType, possibly outside it
};

class TSymCiRect : public TSymBase {
 public:
  void Load(TSReader& reader) override;
  TLegacyDrawCommand DrawCommand() const override;

  std::int16_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
};

class TSymArc : public TSymBase {
 public:
  void Load(TSReader& reader) override;
  TLegacyDrawCommand DrawCommand() const override;

  std::int16_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0, X3 = 0, Y3 = 0, X4 = 0, Y4 = 0;
};

class TSymPoly : public TSymBase {
 public:
  // A PCount of 0 or below reads no points.
  void Load(TSReader& reader) override;
  TLegacyDrawCommand DrawCommand() const override;

  std::int16_t PCount = 0;
  std::vector<std::pair<std::int16_t, std::int16_t>> PPolP;
};

class TSymDraw : public TSObject {
 public:
  void Load(TSReader& reader) override;

  std::int16_t SymNumb = 0;
  std::string SymName;  // an empty stored name becomes the decimal SymNumb
  std::unique_ptr<TColl> EmptyDraw;  // collections of primitives, absent allowed
  std::unique_ptr<TColl> FullDraw;
};

class TAllSym : public TSObject, public ILegacySymbolTable {
 public:
  // A descriptor "RUSYMB" (ASCII case ignored) reads the rest in code page 1251.
  void Load(TSReader& reader) override;
  const TLegacySymbolTable& LegacySymbolTable() const override { return FTable; }

  std::string Descriptor;
  std::string DisplayName;
  std::int32_t SymOptions = 0;
  std::unique_ptr<TColl> Symbole;  // a collection of TSymDraw

 private:
  TLegacySymbolTable FTable;  // filled at the end of Load
};

class TSgnDraw : public TSObject {
 public:
  // Both widths 100; above the sign library's minor 0 the view colour follows, and for the
  // kinds SgnWA and SgnWB the widths.
  void Load(TSReader& reader) override;

  std::int16_t SgnNumb = 0;
  std::string SgnName;      // an empty stored name becomes the decimal SgnNumb
  std::uint8_t SgnType = 0;  // a TSgnDrawType, possibly outside it
  std::uint32_t SgnBkCol = 0;
  std::array<std::unique_ptr<TColl>, 3> EmptyDraw;  // collections of primitives, absent allowed
  std::array<std::unique_ptr<TColl>, 3> FullDraw;
  TRect32 DrawExt;
  std::int16_t SgnHWide = 100;
  std::int16_t SgnVWide = 100;
  std::uint32_t SgnVwCol = 0;
};

class TAllSgn : public TSObject, public ILegacySignTable {
 public:
  // A descriptor "RUSIGN" (ASCII case ignored) reads the rest in code page 1251.
  void Load(TSReader& reader) override;
  const TLegacySignTable& LegacySignTable() const override { return FTable; }

  std::string Descriptor;
  std::string DisplayName;
  std::int32_t SgnOptions = 0;
  std::unique_ptr<TColl> Signaturen;  // a collection of TSgnDraw

 private:
  TLegacySignTable FTable;  // filled at the end of Load
};

// A stored name, or the decimal number for an empty one.
std::string LegacyNameOrNumber(std::string name, std::int16_t number);

}  // namespace varnik
