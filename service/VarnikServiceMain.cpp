// Entry point of VarnikService.
#include <iostream>
#include <string>

int main(int argc, char** argv) {
  (void)argc;
  std::string name = argv[0];
  const auto slash = name.find_last_of('/');
  if (slash != std::string::npos) name = name.substr(slash + 1);
  name = name.substr(0, name.find('.'));
  std::cout << name << ": core initialised.\n";
  return 0;
}
