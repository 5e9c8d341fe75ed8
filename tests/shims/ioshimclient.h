#pragma once

// The test side of the I/O shim: a test linked with this runs with the shim preloaded (it starts
// itself again with LD_PRELOAD when it was not), and arms the shim through these calls. Only files
// under `folder` are watched.

#include "ioshim.h"

#include <QString>

namespace IoShim {

enum Kind { Write = IOSHIM_WRITE, Sync = IOSHIM_SYNC, Rename = IOSHIM_RENAME, Other = IOSHIM_OTHER };

// Whether the shim is in the process; every other call is a no-op without it.
bool loaded();

// The nth call (from 1) of the kinds given fails with `error`; with nth 0 the calls are only counted.
void failNth(const QString &folder, int kinds, long nth, int error);
// Watched calls of one kind since the last arm.
long calls(Kind kind);

// SIGKILL in place of the nth step; writes go in chunks of `chunk` bytes, one step each.
void killAtStep(const QString &folder, long nth, long chunk);
long steps();

void off();

} // namespace IoShim
