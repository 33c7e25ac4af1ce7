// The HTTP interface table against the path table, and docs/http.md against the table.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "core/tests/support/TestSupport.h"
#include "service/http/HttpInterface.h"
#include "service/http/PathTable.h"
#include "service/http/RequestManager.h"

namespace varnik {
namespace {

TEST(HttpInterfaceTest, EveryPathAndTypeHasItsRowAndEveryFieldItsType) {
  const std::vector<THttpInterfaceRow> rows = HttpInterfaceTable();
  ASSERT_EQ(rows.size(), kPathInfoMappings.size() + 2);
  std::set<TVarnikHTTPRequestType> types;
  for (std::size_t i = 0; i < kPathInfoMappings.size(); ++i) {
    EXPECT_EQ(rows[i].Path, kPathInfoMappings[i].PathInfo);
    EXPECT_EQ(rows[i].RequestType, kPathInfoMappings[i].RequestType);
  }
  for (const THttpInterfaceRow& row : rows) {
    types.insert(row.RequestType);
    EXPECT_FALSE(row.Answers.empty()) << row.Path;
    EXPECT_FALSE(row.Errors.empty()) << row.Path;
    const bool admission = NeedsTokenForAdmission(row.RequestType);
    const bool worker = WorkerChecksPermission(row.RequestType);
    EXPECT_FALSE(admission && worker) << row.Path;
    EXPECT_EQ(row.Token, admission ? "admission (405)" : worker ? "worker (403)" : "no") << row.Path;
  }
  EXPECT_EQ(rows[rows.size() - 2].RequestType, hrt_WebApp);
  EXPECT_EQ(rows.back().RequestType, hrt_GetDefaultPage);
  // Every request type but the administration channel's is reached by some path.
  EXPECT_EQ(types.size(), static_cast<std::size_t>(hrt_NewData));
  EXPECT_EQ(types.count(hrt_Admin), 0u);
  EXPECT_EQ(rows[1].RequestTypeName, "hrt_GetImage");
  EXPECT_EQ(rows[kPathInfoMappings.size() - 1].RequestTypeName, "hrt_NewData");
  for (const TRequestFieldInfo& field : HttpInterfaceFields()) {
    EXPECT_NE(field.Type, "?") << field.Name << " has no row in a field table";
    EXPECT_FALSE(field.Default.empty()) << field.Name;
  }
}

TEST(HttpInterfaceTest, DocumentHoldsTheGeneratedTable) {
  const std::filesystem::path file = std::filesystem::path(VARNIK_SOURCE_DIR) / "docs/http.md";
  const std::string text = FileText(file);
  // Whole lines only: the document may quote the markers in its text.
  const std::string beginLine = "\n" + std::string(kHttpInterfaceBegin) + "\n";
  const std::string endLine = "\n" + std::string(kHttpInterfaceEnd) + "\n";
  const std::size_t begin = text.find(beginLine);
  ASSERT_NE(begin, std::string::npos) << file << " lacks the line " << kHttpInterfaceBegin;
  const std::size_t end = text.find(endLine, begin + 1);
  ASSERT_NE(end, std::string::npos) << file << " lacks the line " << kHttpInterfaceEnd;
  const std::string region = text.substr(begin + 1, end + endLine.size() - begin - 1);
  EXPECT_EQ(region, HttpInterfaceMarkdown())
      << "docs/http.md differs from the code: python3 scripts/http-doc.py regenerates its table";
}

}  // namespace
}  // namespace varnik
