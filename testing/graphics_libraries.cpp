#include "testing/graphics_libraries.h"

#include <dlfcn.h>

#include <initializer_list>

namespace kvtest
{
void PinGraphicsLibraries()
{
    for (const char* name : {"libEGL.so.1", "libGL.so.1", "libGLX.so.0", "libGLdispatch.so.0", "libEGL_mesa.so.0"})
        dlopen(name, RTLD_LAZY | RTLD_NODELETE);
}
}  // namespace kvtest
