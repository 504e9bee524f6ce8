#pragma once
// Free functions of the scene library: the direction angle of a 2D vector and fitting a
// wide string to a display width.

// The angle of (x, z) from the x axis in radians, in (-pi, pi]; pi/2 for x = 0 and z >= 0.
float GetVecAngle(float x, float z);

// Fits a zero-terminated text to `width` columns (a character below 256 takes one, any
// other two): cut before the first character that would overflow, or padded with spaces.
// The text must have room for width + 1 characters.
void SetStringLengthW(char16_t* text, int width);
