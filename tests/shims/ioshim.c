/* A shim loaded with LD_PRELOAD in front of the C library, for the tests of the write paths. It
 * watches the calls that change files under one folder and, when armed, either fails the n-th of
 * them with a chosen error, or kills the process at the n-th step of its work. In the killing mode a
 * write is made in chunks of a few bytes, each chunk a step, so that the kill lands in the middle of
 * a record, deterministically, where a slow disk and a power cut would leave it. */

#define _GNU_SOURCE

#include "ioshim.h"

#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

enum { MODE_OFF, MODE_FAIL, MODE_KILL };

static struct {
    int mode;
    char prefix[PATH_MAX];
    size_t prefixLength;
    int kinds;
    long nth;
    int error;
    long chunk;
    long seen[4];
    long steps;
} state;

#define NEXT(name) ((__typeof__(&name))dlsym(RTLD_NEXT, #name))

static int slotOf(int kind)
{
    switch (kind) {
    case IOSHIM_WRITE: return 0;
    case IOSHIM_SYNC: return 1;
    case IOSHIM_RENAME: return 2;
    default: return 3;
    }
}

static int underPrefix(const char *path)
{
    char absolute[PATH_MAX];
    if (path == NULL)
        return 0;
    if (path[0] != '/') {
        if (getcwd(absolute, sizeof absolute) == NULL)
            return 0;
        size_t length = strlen(absolute);
        snprintf(absolute + length, sizeof absolute - length, "/%s", path);
        path = absolute;
    }
    size_t n = state.prefixLength;
    return strncmp(path, state.prefix, n) == 0 && (path[n] == '\0' || path[n] == '/');
}

static int watched(int fd)
{
    char link[64];
    char target[PATH_MAX];
    if (state.mode == MODE_OFF)
        return 0;
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    ssize_t length = readlink(link, target, sizeof target - 1);
    if (length <= 0)
        return 0;
    target[length] = '\0';
    return underPrefix(target);
}

static int watchedPath(const char *path)
{
    return state.mode != MODE_OFF && underPrefix(path);
}

/* Whether this call is the one to fail; every watched call is counted by its kind. */
static int shouldFail(int kind)
{
    if (state.mode != MODE_FAIL)
        return 0;
    long count = ++state.seen[slotOf(kind)];
    return (state.kinds & kind) != 0 && count == state.nth;
}

/* In the killing mode every watched step counts, and the n-th never happens. */
static void stepOrDie(void)
{
    if (state.mode == MODE_KILL && ++state.steps == state.nth)
        raise(SIGKILL);
}

/* The watched calls other than writes: failed, or a step, before the real call. */
static int interceptFails(int kind)
{
    if (shouldFail(kind)) {
        errno = state.error;
        return 1;
    }
    stepOrDie();
    return 0;
}

static ssize_t chunkedWrite(int fd, const void *data, size_t size, off_t offset, int positioned)
{
    static ssize_t (*plainWrite)(int, const void *, size_t);
    static ssize_t (*writeAt)(int, const void *, size_t, off_t);
    if (plainWrite == NULL) {
        plainWrite = NEXT(write);
        writeAt = NEXT(pwrite);
    }
    if (shouldFail(IOSHIM_WRITE)) {
        errno = state.error;
        return -1;
    }
    const char *bytes = data;
    size_t done = 0;
    do {
        stepOrDie();
        size_t piece = size - done;
        if (state.mode == MODE_KILL && state.chunk > 0 && piece > (size_t)state.chunk)
            piece = (size_t)state.chunk;
        ssize_t written = positioned ? writeAt(fd, bytes + done, piece, offset + (off_t)done)
                                     : plainWrite(fd, bytes + done, piece);
        if (written < 0)
            return done > 0 ? (ssize_t)done : -1;
        done += (size_t)written;
        if ((size_t)written < piece)
            break;
    } while (done < size);
    return (ssize_t)done;
}

static void arm(int mode, const char *prefix)
{
    memset(&state, 0, sizeof state);
    snprintf(state.prefix, sizeof state.prefix, "%s", prefix);
    state.prefixLength = strlen(state.prefix);
    state.mode = mode;
}

void ioshim_fail(const char *prefix, int kinds, long nth, int error)
{
    arm(MODE_FAIL, prefix);
    state.kinds = kinds;
    state.nth = nth;
    state.error = error;
}

void ioshim_kill(const char *prefix, long nth, long chunk)
{
    arm(MODE_KILL, prefix);
    state.nth = nth;
    state.chunk = chunk;
}

long ioshim_calls(int kind)
{
    return state.seen[slotOf(kind)];
}

long ioshim_steps(void)
{
    return state.steps;
}

void ioshim_off(void)
{
    state.mode = MODE_OFF;
}

ssize_t write(int fd, const void *data, size_t size)
{
    static ssize_t (*next)(int, const void *, size_t);
    if (next == NULL)
        next = NEXT(write);
    return watched(fd) ? chunkedWrite(fd, data, size, 0, 0) : next(fd, data, size);
}

ssize_t pwrite(int fd, const void *data, size_t size, off_t offset)
{
    static ssize_t (*next)(int, const void *, size_t, off_t);
    if (next == NULL)
        next = NEXT(pwrite);
    return watched(fd) ? chunkedWrite(fd, data, size, offset, 1) : next(fd, data, size, offset);
}

ssize_t pwrite64(int fd, const void *data, size_t size, off_t offset)
{
    return pwrite(fd, data, size, offset);
}

ssize_t writev(int fd, const struct iovec *pieces, int count)
{
    static ssize_t (*next)(int, const struct iovec *, int);
    if (next == NULL)
        next = NEXT(writev);
    if (watched(fd) && interceptFails(IOSHIM_WRITE))
        return -1;
    return next(fd, pieces, count);
}

int fsync(int fd)
{
    static int (*next)(int);
    if (next == NULL)
        next = NEXT(fsync);
    if (watched(fd) && interceptFails(IOSHIM_SYNC))
        return -1;
    return next(fd);
}

int fdatasync(int fd)
{
    static int (*next)(int);
    if (next == NULL)
        next = NEXT(fdatasync);
    if (watched(fd) && interceptFails(IOSHIM_SYNC))
        return -1;
    return next(fd);
}

int rename(const char *from, const char *to)
{
    static int (*next)(const char *, const char *);
    if (next == NULL)
        next = NEXT(rename);
    if (watchedPath(to) && interceptFails(IOSHIM_RENAME))
        return -1;
    return next(from, to);
}

int renameat(int fromFolder, const char *from, int toFolder, const char *to)
{
    static int (*next)(int, const char *, int, const char *);
    if (next == NULL)
        next = NEXT(renameat);
    if (toFolder == AT_FDCWD && watchedPath(to) && interceptFails(IOSHIM_RENAME))
        return -1;
    return next(fromFolder, from, toFolder, to);
}

int renameat2(int fromFolder, const char *from, int toFolder, const char *to, unsigned int flags)
{
    static int (*next)(int, const char *, int, const char *, unsigned int);
    if (next == NULL)
        next = NEXT(renameat2);
    if (toFolder == AT_FDCWD && watchedPath(to) && interceptFails(IOSHIM_RENAME))
        return -1;
    return next(fromFolder, from, toFolder, to, flags);
}

int ftruncate(int fd, off_t length)
{
    static int (*next)(int, off_t);
    if (next == NULL)
        next = NEXT(ftruncate);
    if (watched(fd) && interceptFails(IOSHIM_OTHER))
        return -1;
    return next(fd, length);
}

int ftruncate64(int fd, off_t length)
{
    return ftruncate(fd, length);
}

int unlink(const char *path)
{
    static int (*next)(const char *);
    if (next == NULL)
        next = NEXT(unlink);
    if (watchedPath(path) && interceptFails(IOSHIM_OTHER))
        return -1;
    return next(path);
}

int link(const char *from, const char *to)
{
    static int (*next)(const char *, const char *);
    if (next == NULL)
        next = NEXT(link);
    if (watchedPath(to) && interceptFails(IOSHIM_OTHER))
        return -1;
    return next(from, to);
}
