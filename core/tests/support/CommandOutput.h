// What a command wrote to its standard output, for tests that read files back with outside
// tools; empty when it could not be started.
#pragma once

#include <cstdio>
#include <string>

namespace varnik {

inline std::string CommandOutput(const std::string& ACommand) {
  std::string output;
  if (FILE* pipe = ::popen(ACommand.c_str(), "r")) {
    char buffer[4096];
    while (const std::size_t read = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, read);
    ::pclose(pipe);
  }
  return output;
}

}  // namespace varnik
