// Modes and options of maps.
// Ordinals are stored formats: members are never reordered.
#pragma once

#include <cstdint>

namespace varnik {

enum TEGISMapMode : std::uint8_t { emm_Interactive, emm_Layout };

enum TStartViewType : std::uint8_t { svt_FullExtent, svt_Userdefined };

enum TEGIS_LoadMode : std::uint8_t { UseThreadLoading, UseCompleteLoading };

enum TProjectAssignment : std::uint8_t { pa_Manuel, pa_FromMap };

}  // namespace varnik
