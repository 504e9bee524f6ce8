#include "ui/render/UIGfxMng.h"

int CUIGfxMng::Build()
{
    return 1;
}
