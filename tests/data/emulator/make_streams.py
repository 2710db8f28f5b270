#!/usr/bin/env python3
"""Writes the hand-built printer command streams of this folder.

Each stream is spelled out byte by byte below; only the 72 x 76 mm label uses
a small row packer, because its 608 rows are too many to write by hand.
Run it from anywhere: python3 make_streams.py
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


def b(*values):
    return bytes(values)


# 1. A white band: three rows, each a single zero header byte.
write("white_band.bin",
      b"SIZE 2 mm,1 mm\r\nCLS\r\n"
      b"GRAPH 0,0,16,3,3," + b(0x00, 0x00, 0x00) +
      b"PRINT 1,1\r\n")

# 2. A single dot at column 10 of row 5 of a 24-dot row (byte 1, bit 7-2).
#    Row 5: group 0, block 0, byte 1 -> 80 80 40 20. Row 6 is white again, so
#    its delta is the same dot once more. Row 7 equals row 6: 00.
write("single_dot.bin",
      b"SIZE 3 mm,1 mm\r\nCLS\r\n"
      b"GRAPH 0,0,24,8,14," + b(0, 0, 0, 0, 0) + b(0x80, 0x80, 0x40, 0x20) +
      b(0x80, 0x80, 0x40, 0x20) + b(0x00) +
      b"PRINT 1,1\r\n")

# 3. Rows identical to the one before: FF 0F once, then three zero deltas.
write("repeated_rows.bin",
      b"SIZE 2 mm,1 mm\r\nCLS\r\n"
      b"GRAPH 0,0,16,4,8," + b(0x80, 0x80, 0xC0, 0xFF, 0x0F) + b(0, 0, 0) +
      b"PRINT 1,1\r\n")

# 4. All 8 groups of a 4096-dot row: in group g, block g, byte g holds the
#    bit 7-g, i.e. byte 73g, dot 585g. The second row is white, so its delta
#    repeats the first row.
row = b(0xFF) + b"".join(b(0x80 >> g, 0x80 >> g, 0x80 >> g) for g in range(8))
write("eight_groups.bin",
      b"SIZE 512 mm,1 mm\r\nCLS\r\n"
      b"GRAPHEX 0,0,4096,2,50," + row + row +
      b"PRINT 1,1\r\n")

# 5. A plain BITMAP band: ink is a 0 bit. The last row is the bytes CR LF.
write("bitmap_inverted.bin",
      b"SIZE 2 mm,1 mm\r\nCLS\r\n"
      b"BITMAP 0,0,2,3,0," + b(0xFE, 0xFF, 0xFF, 0x7F, 0x0D, 0x0A) + b"\r\n"
      b"PRINT 1,1\r\n")

# 6. Two bands of 832 and 168 rows, both sent at 0,0, stacked into one label
#    of 16 x 1000 dots. Dots: (0,0), (15,831) in the first band; (1,832),
#    (14,999) in the second. Each band starts its deltas afresh.
band1 = (b(0x80, 0x80, 0x80, 0x80) + b(0x80, 0x80, 0x80, 0x80) + b(0) * 829 +
         b(0x80, 0x80, 0x40, 0x01))
band2 = (b(0x80, 0x80, 0x80, 0x40) + b(0x80, 0x80, 0x80, 0x40) + b(0) * 165 +
         b(0x80, 0x80, 0x40, 0x02))
assert len(band1) == 841 and len(band2) == 177
write("two_bands.bin",
      b"SIZE 2 mm,125 mm\r\nCLS\r\n"
      b"GRAPHEX 0,0,16,832,841," + band1 +
      b"GRAPHEX 0,0,16,168,177," + band2 +
      b"PRINT 1,1\r\n")


# 7. The 72 x 76 mm label at 8 dots/mm with the whole setup text: a frame one
#    dot wide around 576 x 608 dots.
def pack_row(delta):
    out = bytearray([0])
    for g in range((len(delta) + 63) // 64):
        grp = delta[64 * g:64 * g + 64]
        if not any(grp):
            continue
        out[0] |= 0x80 >> g
        bm_pos = len(out)
        out.append(0)
        for blk in range((len(grp) + 7) // 8):
            blkb = grp[8 * blk:8 * blk + 8]
            if not any(blkb):
                continue
            out[bm_pos] |= 0x80 >> blk
            mask = 0
            vals = bytearray()
            for j, v in enumerate(blkb):
                if v:
                    mask |= 0x80 >> j
                    vals.append(v)
            out.append(mask)
            out += vals
    return bytes(out)


def pack_band(rows):
    out = bytearray()
    prev = None
    for r in rows:
        d = r if prev is None else bytes(x ^ y for x, y in zip(r, prev))
        out += pack_row(d)
        prev = r
    return bytes(out)


bpr, height = 72, 608
full = b(0xFF) * bpr
side = b(0x80) + b(0) * (bpr - 2) + b(0x01)
frame = pack_band([full] + [side] * (height - 2) + [full])
setup = (b"SIZE 72 mm,76 mm\r\nGAP 2 mm,0 mm\r\nREFERENCE 0,0\r\nSPEED 2\r\nDENSITY 8\r\n"
         b"DIRECTION 0,0\r\nSET TEAR ON\r\nSET PEEL OFF\r\nSET CUTTER OFF\r\nSET TEAR OFF\r\n"
         b"DIRECTION 0,0\r\nOFFSET 0 mm\r\nSET RETSTATUS 1\r\nCODEPAGE 936\r\n"
         b"SET RIBBON ON\r\nSET CUTTER OFF\r\nCLS\r\n")
write("setup_72x76.bin",
      setup + b"GRAPHEX 0,0,576,608,%d," % len(frame) + frame + b"PRINT 1,1\r\n")

# 8. Link announcements and parameter commands between the setup and the band.
write("interleaved.bin",
      b"DIAGNOSTIC INTERFACE 266 NET\r\nDIAGNOSTIC SET 266 SET RETSTATUS 1\r\n"
      b"SIZE 2 mm,1 mm\r\nCLS\r\n"
      b"DIAGNOSTIC SET 403 OUTPAPER 1\r\n"
      b"GRAPH 0,0,16,1,4," + b(0x80, 0x80, 0x80, 0x01) +
      b"DIAGNOSTIC REPORT 2 DPI\r\n"
      b"PRINT 1,3\r\n")

# 9. A printer template: stored, not printed; its PRINT is kept with it.
write("template.bin",
      b"DOWNLOAD \"shelf.FRM\"\r\n"
      b"SIZE 2 mm,1 mm\r\nCLS\r\n"
      b"GRAPHEX 0,0,16,1,4," + b(0x80, 0x80, 0x80, 0x0A) +
      b"PRINT 1,2\r\nEOP\r\n")

# 10. A file download: header with its size in hex and a NUL, then the bytes.
write("file_download.bin",
      b"SYSTEM 0000000A fw_1.jqx\x00" + bytes(range(10)))

# 11. A printer template with variable lines and content commands, as the
#     program's template file has them: escapes inside values, commas inside
#     quotes, GB18030 text (D5 5C, whose trail byte is a backslash, before a
#     literal "[R]") and a quoted content that names no variable.
write("template_variables.bin",
      b"DOWNLOAD \"shelf.FRM\"\r\n"
      b"SIZE 2 mm,1 mm\r\nCODEPAGE 936\r\nCLS\r\n"
      b"GRAPHEX 0,0,16,1,4," + b(0x80, 0x80, 0x80, 0x0A) +
      b"V1=\"say \\[\"]hi\\[\"]\\[R]\\[L]" + "誠".encode("gb18030") + b"[R]\"\r\n"
      b"TEXT 8,16,\"0\",0,12,12,V1\r\n"
      b"V2=\"12345678\"\r\n"
      b"BARCODE 8,40,\"128\",64,2,90,2,2,V2\r\n"
      b"V3=\"https://x.example/?a=1,b=2\"\r\n"
      b"QRCODE 100,8,M,4,A,0,V3\r\n"
      b"DMATRIX 100,120,80,80,x4,\"fixed, \\[\"]quoted\\[\"]\"\r\n"
      b"V4=\"" + "标签".encode("gb18030") + b"\"\r\n"
      b"PDF417 8,120,200,60,0,V4\r\n"
      b"PRINT 1,3\r\nEOP\r\n")
