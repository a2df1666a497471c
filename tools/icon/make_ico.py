#!/usr/bin/python3
"""Writes the Windows program icon from the project's PNG icons.

    make_ico.py [--check] [OUTPUT]

OUTPUT defaults to packaging/windows/mav-edit.ico beside this script's
repository. The icon holds resources/pictures/icon-<N>.png for N = 16, 24, 32,
48 and 256, each stored as the unchanged PNG file (Windows reads PNG entries
since Vista), smallest first.

With --check nothing is written; the exit status is 1 when the icon on disk
differs from what the PNG files give.
"""

import os
import struct
import sys
import zlib

SIZES = (16, 24, 32, 48, 256)
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"
# Bits per sample times samples per pixel, by PNG colour type.
CHANNELS = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}


def png_header(data, name):
    """Width, height and bits per pixel from the IHDR chunk, which PNG puts first."""
    if data[:8] != PNG_SIGNATURE:
        sys.exit(f"{name}: not a PNG file")
    length, kind = struct.unpack(">I4s", data[8:16])
    if kind != b"IHDR" or length != 13:
        sys.exit(f"{name}: PNG without IHDR at the start")
    body = data[16:29]
    (crc,) = struct.unpack(">I", data[29:33])
    if zlib.crc32(b"IHDR" + body) != crc:
        sys.exit(f"{name}: IHDR checksum wrong")
    width, height, depth, colour = struct.unpack(">IIBB", body[:10])
    if colour not in CHANNELS:
        sys.exit(f"{name}: unknown PNG colour type {colour}")
    return width, height, depth * CHANNELS[colour]


def icon_bytes(pictures_dir):
    images = []
    for size in SIZES:
        name = os.path.join(pictures_dir, f"icon-{size}.png")
        with open(name, "rb") as f:
            data = f.read()
        width, height, bits = png_header(data, name)
        # Explorer picks an entry by the size in the directory, so it must be
        # the picture's real size.
        if (width, height) != (size, size):
            sys.exit(f"{name}: is {width}x{height}, expected {size}x{size}")
        images.append((size, bits, data))

    header = struct.pack("<HHH", 0, 1, len(images))
    offset = len(header) + 16 * len(images)
    entries = b""
    for size, bits, data in images:
        # One byte per side; 0 stands for 256.
        side = 0 if size == 256 else size
        entries += struct.pack("<BBBBHHII", side, side, 0, 0, 1, bits, len(data), offset)
        offset += len(data)
    return header + entries + b"".join(data for _, _, data in images)


def main(argv):
    check_only = "--check" in argv
    paths = [a for a in argv if a != "--check"]
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    out = paths[0] if paths else os.path.join(root, "packaging", "windows", "mav-edit.ico")
    data = icon_bytes(os.path.join(root, "resources", "pictures"))
    if check_only:
        try:
            with open(out, "rb") as f:
                same = f.read() == data
        except OSError:
            same = False
        if not same:
            print(f"{out} differs from the PNG icons; run {sys.argv[0]}", file=sys.stderr)
            return 1
        return 0
    with open(out, "wb") as f:
        f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
