#include "client/common/MatchCode025.h"

int MatchCode025(int32_t code)
{
    return code == 0 || code == 2 || code == 5 ? 1 : 0;
}
