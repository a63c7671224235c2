"""Piano: the performer sits down at the piano and plays the song; on the keyboard at the bottom of
the screen one key after another lights up, and the player taps each lit key before the next one
lights. The keys light on the song's beats (128 a minute, the stage song's tempo too), sooner and
among more keys as the locations go by."""
import math

from scenekit import STRETCH, call, comp, image, node, plan, rect, stage

BEAT = 60 / 128  # seconds
NOTES = ["C5", "D5", "E5", "G5", "A5", "C6", "D6"]  # the keys' notes, left to right (Piano::kKeyNotes)
KEY_COLOURS = {
    "_empty": [1, 1, 1, 1],          # an unlit key
    "_select": [1, 0.74, 0.16, 1],   # the lit key: warm gold
    "_true": [0.36, 0.88, 0.5, 1],   # a rightly tapped key
    "_false": [1, 0.3, 0.38, 1],     # a wrongly tapped key
}
# The furniture of each location: the piano, its stool and the chair beside it.
# The grand and the chair are white for these colours; the stool has its own, which these tint.
FURNITURE = [
    {"piano": [0.2, 0.17, 0.3, 1], "stool": [1, 1, 1, 1], "chair": [1, 0.62, 0.78, 1]},
    {"piano": [0.97, 0.96, 1, 1], "stool": [0.85, 0.9, 1, 1], "chair": [0.55, 0.75, 1, 1]},
    {"piano": [1, 0.55, 0.72, 1], "stool": [1, 0.92, 0.8, 1], "chair": [1, 0.84, 0.45, 1]},
    {"piano": [0.45, 0.68, 1, 1], "stool": [0.9, 0.95, 1, 1], "chair": [1, 0.6, 0.75, 1]},
    {"piano": [0.62, 0.45, 0.95, 1], "stool": [1, 0.9, 1, 1], "chair": [1, 0.82, 0.4, 1]},
    {"piano": [0.3, 0.78, 0.62, 1], "stool": [1, 1, 0.9, 1], "chair": [0.97, 0.96, 1, 1]},
    {"piano": [1, 0.8, 0.32, 1], "stool": [1, 0.95, 0.85, 1], "chair": [0.62, 0.45, 0.95, 1]},
]

# Where the performer sits: right of the middle, facing the grand piano that stretches away to the
# left, the audience on the performer's right as at a concert, turned a little towards it (the
# stool and the keys as the "piano" pose expects them, scaled with the figure). The walk-in comes
# from the right wing.
SEAT = (1.9, stage.PERFORMER_Z + 1.0)
FACING = 232  # degrees about Y: +Z turned to -X and towards the audience
WALK_IN = 7.0  # units the walk-in covers
STOOL_TO_PIANO = 0.72  # the piano's origin stands this far in front of the stool (its units)

# Nothing on this stage moves under physics (the stage floor's collider is all it has), so its
# physics steps seldom and the frames stay cheap.
FIXED_STEP = 0.2

# The keyboard along the bottom of the screen, above the advert banner and below the jury's plates.
KEYBOARD_Y, KEYBOARD_H, KEYBOARD_W = 305, 290, 1040
KEY_H, KEY_GAP, KEYS_W = 250, 12, 1000


def tuning(location):
    """Piano at location 0..6: the keys light every 3 beats at first, every 1.5 at the end, among
    five keys at first and seven at the end; the performances grow longer."""
    beats = [3, 2.5, 2.5, 2, 2, 1.5, 1.5][location]
    return {
        "playSecond": [20, 22, 24, 25, 26, 28, 30][location],
        "startDelay": 1.5,
        "newKeySecond": round(beats * BEAT, 5),
        "keyCount": [5, 5, 6, 6, 7, 7, 7][location],
    }


def _forward(distance):
    a = math.radians(FACING)
    return (distance * math.sin(a), distance * math.cos(a))


def performer():
    s = stage.FIGURE_SCALE
    back_x, back_z = _forward(-WALK_IN)
    return node("Performer",
                comp("Piano.Character", animator="./", audioSource="./", pos=[SEAT[0], 0, SEAT[1]],
                     songDelay=0.3, animDelay=0.3),
                comp("Animator", controller="piano_performer"),
                comp("AudioSource", clip="piano_song", loop=True),
                position=[round(SEAT[0] + back_x, 3), 0, round(SEAT[1] + back_z, 3)], rotation=[0, FACING, 0],
                scale=[s, s, s], children=[
                    node("Body", comp("SkinnedMeshRenderer", mesh="performer",
                                      material={"mainTexture": "performer_look"})),
                    node("Shadow", comp("SpriteRenderer", sprite="circle", color=[0, 0, 0, 0.28], size=[0.9, 0.6]),
                         position=[0, 0.012, 0.02], rotation=[90, 0, 0]),
                ])


def furniture(location):
    s = stage.FIGURE_SCALE
    colours = FURNITURE[location]
    dx, dz = _forward(STOOL_TO_PIANO * s)
    return [
        node("Piano", comp("MeshRenderer", mesh="grand_piano", material={"color": colours["piano"]}),
             position=[round(SEAT[0] + dx, 3), 0, round(SEAT[1] + dz, 3)], rotation=[0, FACING - 180, 0],
             scale=[s, s, s], children=[
                 node("Keys", comp("MeshRenderer", mesh="grand_piano_keys", material={"color": [1, 1, 1, 1]})),
             ]),
        node("Stool", comp("MeshRenderer", mesh="piano_stool", material={"color": colours["stool"]}),
             position=[SEAT[0], 0, SEAT[1]], scale=[s, s, s]),
        node("Chair", comp("MeshRenderer", mesh="concert_chair", material={"color": colours["chair"]}),
             position=[3.7, 0, stage.PERFORMER_Z + 3.6], rotation=[0, 200, 0], scale=[s, s, s]),
    ]


def _key(i, count, hints):
    width = (KEYS_W - (count - 1) * KEY_GAP) / count
    x = -KEYS_W / 2 + width / 2 + i * (width + KEY_GAP)
    path = "/Keyboard/Key%d" % (i + 1)
    hint = image("piano_hand", raycast=False, preserveAspect=True)
    hint["enabled"] = False  # shown by the keyboard on the first levels only
    # The key's first child is its hint, a hand pointing up at it, on the scenes the first levels of
    # the cycle play; elsewhere its first child is the note's name, which has no picture. The flash of a right
    # tap goes over both.
    children = [
        node("Hint", rect(pos=(0, -KEY_H / 2 + 95), size=(min(width - 10, 120), 150)), hint,
             comp("Piano.HandTutorial")),
    ] if hints else []
    children += [
        node("Note", rect(amin=(0.5, 1), amax=(0.5, 1), pos=(0, -46), size=(width, 60)),
             comp("Text", text=NOTES[i][0], fontSize=44, color=[0.29, 0.17, 0.42, 0.75],
                  alignment="MiddleCenter", raycastTarget=False)),
        node("Glow", rect(**STRETCH), image("piano_key", (1, 1, 1, 0), raycast=False, type="Sliced")),
    ]
    return node("Key%d" % (i + 1),
                rect(amin=(0.5, 0), amax=(0.5, 0), pos=(round(x, 1), KEYBOARD_Y), size=(round(width, 1), KEY_H)),
                image("piano_key", KEY_COLOURS["_empty"], type="Sliced"),
                comp("Piano.PianoKey", image="./", PianoKeyManager="/Keyboard", audioSource="./", glow="./Glow"),
                comp("AudioSource", clip="piano_note_" + NOTES[i]),
                comp("EventTrigger", onPointerDown=[call(path, "Piano.PianoKey", "Click")],
                     onPointerUp=[call("/Keyboard/Hand", "MouseHand", "SetImageHide")]),
                children=children)


def keyboard(t, hints):
    count = t["keyCount"]
    hand = image("piano_hand", raycast=False, preserveAspect=True)
    hand["enabled"] = False  # shown while a finger is down
    return node("Keyboard",
                comp("Canvas", sortingOrder=2), rect(**STRETCH),
                comp("Piano.PianoKeyManager", pianoKeys=["/Keyboard/Key%d" % (i + 1) for i in range(count)],
                     newKeySecond=t["newKeySecond"], tutorialSecond=6, **KEY_COLOURS),
                children=[
                    # A release anywhere puts the hand away.
                    node("TouchArea", rect(**STRETCH), image("white", (1, 1, 1, 0)),
                         comp("EventTrigger", onPointerUp=[call("/Keyboard/Hand", "MouseHand", "SetImageHide")])),
                    node("Frame", rect(amin=(0.5, 0), amax=(0.5, 0), pos=(0, KEYBOARD_Y),
                                       size=(KEYBOARD_W, KEYBOARD_H)),
                         image("panel_round", (0.16, 0.1, 0.3, 0.8), raycast=False, type="Sliced")),
                ] + [_key(i, count, hints) for i in range(count)] + [
                    node("Hand", rect(amin=(0, 0), amax=(0, 0), size=(150, 188)), hand,
                         comp("MouseHand", dif=[12, 70, 0])),
                ])


def build(level, t):
    f = FURNITURE[level.location]
    manager = node("GameManager", comp("Piano.GameManager", **stage.performance_fields(
        level.location, t, {"pianoColor": f["piano"], "piano": "/Piano", "stoolColor": f["stool"],
                            "stool": "/Stool", "chairColor": f["chair"], "chair": "/Chair", "failSecond": 2.0,
                            "pianoKeyManager": "/Keyboard"},
        tutorial=None, audio_source=None)))
    return {
        "fixedTimestep": FIXED_STEP,
        "objects": [stage.camera(level.location), manager, stage.stage(level.location), performer()]
                   + furniture(level.location) + [stage.jury("Piano.Jury"), keyboard(t, level.index <= plan.CYCLE)],
        "templates": {},
    }
