#!/usr/bin/env python3
"""Writes dorvane.gif, the frame's default background picture: a small emblem drawn here."""
import struct
import sys

W, H = 160, 64
PALETTE = [(0, 0, 0), (0, 0, 0x80), (0, 0xC0, 0), (0xC0, 0xC0, 0xC0)]


def pixel(x, y):
    # A navy plate with a grey rim and a green chevron across it.
    if x < 2 or y < 2 or x >= W - 2 or y >= H - 2:
        return 3
    cx = W // 2
    depth = abs(x - cx) * (H - 16) // cx
    if 8 + (H - 16) - depth - 6 <= y <= 8 + (H - 16) - depth + 6:
        return 2
    return 1


def lzw(indices):
    # Code size 8 with a clear code before the table grows: 9-bit codes, no compression.
    clear, end = 256, 257
    codes = []
    for i, value in enumerate(indices):
        if i % 250 == 0:
            codes.append(clear)
        codes.append(value)
    codes.append(end)
    bits, nbits, out = 0, 0, bytearray()
    for code in codes:
        bits |= code << nbits
        nbits += 9
        while nbits >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            nbits -= 8
    if nbits:
        out.append(bits & 0xFF)
    return bytes(out)


def main(path):
    data = lzw([pixel(x, y) for y in range(H) for x in range(W)])
    table = b"".join(bytes(c) for c in PALETTE) + bytes(3 * (256 - len(PALETTE)))
    out = bytearray(b"GIF89a")
    out += struct.pack("<HHBBB", W, H, 0xF7, 0, 0) + table
    out += struct.pack("<BHHHHB", 0x2C, 0, 0, W, H, 0) + bytes([8])
    for i in range(0, len(data), 255):
        chunk = data[i:i + 255]
        out += bytes([len(chunk)]) + chunk
    out += b"\x00;"
    with open(path, "wb") as f:
        f.write(out)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "dorvane.gif")
