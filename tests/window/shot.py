#!/usr/bin/env python3
"""Turns an X window dump (xwd) into a PNG and says what it shows.

Usage: shot.py DUMP.xwd OUT.png [PREVIOUS.png|-] [+X,Y,RRGGBB | -X,Y,RRGGBB]...
Prints one line: distinct colours, the share of magenta pixels (the renderer's
colour for a missing picture), the spread of brightness, with PREVIOUS the
mean change per pixel from that shot, and "expected=yes|no": whether each
+X,Y,RRGGBB shows (a quarter of the box 80x28 around X, Y, pixels from the
bottom-left, within reach of the colour: a button's face) and each -X,Y,RRGGBB
does not. Only the standard library: the
window test runs on a bare CI machine.
"""
import struct
import sys
import zlib


def read_xwd(path):
    data = open(path, "rb").read()
    h = struct.unpack(">25I", data[:100])
    header_size, width, height = h[0], h[4], h[5]
    byte_order, bpp, bytes_per_line, ncolors = h[7], h[11], h[12], h[19]
    if bpp != 32:
        raise SystemExit(f"{path}: {bpp} bits a pixel; the test expects a 24-bit screen")
    offset = header_size + 12 * ncolors
    rows = []
    for y in range(height):
        line = data[offset + y * bytes_per_line: offset + y * bytes_per_line + width * 4]
        rgb = bytearray(width * 3)
        if byte_order == 0:  # least significant byte first: B G R x
            rgb[0::3], rgb[1::3], rgb[2::3] = line[2::4], line[1::4], line[0::4]
        else:
            rgb[0::3], rgb[1::3], rgb[2::3] = line[1::4], line[2::4], line[3::4]
        rows.append(bytes(rgb))
    return width, height, rows


def write_png(path, width, height, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    raw = b"".join(b"\0" + r for r in rows)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b"")
    open(path, "wb").write(png)


def read_png_rows(path):
    data = open(path, "rb").read()
    pos, idat, width, height = 8, b"", 0, 0
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            width, height = struct.unpack(">II", body[:8])
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    raw = zlib.decompress(idat)
    stride = width * 3 + 1
    return width, height, [raw[y * stride + 1:(y + 1) * stride] for y in range(height)]  # filter 0 only


def main():
    dump, out = sys.argv[1], sys.argv[2]
    width, height, rows = read_xwd(dump)
    write_png(out, width, height, rows)
    colours, magenta, lum, n = set(), 0, [], 0
    for y in range(0, height, 4):
        r = rows[y]
        for x in range(0, width * 3, 12):
            p = (r[x], r[x + 1], r[x + 2])
            colours.add(p)
            if p[0] > 200 and p[1] < 60 and p[2] > 200:
                magenta += 1
            lum.append(0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2])
            n += 1
    mean = sum(lum) / n
    spread = (sum((v - mean) ** 2 for v in lum) / n) ** 0.5
    change = -1.0
    if len(sys.argv) > 3 and sys.argv[3] != "-":
        _, _, prev = read_png_rows(sys.argv[3])
        total, m = 0, 0
        for y in range(0, height, 4):
            a, b = rows[y], prev[y]
            for x in range(0, width * 3, 12):
                total += abs(a[x] - b[x]) + abs(a[x + 1] - b[x + 1]) + abs(a[x + 2] - b[x + 2])
                m += 1
        change = total / (3 * m)
    expected = True
    for want in sys.argv[4:]:
        x, y, colour = want[1:].split(",")
        x, y = int(x), height - int(y)
        c = tuple(int(colour[i:i + 2], 16) for i in (0, 2, 4))
        near = total = 0
        for yy in range(max(0, y - 14), min(height, y + 14), 2):
            r = rows[yy]
            for xx in range(max(0, x - 40), min(width, x + 40), 2):
                p = r[xx * 3:xx * 3 + 3]
                total += 1
                near += sum((p[i] - c[i]) ** 2 for i in range(3)) < 60 ** 2
        shows = near >= total / 4
        expected &= shows == (want[0] == "+")
    print(f"colours={len(colours)} magenta={magenta / n:.4f} spread={spread:.1f} change={change:.1f} "
          f"expected={'yes' if expected else 'no'}")


if __name__ == "__main__":
    main()
