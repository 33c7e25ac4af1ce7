// A spawned demonstration service whose borehole B2 reaches 1,000 m, with one more layer down to
// there, and given settings of section "VarnikService": the long answers of the answer-bound
// tests, with the process's CPU time and memory read from /proc.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "core/text/StringList.h"
#include "service/tests/support/PortalAnswers.h"
#include "service/tests/support/SpawnedService.h"
#include "service/tests/support/TestWebSite.h"

namespace varnik {

inline constexpr double kLongBoreholeDepth = 1000.0;
// How long a request waits for its answer: the default "ImageMaxSeconds".
inline constexpr int kLongAnswerSeconds = 120;

class TLongBoreholeService : public TSpawnedService {
 public:
  // ASettings: "Key=Value" lines for section "VarnikService" of "VarnikService.ini".
  TLongBoreholeService(std::string_view APrefix, const std::vector<std::string>& ASettings) : TSpawnedService(APrefix) {
    std::string ini = FileText(Folder().Bin() / "VarnikService.ini");
    for (const std::string& line : ASettings) ini += line + "\r\n";
    PutFileText(Folder().Bin() / "VarnikService.ini", ini);
    NewConfiguration()->SaveVarnikClassToFile((Folder().Bin() / "VarnikService.cfg").string());
  }

  // The first start makes the demonstration database; B2 is lengthened in its file while the
  // service is stopped, so no cache of the first run holds the old borehole.
  void StartWithLongBorehole() {
    Start("-demo");
    if (::testing::Test::HasFatalFailure()) return;
    Stop();
    LengthenB2();
    if (::testing::Test::HasFatalFailure()) return;
    Start("-demo");
    if (::testing::Test::HasFatalFailure()) return;
    FToken = DemoUserToken();
    const std::map<std::string, std::string> ids =
        ObjectIDsByLongName(Request("/GetData?WEBSITE=VarnikDemo&RequestData=ObjectMeta").Body);
    for (const auto& [name, id] : {std::pair{"Borehole B1", &FB1}, std::pair{"Borehole B2", &FB2}})
      if (ids.contains(name)) *id = ids.at(name);
    ASSERT_EQ(FB2.size(), 16u) << Console();
  }

  TAnswer Request(std::string_view ATarget) const {
    return Get(HTTPPort(), ATarget, Authorization(), kLongAnswerSeconds);
  }
  std::string Authorization() const { return "Bearer " + FToken; }
  // Object IDs: project ID (6), location ID (4), then the table's part.
  const std::string& B1() const { return FB1; }
  const std::string& B2() const { return FB2; }
  std::string ProjectID() const { return FB2.substr(0, 6); }

  // The demonstration log of B1 (LOCID 4) or B2 (LOCID 5), with further parameters.
  std::string LogImage(int ALocationID, std::string_view AParams) const {
    return "/GetImage?WEBSITE=VarnikDemo&LAYOUT=Log&PRJID=" + ProjectID() + "&LOCID=" + std::to_string(ALocationID) +
           (AParams.empty() ? "" : "&" + std::string(AParams));
  }
  // The demonstration's report "Logs" with B2 as each of ACount objects.
  std::string B2Report(int ACount) const {
    std::string target = "/GetPortalReport?WEBSITE=VarnikDemo&LAYOUTLIST=Reports&REPORTNAME=Logs";
    for (int i = 1; i <= ACount; ++i) target += "&ObjectID" + std::to_string(i) + "=" + FB2;
    return target;
  }

  // Whether the event log holds a line with every fragment.
  bool Logged(const std::vector<std::string>& AFragments) const {
    TStringList log;
    log.SetText(EventLog());
    for (std::int32_t i = 0; i < log.Count(); ++i) {
      bool all = true;
      for (const std::string& fragment : AFragments) all = all && log[i].find(fragment) != std::string::npos;
      if (all) return true;
    }
    return false;
  }
  std::string EventLog() const { return FileText(Folder().Log() / "VarnikService.log"); }

  // The process's user and system CPU time in seconds.
  double CpuSeconds() const {
    std::ifstream file("/proc/" + std::to_string(Pid()) + "/stat");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The command name in parentheses may hold spaces: the fields count from its end.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    unsigned long long user = 0, system = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
      if (i == 14) user = std::stoull(field);
      if (i == 15) system = std::stoull(field);
    }
    return static_cast<double>(user + system) / static_cast<double>(::sysconf(_SC_CLK_TCK));
  }
  // A value of /proc/<pid>/status in kB ("VmRSS", "VmHWM"); -1 when absent.
  std::int64_t StatusKB(std::string_view AKey) const {
    std::ifstream file("/proc/" + std::to_string(Pid()) + "/status");
    std::string line;
    while (std::getline(file, line))
      if (line.starts_with(std::string(AKey) + ":")) return std::stoll(line.substr(AKey.size() + 1));
    return -1;
  }
  // The peak (VmHWM) set back to the resident size; that size in kB.
  std::int64_t ResetPeakKB() const {
    std::ofstream("/proc/" + std::to_string(Pid()) + "/clear_refs") << "5";
    return StatusKB("VmRSS");
  }

 private:
  // The end depth in the general data and the registry, and a last layer down to it.
  void LengthenB2() const {
    const std::string file = (Folder().ProgramData() / "VarnikDemo.sqlite").string();
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK) << file;
    const std::string depth = std::to_string(kLongBoreholeDepth);
    const std::string sql =
        "BEGIN;"
        "UPDATE VARNIK_LOC_DBOREGEN SET ZCOORDE = " + depth + " WHERE SHORTNAME = 'B2';"
        "UPDATE VARNIK_LOC_LOCREG SET ZCOORDE = " + depth + " WHERE SHORTNAME = 'B2';"
        "INSERT INTO VARNIK_LOC_DBORELAY (PRJ_ID, LOCID, RECID, DEPTH, PETRO)"
        "  SELECT l.PRJ_ID, l.LOCID, MAX(l.RECID) + 1, " + depth + ", 'S' FROM VARNIK_LOC_DBORELAY l"
        "  JOIN VARNIK_LOC_LOCREG r ON r.PRJ_ID = l.PRJ_ID AND r.LOCID = l.LOCID WHERE r.SHORTNAME = 'B2'"
        "  GROUP BY l.PRJ_ID, l.LOCID;"
        "COMMIT;";
    char* error = nullptr;
    const int result = sqlite3_exec(database, sql.c_str(), nullptr, nullptr, &error);
    const std::string message = error != nullptr ? error : "";
    sqlite3_free(error);
    const int changes = sqlite3_total_changes(database);
    sqlite3_close(database);
    ASSERT_EQ(result, SQLITE_OK) << message;
    ASSERT_EQ(changes, 3) << "B2 is not in the demonstration database";
  }

  std::string FToken, FB1, FB2;
};

}  // namespace varnik
