#!/usr/bin/env python3
"""Writes cells.xls, the small Excel 97-2003 workbook of the database tests.

A minimal BIFF8 workbook inside a compound file: two worksheets, shared
strings (Chinese text included), an integer, real numbers, a date and a date
with a time. Run it again only to change the workbook; the tests read the
committed file.
"""
import struct
import sys


def record(kind, payload=b""):
    return struct.pack("<HH", kind, len(payload)) + payload


def bof(sheet):
    return record(0x0809, struct.pack("<HHHHII", 0x0600, 0x0010 if sheet else 0x0005,
                                      0x0DBB, 0x07CC, 0, 0x06))


def xl_string(text, length_bytes):
    try:
        raw, high = text.encode("latin-1"), 0
    except UnicodeEncodeError:
        raw, high = text.encode("utf-16-le"), 1
    count = len(raw) // (2 if high else 1)
    head = struct.pack("<B" if length_bytes == 1 else "<H", count)
    return head + struct.pack("<B", high) + raw


def xf(fmt, style):
    # Font 0, the number format, locked; style records carry the style flag.
    flags = 0xFFF5 if style else 0x0001
    return record(0x00E0, struct.pack("<HHH", 0, fmt, flags) + b"\0" * 14)


SHEETS = [
    ("标签", [
        ["编号", "名称", "数量", "价格", "日期", "时间"],
        ["A001", "螺丝", 12, 1.5, ("date", 45351), ("datetime", 45351 + 13.75 / 24)],
        ["A002", 'Nut, "hex"', 0, -0.25, ("date", 36525), None],
        ["A003", None, 1000000.0, 0.1 + 0.2, ("date", 61), ("datetime", 45351.5)],
    ]),
    ("Second", [["x"], ["y"]]),
]

DATE_XF, DATETIME_XF, GENERAL_XF = 16, 17, 15


def build():
    strings = []
    for _, rows in SHEETS:
        for row in rows:
            for v in row:
                if isinstance(v, str) and v not in strings:
                    strings.append(v)

    def sheet_stream(rows):
        out = bof(True)
        cols = max(len(r) for r in rows)
        out += record(0x0200, struct.pack("<IIHHH", 0, len(rows), 0, cols, 0))
        for r, row in enumerate(rows):
            for c, v in enumerate(row):
                if v is None:
                    continue
                if isinstance(v, str):
                    out += record(0x00FD, struct.pack("<HHHI", r, c, GENERAL_XF, strings.index(v)))
                elif isinstance(v, int):
                    out += record(0x027E, struct.pack("<HHHI", r, c, GENERAL_XF, (v << 2) | 2))
                elif isinstance(v, float):
                    out += record(0x0203, struct.pack("<HHHd", r, c, GENERAL_XF, v))
                else:
                    kind, serial = v
                    ixfe = DATE_XF if kind == "date" else DATETIME_XF
                    out += record(0x0203, struct.pack("<HHHd", r, c, ixfe, float(serial)))
        return out + record(0x000A)

    sheets = [sheet_stream(rows) for _, rows in SHEETS]
    count = sum(1 for _, rows in SHEETS for row in rows for v in row if isinstance(v, str))

    def globals_stream(offsets):
        out = bof(False)
        out += record(0x0042, struct.pack("<H", 0x04B0))  # code page: UTF-16
        out += record(0x0022, struct.pack("<H", 0))       # 1900 date system
        for _ in range(15):
            out += xf(0, True)
        out += xf(0, False)    # 15: general
        out += xf(14, False)   # 16: date
        out += xf(22, False)   # 17: date and time
        for (name, _), pos in zip(SHEETS, offsets):
            out += record(0x0085, struct.pack("<IBB", pos, 0, 0) + xl_string(name, 1))
        sst = struct.pack("<II", count, len(strings)) + b"".join(xl_string(s, 2) for s in strings)
        out += record(0x00FC, sst)
        return out + record(0x000A)

    size = len(globals_stream([0] * len(sheets)))
    offsets = []
    for s in sheets:
        offsets.append(size)
        size += len(s)
    stream = globals_stream(offsets) + b"".join(sheets)
    # Streams under 4096 bytes would belong in the compound file's mini
    # stream; padding keeps the file to one kind of sector chain.
    if len(stream) < 4096:
        stream += b"\0" * (4096 - len(stream))
    return stream


def compound_file(stream):
    sector = 512
    data_sectors = (len(stream) + sector - 1) // sector
    padded = stream + b"\0" * (data_sectors * sector - len(stream))
    free, end, fat_sect = 0xFFFFFFFF, 0xFFFFFFFE, 0xFFFFFFFD
    fat = [fat_sect, end] + [3 + i for i in range(data_sectors - 1)] + [end]
    fat += [free] * (sector // 4 - len(fat))
    header = b"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" + b"\0" * 16
    header += struct.pack("<HHHHH", 0x003E, 0x0003, 0xFFFE, 9, 6) + b"\0" * 6
    header += struct.pack("<IIIIIIIII", 0, 1, 1, 0, 4096, end, 0, end, 0)
    header += struct.pack("<I", 0) + struct.pack("<I", free) * 108

    def entry(name, kind, child, start, size):
        encoded = (name + "\0").encode("utf-16-le") if name else b""
        e = encoded + b"\0" * (64 - len(encoded))
        e += struct.pack("<HBB", len(encoded), kind, 1)
        e += struct.pack("<III", free, free, child)
        e += b"\0" * 16 + struct.pack("<I", 0) + b"\0" * 16
        e += struct.pack("<III", start, size, 0)
        return e

    directory = entry("Root Entry", 5, 1, end, 0) + entry("Workbook", 2, free, 2, len(stream))
    directory += (entry("", 0, free, 0, 0)) * 2
    return header + b"".join(struct.pack("<I", v) for v in fat) + directory + padded


if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else "cells.xls"
    with open(out, "wb") as f:
        f.write(compound_file(build()))
