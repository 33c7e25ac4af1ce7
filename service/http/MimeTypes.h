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

// A picture's type by its signature ("image/png", "image/jpeg"); other bytes by the file name as
// ServedMimeTypeFromFileExt answers. The worker names a portal picture ".png" before its graphic
// knows its format.
std::string ServedMimeTypeOfFile(std::string_view ABytes, std::string_view AFileName);
// ADeclared unless the bytes are a picture of the other format (a portal-enabled layout draws in
// its own web format whatever the request asked for).
std::string ImageMimeTypeMatchingBytes(std::string_view ADeclared, std::string_view ABytes);

}  // namespace varnik
