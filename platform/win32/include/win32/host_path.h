#pragma once
// The one place where a path in the system's Windows form becomes a Linux path.
//
// Every file open of the system goes through HostPath:
// - backslashes become slashes;
// - a drive path ("C:\x") maps to "drive_c/x" and a share ("\\srv\s\x") to "unc/srv/s/x",
//   both under the working folder;
// - a component that does not exist under its exact name is looked up once in its folder
//   without regard to ASCII case; the exact name wins when both exist. A component that is
//   found neither way is kept as written (so new files are created under the given name).

#include <string>
#include <string_view>

namespace plat
{
std::string HostPath(std::string_view path);

// The path as written, with the separators and the drive and share prefixes of HostPath but
// no look-up: HostPath's answer whenever that path exists. A reader may open it first and
// call HostPath only when the open finds nothing there (ENOENT, ENOTDIR).
std::string HostPathAsWritten(std::string_view path);

// True when a file or folder exists at the host path of `path`.
bool PathExists(std::string_view path);
}  // namespace plat
