// The dictionaries the data types of an open database name, loaded at the end of its
// measurement load.
#pragma once

namespace varnik {

class TGClass_Database;

// Loads the dictionaries of every top-level data type not loaded yet. Failed dictionaries are
// reported together (7527) through the UI bridge's show-exception event; without one (the
// server) the error propagates and the database does not open.
void DICTIONARY_LoadDataTypesDictionaries(TGClass_Database& ADatabase);

}  // namespace varnik
