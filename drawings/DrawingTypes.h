// Options of log columns; those of object frames come with the frame interface.
// Ordinals are stored formats: members are never reordered.
#pragma once

#include <cstdint>

#include "core/util/EnumSet.h"
#include "graphics/document/ObjectFrameInterface.h"

namespace varnik {

enum TDepthAlign : std::uint8_t { da_Automatic, da_Top, da_Center, da_Bottom };

// The unit pair of older scale parameters, converted when they load.
enum TScaleUnitFactor : std::uint8_t { scuf_cmcm, scuf_cmft, scuf_inft, scuf_mft, scuf_ignore };

// The layer column's parameter tree.
enum TSignSourceType : std::uint8_t { dlogsst_data, dlogsst_query };
enum TSignLevelType : std::uint8_t { dlogsl_unique, dlogsl_merge };
enum TLogDrawType : std::uint8_t { dlogdt_Borhole, dlogdt_table };
enum TLogTableType : std::uint8_t { dlogtt_table, dlogtt_rectangle, dlogtt_roundrectangle, dlogtt_circle };

// Which sub-layer variant the object type's description standard puts in force.
enum TSubLayerConfigType : std::uint8_t {
  slcft_empty, slcft_rovu, slcft_vudero, slcft_g1, slcft_v3, slcft_r1, slcft_z1, slcft_jemen, slcft_ENISO,
  slcft_sep3, slcft_me, slcft_OENB4400, slcft_ENISO002
};

}  // namespace varnik
