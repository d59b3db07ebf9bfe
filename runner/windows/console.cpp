#include "windows/console.h"

#ifdef _WIN32

#include <windows.h>

#include <cstdio>
#include <io.h>
#include <iostream>

namespace host {
namespace {

// Points one standard stream at the new console; when reopening fails, the
// console's descriptor is copied onto the stream's descriptor instead.
void redirect(FILE* stream, int descriptor) {
    FILE* reopened = nullptr;
    if (freopen_s(&reopened, "CONOUT$", "w", stream) != 0 || !reopened)
        _dup2(_fileno(stdout), descriptor);
}

} // namespace

void attachConsole() {
    if (AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    if (!IsDebuggerPresent() || !AllocConsole())
        return;
    redirect(stdout, 1);
    redirect(stderr, 2);
    // The C++ stream objects follow the reopened C streams.
    std::ios::sync_with_stdio();
}

} // namespace host

#else

namespace host {
void attachConsole() {}
} // namespace host

#endif
