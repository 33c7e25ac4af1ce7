// The picture files a picture element names by text: the candidates tried for one name, and the
// gate every candidate passes before it is opened.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace varnik {

// Where picture files may be read from: the folder of the graphic naming them (relative names
// lie below it) and the document roots of the element's database. Names come from layouts and
// from object data filled into macros, so they can name any file of the server.
struct TPictureFileGate {
  std::string SourceFolder;
  std::vector<std::string> DocumentRoots;
};

// The first existing file among FileName, FileName with its extension replaced by ".WMF",
// ".EMF", ".VGF" and then each picture extension ("JPEG" … "TIF"), in this order, of those that
// lie, links followed, inside the gate's folder or one of its roots: its resolved name. Empty
// when none does; a file outside is never opened.
std::string FindPictureDisplayFile(std::string_view FileName, const TPictureFileGate& Gate);

}  // namespace varnik
