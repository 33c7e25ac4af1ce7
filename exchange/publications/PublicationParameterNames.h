// The parameter names of a publication's definitions, for the check that no name repeats.
#pragma once

#include <string>
#include <vector>

namespace varnik {

class TG_Varnik;

// The names of a parameter definition (class 1445) whose extension is not empty, in order.
std::vector<std::string> SQLParamNamesOf(const TG_Varnik* ADefinition);

// Definitions in order: the repeated name (ignoring case) of the first definition that repeats
// a name met before, the last such name in it; empty when no name repeats.
std::string RepeatedParameterName(const std::vector<std::vector<std::string>>& ANamesPerDefinition);

}  // namespace varnik
