// Reading a product database's measurement description from its six measurement system tables
// (SYS_INVTYPES, SYS_INVTABS, SYS_DATTYPES, SYS_STFGRP, SYS_MESSTRS, SYS_DATRELAT).
#pragma once

namespace varnik {

class TGClass_Database;

// Replaces the database's description by one read from the tables and completed with the
// system data-type parameters. Failures raise with message 6864 as context; the database keeps
// the partly built description.
void MEASUREMENTS_LoadSystemData(TGClass_Database& ADatabase);

}  // namespace varnik
