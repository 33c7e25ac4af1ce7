# Third-party libraries of the core library (Debian packages from scripts/setup.sh).
find_package(PkgConfig REQUIRED)
