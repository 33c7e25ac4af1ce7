// Showing a text protocol goes through the user-interface bridge, which lies above the floor
// that holds the protocol; on the server no handler is set and nothing is shown.
#include "core/ui/UIBridge.h"
#include "core/util/TextProtocol.h"

namespace varnik {

void TPTO_Protokoll::Show(std::string_view ACaption, std::string_view AComment) {
  NormaliseLineBreaks();
  const TVarnikUIBridge& bridge = VarnikUIBridge();
  if (bridge.UIOnShowProtokoll) bridge.UIOnShowProtokoll(FProtokolllist, ACaption, AComment);
}

}  // namespace varnik
