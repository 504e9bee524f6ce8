#include "system/actor/ActorSkeleton.h"

const D3DXMATRIX* GetSkeletonSingPlace(int, const Vantor::CSkeleton*)
{
    return nullptr;
}

CSkeletonMsdLib* CSkeletonMsdLib::s_pSkeletonMsdLib = nullptr;

CSkeletonMsdLib::CSkeletonMsdLib()
{
    if (!s_pSkeletonMsdLib) s_pSkeletonMsdLib = this;
}

CSkeletonMsdLib::~CSkeletonMsdLib()
{
    if (s_pSkeletonMsdLib == this) s_pSkeletonMsdLib = nullptr;
    CleanUp();
}
