#include "system/actor/ActorSkeleton.h"

const D3DXMATRIX* GetSkeletonSingPlace(int, const Vantor::CSkeleton*)
{
    return nullptr;
}
