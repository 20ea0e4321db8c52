#!/usr/bin/python3
"""Checks every #include "..." of the program, its tests and benchmarks against the module graph in modules.txt.

Usage: check_includes.py [SOURCE_ROOT]. Prints one line per forbidden include and exits 1 if there is any.
"""
import re
import sys
from pathlib import Path

SOURCE_SUFFIXES = (".h", ".cpp", ".rc", ".h.in")
QUOTED = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
ANGLED = re.compile(r'^\s*#\s*include\s*<([^>]+)>')
# <windows.h> and the SDK headers that stand in for it.
WINDOWS_HEADER = re.compile(r'^(windows|win\w+|\w+api|shlobj|shellapi|shlwapi|commctrl|commdlg|objbase|ole2|oleacc|'
                            r'knownfolders|psapi|tlhelp32)\.h$', re.IGNORECASE)
GENERATED = "version_header"  # the headers CMake generates from */*.h.in into build/<preset>/generated
ANY = "*"


def read_table(path):
    table, errors = {}, []
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        line = line.split("#", 1)[0].strip()
        if not line:
            continue
        node, arrow, targets = line.partition("->")
        node = node.strip()
        if not arrow or not node or node in table:
            errors.append(f"{path.name}:{number}: expected one row `node -> nodes` per node")
            continue
        table[node] = targets.split()
    for node, targets in table.items():
        for target in targets:
            if target != ANY and target not in table:
                errors.append(f"{path.name}: {node} -> {target}, which has no row")
            elif is_core(node) and not is_core(target):
                errors.append(f"{path.name}: {node} -> {target}: a core may include only cores")
    return table, errors


def is_core(node):
    return node.endswith("/core")


def reachable(table, node):
    seen, stack = set(), list(table.get(node, []))
    while stack:
        target = stack.pop()
        if target not in seen:
            seen.add(target)
            stack.extend(table.get(target, []))
    return seen


def has_cycle(table):
    return any(node in reachable(table, node) for node in table)


def node_of(table, relative):
    """The longest row name that is the path itself or one of its folders."""
    parts = relative.split("/")
    for length in range(len(parts), 0, -1):
        candidate = "/".join(parts[:length])
        if candidate in table:
            return candidate
    return None


def main():
    root = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parents[2]).resolve()
    table, errors = read_table(root / "modules.txt")
    if has_cycle(table):
        errors.append("modules.txt: the arrows make a cycle")
    folders = sorted({node.split("/")[0] for node in table if node != GENERATED})
    generated = {template.name[:-3] for folder in folders for template in (root / folder).rglob("*.h.in")}
    for node in table:
        if node not in (GENERATED,) and not (root / node).exists():
            errors.append(f"modules.txt: {node} is no file or folder of the source")

    for folder in folders:
        for path in sorted((root / folder).rglob("*")):
            if not path.is_file() or not path.name.endswith(SOURCE_SUFFIXES):
                continue
            relative = path.relative_to(root).as_posix()
            node = node_of(table, relative)
            if node is None:
                errors.append(f"{relative}: belongs to no node of modules.txt")
                continue
            allowed = reachable(table, node) | {node}
            lines = path.read_text(encoding="utf-8", errors="replace").splitlines()
            for number, line in enumerate(lines, 1):
                angled = ANGLED.match(line)
                if angled and angled.group(1).split("/")[0] in folders:
                    # Every library has the source root on its include path: an angled include of the program
                    # would pass the compiler across any edge.
                    errors.append(f"{relative}:{number} includes <{angled.group(1)}>: the program's headers are "
                                  "included with quotes")
                elif angled and is_core(node) and WINDOWS_HEADER.match(angled.group(1).split("/")[-1]):
                    errors.append(f"{relative}:{number} includes <{angled.group(1)}>: a core includes no Windows header")
                quoted = QUOTED.match(line)
                if not quoted:
                    continue
                name = quoted.group(1)
                if ".." in name.split("/") or name.startswith("./"):
                    errors.append(f"{relative}:{number} includes \"{name}\": include from the source root, not "
                                  "relative to the including file")
                    continue
                # As the compiler looks: the including file's folder, then the source root, then the generated headers.
                if (path.parent / name).is_file():
                    target_path = (path.parent / name).resolve().relative_to(root).as_posix()
                elif (root / name).is_file():
                    target_path = name
                elif name in generated:
                    target_path = None
                else:
                    errors.append(f"{relative}:{number} includes {name}, which is no file of the source")
                    continue
                target = GENERATED if target_path is None else node_of(table, target_path)
                shown = name if target_path is None else target_path
                if target is None:
                    errors.append(f"{relative}:{number} includes {shown}, which belongs to no node of modules.txt")
                elif ANY in allowed or target in allowed:
                    continue
                elif is_core(node) and not is_core(target):
                    errors.append(f"{relative}:{number} includes {shown}: a core may include only cores")
                elif allowed == {node}:
                    errors.append(f"{relative}:{number} includes {shown}: {node} may include nothing of the program")
                else:
                    permitted = ", ".join(sorted(allowed - {node}))
                    errors.append(f"{relative}:{number} includes {shown}: {node} may include only {permitted}")

    for error in errors:
        print(error)
    if errors:
        print(f"{len(errors)} error(s) against the module graph in modules.txt")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
