// The HTTP interface as one table made from the code's own tables: each path of the path table
// with its request type, its token check, its answers and the fields it reads. docs/http.md
// carries its text between two marker lines; "VarnikService --print-interface" prints it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "service/http/RequestParams.h"
#include "service/http/RequestTypes.h"

namespace varnik {

inline constexpr std::string_view kHttpInterfaceBegin = "<!-- http-interface:begin -->";
inline constexpr std::string_view kHttpInterfaceEnd = "<!-- http-interface:end -->";

struct THttpInterfaceRow {
  std::string Path;  // a path of the path table, or how the paths outside it are reached
  TVarnikHTTPRequestType RequestType;
  std::string_view RequestTypeName;  // "hrt_GetImage"
  std::string_view Token;            // "admission (405)", "worker (403)" or "no"
  std::string_view Answers;          // content types
  std::string_view Errors;           // the form an error takes
  std::vector<std::string_view> Fields;
};

// The rows of the path table in its search order, then the web apps and the default page.
std::vector<THttpInterfaceRow> HttpInterfaceTable();
// Every field some row names, with its type and default, in the order first named.
std::vector<TRequestFieldInfo> HttpInterfaceFields();
// Both as Markdown tables, the marker lines around them, each line ended by "\n".
std::string HttpInterfaceMarkdown();

}  // namespace varnik
