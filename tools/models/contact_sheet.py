#!/usr/bin/env python3
"""Puts the preview frames of each character (NAME_CLIP_N.png, from render_previews.py) on one sheet per
character, a row per clip: PREVIEW_DIR/sheet_NAME.png."""
import glob
import os
import sys

from PIL import Image, ImageDraw


def main():
    folder = sys.argv[1]
    groups = {}
    for path in sorted(glob.glob(os.path.join(folder, "*_*_[0-9].png"))):
        base = os.path.basename(path)[:-4]
        name, rest = base.split("_", 1)
        clip = rest.rsplit("_", 1)[0]
        groups.setdefault(name, {}).setdefault(clip, []).append(path)
    for name, clips in groups.items():
        first = Image.open(next(iter(clips.values()))[0])
        w, h = first.size
        sheet = Image.new("RGB", (110 + 4 * w, h * len(clips)), (36, 36, 36))
        draw = ImageDraw.Draw(sheet)
        for row, (clip, frames) in enumerate(clips.items()):
            draw.text((6, row * h + h // 2), clip, fill=(240, 240, 240))
            for col, frame in enumerate(frames[:4]):
                sheet.paste(Image.open(frame).convert("RGB"), (110 + col * w, row * h))
        sheet.save(os.path.join(folder, "sheet_%s.png" % name))


if __name__ == "__main__":
    main()
