// The object frames' node slots answered by the object-manager tree.
#include "drawings/frames/ObjectTreeFrameNodes.h"

#include <memory>

#include "drawings/frames/MultiObjectFrame.h"
#include "drawings/frames/SingleObjectFrame.h"
#include "objects/tree/DatabaseNode.h"
#include "objects/tree/MesPointNodes.h"
#include "objects/tree/ObjectNodes.h"
#include "objects/tree/ProjectNode.h"
#include "query/QueryResults.h"
#include "query/SingleQuery.h"

namespace varnik {

namespace {

// Answers the object frames' questions about a tree node by testing the node's dynamic type and
// forwarding to the node. A node of a foreign type gets a neutral answer: kind Other, null, 0, an
// empty string or false. Both implementations keep no state, and the frames reach them only
// through the slots that the registration at the end fills.
class TObjectTreeFrameNodes final : public IObjectFrameNodes {
 public:
  // The casts run in order and the first match wins.
  TNodeKind NodeKind(TG_Varnik& ANode) const override {
    if (dynamic_cast<TVOMDB_Object*>(&ANode) != nullptr) return TNodeKind::Object;
    if (dynamic_cast<TVOMDB_MesPoint*>(&ANode) != nullptr) return TNodeKind::MesPoint;
    if (dynamic_cast<TVOMDB_Project*>(&ANode) != nullptr) return TNodeKind::Project;
    if (dynamic_cast<TVOMDB_Database*>(&ANode) != nullptr) return TNodeKind::Database;
    return TNodeKind::Other;
  }
  TGClass_ProjectParams* GetProjectParams(TG_Varnik& ANode) const override {
    auto* node = dynamic_cast<TVOM_Elementar*>(&ANode);
    return node != nullptr ? node->GetProjectParams() : nullptr;
  }
  // 0 is also the answer for a foreign node, so the frame checks the kind and the project before
  // it uses the ID.
  std::int32_t LocationID(TG_Varnik& ANode) const override {
    auto* node = dynamic_cast<TVOM_Elementar*>(&ANode);
    return node != nullptr ? node->LOC_ID() : 0;
  }
  std::string MesPointINVID(TG_Varnik& ANode) const override {
    auto* node = dynamic_cast<TVOMDB_MesPoint*>(&ANode);
    return node != nullptr ? node->INV_ID() : std::string();
  }
  TG_Varnik* GetParentSingleQuery(TG_Varnik& ANode) const override {
    auto* node = dynamic_cast<TVOM_Elementar*>(&ANode);
    return node != nullptr ? node->GetParentSingleQuery() : nullptr;
  }
};

class TObjectTreeMultiFrameNodes final : public IMultiFrameNodes {
 public:
  // False covers both a foreign node, which leaves AResult untouched, and a node that reports no
  // added objects.
  bool AddObjectsToQueryResult(TG_Varnik& ANode, TGClass_GQResult& AResult, bool AAppend) const override {
    auto* node = dynamic_cast<TVOM_Elementar*>(&ANode);
    return node != nullptr && node->AddObjectsToQueryResult(AResult, AAppend);
  }
};

}  // namespace

// Each call hands back the implementation it replaced; the result is dropped here, so that one is
// destroyed.
void RegisterObjectTreeFrameNodes() {
  RegisterObjectFrameNodes(std::make_unique<TObjectTreeFrameNodes>());
  RegisterMultiFrameNodes(std::make_unique<TObjectTreeMultiFrameNodes>());
}

}  // namespace varnik
