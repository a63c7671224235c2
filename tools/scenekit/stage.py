"""The stage every mini-game performs on, as part files, and the instances a level scene makes of them.

Parts (data/scenes/parts, written by tools/make_scenes.py):
  camera            the stage camera
  stage             the stage floor, the hall and the spot; the practice backdrop with the audience;
                    the show's stars; the lights
  location_0 .. 6   the stage in the colours of each location (the hall and the audience shades)
  jury              the jury desk with its three members and chairs, and the jury canvas (crosses,
                    name plates, the alert flash); each mini-game gives the members its own jury
  slider            the hold-to-steer slider canvas, for the mini-games steered with it
  tutorial          the first levels' hint overlay, a template with the hint as an override

A level lists its objects in this order, which is the order they wake and update in: the camera,
the mini-game's controller, the stage, the mini-game's performer and props, the jury, then its
controls. The controller wakes before the jury, so a practice level hides the desk before its
members wake.
"""

from .nodes import STRETCH, call, change, comp, image, instance, node, part, rect
from .view import View

# Where the stage stands. The end-of-performance photo puts the camera at (0, 12, 0) with a 45
# degree field of view and the stage camera's turn, so the performer stands well ahead of that
# point, where that shot frames the performer and what they hold. Figures are modelled 1.8 tall;
# the performer is the star of a phone-sized screen and is shown three times that, the jury at the
# front a little smaller so all three seats fit across a portrait screen.
FIGURE_SCALE = 3.0
JURY_SCALE = 1.4
PERFORMER_Z = 13.0
STAGE = {"centre": (0, 0, 15.4), "scale": 1.08}  # the "stage_floor" disc: radius 5.4, top at y = 0
STAGE_DEPTH = 0.35 * 1.08                       # the hall floor lies this far below the stage top
JURY_Z = 9.0
SEATS = (-1.4, 0.0, 1.4)  # the jury desk's seats, in its own units
CROSS_ARM_POSITION = (-0.14, -0.005, 0)  # the crossing pose keeps the arm where it is and turns it
CROSS_ARM_ROTATION = (-20, 0, -140)  # the arm thrown out and up: "no!"
VIEW = View((0, 13.0, -7.0), 30, 40)

# Colours of each location (nine levels each): the tint of the stage floor, the practice sky round
# the backdrop, and the dark of a show night (the hall and the audience are shades of it).
LOCATIONS = [
    {"ground": (0.78, 0.95, 1.0, 1), "sky": (0.52, 0.78, 0.96, 1), "night": (0.07, 0.1, 0.26, 1)},
    {"ground": (0.86, 0.9, 1.0, 1), "sky": (0.66, 0.78, 0.96, 1), "night": (0.1, 0.12, 0.26, 1)},
    {"ground": (1.0, 0.88, 0.7, 1), "sky": (0.98, 0.76, 0.5, 1), "night": (0.24, 0.1, 0.08, 1)},
    {"ground": (1.0, 0.86, 0.92, 1), "sky": (0.98, 0.74, 0.86, 1), "night": (0.26, 0.07, 0.18, 1)},
    {"ground": (0.86, 0.76, 1.0, 1), "sky": (0.4, 0.3, 0.66, 1), "night": (0.07, 0.03, 0.17, 1)},
    {"ground": (0.8, 1.0, 0.82, 1), "sky": (0.54, 0.84, 0.62, 1), "night": (0.05, 0.17, 0.12, 1)},
    {"ground": (1.0, 0.95, 0.76, 1), "sky": (0.7, 0.84, 0.98, 1), "night": (0.13, 0.11, 0.22, 1)},
]
HALL_SHADE, AUDIENCE_SHADE = 1.6, 0.55
LIGHT_COLOURS = [[1, 0.35, 0.5, 0.85], [1, 0.85, 0.3, 0.85], [0.3, 0.8, 1, 0.85], [0.75, 0.45, 1, 0.85]]
LIGHT_X = (-3.9, -1.3, 1.3, 3.9)
# The scene controller's two fireworks go off from the back of the stage, either side of the performer.
FIREWORK_SPOTS = [[-4.0, 0.3, PERFORMER_Z + 3], [4.0, 0.3, PERFORMER_Z + 3]]
SLIDER_RANGE = 15  # the slider part's values, -15 .. 15


def shade(colour, k):
    return [round(c * k, 3) for c in colour[:3]] + [1]


def night(location):
    return list(LOCATIONS[location]["night"])


# ---- the parts ------------------------------------------------------------------------------------

def _camera():
    return node("Main Camera", comp("Camera", fieldOfView=VIEW.fov, backgroundColor=night(0)),
                tag="MainCamera", position=list(VIEW.position), rotation=[VIEW.pitch, 0, 0])


def _stage_floor():
    # The floor glasses shatter on: a thin static box under the raised stage disc, wider than the
    # disc so a glass thrown hard still lands on it, and thin so broken pieces can fall out of it.
    s = STAGE["scale"]
    return node("Stage", children=[
        # Wide enough that a glass thrown hard still lands on it and breaks at once (not 4 s later, out
        # of sight).
        node("Floor", comp("MeshRenderer", mesh="stage_floor", material={"color": [1, 1, 1, 1]}),
             comp("BoxCollider", size=[60 / s, 0.2 / s, 60 / s], center=[0, -0.1 / s, 0]),
             tag="soil", position=list(STAGE["centre"]), scale=[s, s, s]),
        node("Hall", comp("SpriteRenderer", sprite="white", color=shade(night(0), HALL_SHADE), size=[80, 60]),
             position=[0, -STAGE_DEPTH, PERFORMER_Z + 4], rotation=[90, 0, 0]),
        # A soft pool of light where the performer stands.
        node("Spot", comp("SpriteRenderer", sprite="circle", color=[1, 0.93, 0.75, 0.22], blend="Additive",
                          size=[7, 4.2]),
             position=[0, 0.03, PERFORMER_Z], rotation=[90, 0, 0]),
    ])


def _fans():
    """The front rows' seats: (name, x, y, z)."""
    out = []
    for row, (z, y0, n) in enumerate(((6.2, -0.55, 8), (7.6, -0.3, 7))):
        for k in range(n):
            x = -4.9 + k * 1.4 + (0.7 if row else 0) + 0.12 * ((k * 7 + row * 3) % 5 - 2)
            h = y0 + 0.08 * ((k * 5 + row) % 3)
            out.append(("Fan%d%d" % (row + 1, k + 1), round(x, 2), h, z))
    return out


def _audience():
    """Heads and shoulders of the front rows, dark against the lit stage."""
    dark = shade(night(0), AUDIENCE_SHADE)
    return node("Audience", children=[
        node(name, comp("SpriteRenderer", sprite="panel_round", color=dark, size=[1.5, 1.2], billboard=True),
             position=[x, y, z], children=[
                 node("Head", comp("SpriteRenderer", sprite="circle", color=dark, size=[0.85, 0.85],
                                   billboard=True), position=[0, 0.95, 0]),
             ])
        for name, x, y, z in _fans()])


def _backdrop():
    """The practice stage's backdrop (sceneBg, with the audience in front) and the show's
    decorations (starSprite)."""
    return [
        node("Backdrop", children=[
            node("Wall", comp("MeshRenderer", mesh="backdrop", material={"color": [1, 1, 1, 1], "lit": False}),
                 position=[0, 0, PERFORMER_Z + 6], rotation=[0, 180, 0]),
            _audience(),
        ], active=False),
        node("Stars", children=[
            node("ShowBackdrop", comp("MeshRenderer", mesh="backdrop",
                                      material={"color": [0.62, 0.56, 0.82, 1], "lit": False}),
                 position=[0, 0, PERFORMER_Z + 6], rotation=[0, 180, 0]),
        ] + [node("Star%d" % (i + 1), comp("MeshRenderer", mesh="star_deco", material={"color": [1, 1, 1, 1]}),
                  position=[x, y, PERFORMER_Z + 5.2], rotation=[0, 180, r], scale=[s, s, s])
             for i, (x, y, r, s) in enumerate(((-4.0, 6.6, 12, 1.1), (0, 7.2, 0, 1.4), (4.0, 6.6, -12, 1.1)))]),
    ]


def _lights():
    out = []
    for i, x in enumerate(LIGHT_X):
        colours = LIGHT_COLOURS[i:] + LIGHT_COLOURS[:i]
        swing = -24 if x < 0 else 24  # each sweeps across the middle of the stage and back
        out.append(node("Light%d" % (i + 1),
                        comp("SceneLightObject", rot=[0, 0, swing], Light="./Beam", lightColors=colours),
                        position=[x, 9.6, PERFORMER_Z + 1.5], rotation=[0, 0, -swing * 0.4],
                        children=[
                            node("Lamp", comp("MeshRenderer", mesh="stage_light", material={"color": [1, 1, 1, 1]}),
                                 rotation=[0, 180, 0], scale=[1.6, 1.6, 1.6]),
                            node("Beam", comp("SpriteRenderer", sprite="light_cone", color=[1, 1, 1, 0],
                                              blend="Additive", size=[4.4, 11]),
                                 position=[0, -0.8, -0.2]),
                        ]))
    return node("Lights", children=out)


def seat_point(i, y):
    """A point above seat i of the jury desk, y in the desk's units."""
    return (SEATS[i] * JURY_SCALE, -STAGE_DEPTH + y * JURY_SCALE, JURY_Z - 0.72 * JURY_SCALE)


def _jury_desk():
    members, chairs = [], []
    for i, x in enumerate(SEATS):
        chairs.append(node("Chair%d" % (i + 1), comp("MeshRenderer", mesh="chair", material={"color": [1, 1, 1, 1]}),
                           position=[x, 0, -0.72]))
        # Seated behind the desk, watching the stage; the mini-game adds its jury component.
        members.append(node("Jury%d" % (i + 1), comp("Animator", controller="jury"),
                            position=[x, 0, -0.72], children=[
                                node("Body", comp("SkinnedMeshRenderer", mesh="jury_member",
                                                  material={"mainTexture": "jury_look%d" % (i + 1)})),
                                # The figure's right upper arm, held from this object once the
                                # member crosses out: the crossing turns it.
                                node("RightArm", dict(comp("BoneOverride", bone="RightUpperArm"), enabled=False),
                                     position=list(CROSS_ARM_POSITION)),
                            ]))
    return node("JuryTable", comp("MeshRenderer", mesh="jury_desk", material={"color": [1, 1, 1, 1]}),
                position=[0, -STAGE_DEPTH, JURY_Z], scale=[JURY_SCALE] * 3, children=chairs + members)


def _jury_canvas():
    crosses, plates = [], []
    anchor = dict(amin=(0.5, 0), amax=(0.5, 0))
    for i in range(len(SEATS)):
        # Each seat's X light, above its juror's head: unlit (a dark red) until the juror crosses.
        cx, cy = VIEW.screen(seat_point(i, 2.2))
        crosses.append(node("Cross%d" % (i + 1), rect(pos=(cx, cy), size=(170, 170), **anchor),
                            image("cross", (0.5, 0.12, 0.2, 0.6), raycast=False),
                            comp("JuryCrossed", Image="/JuryCanvas/Cross%d" % (i + 1))))
        px, py = VIEW.screen(seat_point(i, 0.62))
        # The plate and the name on it are one object: the label draws over the plate's picture.
        # Apart from their neighbours, and long names shrink to fit their plate.
        plates.append(node("Name%d" % (i + 1), rect(pos=(px, py), size=(262, 68), **anchor),
                           image("panel_round", (0.16, 0.1, 0.3, 0.78), raycast=False),
                           comp("Text", text="", fontSize=32, color=[1, 1, 1, 1], alignment="MiddleCenter",
                                wrap=False, shrinkToFit=True, raycastTarget=False)))
    alert = node("Alert", rect(**STRETCH), image("white", (1, 0, 0, 0), raycast=False), comp("AlertImage"))
    return node("JuryCanvas", comp("Canvas", sortingOrder=1), rect(**STRETCH), children=crosses + plates + [alert])


def _slider_canvas():
    """The hold-to-steer slider at the bottom of the screen, above the advert banner.

    The slider's own rectangle is the handle's travel; the track and the touch area reach half a
    handle beyond it on each side, so the handle stays on the track at either end.
    """
    knob = 170
    wider = dict(amin=(0, 0), amax=(1, 1), size=(knob, 0))
    arrows = [node(n, rect(amin=(ax, 0.5), amax=(ax, 0.5), pos=(dx, 0), size=(84, 84)),
                   image(sprite, (1, 1, 1, 0.75), raycast=False))
              for n, sprite, ax, dx in (("Left", "arrow_left", 0, -20), ("Right", "arrow_right", 1, 20))]
    slider = node("Slider", rect(amin=(0.5, 0), amax=(0.5, 0), pos=(0, 300), size=(960 - knob, 150)),
                  comp("Slider", minValue=-SLIDER_RANGE, maxValue=SLIDER_RANGE, value=0,
                       handleRect="/Canvas/Slider/Handle"),
                  comp("SliderControl", handArea="/Canvas/Slider/HandArea"),
                  children=[
                      node("Track", rect(**wider), image("bar_back", (0.12, 0.07, 0.24, 0.72), raycast=False)),
                  ] + arrows + [
                      node("Centre", rect(size=(6, 96)), image("white", (1, 1, 1, 0.35), raycast=False)),
                      node("HandArea", rect(**wider), image("white", (1, 1, 1, 0.03)),
                           comp("SliderHandArea",
                                onPointerDown=[call("/Canvas/Slider", "SliderControl", "ClickDown")],
                                onPointerUp=[call("/Canvas/Slider", "SliderControl", "ClickUp")])),
                      node("Handle", rect(size=(knob, knob)), image("circle", (1, 0.84, 0.25, 1), raycast=False),
                           children=[node("Ring", rect(**STRETCH), image("hit_circle", (1, 1, 1, 0.95),
                                                                         raycast=False))]),
                  ])
    return node("Canvas", comp("Canvas", sortingOrder=0), rect(**STRETCH), children=[slider])


def _tutorial():
    return node("Tutorial", comp("Canvas", sortingOrder=5), rect(**STRETCH), children=[
        # The hint pulses while the performance begins and goes after its seconds.
        node("Hint", rect(amin=(0.5, 1), amax=(0.5, 1), pos=(0, -440), size=(940, 84)),
             image("panel_round", (0.16, 0.1, 0.3, 0.72), raycast=False), comp("HandTutorial", destroyDelay=6),
             children=[
                 node("Text", rect(**STRETCH),
                      comp("Text", text="", fontSize=40, color=[1, 1, 1, 1], alignment="MiddleCenter",
                           raycastTarget=False)),
             ]),
    ])


def _location_overrides(location):
    """The stage part in the colours of a location: the hall and the audience are shades of its night."""
    dark = shade(night(location), AUDIENCE_SHADE)
    overrides = {"/Stage/Hall": change(fields={"SpriteRenderer": {"color": shade(night(location), HALL_SHADE)}})}
    for name, _, _, _ in _fans():
        for path in ("/Backdrop/Audience/" + name, "/Backdrop/Audience/%s/Head" % name):
            overrides[path] = change(fields={"SpriteRenderer": {"color": dark}})
    return overrides


def location_part_name(location):
    return "location_%d" % location


def parts(generated):
    """Every part file of the shared stage, by name; `generated` opens each comment."""
    out = {
        "camera": part(generated + ": the stage camera; a level sets the night of its location",
                       [_camera()]),
        "stage": part(generated + ": the stage, the practice backdrop with the audience, the show's stars "
                                  "and the lights, in the colours of location 0",
                      [_stage_floor()] + _backdrop() + [_lights()]),
        "jury": part(generated + ": the jury desk, its members and chairs, and the jury canvas; a level "
                                 "adds its mini-game's jury component to each member",
                     [_jury_desk(), _jury_canvas()]),
        "slider": part(generated + ": the hold-to-steer slider; a level binds its value to the mini-game",
                       [_slider_canvas()]),
        "tutorial": part(generated + ": the first levels' hint overlay; a level sets the hint", [_tutorial()]),
    }
    for k in range(len(LOCATIONS)):
        out[location_part_name(k)] = part(
            generated + ": the stage at location %d" % k,
            [instance("stage", _location_overrides(k))])
    return out


# ---- what a level writes --------------------------------------------------------------------------

def camera(location):
    """The stage camera in the night of `location` (0..6)."""
    return instance("camera", {"/Main Camera": change(fields={"Camera": {"backgroundColor": night(location)}})})


def stage(location):
    """The stage, backdrop, stars and lights of `location` (0..6)."""
    return instance(location_part_name(location))


def jury(jury_type):
    """The jury desk and canvas, the members played by `jury_type` ("Balance.Jury", ...)."""
    member = comp(jury_type, rightArm="./RightArm", animator="./", meshRenderer="./Body")
    member["before"] = "Animator"
    return instance("jury", {"/JuryTable/Jury%d" % (i + 1): change(add_components=[member])
                             for i in range(len(SEATS))})


def slider(target, component, method, value_range=SLIDER_RANGE, control="SliderControl"):
    """The steering slider; its value goes to `method` of `component` on `target` as it changes.

    `control` is the slider's control component: "SliderControl", or a mini-game's own copy
    ("Bounce.SliderControl", "Fall.SliderControl"), which then takes the hand area's press and
    release."""
    fields = {"onValueChanged": [call(target, component, method)]}
    if value_range != SLIDER_RANGE:
        fields.update(minValue=-value_range, maxValue=value_range)
    if control == "SliderControl":
        return instance("slider", {"/Canvas/Slider": change(fields={"Slider": fields})})
    own = comp(control, handArea="/Canvas/Slider/HandArea")
    return instance("slider", {
        "/Canvas/Slider": change(fields={"Slider": fields}, remove_components=["SliderControl"],
                                 add_components=[own]),
        "/Canvas/Slider/HandArea": change(fields={"SliderHandArea": {
            "onPointerDown": [call("/Canvas/Slider", control, "ClickDown")],
            "onPointerUp": [call("/Canvas/Slider", control, "ClickUp")]}}),
    })


def performer(character, controller, children=()):
    """The performer, played by the mini-game's `character` component (its Character, walking in to
    `pos`) with the animator `controller`: it starts off the left of the stage facing its walk, as
    tall as the stage shows it, with its skinned body and a soft floor shadow, then `children` (the
    props it holds)."""
    s = FIGURE_SCALE
    return node("Performer", character, comp("Animator", controller=controller),
                position=[-8, 0, PERFORMER_Z], rotation=[0, 90, 0], scale=[s, s, s], children=[
                    node("Body", comp("SkinnedMeshRenderer", mesh="performer",
                                      material={"mainTexture": "performer_look"})),
                    node("Shadow", comp("SpriteRenderer", sprite="circle", color=[0, 0, 0, 0.28], size=[0.9, 0.6]),
                         position=[0, 0.012, 0.02], rotation=[90, 0, 0]),
                ] + list(children))


def tutorial(hint):
    """The hint overlay the controller puts up on the first levels (a template named "Tutorial")."""
    return instance("tutorial", {"/Tutorial/Hint/Text": change(fields={"Text": {"text": hint}})})


def performance_fields(location, tuning, props, start_delay="startDelay", tutorial="Tutorial",
                       audio_source="/GameManager"):
    """The shared performance fields of a mini-game controller at `location` for its tuning, then
    the mini-game's own `props`.

    Only the fields the controller has are written, as its row of the performance table says: the
    tuning's playSecond and musicDelay where it holds them, its startDelay under `start_delay`
    (Dance: "gameStartDelay"), the tutorial template unless `tutorial` is None, the music player
    unless `audio_source` is None (the games whose performer plays the song)."""
    place = LOCATIONS[location]
    fields = {}
    for key in ("playSecond",):
        if key in tuning:
            fields[key] = tuning[key]
    if "startDelay" in tuning:
        fields[start_delay] = tuning["startDelay"]
    if "musicDelay" in tuning:
        fields["musicDelay"] = tuning["musicDelay"]
    fields.update({
        "sceneBg": "/Backdrop", "sceneBgColor": list(place["sky"]),
        "juryConfig": {"Settings": {"clickArmPos": list(CROSS_ARM_POSITION), "clickArmRot": list(CROSS_ARM_ROTATION),
                                    "_JuryName": ["Jury1", "Jury2", "Jury3"],
                                    "_JuryTexture": ["jury_look1", "jury_look2", "jury_look3"]}},
        "canvas": "/JuryCanvas", "juryTable": "/JuryTable", "starSprite": "/Stars",
        "sceneConfig": {"ground": list(place["ground"]), "backGround": list(place["night"])},
        "ground": "/Stage/Floor", "Camera": "/Main Camera", "character": "/Performer",
    })
    if tutorial:
        fields["tutorialCanvas"] = tutorial
    fields.update({
        "juries": ["/JuryTable/Jury%d" % (i + 1) for i in range(len(SEATS))],
        "juryCrosseds": ["/JuryCanvas/Cross%d" % (i + 1) for i in range(len(SEATS))],
        "juryNames": ["/JuryCanvas/Name%d" % (i + 1) for i in range(len(SEATS))],
    })
    if audio_source:
        fields["audioSource"] = audio_source
    fields.update(props)
    return fields
