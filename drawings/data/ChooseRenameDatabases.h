// The configured databases' choose-and-rename state, which a graphic's first calculation clears
// (the database model lies on the data road, beside graphics).
#pragma once

namespace varnik {

class IChooseRenameDatabases;

// The answer of the program's configured databases (a concern of the frame data source).
IChooseRenameDatabases& ConfiguredChooseRenameDatabases();

}  // namespace varnik
