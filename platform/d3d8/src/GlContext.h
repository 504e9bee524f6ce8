#pragma once
// An OpenGL compatibility-profile context: on an SDL window, or headless through EGL's
// surfaceless platform.

#include <string>

struct SDL_Window;

namespace d3d8impl
{
class GlContext
{
public:
    GlContext() = default;
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;
    ~GlContext();

    // window null: headless. False with a reason when no context could be made.
    bool Create(SDL_Window* window, std::string* error);
    void MakeCurrent();
    // An OpenGL function of the context's library by name; null when it has none.
    void* Proc(const char* name) const;
    // Shows the window's frame; nothing when headless.
    void Swap();
    SDL_Window* Window() const { return m_window; }
    // Size of the window's drawable; 0 when headless.
    void DrawableSize(int* w, int* h) const;

private:
    SDL_Window* m_window = nullptr;
    void* m_sdlContext = nullptr;
    void* m_eglContext = nullptr;
};
}  // namespace d3d8impl
