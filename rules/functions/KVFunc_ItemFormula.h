#pragma once
// Item rule formulas.

// The maximum wear at repair intensity `rate` out of `divisor`: trunc(wear / divisor x rate
// + 0.5); the wear unchanged when the divisor or the wear is 0 or below.
int KVF_Attrib_Calc_ItemMaxWear(float rate, float divisor, int wear);
