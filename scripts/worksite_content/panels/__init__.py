"""On-screen control panels, one module per kind of machine. A level puts the panels it needs into
its own canvas (`canvas`), so they come and go with the level; its set-up switches them on."""
from ..nodes import comp


def ui_rect(**fields):
    return {"type": "UiRect", "fields": fields}


def slot(group):
    """Marks a control the player may move and resize with its `group` ("wheel", "pedals", "tools")."""
    return {"type": "ControlSlot", "fields": {"group": group}}


def label(text, size=22):
    return {"name": "Label", "components": [{"type": "UiText", "fields": {"text": text, "fontSize": size, "color": "#ffffff"}}]}


def canvas(children, name="Panels"):
    """The level's own UI canvas. It sorts below the play scene's canvas, so the briefing, pause and
    end panels stay on top of the machine controls."""
    return {"name": name, "components": [comp("UiCanvas", referenceWidth=1280, referenceHeight=720, sortOrder=-1)],
            "children": list(children)}
