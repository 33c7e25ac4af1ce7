// Content types of served files: the standard type of an extension where the platform's rule
// would answer "text/" + an extension no browser knows.
#pragma once

#include <string>
#include <string_view>

namespace varnik {

// PNG, JPG, JS, SVG, MAP and ICO (ignoring case) as MimeTypeFromFileExt answers them; other
// extensions from a table of the common types (ignoring case); "application/octet-stream"
// for an extension the table does not know, the empty one included.
std::string ServedMimeTypeFromFileExt(std::string_view AFileName);

}  // namespace varnik
