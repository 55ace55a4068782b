#!/usr/bin/env python3
"""Writes the example templates and job files (Big5) of this folder.

The files themselves are committed; run this only to change them.
Records are tab-separated as the designer writes them:
  lines:  style width x1 y1 x2 y2
  frames: style left top width height rowgap colgap distribution font ychar xmargin ymargin label
"""
import struct, zlib, os

HERE = os.path.dirname(os.path.abspath(__file__))


def big5(text):
    return text.encode("cp950")


def template(header, lines, labels, blocks):
    out = ["\t".join(str(v) for v in header)]
    out.append("LINE_INFO\t%d" % len(lines))
    for l in lines:
        out.append("%d\t%d\t%.1f\t%.1f\t%.1f\t%.1f\t" % l)
    out.append("LABEL_STRING\t%d" % len(labels))
    for f in labels:
        out.append(frame(f))
    out.append("BLOCK_INFO\t%d" % len(blocks))
    for f in blocks:
        out.append(frame(f))
    return big5("\r\n".join(out) + "\r\n")


def frame(f):
    style, l, t, w, h, rg, cg, dist, font, ych, xm, ym, label = f
    return "%d\t%.1f\t%.1f\t%.1f\t%.1f\t%.1f\t%.1f\t%d\t%d\t%.1f\t%.1f\t%.1f\t%s" % (
        style, l, t, w, h, rg, cg, dist, font, ych, xm, ym, label)


def box(x1, y1, x2, y2, width=3):
    return [(0, width, x1, y1, x2, y1), (0, width, x1, y2, x2, y2),
            (0, width, x1, y1, x1, y2), (0, width, x2, y1, x2, y2)]


def add(field, value, x=0, y=0):
    return "/add %s %s %s\r\n%s\r\n/add\r\n" % (field, x, y, value)


# --- Receipt: custom 155 x 115 mm paper, a vertical caption column, amounts right-aligned.
receipt = template(
    (7, 8, 8),
    box(0, 12, 138, 92) + [
        (0, 1, 12, 12, 12, 92),
        (0, 1, 12, 22, 138, 22), (0, 1, 12, 32, 138, 32), (0, 1, 12, 42, 138, 42),
        (0, 1, 12, 52, 138, 52), (0, 1, 12, 62, 138, 62), (0, 2, 12, 74, 138, 74),
        (0, 1, 34, 12, 34, 32), (0, 1, 98, 32, 98, 92),
        (1, 1, 40, 84, 96, 84),
    ],
    [
        (0, 0, 0, 138, 11, 0, 0, 1, 1, 8, 40, 1, "收據"),
        (2, 0, 12, 12, 80, 1, 0, 4, 1, 7, 1, 1, "收款明細"),
        (0, 12, 12, 22, 10, 0, 0, 3, 0, 5, 1, 1, "日期"),
        (0, 12, 22, 22, 10, 0, 0, 3, 0, 5, 1, 1, "付款人"),
        (0, 12, 32, 86, 10, 0, 0, 3, 0, 5, 1, 1, "品名"),
        (0, 98, 32, 40, 10, 0, 0, 3, 0, 5, 1, 1, "金額"),
        (0, 12, 74, 28, 18, 0, 0, 3, 1, 6, 1, 1, "合計"),
        (0, 98, 93, 40, 8, 0, 0, 5, 0, 4, 0, 1, "經手人："),
    ],
    [
        (0, 34, 12, 104, 10, 0, 0, 0, 0, 5, 2, 2.5, "日期"),
        (0, 34, 22, 104, 10, 0, 0, 0, 0, 5, 2, 2.5, "付款人"),
        (0, 12, 42, 86, 10, 0, 0, 0, 0, 5, 2, 2.5, "品名1"),
        (0, 12, 52, 86, 10, 0, 0, 0, 0, 5, 2, 2.5, "品名2"),
        (0, 12, 62, 86, 12, 0, 0, 0, 0, 5, 2, 2.5, "品名3"),
        (0, 98, 42, 40, 10, 0, 0, 5, 0, 5, 2, 2.5, "金額1"),
        (0, 98, 52, 40, 10, 0, 0, 5, 0, 5, 2, 2.5, "金額2"),
        (0, 98, 62, 40, 12, 0, 0, 5, 0, 5, 2, 2.5, "金額3"),
        (0, 40, 74, 58, 10, 0, 0, 3, 1, 5, 1, 2, "大寫"),
        (0, 98, 74, 40, 18, 0, 0, 5, 0, 6, 2, 6, "合計"),
    ])

receipt_job = b"/dtd receipt.rpt\r\n" + receipt + b"/dtd\r\n/init receipt.rpt 1\r\n"
for page in [
    dict(日期="民國115年12月15日", 付款人="王小明", 品名1="文具一批", 金額1="1,250", 品名2="影印紙 A4 五包",
         金額2="600", 品名3="碳粉匣", 金額3="2,480", 大寫="肆仟參佰參拾元整", 合計="4,330"),
    dict(日期="民國115年12月16日", 付款人="陳美玲", 品名1="會議室租用（半日）", 金額1="3,000",
         品名2="茶點", 金額2="850", 品名3="", 金額3="", 大寫="參仟捌佰伍拾元整", 合計="3,850"),
]:
    receipt_job += b"/newpage null\r\n"
    for k, v in page.items():
        receipt_job += big5(add(k, v))

# --- Certificate: A4 landscape, spread and centred titles in the regular script face.
certificate = template(
    (1, 10, 8),
    box(0, 0, 277, 190, 3) + box(5, 5, 272, 185, 1),
    [
        (0, 40, 18, 197, 24, 0, 0, 1, 1, 18, 0, 0, "結業證書"),
        (0, 40, 62, 30, 12, 0, 0, 3, 1, 9, 0, 0, "茲證明"),
        (0, 40, 82, 197, 12, 0, 0, 3, 1, 9, 0, 0, "修畢本中心開設之"),
        (0, 40, 114, 197, 12, 0, 0, 3, 1, 9, 0, 0, "課程，成績合格，特頒此證。"),
        (0, 60, 150, 157, 14, 0, 0, 1, 1, 10, 0, 0, "中華民國一一五年十二月十五日"),
        (2, 245, 40, 14, 100, 0, 0, 4, 1, 9, 0, 0, "證書字號"),
    ],
    [
        (0, 75, 58, 120, 18, 0, 0, 1, 1, 14, 0, 0, "姓名"),
        (0, 40, 96, 197, 16, 0, 0, 3, 1, 10, 0, 0, "課程"),
        (2, 232, 40, 12, 110, 0, 0, 4, 2, 7, 0, 0, "字號"),
    ])
certificate_job = (b"/dtd certificate.rpt\r\n" + certificate + b"/dtd\r\n/init certificate.rpt 1\r\n"
                   + b"/newpage null\r\n"
                   + big5(add("姓名", "林志明") + add("課程", "「商用中文書信寫作」") + add("字號", "訓字第1150123號")))


# --- Shipping label: 90 x 38.2 mm, a picture and a Code 39 barcode.
def logo_bmp():
    w, h = 48, 48
    rows = []
    for y in range(h):
        row = b""
        for x in range(w):
            dx, dy = x - 23.5, y - 23.5
            ring = 18 ** 2 <= dx * dx + dy * dy <= 23 ** 2
            bar = abs(dx) <= 3 and abs(dy) <= 14 or abs(dy) <= 3 and abs(dx) <= 14
            row += b"\x00\x00\x00" if ring or bar else b"\xff\xff\xff"
        rows.append(row + b"\x00" * ((4 - len(row) % 4) % 4))
    pixels = b"".join(reversed(rows))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(pixels), 4488, 4488, 0, 0)
    return header + info + pixels


label = template(
    (9, 1, 1),
    [(0, 1, 0, 17, 88, 17), (2, 0, 19, 0, 19, 17)],
    [
        (0, 20, 0, 14, 8, 0, 0, 3, 0, 3.5, 0, 1, "收件人"),
        (0, 20, 8, 14, 9, 0, 0, 3, 0, 3.5, 0, 1, "地址"),
    ],
    [
        (0, 1, 1, 16, 15, 0, 0, 0, 0, 4, 0, 0, "Logo"),
        (0, 34, 0, 54, 8, 0, 0, 0, 1, 5, 1, 1.5, "收件人"),
        (0, 34, 8, 54, 9, 0, 0, 0, 0, 3.5, 1, 1, "地址"),
        (0, 2, 18, 86, 12, 0, 0, 3, 4, 10, 0, 1, "條碼"),
        (0, 2, 31, 86, 5, 0, 0, 3, 0, 4, 0, 0, "單號"),
    ])
bmp = logo_bmp()
label_job = (b"/dtd label.rpt\r\n" + label + b"/dtd\r\n"
             + b"/picture quill.bmp %d\r\n" % len(bmp) + bmp
             + b"/init label.rpt 1\r\n/newpage null\r\n"
             + b"/addpicture Logo quill.bmp 0 0 15 15\r\n"
             + big5(add("收件人", "張大華 先生") + add("地址", "台北市中正區重慶南路一段122號")
                    + add("條碼", "*QL-2612*") + add("單號", "QL-2612")))

for name, data in [("receipt.job", receipt_job), ("certificate.job", certificate_job),
                   ("label.job", label_job)]:
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)
print("written")
