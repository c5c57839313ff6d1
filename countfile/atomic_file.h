#pragma once
// Replacing a file so that it is either wholly old or wholly new.

#include <filesystem>
#include <string_view>

namespace quillon {

// Writes `contents` to a temporary file in the folder of `target`, flushes it
// to the disk and renames it over `target`. Every step is checked; on any
// failure the temporary file is removed, `target` is left byte for byte as it
// was, and InOutError is raised. An existing target keeps its permissions,
// and its owner and group where the process may set them; one that the user
// may not write is refused as the platform would.
//
// A `target` that is a symbolic link is followed: the file it leads to is
// replaced (and named in errors) and the link stays. A link anywhere in the
// path (to the file or to a folder on the way) that lies in a folder that
// is world-writable and sticky (such as /tmp) is refused when it belongs
// neither to the user nor to the folder's owner: another user may have
// planted it to make us overwrite a file of their choice. An existing target that
// is neither a regular file nor a folder (a device, a named pipe) is written
// into directly, each write and the close checked, as there is no file to
// replace; a pipe that nobody reads is refused at once.
void WriteFileAtomically(const std::filesystem::path& target, std::string_view contents);

}  // namespace quillon
