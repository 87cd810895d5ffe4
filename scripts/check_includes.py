#!/usr/bin/env python3
"""Checks the include walls between the modules; CI runs it and fails on any breach.

Two rules, for every #include "..." of a repository header in a .h or .cpp file:

1. Module order. A module may include its own headers and those of the modules it depends on (directly or
   through them), as the salon_module(... DEPS ...) lines of CMakeLists.txt declare: the engine never includes
   game code, engine/core never includes engine/render, and so on. Tests and test helpers (files named
   *_test.cpp, headers named like *Test*.h, *Fixture*.h, *Harness*.h, *Rig*.h, files in a testing/ folder) may
   also include testing/. bench/ and fuzz/ sit on top: they may include any module and any detail/ header, since
   they measure and probe the internals.
2. detail/ walls. Headers in a detail/ folder are internal to the folder that holds that detail/ folder (and
   its sub-folders): engine/render/detail/ is for engine/render/ and engine/render/gl/, never for engine/ui/ or
   game code.

3. Layers inside the services kit. services_kit/base/ (interfaces, base services, clocks, platform bindings and
   stand-ins) is below the services (ads/, analytics/, logger/, remote_config/), which are below
   services_kit/core/ (the static facade and the bootstrap that compose them). A layer never includes one above
   it: the services get their base services passed in, never from the facade. Tests and test helpers may use
   the facade, which is how the whole kit is started in them.

Usage: scripts/check_includes.py [repository root]. Prints one line per breach with what to do about it and
exits with 1 when there is any new one.
"""

import os
import re
import sys

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp")
SKIPPED_FOLDERS = {"build", ".git", "content", "scripts", ".ci"}
TOP_FOLDERS = {"bench", "fuzz"}  # benchmarks and fuzz targets may include any module and any detail/ header
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
# The services kit's layers, lowest first; a folder of services_kit/ not listed here is a service (layer 1).
KIT = "services_kit/"
KIT_LAYERS = {"base": 0, "core": 2}
KIT_LAYER_NAMES = {0: "the kit's base (services_kit/base)", 1: "the kit's services",
                   2: "the kit's facade and bootstrap (services_kit/core)"}
TEST_HELPER = re.compile(r"(_test\.cpp|Test\w*\.h|Fixture\w*\.h|Harness\w*\.h|Rig\w*\.h)$")


def read_modules(root):
    """Module name -> (folders, direct dependencies on other modules), from CMakeLists.txt."""
    text = open(os.path.join(root, "CMakeLists.txt"), encoding="utf-8").read()
    text = re.sub(r"#[^\n]*", "", text)
    modules = {}
    for body in re.findall(r"salon_module\(([^)]*)\)", text):
        words = body.split()
        name, section = words[0], None
        folders, deps = [], []
        for word in words[1:]:
            if word in ("FOLDERS", "DEPS", "PRIVATE_DEPS"):
                section = word
            elif section == "FOLDERS":
                folders.append(word)
            elif section == "DEPS":
                deps.append(word.strip('"'))
        modules[name] = (folders, deps)
    # `engine` is the interface library over the whole engine; `salon_testing` is the shared test helpers.
    modules["engine"] = ([], ["engine_world"])
    modules["salon_testing"] = (["testing"], ["engine"])
    names = set(modules)
    for name, (folders, deps) in modules.items():
        modules[name] = (folders, [d for d in deps if d in names])
    return modules


def closure(modules):
    """Module name -> every module it may include (itself and its dependencies, transitively)."""
    reach = {}

    def visit(name, path):
        if name in reach:
            return reach[name]
        if name in path:
            raise SystemExit("check_includes: dependency cycle through " + " -> ".join(path + [name]))
        seen = {name}
        for dep in modules[name][1]:
            seen |= visit(dep, path + [name])
        reach[name] = seen
        return seen

    for name in modules:
        visit(name, [])
    return reach


def module_of(path, folder_owner):
    """The module that owns a repository path, by its longest owning folder; None when no module does."""
    best, owner = -1, None
    for folder, name in folder_owner.items():
        if (path == folder or path.startswith(folder + "/")) and len(folder) > best:
            best, owner = len(folder), name
    if owner is None and path.startswith("app/"):
        owner = folder_owner.get("app/salon")
    return owner


def kit_layer(path):
    """The services-kit layer of a repository path (0 base, 1 services, 2 facade and bootstrap); None outside."""
    if not path.startswith(KIT):
        return None
    folder = path[len(KIT):].split("/")[0]
    return KIT_LAYERS.get(folder, 1) if "/" in path[len(KIT):] else None


def detail_owner(header):
    """For a header inside a detail/ folder, the folder that holds that detail/ folder; else None."""
    parts = header.split("/")
    if "detail" not in parts[:-1]:
        return None
    return "/".join(parts[: parts.index("detail")])


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    modules = read_modules(root)
    reach = closure(modules)
    folder_owner = {folder: name for name, (folders, _) in modules.items() for folder in folders}
    breaches = []
    for folder, dirs, files in os.walk(root):
        rel_folder = os.path.relpath(folder, root).replace(os.sep, "/")
        if rel_folder == ".":
            dirs[:] = [d for d in dirs if d not in SKIPPED_FOLDERS and not d.startswith(".")]
            rel_folder = ""
        dirs.sort()
        for file in sorted(files):
            if not file.endswith(SOURCE_SUFFIXES):
                continue
            path = (rel_folder + "/" + file).lstrip("/")
            top = path.split("/")[0]
            if top in TOP_FOLDERS:
                continue
            own = module_of(path, folder_owner)
            is_test = bool(TEST_HELPER.search(file)) or "/testing/" in "/" + path
            with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
                lines = f.readlines()
            for number, line in enumerate(lines, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                header = m.group(1)
                if not os.path.exists(os.path.join(root, header)):
                    continue  # a relative or generated include: not a repository path
                where = f"{path}:{number}"
                inner = detail_owner(header)
                if inner is not None and not (path.startswith(inner + "/")):
                    breaches.append((path, header,
                        f"{where}: includes {header}, which is internal to {inner}/ (its detail/ folder).\n"
                        f"    Fix: include a public header of {inner}/ instead. If what you need is meant for other "
                        f"folders, move it out of detail/ into a public header of {inner}/ (namespace engine, not "
                        f"engine::detail, with a doc comment); otherwise put your code in {inner}/."))
                    continue
                own_layer, header_layer = kit_layer(path), kit_layer(header)
                if (not is_test and own_layer is not None and header_layer is not None
                        and header_layer > own_layer):
                    breaches.append((path, header,
                        f"{where}: includes {header}, which belongs to {KIT_LAYER_NAMES[header_layer]}, above "
                        f"{KIT_LAYER_NAMES[own_layer]}.\n"
                        f"    Fix: take what you need as a constructor argument (NavrokBaseServices, a function, a "
                        f"value) that the bootstrap or the facade passes in, or move the code up to the layer it "
                        f"needs; the lower layer never asks the facade."))
                    continue
                target = module_of(header, folder_owner)
                if own is None or target is None:
                    continue
                allowed = set(reach[own])
                if is_test or own == "salon_testing":
                    allowed |= reach["salon_testing"]
                if target not in allowed:
                    deps = ", ".join(sorted(reach[own] - {own})) or "nothing else"
                    breaches.append((path, header,
                        f"{where}: includes {header} of module {target}, but {own} may only include itself and "
                        f"{deps} (the DEPS of its salon_module line in CMakeLists.txt).\n"
                        f"    Fix: move the code to a module that depends on {target}, or turn the dependency round: "
                        f"declare an interface, callback or registration point in {own} that {target} fills in. Add "
                        f"{target} to the DEPS of {own} only if the module order really changes (never an engine "
                        f"module onto a game one, never a cycle)."))
    for _, _, message in breaches:
        print(message)
    if breaches:
        print(f"check_includes: {len(breaches)} include(s) cross a module's order or reach another folder's detail/; "
              "see ARCHITECTURE.md for the modules and their order.")
        return 1
    print("check_includes: the include walls hold")
    return 0


if __name__ == "__main__":
    sys.exit(main())
