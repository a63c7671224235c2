"""Scene-file pieces: objects, components, interface rectangles, pictures, labels, event bindings,
and instances of part files with their overrides (the forms of docs/ARCHITECTURE.md "Scene files").

Everything returns plain dicts and lists, written out as they are; keyword arguments keep the
order they are given in.
"""

WHITE = (1, 1, 1, 1)


def node(name, *components, children=None, active=True, **kw):
    """An object: its components, then children, an "active": false when off, then tag/position/..."""
    o = {"name": name, "components": list(components)}
    if children:
        o["children"] = children
    if not active:
        o["active"] = False
    o.update(kw)
    return o


def comp(type_name, **fields):
    return {"type": type_name, "fields": fields}


def rect(pos=(0, 0), size=(100, 100), amin=(0.5, 0.5), amax=(0.5, 0.5), pivot=(0.5, 0.5)):
    """An interface rectangle: anchors (amin, amax) on the parent, a position from them, a size."""
    return comp("RectTransform", anchorMin=list(amin), anchorMax=list(amax), anchoredPosition=list(pos),
                sizeDelta=list(size), pivot=list(pivot))


STRETCH = dict(amin=(0, 0), amax=(1, 1), size=(0, 0))


def stretch(inset=0):
    """A rectangle over the whole parent, `inset` in from each edge."""
    return rect(size=(-2 * inset, -2 * inset), amin=(0, 0), amax=(1, 1))


def image(sprite=None, color=WHITE, raycast=None, **extra):
    """A picture; raycast True/False writes whether it takes presses (left out: the default, it does)."""
    f = {"sprite": sprite} if sprite else {}
    f["color"] = list(color)
    if raycast is not None:
        f["raycastTarget"] = raycast
    f.update(extra)
    return comp("Image", **f)


def text(t, size, color=WHITE, **extra):
    return comp("Text", text=t, fontSize=size, color=list(color), **extra)


def call(target, component, method, args=None):
    """One event binding: `method` of `component` on the object at `target`."""
    b = {"target": target, "component": component, "method": method}
    if args is not None:
        b["args"] = args
    return b


def click(target, component, method, args=None):
    """A button that makes one call."""
    return comp("Button", onClick=[call(target, component, method, args)])


# ---- parts ----------------------------------------------------------------------------------------

def part(comment, objects, templates=None):
    """A part file: objects (and templates) that scenes instance."""
    p = {"comment": comment, "objects": objects}
    if templates:
        p["templates"] = templates
    return p


def instance(name, overrides=None):
    """An entry that builds the part parts/<name>.json in place, changed by `overrides`
    ({object path in the part: change}, see change())."""
    i = {"instance": name}
    if overrides:
        i["overrides"] = overrides
    return i


def change(fields=None, add_components=None, add_children=None, remove_components=None, **placement):
    """What an override does to one object of a part: `fields` {component type: {field: value}},
    components added (a component may say "before": TYPE) or removed (by type), children added, and
    active / tag / position / rotation / scale set."""
    c = {}
    if remove_components:
        c["removeComponents"] = list(remove_components)
    if add_components:
        c["addComponents"] = list(add_components)
    if fields:
        c["fields"] = fields
    c.update(placement)
    if add_children:
        c["addChildren"] = list(add_children)
    return c


REMOVE = {"remove": True}
