// Kinds and options of location objects, the object manager tree and object editing.
// Ordinals are stored formats: members are never reordered.
#pragma once

#include <cstdint>

#include "catalogues/measurements/DataSequenceTypes.h"
#include "core/util/EnumSet.h"

namespace varnik {

enum TSVO_TransOpt : std::uint8_t {
  to_UseChar13, to_DBBackSlashTag, to_DBFieldCharSpace, to_WithOutReformat, to_AsRTF,
  to_StringInApostroph, to_DateToFloat, to_WithOutCalc, to_IgnoreUnknownFields, to_WithOutOr,
  to_KeepEmptyFieldMacro, to_AppendBlanks, to_OnlyKlarTexte, to_UseInputLanguage, to_UseUILanguage,
  to_GKtoSymbol, to_SymboltoGK
};
using TSVO_TransOpts = TEnumSet<TSVO_TransOpt, 17>;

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
