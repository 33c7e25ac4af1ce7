// Fuzz target for the import's headless inputs: the delimited source reader (any bytes read as a
// table within its bounds, or refused by an error) and the parameter text without a database
// (a password never reaches the error lines, and every file it names lies in the import folder).
// The first byte chooses the input: even the reader (the second byte the delimiter and the header
// mode), odd the parameter text.
// Built with VARNIK_FUZZ_SEED_WRITER it is instead the program that writes the seed corpus.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/TextCase.h"
#include "core/util/VarnikError.h"
#include "exchange/imports/ImportSource.h"
#include "exchange/imports/MesImport.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/RegisteredClasses.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"

namespace varnik {
namespace {

constexpr std::string_view kSecret = "Fuzz-Geheim-7391";

void CheckSource(std::string_view text, char delimiter, bool header) {
  auto table = TG_Varnik::CreateRoot<TGClass_Table>();
  try {
    DelimitedTextToTable(text, delimiter, header, "fuzz.csv", *table);
  } catch (const EVarnikError&) {
    return;  // a bound was passed: refused before anything was kept
  }
  const TGClass_FieldDefs& fields = *table->GetFieldDefs();
  if (fields.FieldCount() > kImportSourceMaxColumns) FuzzFail("more columns than the bound");
  for (std::int32_t f = 0; f < fields.FieldCount(); ++f)
    if (header && fields.FieldDef(f)->Field_Name().empty()) FuzzFail("a column without a name");
  if (static_cast<std::size_t>(table->RecordCount()) > text.size() + 1) FuzzFail("more rows than bytes");
  for (std::int32_t r = 0; r < table->RecordCount(); ++r) {
    const TGClass_Record& record = *table->GetRecord(r);
    for (std::int32_t v = 0; v < record.ValueCount(); ++v)
      if (record.GetRecordValueAt(v)->FieldIndex >= fields.FieldCount()) FuzzFail("a value beyond the columns");
  }
}

void CheckParams(std::string_view text) {
  static const std::string folder = FuzzScratchFolder("importsource");
  auto import = TG_Varnik::CreateRoot<TGClass_GMesImport>();
  TStringList errors;
  import->InitializeFromParams({folder, {}}, "[Params]\nPassword=" + std::string(kSecret) + "\n" + std::string(text),
                               errors);
  const std::string folded = UpperCaseAscii(text);
  // The input may name the secret itself, or another password line that the reader takes.
  if (folded.find("PASSWORD") == std::string::npos && text.find(kSecret) == std::string_view::npos)
    for (const std::string& line : errors)
      if (line.find(kSecret) != std::string::npos) FuzzFail("the password in an error line");
  const std::filesystem::path root = std::filesystem::weakly_canonical(folder);
  for (const std::string* file : {&import->ParamsImportFile, &import->ParamsImpRepFile}) {
    if (file->empty()) continue;
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(*file);
    const auto [end, rest] = std::mismatch(root.begin(), root.end(), resolved.begin(), resolved.end());
    (void)rest;
    if (end != root.end()) FuzzFail("a file outside the import folder");
  }
}

void CheckInput(const std::uint8_t* data, std::size_t size) {
  RealClassIDs();
  if (size < 2) return;
  const std::string_view rest(reinterpret_cast<const char*>(data) + 2, size - 2);
  if (data[0] % 2 == 0) {
    constexpr char delimiters[] = {';', ',', '\t', '|'};
    CheckSource(rest, delimiters[data[1] % 4], (data[1] & 4) != 0);
  } else {
    CheckParams(rest);
  }
}

}  // namespace

int WriteSeeds(const std::string& folder) {
  const std::vector<std::string> seeds = {
      std::string("\0\4", 2) + "Point;Datum;pH\r\nW1;04.03.2024;<0,5\r\n\"a;\"\"b\";;\n",
      std::string("\0\5", 2) + "\xEF\xBB\xBF" "A,B\n\xC3\xA4,1\n,\n",
      std::string("\0\4", 2) + ";;\nx\n\"open",
      std::string("\0\0", 2) + "M\xFC" "ller;7\n",
      std::string("\1\0", 2) + "[Params]\nImpType=CSV\nImpDatFile=../outside.csv\n",
      std::string("\1\0", 2) + "[Params]\nImpType=ACCCOL\nImpDatFile=db.mdb|Werte\nImpRepFile=/etc/passwd\n",
      std::string("\1\0", 2) + "[ImportOptions]\nAddRecords=0\nMissingSmpDate=31.02.2024\n[MesPointLink]\nA='x'\n",
  };
  return WriteSeedFiles(folder, seeds, CheckInput);
}

}  // namespace varnik

VARNIK_FUZZ_TARGET(varnik::CheckInput)
