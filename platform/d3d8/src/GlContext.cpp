#include "GlContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <SDL2/SDL.h>

#include <mutex>

namespace d3d8impl
{
namespace
{
// The EGL context this layer last made current on the thread: asking EGL costs a system call
// each time, and only this layer makes EGL contexts current.
thread_local EGLContext t_eglCurrent = EGL_NO_CONTEXT;

// One EGL display for the process, made on first use and kept until exit.
EGLDisplay SurfacelessDisplay(std::string* error)
{
    static EGLDisplay display = EGL_NO_DISPLAY;
    static std::string reason;
    static std::once_flag once;
    std::call_once(once,
                   []
                   {
                       auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
                           eglGetProcAddress("eglGetPlatformDisplayEXT"));
                       if (!getPlatformDisplay)
                       {
                           reason = "EGL has no platform displays";
                           return;
                       }
                       EGLDisplay d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
                       EGLint major = 0, minor = 0;
                       if (d == EGL_NO_DISPLAY || !eglInitialize(d, &major, &minor))
                       {
                           reason = "no surfaceless EGL display";
                           return;
                       }
                       display = d;
                   });
    if (display == EGL_NO_DISPLAY && error) *error = reason;
    return display;
}
}  // namespace

GlContext::~GlContext()
{
    if (m_sdlContext)
    {
        if (SDL_GL_GetCurrentContext() == m_sdlContext) SDL_GL_MakeCurrent(m_window, nullptr);
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_sdlContext));
    }
    if (m_eglContext)
    {
        EGLDisplay d = SurfacelessDisplay(nullptr);
        if (eglGetCurrentContext() == m_eglContext) eglMakeCurrent(d, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (t_eglCurrent == m_eglContext) t_eglCurrent = EGL_NO_CONTEXT;
        eglDestroyContext(d, m_eglContext);
    }
}

bool GlContext::Create(SDL_Window* window, std::string* error)
{
    if (window)
    {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
        SDL_GLContext ctx = SDL_GL_CreateContext(window);
        if (!ctx)
        {
            if (error) *error = SDL_GetError();
            return false;
        }
        m_window = window;
        m_sdlContext = ctx;
        MakeCurrent();
        return true;
    }
    EGLDisplay d = SurfacelessDisplay(error);
    if (d == EGL_NO_DISPLAY) return false;
    if (!eglBindAPI(EGL_OPENGL_API))
    {
        if (error) *error = "EGL has no desktop OpenGL";
        return false;
    }
    const EGLint attribs[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT, EGL_NONE};
    EGLContext ctx = eglCreateContext(d, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attribs);
    if (ctx == EGL_NO_CONTEXT)
    {
        if (error) *error = "no EGL OpenGL context";
        return false;
    }
    m_eglContext = ctx;
    MakeCurrent();
    return true;
}

void GlContext::MakeCurrent()
{
    if (m_sdlContext)
    {
        if (SDL_GL_GetCurrentContext() != m_sdlContext) SDL_GL_MakeCurrent(m_window, m_sdlContext);
    }
    else if (m_eglContext && t_eglCurrent != m_eglContext)
    {
        eglBindAPI(EGL_OPENGL_API);
        if (eglMakeCurrent(SurfacelessDisplay(nullptr), EGL_NO_SURFACE, EGL_NO_SURFACE, m_eglContext))
            t_eglCurrent = m_eglContext;
    }
}

void* GlContext::Proc(const char* name) const
{
    if (m_sdlContext) return SDL_GL_GetProcAddress(name);
    return reinterpret_cast<void*>(eglGetProcAddress(name));
}

void GlContext::Swap()
{
    if (m_window) SDL_GL_SwapWindow(m_window);
}

void GlContext::DrawableSize(int* w, int* h) const
{
    *w = *h = 0;
    if (m_window) SDL_GL_GetDrawableSize(m_window, w, h);
}
}  // namespace d3d8impl
