#!/usr/bin/env python3
"""Writes the seed corpora of the item-template and stage-record fuzzers from
what the game builds from the bundled stage file (`kagi --write-stage`, with
the binary given as the first argument, default build/kagi): every item
template into tests/fuzz/corpus/item/, and into tests/fuzz/corpus/stage/ one
component of each type the events and stage folders register (as
`kagi --list-types` prints them): with its fields from the built main scene
where the scene has one (more for event points, one per event type and
result), its references to other objects pointed at the objects the target
builds, else the bare type. Run it by hand when the stage or its types
change; seeds that once failed (named otherwise) are kept."""
import json
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CORPUS = os.path.join(ROOT, "tests", "fuzz", "corpus")
STAGE_FOLDERS = ("events", "stage")  # as tests/fuzz/FuzzTargets.h
PREFIX = "shipped-"


def clear(folder):
    os.makedirs(folder, exist_ok=True)
    for name in os.listdir(folder):
        if name.startswith(PREFIX):
            os.remove(os.path.join(folder, name))


def items(built):
    folder = os.path.join(CORPUS, "item")
    clear(folder)
    source = os.path.join(built, "Prefabs", "Items")
    for name in sorted(os.listdir(source)):
        if name.endswith(".json"):
            shutil.copyfile(os.path.join(source, name), os.path.join(folder, PREFIX + name[:-5]))


def local_references(value, counter=None):
    """The fuzz target builds the component on an object "e1001" beside hot
    spots "e1001/Spot0".."Spot2": references to other objects are pointed
    there (event points at "e1001" itself), so they resolve."""
    counter = counter if counter is not None else [0]
    if isinstance(value, dict):
        return {k: local_references(v, counter) for k, v in value.items()}
    if isinstance(value, list):
        return [local_references(v, counter) for v in value]
    if isinstance(value, str) and value.startswith("Events/"):
        return "e1001"
    if isinstance(value, str) and value.startswith("Canvas/"):
        counter[0] += 1
        return "e1001/Spot" + str(counter[0] % 3)
    return value


def stage_types(binary):
    types = []
    for folder in STAGE_FOLDERS:
        listed = subprocess.run([binary, "--list-types", folder], check=True, capture_output=True, text=True)
        types += listed.stdout.split()
    return types


def stage(built, binary):
    folder = os.path.join(CORPUS, "stage")
    clear(folder)
    types = stage_types(binary)
    with open(os.path.join(built, "Scenes", "MainScene.json"), encoding="utf-8") as f:
        scene = json.load(f)
    chosen = {}

    def walk(obj):
        for component in obj.get("components", []):
            kind = component.get("type")
            if kind not in types:
                continue
            key = kind
            if kind == "EventPoint":
                key += "-" + str(component.get("EventType")) + "-" + str(component.get("EventResult"))
            chosen.setdefault(key, component)
        for child in obj.get("children", []):
            walk(child)

    for obj in scene["objects"]:
        walk(obj)
    for kind in types:
        if not any(key == kind or key.startswith(kind + "-") for key in chosen):
            chosen[kind] = {"type": kind}
    for key, component in sorted(chosen.items()):
        component = local_references(component)
        with open(os.path.join(folder, PREFIX + key.lower()), "w", encoding="utf-8") as f:
            json.dump(component, f, ensure_ascii=False, indent=1)


if __name__ == "__main__":
    binary = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "kagi")
    with tempfile.TemporaryDirectory() as scratch:
        subprocess.run([binary, "--headless", "--resources", os.path.join(ROOT, "assets"), "--data-dir", scratch,
                        "--write-stage", os.path.join(scratch, "built")], check=True)
        items(os.path.join(scratch, "built"))
        stage(os.path.join(scratch, "built"), binary)
