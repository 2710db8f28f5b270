#!/usr/bin/env python3
"""Writes chinese-access97.mdb: western-access97.mdb as a Chinese machine writes it.

An Access 97 file keeps its text in the code page its header records (the
16-bit value at 0x3C of the first page, stored XOR-ed with a key stream; a
new value is XOR-ed in as the difference of the two). The copy records code
page 936 and holds, in the bytes of that code page, the table names
"数据表1..." in place of "Table12...", the field "数据1" in place of "data1"
and the values "一些" and "更多" in place of "some" and "more". Every
replacement has the length of what it replaces, so nothing moves. The byte
pairs of "一些" also form UTF-8, which a reader must not take them for. Run
it again only to change the file; the tests read the committed one.
"""
import struct
import sys

src = sys.argv[1] if len(sys.argv) > 1 else "western-access97.mdb"
out = sys.argv[2] if len(sys.argv) > 2 else "chinese-access97.mdb"
data = bytearray(open(src, "rb").read())

old_cp, new_cp = 1252, 936
stored = struct.unpack_from("<H", data, 0x3C)[0]
struct.pack_into("<H", data, 0x3C, stored ^ old_cp ^ new_cp)


def replace(old, new, count):
    global data
    new = new.encode("gb18030") if isinstance(new, str) else new
    assert len(old) == len(new) and data.count(old) == count, (old, data.count(old))
    data = bytearray(bytes(data).replace(old, new))


replace(b"Table12", "数据表1", 10)
replace(b"\x05data1", b"\x05" + "数据1".encode("gb18030"), 4)
replace(b"some", "一些", 4)
replace(b"more", "更多", 8)
open(out, "wb").write(data)
