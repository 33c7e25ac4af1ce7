// The class providers a test runs before its database fixture registers the class lists: a base
// listed ahead of the fixture, so its constructor runs first.
#pragma once

namespace varnik {

// Each provider runs once per test program, however many tests construct the fixture.
template <void (*... AProviders)()>
struct TClassesProvided {
  TClassesProvided() {
    static const bool provided = (AProviders(), ..., true);
    (void)provided;
  }
};

}  // namespace varnik
