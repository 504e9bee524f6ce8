#pragma once
// C2DBillboardMng: the name plates drawn over the characters of the world.

class C2DBillboardMng
{
public:
    C2DBillboardMng() = default;
    C2DBillboardMng(const C2DBillboardMng&) = delete;
    C2DBillboardMng& operator=(const C2DBillboardMng&) = delete;

    int Build();
    void Render();
    // The plates' logic once every window is drawn.
    void LogicAfterRenderAllWnd();
};
