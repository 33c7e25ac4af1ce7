// "-config export FILE OUT.xml" and "-config import IN.xml FILE": the service's class-stream
// configuration files (".cfg", ".CON", ".publisher", ".templates", the users file) as class XML
// text and back, so that they can be read and changed without the service running.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace varnik {

// Whether the first parameter is "-config" or "/config" (any case): the rest is the command.
bool IsConfigCommand(const std::vector<std::string>& AParameters);

// Needs the classes and message tables registered. FILE's kind comes from its stream header
// when it exists, else from its name. The export writes OUT.xml with mode 0600 (it holds what
// the file holds); the import checks the document's root against FILE's kind and writes FILE
// through a temporary file beside it, keeping its mode (a new file gets 0600, as the service
// writes every one of them). Raises EVarnikError; a refused import leaves FILE as it was.
void ExportConfigFile(const std::string& AFileName, const std::string& AXMLFileName);
void ImportConfigFile(const std::string& AXMLFileName, const std::string& AFileName);

// The whole command after IsConfigCommand: the result line on AOut, errors (and the usage for
// wrong parameters) on AErr, never a value of the files. 0 on success, 1 for a failed command,
// 2 for wrong parameters.
int RunConfigCommand(const std::vector<std::string>& AParameters, std::ostream& AOut, std::ostream& AErr);

}  // namespace varnik
