"""The portrait reference screen the interface is laid out on, and the stage camera's projection
onto it."""
import math

REF_W, REF_H = 1080, 1920


class View:
    """The stage camera: looks along +Z turned down by `pitch` degrees, `fov` degrees high.

    screen() says where a stage point lands on the portrait reference screen, so the interface that
    belongs to stage objects (the jury's crosses and name plates) can be laid over them.
    """

    def __init__(self, position, pitch, fov):
        self.position, self.pitch, self.fov = position, pitch, fov

    def screen(self, p):
        """(x from the screen's middle, y from its bottom) in reference pixels."""
        t = math.radians(self.pitch)
        d = [p[i] - self.position[i] for i in range(3)]
        depth = -d[1] * math.sin(t) + d[2] * math.cos(t)
        up = d[1] * math.cos(t) + d[2] * math.sin(t)
        half = math.tan(math.radians(self.fov) / 2) * depth
        return (round(d[0] / (half * REF_W / REF_H) * REF_W / 2),
                round((up / half + 1) * REF_H / 2))
