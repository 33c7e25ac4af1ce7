// Sub-layers of the SEP1-to-SEP3 layer converter: finding layer-type codes and depth entries in
// the tree of a field, cutting each such part out into a TSubSchicht, and converting the
// sub-layers found like layers. Also the step bound of the converter's walks that step back or
// grow the tree.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "catalogues/sep3/SEP1Converter.h"

namespace varnik {

class TStringList;
class TGClass_VarnikTreeNode;
class TVarnikTreeSEP3;

// A walk that steps back or grows the tree may come round again; it counts its steps and ends
// after this many per node of the tree at its start, leaving the rest of the tree as it is.
inline constexpr std::int64_t kSEP1WalkStepsPerNode = 64;

// The step counter of one walk. The first step past the bound logs message 23000 through the
// log sink, naming the working text; every later step is refused as well.
class TSEP1WalkBound {
 public:
  TSEP1WalkBound(const TVarnikTreeSEP3& ATree, std::string_view AWorkingText);
  // The converter's tree and working text.
  explicit TSEP1WalkBound(TSEP3TreeConverter& AConverter);

  // Counts one step: false once the walk is past its bound.
  bool Step();
  bool Stopped() const { return FStopped; }
  std::int64_t Limit() const { return FLimit; }
  std::int64_t Steps() const { return FSteps; }

 private:
  std::int64_t FLimit = 0;
  std::int64_t FSteps = 0;
  bool FStopped = false;
  std::string FWorkingText;
};

// The SEP3 layer-type code of an older one, compared exactly; other codes come back unchanged.
std::string RenameSublayerCode(std::string_view ACode);
// "P-Fehler (SART)" ... by the dictionary of the sub-layer's field; empty for other fields.
std::string_view SublayerFaultType(std::string_view ADictionary);

// Searches the tree of the field being converted for sub-layers. ErrorLines stays empty.
void ExtractSubLayers(TSEP3TreeConverter& Converter, TStringList& ErrorLines);
bool ExtractSubLayerAt(TSEP3TreeConverter& Converter, TGClass_VarnikTreeNode* Node, TStringList& ErrorLines,
                       TGClass_VarnikTreeNode*& Continue, bool InDepthRange);
std::string BuildSubLayerText(TSEP3TreeConverter& Converter, TDirections Direction, TGClass_VarnikTreeNode*& Node);
bool IsSublayerBoundary(TSEP3TreeConverter& Converter, TGClass_VarnikTreeNode* Node);
// Prepared run: false (the run stops) when the options turn the extraction off and sub-layers
// were found; the field is then kept unconverted.
bool SuppressSublayers(TSEP3TreeConverter& Converter);
// Converts each sub-layer found like a layer of its field.
void MakeSublayers(TSEP3TreeConverter& Converter, double AOK, double AUK);
// Gives a petrography sub-layer without a main rock one in front of Node (or a class code).
void AddSublayerMainRock(TSEP3TreeConverter& Converter, TSubSchicht& Layer, TGClass_VarnikTreeNode* Node);

}  // namespace varnik
