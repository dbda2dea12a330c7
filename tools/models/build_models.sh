#!/bin/sh
# Regenerates the game's models under assets/Resources/Models and checks them.
#
#   tools/models/build_models.sh [--preview DIR]
#
# Needs Debian's Blender (apt-get install blender python3-numpy), an authoring tool only: the outputs are
# committed, so neither the build nor CI runs this. With --preview, also renders images of every character
# clip and line-ups of the weapons and props into DIR (and contact sheets when python3-pil is there).
#   make_characters.py  Characters/: Soldier (with its rifle), Hostage, Zombie, Arms and ArmsPistol
#                       (first-person), with their clips; SoldierLooks.json, the five soldier looks
#   make_weapons.py     Weapons/: the 18 player weapons by table name
#   make_props.py       Props/: level props, the bomb, loot, the grenade, the rocket and the spent case
#   check_models.py     bones, clips and their lengths, weights, triangle counts and sizes of every output
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out="$here/../../assets/Resources/Models"
preview=""
if [ "${1:-}" = "--preview" ]; then preview="$2"; fi
for script in make_characters.py make_weapons.py make_props.py; do
    [ -f "$here/$script" ] || continue
    blender -b --factory-startup --python "$here/$script" -- "$out" 2>&1 | grep -E "^wrote|Error|Traceback" || true
done
python3 "$here/check_models.py" "$out"
if [ -n "$preview" ]; then
    blender -b --factory-startup --python "$here/render_previews.py" -- "$out" "$preview" >/dev/null 2>&1
    # contact_sheet.py "$preview" docs also remakes the overview images in docs/
    if python3 -c "import PIL" 2>/dev/null; then python3 "$here/contact_sheet.py" "$preview"; fi
fi
