// One running copy of the game: an flock on a lock file, which the system
// releases when the holding process ends however it ends.
#pragma once
#include <string>
#include <vector>

namespace plat {

enum class InstanceLock {
  kTaken,        // this process holds the lock
  kHeldElsewhere,  // another copy (or an earlier call of this one) holds it
  kUnavailable,  // the lock file cannot be made safely here
};

// The places where the lock may live, best first: "vespri02trial.lock" in
// $XDG_RUNTIME_DIR, then in the cache folder ($XDG_CACHE_HOME, or ~/.cache),
// which is made (private) when missing.
std::vector<std::string> LockPathCandidates();

// Takes the lock at path for the rest of the process. The folder must be the
// user's own (owned by them, writable by no one else) and the file, never a
// symbolic link, a regular file of theirs; otherwise kUnavailable.
InstanceLock AcquireSingleInstance(const std::string& path);
// Tries each candidate in turn until one is not kUnavailable.
InstanceLock AcquireSingleInstance();

// Gives the lock taken by AcquireSingleInstance back.
void ReleaseSingleInstance();

}  // namespace plat
