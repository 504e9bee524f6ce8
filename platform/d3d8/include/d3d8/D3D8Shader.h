#pragma once
// The token stream of a pixel shader (versions 1.0 and 1.1): a version token, instructions
// each followed by its parameter tokens, and the end token.
//
// Instruction token: the opcode in bits 0-15, bit 30 set for an instruction issued together
// with the one before it ("+"). Destination token: bit 31 set, register type in bits 28-30,
// register number in bits 0-10, write mask (x 1, y 2, z 4, w 8) in bits 16-19, saturate in
// bit 20. Source token: bit 31 set, type and number as above, swizzle in bits 16-23 (two bits
// per component, x first; 0xE4 leaves the order), modifier in bits 24-27 (1 negates).
// `def` is followed by a destination token for a constant and four float words.

#include "win32/types.h"

inline constexpr DWORD D3DPS_VERSION_1_1 = 0xFFFF0101u;
inline constexpr DWORD D3DPS_VERSION_1_0 = 0xFFFF0100u;
inline constexpr DWORD D3DSIO_NOP = 0;
inline constexpr DWORD D3DSIO_MOV = 1;
inline constexpr DWORD D3DSIO_MAD = 4;
inline constexpr DWORD D3DSIO_MUL = 5;
inline constexpr DWORD D3DSIO_LRP = 18;
inline constexpr DWORD D3DSIO_TEX = 66;
inline constexpr DWORD D3DSIO_DEF = 81;
inline constexpr DWORD D3DSIO_END = 0xFFFF;
inline constexpr DWORD D3DSI_OPCODE_MASK = 0xFFFF;
inline constexpr DWORD D3DSI_COISSUE = 0x40000000u;
inline constexpr DWORD D3DSP_PARAM = 0x80000000u;
inline constexpr DWORD D3DSP_REGNUM_MASK = 0x7FF;
inline constexpr int D3DSP_REGTYPE_SHIFT = 28;
inline constexpr DWORD D3DSP_REGTYPE_MASK = 0x70000000u;
inline constexpr DWORD D3DSPR_TEMP = 0;
inline constexpr DWORD D3DSPR_INPUT = 1;
inline constexpr DWORD D3DSPR_CONST = 2;
inline constexpr DWORD D3DSPR_TEXTURE = 3;
inline constexpr int D3DSP_WRITEMASK_SHIFT = 16;
inline constexpr DWORD D3DSP_WRITEMASK_ALL = 0x000F0000u;
inline constexpr DWORD D3DSPDM_SATURATE = 0x00100000u;
inline constexpr int D3DSP_SWIZZLE_SHIFT = 16;
inline constexpr DWORD D3DSP_NOSWIZZLE = 0x00E40000u;
inline constexpr DWORD D3DSPSM_NEG = 0x01000000u;
inline constexpr DWORD D3DSP_SRCMOD_MASK = 0x0F000000u;
// Registers of version 1.1: r0-r1, t0-t3, c0-c7, v0-v1; r0 is the result.
inline constexpr DWORD kPsTemps = 2, kPsTextures = 4, kPsConsts = 8, kPsInputs = 2;
