// What the loading of extra section layers takes beside the layer text: per section of that
// text, by its position, the name and outline its polyline gets.
#pragma once

#include <string>

namespace varnik {

class TGClass_SignOutLine;

struct TSectionLayerInfo {
  std::string Name;
  const TGClass_SignOutLine* SignOutLine = nullptr;  // not owned; none keeps the default outline
};

}  // namespace varnik
