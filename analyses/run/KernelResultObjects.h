// The objects one kernel result file becomes. Only the result reader includes it.
#pragma once

#include <string>

namespace varnik {

class TGClass_Database;
class TGClass_KorvelO_AnalyseExecute;
class TGClass_VarnikTree;

// Creates, fills and saves the result objects of the loaded result file in the running object's
// project; on any error every object already created is deleted and the error passes on (4670
// for a file without the analysis-type parameter, 2081 for a data sequence named twice).
void ReadResultObjects(TGClass_KorvelO_AnalyseExecute& AExecute, TGClass_Database& ADatabase,
                       const TGClass_VarnikTree& ATree, const std::string& FileName);

}  // namespace varnik
