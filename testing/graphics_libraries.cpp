#include "testing/graphics_libraries.h"

#include <dlfcn.h>

#include <link.h>

#include <initializer_list>
#include <string>

namespace kvtest
{
void PinGraphicsLibraries()
{
    for (const char* name : {"libEGL.so.1", "libGL.so.1", "libGLX.so.0", "libGLdispatch.so.0", "libEGL_mesa.so.0"})
        dlopen(name, RTLD_LAZY | RTLD_NODELETE);
    // The software GL driver, which EGL loads from its dri/ folder beside the EGL library and
    // unloads at exit, and its compiler: their one-time set-up leaks.
    if (void* egl = dlopen("libEGL_mesa.so.0", RTLD_LAZY | RTLD_NOLOAD))
    {
        link_map* map = nullptr;
        if (dlinfo(egl, RTLD_DI_LINKMAP, &map) == 0 && map && map->l_name)
        {
            const std::string path = map->l_name;
            const std::string::size_type slash = path.rfind('/');
            if (slash != std::string::npos)
                for (const char* folder : {"/dri/", "/../../usr/lib/x86_64-linux-gnu/dri/"})
                    if (dlopen((path.substr(0, slash) + folder + "swrast_dri.so").c_str(), RTLD_LAZY | RTLD_NODELETE))
                        break;
        }
        dlclose(egl);
    }
    for (const char* name : {"libLLVM-15.so.1", "libLLVM-16.so.1", "libLLVM-14.so.1", "libLLVM.so"})
        if (dlopen(name, RTLD_LAZY | RTLD_NODELETE)) break;
}
}  // namespace kvtest
