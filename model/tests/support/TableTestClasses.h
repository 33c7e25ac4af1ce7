// The classes a test of whole tables provides before it registers the class lists: the table
// with its records, its data and the table objects.
#pragma once

#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableClasses.h"
#include "model/tables/TableData.h"

namespace varnik {

inline void ProvideTableTestClasses() {
  ProvideTableClasses();
  ProvideRecordClasses();
  ProvideTableDataClasses();
  ProvideTableObjectClasses();
}

}  // namespace varnik
