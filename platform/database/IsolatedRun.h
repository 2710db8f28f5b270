#pragma once
// Work given to a child process of its own, for libraries that trust what a
// file tells them: if a damaged or hostile file makes such a library read or
// write outside its buffers, only the child goes down, and the caller gets a
// failure instead of a crash.

#include <cstddef>
#include <functional>
#include <string>

namespace tk::db {

// Runs work in a child process and hands back the bytes it put into its
// argument. False when the child did not finish normally (a crash, an exit
// of its own), put more than maxBytes, or ran longer than timeoutMs (it is
// then killed). The child writes to no stream and leaves through _exit, so it
// touches nothing the process holds.
//
// The child may take at most maxMemoryBytes of memory beyond what it had
// when it started: a file whose records ask the library for ever more memory
// then fails at once, instead of the child taking the machine's memory until
// the time-out or the system's out-of-memory killer ends it.
bool runIsolated(const std::function<void(std::string& out)>& work, std::size_t maxBytes,
                 int timeoutMs, std::size_t maxMemoryBytes, std::string& result);

} // namespace tk::db
