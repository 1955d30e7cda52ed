/*
 * Points stderr's descriptor at /dev/null for a scope and restores it from a duplicate afterwards,
 * so scopes nest if they close in reverse order.
 */
#include "engine/core/QuietLibraries.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>

namespace engine {

namespace {
std::atomic<bool> gVerbose{false};
}

void QuietLibraries::SetVerbose(bool verbose) { gVerbose = verbose; }
bool QuietLibraries::verbose() { return gVerbose; }

QuietLibraries::QuietLibraries() {
    if (gVerbose) return;
    // Pushes out any text already buffered, which would otherwise be lost after the swap.
    std::fflush(stderr);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null < 0) return;
    _saved = dup(STDERR_FILENO);
    if (_saved >= 0) dup2(null, STDERR_FILENO);
    close(null);
}

QuietLibraries::~QuietLibraries() {
    if (_saved < 0) return;
    std::fflush(stderr);
    dup2(_saved, STDERR_FILENO);
    close(_saved);
}

}  // namespace engine
