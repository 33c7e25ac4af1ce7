# Third-party libraries of the core library (Debian packages from scripts/setup.sh).
find_package(PkgConfig REQUIRED)

# Regular expressions (searches and configured patterns run with match and depth limits).
pkg_check_modules(PCRE2 REQUIRED IMPORTED_TARGET libpcre2-8)
target_link_libraries(varnik_core PRIVATE PkgConfig::PCRE2)

# The program version that the service reports. Only the version module sees it, so that a
# new version rebuilds one file, not the library.
set(VARNIK_PROGRAM_VERSION "1.0.0")
set_property(SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/util/VersionInfo.cpp APPEND PROPERTY
  COMPILE_DEFINITIONS VARNIK_PROGRAM_VERSION="${VARNIK_PROGRAM_VERSION}")

# Class XML (no DTDs, no external entities: pugixml resolves neither) and JSON forms.
pkg_check_modules(PUGIXML REQUIRED IMPORTED_TARGET pugixml)
find_package(nlohmann_json 3 REQUIRED)
target_link_libraries(varnik_core PRIVATE PkgConfig::PUGIXML nlohmann_json::nlohmann_json)

# Zip archives and deflate.
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
find_package(ZLIB REQUIRED)
target_link_libraries(varnik_core PRIVATE PkgConfig::LIBZIP ZLIB::ZLIB)

# Outgoing HTTP (timeouts, verified TLS) and the crypto of password hashes and stored secrets.
find_package(CURL REQUIRED)
find_package(OpenSSL REQUIRED)
target_link_libraries(varnik_core PRIVATE CURL::libcurl OpenSSL::Crypto)

# Local coordinate conversion between EPSG systems (only core/net/CoordinateService.cpp
# includes it). Debian's libproj depends on proj-data, which holds the proj.db it reads.
pkg_check_modules(PROJ REQUIRED IMPORTED_TARGET proj)
target_link_libraries(varnik_core PRIVATE PkgConfig::PROJ)
