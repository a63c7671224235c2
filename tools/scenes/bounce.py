"""Bounce: a ball flies in arcs to random spots on the stage; the player slides the performer with
the slider so the ball comes down on the performer's kick, which sends it up again. A ball that
lands too far off is missed."""
from scenekit import comp, image, node, rect, stage

# The slider's values are the performer's X on stage and bound where the ball lands: -3 .. 3 keeps
# the performer, the ball and its marker on a portrait screen.
SLIDER_RANGE = 3
# The performer stands further back than on the other stages, in the middle of the stage disc, so
# the ball, which comes down two units in front of it, lands clear of the jury's crosses on a show.
PERFORMER_Z = stage.PERFORMER_Z + 2
BALL_Z = PERFORMER_Z - 2
# Where the performer's kick meets the ball: 0.4 to its right.
KICK_SIDE = 0.4
# The walk-in: from off stage to the middle at 7 units a second, then a 0.5 s turn, then the 1 s
# serve. The performance must start after the turn and before the serve lands, or the served
# ball's landing is not counted and play never begins.
WALK_FROM = -8.0
WALK_SECONDS = abs(WALK_FROM) / 7
TURN_SECONDS, SERVE_SECONDS = 0.5, 1.0
START_DELAY = 2.0
# The ball is the stage's beach ball (radius 0.25) blown up to rest on the floor at height 0.4.
BALL_SCALE = 1.6
HINT = "Slide to where the ball comes down!"
# Nothing on this stage moves under physics (the ball flies its curve in code, and the stage floor's
# collider meets nothing), so the scene steps its physics seldom: the frames stay cheap on a phone.
FIXED_STEP = 0.2


def lerp(a, b, t):
    return a + (b - a) * t


def tuning(location):
    """Bounce at location 0..6: faster flights, a tighter catch, wilder heights, longer shows."""
    d = location / 6
    t = {
        "playSecond": int(round(lerp(20, 30, d))),
        "startDelay": START_DELAY,
        "musicDelay": 0.2,
        "rotSpeed": round(lerp(0.7, 1.15, d), 3),  # a flight lasts 1.43 s .. 0.87 s
        "posDis": round(lerp(0.8, 0.45, d), 3),
        "minY": round(lerp(4.0, 2.5, d), 2),
        "maxY": round(lerp(6.0, 7.5, d), 2),
    }
    assert WALK_SECONDS + TURN_SECONDS < t["startDelay"] < WALK_SECONDS + TURN_SECONDS + SERVE_SECONDS
    # A ball may come down at either end of the slider; the kick, 0.4 to the performer's right,
    # reaches the left end only while the catch is at least that wide.
    assert t["posDis"] >= KICK_SIDE
    return t


def floor_sprite(name, sprite, colour, size, **kw):
    """A picture lying flat on the stage floor."""
    return node(name, comp("SpriteRenderer", sprite=sprite, color=colour, size=size),
                rotation=[90, 0, 0], **kw)


def performer():
    s = stage.FIGURE_SCALE
    return node("Performer",
                comp("Bounce.Character", animator="./", pos=[0, 0, PERFORMER_Z], bounce="/BounceCanvas/Bounce",
                     ballParent="/BallParent", PrefabBall="Ball", catchMark="/CatchMark",
                     missSound="./MissSound", serveSound="./ServeSound", kickEffect="KickBurst",
                     missEffect="MissPuff"),
                comp("Animator", controller="bounce_performer"),
                position=[WALK_FROM, 0, PERFORMER_Z], rotation=[0, 90, 0], scale=[s, s, s], children=[
                    node("Body", comp("SkinnedMeshRenderer", mesh="performer",
                                      material={"mainTexture": "performer_look"})),
                    floor_sprite("Shadow", "circle", [0, 0, 0, 0.28], [0.9, 0.6], position=[0, 0.012, 0.02]),
                    node("MissSound", comp("AudioSource", clip="bounce_miss")),
                    node("ServeSound", comp("AudioSource", clip="swoosh", volume=0.55)),
                ])


def ball():
    """The ball template: served from the right wing, it flies with its shadow and landing marker."""
    b = BALL_SCALE
    return node("Ball",
                comp("Bounce.Ball", audioSource="./", shadow="./Shadow", marker="./Marker", body="./Body"),
                comp("AudioSource", clip="ball_bounce"),
                position=[6.5, 3.2, BALL_Z], children=[
                    # Its own shadow, not the renderer's: that one is gone by 4 units up, and the ball
                    # is easiest to follow when its shadow shows at the top of every arc too.
                    node("Body", comp("MeshRenderer", mesh="ball", material={"color": [1, 1, 1, 1]},
                                      castShadow=False),
                         scale=[b, b, b]),
                    floor_sprite("Shadow", "circle", [0.05, 0.02, 0.12, 0.42], [0.95, 0.7]),
                    floor_sprite("Marker", "bounce_target", [1, 0.62, 0.12, 1], [0.95, 0.95]),
                ])


def effects():
    """A kick sparkles; a miss throws up dust and leaves a red cross that fades where the ball fell."""
    burst = dict(looping=False, playOnAwake=True, emissionRate=0, destroyWhenDone=True)
    return {
        "KickBurst": node("KickBurst", comp("ParticleSystem", duration=0.3, burstCount=14, startSpeed=5,
                                            startLifetime=0.45, startSize=0.35, spread=70, gravity=6,
                                            startColor=[1, 0.9, 0.4, 1], sprite="sparkle", **burst)),
        "MissPuff": node("MissPuff", comp("ParticleSystem", duration=0.9, burstCount=22, startSpeed=2.4,
                                          startLifetime=0.8, startSize=0.6, spread=85, gravity=-0.5,
                                          startColor=[0.45, 0.36, 0.62, 0.55], sprite="circle", additive=False,
                                          **burst),
                         children=[
                             node("Cross", comp("ParticleSystem", duration=0.9, burstCount=1, startSpeed=0,
                                                startLifetime=0.9, startSize=1.3, spread=0, gravity=0,
                                                startColor=[1, 0.25, 0.3, 1], sprite="cross", additive=False,
                                                **burst),
                                  position=[0, 0.7, 0]),
                         ]),
    }


def bounce_indicator():
    """The badge that comes back after each kick; a tap puts it away."""
    badge = node("Bounce", rect(amin=(1, 1), amax=(1, 1), pos=(-120, -300), size=(170, 170)),
                 image("bounce_badge"),
                 comp("Bounce.Bounce", Character="/Performer", image="/BounceCanvas/Bounce"),
                 comp("Button", onClick=[{"target": "/BounceCanvas/Bounce", "component": "Bounce.Bounce",
                                          "method": "Click"}]))
    badge["components"][1]["enabled"] = False  # shown after the first kick
    return node("BounceCanvas", comp("Canvas", sortingOrder=2), rect(amin=(0, 0), amax=(1, 1), size=(0, 0)),
                children=[badge])


def build(level, t):
    manager = node("GameManager",
                   comp("Bounce.GameManager", **stage.performance_fields(
                       level.location, t, {"posDis": t["posDis"], "minY": t["minY"], "maxY": t["maxY"]})),
                   comp("AudioSource", loop=True))
    return {
        "fixedTimestep": FIXED_STEP,
        "objects": [stage.camera(level.location), manager, stage.stage(level.location),
                    node("BallParent", comp("BallParent", slider="/Canvas/Slider", rotSpeed=t["rotSpeed"])),
                    performer(),
                    floor_sprite("CatchMark", "hit_circle", [0.29, 0.17, 0.42, 0.7], [2 * t["posDis"]] * 2,
                                 position=[KICK_SIDE, 0.03, BALL_Z]),
                    stage.jury("Bounce.Jury"),
                    stage.slider("/Performer", "Bounce.Character", "Move", SLIDER_RANGE,
                                 control="Bounce.SliderControl"),
                    bounce_indicator()],
        "templates": {"Tutorial": stage.tutorial(HINT), "Ball": ball(), **effects()},
    }
