#include "base/crash/KVBaseApp.h"

namespace
{
// The library's one module object.
CKVBaseApp g_KVBaseApp;
}  // namespace
