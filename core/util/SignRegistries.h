// The process-wide sign and symbol registries as the layers below the drawing styles see them:
// possibly absent, and able to load a library by name. The drawing styles register the real ones.
#pragma once

#include <memory>
#include <string_view>

namespace varnik {

class ISignRegistry {
 public:
  virtual ~ISignRegistry() = default;
  // Loads name + ".SGN" into the registry; load errors are raised unless IgnoreErrors.
  virtual void LoadSignLib(std::string_view name, bool IgnoreErrors) = 0;
};

class ISymbolRegistry {
 public:
  virtual ~ISymbolRegistry() = default;
  // Loads name + ".SYM" into the registry; load errors are raised unless IgnoreErrors.
  virtual void LoadSymbolLib(std::string_view name, bool IgnoreErrors) = 0;
};

// Null while the registry does not exist; callers then load nothing.
ISignRegistry* SignRegistry();
ISymbolRegistry* SymbolRegistry();
// Start-up only; each returns the registry it replaces (null removes the registry).
std::unique_ptr<ISignRegistry> RegisterSignRegistry(std::unique_ptr<ISignRegistry> registry);
std::unique_ptr<ISymbolRegistry> RegisterSymbolRegistry(std::unique_ptr<ISymbolRegistry> registry);

}  // namespace varnik
