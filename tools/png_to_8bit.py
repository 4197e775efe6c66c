#!/usr/bin/env python3
"""Rewrites PNG pictures with 8 bits per channel, the depth the game ships.

    tools/png_to_8bit.py [FILE...]    # no FILE: every PNG under assets/

A 16-bit picture decodes about twice as slowly as an 8-bit one and looks the
same on screen, so every picture drawn for the game ends up 8-bit: the
drawing scripts in tools/ write 8-bit PNGs themselves, and pictures made
elsewhere go through this tool before they are committed. Channels are
rounded to the nearest 8-bit value; an alpha channel that is opaque
everywhere is dropped. 8-bit files are left as they are. Needs only the
Python standard library.
"""
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.join(HERE, "..", "assets")
SIGNATURE = b"\x89PNG\r\n\x1a\n"
CHANNELS = {0: 1, 2: 3, 4: 2, 6: 4}  # samples per pixel by colour type (palettes are always 8-bit or less)
WITHOUT_ALPHA = {4: 0, 6: 2}


def chunks(data):
    """(kind, body) of each chunk after the signature."""
    at = len(SIGNATURE)
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        yield kind, data[at + 8:at + 8 + length]
        at += 12 + length


def unfilter(raw, width, height, pixel_bytes):
    """Rows of the image with the PNG row filters undone."""
    stride = width * pixel_bytes
    rows = []
    previous = bytearray(stride)
    at = 0
    for _ in range(height):
        kind = raw[at]
        row = bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        if kind == 1:
            for i in range(pixel_bytes, stride):
                row[i] = (row[i] + row[i - pixel_bytes]) & 255
        elif kind == 2:
            row = bytearray((a + b) & 255 for a, b in zip(row, previous))
        elif kind == 3:
            for i in range(stride):
                left = row[i - pixel_bytes] if i >= pixel_bytes else 0
                row[i] = (row[i] + ((left + previous[i]) >> 1)) & 255
        elif kind == 4:
            for i in range(stride):
                a = row[i - pixel_bytes] if i >= pixel_bytes else 0
                b = previous[i]
                c = previous[i - pixel_bytes] if i >= pixel_bytes else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                predictor = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                row[i] = (row[i] + predictor) & 255
        elif kind != 0:
            raise ValueError("unknown row filter %d" % kind)
        rows.append(row)
        previous = row
    return rows


def to_8bit(row, channels, keep):
    """Samples of one 16-bit row rounded to 8 bits, keeping the first `keep` channels of each pixel."""
    samples = [(row[i] << 8 | row[i + 1]) for i in range(0, len(row), 2)]
    out = bytearray()
    for p in range(0, len(samples), channels):
        out.extend((v * 255 + 32767) // 65535 for v in samples[p:p + keep])
    return out


def filtered(rows, pixel_bytes):
    """The rows as PNG data, each with the Sub or Up filter, whichever leaves the smaller sum."""
    out = bytearray()
    previous = bytearray(len(rows[0])) if rows else bytearray()
    for row in rows:
        sub = bytes((row[i] - (row[i - pixel_bytes] if i >= pixel_bytes else 0)) & 255 for i in range(len(row)))
        up = bytes((a - b) & 255 for a, b in zip(row, previous))
        cost = lambda data: sum(v if v < 128 else 256 - v for v in data)
        out += b"\x01" + sub if cost(sub) <= cost(up) else b"\x02" + up
        previous = row
    return bytes(out)


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)


def convert(path):
    """Rewrites `path` as 8-bit; returns a line saying what was done."""
    with open(path, "rb") as f:
        data = f.read()
    if not data.startswith(SIGNATURE):
        raise ValueError("not a PNG")
    parts = list(chunks(data))
    width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", parts[0][1])
    if depth <= 8:
        return "%s: already %d-bit" % (path, depth)
    if interlace != 0 or colour not in CHANNELS:
        raise ValueError("interlaced or unknown colour type")
    channels = CHANNELS[colour]
    rows16 = unfilter(zlib.decompress(b"".join(body for kind, body in parts if kind == b"IDAT")),
                      width, height, channels * 2)
    rows = [to_8bit(row, channels, channels) for row in rows16]
    dropped = colour in WITHOUT_ALPHA and all(all(v == 255 for v in row[channels - 1::channels]) for row in rows)
    if dropped:
        colour = WITHOUT_ALPHA[colour]
        rows = [bytearray(v for i, v in enumerate(row) if i % channels != channels - 1) for row in rows]
        channels -= 1
    header = struct.pack(">IIBBBBB", width, height, 8, colour, 0, 0, 0)
    # Colour-space chunks stay; anything tied to the old depth (sBIT, bKGD, tRNS) goes.
    kept = [chunk(kind, body) for kind, body in parts[1:]
            if kind in (b"gAMA", b"cHRM", b"sRGB", b"iCCP", b"pHYs", b"tEXt", b"iTXt", b"zTXt")]
    out = SIGNATURE + chunk(b"IHDR", header) + b"".join(kept) + \
        chunk(b"IDAT", zlib.compress(filtered(rows, channels), 9)) + chunk(b"IEND", b"")
    with open(path + ".tmp", "wb") as f:
        f.write(out)
    os.replace(path + ".tmp", path)
    return "%s: 16-bit to 8-bit, %d to %d bytes%s" % (path, len(data), len(out),
                                                   ", opaque alpha dropped" if dropped else "")


def main(paths):
    if not paths:
        paths = sorted(os.path.join(root, name) for root, _, names in os.walk(ASSETS)
                       for name in names if name.lower().endswith(".png"))
    failed = False
    for path in paths:
        try:
            print(convert(path))
        except (OSError, ValueError, zlib.error) as error:
            print("%s: %s" % (path, error), file=sys.stderr)
            failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
