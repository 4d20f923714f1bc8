#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Prints how the program's folders and libraries depend on each other and
fails when a dependency runs in a circle.

Two graphs: the include graph between the folders of the program (a folder
depends on another when one of its sources includes a header from there) and
the CMake link graph between the program's targets. Tests, fuzzers,
benchmarks and build tools sit on top of everything and are left out.

    python3 tools/layers.py [REPO]      exit 0: no cycle, 1: a cycle
"""
import pathlib
import re
import sys

LEFT_OUT = {"tests", "fuzz", "bench", "tools", "docs", "data", "soak"}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
TARGET = re.compile(r"\badd_(library|executable)\s*\(\s*([\w.!+-]+)", re.I)
LINKS = re.compile(r"\btarget_link_libraries\s*\(([^)]*)\)", re.I)
LINK_KEYWORDS = {"PUBLIC", "PRIVATE", "INTERFACE"}


def left_out(top):
    return top in LEFT_OUT or top.startswith(("build", "."))


def program_folders(repo):
    folders = set()
    for path in repo.rglob("*"):
        rel = path.relative_to(repo)
        if path.suffix in (".h", ".cpp") and len(rel.parts) > 1 and not left_out(rel.parts[0]):
            folders.add(rel.parent.as_posix())
    return folders


def include_graph(repo, folders):
    edges = {folder: set() for folder in folders}
    for folder in folders:
        for path in (repo / folder).iterdir():
            if path.suffix not in (".h", ".cpp"):
                continue
            for header in INCLUDE.findall(path.read_text(errors="replace")):
                target = pathlib.PurePosixPath(header).parent.as_posix()
                if target in folders and target != folder:
                    edges[folder].add(target)
    return edges


def link_graph(repo):
    text_of = {}
    for cmake in repo.rglob("CMakeLists.txt"):
        rel = cmake.relative_to(repo)
        if len(rel.parts) > 1 and left_out(rel.parts[0]):
            continue
        text_of[rel] = re.sub(r"#[^\n]*", "", cmake.read_text(errors="replace"))
    targets = set()
    for text in text_of.values():
        targets.update(name for _, name in TARGET.findall(text))
    edges = {target: set() for target in targets}
    for text in text_of.values():
        for body in LINKS.findall(text):
            words = body.split()
            if not words or words[0] not in edges:
                continue
            edges[words[0]].update(w for w in words[1:] if w in targets and w not in LINK_KEYWORDS)
    return edges


def find_cycle(edges):
    """Returns one cycle as a list of nodes, or None."""
    state = {}
    stack = []

    def visit(node):
        state[node] = "open"
        stack.append(node)
        for successor in sorted(edges.get(node, ())):
            if state.get(successor) == "open":
                return stack[stack.index(successor):] + [successor]
            if successor not in state:
                found = visit(successor)
                if found:
                    return found
        stack.pop()
        state[node] = "done"
        return None

    for node in sorted(edges):
        if node not in state:
            found = visit(node)
            if found:
                return found
    return None


def show(title, edges):
    print(title)
    for node in sorted(edges):
        print(f"  {node} -> {', '.join(sorted(edges[node])) or '(nothing)'}")


def main():
    repo = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    includes = include_graph(repo, program_folders(repo))
    links = link_graph(repo)
    show("Folders, by the headers their sources include:", includes)
    show("CMake targets, by what they link:", links)
    failed = False
    for name, edges in (("include", includes), ("link", links)):
        cycle = find_cycle(edges)
        if cycle:
            print(f"CYCLE in the {name} graph: {' -> '.join(cycle)}")
            failed = True
    if not failed:
        print("No cycle: every dependency runs one way.")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
