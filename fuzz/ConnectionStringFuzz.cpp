// Fuzz target for connection strings: splitting into parts, the conversion of the older form
// and the masked text shown to clients. Property: no password survives masking, neither of the
// string as given nor of its conversion, nor in the error a refused conversion raises.
// Built with VARNIK_FUZZ_SEED_WRITER it is instead the program that writes the seed corpus.
#include <cstdint>
#include <string>
#include <vector>

#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/text/Trim.h"
#include "core/util/VarnikError.h"
#include "fuzz/FuzzSupport.h"
#include "sql/DatabaseSettings.h"

namespace varnik {
namespace {

bool IsPasswordName(std::string_view name) { return SameTextAscii(name, "Password") || SameTextAscii(name, "PWD"); }

// What "survives" means: a password is the trimmed value of a part named "Password" or "PWD"
// (any case, blanks around the name). One of at least 4 characters must not occur in the masked
// text, unless the text the masking keeps holds it anyway: another part of the input, or the
// "Name=***" a password part becomes (a password "d=**" is in "Password=***"). Shorter ones
// occur by chance in names and values.
struct TPasswords {
  std::vector<std::string> Values;
  std::vector<std::string> KeptTexts;
};

TPasswords FindPasswords(std::string_view text) {
  TPasswords found;
  const TStringList parts = SplitConnectionParts(text);
  for (int index = 0; index < parts.Count(); ++index) {
    const std::string name = Trim(parts.Names(index));
    if (IsPasswordName(name)) {
      found.Values.push_back(Trim(parts.ValueFromIndex(index)));
      found.KeptTexts.push_back(name + "=***");
    } else {
      found.KeptTexts.push_back(parts[index]);
    }
  }
  return found;
}

bool MustBeHidden(const TPasswords& passwords, const std::string& password) {
  if (password.size() < 4) return false;
  for (const std::string& kept : passwords.KeptTexts)
    if (kept.find(password) != std::string::npos) return false;
  return true;
}

void CheckMasked(const std::string& text) {
  const TPasswords passwords = FindPasswords(text);
  const std::string masked = MaskedConnectionString(text);
  for (const std::string& password : passwords.Values) {
    if (MustBeHidden(passwords, password) && masked.find(password) != std::string::npos) {
      FuzzFail("a password survives masking");
    }
  }
}

void CheckInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  CheckMasked(text);
  const TPasswords passwords = FindPasswords(text);
  const std::string given = ConnectionStringParam(text, "Password");
  try {
    const std::string converted = TGClass_DatabaseSettings::BuildFDCConnectionStringFromADO(text);
    // The conversion carries a given password on, so its masking is put to the test.
    if (!given.empty() && given != "\"\"" && ConnectionStringParam(converted, "Password") != given) {
      FuzzFail("the conversion lost the password");
    }
    CheckMasked(converted);
  } catch (const EVarnikError& error) {
    std::string shown = error.what();
    for (const std::string& line : error.Errors()) shown += "\n" + line;
    for (const std::string& password : passwords.Values) {
      if (MustBeHidden(passwords, password) && shown.find(password) != std::string::npos) {
        FuzzFail("a refused conversion shows the password");
      }
    }
  }
}

}  // namespace

int WriteSeeds(const std::string& folder) {
  const std::vector<std::string> seeds = {
      "Provider=SQLOLEDB.1;Password=geheim;User ID=m\xC3\xBCller;Initial Catalog=Geo;Data Source=srv",
      "provider=microsoft.jet.oledb.4.0; data source = D:\\Gr\xC3\xB6\xC3\x9F" "e.mdb ;MODE=share deny write",
      "Provider=OraOLEDB.Oracle.1;Data Source=ORCL;User ID=\"\";Password=\"\"",
      "Provider=OleSQLite.SQLiteSource.1;Data Source=/data/geo.db; pwd = Kennwort1 ;PASSWORD=zweites",
      "Provider=MSDASQL.1;DSN=geo;Password=Geheimnis",
      "DRIVERID=MSSQL;Server=srv;Database=Geo;USER_NAME=sa;Password=Sehr=Geheim;;",
  };
  return WriteSeedFiles(folder, seeds, CheckInput);
}

}  // namespace varnik

VARNIK_FUZZ_TARGET(varnik::CheckInput)
