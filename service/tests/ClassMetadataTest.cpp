// What every registered class tells about itself without state: image index, help class ID,
// stream identifier and older stream versions of a fresh instance, pinned by data/class-metadata.tsv.
// VARNIK_WRITE_CLASS_METADATA=1 writes the table anew from the running code.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "core/model/ClassIdTable.h"
#include "core/model/ClassRegistry.h"
#include "core/model/Varnik.h"
#include "core/model/VarnikClass.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/StreamIdentifiers.h"
#include "service/ServerRegistration.h"

namespace varnik {
namespace {

// Builds a tab-separated table with one row per registered class and compares it line by line with
// a saved copy. MetadataTable walks the class ID table and has MetadataRow describe each class the
// registry returns, mostly by creating an instance and asking it. The server's classes must be
// registered before the table is built, because an ID the registry does not know is left out
// without a message.
const std::filesystem::path kTablePath =
    std::filesystem::path(VARNIK_SOURCE_DIR) / "service/tests/data/class-metadata.tsv";

std::string MetadataRow(std::uint16_t classID, const TVarnikClass& cls) {
  std::ostringstream row;
  row << classID << '\t' << cls.Name();
  // An abstract class has no instance to ask, so its row ends after three columns.
  if (cls.IsAbstract()) {
    row << "\tabstract\n";
    return row.str();
  }
  const std::unique_ptr<TG_Varnik> object = cls.CreateRoot();
  TSTMIdf idf;
  std::int16_t oldStreamClassID = 0;
  object->GetStmIdf(idf, oldStreamClassID);
  // The int{} around the version parts makes the stream print digits; a byte-sized type would
  // otherwise come out as a character.
  row << '\t' << object->GetImageIndex() << '\t' << object->HelpClassID() << '\t' << idf.STM_ID << '\t'
      << int{idf.STM_SVHi} << '.' << int{idf.STM_SVLo} << '/' << int{idf.STM_LVHi} << '.' << int{idf.STM_LVLo}
      << '\t' << oldStreamClassID;
  const TG_Varnik::TStreamVersions versions = object->StreamVersions();
  row << '\t' << versions.LastLegacyMajor << '\t' << int{versions.FirstUnicodeMajor} << '\t'
      << int{versions.LegacyStringMode} << '\n';
  return row.str();
}

std::string MetadataTable() {
  std::string table =
      "classID\tclass\timage\thelp\tstream\tversions\toldClassID\tlegacyMajor\tunicodeMajor\tlegacyStringMode\n";
  for (const TClassIdEntry& entry : ClassIdTable()) {
    const TVarnikClass* cls = VarnikClassRegistry().GetVarnikClass(entry.ClassID);
    if (cls != nullptr) table += MetadataRow(entry.ClassID, *cls);
  }
  return table;
}

TEST(ClassMetadataTest, EveryRegisteredClassAnswersAsTheSavedTable) {
  RegisterVarnikServer("ClassMetadataTest");
  const std::string table = MetadataTable();
  // This branch stands before the saved table is read, so it also works when there is none yet. It
  // ends as skipped, since nothing was compared.
  if (const char* write = std::getenv("VARNIK_WRITE_CLASS_METADATA"); write != nullptr && *write == '1') {
    PutFileText(kTablePath, table);
    GTEST_SKIP() << "written " << kTablePath;
  }
  const std::string saved = FileText(kTablePath);
  ASSERT_FALSE(saved.empty()) << kTablePath;
  // Line by line, so that a difference names its class.
  std::istringstream actualLines(table);
  std::istringstream savedLines(saved);
  std::string actual;
  std::string expected;
  // Rows are paired by position: one class missing in the middle makes the later rows differ too,
  // so the first mismatch is the one to look at.
  while (std::getline(savedLines, expected)) {
    ASSERT_TRUE(std::getline(actualLines, actual)) << "missing: " << expected;
    EXPECT_EQ(actual, expected);
  }
  EXPECT_FALSE(std::getline(actualLines, actual)) << "extra: " << actual;
}

}  // namespace
}  // namespace varnik
