#pragma once

// The controls of the I/O shim (ioshim.cpp), found at run time in the process it is preloaded into.
// Only calls on files under `prefix` (a folder) are watched; the counts start again at every arm.

#define IOSHIM_WRITE 1  // write, pwrite, writev
#define IOSHIM_SYNC 2   // fsync, fdatasync
#define IOSHIM_RENAME 4 // rename, renameat, renameat2
#define IOSHIM_OTHER 8  // ftruncate, unlink, link

#ifdef __cplusplus
extern "C" {
#endif

// Makes the nth call (from 1) of the kinds in `kinds` fail with `error`, doing nothing; nth 0 only
// counts.
void ioshim_fail(const char *prefix, int kinds, long nth, int error);
// Raises SIGKILL in place of the nth step: each chunk of `chunk` bytes of a write is a step, and so
// is each other watched call.
void ioshim_kill(const char *prefix, long nth, long chunk);
// Watched calls of one kind, and steps, since the last arm.
long ioshim_calls(int kind);
long ioshim_steps(void);
void ioshim_off(void);

#ifdef __cplusplus
}
#endif
