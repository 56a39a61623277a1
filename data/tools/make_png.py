#!/usr/bin/env python3
"""Writes small valid PNG pictures for the sample data: only their size matters to the game.

    data/tools/make_png.py WIDTH HEIGHT PATH [PATH ...]
"""
import struct
import sys
import zlib


def png_bytes(width, height):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    rows = b"".join(b"\x00" + b"\x80" * width for _ in range(height))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 0, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def main(argv):
    if len(argv) < 4:
        sys.exit(__doc__.strip())
    width, height = int(argv[1]), int(argv[2])
    for path in argv[3:]:
        with open(path, "wb") as f:
            f.write(png_bytes(width, height))


if __name__ == "__main__":
    main(sys.argv)
