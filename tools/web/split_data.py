#!/usr/bin/env python3
"""split_data.py -- stages the game's data into the page's packages: what the title and the menus
show first, then what every band needs, then each later band's music.
usage: split_data.py GAME_DIR OUT_DIR PACKAGER"""
import os
import shutil
import subprocess
import sys

# What the title and its options show and play, packed into the page's own script: the title
# needs nothing more.
TITLE = [
    "sevenarms-assets.txt", "icons/sevenarms-64.png",
    "graphics/Stage_1.png", "graphics/Title02.png", "graphics/Press_X_Key.png",
    "graphics/Press_A_Button.png", "graphics/Skip_Key.png", "graphics/Skip_B_Button.png",
    "sound/Cursor.wav", "sound/OK.wav",
]
# Fetched first behind the title: the title's music (a browser plays nothing before the first
# tap), the tutorial prompt's pictures and music. Then "game", the rest,
# which every band needs; then each later band's music alone.
LATER = {
    "menus": ["graphics/Tutrialing.png", "graphics/YES.png", "graphics/NO.png",
              "graphics/Hand02.png", "graphics/Menu_Select.png", "graphics/OK_Key.png",
              "graphics/OK_B_Button.png", "graphics/\u203b\u203b.png", "sound/Title_Vell02.ogg",
              "sound/Tutrial_Select.ogg"],
    "band2": ["sound/Stage_2.ogg"], "band3": ["sound/Stage_3.ogg"],
    "band4": ["sound/Stage_4.ogg"], "band5": ["sound/End_Stage.ogg"],
}
FOLDERS = ["graphics", "icons", "map", "sound"]


def every_file(game):
    found = ["sevenarms-assets.txt"]
    for folder in FOLDERS:
        for name in sorted(os.listdir(os.path.join(game, folder))):
            found.append(folder + "/" + name)
    return found


def stage(game, out, name, files):
    dest = os.path.join(out, name)
    shutil.rmtree(dest, ignore_errors=True)
    for f in files:
        os.makedirs(os.path.dirname(os.path.join(dest, f)) or dest, exist_ok=True)
        src = os.path.join(game, f)
        if os.path.isdir(src):
            shutil.copytree(src, os.path.join(dest, f))
        else:
            shutil.copy2(src, os.path.join(dest, f))
    return dest


def main():
    game, out, packager = sys.argv[1:4]
    every = every_file(game)
    title = set()
    for f in TITLE:
        title.update(x for x in every if x == f or x.startswith(f + "/"))
    named = TITLE + [f for files in LATER.values() for f in files]
    missing = [f for f in named if not any(x == f or x.startswith(f + "/") for x in every)]
    if missing:
        sys.exit("split_data.py: not in the build: " + ", ".join(missing))
    later = {f for files in LATER.values() for f in files}
    stage(game, out, "title", sorted(title))
    packages = {"game": [f for f in every if f not in title and f not in later]}
    packages.update(LATER)
    for name, files in packages.items():
        stage(game, out, name, files)
        # Run in OUT_DIR: the script names its package as it was told, and fetches that name.
        subprocess.run([sys.executable, packager, name + ".data", "--preload", name + "@/",
                        "--js-output=" + name + ".js"], cwd=out, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    open(os.path.join(out, "packages.stamp"), "w").write("\n".join(sorted(packages)) + "\n")


main()
