#include "ui/text/UIMessageBallMng.h"

int CUIMessageBallMng::Build()
{
    return 1;
}

void CUIMessageBallMng::Logic() {}

void CUIMessageBallMng::Render() {}
