// The check that every real registered class names exactly the items its declaration makes,
// with their kinds and classes; each library's tests run it over the classes it provides.
#pragma once

#include <string>
#include <vector>

namespace varnik {

// An item the check passes over: one a class keeps out of its JSON forms on purpose (a
// secret), or one that exists only while the object is stored or loaded.
struct TUnnamedItem {
  std::string ClassName;
  int Ident = 0;
};

// Runs over every class of the class-ID table that is no placeholder; mustBeReal lists class
// names that have to be among them. onlyThese checks those classes alone, for a library whose
// process registers classes of others not yet named.
void ExpectRealClassesNameTheirItems(const std::vector<std::string>& mustBeReal,
                                     const std::vector<TUnnamedItem>& unnamedItems = {}, bool onlyThese = false);

}  // namespace varnik
