#include "testing/source_tree.h"

// KV_SOURCE_TREE is given to this source alone by the build, so that only it compiles again in another clone.
namespace kvtest
{
std::filesystem::path SourceTree()
{
    return KV_SOURCE_TREE;
}
}  // namespace kvtest
