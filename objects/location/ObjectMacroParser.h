// The macro parser set up for a location object: its owner as database user, its definitions,
// and the object itself answering the object parameters.
#pragma once

#include <memory>

#include "catalogues/evaluation/MacroParser.h"

namespace varnik {

class TGClass_VarnikObject;

std::unique_ptr<TGClass_MacroParser> ObjectMacroParser(TGClass_VarnikObject& object,
                                                       TFormulaCalculationOptions options);

}  // namespace varnik
