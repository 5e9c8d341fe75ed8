#include "ioshimclient.h"

#include <QFile>

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

const char kTriedVariable[] = "TAVOLENZA_IOSHIM_TRIED";

template <typename Function>
Function control(const char *name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_DEFAULT, name));
}

// Before main: a test started without the shim starts itself again with it preloaded, so that it
// runs the same by hand as under ctest.
__attribute__((constructor)) void preloadTheShim(int, char **argv, char **)
{
    if (control<void *>("ioshim_fail") != nullptr)
        return;
    if (std::getenv(kTriedVariable) != nullptr) {
        std::fprintf(stderr, "the I/O shim %s could not be preloaded\n", TAVOLENZA_IOSHIM_PATH);
        return;
    }
    ::setenv(kTriedVariable, "1", 1);
    std::string preload = TAVOLENZA_IOSHIM_PATH;
    if (const char *others = std::getenv("LD_PRELOAD"))
        preload += std::string(":") + others;
    ::setenv("LD_PRELOAD", preload.c_str(), 1);
    // A sanitizer build wants its own runtime first in line; the shim only wraps calls.
    std::string sanitizer = "verify_asan_link_order=0";
    if (const char *options = std::getenv("ASAN_OPTIONS"))
        sanitizer = std::string(options) + ":" + sanitizer;
    ::setenv("ASAN_OPTIONS", sanitizer.c_str(), 1);
    ::execv("/proc/self/exe", argv);
    std::perror("restarting with the I/O shim");
}

QByteArray prefixOf(const QString &folder)
{
    return QFile::encodeName(folder);
}

} // namespace

namespace IoShim {

bool loaded()
{
    return control<void *>("ioshim_fail") != nullptr;
}

void failNth(const QString &folder, int kinds, long nth, int error)
{
    if (auto fail = control<void (*)(const char *, int, long, int)>("ioshim_fail"))
        fail(prefixOf(folder).constData(), kinds, nth, error);
}

long calls(Kind kind)
{
    auto count = control<long (*)(int)>("ioshim_calls");
    return count ? count(kind) : 0;
}

void killAtStep(const QString &folder, long nth, long chunk)
{
    if (auto kill = control<void (*)(const char *, long, long)>("ioshim_kill"))
        kill(prefixOf(folder).constData(), nth, chunk);
}

long steps()
{
    auto count = control<long (*)()>("ioshim_steps");
    return count ? count() : 0;
}

void off()
{
    if (auto stop = control<void (*)()>("ioshim_off"))
        stop();
}

} // namespace IoShim
