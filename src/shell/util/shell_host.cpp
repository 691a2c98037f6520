// The host that the application installs, and the plain one that stands in before it does.
#include "shell/util/shell_host.h"

namespace luma {
namespace {

ShellHost gPlainHost;
ShellHost* gHost = &gPlainHost;

} // namespace

ShellHost& Host() {
    return *gHost;
}

void SetHost(ShellHost* host) {
    gHost = host ? host : &gPlainHost;
}

} // namespace luma
