// Single conditions of layer queries: a clause looks for codes in one coded field of a layer
// record and walks the field's SEP3 code tree for a node in the required position (main level
// or attribute, alone or in a transition or enumeration, with or without partner codes).
// The clause classes are declared with the definition model (LayerQueryModel.h); their search
// lists, matching and validity live here.
#pragma once

#include <string_view>

namespace varnik {

class TGClass_Dictionary;
class TGClass_SVQ_Clausel;
class TGClass_SVQ_SearchDef;
class TGClass_VarnikTreeNode;
class TSEP3CodeMatching;
class TStringList;
class TTG_ValidInfo;
class TVarnikTreeSEP3;

// ListDef: every "INTREE(...)" group's codes as "INTREE" + code first, in group order, then
// the plain codes; ListQuant and ListFZ split at ",". Parts are trimmed, empty ones skipped.
void PrepareSearchLists(std::string_view SingleDef, std::string_view SingleQuant, std::string_view SingleFZ,
                        TStringList& ListDef, TStringList& ListQuant, TStringList& ListFZ);

// The four tests of one code node against one search entry of a prepared clause: code match,
// tree position, transitions and enumerations, attributes.
class TSVQ_ClauselNodeTest {
 public:
  TSVQ_ClauselNodeTest(const TGClass_SVQ_Clausel& AClausel, TVarnikTreeSEP3& ATree, const TGClass_Dictionary* ADic,
                       TSEP3CodeMatching& AMatching)
      : FClausel(AClausel), FTree(ATree), FDic(ADic), FMatching(AMatching) {}

  // The node holds for the first entry of ListDef that passes all four tests.
  bool NodeFulfils(TGClass_VarnikTreeNode* ANode);

 private:
  bool TreePositionOK(const TGClass_VarnikTreeNode* ANode) const;
  bool TransitionOK(TGClass_VarnikTreeNode* ANode);
  bool PartnersOK(TGClass_VarnikTreeNode* ANode, TGClass_VarnikTreeNode* AParent);
  bool AttributesOK(TGClass_VarnikTreeNode* ANode);

  const TGClass_SVQ_Clausel& FClausel;
  TVarnikTreeSEP3& FTree;
  const TGClass_Dictionary* FDic;
  TSEP3CodeMatching& FMatching;
};

// Whether a search definition's text holds ":" (the punctuation prefixes "P:", "S:" are not
// searched codes).
bool SearchDefHasPunctuation(const TGClass_SVQ_SearchDef* ADef);

}  // namespace varnik
