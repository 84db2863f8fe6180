"""What each sprite is and where the game uses it; make_sprites.py writes this into data/ART.md."""

FACINGS = {"Down": "facing the viewer", "Up": "seen from behind", "Left": "in profile, facing left",
           "Right": "in profile, facing right (mirror of Left)"}

ENTRIES = [
    # play field
    ("Floor", "floor tile: pale blue-grey stone slab with a soft top light, opaque, tiles seamlessly",
     "play scene: `BG` background tile template (every cell of the 23 x 13 grid); thumbnails"),
    ("Wall", "wall cell: slate-blue rounded bricks, opaque, tiles seamlessly in both directions",
     "play scene: `Wall` template"),
    ("Target", "target marker: coral ring and dot with a faint glow, transparent around it",
     "play scene: `Target` template (drawn under boxes)"),
    ("Box", "wooden crate with a diagonal brace and a drop shadow",
     "play scene: `Box` template, `Box.notOnTarget`"),
    ("BoxOnTarget", "crate on a target: green glow rim, green band and a round check badge instead of the brace",
     "play scene: `Box.onTarget`"),
    ("BoxSide", "crate face filling the square (no shadow)", "tilted 3D view: side faces of box cubes"),
    ("WallSide", "brick face, a shade darker than the wall top", "tilted 3D view: side faces of wall cubes"),
]
for facing, how in FACINGS.items():
    ENTRIES.append((f"Worker_{facing}_Idle", f"worker standing, {how}", "worker animation: \"walk\" and \"push\" off"))
    for i in range(1, 5):
        ENTRIES.append((f"Worker_{facing}_Walk{i}", f"worker walk cycle frame {i} of 4, {how}",
                        "worker animation: \"walk\" on"))
    for i in range(1, 3):
        ENTRIES.append((f"Worker_{facing}_Push{i}", f"worker push pose frame {i} of 2, {how}",
                        "worker animation: \"push\" on"))
for i in range(1, 5):
    ENTRIES.append((f"Worker_Win{i}", f"win dance frame {i} of 4, facing the viewer, happy face",
                    "worker animation: \"win\" on (celebration)"))
ENTRIES += [
    ("PadUp", "pad button: translucent white disc with an up arrow", "on-screen pad, `UpButtonPress`"),
    ("PadDown", "pad button: translucent disc, down arrow", "on-screen pad, `DownButtonPress`"),
    ("PadLeft", "pad button: translucent disc, left arrow", "on-screen pad, `LeftButtonPress`"),
    ("PadRight", "pad button: translucent disc, right arrow", "on-screen pad, `RightButtonPress`"),
    ("PadBase", "translucent dark disc behind the four pad buttons (a 3 x 3 button cross fits inside)",
     "on-screen pad backdrop (optional)"),
    # level display
    ("BtnUndo", "round orange button, U-turn arrow", "level screen: undo"),
    ("BtnHint", "round gold button, light bulb, diamond badge", "level screen: hint (costs a diamond)"),
    ("HintArrow", "gold arrow with a plum outline, pointing up", "play scene: the hint's push, turned to its direction"),
    ("HintStep", "small gold dot with a plum outline", "play scene: the worker's path to the hint's push"),
    ("BtnRestart", "round orange button, circular arrow", "level screen: restart"),
    ("Btn3D", "round purple button, shaded cube", "level screen: `SwitchTo3D`"),
    ("Btn2D", "round purple button, flat 2 x 2 grid", "level screen: back to the flat view"),
    ("BtnSettings", "round slate button, gear", "level screen: `OpenSettings`"),
    ("BtnMenu", "round blue button, four squares (level list)", "level screen: `menu`"),
    ("BtnRate", "round gold button, star", "rate popup / settings: `Rate`"),
    ("BtnVideo", "round pink button, play screen with a small diamond badge", "level screen: `AddButton` (rewarded video)"),
    ("BtnNext", "round green button, right arrow", "level-completed popup: next level"),
    ("BtnClose", "round red button, cross", "every popup: close"),
    ("BtnOk", "round green button, check", "confirm popups"),
    ("BtnSolveBase", "wide teal pill button, blank face (caption drawn by the build)",
     "automatic-solving button picture per language (wording index 14)"),
    ("Diamond", "cut cyan gem with a sparkle", "coin display, no-diamond and reward popups, `DiamondPlusOne`"),
    ("PopupPanel", "cream panel with a plum rim and soft shadow; uniform rounded rect, 9-slice with 56 px corners",
     "every popup background"),
    ("Panel", "dark translucent rounded strip, stretches horizontally (slice 32 px ends)", "HUD strips: title, counters"),
    ("ToggleOn", "switch track, green with a check, knob right", "music and sound switches: on"),
    ("ToggleOff", "switch track, grey with a ring, knob left", "music and sound switches: off"),
    ("IconMusic", "purple round badge with a white double note", "settings panel: music switch label"),
    ("IconSound", "blue round badge with a white speaker", "settings panel and title page: sound switch label"),
    ("Star", "gold star with a shine", "single star (popups, HUD)"),
    ("StarEmpty", "lavender-grey empty star", "single unearned star"),
    ("Confetti1", "pink paper strip", "celebration particles"),
    ("Confetti2", "yellow dot", "celebration particles"),
    ("Confetti3", "blue triangle", "celebration particles"),
    ("Confetti4", "purple star", "celebration particles"),
    ("Spark", "white glowing dot, soft edge (tinted by each particle's colour)", "fireworks scene: rockets and sparks"),
    # front end
    ("TitleBackground", "sky with rays, clouds, floating crates and diamonds over a floor strip; key art kept inside the middle 4:3",
     "start scene background (all pages)"),
    ("TitleLogo", "round wooden badge: the worker pushing a crate onto a target, no text", "title page emblem"),
] + [
    (f"PackCard{n}", f"pack button in the pack colour ({c}), crate-stack emblem on the left ({n} crate{'s' if n > 1 else ''}), "
     f"{n} of 5 difficulty pips; text area x 250..700", f"pack page: pack {n} ({name})")
    for n, c, name in ((1, "green", "Entrance"), (2, "sky blue", "Easy"), (3, "purple", "Medium"),
                       (4, "orange", "Hard"), (5, "red", "Extreme"))
] + [
    (f"UnLockPack{n}", f"level tile background, unsolved, pack {n} colour", f"level page: `UnLockPack{n}`")
    for n in range(1, 6)
] + [
    ("DonePack1", "level tile background, solved: warm gold with a soft shine", "level page: `DonePack1`"),
    ("CheckMark", "green disc with a white check", "level tile: `CheckImage`; `LevelCompletedCheck`"),
    ("Stars0", "row of three empty stars (middle one larger)", "level tile `no_Star`; level-completed popup `NoStar`"),
    ("Stars1", "star row, one gold", "`one_Star`, `OneStar`"),
    ("Stars2", "star row, two gold", "`two_Star`, `TwoStars`"),
    ("Stars3", "star row, three gold", "`three_Star`, `ThreeStars`"),
    ("BlankImage", "fully transparent square", "level tile: `BlankImage` for the check and star places"),
    ("BtnStart", "wide green pill button, blank face (caption drawn by the engine)", "title page: start"),
    ("BtnBack", "round blue button, left arrow", "pack and level pages: back"),
    ("LoadingBarBack", "dark rounded track", "loading panel `StatusBar`"),
    ("LoadingBarFill", "green gradient bar, 845 wide (its width is set to progress x 845)", "loading bar `StatusPrecess`"),
    ("Lock", "gold padlock", "locked level tiles"),
]

ENTRIES.append(("SlidingPicture", "a small walled room of the play field: a crate home on its target, the worker "
                "pushing a crate toward the next target, a third crate, a diamond and a star; light frame",
                "sliding tile puzzle scene: `PuzzleImage`"))
ENTRIES += [
    ("LinkSquare", "line-puzzle cell: pale rounded tile on a grout edge, opaque, tiles seamlessly",
     "line-puzzle player: `Square` template (tinted with the colour of the line that covers it)"),
    ("LinkEdge", "plum rounded bar 150 x 50, the outline under every line piece",
     "line-puzzle player: child of each `LinkA` to `LinkP` template"),
]
for _letter, _tag, _colour in __import__("linepuzzle").COLOURS:
    ENTRIES.append((f"LinkDot{_letter}", f"endpoint dot \"{_letter}\", {_tag} ({_colour}) in a white ring and a plum rim, "
                    f"the letter {_letter} drawn on it", f"line-puzzle player: `Dot{_letter}` template"))
    ENTRIES.append((f"LinkLine{_letter}", f"line piece, {_tag} ({_colour}) rounded bar spanning one cell step with its caps",
                    f"line-puzzle player: `Link{_letter}` template (tag \"{_tag}\")"))
ENTRIES += __import__("slide_pieces").ENTRIES
