"""A step of a level ("drive to the bin"), switched on by the level's set-up or objective when the
step begins. It draws nothing: the HUD's objective line shows the words of the level's stages
(level.json "objectives"), and a stage may end when its step switches. Showing one step hides the
other steps beside it (InstructionPanel), so each step replaces the one before."""
from ..nodes import instance

PREFAB = "prefabs/panels/Instruction.json"


def build():
    return {"name": "Instruction", "active": False, "components": [{"type": "InstructionPanel", "fields": {}}]}


def place(name, active=None):
    return instance(PREFAB, name=name, active=active)
