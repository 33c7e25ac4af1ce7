// The headless caller's source reader: a delimited text or XLSX file read into a table, one
// record per row, the header texts as field names; "ACC" and "DBF" sources are refused.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace varnik {

class TGClass_GMesImportDataSource;
class TGClass_Table;

// Bounds of a delimited source: a file beyond them raises an error naming it before anything is
// allocated for its rows.
inline constexpr std::uint64_t kImportSourceMaxBytes = 256ull * 1024 * 1024;
inline constexpr std::size_t kImportSourceMaxLineBytes = 1024 * 1024;
inline constexpr std::int32_t kImportSourceMaxColumns = 16384;

// Text in double quotes (doubled inside), rows ended by CR LF or LF, UTF-8 with an optional
// byte-order mark, else Windows-1252. Every field is text; an empty header is "Col " + n.
// AFileName names the text in errors.
void DelimitedTextToTable(std::string_view AText, char ADelimiter, bool AFirstLineHeader, std::string_view AFileName,
                          TGClass_Table& ATable);

// The source of an import by its type (as the parameter text's "ImpType": "CSV", "XLS"/"XLSX";
// "ACC" and "DBF" raise 7882): ATable receives the rows, a long-format source already widened
// by the data source's options.
void ReadImportSource(std::string_view AImpType, const std::string& AFileName, std::string_view ATableOrDelimiter,
                      bool AFirstLineHeader, const TGClass_GMesImportDataSource* ADataSource, TGClass_Table& ATable);

}  // namespace varnik
