// Safe replacement of a file: write a temporary file in the same folder,
// check it, fsync it and rename it over the target.
#pragma once
#include <string>
#include <string_view>

namespace plat {

// Replaces path with bytes. On any failure the temporary file is removed,
// path keeps what it had, and false is returned with the reason in error.
// After a success, temporaries of path that an earlier, killed write left
// behind ("<path>.tmp-" and six letters or digits) are removed.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error = nullptr);

// A file-size limit (ulimit -f) kills a process that writes past it with
// SIGXFSZ. Ignored, such a write fails with EFBIG, which every write handles.
void IgnoreFileSizeSignal();

}  // namespace plat
