#pragma once
// Actor skeletons. Only the attachment-point lookup is declared yet; the skeletons and their
// manager join with their own code.

#include "d3d8/D3DXMath.h"

namespace Vantor
{
class CSkeleton;
}

// The matrix of an attachment point on a skeleton, or null when it has none (for now every
// skeleton has none).
const D3DXMATRIX* GetSkeletonSingPlace(int singPlace, const Vantor::CSkeleton* skeleton);
