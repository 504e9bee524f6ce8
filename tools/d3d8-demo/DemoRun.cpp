#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "d3d8-demo/DemoScene.h"

namespace d3d8demo
{
namespace
{
const char kUsage[] = "usage: d3d8_demo [--headless] [--frames N] [--shot file.png] [--size WxH]";

SDL_Window* SdlWindowOfHandle(HWND window)
{
    return static_cast<SDL_Window*>(window);
}
}  // namespace

bool ParseOptions(int argc, char** argv, DemoOptions* o, std::string* error)
{
    for (int i = 1; i < argc; ++i)
    {
        std::string a = argv[i];
        bool hasValue = i + 1 < argc;
        if (a == "--headless")
        {
            o->headless = true;
        }
        else if (a == "--frames" && hasValue)
        {
            o->frames = std::atoi(argv[++i]);
            if (o->frames < 1) return *error = "--frames needs a positive count", false;
        }
        else if (a == "--shot" && hasValue)
        {
            o->shot = argv[++i];
        }
        else if (a == "--size" && hasValue)
        {
            unsigned w = 0, h = 0;
            if (std::sscanf(argv[++i], "%ux%u", &w, &h) != 2 || w < 16 || h < 16 || w > 4096 || h > 4096)
                return *error = "--size needs WxH between 16 and 4096", false;
            o->width = w, o->height = h;
        }
        else
        {
            *error = kUsage;
            return false;
        }
    }
    if (o->headless && o->frames < 0) o->frames = 1;
    return true;
}

int RunDemo(const DemoOptions& o)
{
    SDL_Window* window = nullptr;
    if (!o.headless)
    {
        if (SDL_Init(SDL_INIT_VIDEO) != 0)
        {
            std::fprintf(stderr, "d3d8_demo: no video: %s\n", SDL_GetError());
            return 1;
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
        window = SDL_CreateWindow("d3d8 demo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  static_cast<int>(o.width), static_cast<int>(o.height), SDL_WINDOW_OPENGL);
        if (!window)
        {
            std::fprintf(stderr, "d3d8_demo: no window: %s\n", SDL_GetError());
            SDL_Quit();
            return 1;
        }
        // The demo's window handle is its SDL window.
        D3D8_SetWindowResolver(SdlWindowOfHandle);
    }
    int code = 0;
    IDirect3D8* d3d = Direct3DCreate8(D3D_SDK_VERSION);
    D3DPRESENT_PARAMETERS pp{};
    pp.BackBufferWidth = o.width;
    pp.BackBufferHeight = o.height;
    pp.BackBufferFormat = D3DFMT_X8R8G8B8;
    pp.BackBufferCount = 1;
    pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
    pp.hDeviceWindow = window;
    pp.Windowed = TRUE;
    pp.EnableAutoDepthStencil = TRUE;
    pp.AutoDepthStencilFormat = D3DFMT_D24S8;
    IDirect3DDevice8* device = nullptr;
    HRESULT hr = d3d->CreateDevice(0, D3DDEVTYPE_HAL, window, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp, &device);
    if (FAILED(hr))
    {
        std::fprintf(stderr, "d3d8_demo: no device (0x%08X)\n", static_cast<unsigned>(hr));
        code = 1;
    }
    else
    {
        auto scene = std::make_unique<DemoScene>();
        std::string error;
        if (!scene->Create(device, o.width, o.height, &error))
        {
            std::fprintf(stderr, "d3d8_demo: %s\n", error.c_str());
            code = 1;
        }
        int frame = 0;
        bool running = code == 0;
        while (running)
        {
            scene->Render(frame);
            ++frame;
            if (o.frames > 0 && frame >= o.frames) running = false;
            if (!running && !o.shot.empty())
            {
                Image image;
                if (!scene->Capture(&image) || !WritePng(o.shot, image, &error))
                {
                    std::fprintf(stderr, "d3d8_demo: %s\n", error.empty() ? "no picture" : error.c_str());
                    code = 1;
                }
            }
            device->Present(nullptr, nullptr, nullptr, nullptr);
            if (window)
            {
                SDL_Event e;
                while (SDL_PollEvent(&e))
                    if (e.type == SDL_QUIT || (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE))
                        running = false;
            }
        }
        scene.reset();
        device->Release();
    }
    d3d->Release();
    if (window)
    {
        D3D8_SetWindowResolver(nullptr);
        SDL_DestroyWindow(window);
        SDL_Quit();
    }
    return code;
}
}  // namespace d3d8demo
