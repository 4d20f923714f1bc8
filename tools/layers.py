#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Prints how the program's folders and libraries depend on each other and
fails when a dependency runs in a circle, when a folder includes a header of
a folder it may not depend on, or when a system header appears outside the
hosts that may talk to that system.

Two graphs: the include graph between the folders of the program (a folder
depends on another when one of its sources includes a header from there) and
the CMake link graph between the program's targets. Tests, fuzzers,
benchmarks and build tools sit on top of everything and are left out.

    python3 tools/layers.py [REPO]      exit 0: all is well, 1: a fault
"""
import pathlib
import re
import sys

LEFT_OUT = {"tests", "fuzz", "bench", "tools", "docs", "data", "soak"}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
TARGET = re.compile(r"\badd_(library|executable)\s*\(\s*([\w.!+-]+)", re.I)
LINKS = re.compile(r"\btarget_link_libraries\s*\(([^)]*)\)", re.I)
ALIAS = re.compile(r"\badd_library\s*\(\s*([\w.!+-]+)\s+ALIAS\s+([\w.!+-]+)\s*\)", re.I)
LINK_KEYWORDS = {"PUBLIC", "PRIVATE", "INTERFACE"}
SYSTEM_INCLUDE = re.compile(r"^\s*#\s*include\s*<([^>]+)>", re.M)

# The folder edges that may exist: each folder of the program and the
# folders whose headers it may include. pc/ holds the PC's hardware facts
# (scan codes, the timer's crystal), headers alone, at the very bottom. A
# new folder needs a line here.
ALLOWED = {
    "pc": set(),
    "kit": {"pc"},
    "player": {"pc"},
    "shell": {"kit"},
    "game": {"kit", "shell"},
    "app": {"game", "kit", "shell"},
    "host/common": {"kit", "pc"},
    "host/machine": {"kit"},
    "host/posix": {"host/common", "host/machine", "kit", "player", "pc"},
    "host/headless": {"app", "host/common", "host/machine", "kit", "pc"},
    "host/sdl-window": {"app", "host/common", "host/machine", "host/posix", "kit", "pc"},
    "host/sdl-player": {"host/common", "host/posix", "player", "pc"},
    "host/web": {"app", "host/common", "host/machine", "host/posix", "kit", "player", "pc"},
    "host/windows": {"app", "host/common", "host/machine", "kit", "player", "pc"},
}

# System headers and the only folders that may include them: each system
# is talked to by its own hosts alone.
SYSTEM_HEADERS = [
    ("Win32", re.compile(r"(?i)^(windows|windowsx|win[a-z0-9_]*|mmsystem|mmreg|mmdeviceapi|audioclient|"
                         r"shlobj|shellapi|shlwapi|knownfolders|objbase|combaseapi|commctrl|versionhelpers|"
                         r"ws2tcpip|io|direct|process)\.h$"), {"host/windows"}),
    ("SDL", re.compile(r"^SDL"), {"host/sdl-window", "host/sdl-player"}),
    ("Emscripten", re.compile(r"^emscripten"), {"host/web"}),
    ("POSIX", re.compile(r"^(sys/.*|arpa/.*|netinet/.*|unistd|fcntl|spawn|pthread|poll|dirent|termios|dlfcn|pwd|"
                         r"grp|sched|semaphore|strings|libgen|glob|wordexp|langinfo|netdb|syslog|utime|"
                         r"fnmatch|ftw|iconv|aio|mqueue)\.h$"), {"host/posix", "host/sdl-window", "host/sdl-player"}),
]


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


def forbidden_edges(edges):
    """Each include edge the allow-list does not name, and each folder it
    has no line for."""
    faults = []
    for folder in sorted(edges):
        if folder not in ALLOWED:
            faults.append(f"{folder} has no line in the allow-list of tools/layers.py")
            continue
        for target in sorted(edges[folder] - ALLOWED[folder]):
            faults.append(f"{folder} may not include headers of {target}")
    return faults


def misplaced_system_headers(repo, folders):
    faults = []
    for folder in sorted(folders):
        for path in sorted((repo / folder).iterdir()):
            if path.suffix not in (".h", ".cpp"):
                continue
            for header in SYSTEM_INCLUDE.findall(path.read_text(errors="replace")):
                for system, pattern, allowed in SYSTEM_HEADERS:
                    if pattern.match(header) and folder not in allowed:
                        faults.append(f"{path.relative_to(repo).as_posix()} includes <{header}>: "
                                      f"{system} headers belong in {', '.join(sorted(allowed))} alone")
    return faults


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
        # Another name of a library stands for it: host_machine for the machine's own.
        for alias, target in ALIAS.findall(text):
            if target in edges:
                edges[alias].add(target)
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
    folders = program_folders(repo)
    includes = include_graph(repo, folders)
    links = link_graph(repo)
    show("Folders, by the headers their sources include:", includes)
    show("CMake targets, by what they link:", links)
    failed = False
    for name, edges in (("include", includes), ("link", links)):
        cycle = find_cycle(edges)
        if cycle:
            print(f"CYCLE in the {name} graph: {' -> '.join(cycle)}")
            failed = True
    for fault in forbidden_edges(includes) + misplaced_system_headers(repo, folders):
        print(f"NOT ALLOWED: {fault}")
        failed = True
    if not failed:
        print("No cycle, every include allowed: every dependency runs one way.")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
