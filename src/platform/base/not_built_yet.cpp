// The one marker for a call to something that has not been written.
#include "platform/base/not_built_yet.h"

#include <cstdio>
#include <set>
#include <stdexcept>
#include <string>

namespace platform {

void NotBuiltYet(const char* name) {
    static std::set<std::string> reported;
    if (reported.insert(name).second) std::fprintf(stderr, "Not built yet: %s\n", name);
}

void ThrowNotBuiltYet(const char* name) {
    NotBuiltYet(name);
    throw std::logic_error(std::string("Not built yet: ") + name);
}

} // namespace platform
