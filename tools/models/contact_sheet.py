#!/usr/bin/env python3
"""Puts the preview images of render_previews.py together: per character a sheet with a row per clip
(NAME_CLIP_N.png, four moments each) as sheet_NAME.png, and the close-ups of each kind (KIND-NAME.png) as
sheet_KIND.png, in the same folder; given DOCS_DIR, also the small overview images docs/ keeps. Needs
python3-pil.

    python3 tools/models/contact_sheet.py PREVIEW_DIR [DOCS_DIR]"""
import glob
import os
import sys

from PIL import Image, ImageDraw


def character_sheets(folder):
    groups = {}
    for path in sorted(glob.glob(os.path.join(folder, "*_*_[0-9].png"))):
        base = os.path.basename(path)[:-4]
        name, rest = base.split("_", 1)
        clip = rest.rsplit("_", 1)[0]
        groups.setdefault(name, {}).setdefault(clip, []).append(path)
    for name, clips in groups.items():
        w, h = Image.open(next(iter(clips.values()))[0]).size
        sheet = Image.new("RGB", (110 + 4 * w, h * len(clips)), (36, 36, 36))
        draw = ImageDraw.Draw(sheet)
        for row, (clip, frames) in enumerate(clips.items()):
            draw.text((6, row * h + h // 2), clip, fill=(240, 240, 240))
            for col, frame in enumerate(frames[:4]):
                sheet.paste(Image.open(frame).convert("RGB"), (110 + col * w, row * h))
        sheet.save(os.path.join(folder, "sheet_%s.png" % name))


def kind_sheets(folder, columns=6):
    kinds = {}
    for path in sorted(glob.glob(os.path.join(folder, "*-*.png"))):
        kinds.setdefault(os.path.basename(path).split("-", 1)[0], []).append(path)
    for kind, paths in kinds.items():
        w, h = Image.open(paths[0]).size
        rows = (len(paths) + columns - 1) // columns
        sheet = Image.new("RGB", (columns * w, rows * h), (36, 36, 36))
        draw = ImageDraw.Draw(sheet)
        for i, path in enumerate(paths):
            x, y = (i % columns) * w, (i // columns) * h
            sheet.paste(Image.open(path).convert("RGB"), (x, y))
            draw.text((x + 6, y + h - 16), os.path.basename(path)[len(kind) + 1:-4], fill=(240, 240, 240))
        sheet.save(os.path.join(folder, "sheet_%s.png" % kind))


def overview(folder, out, cell=150):
    """One small image of every character: a row each, one moment of every clip; palette-reduced."""
    rows = {}
    for path in sorted(glob.glob(os.path.join(folder, "*_*_1.png"))):
        name = os.path.basename(path).split("_", 1)[0]
        rows.setdefault(name, []).append(path)
    columns = max(len(r) for r in rows.values())
    sheet = Image.new("RGB", (columns * cell, len(rows) * cell), (36, 36, 36))
    draw = ImageDraw.Draw(sheet)
    for r, (name, paths) in enumerate(rows.items()):
        for c, path in enumerate(paths):
            im = Image.open(path).convert("RGB")
            im.thumbnail((cell, cell))
            sheet.paste(im, (c * cell, r * cell))
            draw.text((c * cell + 4, r * cell + 4), os.path.basename(path)[len(name) + 1:-6], fill=(240, 240, 240))
    sheet.quantize(96).save(out, optimize=True)


if __name__ == "__main__":
    character_sheets(sys.argv[1])
    kind_sheets(sys.argv[1])
    if len(sys.argv) > 2:  # DOCS_DIR: the small overview images kept in docs/
        overview(sys.argv[1], os.path.join(sys.argv[2], "models-characters.png"))
        for kind in ("Weapons", "Props"):
            im = Image.open(os.path.join(sys.argv[1], "sheet_%s.png" % kind))
            im.thumbnail((1152, 1152))
            im.quantize(96).save(os.path.join(sys.argv[2], "models-%s.png" % kind.lower()), optimize=True)
