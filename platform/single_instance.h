// One running copy of the game: an flock on a lock file, which the system
// releases when the holding process ends however it ends.
#pragma once
#include <string>

namespace plat {

// $XDG_RUNTIME_DIR/vespri02trial.lock, or /tmp/vespri02trial-<uid>.lock.
std::string DefaultLockPath();

// Takes the lock at path for the rest of the process. False when another
// process (or an earlier call of this one) holds it, or the file cannot be
// opened.
bool AcquireSingleInstance(const std::string& path = DefaultLockPath());

// Gives the lock taken by AcquireSingleInstance back.
void ReleaseSingleInstance();

}  // namespace plat
