#!/usr/bin/env python3
"""Writes dates-cjk.mdb: dates.mdb with Chinese text in one field.

Access 2000 and later store a text value either as UTF-16 or, after the
marker FF FE, "compressed": one byte per character, where a zero byte switches
to two bytes per character and back. The value "Year 1999" of record 2 is
stored compressed in 11 bytes; the same 11 bytes can hold the marker, the
switch and four Chinese characters, so the file stays valid without moving
anything. Run it again only to change the file; the tests read the committed one.
"""
import sys

src = sys.argv[1] if len(sys.argv) > 1 else "dates.mdb"
out = sys.argv[2] if len(sys.argv) > 2 else "dates-cjk.mdb"
data = bytearray(open(src, "rb").read())
old = b"\xff\xfeYear 1999"
new = b"\xff\xfe\x00" + "中文标签".encode("utf-16-le")
assert len(old) == len(new) and data.count(old) == 1
at = data.index(old)
data[at:at + len(old)] = new
open(out, "wb").write(data)
