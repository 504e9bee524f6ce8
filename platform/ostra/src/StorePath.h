#pragma once
// The store's root folder and the mapping of store paths under it.

#include <string>
#include <string_view>

namespace ostra
{
// Sets the root (a host path) or, with an empty root, closes the store.
void SetRoot(std::string root);

// The host path of a store path, or a NFILE_E_ code (not open, or a path outside the store).
int MapPath(std::string_view path, std::string& host);
}  // namespace ostra
