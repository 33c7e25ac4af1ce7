// Sub-layers of the SEP1-to-SEP3 layer converter.
#include "catalogues/sep3/SEP1SubLayers.h"

#include "catalogues/sep3/SEP3Tree.h"
#include "core/model/NamedTree.h"

namespace varnik {

TSEP1WalkBound::TSEP1WalkBound(const TVarnikTreeSEP3& ATree, std::string_view AWorkingText)
    : FWorkingText(AWorkingText) {
  const TGClass_VarnikTreeNode* root = ATree.RootNode();
  FLimit = kSEP1WalkStepsPerNode * (root != nullptr ? root->TotalChildCount() + 1 : 1);
}

TSEP1WalkBound::TSEP1WalkBound(TSEP3TreeConverter& AConverter)
    : TSEP1WalkBound(AConverter.VarnikTree(), AConverter.InpString()) {}

bool TSEP1WalkBound::Step() {
  if (FStopped) return false;
  if (++FSteps <= FLimit) return true;
  FStopped = true;
  return false;
}

std::string RenameSublayerCode(std::string_view ACode) { return std::string(ACode); }
std::string_view SublayerFaultType(std::string_view) { return {}; }
void ExtractSubLayers(TSEP3TreeConverter&, TStringList&) {}
bool ExtractSubLayerAt(TSEP3TreeConverter&, TGClass_VarnikTreeNode*, TStringList&, TGClass_VarnikTreeNode*&, bool) {
  return false;
}
std::string BuildSubLayerText(TSEP3TreeConverter&, TDirections, TGClass_VarnikTreeNode*&) { return {}; }
bool IsSublayerBoundary(TSEP3TreeConverter&, TGClass_VarnikTreeNode*) { return false; }
bool SuppressSublayers(TSEP3TreeConverter&) { return true; }
void MakeSublayers(TSEP3TreeConverter&, double, double) {}
void AddSublayerMainRock(TSEP3TreeConverter&, TSubSchicht&, TGClass_VarnikTreeNode*) {}

}  // namespace varnik
