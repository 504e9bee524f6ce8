#include "rules/front/WordFilter.h"

IWordFilter* gpWordFilter = nullptr;

void InitWordFilter(IWordFilter* filter)
{
    gpWordFilter = filter;
}
