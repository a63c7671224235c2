"""Sing: the performer sings at the microphone while backing dancers dance; every few beats a note
card with six note buttons comes up at the bottom of the screen, the bubble by the singer shows the
note it wants, and the player taps that note.

Cards are dealt a whole number of beats apart at the pace every Sing song shares with the stage's
default music (128 beats a minute), so they keep time with the song: six beats a card at the first
location, two at the last.
"""
from scenekit import STRETCH, call, comp, image, node, rect, stage

BPM = 128  # the pace of every Sing song and of the stage's default music
# By location: the last deals a card every two beats (0.94 s), half again as many taps as the
# location before, so a careless aim shows.
BEATS_PER_CARD = (6, 6, 5, 4, 4, 3, 2)
NOTES = ("c", "d", "e", "f", "g", "a")
SONG_DELAY = 0.3  # the song starts with the first card
WALK_SECONDS = 3.0  # a dancer's walk to its spot
MIC_AHEAD = 0.32  # the stand's microphone is this far in front of its singer (model units)
DANCER_SCALE = 2.6
# Clip lengths of the dances (seconds at speed 1): each is sped so one round takes a bar.
DANCE_LENGTHS = {1: 2.0, 2: 2.0, 3: 1.6, 4: 1.6, 5: 2.0}
# The backing dancers: where they dance, their outfit and dance, by location. The first locations
# have two dancing where they stand; later ones walk in from the wings, and the last have four.
SPOTS = {2: ((-3.1, 15.6), (3.1, 15.6)),
         4: ((-3.6, 15.2), (3.6, 15.2), (-1.7, 17.0), (1.7, 17.0))}
# The card spans the bottom of the screen above the advert banner and below the jury's faces. Its
# buttons stand in a zigzag, low and high in turn like a tune, so six thumb-sized buttons fit
# across a portrait screen.
CARD_SIZE = (1060, 300)
CARD_BOTTOM = 150
BUTTON = 176
BUTTON_STEP = 170  # between neighbours across; with the zigzag they are 180 apart
ZIGZAG = 30        # up and down from the middle of the buttons' band
BUTTON_GRID = [(BUTTON_STEP * (k - 2.5), -14 + (ZIGZAG if k % 2 else -ZIGZAG)) for k in range(6)]
RIGHT_COLOUR = [0.35, 0.95, 0.4, 1]
WRONG_COLOUR = [1, 0.32, 0.32, 1]
HINT_COLOUR = [1, 0.87, 0.2, 1]


def lerp(a, b, t):
    return a + (b - a) * t


def tuning(location):
    """Sing at location 0..6: cards closer together, longer songs, more dancers."""
    d = location / 6
    beats = BEATS_PER_CARD[location]
    dancers = 2 if location < 3 else 4
    return {
        "playSecond": int(round(lerp(20, 30, d))),
        "startDelay": 2.0,
        "failSecond": 2,
        "secondPer": round(beats * 60 / BPM, 5),
        "song": "sing_song_%d" % (location + 1),
        "dancers": dancers,
        "walkIn": location >= 2,
    }


def bar_seconds():
    return 4 * 60 / BPM


def dancer(i, location, spot, walk_in):
    x, z = spot
    number = (location + i) % len(DANCE_LENGTHS) + 1
    look = (location + i) % 4 + 1
    s = DANCER_SCALE
    side = -1 if x < 0 else 1
    start = [side * 9.5, 0, z] if walk_in else [x, 0, z]
    return node("Dancer%d" % (i + 1),
                comp("Dancer", animator="./", walkPos=[x, 0, z], walkRot=[0, -90 * side, 0],
                     WalkAfterDance=walk_in, JustDance=not walk_in, danceNumber=number),
                comp("Animator", controller="sing_dancer",
                     speed=round(DANCE_LENGTHS[number] / bar_seconds(), 4)),
                position=start, rotation=[0, -90 * side if walk_in else 180, 0], scale=[s, s, s], children=[
                    node("Body", comp("SkinnedMeshRenderer", mesh="performer",
                                      material={"mainTexture": "sing_dancer_%d" % look})),
                    node("Shadow", comp("SpriteRenderer", sprite="circle", color=[0, 0, 0, 0.25], size=[0.9, 0.6]),
                         position=[0, 0.012, 0.02], rotation=[90, 0, 0]),
                ])


def performer(location, t):
    s = stage.FIGURE_SCALE
    count = t["dancers"]
    walk_in = t["walkIn"]
    # Walkers dance from the first beat of a bar, as the ones who stand do.
    dancer_delay = SONG_DELAY + (2 * bar_seconds() - WALK_SECONDS if walk_in else 0)
    return [
        node("Performer",
             comp("Sing.Character", animator="./", audioSource="./", pos=[0, 0, stage.PERFORMER_Z],
                  dancers=["/Dancer%d" % (i + 1) for i in range(count)],
                  songDelay=SONG_DELAY, animDelay=SONG_DELAY, dancerDelay=round(dancer_delay, 4)),
             comp("Animator", controller="sing_performer"),
             comp("AudioSource", clip=t["song"], loop=True),
             position=[-8, 0, stage.PERFORMER_Z], rotation=[0, 90, 0], scale=[s, s, s], children=[
                 node("Body", comp("SkinnedMeshRenderer", mesh="performer",
                                   material={"mainTexture": "performer_look"})),
                 node("Shadow", comp("SpriteRenderer", sprite="circle", color=[0, 0, 0, 0.28], size=[0.9, 0.6]),
                      position=[0, 0.012, 0.02], rotation=[90, 0, 0]),
             ]),
        # The stand she sings into, waiting at the front of the stage.
        node("Microphone", comp("MeshRenderer", mesh="microphone", material={"color": [1, 1, 1, 1]}),
             position=[0, 0, round(stage.PERFORMER_Z - MIC_AHEAD * s, 3)], rotation=[0, 180, 0], scale=[s, s, s]),
    ] + [dancer(i, location, spot, walk_in) for i, spot in enumerate(SPOTS[count])]


def disabled(component):
    component["enabled"] = False
    return component


def note_canvas(second_per):
    """The dispenser: the bubble by the singer with the wanted note, and the cards it deals."""
    hint = node("Hint", rect(pos=(0, -205), size=(120, 120)),
                disabled(image("arrow_down", HINT_COLOUR, raycast=False)))
    display = node("Display", rect(size=(250, 250)), disabled(image(None, raycast=False, preserveAspect=True)),
                   children=[hint])
    # Beside the singer at the height of her hands, clear of the dancers' faces and near the card.
    bubble = node("Bubble", rect(amin=(0.5, 1), amax=(0.5, 1), pos=(280, -850), size=(320, 320)),
                  image("circle", (1, 1, 1, 0.9), raycast=False),
                  children=[
                      # The bubble's tail of small puffs leads to the singer's head.
                      node("Puff1", rect(pos=(-160, 120), size=(70, 70)), image("circle", (1, 1, 1, 0.85), raycast=False)),
                      node("Puff2", rect(pos=(-205, 170), size=(40, 40)), image("circle", (1, 1, 1, 0.8), raycast=False)),
                      display,
                      node("Ring", rect(size=(300, 300)), disabled(image("sing_hint_ring", (1, 1, 1, 0), raycast=False))),
                  ], active=False)
    dispenser = node("Dispenser", rect(**STRETCH),
                     comp("Sing.TargetManager", secondPer=second_per, target="NoteCard", selectedImage="/NoteCanvas/Dispenser/Bubble/Display",
                          bubble="/NoteCanvas/Dispenser/Bubble", voice="./",
                          ring="/NoteCanvas/Dispenser/Bubble/Ring"),
                     comp("AudioSource"),
                     children=[bubble])
    return node("NoteCanvas", comp("Canvas", sortingOrder=2), rect(**STRETCH), children=[dispenser])


def note_button(k, note, at):
    path = "^/Note%d" % (k + 1)
    name = "sing_note_" + note
    return node("Note%d" % (k + 1), rect(pos=at, size=(BUTTON, BUTTON)),
                image(name, preserveAspect=True),
                comp("Button", onClick=[call(path, "Sing.Nota", "Click")]),
                comp("Sing.Nota", Target="^/", nota=path, sound=name),
                children=[
                    # The first levels' hint: a ring beating round the wanted note.
                    node("Hint", rect(size=(BUTTON + 40, BUTTON + 40)),
                         disabled(image("sing_hint_ring", HINT_COLOUR, raycast=False))),
                ])


def note_card():
    w, h = CARD_SIZE
    return node("NoteCard",
                rect(amin=(0.5, 0), amax=(0.5, 0), pos=(0, CARD_BOTTOM + h / 2), size=CARD_SIZE),
                image("panel_round", (0.16, 0.1, 0.3, 0.82), raycast=False, type="Sliced"),
                comp("Sing.Target", _trueColor=RIGHT_COLOUR, _falseColor=WRONG_COLOUR,
                     notaSprites=["^/Note%d" % (k + 1) for k in range(len(NOTES))], timer="^/TimerBack/Timer"),
                children=[
                    # The card's time running out along its top.
                    node("TimerBack", rect(pos=(0, h / 2 - 20), size=(w - 160, 18)),
                         image("bar_back", (0.05, 0.03, 0.12, 0.6), raycast=False, type="Sliced"),
                         children=[node("Timer", rect(**STRETCH),
                                        image("bar_fill", (1, 0.84, 0.25, 1), raycast=False, type="Filled",
                                              fillMethod="Horizontal"))]),
                ] + [note_button(k, note, at) for k, (note, at) in enumerate(zip(NOTES, BUTTON_GRID))])


def build(level, t):
    manager = node("GameManager", comp("Sing.GameManager", **stage.performance_fields(
        level.location, t, {"failSecond": t["failSecond"], "targetManager": "/NoteCanvas/Dispenser"},
        tutorial=None, audio_source=None)))
    return {
        "objects": [stage.camera(level.location), manager, stage.stage(level.location)]
        + performer(level.location, t) + [stage.jury("Sing.Jury"), note_canvas(t["secondPer"])],
        "templates": {"NoteCard": note_card()},
    }
