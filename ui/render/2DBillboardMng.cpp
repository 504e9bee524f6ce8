#include "ui/render/2DBillboardMng.h"

int C2DBillboardMng::Build()
{
    return 1;
}

void C2DBillboardMng::Render() {}

void C2DBillboardMng::LogicAfterRenderAllWnd() {}
