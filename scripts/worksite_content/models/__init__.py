"""Generated models (models/*.glb), one module per place: each module's MODELS maps a model's path
under the content root to the function that builds its Mesh (worksite_content.meshes)."""
import importlib
import pkgutil
from pathlib import Path


def modules():
    here = Path(__file__).resolve().parent
    return [importlib.import_module(f"{__name__}.{info.name}")
            for info in sorted(pkgutil.iter_modules([str(here)]), key=lambda i: i.name)]


def build():
    out = {}
    for mod in modules():
        for path, make in mod.MODELS.items():
            if path in out:
                raise ValueError(f"{mod.__name__}: model {path} is built twice")
            out[path] = make().glb()
    return out
