// Kinds and options of location objects, the object manager tree and object editing.
// Ordinals are stored formats: members are never reordered.
#pragma once

#include <cstdint>

#include "catalogues/measurements/DataSequenceTypes.h"
#include "core/util/EnumSet.h"
#include "core/util/TranslateOptions.h"

namespace varnik {

// TSVO_TransOpt and TSVO_TransOpts are the translation options of core/util/TranslateOptions.h.

enum TObjectLinkType : std::uint8_t { ltNotLinked, ltLocLinked, ltPrbLinked, ltFilLinked };

enum TNodeInvTypeCollection : std::uint8_t { ColNodeInvTypeFirstOnly, ColNodeInvTypeAll };

enum TEditorNavigation : std::uint8_t {
  engd_GotoFirst, engd_GotoLast, engd_GotoPrev, engd_GotoNext, engd_Create
};

enum TVarnikObjectTypeUnits : std::uint8_t { tgotu_metric, tgotu_imperial };

// TSVO_SndListType belongs to the data-sequence catalogue, which these lists select.

enum TSVO_DesignProfilType : std::uint8_t {
  dpt_user, dpt_singleLayer, dpt_doubleLayer, dpt_rename
};

enum TAssignLayerVersionResult : std::uint8_t {
  SourceNotFound, DestinationReplace, DestinationAdd
};

// Sets over the byte values 0..255.
using CWB_GWSet = TByteSet;

}  // namespace varnik
