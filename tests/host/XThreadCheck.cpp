// SPDX-License-Identifier: GPL-2.0-or-later
// Preloaded into the game by stop_moments_test.py: notes each Xlib request
// that a thread other than the game's own makes, in the file named by
// QUINTARA_X_THREAD_LOG. Such a request races the game's thread: sent to a
// window the exit sequence has just destroyed, it is answered by BadWindow,
// and Xlib ends the game with status 1. The game makes none; a race that
// would need a busy machine to show is caught here on every run.
#include <cstdio>
#include <cstdlib>

#include <X11/Xlib.h>
#include <dlfcn.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

void noteIfOtherThread(const char* call)
{
    if (syscall(SYS_gettid) == getpid()) return;
    const char* log = std::getenv("QUINTARA_X_THREAD_LOG");
    if (!log) return;
    if (std::FILE* file = std::fopen(log, "a")) {
        std::fprintf(file, "%s from thread %ld\n", call, static_cast<long>(syscall(SYS_gettid)));
        std::fclose(file);
    }
}

template <typename Call>
Call next(const char* name)
{
    return reinterpret_cast<Call>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" Status XSendEvent(Display* display, Window window, Bool propagate, long mask, XEvent* event)
{
    noteIfOtherThread("XSendEvent");
    static const auto call = next<Status (*)(Display*, Window, Bool, long, XEvent*)>("XSendEvent");
    return call(display, window, propagate, mask, event);
}

extern "C" int XFlush(Display* display)
{
    noteIfOtherThread("XFlush");
    static const auto call = next<int (*)(Display*)>("XFlush");
    return call(display);
}

extern "C" int XSync(Display* display, Bool discard)
{
    noteIfOtherThread("XSync");
    static const auto call = next<int (*)(Display*, Bool)>("XSync");
    return call(display, discard);
}

extern "C" int XPending(Display* display)
{
    noteIfOtherThread("XPending");
    static const auto call = next<int (*)(Display*)>("XPending");
    return call(display);
}
